#include "reports/productreportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/namecollation.h"
#include "data/rowreader.h"
#include "registers/stockstore.h"
#include "reports/lineallocator.h"
#include "reports/reportsql.h"
#include "text/thaiorder.h"
#include "text/thaitext.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Reports {

using Data::Dialect;
using Data::RowCursor;
using Data::RowReader;
using Text::Money;

namespace {

// Row numbers by byte key, in one open-addressed array whose slots hold the
// hash and where the key lies in one arena: the best sellers look a key up
// for each of a million lines, and every pointer followed there is a cache
// miss (a node per key cost more than the statement's own work).
class KeyIndex
{
public:
    // The row of key; a key not seen yet gets the next row, rows() before.
    qsizetype rowOf(std::string_view key)
    {
        if (2 * (m_rows + 1) > qsizetype(m_slots.size()))
            grow();
        const quint64 hash = std::hash<std::string_view>{}(key);
        for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot &slot = m_slots[i];
            if (slot.row < 0) {
                slot = {hash, m_arena.size(), key.size(), m_rows};
                m_arena.append(key);
                return m_rows++;
            }
            if (slot.hash == hash && std::string_view(m_arena).substr(slot.at, slot.size) == key)
                return slot.row;
        }
    }
    qsizetype rows() const { return m_rows; }

private:
    struct Slot
    {
        quint64 hash = 0;
        std::size_t at = 0;
        std::size_t size = 0;
        qsizetype row = -1;
    };
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.row < 0)
                continue;
            std::size_t i = slot.hash & (m_slots.size() - 1);
            while (m_slots[i].row >= 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::string m_arena;
    qsizetype m_rows = 0;
};

} // namespace

ProductReportStore::ProductReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

QString ProductReportStore::reorderSql(ProductOrder order, const QString &nameOrder)
{
    // Half a ten-thousandth of slack only keeps the sums' binary noise from
    // deciding; reorder() compares the quantities exactly.
    return Registers::StockStore::onHandSelectSql(
        QStringLiteral("p.PRO_NO, p.PRO_NAME, p.PRO_RORDER"),
        Registers::StockStore::onHandExpression() + QStringLiteral(" < COALESCE(p.PRO_RORDER, 0) + 0.00005"),
        order == ProductOrder::Name ? nameOrder + QStringLiteral(", p.PRO_NO") : QStringLiteral("p.PRO_NO"));
}

std::optional<QList<ReorderRow>> ProductReportStore::reorder(ProductOrder order, QString *error) const
{
    QList<ReorderRow> out;
    const bool read = RowReader(m_db, error).each(
        {reorderSql(order, Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME"))), {}, true}, [&](RowCursor &row) {
            ReorderRow r{row.text(0), row.text(1), quantity(row.number(2)), quantity(row.number(3))};
            if (r.onHand < r.reorder)
                out.append(r);
        });
    if (!read)
        return std::nullopt;
    return out;
}

QStringList ProductReportStore::rankingSql(RankingKind kind)
{
    const TradeSide &side = kind == RankingKind::Sold ? kSold : kBought;
    // Every line with its document's stored amounts, a document's lines
    // together in line order, so that each line's value is its share of the
    // document as printed.
    return {QStringLiteral("SELECT h.INV_NO, %3, l.PRO_NO, l.PRO_NAME, "
                           "l.PRICE, l.TAX_RATE, l.PRO_QTY FROM %1 h JOIN %2 l ON l.INV_NO = h.INV_NO "
                           "ORDER BY h.INV_NO, l.AUTO")
                .arg(QLatin1String(side.header), QLatin1String(side.lines), headerAmountColumns())};
}

std::optional<RankingResult> ProductReportStore::ranking(RankingKind kind, RankingBy by, QString *error) const
{
    RankingResult r;
    r.kind = kind;
    r.by = by;
    // A product is its code and the name on the line, keyed by the row's
    // bytes: a QString per line and column cost more than the statement.
    KeyIndex index;
    std::string key;
    QList<qsizetype> rowsOfDocument; // the ranked row of each line of the document being read
    LineAllocator allocator([&](const QList<Text::LineFigures> &figures) {
        for (qsizetype i = 0; i < figures.size(); ++i)
            r.rows[rowsOfDocument.at(i)].amount += figures.at(i).goods;
        rowsOfDocument.clear();
    });
    const bool read = RowReader(m_db, error).each({rankingSql(kind).constFirst(), {}, true}, [&](RowCursor &row) {
        const QString invNo = row.text(0);
        allocator.add(invNo, storedHeaderAt(row, invNo, 1), {row.number(8), row.number(9)});
        const QByteArrayView code = row.utf8(6);
        key.assign(code.data(), std::size_t(code.size()));
        const qsizetype codeSize = code.size();
        key.push_back('\x1f');
        const QByteArrayView name = row.utf8(7);
        key.append(name.data(), std::size_t(name.size()));
        const qsizetype at = index.rowOf(key);
        if (at == r.rows.size())
            r.rows.append({QString::fromUtf8(key.data(), codeSize), QString::fromUtf8(name), Money(), Money(), 0});
        RankingRow &ranked = r.rows[at];
        ranked.qty += quantity(row.number(10));
        ++ranked.lines;
        rowsOfDocument.append(at);
    });
    if (!read)
        return std::nullopt;
    allocator.take();
    // Largest first; ties in code order, then in name order. Many products
    // tie on a quantity: the sort compares the first four characters of the
    // codes as one number before the codes themselves, and moves small keys.
    const bool byValue = by == RankingBy::Value;
    struct Key
    {
        qint64 figure;
        quint64 codeStart;
        qsizetype row;
    };
    std::vector<Key> keys;
    keys.reserve(std::size_t(r.rows.size()));
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        const RankingRow &row = r.rows.at(i);
        quint64 start = 0;
        for (qsizetype c = 0; c < 4; ++c)
            start = (start << 16) | (c < row.code.size() ? row.code.at(c).unicode() : 0);
        keys.push_back({(byValue ? row.amount : row.qty).units(), start, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [&r](const Key &a, const Key &b) {
        if (a.figure != b.figure)
            return a.figure > b.figure;
        if (a.codeStart != b.codeStart)
            return a.codeStart < b.codeStart;
        const RankingRow &x = r.rows.at(a.row);
        const RankingRow &y = r.rows.at(b.row);
        if (x.code != y.code)
            return x.code < y.code;
        return Text::nameLess(x.name, y.name);
    });
    QList<RankingRow> sorted;
    sorted.reserve(r.rows.size());
    for (const Key &k : keys)
        sorted.append(std::move(r.rows[k.row]));
    r.rows = std::move(sorted);
    r.total = rankingTotal(r.rows);
    return r;
}

std::optional<QList<MovementRow>> ProductReportStore::movements(MovementKind kind, const QString &from,
                                                                const QString &to, MovementOrder order,
                                                                QString *error) const
{
    const TradeSide &side = kind == MovementKind::Sold ? kSold : kBought;
    const QString dateKey = Dialect::dateKey(QStringLiteral("h.INV_DATE"));
    // A document's lines together and in line order for their figures; the
    // chosen order is made afterwards, names in Thai dictionary order.
    const QString sql = QStringLiteral(
        "SELECT l.PRO_NO, p.PRO_NAME, h.INV_NO, h.INV_DATE, l.PRO_QTY, l.PRICE, l.TAX_RATE, %5, p.PRO_NO "
        "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO LEFT JOIN Product p ON p.PRO_NO = l.PRO_NO "
        "WHERE %3 IN (:mType1, :mType2) AND %4 BETWEEN :mBegin AND :mEnd ORDER BY h.INV_NO, l.AUTO")
        .arg(QLatin1String(side.lines), QLatin1String(side.header), typeDigitSql(QStringLiteral("h.INV_NO")), dateKey,
             headerAmountColumns());
    const Data::Sql::Binds binds{{QStringLiteral("mType1"), QLatin1String(side.flatDigit)},
                                 {QStringLiteral("mType2"), QLatin1String(side.vatDigit)},
                                 {QStringLiteral("mBegin"), Text::DateKey(from)},
                                 {QStringLiteral("mEnd"), Text::DateKey(to)}};
    QList<MovementLine> lines;
    QList<bool> listed; // lines of products missing from the register count in their document only
    LineAllocator allocator;
    MovementLine l;
    const bool read = RowReader(m_db, error).each({sql, binds}, [&](RowCursor &row) {
        l.code = row.text(0);
        l.name = row.text(1);
        l.invNo = row.text(2);
        l.invDate = row.text(3);
        l.qty = row.number(4);
        l.price = row.number(5);
        l.taxRate = row.number(6);
        l.custDisc = row.number(11);
        allocator.add(l.invNo, storedHeaderAt(row, l.invNo, 7), {l.price, l.taxRate});
        lines.append(l);
        listed.append(!row.isNull(12));
    });
    if (!read)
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

std::optional<QList<ProductStock>> ProductReportStore::productStock(ProductSearchKind kind, const QString &search,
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
        where, order == ProductOrder::Name ? Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME")) + QStringLiteral(", p.PRO_NO")
                                           : QStringLiteral("p.PRO_NO"));
    return RowReader(m_db, error).list<ProductStock>({sql, binds}, [](RowCursor &row) {
        ProductStock p;
        p.code = row.text(0);
        p.name = row.text(1);
        p.unit = row.text(2);
        p.group = row.text(3);
        p.bprice = row.number(4);
        p.sprice = row.number(5);
        p.taxRate = row.number(6);
        p.cutStock = row.text(7);
        p.reorder = row.number(8);
        p.lastBuy = row.text(9);
        p.lastSale = row.text(10);
        p.onHand = row.number(11);
        return p;
    });
}

std::optional<QList<CostRow>> ProductReportStore::costAnalysis(ProductOrder order, QString *error) const
{
    struct Sums
    {
        Money qtyIn, qtyOut, cost, sales;
    };
    QHash<QString, Sums> sums;
    RowReader reader(m_db, error);
    // Pending lines of both sides: quantities of every type digit, money of
    // the flat-rate and VAT documents, each line its share of its document
    // as printed (VAT added, the bill discount taken off).
    auto readLines = [&](const TradeSide &side, Money Sums::*qty, Money Sums::*money) {
        const QString sql = QStringLiteral(
            "SELECT h.INV_NO, %4, l.PRO_NO, l.PRICE, l.TAX_RATE, "
            "l.PRO_QTY, l.STK_POST FROM %1 h JOIN %2 l ON l.INV_NO = h.INV_NO "
            "WHERE h.INV_NO IN (SELECT INV_NO FROM %2 WHERE STK_POST = %3) ORDER BY h.INV_NO, l.AUTO")
            .arg(QLatin1String(side.header), QLatin1String(side.lines), QString::number(side.mark),
                 headerAmountColumns());
        LineAllocator allocator;
        struct Pending
        {
            QString code;
            bool money;
        };
        QList<Pending> pending; // one per line read; code empty when the line is not pending
        const bool read = reader.each({sql, {}, true}, [&](RowCursor &row) {
            const QString invNo = row.text(0);
            allocator.add(invNo, storedHeaderAt(row, invNo, 1), {row.number(7), row.number(8)});
            if (Text::compareUnits(row.number(10), side.mark) != 0) {
                pending.append(Pending{});
                return;
            }
            const QString code = row.text(6);
            sums[code].*qty += quantity(row.number(9));
            const QString digit = invNo.mid(4, 1);
            pending.append(Pending{code, digit == QLatin1String(side.flatDigit) || digit == QLatin1String(side.vatDigit)});
        });
        if (!read)
            return false;
        const QList<Text::LineFigures> figures = allocator.take();
        for (qsizetype i = 0; i < figures.size(); ++i)
            if (pending.at(i).money)
                sums[pending.at(i).code].*money += figures.at(i).net;
        return true;
    };
    if (!readLines(kBought, &Sums::qtyIn, &Sums::cost) || !readLines(kSold, &Sums::qtyOut, &Sums::sales))
        return std::nullopt;
    // A contract row holds a unit price: its amount is price × quantity, with
    // VAT added on a VAT contract.
    const bool contracts = reader.each(
        {QStringLiteral("SELECT FIN_PNO, FIN_PRICE, FIN_PQTY, TAX_RATE, INV_NO FROM Finance1 WHERE STK_POST = 5")},
        [&](RowCursor &row) {
            Sums &sum = sums[row.text(0)];
            sum.qtyOut += quantity(row.number(2));
            const QString digit = row.text(4).mid(4, 1);
            if (digit != QLatin1String("6") && digit != QLatin1String("7"))
                return;
            const Money amount = Money::product(Text::exactOf(row.number(1)), Text::exactOf(row.number(2)),
                                                Text::HeldRounding)
                                     .value_or(Money());
            sum.sales += Text::shown(amount);
            if (digit == QLatin1String("7"))
                sum.sales += Text::shown(Text::percentOf(Text::exactOf(row.number(3)), amount));
        });
    if (!contracts)
        return std::nullopt;
    const QString sql = QStringLiteral("SELECT p.PRO_NO, p.PRO_NAME FROM Product p WHERE p.CUT_STOCK = '1' ORDER BY %1")
                            .arg(order == ProductOrder::Name
                                     ? Data::nameOrder(m_db, QStringLiteral("p.PRO_NAME")) + QStringLiteral(", p.PRO_NO")
                                     : QStringLiteral("p.PRO_NO"));
    return reader.list<CostRow>({sql}, [&](RowCursor &row) {
        CostRow r;
        r.code = row.text(0);
        r.name = row.text(1);
        const Sums sum = sums.value(r.code);
        r.qtyIn = sum.qtyIn;
        r.qtyOut = sum.qtyOut;
        r.balance = r.qtyIn - r.qtyOut;
        r.cost = sum.cost;
        r.sales = sum.sales;
        r.difference = r.sales - r.cost;
        return r;
    });
}

} // namespace Reports
