/*
 * Reads the customer, product and history registers through SQL on one database handle; each
 * method returns its rows, or nullopt with the error text filled in. The ranking, movement, cost
 * and history reads fetch every line of each document concerned, together and in line order, feed
 * each to a LineAllocator with the document's stored header, and take back one figure per line, so
 * a line's money is its share of the document. Rows are then filtered and sorted in C++. A Side
 * names the header and line tables, type digits and pending mark of the bought or sold side.
 */
#include "reports/registerreportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/namecollation.h"
#include "data/rowcursor.h"
#include "registers/stockstore.h"
#include "reports/lineallocator.h"
#include "reports/reportquery.h"
#include "text/thaiorder.h"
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
    // Progress is asked only at multiples of 500 rows, for example at 500 and 1000 but not at 501,
    // and with no callback reading never stops. A stop clears the error, so callers return nullopt
    // with empty text, which tells a stop from a failure.
    constexpr int every = 500;
    if (!progress || rows % every != 0 || progress(rows))
        return true;
    if (error)
        error->clear();
    return false;
}
double number(const QSqlQuery &q, int i) { return q.value(i).toDouble(); }

// Dates are compared through the dialect's key of a column, matched by parameters built with
// Text::DateKey from the given date text.
QString key(const QString &column) { return Dialect::dateKey(column); }

// SQL substr is 1-based, so this is the fifth character of the document number, the same one
// costAnalysis reads with mid(4, 1).
QString typeDigit(const QString &invNo) { return QStringLiteral("substr(%1, 5, 1)").arg(invNo); }

// One side of trade: its header and line tables, the two type digits whose documents carry money,
// and the STK_POST value that marks a line as pending.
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
        // Name order comes from Data::nameOrder for this database, with the code breaking ties
        // between equal names.
        sql = QStringLiteral("SELECT CUST_NAME, CUST_NO FROM Customer ORDER BY %1, CUST_NO")
                  .arg(Data::nameOrder(m_db, QStringLiteral("CUST_NAME")));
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
    // Only the code and name keys read a second column; the other keys list distinct values with
    // an empty second field.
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
            + QStringLiteral(" ORDER BY %1, CUST_NO").arg(Data::nameOrder(m_db, QLatin1String(column)));
        binds = {{QStringLiteral("mEnd"), Dialect::likeStartsWith(s.end)}};
    };
    switch (s.key) {
    case CustomerKey::Code:
        // With all set, the code key lists every customer and ignores begin and end.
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
    // Without a customer number every customer's documents are read; the order is customer, then
    // date by its key, then document number.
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
        // A stop by the user, checked every 500 rows, returns nullopt with an empty error.
        if (!goOn(progress, int(out.size()), error))
            return std::nullopt;
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

QString RegisterReportStore::reorderSql(ProductOrder order, const QString &nameOrder)
{
    // Half a ten-thousandth of slack only keeps the sums' binary noise from
    // deciding; reorder() compares the quantities exactly.
    return Registers::StockStore::onHandSelectSql(
        QStringLiteral("p.PRO_NO, p.PRO_NAME, p.PRO_RORDER"),
        Registers::StockStore::onHandExpression() + QStringLiteral(" < COALESCE(p.PRO_RORDER, 0) + 0.00005"),
        order == ProductOrder::Name ? nameOrder + QStringLiteral(", p.PRO_NO") : QStringLiteral("p.PRO_NO"));
}

std::optional<QList<ReorderRow>> RegisterReportStore::reorder(ProductOrder order, QString *error) const
{
    auto q = runQuery(m_db, reorderSql(order, Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME"))), {}, error);
    if (!q)
        return std::nullopt;
    QList<ReorderRow> out;
    while (q->next()) {
        // The SQL keeps rows that fall within the slack, and this exact test on the values
        // quantity() gives decides the list. For example, an on-hand sum of 9.99999999 against a
        // reorder point of 10 passes the SQL but is listed only if its quantity stays below 10.
        ReorderRow r{text(*q, 0), text(*q, 1), quantity(number(*q, 2)), quantity(number(*q, 3))};
        if (r.onHand < r.reorder)
            out.append(r);
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

QStringList RegisterReportStore::rankingSql(RankingKind kind)
{
    const Side &side = kind == RankingKind::Sold ? kSold : kBought;
    // Every line with its document's stored amounts, a document's lines
    // together in line order, so that each line's value is its share of the
    // document as printed.
    return {QStringLiteral("SELECT h.INV_NO, h.TOTAL, h.TAX, h.DISCOUNT, h.SUM_TOTAL, h.CUST_DISC, l.PRO_NO, l.PRO_NAME, "
                           "l.PRICE, l.TAX_RATE, l.PRO_QTY FROM %1 h JOIN %2 l ON l.INV_NO = h.INV_NO "
                           "ORDER BY h.INV_NO, l.AUTO")
                .arg(QLatin1String(side.header), QLatin1String(side.lines))};
}

std::optional<RankingResult> RegisterReportStore::ranking(RankingKind kind, RankingBy by, QString *error) const
{
    auto q = Data::RowCursor::withKeys(m_db, rankingSql(kind).constFirst(), {}, error);
    if (!q)
        return std::nullopt;
    RankingResult r;
    r.kind = kind;
    r.by = by;
    // index maps a product key to its row in r.rows, and rowOfLine records which row each line
    // added to the allocator belongs to, so the figures taken back later can be credited.
    QHash<QString, qsizetype> index;
    QList<qsizetype> rowOfLine;
    LineAllocator allocator;
    while (q->next()) {
        const QString invNo = q->text(0);
        allocator.add(invNo, storedHeader(invNo, q->number(1), q->number(2), q->number(3), q->number(4), q->number(5)),
                      {q->number(8), q->number(9)});
        const QString code = q->text(6);
        const QString name = q->text(7);
        // The 0x1f separator keeps code and name apart in the key: code "A1" with name "B" and
        // code "A" with name "1B" stay two rows. A code whose lines carry two names also gives two
        // rows.
        const QString k = code + QChar(0x1f) + name;
        auto it = index.constFind(k);
        if (it == index.constEnd()) {
            it = index.insert(k, r.rows.size());
            r.rows.append({code, name, Money(), Money(), 0});
        }
        RankingRow &row = r.rows[*it];
        // Quantity and line count are summed as lines are read; the amount waits until the
        // allocator has seen every line of every document.
        row.qty += quantity(q->number(10));
        ++row.lines;
        rowOfLine.append(*it);
    }
    if (q->failed()) {
        if (error)
            *error = q->error();
        return std::nullopt;
    }
    const QList<Text::LineFigures> figures = allocator.take();
    // This relies on take() returning one figure per add(), in the order added, so that index i
    // matches rowOfLine[i]; each row gains the goods figures of its lines.
    for (qsizetype i = 0; i < figures.size(); ++i)
        r.rows[rowOfLine.at(i)].amount += figures.at(i).goods;
    // Largest first; ties in code order, then in name order.
    const bool byValue = by == RankingBy::Value;
    // y < x puts the larger figure first, using the amount or the quantity as by chooses.
    std::stable_sort(r.rows.begin(), r.rows.end(), [byValue](const RankingRow &a, const RankingRow &b) {
        const Money x = byValue ? a.amount : a.qty;
        const Money y = byValue ? b.amount : b.qty;
        if (x != y)
            return y < x;
        if (a.code != b.code)
            return a.code < b.code;
        return Text::nameLess(a.name, b.name);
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
    // A document's lines together and in line order for their figures; the
    // chosen order is made afterwards, names in Thai dictionary order.
    const QString sql = QStringLiteral(
        "SELECT l.PRO_NO, p.PRO_NAME, h.INV_NO, h.INV_DATE, l.PRO_QTY, l.PRICE, l.TAX_RATE, h.CUST_DISC, "
        "h.TOTAL, h.TAX, h.DISCOUNT, h.SUM_TOTAL, p.PRO_NO "
        "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO LEFT JOIN Product p ON p.PRO_NO = l.PRO_NO "
        "WHERE %3 IN (:mType1, :mType2) AND %4 BETWEEN :mBegin AND :mEnd ORDER BY h.INV_NO, l.AUTO")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), typeDigit(QStringLiteral("h.INV_NO")), dateKey);
    // Both type digits of the side are bound, and the period is compared on date keys, so from and
    // to are both included.
    auto q = runQuery(m_db, sql,
                      {{QStringLiteral("mType1"), QLatin1String(side.flatDigit)},
                       {QStringLiteral("mType2"), QLatin1String(side.vatDigit)},
                       {QStringLiteral("mBegin"), Text::DateKey(from)},
                       {QStringLiteral("mEnd"), Text::DateKey(to)}},
                      error);
    if (!q)
        return std::nullopt;
    QList<MovementLine> lines;
    QList<bool> listed; // lines of products missing from the register count in their document only
    LineAllocator allocator;
    // One MovementLine is reused; every field is set again on each row before it is copied into
    // lines.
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
        // Every line is added, so figures stays aligned index for index with lines.
        allocator.add(l.invNo, storedHeader(l.invNo, number(*q, 8), number(*q, 9), number(*q, 10), number(*q, 11),
                                            l.custDisc),
                      {l.price, l.taxRate});
        lines.append(l);
        // Column 12 is the product's own code from the LEFT JOIN, and it is null when the line's
        // product is missing from Product.
        listed.append(!q->value(12).isNull());
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    const QList<Text::LineFigures> figures = allocator.take();
    struct Keyed
    {
        MovementRow row;
        QString dateKey;
        qsizetype line;
    };
    QList<Keyed> rows;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (listed.at(i))
            rows.append({movementRow(lines.at(i), figures.at(i)), Text::DateKey(lines.at(i).invDate), i});
    // Newest first, a document's lines in their order.
    auto byDate = [](const Keyed &a, const Keyed &b) {
        if (a.dateKey != b.dateKey)
            return a.dateKey > b.dateKey;
        if (a.row.invNo != b.row.invNo)
            return a.row.invNo > b.row.invNo;
        return a.line < b.line;
    };
    // The name order groups rows by compareNames first and then by code; the code order groups by
    // code; the date order goes straight to byDate, which settles whatever is left.
    std::stable_sort(rows.begin(), rows.end(), [&](const Keyed &a, const Keyed &b) {
        if (order == MovementOrder::Name) {
            if (const int c = Text::compareNames(a.row.name, b.row.name))
                return c > 0;
        }
        if (order != MovementOrder::Date && a.row.code != b.row.code)
            return a.row.code > b.row.code;
        return byDate(a, b);
    });
    QList<MovementRow> out;
    out.reserve(rows.size());
    for (const Keyed &k : rows)
        out.append(k.row);
    return out;
}

std::optional<QList<ProductStock>> RegisterReportStore::productStock(ProductSearchKind kind, const QString &search,
                                                                     ProductOrder order, QString *error) const
{
    QString where;
    Data::Sql::Binds binds;
    switch (kind) {
    // Name and code compare exactly with the text as given; the part and group kinds bind the text
    // through Dialect::likeContains; All adds no condition and no bind.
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
        where, order == ProductOrder::Name ? Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME")) + QStringLiteral(", p.PRO_NO")
                                           : QStringLiteral("p.PRO_NO"));
    auto q = runQuery(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    QList<ProductStock> out;
    // One ProductStock is reused; every field is set again on each row before it is appended.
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
        // Column 11, after the eleven listed columns, is the on-hand figure that onHandSelectSql
        // adds.
        p.onHand = number(*q, 11);
        out.append(p);
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

std::optional<QList<CostRow>> RegisterReportStore::costAnalysis(ProductOrder order, QString *error) const
{
    struct Sums
    {
        Money qtyIn, qtyOut, cost, sales;
    };
    // Per product code, the bought and sold quantities and money; a code seen on only one side
    // keeps zeros for the other.
    QHash<QString, Sums> sums;
    // Pending lines of both sides: quantities of every type digit, money of
    // the flat-rate and VAT documents, each line its share of its document
    // as printed (VAT added, the bill discount taken off).
    auto readLines = [&](const Side &side, Money Sums::*qty, Money Sums::*money) {
        // A document is read whole when any of its lines is pending, so the allocator shares the
        // document out over all its lines; its other lines only hold their place.
        const QString sql = QStringLiteral(
            "SELECT h.INV_NO, h.TOTAL, h.TAX, h.DISCOUNT, h.SUM_TOTAL, h.CUST_DISC, l.PRO_NO, l.PRICE, l.TAX_RATE, "
            "l.PRO_QTY, l.STK_POST FROM %1 h JOIN %2 l ON l.INV_NO = h.INV_NO "
            "WHERE h.INV_NO IN (SELECT INV_NO FROM %2 WHERE STK_POST = %3) ORDER BY h.INV_NO, l.AUTO")
            .arg(QLatin1String(side.header), QLatin1String(side.lines), QString::number(side.mark));
        auto q = Data::RowCursor::withKeys(m_db, sql, {}, error);
        if (!q)
            return false;
        LineAllocator allocator;
        struct Pending
        {
            QString code;
            bool money;
        };
        QList<Pending> pending; // one per line read; code empty when the line is not pending
        while (q->next()) {
            const QString invNo = q->text(0);
            allocator.add(invNo, storedHeader(invNo, q->number(1), q->number(2), q->number(3), q->number(4),
                                              q->number(5)),
                          {q->number(7), q->number(8)});
            // A line whose STK_POST is not the side's mark adds an empty entry, keeping pending
            // aligned with the figures, and counts nowhere.
            if (Text::compareUnits(q->number(10), side.mark) != 0) {
                pending.append(Pending{});
                continue;
            }
            const QString code = q->text(6);
            sums[code].*qty += quantity(q->number(9));
            // The fifth character is the type digit; quantities count for every digit, but money
            // counts only for the side's flat and VAT digits.
            const QString digit = invNo.mid(4, 1);
            pending.append(Pending{code, digit == QLatin1String(side.flatDigit) || digit == QLatin1String(side.vatDigit)});
        }
        if (q->failed()) {
            if (error)
                *error = q->error();
            return false;
        }
        const QList<Text::LineFigures> figures = allocator.take();
        for (qsizetype i = 0; i < figures.size(); ++i)
            if (pending.at(i).money)
                sums[pending.at(i).code].*money += figures.at(i).net;
        return true;
    };
    // The sold side is read only if the bought side succeeded; a failure on either side returns
    // nullopt.
    if (!readLines(kBought, &Sums::qtyIn, &Sums::cost) || !readLines(kSold, &Sums::qtyOut, &Sums::sales))
        return std::nullopt;
    // A contract row holds a unit price: its amount is price × quantity, with
    // VAT added on a VAT contract.
    auto f = runQuery(m_db,
                      QStringLiteral("SELECT FIN_PNO, FIN_PRICE, FIN_PQTY, TAX_RATE, INV_NO FROM Finance1 "
                                     "WHERE STK_POST = 5"),
                      {}, error);
    if (!f)
        return std::nullopt;
    while (f->next()) {
        // Every pending contract row adds its quantity to the product's outgoing total, whatever
        // its type digit; only digits 6 and 7 add to sales.
        Sums &sum = sums[text(*f, 0)];
        sum.qtyOut += quantity(number(*f, 2));
        const QString digit = text(*f, 4).mid(4, 1);
        if (digit != QLatin1String("6") && digit != QLatin1String("7"))
            continue;
        // When Money::product gives no value the amount counts as zero. For example, price 100 ×
        // quantity 3 adds 300 to sales, and a digit 7 row with TAX_RATE 7 adds another 21.
        const Money amount = Money::product(Text::exactOf(number(*f, 1)), Text::exactOf(number(*f, 2)),
                                            Text::HeldRounding)
                                 .value_or(Money());
        sum.sales += Text::shown(amount);
        if (digit == QLatin1String("7"))
            sum.sales += Text::shown(Text::percentOf(Text::exactOf(number(*f, 3)), amount));
    }
    if (!Data::Sql::endedCleanly(*f, error))
        return std::nullopt;
    // Only products with CUT_STOCK '1' are listed; the sums of other codes, or of codes missing
    // from Product, are dropped.
    const QString sql = QStringLiteral("SELECT p.PRO_NO, p.PRO_NAME FROM Product p WHERE p.CUT_STOCK = '1' ORDER BY %1")
                            .arg(order == ProductOrder::Name
                                     ? Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME")) + QStringLiteral(", p.PRO_NO")
                                     : QStringLiteral("p.PRO_NO"));
    auto q = runQuery(m_db, sql, {}, error);
    if (!q)
        return std::nullopt;
    QList<CostRow> out;
    CostRow r;
    while (q->next()) {
        r.code = text(*q, 0);
        r.name = text(*q, 1);
        // value() gives zero sums to a listed product with no pending lines. For example, in 10
        // and out 3 give a balance of 7, and cost 500 with sales 650 give a difference of 150.
        const Sums sum = sums.value(r.code);
        r.qtyIn = sum.qtyIn;
        r.qtyOut = sum.qtyOut;
        r.balance = r.qtyIn - r.qtyOut;
        r.cost = sum.cost;
        r.sales = sum.sales;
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
        where += QStringLiteral(" AND h.INV_NO IN (SELECT INV_NO FROM %1 WHERE PRO_NO = :p_pro_no)")
                     .arg(QLatin1String(side.lines));
        binds.insert(QStringLiteral("p_pro_no"), *query.productCode);
    }
    // Every line of the documents concerned, together and in line order, for
    // their figures; the pending lines of listed products are kept after.
    const QString sql = QStringLiteral(
        "SELECT l.PRO_NO, p.PRO_NAME, l.PRO_QTY, l.PRICE, l.TAX_RATE, h.INV_NO, h.INV_DATE, h.CUST_NAME, h.CUST_NO, "
        "h.CUST_DISC, h.TOTAL, h.TAX, h.DISCOUNT, h.SUM_TOTAL, l.STK_POST, p.PRO_NO "
        "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO LEFT JOIN Product p ON p.PRO_NO = l.PRO_NO "
        "WHERE %3 IN (:mType1, :mType2)%4 ORDER BY h.INV_NO, l.AUTO")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), typeDigit(QStringLiteral("h.INV_NO")), where);
    auto q = runQuery(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    QList<HistoryLine> lines;
    QList<bool> kept;
    LineAllocator allocator;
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
        allocator.add(l.invNo, storedHeader(l.invNo, number(*q, 10), number(*q, 11), number(*q, 12), number(*q, 13),
                                            l.custDisc),
                      {l.price, l.taxRate});
        lines.append(l);
        // A line is kept when it is pending on this side, its product is in the register, and,
        // under a product filter, it is that product.
        kept.append(Text::compareUnits(number(*q, 14), side.mark) == 0 && !q->value(15).isNull()
                    && (!query.productCode || l.proNo == *query.productCode));
        // A stop returns nullopt with an empty error, as in customerDocuments.
        if (!goOn(progress, int(lines.size()), error))
            return std::nullopt;
    }
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    const QList<Text::LineFigures> figures = allocator.take();
    struct Keyed
    {
        HistoryRow row;
        QString dateKey;
        Money price; // PRICE as stored, for the price order
        qsizetype line;
    };
    QList<Keyed> rows;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (kept.at(i))
            rows.append({historyRow(lines.at(i), figures.at(i)), Text::DateKey(lines.at(i).invDate),
                         Text::heldOf(lines.at(i).price), i});
    // History runs oldest first: by date key, then document number, then line order, all
    // ascending.
    auto byDate = [](const Keyed &a, const Keyed &b) {
        if (a.dateKey != b.dateKey)
            return a.dateKey < b.dateKey;
        if (a.row.invNo != b.row.invNo)
            return a.row.invNo < b.row.invNo;
        return a.line < b.line;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Keyed &a, const Keyed &b) {
        // The number order ignores dates entirely; the quantity and price orders are ascending and
        // fall back to byDate for ties; Date goes straight to byDate.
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
    // Totals are taken over the kept rows in their final order.
    result.totals = historyTotals(result.rows);
    return result;
}

std::optional<QList<RegisterEntry>> RegisterReportStore::parties(HistoryKind kind, QString *error) const
{
    // Sold reads the Customer table and the other kind reads Supply; both are read through the
    // CUST_NO and CUST_NAME columns.
    auto q = runQuery(m_db,
                      QStringLiteral("SELECT CUST_NO, CUST_NAME FROM %1 ORDER BY %2, CUST_NO")
                          .arg(kind == HistoryKind::Sold ? QStringLiteral("Customer") : QStringLiteral("Supply"),
                               Data::nameOrder(m_db, QStringLiteral("CUST_NAME"))),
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
    // Products come in name order, with the code breaking ties.
    auto q = runQuery(m_db,
                      QStringLiteral("SELECT PRO_NO, PRO_NAME FROM Product ORDER BY %1, PRO_NO")
                          .arg(Data::nameOrder(m_db, QStringLiteral("PRO_NAME"))),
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

int findEntryPrefix(const QList<RegisterEntry> &entries, const QString &text, bool byCode)
{
    // The first entry in list order wins, and the match is case-sensitive; an empty text matches
    // entry 0 of any non-empty list, and an empty list gives -1.
    for (int i = 0; i < entries.size(); ++i)
        if ((byCode ? entries.at(i).code : entries.at(i).name).startsWith(text))
            return i;
    return -1;
}

int findEntryByName(const QList<RegisterEntry> &entries, const QString &text)
{
    // Blank text finds nothing. Names are trimmed and compared ignoring case in three passes
    // (exact, then prefix, then contains), each taking the first match in list order. For example,
    // for "ann" among "Joanne", "Annabel" and "Ann ", the exact pass picks "Ann ".
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    const auto first = [&](auto matches) {
        for (int i = 0; i < entries.size(); ++i)
            if (matches(entries.at(i).name.trimmed()))
                return i;
        return -1;
    };
    int i = first([&](const QString &n) { return n.compare(t, Qt::CaseInsensitive) == 0; });
    if (i < 0)
        i = first([&](const QString &n) { return n.startsWith(t, Qt::CaseInsensitive); });
    if (i < 0)
        i = first([&](const QString &n) { return n.contains(t, Qt::CaseInsensitive); });
    return i;
}

} // namespace Reports
