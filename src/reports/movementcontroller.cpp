/*
 * Holds the state of the bought/sold movement window and reruns the store query only when it needs
 * to. process, and setKind or setOrder after a successful run, call run. run checks the period,
 * replaces m_all with the store's rows, and rebuilds the shown rows and totals through
 * applyFilter. chooseCell and setFilterOn only change the filter over rows already fetched and
 * never touch the store. The printouts read m_shown and m_totals as they stand when called, so
 * they follow the current filter.
 */
#include "reports/movementcontroller.h"

#include "reports/listform.h"
#include "reports/productreportstore.h"

namespace Reports {

RunStatus MovementController::setKind(const ProductReportStore &store, MovementKind kind)
{
    m_kind = kind;
    // Before the first successful run, a change only records the choice and nothing is fetched.
    return m_processed ? run(store) : RunStatus::ok();
}

RunStatus MovementController::setOrder(const ProductReportStore &store, MovementOrder order)
{
    m_order = order;
    return m_processed ? run(store) : RunStatus::ok();
}

void MovementController::setPeriod(const QString &from, const QString &to)
{
    m_from = from;
    m_to = to;
}

RunStatus MovementController::process(const ProductReportStore &store)
{
    return run(store);
}

RunStatus MovementController::run(const ProductReportStore &store)
{
    // A refused period returns before any assignment, so the earlier rows, totals and m_processed
    // stay as they were.
    if (const auto refused = checkPeriod(m_from, m_to))
        return *refused;
    QString error;
    auto rows = store.movements(m_kind, m_from, m_to, m_order, &error);
    if (!rows)
        return RunStatus::fromError(error);
    // The filter condition survives a rerun, so while the filter is on, applyFilter at once
    // narrows the fresh rows by the old condition.
    m_all = std::move(*rows);
    m_processed = true;
    applyFilter();
    return RunStatus::ok();
}

void MovementController::applyFilter()
{
    if (m_filterOn && m_condition) {
        m_shown.clear();
        for (const MovementRow &r : std::as_const(m_all))
            if (movementMatches(r, *m_condition))
                m_shown.append(r);
    } else {
        m_shown = m_all;
    }
    m_totals = movementTotals(m_shown);
}

bool MovementController::chooseCell(int row, int column)
{
    if (row < 0 || row >= m_shown.size())
        return false;
    const auto condition = movementFilterOf(m_shown.at(row), column);
    if (!condition)
        return false;
    m_condition = condition;
    m_filterOn = true;
    applyFilter();
    return true;
}

bool MovementController::setFilterOn(bool on)
{
    if (on && !m_condition)
        return false;
    m_filterOn = on;
    applyFilter();
    return true;
}

QString MovementController::conditionCaption() const
{
    return m_condition ? movementFilterCaption(m_condition->column) : QString();
}

QString MovementController::conditionText() const
{
    if (!m_condition)
        return QString();
    return Data::cellText(m_condition->value, movementColumns().column(m_condition->column), Data::CellUse::Grid);
}

Printing::PageProducer MovementController::report1() const
{
    return listPages(movementPrintout(m_kind, m_from, m_to, m_totals), movementTable(m_shown, m_totals, true));
}

Printing::PageProducer MovementController::report2(bool withLines) const
{
    return movementGroupPages(m_shown, m_totals, m_kind, m_from, m_to, withLines);
}

} // namespace Reports
