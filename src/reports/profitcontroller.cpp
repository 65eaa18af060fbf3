/*
 * Keeps the income and expense window's period as Thai date text, moves the end date when the
 * start changes, and runs the store's read into a kept result whose totals are shown as ledger
 * figures.
 */
#include "reports/profitcontroller.h"

#include "reports/reportstore.h"
#include "text/thaitext.h"

namespace Reports {

ProfitController::ProfitController(const QDate &today)
{
    // Both ends start on today, and the empty result carries the same period until a run replaces
    // it.
    m_from = m_to = Text::ThaiDate(today);
    m_result.from = m_from;
    m_result.to = m_to;
}

void ProfitController::startBoxClicked()
{
    const QDate d = Text::DateFromText(m_from);
    if (d.isValid())
        m_to = Text::MonthEnd(d.month(), d.year() + 543);
}

void ProfitController::startPicked(const QString &date)
{
    m_from = date;
    m_to = date;
}

RunStatus ProfitController::process(const ReportStore &store, const Data::Progress &progress)
{
    if (const auto refused = checkPeriod(m_from, m_to))
        return *refused;
    QString error;
    auto result = store.incomeExpense(m_from, m_to, progress, &error);
    if (!result)
        return RunStatus::fromError(error);
    // Only a successful run replaces the result; a refused period or a read error leaves the
    // previous one in place.
    m_result = std::move(*result);
    return RunStatus::ok();
}

QString ProfitController::incomeFigure() const { return ledgerFigure(m_result.totals.income); }
QString ProfitController::expenseFigure() const { return ledgerFigure(m_result.totals.expense); }
QString ProfitController::differenceFigure() const { return ledgerFigure(m_result.totals.difference()); }

} // namespace Reports
