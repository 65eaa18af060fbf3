/*
 * Prints a book as a banded report. layoutBook sets the page header, the column heading and the
 * page number, then walks the rows. Runs of rows with the same document number form a group, and
 * each group closes with a footer built from DocumentSums. After the last group comes a summary of
 * result.totals. The summary form prints no detail rows and headings only over the amount columns;
 * each document's footer then stands for it, showing its number and date.
 */
#include "reports/bookform.h"

#include "printing/tablebands.h"
#include "reports/reportpage.h"

namespace Reports {

using Printing::Band;
using Printing::BandContext;
using Printing::TableBands;

namespace {

// Sums of one document's shown rows, cleared whenever a new document starts.
struct DocumentSums
{
    Text::Money price, tax, net;
    void add(const BookRow &r)
    {
        price += r.price;
        tax += r.lineTax;
        net += r.lineNet;
    }
};

const QList<int> &amountColumns()
{
    static const QList<int> c{BookColumn::Price, BookColumn::CustDisc, BookColumn::LineTax, BookColumn::LineNet};
    return c;
}

// Fills only the amount cells: price, tax and net, plus the discount percent when withDisc is set.
Band sumsBand(const TableBands &tb, const DocumentSums &s, double custDisc, bool withDisc, bool bold)
{
    Band b(tb.rowHeight());
    const Printing::Font f = reportFont(9, bold);
    tb.put(b, BookColumn::Price, Data::CellValue(s.price), 0, f);
    if (withDisc)
        tb.put(b, BookColumn::CustDisc, Data::CellValue(custDisc), 0, f);
    tb.put(b, BookColumn::LineTax, Data::CellValue(s.tax), 0, f);
    tb.put(b, BookColumn::LineNet, Data::CellValue(s.net), 0, f);
    return b;
}

Band documentFooter(const TableBands &tb, BookForm form, const BookRow &last, const DocumentSums &s)
{
    // The discount shown is the last row's. Every line carries its document's percent, so any row
    // of the group gives the same value.
    Band b = sumsBand(tb, s, last.custDisc, true, form == BookForm::Detailed);
    const Printing::Font f = reportFont(9);
    if (form == BookForm::Detailed) {
        tb.put(b, BookColumn::ProQty, QStringLiteral("รวม "), 0, reportFont(9, true));
        // The dotted rule starts at the Price column. It is drawn only when TableBands can place
        // that column, and the extra height keeps the rule clear of the next band.
        const auto from = tb.place(BookColumn::Price);
        if (from)
            b.addHorizontalLine(from->x, tb.width(), 0.2, 0.1, Printing::LineStyle::Dotted);
        b.height += 1;
    } else {
        // In summary form, the footer is the document's only line, so it labels itself with the
        // document number and date at fixed positions.
        b.addText(QRectF(0, 0, 20, tb.rowHeight()), QStringLiteral("เลขใบสำคัญ"), f);
        b.addText(QRectF(20, 0, 26, tb.rowHeight()), last.invNo, f);
        b.addText(QRectF(48, 0, 12, tb.rowHeight()), QStringLiteral("วันที่"), f);
        b.addText(QRectF(60, 0, 22, tb.rowHeight()), last.invDate, f);
    }
    return b;
}

} // namespace

void layoutBook(const BookResult &result, BookForm form, Printing::PageSink &sink, const QDateTime &printedAt)
{
    const TableBands tb(bookColumns().columns(), reportFont(9), 5.0);
    Printing::ReportLayout layout = letterLayout();
    const QString title = bookTitle(result.kind);
    const QString period = periodText(result.from, result.to);
    layout.pageHeader = [title, period](const BandContext &c) {
        Band b = titleBand(title, c.contentWidth);
        b.addText(QRectF(0, 10, c.contentWidth / 2, 6), period, reportFont(9));
        b.addText(QRectF(c.contentWidth / 2, 10, c.contentWidth / 2, 6), printedAtText(c.printedAt), reportFont(9),
                  Qt::AlignRight | Qt::AlignVCenter);
        b.height = 18;
        return b;
    };
    // The heading band is built once and copied into the lambda, which returns it on every page.
    const Band heading = form == BookForm::Detailed ? tb.heading() : tb.heading(amountColumns());
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    layout.pageFooter = [](const BandContext &c) { return pageNumberBand(c); };

    Printing::BandedReport report(layout, sink, printedAt);
    const Data::ColumnSet<BookRow> &columns = bookColumns();
    DocumentSums sums;
    const BookRow *last = nullptr;
    for (const BookRow &row : result.rows) {
        // Groups follow adjacency, not distinct numbers. Rows of documents A, A, B, A make three
        // groups, with A footed twice, so rows must arrive grouped by document.
        if (last && row.invNo != last->invNo) {
            const Band footer = documentFooter(tb, form, *last, sums);
            report.endGroup([footer](const BandContext &) { return footer; });
            // Reset only after the footer has captured the finished sums.
            sums = {};
        }
        if (!last || row.invNo != last->invNo)
            report.beginGroup(row.invNo);
        if (form == BookForm::Detailed)
            report.addDetail(tb.row(columns.cells(row)));
        sums.add(row);
        // last points into result.rows, which the loop does not change, so the pointer stays valid
        // until the final footer.
        last = &row;
    }
    // With no rows, no group opens or closes, but the summary below still prints the totals.
    if (last) {
        const Band footer = documentFooter(tb, form, *last, sums);
        report.endGroup([footer](const BandContext &) { return footer; });
    }
    // The grand total uses result.totals as given, not a sum of the footers printed above.
    DocumentSums all;
    all.price = result.totals.price;
    all.tax = result.totals.tax;
    all.net = result.totals.net;
    // No discount cell, since a period has no single document percent to show.
    Band summary = sumsBand(tb, all, 0, false, true);
    summary.addText(QRectF(0, 0, 60, tb.rowHeight()), QStringLiteral("รวมทั้งสิ้น"), reportFont(9, true));
    summary.addHorizontalLine(0, tb.width(), 0.1, 0.3);
    summary.addHorizontalLine(0, tb.width(), tb.rowHeight() - 0.1, 0.3);
    report.addSummary([summary](const BandContext &) { return summary; });
    report.finish();
}

Printing::PageProducer bookPages(const BookResult &result, BookForm form)
{
    // The result is copied into the producer, so each new layout, such as the preview laying out
    // again, uses the same rows and a fresh print time.
    return Printing::PageProducer([result, form](Printing::PageSink &sink) { layoutBook(result, form, sink); });
}

} // namespace Reports
