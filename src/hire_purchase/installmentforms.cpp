/*
 * Lays out three letter-size reports through BandedReport: a customer's contract list, one
 * contract's payment table and the outstanding-payment report. Each builds a ReportLayout, sets
 * header and footer callbacks that draw each page from its BandContext, adds one detail band per
 * row and then calls finish(). The payment and outstanding reports take their columns from column
 * sets, and TableBands turns each row's cells into a band.
 */
#include "hire_purchase/installmentforms.h"

#include "printing/bandedreport.h"
#include "printing/tablebands.h"

namespace HirePurchase {

namespace {

using Printing::Band;
using Printing::BandContext;
using Printing::Font;

// Height of one text line in every band here, in the report's page units.
constexpr double Row = 6;

Printing::ReportLayout letter()
{
    Printing::ReportLayout l;
    l.setup.paper = Printing::Paper::letter();
    l.setup.margins = Printing::Margins{10, 10, 10, 10};
    return l;
}

Band title(const QString &text, double width)
{
    // The title band is 12 high with the heading in its top 10; callers raise the height to fit
    // what they draw below it.
    Band b(12);
    b.addText(QRectF(0, 0, width, 10), text, Font::heading(16), Qt::AlignCenter);
    return b;
}

// The band is taken and returned by value, so callers assign the result back for the page number
// to appear.
Band pageNumber(const BandContext &c, double width, double y, Band b)
{
    b.addText(QRectF(width - 40, y, 40, Row), QStringLiteral("หน้า ") + QString::number(c.pageNumber), Font::body(10),
              Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

Band downPaymentNote(double width)
{
    Band b(9);
    b.addHorizontalLine(0, width, 1, 0.3);
    // Printed at the foot of every payment-table page because the table lists the down payment as
    // installment 0.
    b.addText(QRectF(0, 2, width, Row), QStringLiteral("หมายเหตุ        งวดที่ 0 = เงินดาวน์"), Font::body(10));
    return b;
}

} // namespace

void layoutContractList(const QList<ContractListRow> &contracts, Printing::PageSink &sink)
{
    Printing::ReportLayout layout = letter();
    const double width = layout.setup.contentRect().width();
    // The header names the first row's customer; an empty list gives an empty name and no detail
    // rows.
    const QString name = contracts.isEmpty() ? QString() : contracts.first().custName.trimmed();
    const Font body = Font::body(11);
    const Font bold = Font::body(11, true);
    // Four columns with boundaries at 0, 18, 58 and 88, the last taking the rest of the width;
    // each cell is inset by 1 on either side.
    const double cols[] = {0, 18, 58, 88, width};
    const QStringList heads{QStringLiteral("ลำดับ"), QStringLiteral("เลขที่สัญญา"), QStringLiteral("วันที่ซื้อ"),
                            QStringLiteral("ชื่อสินค้า")};
    layout.pageHeader = [=](const BandContext &c) {
        Band b = title(QStringLiteral("ประวัติการซื้อสินค้า ของ : ") + name, width);
        // Raised to 20 to hold the headings drawn at 13 between the rules at 12.5 and 19.5.
        b.height = 20;
        b = pageNumber(c, width, 0, b);
        b.addHorizontalLine(0, width, 12.5, 0.3);
        for (int i = 0; i < 4; ++i)
            b.addText(QRectF(cols[i] + 1, 13, cols[i + 1] - cols[i] - 2, Row), heads.at(i), bold,
                      i == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        b.addHorizontalLine(0, width, 19.5, 0.3);
        return b;
    };
    Printing::BandedReport report(layout, sink);
    for (const ContractListRow &r : contracts)
        report.addDetail([&](const BandContext &c) -> std::optional<Band> {
            Band b(Row);
            // The first column shows the context's line number, a running count, not any stored
            // number.
            const QStringList texts{QString::number(c.lineNumber), r.invNo, r.invDate, r.productName.trimmed()};
            for (int i = 0; i < 4; ++i)
                b.addText(QRectF(cols[i] + 1, 0, cols[i + 1] - cols[i] - 2, Row), texts.at(i), body,
                          i == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            return b;
        });
    report.finish();
}

void layoutPaymentTable(const ContractListRow &contract, const QList<PaymentRow> &rows, Printing::PageSink &sink)
{
    Printing::ReportLayout layout = letter();
    const double width = layout.setup.contentRect().width();
    const Data::ColumnSet<PaymentRow> columns = installmentColumns();
    const Printing::TableBands table(columns.columns(), Font::body(11), Row);
    const Font body = Font::body(11);
    const Font bold = Font::body(11, true);
    layout.pageHeader = [=](const BandContext &c) {
        Band b = title(QStringLiteral("ตารางการชำระเงิน"), width);
        // 26 leaves room for the contract and customer line drawn at 12 under the title.
        b.height = 26;
        b = pageNumber(c, width, 0, b);
        b.addText(QRectF(0, 12, 24, Row), QStringLiteral("เลขที่สัญญา"), body);
        b.addText(QRectF(24, 12, 60, Row), contract.invNo, bold);
        b.addText(QRectF(84, 12, 22, Row), QStringLiteral("ชื่อลูกค้า"), body);
        b.addText(QRectF(106, 12, width - 106, Row), contract.custName.trimmed(), bold);
        return b;
    };
    // The table heading and the down-payment note repeat on each page.
    layout.columnHeader = [table](const BandContext &) { return table.heading(); };
    layout.pageFooter = [width](const BandContext &) { return downPaymentNote(width); };
    Printing::BandedReport report(layout, sink);
    for (const PaymentRow &r : rows)
        report.addDetail(table.row(columns.cells(r)));
    report.finish();
}

void layoutOutstanding(const OutstandingResult &result, const QString &companyName, Printing::PageSink &sink)
{
    Printing::ReportLayout layout = letter();
    const double width = layout.setup.contentRect().width();
    const Data::ColumnSet<OutstandingRow> columns = outstandingColumns();
    const Printing::TableBands table(columns.columns(), Font::body(11), Row);
    const Font body = Font::body(11);
    const Font bold = Font::body(11, true);
    // The running sum after each row, for the page feet.
    QList<Text::Money> running{Text::Money()};
    for (const OutstandingRow &r : result.rows)
        running << running.last() + Text::Money::fromDouble(r.owed).value_or(Text::Money());
    const QString typeText = outstandingTypeCaption(result.choice.type);
    const QString survey = QStringLiteral(" สำรวจวันที่ ") + result.choice.surveyDate;
    layout.pageHeader = [=](const BandContext &c) {
        Band b = title(QStringLiteral("รายงานลูกค้าค้างชำระ"), width);
        b.height = 26;
        b = pageNumber(c, width, 0, b);
        b.addText(QRectF(0, 12, width / 2, Row), typeText, bold);
        b.addText(QRectF(width / 2, 12, width / 2, Row), survey, bold, Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(0, 18, width, Row), companyName.trimmed(), body);
        return b;
    };
    layout.columnHeader = [table](const BandContext &) { return table.heading(); };
    const int amount = columns.indexOf(QStringLiteral("จำนวนเงิน"));
    layout.pageFooter = [=](const BandContext &c) {
        Band b(10);
        b.addHorizontalLine(0, table.width(), 1, 0.3);
        const auto place = table.place(amount);
        // When the amount column cannot be placed, the caption is set 36 in from the table's right
        // edge instead.
        const double x = place ? place->x : table.width() - 36;
        b.addText(QRectF(x - 40, 2, 38, Row), QStringLiteral("รวมเป็นเงิน"), bold, Qt::AlignRight | Qt::AlignVCenter);
        // The page foot shows the running total through the context's line number, clamped into
        // the list, so a number past the last row shows the grand total.
        const Data::CellValue sum = running.value(qBound(0, c.lineNumber, int(running.size()) - 1));
        table.put(b, amount, sum, 2, bold);
        return b;
    };
    Printing::BandedReport report(layout, sink);
    for (const OutstandingRow &r : result.rows)
        report.addDetail(table.row(columns.cells(r)));
    report.finish();
}

} // namespace HirePurchase
