/*
 * Prepares, binds and runs a report statement as a forward-only query, giving std::nullopt with
 * *error set when preparing or running fails.
 */
#include "reports/reportquery.h"

#include <QVariant>

namespace Reports {

std::optional<QSqlQuery> runQuery(const QSqlDatabase &db, const QString &sql, const Data::Sql::Binds &binds,
                                  QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!Data::Sql::prepare(q, sql, error))
        return std::nullopt;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!Data::Sql::exec(q, error))
        return std::nullopt;
    return q;
}

} // namespace Reports
