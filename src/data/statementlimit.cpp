/*
 * Puts a deadline on exchanges with a PostgreSQL server. A StatementLimit finds the libpq socket
 * of an open QPSQL connection, arms a ticket with the process-wide Watch, and disarms it when
 * destroyed. The Watch thread sleeps until the earliest armed deadline; once that passes, it shuts
 * the socket down and records the ticket as cut, which expired() then reports. Another driver, a
 * closed connection or a missing PQsocket leaves the ticket at 0 and the limit inert. The shared
 * millisecond limit is read only when a limit is constructed.
 */
#include "data/statementlimit.h"

#include "data/libpq.h"

#include <QSqlDriver>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace Data {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> s_limitMs{20000};

using PQsocketFn = int (*)(const void *);

PQsocketFn pqSocket()
{
    // The function is resolved once; if it cannot be found, fn is null and socketOf() returns -1.
    static const auto fn = reinterpret_cast<PQsocketFn>(libpqFunction("PQsocket"));
    return fn;
}

int socketOf(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QPSQL") || !db.isOpen())
        return -1;
    const QVariant handle = db.driver()->handle();
    // The driver declares libpq's connection under its struct name.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    const PQsocketFn fn = pqSocket();
    // The variant holds libpq's connection pointer, read here as an opaque pointer.
    const void *conn = *static_cast<void *const *>(handle.constData());
    return fn && conn ? fn(conn) : -1;
}

// One thread for the whole process, started with the first limit.
class Watch
{
public:
    static Watch &instance()
    {
        // Never destroyed: its thread outlives static destruction.
        static Watch *w = new Watch;
        return *w;
    }

    quint64 arm(int socket, Clock::time_point deadline)
    {
        std::lock_guard lock(m_mutex);
        // Tickets start at 1, so a ticket of 0 always means nothing was armed.
        const quint64 ticket = ++m_next;
        m_armed.emplace(ticket, Armed{socket, deadline});
        // Deadlines mostly come later than the one waited for: waking the
        // watch for each statement would cost a thread switch apiece.
        if (deadline < m_waitingUntil)
            m_wake.notify_one();
        return ticket;
    }

    bool disarm(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        m_armed.erase(ticket);
        // Disarming also forgets the cut, so expired() must be asked before the limit is
        // destroyed.
        return m_cut.erase(ticket) > 0;
    }

    bool wasCut(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        return m_cut.count(ticket) > 0;
    }

private:
    struct Armed
    {
        int socket;
        Clock::time_point deadline;
    };

    Watch()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_armed.empty()) {
                m_waitingUntil = Clock::time_point::max();
                m_wake.wait(lock);
                continue;
            }
            auto first = m_armed.begin();
            // The map is ordered by ticket, not by deadline, so the earliest deadline is found by
            // scanning every entry.
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it)
                if (it->second.deadline < first->second.deadline)
                    first = it;
            if (Clock::now() < first->second.deadline) {
                m_waitingUntil = first->second.deadline;
                // The wait can end early, on a new nearer deadline or spuriously, and the loop
                // then looks again.
                m_wake.wait_until(lock, first->second.deadline);
                continue;
            }
            // The blocked call sees the connection closed and fails.
#ifdef Q_OS_WIN
            ::shutdown(SOCKET(first->second.socket), SD_BOTH);
#else
            ::shutdown(first->second.socket, SHUT_RDWR);
#endif
            // The cut is recorded under the lock, so wasCut() sees it until disarm() removes it.
            m_cut.insert(first->first);
            m_armed.erase(first);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<quint64, Armed> m_armed;
    std::set<quint64> m_cut;
    quint64 m_next = 0;
    // What the watch sleeps until; max() while it waits for a first limit.
    Clock::time_point m_waitingUntil = Clock::time_point::max();
};

} // namespace

StatementLimit::StatementLimit(const QSqlDatabase &db)
{
    const int socket = socketOf(db);
    if (socket >= 0)
        m_ticket = Watch::instance().arm(socket, Clock::now() + std::chrono::milliseconds(milliseconds()));
}

StatementLimit::~StatementLimit()
{
    if (m_ticket)
        Watch::instance().disarm(m_ticket);
}

bool StatementLimit::expired() const
{
    return m_ticket && Watch::instance().wasCut(m_ticket);
}

int StatementLimit::milliseconds()
{
    return s_limitMs.load();
}

void StatementLimit::setMilliseconds(int ms)
{
    // Values under 100 are raised to 100, so 0 gives 100. Limits already armed keep their
    // deadline.
    s_limitMs.store(qMax(100, ms));
}

} // namespace Data
