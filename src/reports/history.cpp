/*
 * Turns purchase and sale history lines into rows, totals and report tables. historyRow keeps a
 * line's identifying text and takes its price from figures already allocated over the document;
 * historyTotals adds those rows up. The column sets for the by-name and by-product views, grid and
 * paper, are built once into function statics and passed to Data::tableOf with a totals row whose
 * cells sit under the quantity and price columns. Two search helpers find an entry in a register
 * list for the history window's choose-from lists.
 */
#include "reports/history.h"

#include "reports/book.h"
#include "reports/productreport.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Text::Money;

// Captions in the order of HistoryOrder: Date, Number, Quantity, Price.
QStringList historyOrderCaptions()
{
    return {QStringLiteral("วันที่"), QStringLiteral("เลขใบสำคัญ"), QStringLiteral("จำนวน"), QStringLiteral("ราคา")};
}

HistoryRow historyRow(const HistoryLine &line, const Text::LineFigures &figures)
{
    HistoryRow r;
    r.proNo = line.proNo;
    r.proName = line.proName;
    r.invNo = line.invNo;
    r.invDate = line.invDate;
    r.custName = line.custName;
    r.custNo = line.custNo;
    r.qty = quantity(line.qty);
    // The price is figures.net, not line.price; the line's price, tax rate and discount reach the
    // row only through figures.
    r.price = figures.net;
    return r;
}

HistoryTotals historyTotals(const QList<HistoryRow> &rows)
{
    HistoryTotals t;
    // An empty list gives default-constructed totals.
    for (const HistoryRow &r : rows) {
        t.qty += r.qty;
        t.price += r.price;
    }
    return t;
}

namespace {

// The grid and the printout share one number pattern.
ReportColumn money(const QString &caption, double width)
{
    ReportColumn c{caption, CellKind::Amount, width};
    c.gridPattern = QStringLiteral("###,###,##0.00");
    c.printPattern = QStringLiteral("###,###,##0.00");
    return c;
}

// Builds a row of size empty cells with only the quantity and price columns filled. On paper the
// quantity total is always left out and the price total is shown only when above Money(), so a
// printed total of 0 is blank while the grid shows 0.
QList<CellValue> totalsRow(int size, int qtyColumn, int priceColumn, const HistoryTotals &t, bool forPaper)
{
    QList<CellValue> out(size);
    if (!forPaper)
        out[qtyColumn] = t.qty;
    // The printed total is blank when it is nothing.
    if (!forPaper || t.price > Money())
        out[priceColumn] = t.price;
    return out;
}

} // namespace

const Data::ColumnSet<HistoryRow> &historyByNameColumns(HistoryKind kind)
{
    // Both variants come from this one builder and differ only in the first column's caption.
    auto make = [](HistoryKind k) {
        Data::ColumnSet<HistoryRow> c;
        c.add(ReportColumn{k == HistoryKind::Sold ? QStringLiteral("ชื่อลูกค้า") : QStringLiteral("ชื่อผู้ขาย"),
                           CellKind::Text, 50},
              [](const HistoryRow &r) { return CellValue(r.custName); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text, 50},
              [](const HistoryRow &r) { return CellValue(r.proName); });
        c.add(ReportColumn{QStringLiteral("เลขที่ใบสำคัญ"), CellKind::Text, 25, QStringLiteral("เลขใบสำคัญ")},
              [](const HistoryRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date, 20},
              [](const HistoryRow &r) { return CellValue(r.invDate); });
        c.add(money(QStringLiteral("จำนวน"), 22), [](const HistoryRow &r) { return CellValue(r.qty); });
        c.add(money(QStringLiteral("ราคา"), 26), [](const HistoryRow &r) { return CellValue(r.price); });
        return c;
    };
    // Built once on first use and returned by reference, so callers may keep the reference.
    static const Data::ColumnSet<HistoryRow> bought = make(HistoryKind::Bought);
    static const Data::ColumnSet<HistoryRow> sold = make(HistoryKind::Sold);
    return kind == HistoryKind::Sold ? sold : bought;
}

Data::ReportTable historyByNameTable(const HistoryResult &result, bool forPaper)
{
    const auto &columns = historyByNameColumns(result.query.kind);
    // 4 and 5 are the quantity and price columns in the order built above; reordering those
    // columns needs these indices changed with them.
    return Data::tableOf(columns, result.rows, totalsRow(columns.size(), 4, 5, result.totals, forPaper));
}

ListPrintout historyByNamePrintout()
{
    ListPrintout p;
    p.title = QStringLiteral("รายงาน ");
    p.totalsCaption = QStringLiteral("รวมเงิน");
    return p;
}

const Data::ColumnSet<HistoryRow> &historyByProductColumns()
{
    static const Data::ColumnSet<HistoryRow> columns = [] {
        Data::ColumnSet<HistoryRow> c;
        c.add(ReportColumn{QStringLiteral("รหัสสินค้า"), CellKind::Text},
              [](const HistoryRow &r) { return CellValue(r.proNo); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text},
              [](const HistoryRow &r) { return CellValue(r.proName); });
        c.add(ReportColumn{QStringLiteral("เลขที่ใบสำคัญ"), CellKind::Text},
              [](const HistoryRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date},
              [](const HistoryRow &r) { return CellValue(r.invDate); });
        c.add(money(QStringLiteral("จำนวน"), 0), [](const HistoryRow &r) { return CellValue(r.qty); });
        c.add(money(QStringLiteral("ราคา"), 0), [](const HistoryRow &r) { return CellValue(r.price); });
        return c;
    }();
    return columns;
}

const Data::ColumnSet<HistoryRow> &historyByProductPaperColumns()
{
    static const Data::ColumnSet<HistoryRow> columns = [] {
        Data::ColumnSet<HistoryRow> c;
        // The paper order puts price before quantity, so its table passes 5 for quantity and 4 for
        // price.
        c.add(ReportColumn{QStringLiteral("เลขใบสำคัญ"), CellKind::Text, 27},
              [](const HistoryRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date, 22},
              [](const HistoryRow &r) { return CellValue(r.invDate); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text, 65},
              [](const HistoryRow &r) { return CellValue(r.proName); });
        c.add(ReportColumn{QStringLiteral("รหัสสินค้า"), CellKind::Text, 30},
              [](const HistoryRow &r) { return CellValue(r.proNo); });
        c.add(money(QStringLiteral("ราคา"), 26), [](const HistoryRow &r) { return CellValue(r.price); });
        c.add(money(QStringLiteral("จำนวน"), 22), [](const HistoryRow &r) { return CellValue(r.qty); });
        return c;
    }();
    return columns;
}

Data::ReportTable historyByProductTable(const HistoryResult &result)
{
    return Data::tableOf(historyByProductColumns(), result.rows,
                         totalsRow(historyByProductColumns().size(), 4, 5, result.totals, false));
}

Data::ReportTable historyByProductPaperTable(const HistoryResult &result)
{
    // forPaper is true: no quantity total, and the price total is blank when it is nothing.
    return Data::tableOf(historyByProductPaperColumns(), result.rows,
                         totalsRow(historyByProductPaperColumns().size(), 5, 4, result.totals, true));
}

ListPrintout historyByProductPrintout(HistoryKind kind)
{
    ListPrintout p;
    p.title = QStringLiteral("รายงาน ");
    p.lines = {kind == HistoryKind::Bought ? QStringLiteral("สินค้าที่ ซื้อ") : QStringLiteral("สินค้าที่ ขาย")};
    p.totalsCaption = QStringLiteral("รวมเงิน");
    return p;
}

// A case-sensitive scan in list order; an empty text matches any entry, so it gives 0 for any
// non-empty list.
int findEntryPrefix(const QList<RegisterEntry> &entries, const QString &text, bool byCode)
{
    for (int i = 0; i < entries.size(); ++i)
        if ((byCode ? entries.at(i).code : entries.at(i).name).startsWith(text))
            return i;
    return -1;
}

// Names are compared trimmed and letter case aside, in three passes that each scan the whole list:
// exact, then prefix, then anywhere. An earlier pass wins over an earlier entry: for "Ann Lee"
// then "Ann" and the text "ann", the exact pass returns 1, not 0.
int findEntryByName(const QList<RegisterEntry> &entries, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    // Returns the index of the first entry whose trimmed name satisfies matches, or -1.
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
