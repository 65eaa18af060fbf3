/*
 * Turns income and expense document headers into ledger rows and their totals, and lays them out
 * as a report table with separate income and expense columns and a signed difference column.
 */
#include "reports/incomeexpense.h"

#include "text/documentmoney.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;

LedgerRow ledgerRow(const LedgerDocument &d)
{
    // The amount goes through the same header-to-printed-totals path as a printed document, with a
    // customer discount of 0, so it matches the document's printed total.
    const Text::StoredHeader h = Text::storedHeaderOf(d.invNo, d.total, d.tax, d.discount, d.sumTotal, 0);
    return LedgerRow{d.side, d.invNo, d.invDate, Text::printedTotalsOf(h).total};
}

LedgerTotals ledgerTotals(const QList<LedgerRow> &rows)
{
    LedgerTotals t;
    for (const LedgerRow &r : rows)
        (r.side == LedgerSide::Income ? t.income : t.expense) += r.amount;
    return t;
}

QString ledgerFigure(Text::Money amount)
{
    return amount.format(u"###,###,##0.00");
}

const Data::ColumnSet<LedgerRow> &ledgerColumns()
{
    static const Data::ColumnSet<LedgerRow> columns = [] {
        Data::ColumnSet<LedgerRow> c;
        c.add(ReportColumn{QStringLiteral("เลขใบสำคัญ"), CellKind::Text},
              [](const LedgerRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่"), CellKind::Date},
              [](const LedgerRow &r) { return CellValue(r.invDate); });
        c.add(ReportColumn{QStringLiteral("รายการขายสินค้า"), CellKind::Amount},
              [](const LedgerRow &r) { return r.side == LedgerSide::Income ? CellValue(r.amount) : CellValue(); });
        c.add(ReportColumn{QStringLiteral("รายการซื้อสินค้า"), CellKind::Amount},
              [](const LedgerRow &r) { return r.side == LedgerSide::Expense ? CellValue(r.amount) : CellValue(); });
        c.add(ReportColumn{QStringLiteral("รายรับ - รายจ่าย"), CellKind::Amount},
              [](const LedgerRow &r) { return CellValue(r.side == LedgerSide::Income ? r.amount : -r.amount); });
        return c;
    }();
    return columns;
}

Data::ReportTable ledgerTable(const LedgerResult &result)
{
    // Indices 2 to 4 follow the order of the add calls above; the number and date totals stay
    // empty.
    QList<CellValue> totals(ledgerColumns().size());
    totals[2] = result.totals.income;
    totals[3] = result.totals.expense;
    totals[4] = result.totals.difference();
    return Data::tableOf(ledgerColumns(), result.rows, totals);
}

} // namespace Reports
