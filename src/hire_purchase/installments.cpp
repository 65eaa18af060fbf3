/*
 * Builds the report columns used by the grids, printouts and exports for contract lists, schedule
 * rows and outstanding installments. It also selects, orders and totals the outstanding
 * installments. Every money cell goes through money(), which stores a Text::Money when the double
 * converts and the raw double otherwise. isOutstanding picks the rows and outstandingResult sorts
 * them and sums what they owe. outstandingTable then adds a totals row.
 */
#include "hire_purchase/installments.h"

#include "hire_purchase/installmentpayment.h"

#include "text/thaitext.h"

#include <algorithm>

namespace HirePurchase {

namespace {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;

CellValue money(double v)
{
    const std::optional<Text::Money> m = Text::Money::fromDouble(v);
    // A value that cannot become Money still shows, as the plain double.
    return m ? CellValue(*m) : CellValue(v);
}

ReportColumn column(const QString &caption, CellKind kind, double printWidth)
{
    ReportColumn c;
    c.caption = caption;
    c.kind = kind;
    c.printWidth = printWidth;
    // Every column gets the same money print pattern, text and date columns included.
    c.printPattern = QStringLiteral("###,###,##0.00");
    return c;
}

ReportColumn hidden(const QString &caption, CellKind kind)
{
    // Hidden columns have no print width and are kept out of the grid.
    ReportColumn c = column(caption, kind, 0);
    c.inGrid = false;
    return c;
}

} // namespace

QString paymentStatusText(const QString &status)
{
    // Surrounding spaces are ignored; any code other than 1, 2 or 3 shows blank.
    const QString s = status.trimmed();
    if (s == QLatin1String("1"))
        return QStringLiteral("ปกติ");
    if (s == QLatin1String("2"))
        return QStringLiteral("ไม่ครบจำนวน");
    if (s == QLatin1String("3"))
        return QStringLiteral("ล่าช้า");
    return QString();
}

Data::ColumnSet<ContractListRow> contractListColumns()
{
    Data::ColumnSet<ContractListRow> c;
    // These columns are given no print width.
    c.add(column(QStringLiteral("เลขที่ใบสัญญา"), CellKind::Text, 0), [](const ContractListRow &r) { return r.invNo; })
        .add(column(QStringLiteral("วันที่ซื้อ"), CellKind::Date, 0), [](const ContractListRow &r) { return r.invDate; })
        .add(column(QStringLiteral("ชื่อลูกค้า"), CellKind::Text, 0), [](const ContractListRow &r) { return r.custName; })
        .add(column(QStringLiteral("จำนวนเงิน"), CellKind::Amount, 0),
             [](const ContractListRow &r) { return money(r.sumTotal); });
    return c;
}

Data::ColumnSet<PaymentRow> installmentColumns()
{
    Data::ColumnSet<PaymentRow> c;
    c.add(column(QStringLiteral("งวดที่"), CellKind::Number, 16), [](const PaymentRow &r) { return double(r.number); })
        .add(column(QStringLiteral("จำนวนเงิน"), CellKind::Amount, 34), [](const PaymentRow &r) { return money(r.due); })
        .add(column(QStringLiteral("กำหนดชำระ"), CellKind::Date, 30), [](const PaymentRow &r) { return r.dueDate; })
        .add(column(QStringLiteral("วันที่ชำระ"), CellKind::Date, 30), [](const PaymentRow &r) { return r.payDate; })
        .add(column(QStringLiteral("สถานะการชำระเงิน"), CellKind::Text, 40),
             [](const PaymentRow &r) { return paymentStatusText(r.status); })
        // From the amounts, as the payment window, the reminder and the
        // outstanding report count it, whatever status was typed.
        .add(column(QStringLiteral("ค้างชำระ"), CellKind::Amount, 32), [](const PaymentRow &r) { return money(amountOwed(r)); });
    return c;
}

Data::ReportTable installmentTable(const QList<PaymentRow> &rows)
{
    return Data::tableOf(installmentColumns(), rows);
}

QString firstTypeDigit(OutstandingType type)
{
    // Only Vat starts at "7" and only FlatRate ends at "6". So FlatRate spans 6 to 6, Vat spans 7
    // to 7 and Both spans 6 to 7.
    return type == OutstandingType::Vat ? QStringLiteral("7") : QStringLiteral("6");
}

QString lastTypeDigit(OutstandingType type)
{
    return type == OutstandingType::FlatRate ? QStringLiteral("6") : QStringLiteral("7");
}

QString outstandingTypeCaption(OutstandingType type)
{
    switch (type) {
    case OutstandingType::FlatRate:
        return QStringLiteral("ประเภทใบส่งของ");
    case OutstandingType::Vat:
        return QStringLiteral("ประเภทใบกำกับภาษี");
    case OutstandingType::Both:
        break;
    }
    // Both, and any value the switch does not name, falls through to the combined caption.
    return QStringLiteral("ประเภทใบส่งของและใบกำกับภาษี");
}

bool isOutstanding(const PaymentRow &row, const QString &surveyKey)
{
    const QString due = Text::DateKey(row.dueDate);
    // A due date that gives no key is never outstanding. A row due on the survey date itself is
    // not outstanding either.
    return !due.isEmpty() && due < surveyKey && amountOwed(row) > 0;
}

void sortOutstanding(QList<OutstandingRow> &rows, OutstandingOrder order)
{
    // Due-date order compares date keys, not the dd/mm/yyyy text, which would order by day first.
    const auto key = [order](const OutstandingRow &r) {
        switch (order) {
        case OutstandingOrder::DueDate:
            return Text::DateKey(r.row.dueDate);
        case OutstandingOrder::Name:
            return r.custName;
        case OutstandingOrder::Contract:
            break;
        }
        return r.row.contractNo;
    };
    // The sort is stable, and equal keys fall back to contract number, then installment number.
    // Rows of one customer or date therefore stay grouped by contract in schedule order.
    std::stable_sort(rows.begin(), rows.end(), [&key](const OutstandingRow &a, const OutstandingRow &b) {
        const int c = QString::compare(key(a), key(b));
        if (c != 0)
            return c < 0;
        if (a.row.contractNo != b.row.contractNo)
            return a.row.contractNo < b.row.contractNo;
        return a.row.number < b.row.number;
    });
}

OutstandingResult outstandingResult(const OutstandingChoice &choice, QList<OutstandingRow> rows)
{
    OutstandingResult r;
    r.choice = choice;
    sortOutstanding(rows, choice.order);
    for (const OutstandingRow &row : rows) {
        // An owed figure that cannot become Money is left out of the total, while its row is still
        // listed.
        const std::optional<Text::Money> m = Text::Money::fromDouble(row.owed);
        if (m)
            r.total = r.total + *m;
    }
    r.rows = std::move(rows);
    return r;
}

Data::ColumnSet<OutstandingRow> outstandingColumns()
{
    Data::ColumnSet<OutstandingRow> c;
    c.add(column(QStringLiteral("เลขที่สัญญา"), CellKind::Text, 34),
          [](const OutstandingRow &r) { return r.row.contractNo; })
        .add(column(QStringLiteral("งวดที่"), CellKind::Number, 16), [](const OutstandingRow &r) { return double(r.row.number); })
        .add(column(QStringLiteral("ชื่อลูกค้า"), CellKind::Text, 70), [](const OutstandingRow &r) { return r.custName; })
        .add(column(QStringLiteral("กำหนดชำระ"), CellKind::Date, 28), [](const OutstandingRow &r) { return r.row.dueDate; })
        .add(column(QStringLiteral("จำนวนเงิน"), CellKind::Amount, 36), [](const OutstandingRow &r) { return money(r.owed); })
        .add(hidden(QStringLiteral("ชำระแล้ว"), CellKind::Amount),
             [](const OutstandingRow &r) { return money(r.row.paidAmount); })
        .add(hidden(QStringLiteral("วันที่ชำระ"), CellKind::Date), [](const OutstandingRow &r) { return r.row.payDate; })
        .add(hidden(QStringLiteral("สถานะ"), CellKind::Text), [](const OutstandingRow &r) { return r.row.status; });
    return c;
}

Data::ReportTable outstandingTable(const OutstandingResult &result)
{
    const Data::ColumnSet<OutstandingRow> columns = outstandingColumns();
    // One total per column with the rest left empty. Index 1 is the installment column, which gets
    // the row count, and index 4 is the amount column, which gets the sum. These indices must
    // follow the order in outstandingColumns.
    QList<CellValue> totals(columns.size());
    totals[1] = double(result.rows.size());
    totals[4] = result.total;
    return Data::tableOf(columns, result.rows, totals);
}

} // namespace HirePurchase
