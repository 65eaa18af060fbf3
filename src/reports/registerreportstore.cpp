#include "reports/registerreportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "registers/stockstore.h"
#include "reports/reportquery.h"
#include "text/thaitext.h"

#include <QHash>
#include <QVariant>

#include <algorithm>

namespace Reports {

namespace {

using Data::Dialect;
using Text::Money;

QString text(const QSqlQuery &q, int i) { return q.value(i).toString(); }

// A read that grows with the years asks every few hundred rows whether to go
// on; false (with *error emptied) once the user has stopped it.
bool goOn(const Data::Progress &progress, int rows, QString *error)
{
    constexpr int every = 500;
    if (!progress || rows % every != 0 || progress(rows))
        return true;
    if (error)
        error->clear();
    return false;
}
double number(const QSqlQuery &q, int i) { return q.value(i).toDouble(); }
Money fromSatangs(double satangs) { return Money::fromUnits(qint64(satangs) * 100); }

QString key(const QString &column) { return Dialect::dateKey(column); }

// Whole satangs of an amount, halves away from zero. The nudge settles the
// binary noise of a stored x.xx5 (225.49499… is 225.495) alike on both
// engines, whose own rounding of doubles differs.
QString satangs(const QString &amount)
{
    return QStringLiteral("ROUND((%1) * 100 + CASE WHEN (%1) < 0 THEN -0.000001 ELSE 0.000001 END)").arg(amount);
}

// A line amount after the bill discount of its document (flat-rate tax).
QString afterDiscount(const QString &price, const QString &disc)
{
    return satangs(QStringLiteral("%1 * (100 - COALESCE(%2, 0)) / 100").arg(price, disc));
}

// A line amount with its tax added, each rounded as the books round them.
QString withTax(const QString &price, const QString &rate)
{
    return satangs(price) + QStringLiteral(" + ") + satangs(QStringLiteral("%1 * COALESCE(%2, 0) / 100").arg(price, rate));
}

QString typeDigit(const QString &invNo) { return QStringLiteral("substr(%1, 5, 1)").arg(invNo); }

struct Side
{
    const char *header;
    const char *lines;
    const char *flatDigit;
    const char *vatDigit;
    int mark;
};

const Side kBought{"Order0", "Order1", "3", "4", 2};
const Side kSold{"Invoice", "Invoice1", "1", "2", 1};

} // namespace

RegisterReportStore::RegisterReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

std::optional<QList<CustomerPick>> RegisterReportStore::customerPicks(CustomerKey key, QString *error) const
{
    QString sql;
    switch (key) {
    case CustomerKey::Code: sql = QStringLiteral("SELECT CUST_NO, CUST_NAME FROM Customer ORDER BY CUST_NO"); break;
    case CustomerKey::Name:
        sql = QStringLiteral("SELECT CUST_NAME, CUST_NO FROM Customer ORDER BY CUST_NAME, CUST_NO");
        break;
    case CustomerKey::Province:
        sql = QStringLiteral("SELECT DISTINCT CUST_ADD4 FROM Customer ORDER BY CUST_ADD4");
        break;
    case CustomerKey::Add5: sql = QStringLiteral("SELECT DISTINCT CUST_ADD5 FROM Customer ORDER BY CUST_ADD5"); break;
    case CustomerKey::Grade:
        sql = QStringLiteral("SELECT DISTINCT CUST_GROUP FROM Customer ORDER BY CUST_GROUP");
        break;
    }
    auto q = runQuery(m_db, sql, {}, error);
    if (!q)
        return std::nullopt;
    const bool named = key == CustomerKey::Code || key == CustomerKey::Name;
    QList<CustomerPick> out;
    while (q->next())
        out.append({text(*q, 0), named ? text(*q, 1) : QString()});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<CustomerRecord>> RegisterReportStore::customers(const CustomerSelection &s, QString *error) const
{
    static const QString select = QStringLiteral(
        "SELECT CUST_NO, CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ADD5, CUST_ZIP, CUST_TEL, CUST_GROUP "
        "FROM Customer WHERE ");
    QString where;
    Data::Sql::Binds binds;
    auto range = [&](const char *column) {
        where = QStringLiteral("%1 BETWEEN :mBegin AND :mEnd ORDER BY %1, CUST_NO").arg(QLatin1String(column));
        binds = {{QStringLiteral("mBegin"), s.begin}, {QStringLiteral("mEnd"), s.end}};
    };
    auto prefix = [&](const char *column) {
        where = Dialect::like(QLatin1String(column), QStringLiteral(":mEnd"))
            + QStringLiteral(" ORDER BY %1, CUST_NO").arg(QLatin1String(column));
        binds = {{QStringLiteral("mEnd"), Dialect::likeStartsWith(s.end)}};
    };
    switch (s.key) {
    case CustomerKey::Code:
        if (s.all)
            where = QStringLiteral("1 = 1 ORDER BY CUST_NO");
        else
            range("CUST_NO");
        break;
    case CustomerKey::Name: prefix("CUST_NAME"); break;
    case CustomerKey::Province: prefix("CUST_ADD4"); break;
    case CustomerKey::Add5: range("CUST_ADD5"); break;
    case CustomerKey::Grade: range("CUST_GROUP"); break;
    }
    auto q = runQuery(m_db, select + where, binds, error);
    if (!q)
        return std::nullopt;
    QList<CustomerRecord> out;
    while (q->next())
        out.append({text(*q, 0), text(*q, 1), text(*q, 2), text(*q, 3), text(*q, 4), text(*q, 5), text(*q, 6),
                    text(*q, 7), text(*q, 8)});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<CustomerDocument>> RegisterReportStore::customerDocuments(const std::optional<QString> &custNo,
                                                                              QString *error,
                                                                              const Data::Progress &progress) const
{
    const QString sql = QStringLiteral("SELECT CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, INV_DATE, INV_NO FROM Invoice ")
        + (custNo ? QStringLiteral("WHERE CUST_NO = :custNo ") : QString())
        + QStringLiteral("ORDER BY CUST_NO, %1, INV_NO").arg(key(QStringLiteral("INV_DATE")));
    Data::Sql::Binds binds;
    if (custNo)
        binds.insert(QStringLiteral("custNo"), *custNo);
    auto q = runQuery(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    QList<CustomerDocument> out;
    while (q->next()) {
        out.append({text(*q, 0), text(*q, 1), text(*q, 2), text(*q, 3), text(*q, 4), text(*q, 5)});
        if (!goOn(progress, int(out.size()), error))
            return std::nullopt;
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

QString RegisterReportStore::reorderSql(ProductOrder order)
{
    return Registers::StockStore::onHandSelectSql(
        QStringLiteral("p.PRO_NO, p.PRO_NAME, p.PRO_RORDER"),
        Registers::StockStore::onHandExpression() + QStringLiteral(" < COALESCE(p.PRO_RORDER, 0)"),
        order == ProductOrder::Name ? QStringLiteral("p.PRO_NAME, p.PRO_NO") : QStringLiteral("p.PRO_NO"));
}

std::optional<QList<ReorderRow>> RegisterReportStore::reorder(ProductOrder order, QString *error) const
{
    auto q = runQuery(m_db, reorderSql(order), {}, error);
    if (!q)
        return std::nullopt;
    QList<ReorderRow> out;
    while (q->next())
        out.append({text(*q, 0), text(*q, 1), quantity(number(*q, 2)), quantity(number(*q, 3))});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

QStringList RegisterReportStore::rankingSql(RankingKind kind)
{
    const Side &side = kind == RankingKind::Sold ? kSold : kBought;
    // The lines alone, each amount rounded to satang: no join, so that the
    // grouping runs at the speed of a plain scan.
    const QString lines = QStringLiteral("SELECT PRO_NO, PRO_NAME, COUNT(*), SUM(%1), SUM(PRO_QTY) FROM %2 "
                                         "GROUP BY PRO_NO, PRO_NAME")
                              .arg(satangs(QStringLiteral("PRICE")), QLatin1String(side.lines));
    // Flat-rate lines count after their document's bill discount: the few
    // documents that have one give the difference per product. CROSS JOIN
    // keeps SQLite reading those headers first and their lines by number,
    // instead of every line and its header.
    const QString discounts =
        QStringLiteral("SELECT l.PRO_NO, l.PRO_NAME, SUM(%1 - %2) FROM %3 h CROSS JOIN %4 l WHERE l.INV_NO = h.INV_NO "
                       "AND h.CUST_DISC <> 0 AND %5 <> '%6' GROUP BY l.PRO_NO, l.PRO_NAME")
            .arg(afterDiscount(QStringLiteral("l.PRICE"), QStringLiteral("h.CUST_DISC")), satangs(QStringLiteral("l.PRICE")),
                 QLatin1String(side.header), QLatin1String(side.lines), typeDigit(QStringLiteral("h.INV_NO")),
                 QLatin1String(side.vatDigit));
    return {lines, discounts};
}

std::optional<RankingResult> RegisterReportStore::ranking(RankingKind kind, RankingBy by, QString *error) const
{
    const QStringList sql = rankingSql(kind);
    auto key = [](const QString &code, const QString &name) -> QString { return code + QChar(0x1f) + name; };
    QHash<QString, double> discounts;
    auto d = runQuery(m_db, sql.at(1), {}, error);
    if (!d)
        return std::nullopt;
    while (d->next())
        discounts.insert(key(text(*d, 0), text(*d, 1)), number(*d, 2));
    if (!Data::Sql::endedCleanly(*d, error))
        return std::nullopt;
    auto q = runQuery(m_db, sql.at(0), {}, error);
    if (!q)
        return std::nullopt;
    RankingResult r;
    r.kind = kind;
    r.by = by;
    while (q->next()) {
        const QString code = text(*q, 0);
        const QString name = text(*q, 1);
        const double satang = number(*q, 3) + discounts.value(key(code, name));
        r.rows.append({code, name, fromSatangs(satang), quantity(number(*q, 4)), q->value(2).toLongLong()});
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    // Largest first; ties in code and name order, as the engines compare them.
    const bool byValue = by == RankingBy::Value;
    std::stable_sort(r.rows.begin(), r.rows.end(), [byValue](const RankingRow &a, const RankingRow &b) {
        const Money x = byValue ? a.amount : a.qty;
        const Money y = byValue ? b.amount : b.qty;
        if (x != y)
            return y < x;
        if (a.code != b.code)
            return a.code < b.code;
        return a.name < b.name;
    });
    r.total = rankingTotal(r.rows);
    return r;
}

std::optional<QList<MovementRow>> RegisterReportStore::movements(MovementKind kind, const QString &from,
                                                                 const QString &to, MovementOrder order,
                                                                 QString *error) const
{
    const Side &side = kind == MovementKind::Sold ? kSold : kBought;
    const QString dateKey = key(QStringLiteral("h.INV_DATE"));
    QString orderBy;
    switch (order) {
    case MovementOrder::Date: orderBy = dateKey + QStringLiteral(" DESC, h.INV_NO DESC, l.AUTO"); break;
    case MovementOrder::Code:
        orderBy = QStringLiteral("l.PRO_NO DESC, %1 DESC, h.INV_NO DESC, l.AUTO").arg(dateKey);
        break;
    case MovementOrder::Name:
        orderBy = QStringLiteral("p.PRO_NAME DESC, l.PRO_NO DESC, %1 DESC, h.INV_NO DESC, l.AUTO").arg(dateKey);
        break;
    }
    const QString sql = QStringLiteral(
        "SELECT l.PRO_NO, p.PRO_NAME, h.INV_NO, h.INV_DATE, l.PRO_QTY, l.PRICE, l.TAX_RATE, h.CUST_DISC "
        "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO JOIN Product p ON p.PRO_NO = l.PRO_NO "
        "WHERE %3 IN (:mType1, :mType2) AND %4 BETWEEN :mBegin AND :mEnd ORDER BY %5")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), typeDigit(QStringLiteral("h.INV_NO")), dateKey,
             orderBy);
    auto q = runQuery(m_db, sql,
                      {{QStringLiteral("mType1"), QLatin1String(side.flatDigit)},
                       {QStringLiteral("mType2"), QLatin1String(side.vatDigit)},
                       {QStringLiteral("mBegin"), Text::DateKey(from)},
                       {QStringLiteral("mEnd"), Text::DateKey(to)}},
                      error);
    if (!q)
        return std::nullopt;
    QList<MovementRow> out;
    MovementLine l;
    while (q->next()) {
        l.code = text(*q, 0);
        l.name = text(*q, 1);
        l.invNo = text(*q, 2);
        l.invDate = text(*q, 3);
        l.qty = number(*q, 4);
        l.price = number(*q, 5);
        l.taxRate = number(*q, 6);
        l.custDisc = number(*q, 7);
        out.append(movementRow(l));
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<ProductStock>> RegisterReportStore::productStock(ProductSearchKind kind, const QString &search,
                                                                     ProductOrder order, QString *error) const
{
    QString where;
    Data::Sql::Binds binds;
    switch (kind) {
    case ProductSearchKind::Name: where = QStringLiteral("p.PRO_NAME = :mspr_no"); break;
    case ProductSearchKind::Code: where = QStringLiteral("p.PRO_NO = :mspr_no"); break;
    case ProductSearchKind::NamePart: where = Dialect::like(QStringLiteral("p.PRO_NAME"), QStringLiteral(":mspr_no")); break;
    case ProductSearchKind::CodePart: where = Dialect::like(QStringLiteral("p.PRO_NO"), QStringLiteral(":mspr_no")); break;
    case ProductSearchKind::Group: where = Dialect::like(QStringLiteral("p.PRO_GROUP"), QStringLiteral(":mspr_no")); break;
    case ProductSearchKind::All: break;
    }
    if (kind == ProductSearchKind::Name || kind == ProductSearchKind::Code)
        binds.insert(QStringLiteral("mspr_no"), search);
    else if (kind != ProductSearchKind::All)
        binds.insert(QStringLiteral("mspr_no"), Dialect::likeContains(search));
    const QString sql = Registers::StockStore::onHandSelectSql(
        QStringLiteral("p.PRO_NO, p.PRO_NAME, p.PRO_UNIT, p.PRO_GROUP, p.PRO_BPRICE, p.PRO_SPRICE, p.TAX_RATE, "
                       "p.CUT_STOCK, p.PRO_RORDER, p.LAST_BUY, p.LAST_SALE"),
        where, order == ProductOrder::Name ? QStringLiteral("p.PRO_NAME, p.PRO_NO") : QStringLiteral("p.PRO_NO"));
    auto q = runQuery(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    QList<ProductStock> out;
    ProductStock p;
    while (q->next()) {
        p.code = text(*q, 0);
        p.name = text(*q, 1);
        p.unit = text(*q, 2);
        p.group = text(*q, 3);
        p.bprice = number(*q, 4);
        p.sprice = number(*q, 5);
        p.taxRate = number(*q, 6);
        p.cutStock = text(*q, 7);
        p.reorder = number(*q, 8);
        p.lastBuy = text(*q, 9);
        p.lastSale = text(*q, 10);
        p.onHand = number(*q, 11);
        out.append(p);
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<CostRow>> RegisterReportStore::costAnalysis(ProductOrder order, QString *error) const
{
    // Each line table summed alone (flat-rate lines at their amount, VAT
    // lines with their tax, other type digits in the quantity only), then
    // the bill discounts of the few flat-rate documents that have one.
    auto lineSums = [](const Side &side, const char *alias) {
        return QStringLiteral(
                   "LEFT JOIN (SELECT PRO_NO, SUM(PRO_QTY) AS qty, SUM(CASE %1 WHEN '%2' THEN %3 WHEN '%4' THEN %5 "
                   "ELSE 0 END) AS satangs FROM %6 WHERE STK_POST = %7 GROUP BY PRO_NO) %8 ON %8.PRO_NO = p.PRO_NO ")
            .arg(typeDigit(QStringLiteral("INV_NO")), QLatin1String(side.flatDigit), satangs(QStringLiteral("PRICE")),
                 QLatin1String(side.vatDigit), withTax(QStringLiteral("PRICE"), QStringLiteral("TAX_RATE")),
                 QLatin1String(side.lines), QString::number(side.mark), QLatin1String(alias));
    };
    auto discounts = [&](const Side &side) -> std::optional<QHash<QString, double>> {
        const QString sql =
            QStringLiteral("SELECT l.PRO_NO, SUM(%1 - %2) FROM %3 h CROSS JOIN %4 l WHERE l.INV_NO = h.INV_NO "
                           "AND h.CUST_DISC <> 0 AND %5 = '%6' AND l.STK_POST = %7 GROUP BY l.PRO_NO")
                .arg(afterDiscount(QStringLiteral("l.PRICE"), QStringLiteral("h.CUST_DISC")),
                     satangs(QStringLiteral("l.PRICE")), QLatin1String(side.header), QLatin1String(side.lines),
                     typeDigit(QStringLiteral("h.INV_NO")), QLatin1String(side.flatDigit), QString::number(side.mark));
        auto q = runQuery(m_db, sql, {}, error);
        if (!q)
            return std::nullopt;
        QHash<QString, double> out;
        while (q->next())
            out.insert(text(*q, 0), number(*q, 1));
        if (!Data::Sql::endedCleanly(*q, error))
            return std::nullopt;
        return out;
    };
    const auto boughtLess = discounts(kBought);
    if (!boughtLess)
        return std::nullopt;
    const auto soldLess = discounts(kSold);
    if (!soldLess)
        return std::nullopt;
    // A contract row holds a unit price: its amount is price × quantity.
    const QString contractAmount = QStringLiteral("FIN_PRICE * FIN_PQTY");
    const QString sql =
        QStringLiteral("SELECT p.PRO_NO, p.PRO_NAME, COALESCE(o.qty, 0), COALESCE(i.qty, 0) + COALESCE(f.qty, 0), "
                       "COALESCE(o.satangs, 0), COALESCE(i.satangs, 0) + COALESCE(f.satangs, 0) FROM Product p ")
        + lineSums(kBought, "o") + lineSums(kSold, "i")
        + QStringLiteral("LEFT JOIN (SELECT FIN_PNO, SUM(FIN_PQTY) AS qty, SUM(CASE %1 WHEN '6' THEN %2 WHEN '7' THEN %3 "
                         "ELSE 0 END) AS satangs FROM Finance1 WHERE STK_POST = 5 GROUP BY FIN_PNO) f "
                         "ON f.FIN_PNO = p.PRO_NO WHERE p.CUT_STOCK = '1' ORDER BY %4")
              .arg(typeDigit(QStringLiteral("INV_NO")), satangs(contractAmount),
                   withTax(contractAmount, QStringLiteral("TAX_RATE")),
                   order == ProductOrder::Name ? QStringLiteral("p.PRO_NAME, p.PRO_NO") : QStringLiteral("p.PRO_NO"));
    auto q = runQuery(m_db, sql, {}, error);
    if (!q)
        return std::nullopt;
    QList<CostRow> out;
    CostRow r;
    while (q->next()) {
        r.code = text(*q, 0);
        r.name = text(*q, 1);
        r.qtyIn = quantity(number(*q, 2));
        r.qtyOut = quantity(number(*q, 3));
        r.balance = r.qtyIn - r.qtyOut;
        r.cost = fromSatangs(number(*q, 4) + boughtLess->value(r.code));
        r.sales = fromSatangs(number(*q, 5) + soldLess->value(r.code));
        r.difference = r.sales - r.cost;
        out.append(r);
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<HistoryResult> RegisterReportStore::history(const HistoryQuery &query, QString *error,
                                                          const Data::Progress &progress) const
{
    const Side &side = query.kind == HistoryKind::Sold ? kSold : kBought;
    const QString dateKey = key(QStringLiteral("h.INV_DATE"));
    QString where;
    Data::Sql::Binds binds{{QStringLiteral("mType1"), QLatin1String(side.flatDigit)},
                           {QStringLiteral("mType2"), QLatin1String(side.vatDigit)}};
    if (query.partyCode) {
        // The register code, not the name copied onto the document: a
        // customer renamed later keeps its documents, and two customers of
        // one name stay apart.
        where += QStringLiteral(" AND h.CUST_NO = :p_no");
        binds.insert(QStringLiteral("p_no"), *query.partyCode);
    } else if (!query.byProduct) {
        where += QStringLiteral(" AND trim(COALESCE(h.CUST_NAME, '')) <> ''");
    }
    if (query.productCode) {
        where += QStringLiteral(" AND p.PRO_NO = :p_pro_no");
        binds.insert(QStringLiteral("p_pro_no"), *query.productCode);
    }
    QString orderBy;
    switch (query.order) {
    case HistoryOrder::Date: orderBy = dateKey + QStringLiteral(", h.INV_NO, l.AUTO"); break;
    case HistoryOrder::Number: orderBy = QStringLiteral("h.INV_NO, l.AUTO"); break;
    case HistoryOrder::Quantity: orderBy = QStringLiteral("l.PRO_QTY, %1, h.INV_NO, l.AUTO").arg(dateKey); break;
    case HistoryOrder::Price: orderBy = QStringLiteral("l.PRICE, %1, h.INV_NO, l.AUTO").arg(dateKey); break;
    }
    const QString sql = QStringLiteral(
        "SELECT p.PRO_NO, p.PRO_NAME, l.PRO_QTY, l.PRICE, l.TAX_RATE, h.INV_NO, h.INV_DATE, h.CUST_NAME, h.CUST_NO, "
        "h.CUST_DISC FROM Product p JOIN %1 l ON l.PRO_NO = p.PRO_NO JOIN %2 h ON h.INV_NO = l.INV_NO "
        "WHERE l.STK_POST = %3 AND %4 IN (:mType1, :mType2)%5 ORDER BY %6")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), QString::number(side.mark),
             typeDigit(QStringLiteral("h.INV_NO")), where, orderBy);
    auto q = runQuery(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    HistoryResult result;
    result.query = query;
    HistoryLine l;
    while (q->next()) {
        l.proNo = text(*q, 0);
        l.proName = text(*q, 1);
        l.qty = number(*q, 2);
        l.price = number(*q, 3);
        l.taxRate = number(*q, 4);
        l.invNo = text(*q, 5);
        l.invDate = text(*q, 6);
        l.custName = text(*q, 7);
        l.custNo = text(*q, 8);
        l.custDisc = number(*q, 9);
        result.rows.append(historyRow(l));
        if (!goOn(progress, int(result.rows.size()), error))
            return std::nullopt;
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    result.totals = historyTotals(result.rows);
    return result;
}

std::optional<QList<RegisterEntry>> RegisterReportStore::parties(HistoryKind kind, QString *error) const
{
    auto q = runQuery(m_db,
                      QStringLiteral("SELECT CUST_NO, CUST_NAME FROM %1 ORDER BY CUST_NAME, CUST_NO")
                          .arg(kind == HistoryKind::Sold ? QStringLiteral("Customer") : QStringLiteral("Supply")),
                      {}, error);
    if (!q)
        return std::nullopt;
    QList<RegisterEntry> out;
    while (q->next())
        out.append({text(*q, 0), text(*q, 1)});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<RegisterEntry>> RegisterReportStore::products(QString *error) const
{
    auto q = runQuery(m_db, QStringLiteral("SELECT PRO_NO, PRO_NAME FROM Product ORDER BY PRO_NAME, PRO_NO"), {}, error);
    if (!q)
        return std::nullopt;
    QList<RegisterEntry> out;
    while (q->next())
        out.append({text(*q, 0), text(*q, 1)});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

int findEntryPrefix(const QList<RegisterEntry> &entries, const QString &text, bool byCode)
{
    for (int i = 0; i < entries.size(); ++i)
        if ((byCode ? entries.at(i).code : entries.at(i).name).startsWith(text))
            return i;
    return -1;
}

} // namespace Reports
