#pragma once

#include <QString>

#include <optional>

class QSqlDatabase;

// Names ordered in SQL as a Thai reader expects (Text::compareNames): on
// SQLite a collation registered on every connection of the program calls the
// same collator; on PostgreSQL the server's ICU collation th-TH-x-icu.
namespace Data {

// Called once a connection is open. On PostgreSQL without the ICU collation
// the returned text says so (names then keep code-point order); otherwise
// nothing.
std::optional<QString> prepareNameCollation(const QSqlDatabase &db);

// An ORDER BY term for a name column on this connection: "column COLLATE ..."
// when the connection has the Thai collation, the column alone otherwise.
QString nameOrder(const QSqlDatabase &db, const QString &column);

} // namespace Data
