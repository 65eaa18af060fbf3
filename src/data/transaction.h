#pragma once

#include "data/dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Data {

class Connection;

// One write transaction: begin() it, commit() explicitly; if the guard goes out
// of scope uncommitted (an error, an early return) it rolls back.
class Transaction
{
public:
    Transaction(const QSqlDatabase &db, Engine engine);
    explicit Transaction(const Connection &connection);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // lockKey (a number head such as "SALE1") serialises savers of that head.
    // A connection the server dropped is opened again first. A database busy
    // with another writer is waited for by the engine; a begin the engine
    // refuses at once as busy is tried again until busyLimitMs() has passed.
    bool begin(QString *error, const QString &lockKey = QString());
    // Serialises this transaction with every other one that takes a lock of
    // the same key (a product whose stock a save checks), until it ends. Keys
    // are taken in sorted order so that two savers never wait on each other.
    // SQLite's immediate transaction already serialises every writer.
    bool lock(QStringList keys, QString *error);
    bool commit(QString *error);
    void rollback();
    bool isActive() const { return m_active; }

    // Whether a transaction guard is open on the connection db is a handle of.
    static bool isOpenOn(const QSqlDatabase &db);

    // How long begin() keeps trying again after such refusals.
    static int busyLimitMs();
    static void setBusyLimitMs(int ms);

private:
    void setOpen(bool open);

    QSqlDatabase m_db;
    Dialect m_dialect;
    bool m_active = false;
};

} // namespace Data
