#pragma once

#include "data/sql.h"

#include <QSqlQuery>

#include <optional>

namespace Reports {

// Data::Sql::run with amounts read as doubles: left at high precision, the
// PostgreSQL driver hands every amount over as text to be converted again.
std::optional<QSqlQuery> runQuery(const QSqlDatabase &db, const QString &sql, const Data::Sql::Binds &binds,
                                  QString *error);

} // namespace Reports
