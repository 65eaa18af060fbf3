/*
 * Turns the lines the store reads into book rows and adds up their totals. bookRows gives every
 * line, together with its document's stored header amounts, to a LineAllocator, then matches the
 * allocated figures back to the lines by position. bookTotals sums the rows that were already
 * shown and rounded. bookTable places those sums under the three amount columns of bookColumns.
 */
#include "reports/book.h"

#include "reports/amounts.h"
#include "reports/lineallocator.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;

BookKind bookKindOf(const QString &bookSelector)
{
    // Only the exact text "1" picks the sales book, so an empty or padded selector gives the
    // purchase book.
    return bookSelector == QLatin1String("1") ? BookKind::Sales : BookKind::Purchases;
}

QString bookTitle(BookKind kind)
{
    return kind == BookKind::Sales ? QStringLiteral("รายการขาย-จำหน่าย") : QStringLiteral("รายการซื้อ-นำเข้า");
}

BookRow bookRow(const BookLine &line, const Text::LineFigures &f)
{
    BookRow r;
    r.invNo = line.invNo;
    r.invDate = line.invDate;
    r.proName = line.proName;
    r.proQty = line.proQty;
    r.proUnit = line.proUnit;
    r.custDisc = line.custDisc;
    r.price = f.amount;
    r.lineTax = f.tax;
    r.lineNet = f.net;
    return r;
}

QList<BookRow> bookRows(const QList<BookLine> &lines)
{
    // Each line is added under its document number along with that document's header, so the
    // allocator can spread the header's net, tax and total across the document's lines.
    LineAllocator allocator;
    for (const BookLine &l : lines)
        allocator.add(l.invNo, storedHeader(l.invNo, l.total, l.tax, l.discount, l.sumTotal, l.custDisc),
                      {l.price, l.taxRate});
    // The loop below reads figures.at(i) for lines.at(i), so take must return exactly one figure
    // per added line, in the order they were added.
    const QList<Text::LineFigures> figures = allocator.take();
    QList<BookRow> rows;
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows.append(bookRow(lines.at(i), figures.at(i)));
    return rows;
}

BookTotals bookTotals(const QList<BookRow> &rows)
{
    BookTotals t;
    for (const BookRow &r : rows) {
        t.price += r.price;
        t.tax += r.lineTax;
        t.net += r.lineNet;
    }
    return t;
}

const Data::ColumnSet<BookRow> &bookColumns()
{
    // The set is built once, on the first call, and is shared by the grid, the printouts and
    // bookTable.
    static const Data::ColumnSet<BookRow> columns = [] {
        // The columns are added in the same order as the BookColumn enumerators, because bookTable
        // and bookform index cells and places by those enumerators.
        Data::ColumnSet<BookRow> c;
        c.add(ReportColumn{QStringLiteral("เลขใบสำคัญ"), CellKind::Text, 25},
              [](const BookRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date, 19},
              [](const BookRow &r) { return CellValue(r.invDate); });
        c.add(ReportColumn{QStringLiteral("รายการสินค้า"), CellKind::Text, 55, QStringLiteral("รายการ")},
              [](const BookRow &r) { return CellValue(r.proName); });
        c.add(ReportColumn{QStringLiteral("จำนวน"), CellKind::Number, 13},
              [](const BookRow &r) { return CellValue(r.proQty); });
        c.add(ReportColumn{QStringLiteral("หน่วยนับ"), CellKind::Text, 0},
              [](const BookRow &r) { return CellValue(r.proUnit); });
        c.add(ReportColumn{QStringLiteral("เป็นเงิน"), CellKind::Amount, 22},
              [](const BookRow &r) { return CellValue(r.price); });
        c.add(ReportColumn{QStringLiteral("ลดรวม%"), CellKind::Number, 14, QStringLiteral("ลดรวม %")},
              [](const BookRow &r) { return CellValue(r.custDisc); });
        c.add(ReportColumn{QStringLiteral("มูลค่าภาษี"), CellKind::Amount, 21, QStringLiteral("ภาษี")},
              [](const BookRow &r) { return CellValue(r.lineTax); });
        c.add(ReportColumn{QStringLiteral("รวมสุทธิ"), CellKind::Amount, 24},
              [](const BookRow &r) { return CellValue(r.lineNet); });
        return c;
    }();
    return columns;
}

Data::ReportTable bookTable(const BookResult &result)
{
    // There is one cell per column, and only Price, LineTax and LineNet get values. The other
    // footer cells stay default, so the quantity and discount columns show no sum.
    QList<CellValue> totals(bookColumns().size());
    totals[BookColumn::Price] = result.totals.price;
    totals[BookColumn::LineTax] = result.totals.tax;
    totals[BookColumn::LineNet] = result.totals.net;
    return Data::tableOf(bookColumns(), result.rows, totals);
}

} // namespace Reports
