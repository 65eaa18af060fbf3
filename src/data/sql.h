#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlQueryModel;

// Small helpers around QSqlQuery that turn every failure into a returned error
// text, so that a failed statement never looks like an empty result.
namespace Data::Sql {

// Placeholder names may be given with or without the leading colon.
using Binds = QVariantMap;

// Prepares, binds and executes (a null QString binds as ''; an invalid
// QVariant as NULL). The query is forward-only; std::nullopt with
// *error set (the engine's text and the statement) on failure.
std::optional<QSqlQuery> run(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                             QString *error);
bool exec(const QSqlDatabase &db, const QString &sql, const Binds &binds, QString *error);

// A report statement with its values written in, when they are all keys made
// of digits only (date keys, type digits): the statement then goes to the
// engine in one exchange instead of prepare, execute and release (on
// PostgreSQL these cost a report a third of its time). Any other value is
// refused with an error, never written in. RowCursor::withKeys runs it.
std::optional<QString> withKeysWritten(const QString &sql, const Binds &keys, QString *error);

// Runs a query expected to give one value (the first column of the first row);
// an empty result gives an invalid QVariant, a failure std::nullopt.
std::optional<QVariant> scalar(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                               QString *error);

// For statements built and bound by hand: the same failure-to-text rule.
bool prepare(QSqlQuery &q, const QString &sql, QString *error);
bool exec(QSqlQuery &q, QString *error);

QString errorText(const QSqlError &error);
// Another connection holds what the statement needs (SQLite busy or a stale
// snapshot; PostgreSQL lock timeout, deadlock, serialization failure): worth
// another try a moment later.
bool isBusy(const QSqlError &error);
// The connection itself is gone (server stopped, network cut, statement time
// limit reached): the next action must open it again.
bool isConnectionLost(const QSqlDatabase &db, const QSqlError &error);
// A failure with the statement it came from, as run() reports it.
QString failureText(const QString &message, const QString &sql);
// After next() has returned false on a forward-only query: false, with *error
// set, when the rows stopped on a failure rather than at their end (a result
// fetched row by row can fail after its first rows).
bool endedCleanly(const QSqlQuery &q, QString *error);

// Gives an executed query to a list model and reads all its rows at once. A
// model reads rows as the list scrolls; a result left half read keeps its
// statement, and on SQLite its snapshot, open while the user works, and
// every later write of the connection then fails as busy.
bool fillModel(QSqlQueryModel &model, QSqlQuery &&query, QString *error);

// Rows that go in together, as one statement: "INSERT INTO table (columns)
// VALUES (...), (...)" for `rows` rows of `columnCount` values, each value a
// named placeholder that rowValue() names (made once). A name costs Qt a
// hash lookup to bind; a position costs it a number formatted as well.
QString rowsInsertSql(const QString &table, const QString &columns, int columnCount, int rows);
QString rowValue(int row, int column);

// The result column name under which the windows read an aggregate:
// aggregateName("SUM", "price") is "SUM OF price".
QString aggregateName(const QString &function, const QString &column);
// The select-list item: aggregate("SUM", "price") is SUM(price) AS "SUM OF price".
QString aggregate(const QString &function, const QString &column);

} // namespace Data::Sql
