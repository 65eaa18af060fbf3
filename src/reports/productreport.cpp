/*
 * Defines the columns, totals and printouts of the product reports: items at their reorder point,
 * sold or bought rankings, and product movements bought or sold in a period. Each report has a
 * static ColumnSet built once and shared, and the MovementColumn indices and the literal total
 * slots depend on its column positions. Movement rows come from a stored line plus its computed
 * LineFigures. The filter helpers compare a clicked cell through the same columns, and
 * movementTotals feeds both movement printouts. layoutMovementGroups groups adjacent rows with
 * equal codes, so it relies on rows already being ordered by product.
 */
#include "reports/productreport.h"

#include "printing/tablebands.h"
#include "reports/amounts.h"
#include "reports/book.h"
#include "reports/reportpage.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Printing::Band;
using Printing::BandContext;
using Text::Money;

Money quantity(double stored)
{
    // A stored quantity that Money::fromDouble rejects becomes a default Money instead of failing
    // the row.
    return Money::fromDouble(stored).value_or(Money());
}

namespace {

// Money columns differ only in their patterns: the print pattern has nine integer digit places
// against eight in the grid pattern.
ReportColumn amount(const QString &caption, double width, const QString &printCaption = QString())
{
    ReportColumn c{caption, CellKind::Amount, width, printCaption};
    c.gridPattern = QStringLiteral("##,###,##0.00");
    c.printPattern = QStringLiteral("###,###,##0.00");
    return c;
}

} // namespace

const Data::ColumnSet<ReorderRow> &reorderColumns()
{
    static const Data::ColumnSet<ReorderRow> columns = [] {
        Data::ColumnSet<ReorderRow> c;
        c.add(ReportColumn{QStringLiteral("รหัสสินค้า"), CellKind::Text, 40},
              [](const ReorderRow &r) { return CellValue(r.code); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text, 95},
              [](const ReorderRow &r) { return CellValue(r.name); });
        c.add(amount(QStringLiteral("จำนวนต่ำสุด"), 28), [](const ReorderRow &r) { return CellValue(r.reorder); });
        c.add(amount(QStringLiteral("จำนวนที่มี"), 28), [](const ReorderRow &r) { return CellValue(r.onHand); });
        return c;
    }();
    return columns;
}

// No totals row is passed, unlike the ranking and movement tables.
Data::ReportTable reorderTable(const QList<ReorderRow> &rows)
{
    return Data::tableOf(reorderColumns(), rows);
}

ListPrintout reorderPrintout()
{
    ListPrintout p;
    p.title = QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ");
    return p;
}

QString rankingCaption(RankingKind kind)
{
    return kind == RankingKind::Sold ? QStringLiteral(" สินค้าขายดี") : QStringLiteral(" สินค้าที่สั่งซื้อมาก");
}

QString rankingTitle(RankingKind kind)
{
    return kind == RankingKind::Sold ? QStringLiteral("รายงานขายสินค้า") : QStringLiteral("รายงานซื้อสินค้า");
}

Money rankingTotal(const QList<RankingRow> &rows)
{
    Money t;
    for (const RankingRow &r : rows)
        t += r.amount;
    return t;
}

const Data::ColumnSet<RankingRow> &rankingColumns(RankingKind kind)
{
    // make builds one column set per kind; only the captions of the last two columns differ
    // between kinds.
    auto make = [](RankingKind k) {
        const bool sold = k == RankingKind::Sold;
        Data::ColumnSet<RankingRow> c;
        c.add(ReportColumn{QStringLiteral("รหัสสินค้า"), CellKind::Text, 32},
              [](const RankingRow &r) { return CellValue(r.code); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text, 70},
              [](const RankingRow &r) { return CellValue(r.name); });
        c.add(amount(QStringLiteral("รวมเงิน"), 30), [](const RankingRow &r) { return CellValue(r.amount); });
        c.add(amount(sold ? QStringLiteral("จำนวนขาย") : QStringLiteral("จำนวนซื้อ"), 25),
              [](const RankingRow &r) { return CellValue(r.qty); });
        c.add(ReportColumn{sold ? QStringLiteral("จำนวนครั้งที่ขาย") : QStringLiteral("จำนวนครั้งที่ซื้อ"),
                           CellKind::Number, 28},
              [](const RankingRow &r) { return CellValue(double(r.lines)); });
        return c;
    };
    // Both sets are built once, on the first call for either kind, and kept for the rest of the
    // program.
    static const Data::ColumnSet<RankingRow> sold = make(RankingKind::Sold);
    static const Data::ColumnSet<RankingRow> bought = make(RankingKind::Bought);
    return kind == RankingKind::Sold ? sold : bought;
}

Data::ReportTable rankingTable(const RankingResult &result)
{
    QList<CellValue> totals(rankingColumns(result.kind).size());
    // Slot 2 is the third column added in make, the amount column; moving that column means
    // changing this index.
    totals[2] = result.total;
    return Data::tableOf(rankingColumns(result.kind), result.rows, totals);
}

ListPrintout rankingPrintout(RankingKind kind)
{
    ListPrintout p;
    p.title = rankingTitle(kind);
    // Unlike the reorder printout, the ranking list numbers its lines.
    p.numbered = true;
    return p;
}

MovementRow movementRow(const MovementLine &line, const Text::LineFigures &figures)
{
    MovementRow r;
    r.code = line.code;
    r.name = line.name;
    r.invNo = line.invNo;
    r.invDate = line.invDate;
    // Only the quantity is converted here; price, tax and net come ready from figures, so this
    // function does no arithmetic.
    r.qty = quantity(line.qty);
    r.price = figures.amount;
    r.taxRate = line.taxRate;
    r.tax = figures.tax;
    r.net = figures.net;
    return r;
}

MovementTotals movementTotals(const QList<MovementRow> &rows)
{
    MovementTotals t;
    for (const MovementRow &r : rows) {
        // Price is not summed; only quantity, tax and net are totalled.
        t.qty += r.qty;
        t.tax += r.tax;
        t.net += r.net;
    }
    return t;
}

QString movementKindText(MovementKind kind)
{
    return kind == MovementKind::Bought ? QStringLiteral("สินค้าที่ ซื้อ ในช่วงเวลาที่กำหนด")
                                        : QStringLiteral("สินค้าที่ ขาย ในช่วงเวลาที่กำหนด");
}

const Data::ColumnSet<MovementRow> &movementColumns()
{
    static const Data::ColumnSet<MovementRow> columns = [] {
        Data::ColumnSet<MovementRow> c;
        c.add(ReportColumn{QStringLiteral("รหัสสินค้า"), CellKind::Text, 28},
              [](const MovementRow &r) { return CellValue(r.code); });
        c.add(ReportColumn{QStringLiteral("ชื่อสินค้า"), CellKind::Text, 62, QStringLiteral("สินค้า")},
              [](const MovementRow &r) { return CellValue(r.name); });
        c.add(ReportColumn{QStringLiteral("เลขที่ใบสำคัญ"), CellKind::Text, 26, QStringLiteral("เลขใบส่งของ")},
              [](const MovementRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date, 22, QStringLiteral("ว.ด.ป.ส่งของ")},
              [](const MovementRow &r) { return CellValue(r.invDate); });
        c.add(amount(QStringLiteral("จำนวน"), 20), [](const MovementRow &r) { return CellValue(r.qty); });
        c.add(amount(QStringLiteral("เป็นเงิน"), 0), [](const MovementRow &r) { return CellValue(r.price); });
        c.add(ReportColumn{QStringLiteral("ภาษี %"), CellKind::Number, 0},
              [](const MovementRow &r) { return CellValue(r.taxRate); });
        c.add(amount(QStringLiteral("ราคาสุทธิ"), 30, QStringLiteral("จำนวนเงิน")),
              [](const MovementRow &r) { return CellValue(r.net); });
        return c;
    }();
    return columns;
}

std::optional<MovementFilter> movementFilterOf(const MovementRow &row, int column)
{
    // Only columns from Code through Price give a condition; any other index, including a negative
    // one, gives none, and chooseCell then refuses the click.
    if (column < MovementColumn::Code || column > MovementColumn::Price)
        return std::nullopt;
    // The value is read through the same column accessor that movementMatches uses, so a row
    // matches when its stored cell value is equal, not its formatted text.
    return MovementFilter{column, movementColumns().cell(row, column)};
}

QString movementFilterCaption(int column)
{
    switch (column) {
    case MovementColumn::Code: return QStringLiteral("รหัสสินค้า =");
    case MovementColumn::Name: return QStringLiteral("ชื่อสินค้า =");
    case MovementColumn::InvNo: return QStringLiteral("เลขใบสำคัญ =");
    case MovementColumn::InvDate: return QStringLiteral("วันที่ขาย =");
    case MovementColumn::Qty: return QStringLiteral("จำนวน =");
    case MovementColumn::Price: return QStringLiteral("ราคา =");
    }
    // Any column without a case, such as one that movementFilterOf refuses, gets an empty caption.
    return QString();
}

bool movementMatches(const MovementRow &row, const MovementFilter &filter)
{
    // Only the chosen column is compared; every other column of the row is ignored.
    return movementColumns().cell(row, filter.column) == filter.value;
}

Data::ReportTable movementTable(const QList<MovementRow> &rows, const MovementTotals &totals, bool forPaper)
{
    QList<CellValue> t(movementColumns().size());
    // Only quantity and net get total cells; the tax total appears in the printout's closing lines
    // instead.
    t[MovementColumn::Qty] = totals.qty;
    // On paper the amount prints only when there is one.
    if (!forPaper || totals.net > Money())
        t[MovementColumn::Net] = totals.net;
    return Data::tableOf(movementColumns(), rows, t);
}

namespace {

// Shared by the list printout and the grouped printout, so both show the same period line.
QString periodLine(MovementKind kind, const QString &from, const QString &to)
{
    return movementKindText(kind) + QStringLiteral(" ระหว่างวันที่ ") + from + QStringLiteral(" ถึงวันที่ ") + to;
}

QString positive(Money m)
{
    // Zero and negative amounts print blank; for example, a net total of 0 leaves the summary cell
    // empty.
    return m > Money() ? m.format(u"##,###,##0.00") : QString();
}

} // namespace

ListPrintout movementPrintout(MovementKind kind, const QString &from, const QString &to, const MovementTotals &totals)
{
    ListPrintout p;
    // The tax line is added only for a positive tax total, so a period without tax has no closing
    // line.
    if (totals.tax > Money())
        p.closing.append({QStringLiteral("ภาษี"), positive(totals.tax)});
    p.title = QStringLiteral("รายงาน");
    p.lines = {periodLine(kind, from, to)};
    p.totalsCaption = QStringLiteral("รวมเงิน");
    p.legend = QStringLiteral("สถานะ  0:ยังไม่ดำเนินการ  1:รับเงินแล้ว  2:รอเรียกเก็บ");
    return p;
}

void layoutMovementGroups(const QList<MovementRow> &rows, const MovementTotals &totals, MovementKind kind,
                          const QString &from, const QString &to, bool withLines, Printing::PageSink &sink,
                          const QDateTime &printedAt)
{
    const Data::ColumnSet<MovementRow> &columns = movementColumns();
    // Code and name appear in the group header or footer instead, so only these four columns keep
    // a print width and all the others are set to 0.
    const QList<int> lineColumns{MovementColumn::InvNo, MovementColumn::InvDate, MovementColumn::Qty,
                                 MovementColumn::Net};
    QList<ReportColumn> paper = columns.columns();
    for (int i = 0; i < paper.size(); ++i)
        if (!lineColumns.contains(i))
            paper[i].printWidth = 0;
    // The four widths add up to 35 + 30 + 30 + 40 = 135 units.
    paper[MovementColumn::InvNo].printWidth = 35;
    paper[MovementColumn::InvDate].printWidth = 30;
    paper[MovementColumn::Qty].printWidth = 30;
    paper[MovementColumn::Net].printWidth = 40;
    const Printing::TableBands tb(paper, reportFont(9), 5.5);
    Printing::ReportLayout layout = letterLayout();
    const QString title = withLines ? QStringLiteral("รายงาน") : QStringLiteral("สรุป");
    const QString period = periodLine(kind, from, to);
    layout.pageHeader = [title, period](const BandContext &c) {
        Band b = titleBand(title, c.contentWidth);
        b.addText(QRectF(0, 11, c.contentWidth * 0.65, 6), period, reportFont(10));
        b.addText(QRectF(c.contentWidth * 0.65, 11, c.contentWidth * 0.35, 6), printedAtText(c.printedAt),
                  reportFont(9), Qt::AlignRight | Qt::AlignVCenter);
        b.height = 18;
        return b;
    };
    // The summary form heads only Qty and Net, the only table columns that its per-product lines
    // fill.
    const Band heading = withLines ? tb.heading() : tb.heading({MovementColumn::Qty, MovementColumn::Net});
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    layout.pageFooter = [](const BandContext &c) { return pageNumberBand(c); };
    Printing::BandedReport report(layout, sink, printedAt);
    const Printing::Font bold = reportFont(9, true);

    // Builds the single line per product in the summary form: name and code at the left, and the
    // group's quantity and net under their columns.
    auto groupFooter = [&](const MovementRow &first, const MovementTotals &sums) {
        Band f(tb.rowHeight() + 1);
        f.addText(QRectF(0, 0.5, 100, tb.rowHeight()), QStringLiteral("** ") + first.name, bold);
        f.addText(QRectF(100, 0.5, 30, tb.rowHeight()), first.code, reportFont(9));
        tb.put(f, MovementColumn::Qty, CellValue(sums.qty), 0.5, bold);
        tb.put(f, MovementColumn::Net, CellValue(sums.net), 0.5, bold);
        return f;
    };
    int start = 0;
    // Groups are runs of adjacent rows with the same code: codes A, A, B, A give the three groups
    // [0,2), [2,3) and [3,4), so each product forms one group only when rows arrive ordered by
    // product.
    while (start < rows.size()) {
        int end = start;
        while (end < rows.size() && rows.at(end).code == rows.at(start).code)
            ++end;
        const QList<MovementRow> group = rows.mid(start, end - start);
        // A group is never empty, because end starts at start and the first row always matches its
        // own code.
        const MovementRow first = group.first();
        if (withLines) {
            // The group key is the product code, and the header lambda captures tb and first by
            // value, so the band does not depend on loop locals.
            report.beginGroup(first.code, [tb, first, bold](const BandContext &) {
                Band h(tb.rowHeight() + 1);
                h.addText(QRectF(0, 0.5, 100, tb.rowHeight()), QStringLiteral("** ") + first.name, bold);
                h.addText(QRectF(100, 0.5, 30, tb.rowHeight()), QStringLiteral("รหัสสินค้า ") + first.code, bold);
                return h;
            });
            for (const MovementRow &r : group)
                report.addDetail(tb.row(columns.cells(r)));
            const MovementTotals sums = movementTotals(group);
            Band f(tb.rowHeight() + 1);
            // The dotted rule starts at the Qty column's x and runs to the table's full width,
            // over both subtotal cells.
            f.addHorizontalLine(tb.place(MovementColumn::Qty)->x, tb.width(), 0.2, 0.1, Printing::LineStyle::Dotted);
            tb.put(f, MovementColumn::Qty, CellValue(sums.qty), 0.5, bold);
            tb.put(f, MovementColumn::Net, CellValue(sums.net), 0.5, bold);
            report.endGroup([f](const BandContext &) { return f; });
        } else {
            // Without lines, each product line goes in as a detail band, so it flows and breaks
            // like any other row.
            report.addDetail(groupFooter(first, movementTotals(group)));
        }
        start = end;
    }
    // The band holds two rows of tb.rowHeight() each plus 2 units: the net line sits at 0.5 and
    // the tax line one row plus 1 lower.
    Band summary(2 * tb.rowHeight() + 2);
    summary.addHorizontalLine(0, tb.width(), 0.1, 0.3);
    summary.addText(QRectF(0, 0.5, 60, tb.rowHeight()), QStringLiteral("รวมเป็นเงินทั้งสิ้น"), bold);
    // The grand totals come from the caller's totals, not from summing the groups, and print blank
    // when they are not positive.
    tb.put(summary, MovementColumn::Net, positive(totals.net), 0.5, bold);
    summary.addText(QRectF(0, tb.rowHeight() + 1, 60, tb.rowHeight()), QStringLiteral("ภาษี"), bold);
    tb.put(summary, MovementColumn::Net, positive(totals.tax), tb.rowHeight() + 1, bold);
    report.addSummary([summary](const BandContext &) { return summary; });
    report.finish();
}

Printing::PageProducer movementGroupPages(const QList<MovementRow> &rows, const MovementTotals &totals,
                                          MovementKind kind, const QString &from, const QString &to, bool withLines)
{
    // Captures every argument by value, so the rows and totals are laid out as they were when the
    // producer was made.
    return Printing::PageProducer([=](Printing::PageSink &sink) {
        layoutMovementGroups(rows, totals, kind, from, to, withLines, sink);
    });
}

} // namespace Reports
