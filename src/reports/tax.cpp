/*
 * Turns the tax report's stored records into report rows, totals and table columns. Documents,
 * installment receipts and cancelled receipt numbers each have their own taxRow overload, and all
 * three yield the same TaxRow so one list holds them in the store's order. taxTotals adds up that
 * list, and taxTable pairs it with the kind's column set, whose order must match the TaxColumn
 * indexes used for the totals row. Captions and column sets are built once as function statics and
 * returned by reference.
 */
#include "reports/tax.h"

#include "hire_purchase/installmentpayment.h"
#include "reports/amounts.h"
#include "text/documentmoney.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;

// The last field of each is the type digit the store compares with the fifth character of a
// document number.
const TaxTexts &taxTexts(TaxKind kind)
{
    static const TaxTexts sales{QStringLiteral(" รายงานภาษีขาย"), QStringLiteral("ภาษีขายเดือน"), QStringLiteral("วีนที่"),
                                QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีขาย"), QStringLiteral("2")};
    static const TaxTexts purchases{QStringLiteral(" รายงานภาษีซื้อ"), QStringLiteral("ภาษีซื้อเดือน"),
                                    QStringLiteral("วันที่"), QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ"),
                                    QStringLiteral("4")};
    return kind == TaxKind::Sales ? sales : purchases;
}

TaxRow taxRow(const TaxDocument &d)
{
    TaxRow r;
    r.date = d.invDate;
    r.number = d.invNo;
    r.name = d.custName;
    // As the tax invoice prints them, its total made of the two above.
    const Text::PrintedTotals printed =
        Text::printedTotalsOf(Text::storedHeaderOf(d.invNo, d.total, d.tax, 0, d.sumTotal, 0));
    r.total = printed.net;
    r.tax = printed.tax;
    r.sumTotal = printed.total;
    r.taxId = d.custCard.trimmed();
    r.branch = d.branch.trimmed();
    r.supplierInvoice = d.refOrder.trimmed();
    return r;
}

TaxRow taxRow(const InstallmentReceipt &i)
{
    TaxRow r;
    r.date = i.taxDate;
    r.number = i.taxNo;
    r.name = i.custName;
    r.receipt = true;
    r.taxId = i.custCard.trimmed();
    r.branch = i.branch.trimmed();
    // As the receipt prints them: what was received, the VAT contained in the
    // amount paid, and the fine with its VAT, whose VAT is the difference.
    const HirePurchase::ReceiptAmounts a = HirePurchase::receiptAmounts(7, i.taxRate, i.fine, i.payPrice);
    r.sumTotal = satang(a.totalReceived);
    // fineDue is the fine with its VAT and fine is without it, so their difference is the fine's
    // VAT: a fine of 100.00 with a fineDue of 107.00 adds 7.00. Each amount is rounded to satang
    // before it is added.
    r.tax = satang(a.vatContained) + (satang(a.fineDue) - satang(i.fine));
    // The value before VAT is derived, not read, so total plus tax always equals sumTotal on a
    // receipt row.
    r.total = r.sumTotal - r.tax;
    return r;
}

QString cancelledReceiptName()
{
    return QStringLiteral("ยกเลิก");
}

TaxRow taxRow(const CancelledReceipt &c)
{
    TaxRow r;
    r.date = c.taxDate;
    r.number = c.taxNo;
    r.name = cancelledReceiptName();
    r.receipt = true;
    // The amounts stay zero, so a cancelled row adds nothing to the month's totals.
    r.cancelled = true;
    return r;
}

TaxTotals taxTotals(const QList<TaxRow> &rows)
{
    TaxTotals t;
    for (const TaxRow &r : rows) {
        t.total += r.total;
        t.tax += r.tax;
        t.sumTotal += r.sumTotal;
    }
    return t;
}

QString taxFigure(Text::Money amount)
{
    return amount.format(u"##,###,#00.00");
}

const Data::ColumnSet<TaxRow> &taxColumns(TaxKind kind)
{
    // Columns are added in the TaxColumn order that taxTable relies on when it places the totals
    // by index.
    const auto make = [](const QString &dateHeading) {
        Data::ColumnSet<TaxRow> c;
        c.add(ReportColumn{dateHeading, CellKind::Date, 22, QStringLiteral("วัน/เดือน/ปี")},
              [](const TaxRow &r) { return CellValue(r.date); });
        c.add(ReportColumn{QStringLiteral("เลขที่"), CellKind::Text, 26, QStringLiteral("เลขใบสำคัญ")},
              [](const TaxRow &r) { return CellValue(r.number); });
        c.add(ReportColumn{QStringLiteral("รายการ"), CellKind::Text, 87},
              [](const TaxRow &r) { return CellValue(r.name); });
        c.add(ReportColumn{QStringLiteral("มูลค่าสินค้า/บริการ"), CellKind::Amount, 30},
              [](const TaxRow &r) { return CellValue(r.total); });
        c.add(ReportColumn{QStringLiteral("ภาษีมูลค่าเพิ่ม"), CellKind::Amount, 28},
              [](const TaxRow &r) { return CellValue(r.tax); });
        // The document's whole amount is not a column of the window or the
        // paper, but the export carries it so its totals row has the grand total.
        ReportColumn sum{QStringLiteral("ยอดรวม"), CellKind::Amount, 0};
        sum.inGrid = false;
        c.add(sum, [](const TaxRow &r) { return CellValue(r.sumTotal); });
        return c;
    };
    static const Data::ColumnSet<TaxRow> sales = make(taxTexts(TaxKind::Sales).dateHeading);
    static const Data::ColumnSet<TaxRow> purchases = make(taxTexts(TaxKind::Purchases).dateHeading);
    return kind == TaxKind::Sales ? sales : purchases;
}

Data::ReportTable taxTable(const TaxResult &result)
{
    // Only the three amount positions get totals; the others keep a default CellValue.
    QList<CellValue> totals(taxColumns(result.kind).size());
    totals[TaxColumn::Total] = result.totals.total;
    totals[TaxColumn::Tax] = result.totals.tax;
    totals[TaxColumn::SumTotal] = result.totals.sumTotal;
    return Data::tableOf(taxColumns(result.kind), result.rows, totals);
}

} // namespace Reports
