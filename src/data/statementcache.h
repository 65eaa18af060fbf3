#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace Data {

// Statements a store runs at every save, prepared once on its connection and
// kept while the connection stays open. Before a connection is closed (or
// opened again after the server dropped it) every cache on it forgets its
// statements, so none is used on, or freed through, the new session.
// A kept SELECT is finish()ed by its reader, so it holds no snapshot open.
class StatementCache
{
public:
    explicit StatementCache(const QSqlDatabase &db);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement prepared (forward only) for sql, or nullptr with *error set.
    QSqlQuery *get(const QString &sql, QString *error);
    void clear() { m_queries.clear(); }

    // Every cache on the connection db is a handle of forgets its statements.
    static void forgetAll(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_queries;
};

} // namespace Data
