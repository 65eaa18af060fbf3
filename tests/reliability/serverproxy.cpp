/*
 * Relays TCP between local clients and a server at a fixed host and port, for the reliability
 * tests. A Relay on a private thread owns the listening QTcpServer and one client/server socket
 * pair per accepted connection. Each public ServerProxy call runs on that thread as a blocking
 * queued call, so the caller waits until it is done. Calling start listens on a free port. Calling
 * down drops the listener and all pairs, up listens again on the same port, pause leaves bytes
 * unread in socket buffers, and resume forwards them.
 */
#include "serverproxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

class ServerProxy::Relay : public QObject
{
public:
    Relay(const QString &host, quint16 port) : m_host(host), m_target(port) {}

    quint16 listen(quint16 port)
    {
        // The server is created once, so up after down reuses it without connecting newConnection
        // twice.
        if (!m_server) {
            m_server = new QTcpServer(this);
            QObject::connect(m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        }
        // Port 0 picks any free port. A result of 0 means listening failed.
        return m_server->listen(QHostAddress::LocalHost, port) ? m_server->serverPort() : 0;
    }

    void down()
    {
        // Closing only stops listening, so existing pairs are aborted one by one.
        m_server->close();
        for (const Pair &p : m_pairs) {
            p.client->abort();
            p.server->abort();
            p.client->deleteLater();
            p.server->deleteLater();
        }
        m_pairs.clear();
    }

    void setPaused(bool paused)
    {
        m_paused = paused;
        // Forwards, in both directions, whatever built up while paused.
        if (!paused)
            for (const Pair &p : m_pairs) {
                pass(p.client, p.server);
                pass(p.server, p.client);
            }
    }

private:
    struct Pair
    {
        QTcpSocket *client;
        QTcpSocket *server;
    };

    void pass(QTcpSocket *from, QTcpSocket *to)
    {
        if (m_paused)
            return;
        // Bytes from the client wait in its buffer until the server is reached.
        if (to->state() != QAbstractSocket::ConnectedState)
            return;
        // readAll empties the source buffer, so each byte is forwarded once.
        to->write(from->readAll());
    }

    void accept()
    {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            auto *server = new QTcpSocket(this);
            client->setParent(this);
            m_pairs.push_back({client, server});
            QObject::connect(client, &QTcpSocket::readyRead, this, [=, this] { pass(client, server); });
            QObject::connect(server, &QTcpSocket::readyRead, this, [=, this] { pass(server, client); });
            // Bytes the client sent before the server connection completed are flushed as soon as
            // it connects.
            QObject::connect(server, &QTcpSocket::connected, this, [=, this] { pass(client, server); });
            // A disconnect on either side closes the other side too.
            QObject::connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
            QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            server->connectToHost(m_host, m_target);
        }
    }

    QString m_host;
    quint16 m_target;
    QTcpServer *m_server = nullptr;
    std::vector<Pair> m_pairs;
    bool m_paused = false;
};

ServerProxy::ServerProxy(const QString &host, quint16 port) : m_relay(new Relay(host, port))
{
    // Once moved, all Relay work happens on m_thread. Deleting it on thread finish keeps its
    // sockets from being destroyed on another thread.
    m_relay->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_relay, &QObject::deleteLater);
    m_thread.start();
}

ServerProxy::~ServerProxy()
{
    // Pairs are torn down before the thread quits, and waiting ensures the Relay is deleted before
    // m_thread itself is destroyed.
    QMetaObject::invokeMethod(m_relay, [this] { m_relay->down(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool ServerProxy::start()
{
    QMetaObject::invokeMethod(m_relay, [this] { m_port = m_relay->listen(0); }, Qt::BlockingQueuedConnection);
    return m_port != 0;
}

void ServerProxy::down()
{
    QMetaObject::invokeMethod(m_relay, [this] { m_relay->down(); }, Qt::BlockingQueuedConnection);
}

void ServerProxy::up()
{
    // Reuses the port found by start, so clients reconnect to the same address.
    QMetaObject::invokeMethod(m_relay, [this] { m_relay->listen(m_port); }, Qt::BlockingQueuedConnection);
}

void ServerProxy::pause()
{
    QMetaObject::invokeMethod(m_relay, [this] { m_relay->setPaused(true); }, Qt::BlockingQueuedConnection);
}

void ServerProxy::resume()
{
    QMetaObject::invokeMethod(m_relay, [this] { m_relay->setPaused(false); }, Qt::BlockingQueuedConnection);
}
