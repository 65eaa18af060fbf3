/*
 * Computes on-hand stock as the stored PRO_TOTAL plus Order1 lines marked 2, minus Invoice1 lines
 * marked 1 and Finance1 lines marked 5. onHand and onHandEach use correlated subqueries for each
 * code. onHandAll and onHandFor run onHandListSql, which sums each line table by code and
 * left-joins those sums to Product. lineSign states the same rule for a single line, and the
 * static SQL builders let reports embed it. Query methods report failure as nullopt, with the
 * error text in *error when a pointer is given.
 */
#include "registers/stockstore.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Registers {
namespace {

// Falls back to a fixed text, so callers never receive an empty error when the driver gives none.
QString errorOf(const QSqlQuery &q)
{
    return q.lastError().text().isEmpty() ? QStringLiteral("database error") : q.lastError().text();
}

} // namespace

std::optional<double> StockStore::onHand(const QString &code, QString *error) const
{
    // Each sum is a lookup on the line table's (code, mark) index.
    static const QString sql = QStringLiteral(
        "SELECT COALESCE((SELECT PRO_TOTAL FROM Product WHERE PRO_NO = :mPro_No), 0)"
        " + COALESCE((SELECT SUM(PRO_QTY) FROM Order1 WHERE PRO_NO = :mPro_No AND STK_POST = 2), 0)"
        " - COALESCE((SELECT SUM(PRO_QTY) FROM Invoice1 WHERE PRO_NO = :mPro_No AND STK_POST = 1), 0)"
        " - COALESCE((SELECT SUM(FIN_PQTY) FROM Finance1 WHERE FIN_PNO = :mPro_No AND STK_POST = 5), 0)");
    QSqlQuery q(m_db);
    if (!q.prepare(sql)) {
        if (error)
            *error = errorOf(q);
        return std::nullopt;
    }
    q.bindValue(QStringLiteral(":mPro_No"), code);
    // The select has no FROM, so a successful exec yields one row; a missing row is treated as a
    // failure anyway.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = errorOf(q);
        return std::nullopt;
    }
    return q.value(0).toDouble();
}

// Builds one UNION ALL branch per code, so count 2 gives two "SELECT CAST(? AS TEXT)" rows in the
// derived table k. Each row of k gets its own correlated sums. The placeholders are positional, so
// bindings must follow the codes' order.
QString StockStore::onHandEachSql(int count)
{
    // The codes as a derived table; each sum is a lookup on the line table's
    // (code, mark) index, as in onHand().
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << QStringLiteral("SELECT CAST(? AS TEXT) AS CODE");
    return QStringLiteral(
               "SELECT k.CODE, COALESCE((SELECT PRO_TOTAL FROM Product WHERE PRO_NO = k.CODE), 0)"
               " + COALESCE((SELECT SUM(PRO_QTY) FROM Order1 WHERE PRO_NO = k.CODE AND STK_POST = 2), 0)"
               " - COALESCE((SELECT SUM(PRO_QTY) FROM Invoice1 WHERE PRO_NO = k.CODE AND STK_POST = 1), 0)"
               " - COALESCE((SELECT SUM(FIN_PQTY) FROM Finance1 WHERE FIN_PNO = k.CODE AND STK_POST = 5), 0) AS ON_HAND"
               " FROM (")
        + codes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") k");
}

// Mirrors the marks used in the SQL, matching table names case-insensitively. ("invoice1", 1)
// gives -1, ("Invoice1", 2) gives 0, and a missing mark gives 0.
int StockStore::lineSign(const QString &lineTable, std::optional<double> stkPost)
{
    if (!stkPost)
        return 0;
    if (*stkPost == 2 && lineTable.compare(QLatin1String("Order1"), Qt::CaseInsensitive) == 0)
        return 1;
    if (*stkPost == 1 && lineTable.compare(QLatin1String("Invoice1"), Qt::CaseInsensitive) == 0)
        return -1;
    if (*stkPost == 5 && lineTable.compare(QLatin1String("Finance1"), Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

std::optional<QHash<QString, double>> StockStore::onHandEach(const QStringList &codes, QString *error) const
{
    QHash<QString, double> result;
    // Returning early avoids preparing a statement with an empty derived table.
    if (codes.isEmpty())
        return result;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(onHandEachSql(int(codes.size())))) {
        if (error)
            *error = errorOf(q);
        return std::nullopt;
    }
    // Position i binds codes[i], matching the i-th branch of k.
    for (int i = 0; i < codes.size(); ++i)
        q.bindValue(i, codes[i]);
    if (!q.exec()) {
        if (error)
            *error = errorOf(q);
        return std::nullopt;
    }
    // A repeated code yields one row per copy, but they collapse into a single hash entry.
    while (q.next())
        result.insert(q.value(0).toString(), q.value(1).toDouble());
    return result;
}

// Refers to the aliases p, o, i and f that onHandJoins introduces, so it is valid only in
// statements built on those joins.
QString StockStore::onHandExpression()
{
    return QStringLiteral("(COALESCE(p.PRO_TOTAL, 0) + COALESCE(o.qty, 0) - COALESCE(i.qty, 0) - COALESCE(f.qty, 0))");
}

namespace {

// Each line table is summed once, grouped by code, before the join; a join
// of the raw lines would multiply the sums.
QString onHandJoins(const QString &productFilter)
{
    auto where = [&](const char *column) {
        // The filter carries %1 for the column. For example, "%1 IN (:c0)" becomes " AND PRO_NO IN
        // (:c0)" inside a line-table subquery, so the sum is narrowed before grouping.
        return productFilter.isEmpty() ? QString() : QString(QStringLiteral(" AND ") + productFilter.arg(QLatin1String(column)));
    };
    return QStringLiteral(" FROM Product p"
                          " LEFT JOIN (SELECT PRO_NO, SUM(PRO_QTY) AS qty FROM Order1 WHERE STK_POST = 2")
        + where("PRO_NO")
        + QStringLiteral(" GROUP BY PRO_NO) o ON o.PRO_NO = p.PRO_NO"
                         " LEFT JOIN (SELECT PRO_NO, SUM(PRO_QTY) AS qty FROM Invoice1 WHERE STK_POST = 1")
        + where("PRO_NO")
        + QStringLiteral(" GROUP BY PRO_NO) i ON i.PRO_NO = p.PRO_NO"
                         " LEFT JOIN (SELECT FIN_PNO, SUM(FIN_PQTY) AS qty FROM Finance1 WHERE STK_POST = 5")
        + where("FIN_PNO")
        + QStringLiteral(" GROUP BY FIN_PNO) f ON f.FIN_PNO = p.PRO_NO");
}

} // namespace

QString StockStore::onHandListSql(const QString &productFilter)
{
    // The filter also applies to p.PRO_NO in the outer WHERE. The columns are PRO_NO, PRO_NAME,
    // PRO_UNIT and ON_HAND, which onHandAll and onHandFor read by index 0 to 3.
    return QStringLiteral("SELECT p.PRO_NO AS PRO_NO, p.PRO_NAME AS PRO_NAME, p.PRO_UNIT AS PRO_UNIT, ")
        + onHandExpression() + QStringLiteral(" AS ON_HAND") + onHandJoins(productFilter)
        + (productFilter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + productFilter.arg(QStringLiteral("p.PRO_NO")))
        + QStringLiteral(" ORDER BY p.PRO_NO");
}

QString StockStore::onHandSelectSql(const QString &columns, const QString &where, const QString &orderBy)
{
    // Uses unfiltered joins, so each line table is summed over every product before `where`
    // narrows the rows.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(", ") + onHandExpression() + QStringLiteral(" AS ON_HAND")
        + onHandJoins(QString()) + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
        + (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy);
}

std::optional<QList<OnHandRow>> StockStore::onHandAll(QString *error) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(onHandListSql())) {
        if (error)
            *error = errorOf(q);
        return std::nullopt;
    }
    QList<OnHandRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    return rows;
}

std::optional<QHash<QString, double>> StockStore::onHandFor(const QStringList &codes, QString *error) const
{
    QHash<QString, double> result;
    // Codes are handled in batches of 400, each with its own statement and placeholders :c0 to
    // :c399. For example, 900 codes run as batches of 400, 400 and 100. An empty list runs no
    // statement, and a failure in a later batch discards the results of earlier ones.
    constexpr int chunk = 400;
    for (int start = 0; start < codes.size(); start += chunk) {
        const QStringList part = codes.mid(start, chunk);
        QStringList holders;
        for (int i = 0; i < part.size(); ++i)
            holders << QStringLiteral(":c%1").arg(i);
        // %1 is the code column of each table; the values stay bound.
        const QString filter = QStringLiteral("%1 IN (") + holders.join(QStringLiteral(", ")) + QLatin1Char(')');
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(onHandListSql(filter))) {
            if (error)
                *error = errorOf(q);
            return std::nullopt;
        }
        for (int i = 0; i < part.size(); ++i)
            q.bindValue(holders[i], part[i]);
        if (!q.exec()) {
            if (error)
                *error = errorOf(q);
            return std::nullopt;
        }
        // Only codes found in Product return a row, because the outer WHERE filters p; column 3 is
        // ON_HAND.
        while (q.next())
            result.insert(q.value(0).toString(), q.value(3).toDouble());
    }
    return result;
}

} // namespace Registers
