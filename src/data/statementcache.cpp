/*
 * Keeps prepared statements keyed by their SQL text in each object, plus a process-wide registry
 * of live caches grouped by connection name, so that forgetAll can clear every cache on one
 * connection. Construction, destruction and forgetAll all take the same mutex. get takes no lock
 * and touches only the object's own map.
 */
#include "data/statementcache.h"

#include "data/sql.h"
#include "data/statementlimit.h"

#include <QMultiHash>
#include <QSqlError>

#include <mutex>

namespace Data {

namespace {

std::mutex s_mutex;
// Caches by connection name.
QMultiHash<QString, StatementCache *> &caches()
{
    static QMultiHash<QString, StatementCache *> c;
    return c;
}

} // namespace

StatementCache::StatementCache(const QSqlDatabase &db) : m_db(db)
{
    const std::lock_guard lock(s_mutex);
    caches().insert(m_db.connectionName(), this);
}

StatementCache::~StatementCache()
{
    const std::lock_guard lock(s_mutex);
    caches().remove(m_db.connectionName(), this);
}

void StatementCache::forgetAll(const QSqlDatabase &db)
{
    const std::lock_guard lock(s_mutex);
    const QString name = db.connectionName();
    for (auto it = caches().find(name); it != caches().end() && it.key() == name; ++it)
        it.value()->clear();
}

QSqlQuery *StatementCache::get(const QString &sql, QString *error)
{
    // Asking again for the same text returns the same pointer, which stays valid until clear() or
    // forgetAll().
    if (const auto it = m_queries.constFind(sql); it != m_queries.constEnd())
        return it->get();
    auto q = std::make_shared<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    bool ok;
    {
        // PostgreSQL prepares on the server: it waits for an answer as exec does.
        const StatementLimit limit(m_db);
        ok = q->prepare(sql);
    }
    // A failed prepare is not stored, so the next call prepares the statement again.
    if (!ok) {
        if (error)
            *error = Sql::errorText(q->lastError());
        return nullptr;
    }
    return m_queries.insert(sql, std::move(q))->get();
}

} // namespace Data
