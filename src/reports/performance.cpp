/*
 * Turns each stored sale document into a performance row with its counted amount and commission,
 * sums those rows, and describes the report's columns and period captions. performanceRow rebuilds
 * the header through Text::storedHeaderOf and Text::printedTotalsOf, so the amount follows the
 * printed figures. performanceTotals then adds up the rows' money. performanceColumns is built
 * once and shared. performanceTable fills only the Amount and Commission total cells, so the
 * column order must stay in step with the PerformanceColumn indices.
 */
#include "reports/performance.h"

#include "reports/amounts.h"
#include "text/documentmoney.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;

PerformanceRow performanceRow(const PerformanceDocument &d)
{
    PerformanceRow r;
    r.invNo = d.invNo;
    r.invDate = d.invDate;
    r.dueDate = d.dueDate;
    r.saleName = d.saleName;
    r.saleCom = d.saleCom;
    r.custName = d.custName;
    r.saleNo = d.saleNo;
    // Money received for the goods: a flat-rate sale's printed total (after
    // its bill discount), otherwise the printed value before VAT.
    const Text::StoredHeader h = Text::storedHeaderOf(d.invNo, d.total, d.tax, d.discount, d.sumTotal, d.custDisc);
    const Text::PrintedTotals printed = Text::printedTotalsOf(h);
    r.amount = (h.vat || h.contract) ? printed.net : printed.total;
    // A salesperson missing from the register leaves commission at its default Money, so the row
    // still adds to the amount total but adds nothing to the commission total.
    if (d.saleCom)
        r.commission = Text::shown(Text::percentOf(Text::exactOf(*d.saleCom), r.amount));
    return r;
}

PerformanceTotals performanceTotals(const QList<PerformanceRow> &rows)
{
    PerformanceTotals t;
    for (const PerformanceRow &r : rows) {
        t.amount += r.amount;
        t.commission += r.commission;
    }
    return t;
}

QString basisCaption(PerformanceBasis basis)
{
    return basis == PerformanceBasis::DueDate ? QStringLiteral("วันที่ครบชำระตั้งแต่")
                                              : QStringLiteral("วันที่ส่งของตั้งแต่");
}

QString basisPeriodText(PerformanceBasis basis, const QString &from, const QString &to)
{
    const QString head = basis == PerformanceBasis::DueDate ? QStringLiteral("วันที่ครบชำระ ตั้งแต่วันที่ ")
                                                            : QStringLiteral("วันที่ส่งของ ตั้งแต่วันที่ ");
    return head + from + QStringLiteral(" ถึงวันที่  ") + to;
}

const Data::ColumnSet<PerformanceRow> &performanceColumns()
{
    // The static set is built on first use and then shared by every caller, so adding or moving a
    // column here shifts every PerformanceColumn index that performanceTable and the printout rely
    // on.
    static const Data::ColumnSet<PerformanceRow> columns = [] {
        Data::ColumnSet<PerformanceRow> c;
        c.add(ReportColumn{QStringLiteral("เลขใบสำคัญ"), CellKind::Text, 26},
              [](const PerformanceRow &r) { return CellValue(r.invNo); });
        c.add(ReportColumn{QStringLiteral("วันที่ส่งของ"), CellKind::Date, 0},
              [](const PerformanceRow &r) { return CellValue(r.invDate); });
        c.add(ReportColumn{QStringLiteral("วันครบชำระ"), CellKind::Date, 0},
              [](const PerformanceRow &r) { return CellValue(r.dueDate); });
        // The leading space belongs only to the grid caption; the fourth argument gives the
        // caption without it for paper.
        c.add(ReportColumn{QStringLiteral(" ชื่อพนักงานขาย"), CellKind::Text, 50, QStringLiteral("ชื่อพนักงานขาย")},
              [](const PerformanceRow &r) { return CellValue(r.saleName); });
        c.add(ReportColumn{QStringLiteral("จำนวนเงิน"), CellKind::Amount, 27},
              [](const PerformanceRow &r) { return CellValue(r.amount); });
        c.add(ReportColumn{QStringLiteral("อัตราคอมฯ"), CellKind::Number, 17},
              [](const PerformanceRow &r) { return r.saleCom ? CellValue(*r.saleCom) : CellValue(); });
        ReportColumn commission{QStringLiteral("เงินค่าคอมฯ"), CellKind::Amount, 25};
        // Only the grid pattern is set here; the print pattern is left at the column's default.
        commission.gridPattern = QStringLiteral("##,###,##0.00");
        c.add(commission, [](const PerformanceRow &r) { return CellValue(r.commission); });
        c.add(ReportColumn{QStringLiteral("ชื่อลูกค้า"), CellKind::Text, 0},
              [](const PerformanceRow &r) { return CellValue(r.custName); });
        c.add(ReportColumn{QStringLiteral("รหัสพนักงานขาย"), CellKind::Text, 0},
              [](const PerformanceRow &r) { return CellValue(r.saleNo); });
        // Paper only: a rule to write remarks on.
        ReportColumn remark{QStringLiteral("หมายเหตุ"), CellKind::Text, 50};
        // Kept out of the grid and the export so that only paper shows the remark rule; it is
        // still the last column, at index Remark.
        remark.inGrid = false;
        remark.inExport = false;
        c.add(remark, [](const PerformanceRow &) { return CellValue(QStringLiteral("____________________________________")); });
        return c;
    }();
    return columns;
}

Data::ReportTable performanceTable(const PerformanceResult &result)
{
    // Every other total cell stays an empty CellValue, so the totals line carries only the two
    // money columns.
    QList<CellValue> totals(performanceColumns().size());
    totals[PerformanceColumn::Amount] = result.totals.amount;
    totals[PerformanceColumn::Commission] = result.totals.commission;
    return Data::tableOf(performanceColumns(), result.rows, totals);
}

} // namespace Reports
