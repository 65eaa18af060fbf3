#include "hire_purchase/storestatements.h"

#include "data/connection.h"
#include "data/sql.h"
#include "data/statementlimit.h"

#include <QSqlError>

namespace HirePurchase {

QSqlQuery StoreStatements::query() const
{
    reopenIfLost();
    return QSqlQuery(m_db);
}

void StoreStatements::reopenIfLost() const
{
    // Refused inside a transaction: the statement then fails and is reported.
    Data::Connection::reopenIfLost(m_db, nullptr);
}

bool StoreStatements::prepare(QSqlQuery &q, const QString &sql, QString *error) const
{
    // PostgreSQL prepares on the server: it waits for an answer as exec does.
    const Data::StatementLimit limit(m_db);
    if (q.prepare(sql))
        return true;
    *error = Data::Sql::errorText(q.lastError());
    return false;
}

bool StoreStatements::exec(QSqlQuery &q, QString *error) const
{
    const Data::StatementLimit limit(m_db);
    if (q.exec())
        return true;
    *error = Data::Sql::errorText(q.lastError());
    return false;
}

} // namespace HirePurchase
