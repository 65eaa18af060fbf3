#pragma once

#include "data/sql.h"

#include <QByteArrayView>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

class QSqlDatabase;

namespace Data {

// A forward-only reader for long report statements. On SQLite it steps the
// statement itself on the connection's own handle: QSqlQuery builds a record
// of QVariants for every row, which costs a month's book about a third of its
// time. It does so only when Qt's SQLite driver runs on the very library this
// program links (see watchEngine()); otherwise, and on other engines, it reads
// through QSqlQuery.
class RowCursor
{
public:
    // The statement with its keys written in by Sql::withKeysWritten (digits
    // only; anything else is refused). std::nullopt with *error on failure.
    static std::optional<RowCursor> withKeys(const QSqlDatabase &db, const QString &sql, const Sql::Binds &keys,
                                             QString *error);
    // A statement already run with its values bound, read through QSqlQuery.
    static RowCursor of(QSqlQuery &&query);

    RowCursor(RowCursor &&other) noexcept;
    RowCursor &operator=(RowCursor &&other) noexcept;
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;
    ~RowCursor();

    // False at the end and on failure; failed() tells the two apart.
    bool next();
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Read as QSqlQuery's values read: a NULL is a null text and 0.
    QString text(int column);
    // The column as UTF-8 bytes, valid until the next call of next() or of
    // utf8(); no QString is made on SQLite. A NULL is empty.
    QByteArrayView utf8(int column);
    double number(int column) const;
    bool isNull(int column) const;

    // Call before Qt opens a SQLite database. A second copy of SQLite in one
    // process must never touch the first one's connections (and its file
    // locks would clash with them), so the cursor steps statements itself only
    // once the library it links has seen Qt's driver open a connection.
    static void watchEngine();
    // The connection's sqlite3 handle when the program may use it (see
    // watchEngine()); nullptr otherwise.
    static void *sqliteHandle(const QSqlDatabase &db);

    // Statements of an SQLite connection started and not yet ended: each one
    // holds a read snapshot. Between two user actions there must be none.
    // -1 when the engine is not SQLite or the handle is not reachable.
    static int unfinishedStatements(const QSqlDatabase &db);

    // What an SQLite connection has seen of its database: two equal stamps
    // mean nothing was committed in between, on this connection or any other,
    // and no connection was opened in this process (a handle opened again
    // counts afresh). nullopt where the engine cannot tell.
    struct ContentStamp
    {
        const void *handle = nullptr;
        quint64 opens = 0;
        unsigned version = 0;
        bool operator==(const ContentStamp &) const = default;
    };
    static std::optional<ContentStamp> contentStamp(const QSqlDatabase &db);

private:
    struct Native;
    RowCursor() = default;

    std::unique_ptr<Native> m_native;
    std::optional<QSqlQuery> m_query;
    QByteArray m_utf8; // utf8() read through QSqlQuery
    // On PostgreSQL the values are read straight from the driver's result.
    bool m_pg = false;
    const void *m_pgResult = nullptr;
    int m_pgRow = 0;
    QString m_sql;
    QString m_error;
};

} // namespace Data
