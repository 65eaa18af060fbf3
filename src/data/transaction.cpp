#include "data/transaction.h"

#include "data/connection.h"
#include "data/sql.h"

#include <QHash>
#include <QMutex>

namespace Data {

namespace {

// Connection names with a Transaction open, for readers that must see its rows.
QMutex s_openLock;
QHash<QString, int> s_open;

} // namespace

bool Transaction::isOpenOn(const QSqlDatabase &db)
{
    QMutexLocker lock(&s_openLock);
    return s_open.value(db.connectionName()) > 0;
}

void Transaction::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    QMutexLocker lock(&s_openLock);
    int &n = s_open[m_db.connectionName()];
    n += active ? 1 : -1;
    if (n <= 0)
        s_open.remove(m_db.connectionName());
}

Transaction::Transaction(const QSqlDatabase &db, Engine engine) : m_db(db), m_dialect(engine) {}

Transaction::Transaction(const Connection &connection)
    : m_db(connection.db()), m_dialect(connection.engine())
{
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::begin(QString *error, const QString &lockKey)
{
    if (m_active) {
        if (error)
            *error = QStringLiteral("transaction already started");
        return false;
    }
    if (!Sql::exec(m_db, m_dialect.beginStatement(), {}, error))
        return false;
    setActive(true);
    const QString lock = m_dialect.lockStatement();
    if (!lockKey.isEmpty() && !lock.isEmpty()
        && !Sql::exec(m_db, lock, {{QStringLiteral("head"), lockKey}}, error)) {
        rollback();
        return false;
    }
    return true;
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = QStringLiteral("no transaction to commit");
        return false;
    }
    if (!Sql::exec(m_db, QStringLiteral("COMMIT"), {}, error)) {
        rollback();
        return false;
    }
    setActive(false);
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    setActive(false);
    Sql::exec(m_db, QStringLiteral("ROLLBACK"), {}, nullptr);
}

} // namespace Data
