/*
 * Implements RowReader's out-of-line steps: reopening a dropped connection, starting a statement,
 * counting rows for progress, and turning a cursor's failure into the caller's error. A statement
 * starts either with its keys written into its text or as a prepared forward-only query.
 */
#include "data/rowreader.h"

#include "data/connection.h"

#include <QSqlQuery>

namespace Data {

RowReader::RowReader(const QSqlDatabase &db, QString *error, Progress progress)
    : m_db(db), m_error(error), m_progress(std::move(progress))
{
}

bool RowReader::reopen()
{
    return Connection::reopenIfLost(m_db, m_error);
}

std::optional<RowCursor> RowReader::start(const ReadStatement &statement)
{
    if (statement.keysWritten)
        return RowCursor::withKeys(m_db, statement.sql, statement.binds, m_error);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!Sql::prepare(q, statement.sql, m_error))
        return std::nullopt;
    // A bind name without a leading colon gets one, so "from" and ":from" bind the same
    // placeholder.
    for (auto it = statement.binds.cbegin(); it != statement.binds.cend(); ++it)
        q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
    if (!Sql::exec(q, m_error))
        return std::nullopt;
    return RowCursor::of(std::move(q));
}

bool RowReader::counted()
{
    constexpr int every = 500;
    // With every = 500 the callback is asked at rows 500, 1000 and so on, and m_rows keeps
    // counting across statements. A false answer clears *error, so the stop reads as a cancel, not
    // a failure.
    if (!m_progress || ++m_rows % every != 0 || m_progress(m_rows))
        return true;
    if (m_error)
        m_error->clear();
    return false;
}

bool RowReader::endedCleanly(const RowCursor &rows)
{
    if (!rows.failed())
        return true;
    if (m_error)
        *m_error = rows.error();
    return false;
}

} // namespace Data
