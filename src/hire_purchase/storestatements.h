#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace HirePurchase {

// How the hire-purchase stores talk to the engine, as the document
// repository does: a connection the server dropped is opened again before
// the next statement (never inside a save, whose statement then fails and
// the save reports it), and every exchange carries the statement time
// limit, so a server that stops answering cannot hold a window.
class StoreStatements
{
public:
    explicit StoreStatements(const QSqlDatabase &db) : m_db(db) {}

    // A query on the connection, opened again when lost.
    QSqlQuery query() const;
    bool prepare(QSqlQuery &q, const QString &sql, QString *error) const;
    bool exec(QSqlQuery &q, QString *error) const;
    // Before a read that another folder's store makes on the connection.
    void reopenIfLost() const;

private:
    QSqlDatabase m_db;
};

} // namespace HirePurchase
