/*
 * Prints a ListPrintout over a report table, optionally with a running number first. Each page
 * gets a page header with the title and lines, the column heading and a page-number footer; each
 * table row becomes one detail band. After the rows come the summary bands for the totals, the
 * closing figures and the legend. listPages wraps the layout in a producer that captures the
 * printout and table by value.
 */
#include "reports/listform.h"

#include "printing/tablebands.h"
#include "reports/reportpage.h"

namespace Reports {

using Printing::Band;
using Printing::BandContext;

Data::ReportTable numberedTable(const Data::ReportTable &table, double printWidth)
{
    Data::ReportTable t = table;
    t.columns.prepend(Data::ReportColumn{QStringLiteral("ที่"), Data::CellKind::Text, printWidth});
    // Cells shift one column right; rows count from 0, so the first row shows 1.
    t.cell = [inner = table.cell](int row, int column) {
        return column == 0 ? Data::CellValue(QString::number(row + 1)) : inner(row, column - 1);
    };
    // A blank total is prepended only when a totals row exists, so its columns line up with the
    // new first column.
    if (!t.totals.isEmpty())
        t.totals.prepend(Data::CellValue());
    return t;
}

void layoutList(const ListPrintout &printout, const Data::ReportTable &source, Printing::PageSink &sink,
                const QDateTime &printedAt)
{
    const Data::ReportTable table = printout.numbered ? numberedTable(source) : source;
    const Printing::TableBands tb(table.columns, reportFont(9), 5.5);
    Printing::ReportLayout layout = letterLayout();
    layout.pageHeader = [printout](const BandContext &c) {
        Band b = titleBand(printout.title, c.contentWidth);
        double y = 11;
        const QString right = printout.rightText.isEmpty() ? printedAtText(c.printedAt) : printout.rightText;
        // At least one line is laid out, so the right-hand text still prints when there are no
        // lines.
        const QStringList lines = printout.lines.isEmpty() ? QStringList{QString()} : printout.lines;
        for (int i = 0; i < lines.size(); ++i) {
            // Example: with two lines, the text starts at y 11 and each line is 6 high, so the
            // header band is 11 + 12 + 1 = 24 high.
            b.addText(QRectF(0, y, c.contentWidth * 0.62, 6), lines.at(i), reportFont(10));
            if (i == 0)
                b.addText(QRectF(c.contentWidth * 0.62, y, c.contentWidth * 0.38, 6), right, reportFont(9),
                          Qt::AlignRight | Qt::AlignVCenter);
            y += 6;
        }
        b.height = y + 1;
        return b;
    };
    const Band heading = tb.heading();
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    layout.pageFooter = [](const BandContext &c) { return pageNumberBand(c); };

    Printing::BandedReport report(layout, sink, printedAt);
    for (int r = 0; r < table.rowCount; ++r)
        report.addDetail(tb.row(table.rowCells(r)));

    bool anyTotal = false;
    for (const Data::CellValue &v : table.totals)
        anyTotal = anyTotal || !std::holds_alternative<std::monostate>(v);
    // The totals band prints whenever a totals list exists, even if every total is blank; it then
    // holds only the caption and the two rules.
    if (!table.totals.isEmpty()) {
        Band summary(tb.rowHeight() + 1);
        const Printing::Font bold = reportFont(9, true);
        summary.addHorizontalLine(0, tb.width(), 0.1, 0.3);
        // The caption goes in the last placed column before the first right-aligned one: for text,
        // date and amount columns it lands under the date. If the first placed column aligns
        // right, no caption is printed.
        int captionColumn = -1;
        for (const auto &p : tb.placed()) {
            if (table.columns.at(p.column).alignsRight())
                break;
            captionColumn = p.column;
        }
        if (captionColumn >= 0)
            tb.put(summary, captionColumn, printout.totalsCaption, 0.5, bold);
        if (anyTotal)
            for (int c = 0; c < table.totals.size(); ++c)
                if (!std::holds_alternative<std::monostate>(table.totals.at(c)))
                    tb.put(summary, c, table.totals.at(c), 0.5, bold);
        summary.addHorizontalLine(0, tb.width(), summary.height - 0.2, 0.3);
        report.addSummary([summary](const BandContext &) { return summary; });
    }
    if (!printout.closing.isEmpty() && !tb.placed().isEmpty()) {
        // Each closing figure goes under the last placed column, with its caption in a 38-wide box
        // ending 2 before that column.
        const auto last = tb.placed().last();
        Band closing(tb.rowHeight() * printout.closing.size() + 1);
        double y = 0.5;
        for (const auto &[caption, figure] : printout.closing) {
            closing.addText(QRectF(last.x - 40, y, 38, tb.rowHeight()), caption, reportFont(9, true),
                            Qt::AlignRight | Qt::AlignVCenter);
            tb.put(closing, last.column, figure, y, reportFont(9, true));
            y += tb.rowHeight();
        }
        report.addSummary([closing](const BandContext &) { return closing; });
    }
    if (!printout.legend.isEmpty()) {
        Band legend(7);
        legend.addText(QRectF(0, 1, tb.width(), 6), printout.legend, reportFont(9));
        report.addSummary([legend](const BandContext &) { return legend; });
    }
    // Ends the report after the summary bands, in the order they were added.
    report.finish();
}

Printing::PageProducer listPages(const ListPrintout &printout, const Data::ReportTable &table)
{
    return Printing::PageProducer(
        [printout, table](Printing::PageSink &sink) { layoutList(printout, table, sink); });
}

} // namespace Reports
