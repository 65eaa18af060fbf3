#pragma once

#include "data/reporttable.h"
#include "data/rowcursor.h"
#include "data/sql.h"
#include "data/statementlimit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>

namespace Data {

// A statement to read rows from. Its values are bound; with keysWritten they
// are written into its text instead (digits only, see Sql::withKeysWritten),
// which spares PostgreSQL a prepare and lets RowCursor step SQLite itself.
struct ReadStatement
{
    ReadStatement(QString text, Sql::Binds values = {}, bool keys = false)
        : sql(std::move(text)), binds(std::move(values)), keysWritten(keys)
    {
    }

    QString sql;
    Sql::Binds binds;
    bool keysWritten = false;
};

// Reads the rows of the statements of one call of a store. Before each
// statement a dropped connection is opened again; the statement and all its
// rows run under the statement time limit. Amounts read as doubles: left at
// high precision, the PostgreSQL driver hands every amount over as text to be
// converted again. A failure after the first rows fails the read, it never
// looks like a shorter result. The progress callback is asked every few
// hundred rows, counted over all the reader's statements.
class RowReader
{
public:
    explicit RowReader(const QSqlDatabase &db, QString *error, Progress progress = {});

    // take(row) for each row, row a RowCursor &. False with *error set when
    // the statement fails; false with *error empty once progress stopped it.
    template <typename Take>
    bool each(const ReadStatement &statement, Take &&take)
    {
        if (!reopen())
            return false;
        const StatementLimit limit(m_db);
        std::optional<RowCursor> rows = start(statement);
        if (!rows)
            return false;
        while (rows->next()) {
            take(*rows);
            if (!counted())
                return false;
        }
        return endedCleanly(*rows);
    }

    // Each row made into an item by make(row).
    template <typename T, typename Make>
    std::optional<QList<T>> list(const ReadStatement &statement, Make &&make)
    {
        QList<T> out;
        if (!each(statement, [&](RowCursor &row) { out.append(make(row)); }))
            return std::nullopt;
        return out;
    }

private:
    bool reopen();
    std::optional<RowCursor> start(const ReadStatement &statement);
    bool counted();
    bool endedCleanly(const RowCursor &rows);

    QSqlDatabase m_db;
    QString *m_error;
    Progress m_progress;
    int m_rows = 0;
};

} // namespace Data
