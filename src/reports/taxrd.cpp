/*
 * Turns a month's tax result into the Revenue Department layout and renders it three ways.
 * rdTaxReport copies the rows, sorts them by date and then invoice number, numbers them from 1 and
 * totals them. A column set, chosen by kind, maps each numbered row to eight cells. rdTaxHeading
 * builds five lines; rdTaxTable puts them over the grid and export table, and layoutRdTaxReport
 * draws them on every printed page. rdTaxPages captures copies of the report and settings, so the
 * pages can be laid out whenever the producer runs.
 */
#include "reports/taxrd.h"

#include "printing/tablebands.h"
#include "reports/reportpage.h"
#include "text/taxid.h"
#include "text/thaitext.h"

#include <algorithm>

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Printing::Band;
using Printing::BandContext;

namespace {

// Falls back to the month text as given when no Thai name comes back for its number, so the
// heading never shows an empty month.
QString monthName(const QString &month)
{
    const QString name = Text::ThaiMonthName(month.toInt());
    return name.isEmpty() ? month : name;
}

ReportColumn column(const QString &caption, CellKind kind, double width, const QString &paper = QString())
{
    return ReportColumn{caption, kind, width, paper};
}

} // namespace

RdTaxReport rdTaxReport(const TaxResult &result)
{
    RdTaxReport r;
    r.kind = result.kind;
    r.month = result.month;
    r.year = result.year;
    QList<TaxRow> rows = result.rows;
    // The report follows the order in which the invoices were issued.
    std::stable_sort(rows.begin(), rows.end(), [](const TaxRow &a, const TaxRow &b) {
        // Rows compare by date key first and by invoice number as text on a tie. For example, two
        // rows of the same day numbered 0012 and 0007 come out 0007 then 0012. stable_sort keeps
        // rows equal on both in their incoming order.
        const QString ka = Text::DateKey(a.date), kb = Text::DateKey(b.date);
        return ka != kb ? ka < kb : a.number < b.number;
    });
    // Sequence numbers start at 1 and follow the sorted order, so the first printed line is 1.
    int sequence = 0;
    for (const TaxRow &row : std::as_const(rows))
        r.rows.append(RdTaxRow{++sequence, row});
    r.totals = taxTotals(rows);
    return r;
}

const Data::ColumnSet<RdTaxRow> &rdTaxColumns(TaxKind kind)
{
    const auto make = [](bool sales) {
        Data::ColumnSet<RdTaxRow> c;
        // Columns are added in RdTaxColumn order, Sequence through Tax. rdTaxTable and the printed
        // summary index cells by those values, so reordering here means reordering the enum.
        c.add(column(QStringLiteral("ลำดับ"), CellKind::Number, 9),
              [](const RdTaxRow &r) { return CellValue(double(r.sequence)); });
        c.add(column(QStringLiteral("วัน เดือน ปี"), CellKind::Date, 18),
              [](const RdTaxRow &r) { return CellValue(r.row.date); });
        // Input tax is claimed on the supplier's invoice, so a purchase names
        // the number its supplier printed, not the voucher it was filed under.
        c.add(column(QStringLiteral("เลขที่ใบกำกับภาษี"), CellKind::Text, 24, QStringLiteral("เลขที่")),
              [sales](const RdTaxRow &r) { return CellValue(sales ? r.row.number : r.row.supplierInvoice); });
        // Only this caption and the invoice number's source differ between sales and purchases.
        c.add(column(sales ? QStringLiteral("ชื่อผู้ซื้อสินค้า/ผู้รับบริการ") : QStringLiteral("ชื่อผู้ขายสินค้า/ผู้ให้บริการ"),
                     CellKind::Text, 55),
              [](const RdTaxRow &r) { return CellValue(r.row.name); });
        c.add(column(QStringLiteral("เลขประจำตัวผู้เสียภาษี"), CellKind::Text, 26),
              [](const RdTaxRow &r) { return CellValue(r.row.taxId); });
        c.add(column(QStringLiteral("สำนักงานใหญ่/สาขา"), CellKind::Text, 20, QStringLiteral("สนญ./สาขา")),
              [](const RdTaxRow &r) { return CellValue(Text::BranchText(r.row.branch)); });
        c.add(column(QStringLiteral("มูลค่าสินค้า/บริการ"), CellKind::Amount, 23, QStringLiteral("มูลค่า")),
              [](const RdTaxRow &r) { return CellValue(r.row.total); });
        c.add(column(QStringLiteral("ภาษีมูลค่าเพิ่ม"), CellKind::Amount, 20, QStringLiteral("ภาษี")),
              [](const RdTaxRow &r) { return CellValue(r.row.tax); });
        return c;
    };
    // Each set is built once, on the first call, and lives to the end of the program, so the
    // returned reference stays valid.
    static const Data::ColumnSet<RdTaxRow> sales = make(true);
    static const Data::ColumnSet<RdTaxRow> purchases = make(false);
    return kind == TaxKind::Sales ? sales : purchases;
}

QString rdTaxTitle(TaxKind kind)
{
    return kind == TaxKind::Sales ? QStringLiteral("รายงานภาษีขาย") : QStringLiteral("รายงานภาษีซื้อ");
}

QStringList rdTaxHeading(const RdTaxReport &report, const Data::BusinessSettings &business)
{
    QString taxLine = QStringLiteral("เลขประจำตัวผู้เสียภาษีอากร  ") + business.taxId.trimmed();
    const QString branch = Text::BranchText(business.branch);
    if (!branch.isEmpty())
        taxLine += QStringLiteral("    ") + branch;
    return {rdTaxTitle(report.kind),
            QStringLiteral("เดือนภาษี  %1  ปี  %2").arg(monthName(report.month), report.year),
            QStringLiteral("ชื่อผู้ประกอบการ  ") + business.name.trimmed(),
            QStringLiteral("ชื่อสถานประกอบการ  ") + business.name.trimmed(),
            taxLine};
}

Data::ReportTable rdTaxTable(const RdTaxReport &report, const Data::BusinessSettings &business)
{
    // Holds one cell per column, left at default values except the two amounts, so the totals row
    // shows only the value and VAT sums.
    QList<CellValue> totals(rdTaxColumns(report.kind).size());
    totals[RdTaxColumn::Total] = report.totals.total;
    totals[RdTaxColumn::Tax] = report.totals.tax;
    Data::ReportTable t = Data::tableOf(rdTaxColumns(report.kind), report.rows, totals);
    t.heading = rdTaxHeading(report, business);
    return t;
}

void layoutRdTaxReport(const RdTaxReport &report, const Data::BusinessSettings &business,
                       Printing::PageSink &sink)
{
    const Data::ColumnSet<RdTaxRow> &columns = rdTaxColumns(report.kind);
    const Printing::TableBands tb(columns.columns(), reportFont(8), 5.0);
    Printing::ReportLayout layout = letterLayout();
    const QStringList heading = rdTaxHeading(report, business);
    // Drawn on each page: the title band, the tax month centred at 11, and the operator line at 17
    // with the page number in the rightmost 30. The establishment and tax ID lines follow at 23
    // and 29, and a height of 37 leaves a gap below the last line, which ends at 35.
    layout.pageHeader = [heading](const BandContext &c) {
        Band b = titleBand(heading.value(0), c.contentWidth);
        const Printing::Font f = reportFont(10);
        b.addText(QRectF(0, 11, c.contentWidth, 6), heading.value(1), f, Qt::AlignHCenter | Qt::AlignVCenter);
        b.addText(QRectF(0, 17, c.contentWidth - 30, 6), heading.value(2), f);
        b.addText(QRectF(c.contentWidth - 30, 17, 30, 6), QStringLiteral("หน้า %1").arg(c.pageNumber), f,
                  Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(0, 23, c.contentWidth, 6), heading.value(3), f);
        b.addText(QRectF(0, 29, c.contentWidth, 6), heading.value(4), f);
        b.height = 37;
        return b;
    };
    const Band columnHeading = tb.heading();
    layout.columnHeader = [columnHeading](const BandContext &) { return columnHeading; };
    const TaxTotals totals = report.totals;
    // An 8-high band with rules at 0 and 7, the word for total in the name column and the two sums
    // in their own columns. It is added once, after the last row.
    const auto summary = [tb, totals](const BandContext &) {
        Band b(8);
        const Printing::Font bold = reportFont(8, true);
        b.addHorizontalLine(0, tb.width(), 0.3, 0.3);
        tb.put(b, RdTaxColumn::Name, QStringLiteral("รวม"), 1.5, bold);
        tb.put(b, RdTaxColumn::Total, CellValue(totals.total), 1.5, bold);
        tb.put(b, RdTaxColumn::Tax, CellValue(totals.tax), 1.5, bold);
        b.addHorizontalLine(0, tb.width(), 7, 0.3);
        return b;
    };

    Printing::BandedReport printed(layout, sink);
    for (const RdTaxRow &row : report.rows)
        printed.addDetail(tb.row(columns.cells(row)));
    printed.addSummary(summary);
    printed.finish();
}

// Capturing by value lets the producer run after the caller's report and settings are gone.
Printing::PageProducer rdTaxPages(const RdTaxReport &report, const Data::BusinessSettings &business)
{
    return Printing::PageProducer(
        [report, business](Printing::PageSink &sink) { layoutRdTaxReport(report, business, sink); });
}

} // namespace Reports
