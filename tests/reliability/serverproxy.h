#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A TCP relay between the program and its database server, on a thread of its
// own (the program blocks in the driver while the relay must keep working).
// It stands in for the server going down and coming back (every connection
// cut, then new ones accepted on the same port) and for a server that stops
// answering (bytes held, connections left open).
class ServerProxy
{
public:
    ServerProxy(const QString &host, quint16 port);
    ~ServerProxy();

    bool start();
    quint16 port() const { return m_port; }

    void down();   // cuts every connection and refuses new ones
    void up();     // accepts connections again
    void pause();  // passes nothing on, in either direction
    void resume();

    // What `during` returns, run while the server is away: "restart" cuts
    // every connection and then accepts them again, "pause" passes nothing
    // on for a while.
    template <typename During>
    auto away(const QString &how, During &&during)
    {
        const bool restart = how == QLatin1String("restart");
        restart ? down() : pause();
        auto result = during();
        restart ? up() : resume();
        return result;
    }

private:
    class Relay;
    QThread m_thread;
    Relay *m_relay = nullptr;
    quint16 m_port = 0;
};
