#pragma once

#include <QSqlDatabase>

namespace Data {

// A time limit around one exchange with a database server. The server's own
// statement_timeout ends a slow statement, but not a server that does not
// answer at all (paused, or a network that swallows packets): then a watch
// thread cuts the connection's socket once the limit has passed, the blocked
// call returns with an error, and the connection is opened again on the next
// action. SQLite waits on its busy timeout instead, so this does nothing there.
class StatementLimit
{
public:
    explicit StatementLimit(const QSqlDatabase &db);
    ~StatementLimit();
    StatementLimit(const StatementLimit &) = delete;
    StatementLimit &operator=(const StatementLimit &) = delete;

    // True when this limit cut the connection.
    bool expired() const;

    // Milliseconds one exchange may take (also the server's statement_timeout).
    static int milliseconds();
    static void setMilliseconds(int ms);

private:
    quint64 m_ticket = 0;
};

} // namespace Data
