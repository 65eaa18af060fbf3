/*
 * Wraps Qt SQL calls so that each failure comes back as error text rather than as an empty result.
 * errorText merges the engine's and the driver's messages, and failureText adds the statement they
 * came from. run, and exec and scalar through it, first reopen a dropped connection, then hold a
 * StatementLimit while the statement goes to the server. withKeysWritten writes digit-only values
 * into the text in place of their placeholders, and rowsInsertSql builds multi-row INSERTs from
 * rowValue's cached placeholder names. isBusy and isConnectionLost sort failures by native code
 * and message, so callers can decide to try again or reconnect.
 */
#include "data/sql.h"

#include "data/connection.h"
#include "data/statementlimit.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>

#include <algorithm>

namespace Data::Sql {

QString errorText(const QSqlError &error)
{
    // Both parts are trimmed. Database "x" and driver "y" give "x (y)"; if one part is empty the
    // other stands alone, and if both are empty the result is empty.
    const QString db = error.databaseText().trimmed();
    const QString drv = error.driverText().trimmed();
    if (db.isEmpty())
        return drv;
    if (drv.isEmpty())
        return db;
    return db + QStringLiteral(" (") + drv + QLatin1Char(')');
}

bool isBusy(const QSqlError &error)
{
    // With no error there is nothing busy, so a valid-looking empty code cannot reach the list.
    if (!error.isValid())
        return false;
    const QString code = error.nativeErrorCode();
    // SQLite: SQLITE_BUSY (5) and its extended codes, SQLITE_LOCKED (6).
    // PostgreSQL: lock_not_available, deadlock_detected, serialization_failure.
    static const QStringList codes{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("261"),
                                   QStringLiteral("517"), QStringLiteral("773"), QStringLiteral("55P03"),
                                   QStringLiteral("40P01"), QStringLiteral("40001")};
    if (codes.contains(code))
        return true;
    // The message text is the fallback for a busy error whose native code is not in the list.
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}

bool isConnectionLost(const QSqlDatabase &db, const QSqlError &error)
{
    // A closed database counts as lost whatever the error says.
    if (!db.isOpen())
        return true;
    // Class 08 is PostgreSQL's connection exception; 57P01..57P03 a server
    // shutting down or not yet accepting.
    const QString code = error.nativeErrorCode();
    return code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"))
        || error.type() == QSqlError::ConnectionError;
}

QString failureText(const QString &message, const QString &sql)
{
    // simplified() folds newlines and runs of spaces into single spaces before the cut to 300
    // characters, so "SELECT\n  a" gives "msg [SELECT a]".
    return message + QStringLiteral(" [") + sql.simplified().left(300) + QLatin1Char(']');
}

bool endedCleanly(const QSqlQuery &q, QString *error)
{
    if (!q.lastError().isValid())
        return true;
    // With a null error pointer the failure is reported only by the false return.
    if (error)
        *error = failureText(errorText(q.lastError()), q.lastQuery());
    return false;
}

// Unlike run(), this and the exec() below neither reopen the connection nor set a time limit, and
// their text omits the statement.
bool prepare(QSqlQuery &q, const QString &sql, QString *error)
{
    if (q.prepare(sql))
        return true;
    if (error)
        *error = errorText(q.lastError());
    return false;
}

bool exec(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    if (error)
        *error = errorText(q.lastError());
    return false;
}

std::optional<QSqlQuery> run(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                             QString *error)
{
    // The reopen comes first, so a connection the server dropped is opened again before the
    // statement is sent.
    if (!Connection::reopenIfLost(db, error))
        return std::nullopt;
    // The limit lives until this function returns, so it covers prepare and exec only; rows the
    // caller fetches later are outside it.
    const StatementLimit limit(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        // PostgreSQL cannot prepare DDL or transaction control.
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
                // A null QString would be stored as NULL; the tables keep blank
                // texts as '' so that comparisons with '' find them.
                const QVariant &v = it.value();
                // Only a null QString is swapped for ''. An invalid QVariant passes through
                // unchanged and binds as NULL.
                const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
                // Keys "id" and ":id" both bind the placeholder ":id".
                q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(),
                            nullText ? QVariant(QString(QLatin1String(""))) : v);
            }
            ok = q.exec();
        }
    }
    if (!ok) {
        if (error)
            *error = failureText(errorText(q.lastError()), sql);
        return std::nullopt;
    }
    return q;
}

std::optional<QString> withKeysWritten(const QString &sql, const Binds &keys, QString *error)
{
    QString text = sql;
    // Every value must be a non-empty run of ASCII digits. {"t": 3} turns ":t" into '3', while ""
    // or "3a" ends the whole call with nullopt and no partly written text.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString value = it.value().toString();
        const bool digits = !value.isEmpty()
            && std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits) {
            if (error)
                *error = QStringLiteral("not a key of digits: %1").arg(it.key());
            return std::nullopt;
        }
        // The key is normalised to a single leading colon, whether or not it was given with one.
        const QString name = QLatin1Char(':') + (it.key().startsWith(QLatin1Char(':')) ? it.key().mid(1) : it.key());
        const QString quoted = QLatin1Char('\'') + value + QLatin1Char('\'');
        // Only the whole name: ":mBegin" is not the start of ":mBeginX".
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at)) {
            const qsizetype end = at + name.size();
            // A letter, digit or underscore right after the match means a longer placeholder, so
            // the search resumes after it and leaves it alone.
            if (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'_')) {
                at = end;
                continue;
            }
            text.replace(at, name.size(), quoted);
            // The search resumes after the inserted literal, so the value is never scanned again.
            at += quoted.size();
        }
    }
    return text;
}

bool exec(const QSqlDatabase &db, const QString &sql, const Binds &binds, QString *error)
{
    // The query is dropped on return, which releases the statement.
    return run(db, sql, binds, error).has_value();
}

std::optional<QVariant> scalar(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                               QString *error)
{
    auto q = run(db, sql, binds, error);
    if (!q)
        return std::nullopt;
    // No row gives an invalid QVariant, which callers tell apart from the nullopt of a failure.
    return q->next() ? q->value(0) : QVariant();
}

bool fillModel(QSqlQueryModel &model, QSqlQuery &&query, QString *error)
{
    model.setQuery(std::move(query));
    // Every row is fetched before the error is read, so a failure partway through the result is
    // reported too.
    while (model.canFetchMore())
        model.fetchMore();
    const QSqlError e = model.lastError();
    if (e.isValid()) {
        if (error)
            *error = errorText(e);
        return false;
    }
    return true;
}

QString aggregateName(const QString &function, const QString &column)
{
    // The function is upper-cased both here and in aggregate(), so a lowercase "sum" still yields
    // the same alias.
    return function.toUpper() + QStringLiteral(" OF ") + column;
}

QString aggregate(const QString &function, const QString &column)
{
    return QStringLiteral("%1(%2) AS \"%3\"").arg(function.toUpper(), column, aggregateName(function, column));
}

QString rowValue(int row, int column)
{
    // The cache is thread_local, so it needs no lock; each thread builds its own names, and the
    // cache keeps every distinct pair it has seen.
    thread_local QHash<std::pair<int, int>, QString> names;
    const std::pair<int, int> key{row, column};
    auto n = names.constFind(key);
    if (n == names.constEnd())
        n = names.insert(key, QStringLiteral(":r%1c%2").arg(row).arg(column));
    return *n;
}

QString rowsInsertSql(const QString &table, const QString &columns, int columnCount, int rows)
{
    QStringList values;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columnCount; ++c)
            row << rowValue(r, c);
        values << QLatin1Char('(') + row.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Table t, columns "a, b", columnCount 2 and rows 2 give "INSERT INTO t (a, b) VALUES (:r0c0,
    // :r0c1), (:r1c0, :r1c1)". With rows 0, nothing follows "VALUES ".
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns) + values.join(QStringLiteral(", "));
}

} // namespace Data::Sql
