/*
 * Holds the customer reports: how a key chooses between a range and a single searched value, the
 * grid tables for the pick list, the selection and the customer documents, and the printed list
 * and address labels. It also writes the customer.csv export in the Windows Thai code page and
 * searches documents by name, card or code. The printouts share reportpage's Letter layout and
 * fonts. Each PageProducer captures its own copy of the rows, so the preview can lay them out
 * again.
 */
#include "reports/customerreport.h"

#include "data/csvwriter.h"
#include "printing/tablebands.h"
#include "reports/reportpage.h"
#include "text/thaitext.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Printing::Band;
using Printing::BandContext;

QStringList customerKeyCaptions()
{
    // customerPickTable takes captions by int(key), so this list must follow CustomerKey's
    // enumerator order, fourth entry included.
    return {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("จังหวัด"),
            QStringLiteral("-----"), QStringLiteral("เกรด")};
}

bool customerKeyIsRange(CustomerKey key)
{
    // Name and Province are looked up by one value; every other key selects a range between the
    // two boxes.
    return key != CustomerKey::Name && key != CustomerKey::Province;
}

QString customerEndButton(CustomerKey key)
{
    return customerKeyIsRange(key) ? QStringLiteral("สิ้นสุด") : QStringLiteral("ค้นหา");
}

CustomerSelection customerSelection(CustomerKey key, const QString &start, const QString &end)
{
    CustomerSelection s;
    s.key = key;
    // A searched key uses only the end box; begin stays empty whatever the start box holds.
    if (!customerKeyIsRange(key)) {
        s.end = end;
        return s;
    }
    s.begin = start;
    s.end = end;
    // Code-point order, as both engines compare the column.
    if (s.end < s.begin)
        std::swap(s.begin, s.end);
    return s;
}

namespace {

// The second line follows the first; a space is put between them only when
// the first does not end in one, so that words never run together.
QString addressLine(const CustomerRecord &r)
{
    // Only the second line is trimmed. The first keeps its trailing space, which the check below
    // then relies on.
    const QString second = r.add2.trimmed();
    // With either line empty, nothing is inserted. For example, "12 Road" and " Soi 3 " give "12
    // Road Soi 3".
    if (r.add1.isEmpty() || second.isEmpty() || r.add1.back().isSpace())
        return r.add1 + second;
    return r.add1 + QLatin1Char(' ') + second;
}

QString provinceLine(const CustomerRecord &r)
{
    // Two spaces separate the province from the postcode. An empty postcode leaves those spaces at
    // the end.
    return r.add4.trimmed() + QStringLiteral("  ") + r.zip.trimmed();
}

} // namespace

const Data::ColumnSet<CustomerRecord> &customerColumns()
{
    static const Data::ColumnSet<CustomerRecord> columns = [] {
        Data::ColumnSet<CustomerRecord> c;
        c.add(ReportColumn{QStringLiteral("รหัส"), CellKind::Text}, [](const CustomerRecord &r) { return CellValue(r.code); });
        c.add(ReportColumn{QStringLiteral("ชื่อลูกค้า"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(r.name); });
        c.add(ReportColumn{QStringLiteral("ที่อยู่"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(addressLine(r)); });
        c.add(ReportColumn{QStringLiteral("จังหวัด"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(r.add4); });
        c.add(ReportColumn{QStringLiteral("รหัสไปรษณีย์"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(r.zip); });
        c.add(ReportColumn{QStringLiteral("โทรศัพท์"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(r.tel); });
        ReportColumn add5{QStringLiteral("-----"), CellKind::Text};
        add5.inExport = false;  // a heading of dashes is no name for a CSV column
        c.add(add5, [](const CustomerRecord &r) { return CellValue(r.add5); });
        c.add(ReportColumn{QStringLiteral("เกรด"), CellKind::Text},
              [](const CustomerRecord &r) { return CellValue(r.group); });
        return c;
    }();
    return columns;
}

Data::ReportTable customerTable(const QList<CustomerRecord> &rows)
{
    return Data::tableOf(customerColumns(), rows);
}

Data::ReportTable customerPickTable(CustomerKey key, const QList<CustomerPick> &picks)
{
    Data::ColumnSet<CustomerPick> c;
    // The caption is needed only by the single-column case below.
    const QString caption = customerKeyCaptions().at(int(key));
    // Both keys show the same two headings. Under the Name key the two values trade places, so the
    // pick's key sits under the second heading.
    if (key == CustomerKey::Code || key == CustomerKey::Name) {
        c.add(ReportColumn{QStringLiteral("รหัสลูกค้า"), CellKind::Text},
              [key](const CustomerPick &p) { return CellValue(key == CustomerKey::Code ? p.key : p.name); });
        c.add(ReportColumn{QStringLiteral("ชื่อลูกค้า"), CellKind::Text},
              [key](const CustomerPick &p) { return CellValue(key == CustomerKey::Code ? p.name : p.key); });
    } else {
        // Province, grade and the dashed key show just their one key value, headed by the key's
        // caption.
        c.add(ReportColumn{caption, CellKind::Text}, [](const CustomerPick &p) { return CellValue(p.key); });
    }
    return Data::tableOf(c, picks);
}

namespace {

// Pairs a row with its printed number; record points into the list being laid out and is used only
// during that layout.
struct NumberedCustomer
{
    int number;
    const CustomerRecord *record;
};

const Data::ColumnSet<NumberedCustomer> &listColumns()
{
    static const Data::ColumnSet<NumberedCustomer> columns = [] {
        Data::ColumnSet<NumberedCustomer> c;
        c.add(ReportColumn{QStringLiteral("ที่"), CellKind::Text, 10},
              [](const NumberedCustomer &r) { return CellValue(QString::number(r.number)); });
        c.add(ReportColumn{QStringLiteral("ชื่อลูกค้า"), CellKind::Text, 55},
              [](const NumberedCustomer &r) { return CellValue(r.record->name); });
        c.add(ReportColumn{QStringLiteral("ที่อยู่"), CellKind::Text, 85},
              [](const NumberedCustomer &r) { return CellValue(addressLine(*r.record)); });
        c.add(ReportColumn{QStringLiteral("จังหวัด"), CellKind::Text, 45},
              [](const NumberedCustomer &r) { return CellValue(provinceLine(*r.record)); });
        return c;
    }();
    return columns;
}

} // namespace

void layoutCustomerList(const QList<CustomerRecord> &rows, Printing::PageSink &sink, const QDateTime &printedAt)
{
    const Printing::TableBands tb(listColumns().columns(), reportFont(9), 6.0);
    Printing::ReportLayout layout = letterLayout();
    // Each page header repeats the title, the Thai date of printing and, on the right, the page
    // number.
    layout.pageHeader = [](const BandContext &c) {
        Band b = titleBand(QStringLiteral("รายงานข้อมูลลูกค้า"), c.contentWidth);
        b.addText(QRectF(0, 11, c.contentWidth / 2, 6), QStringLiteral("วันที่ ") + Text::ThaiDate(c.printedAt.date()),
                  reportFont(9));
        b.addText(QRectF(c.contentWidth / 2, 11, c.contentWidth / 2, 6), QStringLiteral("หน้า %1").arg(c.pageNumber),
                  reportFont(9), Qt::AlignRight | Qt::AlignVCenter);
        b.height = 18;
        return b;
    };
    const Band heading = tb.heading();
    layout.columnHeader = [heading](const BandContext &) { return heading; };
    Printing::BandedReport report(layout, sink, printedAt);
    int n = 0;
    // Numbers run from 1 in the order the rows are given, continuing across pages.
    for (const CustomerRecord &r : rows)
        report.addDetail(tb.row(listColumns().cells(NumberedCustomer{++n, &r})));
    report.finish();
}

Printing::PageProducer customerListPages(const QList<CustomerRecord> &rows)
{
    return Printing::PageProducer([rows](Printing::PageSink &sink) { layoutCustomerList(rows, sink); });
}

QStringList customerLabelLines(const CustomerRecord &r)
{
    // Always four lines. An empty address line still takes its slot, so every label has the same
    // shape.
    return {r.name, r.add1, r.add2.trimmed(), provinceLine(r)};
}

void layoutCustomerLabels(const QList<CustomerRecord> &rows, Printing::PageSink &sink)
{
    Printing::ReportLayout layout = letterLayout();
    // Labels fill across first: the first label goes left, the second right, and the third starts
    // the next row on the left.
    layout.columns = 2;
    layout.columnGap = 6;
    layout.fill = Printing::ColumnFill::AcrossFirst;
    layout.pageFooter = [](const BandContext &c) { return pageNumberBand(c); };
    Printing::BandedReport report(layout, sink);
    const double width = report.columnWidth();
    for (const CustomerRecord &r : rows) {
        // Each label is a fixed 38 high. The four lines start at y 10, 16.5, 23 and 29.5, so the
        // last one ends at 35.5, inside the band.
        Band b(38);
        b.addText(QRectF(4, 3, width - 8, 6), QStringLiteral("กรุณาส่ง"), reportFont(10));
        double y = 10;
        const QStringList lines = customerLabelLines(r);
        for (int i = 0; i < lines.size(); ++i) {
            // The first line, the name, is larger and bold.
            b.addText(QRectF(12, y, width - 16, 6), lines.at(i), reportFont(i == 0 ? 12 : 11, i == 0));
            y += 6.5;
        }
        report.addDetail(b);
    }
    report.finish();
}

Printing::PageProducer customerLabelPages(const QList<CustomerRecord> &rows)
{
    return Printing::PageProducer([rows](Printing::PageSink &sink) { layoutCustomerLabels(rows, sink); });
}

QString customerCsvName()
{
    return QStringLiteral("customer.csv");
}

std::optional<QByteArray> customerCsv(const QList<CustomerRecord> &rows, QString *error)
{
    // Encodes in the Windows Thai code page. A character the page cannot hold makes the whole
    // export fail, with no partial output.
    QStringEncoder encoder("windows-874");
    QByteArray out;
    for (const CustomerRecord &r : rows) {
        // A data file for other programs: fields are quoted when they must
        // be, never altered.
        const QString line = Data::csvField(r.code, false) + QLatin1Char(',') + Data::csvField(r.name, false)
            + QLatin1Char(',') + Data::csvField(r.tel, false) + QStringLiteral("\r\n");
        // Each line holds code, name and telephone, ending in CR LF, with no header row.
        const QByteArray bytes = encoder.encode(line);
        if (encoder.hasError()) {
            // The message names the first customer code whose line could not be encoded, so it can
            // be corrected in the customer register.
            if (error)
                *error = QStringLiteral("ลูกค้ารหัส %1 มีตัวอักษรที่บันทึกลงแฟ้ม %2 ไม่ได้ กรุณาแก้ไขทะเบียนลูกค้าก่อน")
                             .arg(r.code, customerCsvName());
            return std::nullopt;
        }
        out += bytes;
    }
    return out;
}

bool saveCustomerCsv(const QString &path, const QList<CustomerRecord> &rows, QString *error)
{
    const auto bytes = customerCsv(rows, error);
    if (!bytes)
        return false;
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed export
    // leaves any earlier customer.csv untouched.
    QSaveFile file(path);
    // A short write counts as a failure, just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("สร้างแฟ้ม %1 ไม่สำเร็จ : %2").arg(path, file.errorString());
        // Throws away the temporary file after any failed step.
        file.cancelWriting();
        return false;
    }
    return true;
}

const Data::ColumnSet<CustomerDocument> &customerDocumentColumns()
{
    static const Data::ColumnSet<CustomerDocument> columns = [] {
        Data::ColumnSet<CustomerDocument> c;
        c.add(ReportColumn{QStringLiteral("รหัส"), CellKind::Text},
              [](const CustomerDocument &r) { return CellValue(r.custNo); });
        c.add(ReportColumn{QStringLiteral("ชื่อลูกค้า"), CellKind::Text},
              [](const CustomerDocument &r) { return CellValue(r.custName); });
        c.add(ReportColumn{QStringLiteral("เลขบัตรประชาชน"), CellKind::Text},
              [](const CustomerDocument &r) { return CellValue(r.custCard); });
        c.add(ReportColumn{QStringLiteral("วันเกิด"), CellKind::Date},
              [](const CustomerDocument &r) { return CellValue(r.custBirth); });
        c.add(ReportColumn{QStringLiteral("วันที่ซื้อ"), CellKind::Date},
              [](const CustomerDocument &r) { return CellValue(r.invDate); });
        c.add(ReportColumn{QStringLiteral("เลขใบสำคัญ"), CellKind::Text},
              [](const CustomerDocument &r) { return CellValue(r.invNo); });
        return c;
    }();
    return columns;
}

Data::ReportTable customerDocumentTable(const QList<CustomerDocument> &rows)
{
    return Data::tableOf(customerDocumentColumns(), rows);
}

namespace {

// A linear scan that returns the first matching index, or -1 when nothing matches or rows is
// empty.
template <typename Match>
int firstRow(const QList<CustomerDocument> &rows, Match match)
{
    for (int i = 0; i < rows.size(); ++i)
        if (match(rows.at(i)))
            return i;
    return -1;
}

} // namespace

int findCustomerNamePrefix(const QList<CustomerDocument> &rows, const QString &text)
{
    // Case-sensitive. Empty text matches the first row whenever there is one.
    return firstRow(rows, [&](const CustomerDocument &d) { return d.custName.startsWith(text); });
}

int findCustomerCardPrefix(const QList<CustomerDocument> &rows, const QString &text)
{
    return firstRow(rows, [&](const CustomerDocument &d) { return d.custCard.startsWith(text); });
}

int findCustomerCodeFrom(const QList<CustomerDocument> &rows, const QString &text)
{
    // Finds the first row whose code is not below text in code-point order. This lands on the
    // nearest code only when the rows are in code order, and empty text gives the first row.
    return firstRow(rows, [&](const CustomerDocument &d) { return d.custNo >= text; });
}

} // namespace Reports
