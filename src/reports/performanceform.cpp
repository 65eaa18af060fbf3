/*
 * Lays out two Letter banded printouts on a PageSink: the performance report from a finished
 * PerformanceResult, and the numbered register of salespeople. Each one builds TableBands from its
 * column set and fills the layout's page header, column header and page footer with lambdas. It
 * then feeds one detail band per row to a BandedReport and calls finish. The *Pages functions
 * capture their input by value in a PageProducer, so the pages can be laid out later without
 * depending on the caller's data.
 */
#include "reports/performanceform.h"

#include "printing/tablebands.h"
#include "reports/reportpage.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Printing::Band;
using Printing::BandContext;

void layoutPerformance(const PerformanceResult &result, Printing::PageSink &sink)
{
    const Data::ColumnSet<PerformanceRow> &columns = performanceColumns();
    const Printing::TableBands tb(columns.columns(), reportFont(9), 6.0);
    Printing::ReportLayout layout = letterLayout();
    const QString period = basisPeriodText(result.basis, result.from, result.to);
    // The period text is computed once and captured by value; only the page number differs from
    // page to page.
    layout.pageHeader = [period](const BandContext &c) {
        Band b = titleBand(QStringLiteral("ผลงานพนักงานขาย"), c.contentWidth);
        b.addText(QRectF(0, 11, c.contentWidth - 40, 6), period, reportFont(10));
        // The right 40 units of the second header line hold the page number, and the period gets
        // the remaining width.
        b.addText(QRectF(c.contentWidth - 40, 11, 40, 6), QStringLiteral("หน้า %1").arg(c.pageNumber), reportFont(10),
                  Qt::AlignRight | Qt::AlignVCenter);
        b.height = 19;
        return b;
    };
    const Band heading = tb.heading();
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    // The totals are copied into the footer lambda, so every page repeats the whole run's totals
    // rather than a page subtotal.
    const PerformanceTotals totals = result.totals;
    layout.pageFooter = [tb, totals](const BandContext &c) {
        // Two 6-unit text lines, at 1.5 and 7.5 below the rule, end at 13.5 and so fit inside the
        // 14-unit band.
        Band b(14);
        const Printing::Font bold = reportFont(10, true);
        b.addHorizontalLine(0, c.contentWidth, 0.3, 0.3);
        b.addText(QRectF(0, 1.5, 50, 6), QStringLiteral("รวมเงินที่ขายสินค้า"), bold);
        b.addText(QRectF(50, 1.5, 40, 6), totals.amount.format(u"##,###,##0.00"), bold, Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(0, 7.5, 50, 6), QStringLiteral("รวมเงินค่าคอมมิสชั่น"), bold);
        b.addText(QRectF(50, 7.5, 40, 6), totals.commission.format(u"##,###,##0.00"), bold,
                  Qt::AlignRight | Qt::AlignVCenter);
        return b;
    };
    Printing::BandedReport report(layout, sink);
    for (const PerformanceRow &row : result.rows)
        report.addDetail(tb.row(columns.cells(row)));
    report.finish();
}

Printing::PageProducer performancePages(const PerformanceResult &result)
{
    return Printing::PageProducer([result](Printing::PageSink &sink) { layoutPerformance(result, sink); });
}

namespace {

// Pairs a salesperson with a running number, because the list columns read every cell from a
// single row object.
struct NumberedSalesperson
{
    int number;
    Salesperson person;
};

const Data::ColumnSet<NumberedSalesperson> &listColumns()
{
    static const Data::ColumnSet<NumberedSalesperson> columns = [] {
        Data::ColumnSet<NumberedSalesperson> c;
        c.add(ReportColumn{QStringLiteral("ที่"), CellKind::Text, 14},
              [](const NumberedSalesperson &r) { return CellValue(QString::number(r.number)); });
        c.add(ReportColumn{QStringLiteral("รหัส"), CellKind::Text, 22},
              [](const NumberedSalesperson &r) { return CellValue(r.person.saleNo); });
        c.add(ReportColumn{QStringLiteral("ชื่อพนักงานขาย"), CellKind::Text, 83},
              [](const NumberedSalesperson &r) { return CellValue(r.person.saleName); });
        c.add(ReportColumn{QStringLiteral("โทรศัพท์"), CellKind::Text, 45},
              [](const NumberedSalesperson &r) { return CellValue(r.person.saleTel); });
        c.add(ReportColumn{QStringLiteral("คอมมิสขั่น"), CellKind::Number, 25},
              [](const NumberedSalesperson &r) { return r.person.saleCom ? CellValue(*r.person.saleCom) : CellValue(); });
        return c;
    }();
    return columns;
}

} // namespace

void layoutSalespersonList(const QList<Salesperson> &people, Printing::PageSink &sink)
{
    const Data::ColumnSet<NumberedSalesperson> &columns = listColumns();
    const Printing::TableBands tb(columns.columns(), reportFont(10), 6.5);
    Printing::ReportLayout layout = letterLayout();
    layout.pageHeader = [](const BandContext &c) {
        Band b = titleBand(QStringLiteral("รายงานทะเบียนพนักงาน"), c.contentWidth);
        // The register header is only the title band, 14 units high, against 19 for the
        // performance header, which also carries the period line.
        b.height = 14;
        return b;
    };
    const Band heading = tb.heading();
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    layout.pageFooter = [](const BandContext &c) { return pageNumberBand(c); };
    Printing::BandedReport report(layout, sink);
    // n is incremented before each use, so numbering starts at 1 and follows the order of people.
    int n = 0;
    for (const Salesperson &p : people)
        report.addDetail(tb.row(columns.cells(NumberedSalesperson{++n, p})));
    report.finish();
}

Printing::PageProducer salespersonListPages(const QList<Salesperson> &people)
{
    return Printing::PageProducer([people](Printing::PageSink &sink) { layoutSalespersonList(people, sink); });
}

} // namespace Reports
