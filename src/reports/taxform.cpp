/*
 * Lays out the printed tax report of one TaxResult as banded pages: a page header with title,
 * business name, tax ID, page number and month, the column heading, one detail band per row, and a
 * footer with the totals. taxPages wraps the layout in a PageProducer whose lambda copies the
 * result and settings, so pages can be made after the caller's objects are gone.
 */
#include "reports/taxform.h"

#include "printing/tablebands.h"
#include "reports/reportpage.h"

namespace Reports {

using Printing::Band;
using Printing::BandContext;

void layoutTaxReport(const TaxResult &result, const Data::BusinessSettings &business, Printing::PageSink &sink)
{
    const Data::ColumnSet<TaxRow> &columns = taxColumns(result.kind);
    const Printing::TableBands tb(columns.columns(), reportFont(9), 5.2);
    Printing::ReportLayout layout = letterLayout();
    const QString title = taxTexts(result.kind).title;
    const QString name = business.name;
    const QString taxId = business.taxId;
    // The month and year come from the result, so the heading shows the month that was queried,
    // not what the boxes hold now.
    const QString month = QStringLiteral("เดือน %1 พ.ศ. %2").arg(result.month, result.year);
    layout.pageHeader = [=](const BandContext &c) {
        Band b = titleBand(title, c.contentWidth);
        const Printing::Font f = reportFont(10);
        b.addText(QRectF(0, 11, 40, 6), QStringLiteral("ชื่อสถานประกอบการ"), f);
        b.addText(QRectF(40, 11, c.contentWidth - 80, 6), name, f);
        b.addText(QRectF(c.contentWidth - 40, 11, 40, 6), QStringLiteral("หน้า %1").arg(c.pageNumber), f,
                  Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(0, 17, 40, 6), QStringLiteral("เลขประจำตัวผู้เสียภาษี"), f);
        b.addText(QRectF(40, 17, 60, 6), taxId, f);
        b.addText(QRectF(c.contentWidth - 60, 17, 60, 6), month, f, Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(0, 23, c.contentWidth, 6),
                  QStringLiteral("(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)"), reportFont(9),
                  Qt::AlignHCenter | Qt::AlignVCenter);
        // The header's text rows start at 11, 17 and 23 and are 6 high, so 31 leaves room below
        // the last one.
        b.height = 31;
        return b;
    };
    const Band heading = tb.heading();
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    const TaxTotals totals = result.totals;
    // The footer prints the whole month's totals, captured from the result, on every page rather
    // than a sum of that page's rows.
    layout.pageFooter = [tb, totals](const BandContext &c) {
        Band b(14);
        const Printing::Font bold = reportFont(9, true);
        b.addHorizontalLine(0, tb.width(), 0.3, 0.3);
        tb.put(b, TaxColumn::Name, QStringLiteral("รวม"), 1, bold);
        tb.put(b, TaxColumn::Total, Data::CellValue(totals.total), 1, bold);
        tb.put(b, TaxColumn::Tax, Data::CellValue(totals.tax), 1, bold);
        const QString grand = QStringLiteral("ยอดรวมทั้งสิ้น : ") + totals.sumTotal.format(u"##,###,##0.00").trimmed()
            + QStringLiteral(" บาท");
        b.addText(QRectF(c.contentWidth - 120, 7, 120, 6), grand, bold, Qt::AlignRight | Qt::AlignVCenter);
        return b;
    };

    Printing::BandedReport report(layout, sink);
    for (const TaxRow &row : result.rows)
        report.addDetail(tb.row(columns.cells(row)));
    report.finish();
}

Printing::PageProducer taxPages(const TaxResult &result, const Data::BusinessSettings &business)
{
    return Printing::PageProducer(
        [result, business](Printing::PageSink &sink) { layoutTaxReport(result, business, sink); });
}

} // namespace Reports
