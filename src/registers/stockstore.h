#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace Registers {

struct OnHandRow
{
    QString code;
    QString name;
    QString unit;
    double onHand = 0;
};

// The on-hand quantity: the stored PRO_TOTAL plus purchase lines marked 2,
// less sale lines marked 1 and hire-purchase items marked 5. Lines with any
// other mark are already folded in or never count. Every window that shows
// stock asks here.
class StockStore
{
public:
    explicit StockStore(const QSqlDatabase &db) : m_db(db) {}

    // One statement; a code no product has counts from a stored quantity of 0.
    std::optional<double> onHand(const QString &code, QString *error) const;

    // Several codes in one statement, each as onHand() counts it; its text
    // for `count` codes bound in order (positional), to be prepared once.
    std::optional<QHash<QString, double>> onHandEach(const QStringList &codes, QString *error) const;
    static QString onHandEachSql(int count);
    // How a line written to `lineTable` with mark `stkPost` moves on hand as
    // these statements count it: +1, -1 or 0.
    static int lineSign(const QString &lineTable, std::optional<double> stkPost);

    // Every product in code order, in one grouped statement.
    std::optional<QList<OnHandRow>> onHandAll(QString *error) const;
    // The given products only, still grouped (a statement per few hundred
    // codes, never one per product). Codes no product has are left out.
    std::optional<QHash<QString, double>> onHandFor(const QStringList &codes, QString *error) const;

    // The grouped statement, for reports that add their own columns or filters
    // (they select from it as a derived table).
    static QString onHandListSql(const QString &productFilter = QString());
    // The same rule over every product with the product's own columns:
    // `columns` names them as p.COLUMN and ON_HAND follows as the last
    // column; `where` (on p.* and onHandExpression()) and `orderBy` may be
    // empty.
    static QString onHandSelectSql(const QString &columns, const QString &where, const QString &orderBy);
    static QString onHandExpression();

private:
    QSqlDatabase m_db;
};

} // namespace Registers
