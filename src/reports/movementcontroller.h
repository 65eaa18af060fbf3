#pragma once

#include "printing/pagesink.h"
#include "reports/productreport.h"
#include "reports/runstatus.h"

#include <optional>

namespace Reports {

class ProductReportStore;

// The window of products bought or sold in a period without widgets: the
// kind, the order, the period, the cell filter and the three printouts.
class MovementController
{
public:
    MovementKind kind() const { return m_kind; }
    MovementOrder order() const { return m_order; }
    // Once processed, a change of kind or order runs again at once.
    RunStatus setKind(const ProductReportStore &store, MovementKind kind);
    RunStatus setOrder(const ProductReportStore &store, MovementOrder order);
    void setPeriod(const QString &from, const QString &to);
    QString from() const { return m_from; }
    QString to() const { return m_to; }

    // "ประมวลผล": refused for a date that is not a real date.
    RunStatus process(const ProductReportStore &store);
    bool processed() const { return m_processed; }

    // A click on a grid cell (report column): that value becomes the
    // condition and the filter is switched on; false for a column that
    // gives no condition.
    bool chooseCell(int row, int column);
    // " กรองข้อมูล ": on only when a condition exists; false when refused.
    bool setFilterOn(bool on);
    bool filterOn() const { return m_filterOn; }
    const std::optional<MovementFilter> &condition() const { return m_condition; }
    QString conditionCaption() const;
    QString conditionText() const;

    // The rows shown (filtered while the filter is on) and their totals.
    const QList<MovementRow> &rows() const { return m_shown; }
    const MovementTotals &totals() const { return m_totals; }
    Data::ReportTable table() const { return movementTable(m_shown, m_totals); }

    bool report1Enabled() const { return m_processed; }
    // "รายงาน 2" and "สรุป": while filtered, or when the rows are in product order.
    bool groupedEnabled() const { return m_processed && (m_filterOn || m_order != MovementOrder::Date); }

    Printing::PageProducer report1() const;
    Printing::PageProducer report2(bool withLines) const;

private:
    RunStatus run(const ProductReportStore &store);
    void applyFilter();

    MovementKind m_kind = MovementKind::Bought;
    MovementOrder m_order = MovementOrder::Date;
    QString m_from, m_to;
    bool m_processed = false;
    QList<MovementRow> m_all;
    QList<MovementRow> m_shown;
    MovementTotals m_totals;
    std::optional<MovementFilter> m_condition;
    bool m_filterOn = false;
};

} // namespace Reports
