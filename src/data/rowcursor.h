#pragma once

#include "data/sql.h"

#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

class QSqlDatabase;

namespace Data {

// A forward-only reader for long report statements. On SQLite it steps the
// statement on a read connection of its own to the same file, kept open with
// the QSqlDatabase it serves: QSqlQuery builds a record of QVariants for every
// row, which costs a month's book about a third of its time. Other engines,
// and a connection inside an open Transaction (whose rows only it can see),
// read through QSqlQuery as before.
class RowCursor
{
public:
    // The statement with its keys written in by Sql::withKeysWritten (digits
    // only; anything else is refused). std::nullopt with *error on failure.
    static std::optional<RowCursor> withKeys(const QSqlDatabase &db, const QString &sql, const Sql::Binds &keys,
                                             QString *error);

    RowCursor(RowCursor &&other) noexcept;
    RowCursor &operator=(RowCursor &&other) noexcept;
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;
    ~RowCursor();

    // False at the end and on failure; failed() tells the two apart.
    bool next();
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A NULL reads as an empty text and as 0.
    QString text(int column);
    double number(int column) const;
    bool isNull(int column) const;

    // Closes the read connection kept for the named QSqlDatabase connection;
    // Connection calls this before it removes its own.
    static void releaseReader(const QString &connectionName);

private:
    struct Native;
    RowCursor() = default;

    std::unique_ptr<Native> m_native;
    std::optional<QSqlQuery> m_query;
    QString m_sql;
    QString m_error;
};

} // namespace Data
