#include "data/transaction.h"
#include "data/vectorstate.h"

#include "data/connection.h"
#include "data/sql.h"
#include "data/statementlimit.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace Data {

namespace {

const char kOpenProperty[] = "velmoraTransactionOpen";
std::atomic<int> s_busyLimitMs{10000};

// Runs a statement, keeping the engine's error for the busy test. The
// values go into the text as the driver writes a bound value for the server
// (the PostgreSQL driver sends bound values as such literals too): a lock
// taken at every save is then one exchange, not a statement prepared, run
// and freed again.
bool run(const QSqlDatabase &db, const QString &sql, const Sql::Binds &binds, QString *error, QSqlError *raw)
{
    const StatementLimit limit(db);
    QSqlQuery q(db);
    QString text = sql;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        QSqlField field(QString(), it.value().metaType());
        field.setValue(it.value());
        text.replace(QLatin1Char(':') + it.key(), db.driver()->formatValue(field));
    }
    const bool ok = q.exec(text);
    if (!ok) {
        *raw = q.lastError();
        if (error)
            *error = Sql::failureText(Sql::errorText(*raw), sql);
    }
    return ok;
}

} // namespace

Transaction::Transaction(const QSqlDatabase &db, Engine engine) : m_db(db), m_dialect(engine) {}

Transaction::Transaction(const Connection &connection)
    : m_db(connection.db()), m_dialect(connection.engine())
{
}

Transaction::~Transaction()
{
    rollback();
}

int Transaction::busyLimitMs()
{
    return s_busyLimitMs.load();
}

void Transaction::setBusyLimitMs(int ms)
{
    s_busyLimitMs.store(qMax(0, ms));
}

bool Transaction::isOpenOn(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->property(kOpenProperty).toBool();
}

void Transaction::setOpen(bool open)
{
    if (m_db.driver())
        m_db.driver()->setProperty(kOpenProperty, open);
}

bool Transaction::begin(QString *error, const QString &lockKey)
{
    clearWideRegisters();
    if (m_active) {
        if (error)
            *error = QStringLiteral("transaction already started");
        return false;
    }
    // The engine waits for another writer by itself (SQLite's busy timeout,
    // PostgreSQL's lock); what it refuses at once (a snapshot that went stale
    // while reading, a lock it may not wait for) is tried again for a while.
    const QDeadlineTimer deadline(busyLimitMs());
    for (int attempt = 0;; ++attempt) {
        if (!Connection::reopenIfLost(m_db, error))
            return false;
        QElapsedTimer took;
        took.start();
        QSqlError raw;
        if (run(m_db, m_dialect.beginStatement(), {}, error, &raw)) {
            m_active = true;
            setOpen(true);
            const QString lock = m_dialect.lockStatement();
            if (lockKey.isEmpty() || lock.isEmpty() || run(m_db, lock, {{QStringLiteral("head"), lockKey}}, error, &raw))
                return true;
            rollback();
        }
        const bool refusedAtOnce = took.elapsed() < 100;
        if (!Sql::isBusy(raw) || !refusedAtOnce || deadline.hasExpired())
            return false;
        QThread::msleep(qMin(20 * (attempt + 1), 200));
    }
}

bool Transaction::lock(QStringList keys, QString *error)
{
    const QString lock = m_dialect.lockStatement();
    if (!m_active || lock.isEmpty())
        return m_active;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.isEmpty())
        return true;
    // One exchange with the server for all of them, unless a key holds the
    // separator.
    const QChar separator = Dialect::lockKeySeparator();
    const bool together = keys.size() > 1
        && std::none_of(keys.cbegin(), keys.cend(), [&](const QString &k) { return k.contains(separator); });
    QSqlError raw;
    bool ok = true;
    if (together) {
        ok = run(m_db, m_dialect.lockAllStatement(), {{QStringLiteral("keys"), keys.join(separator)}}, error, &raw);
    } else {
        for (const QString &key : std::as_const(keys))
            if (!(ok = run(m_db, lock, {{QStringLiteral("head"), key}}, error, &raw)))
                break;
    }
    if (!ok)
        rollback();
    return ok;
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = QStringLiteral("no transaction to commit");
        return false;
    }
    QSqlError raw;
    if (!run(m_db, QStringLiteral("COMMIT"), {}, error, &raw)) {
        rollback();
        return false;
    }
    m_active = false;
    setOpen(false);
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    setOpen(false);
    if (m_db.isOpen()) {
        QSqlError raw;
        run(m_db, QStringLiteral("ROLLBACK"), {}, nullptr, &raw);
    }
}

} // namespace Data
