/*
 * Reads the history of one trade side: every line of the matching bought or sold documents, in
 * document and line order, so that LineAllocator can spread each document's header figures over
 * its lines. Only some lines are then kept: those whose stock-post value equals the side's mark,
 * whose product is still in Product, and that match any product filter. The kept lines are sorted
 * by the chosen order and totalled. parties and products read the two pick lists through one
 * shared helper, in collation-aware name order.
 */
#include "reports/historyreportstore.h"

#include "data/connection.h"
#include "data/namecollation.h"
#include "data/rowreader.h"
#include "reports/lineallocator.h"
#include "reports/reportsql.h"
#include "text/thaitext.h"

#include <algorithm>

namespace Reports {

using Data::RowCursor;
using Data::RowReader;
using Text::Money;

HistoryReportStore::HistoryReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

std::optional<HistoryResult> HistoryReportStore::history(const HistoryQuery &query, QString *error,
                                                         const Data::Progress &progress) const
{
    // Sold uses kSold and anything else uses kBought; the side's two digits are bound as mType1
    // and mType2, matched against the type digit taken from the document number by typeDigitSql.
    const TradeSide &side = query.kind == HistoryKind::Sold ? kSold : kBought;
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
    // The filter keeps whole documents that hold the product, not only that product's lines, so
    // the allocation below still sees every line of each document; the single product is picked
    // afterwards in kept.
    if (query.productCode) {
        where += QStringLiteral(" AND h.INV_NO IN (SELECT INV_NO FROM %1 WHERE PRO_NO = :p_pro_no)")
                     .arg(QLatin1String(side.lines));
        binds.insert(QStringLiteral("p_pro_no"), *query.productCode);
    }
    // Every line of the documents concerned, together and in line order, for
    // their figures; the pending lines of listed products are kept after.
    const QString sql = QStringLiteral(
        "SELECT l.PRO_NO, p.PRO_NAME, l.PRO_QTY, l.PRICE, l.TAX_RATE, h.INV_NO, h.INV_DATE, h.CUST_NAME, h.CUST_NO, "
        "%5, l.STK_POST, p.PRO_NO "
        "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO LEFT JOIN Product p ON p.PRO_NO = l.PRO_NO "
        "WHERE %3 IN (:mType1, :mType2)%4 ORDER BY h.INV_NO, l.AUTO")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), typeDigitSql(QStringLiteral("h.INV_NO")), where,
             headerAmountColumns());
    QList<HistoryLine> lines;
    QList<bool> kept;
    LineAllocator allocator;
    // One HistoryLine is reused for every row; each appended copy carries the values set for that
    // row.
    HistoryLine l;
    const bool read = RowReader(m_db, error, progress).each({sql, binds}, [&](RowCursor &row) {
        l.proNo = row.text(0);
        l.proName = row.text(1);
        l.qty = row.number(2);
        l.price = row.number(3);
        l.taxRate = row.number(4);
        l.invNo = row.text(5);
        l.invDate = row.text(6);
        l.custName = row.text(7);
        l.custNo = row.text(8);
        // The indices assume headerAmountColumns() fills columns 9 to 13, which puts STK_POST at
        // 14 and p.PRO_NO at 15.
        l.custDisc = row.number(13);
        // Every line is added to the allocator, kept or not, so that take() returns one figure per
        // read line and figures.at(i) belongs to lines.at(i).
        allocator.add(l.invNo, storedHeaderAt(row, l.invNo, 9), {l.price, l.taxRate});
        lines.append(l);
        // p.PRO_NO is null when the LEFT JOIN finds no product, so lines of products no longer in
        // Product are dropped.
        kept.append(Text::compareUnits(row.number(14), side.mark) == 0 && !row.isNull(15)
                    && (!query.productCode || l.proNo == *query.productCode));
    });
    if (!read)
        return std::nullopt;
    const QList<Text::LineFigures> figures = allocator.take();
    struct Keyed
    {
        HistoryRow row;
        QString dateKey;
        Money price; // PRICE as stored, for the price order
        // The line's position in read order, used as the last tie-break so that no two rows
        // compare equal.
        qsizetype line;
    };
    QList<Keyed> rows;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (kept.at(i))
            rows.append({historyRow(lines.at(i), figures.at(i)), Text::DateKey(lines.at(i).invDate),
                         Text::heldOf(lines.at(i).price), i});
    // Sorts by date key, then by document number, then by read position.
    auto byDate = [](const Keyed &a, const Keyed &b) {
        if (a.dateKey != b.dateKey)
            return a.dateKey < b.dateKey;
        if (a.row.invNo != b.row.invNo)
            return a.row.invNo < b.row.invNo;
        return a.line < b.line;
    };
    // Date goes straight to byDate. Quantity and Price fall back to byDate on ties: two rows of
    // quantity 5 come earlier date first. Number sorts by document number and then by read
    // position, ignoring the date.
    std::stable_sort(rows.begin(), rows.end(), [&](const Keyed &a, const Keyed &b) {
        switch (query.order) {
        case HistoryOrder::Date: break;
        case HistoryOrder::Number:
            if (a.row.invNo != b.row.invNo)
                return a.row.invNo < b.row.invNo;
            return a.line < b.line;
        case HistoryOrder::Quantity:
            if (a.row.qty != b.row.qty)
                return a.row.qty < b.row.qty;
            break;
        case HistoryOrder::Price:
            if (a.price != b.price)
                return a.price < b.price;
            break;
        }
        return byDate(a, b);
    });
    HistoryResult result;
    result.query = query;
    for (const Keyed &k : rows)
        result.rows.append(k.row);
    // The totals cover only the kept rows.
    result.totals = historyTotals(result.rows);
    return result;
}

namespace {

// Maps each row's first two text columns to a RegisterEntry; gives std::nullopt when the read
// fails.
std::optional<QList<RegisterEntry>> entries(const QSqlDatabase &db, const QString &sql, QString *error)
{
    return RowReader(db, error).list<RegisterEntry>({sql}, [](RowCursor &row) {
        return RegisterEntry{row.text(0), row.text(1)};
    });
}

} // namespace

std::optional<QList<RegisterEntry>> HistoryReportStore::parties(HistoryKind kind, QString *error) const
{
    // Sold reads Customer and Bought reads Supply; CUST_NO breaks ties between entries of the same
    // name.
    return entries(m_db,
                   QStringLiteral("SELECT CUST_NO, CUST_NAME FROM %1 ORDER BY %2, CUST_NO")
                       .arg(kind == HistoryKind::Sold ? QStringLiteral("Customer") : QStringLiteral("Supply"),
                            Data::nameOrder(m_db, QStringLiteral("CUST_NAME"))),
                   error);
}

std::optional<QList<RegisterEntry>> HistoryReportStore::products(QString *error) const
{
    return entries(m_db,
                   QStringLiteral("SELECT PRO_NO, PRO_NAME FROM Product ORDER BY %1, PRO_NO")
                       .arg(Data::nameOrder(m_db, QStringLiteral("PRO_NAME"))),
                   error);
}

} // namespace Reports
