/*
 * Drives the salesperson performance window. The basis, scope, selected name and period decide
 * each ReportStore::performance call that run makes. A run for everybody also reloads the
 * salesperson names, reselects the first one and records whether any document was found, which
 * chooseScope requires before it allows one salesperson. m_runs counts successful runs and stops
 * activated from resetting the choices once anything has run.
 */
#include "reports/performancecontroller.h"

#include "reports/messages.h"
#include "reports/reportstore.h"
#include "text/thaitext.h"

namespace Reports {

PerformanceController::PerformanceController(const QDate &today)
{
    // The default period is the whole of today's month, with the year shifted by 543 before it
    // goes to Text::MonthStart and Text::MonthEnd.
    const int year = today.year() + 543;
    m_from = Text::MonthStart(today.month(), year);
    m_to = Text::MonthEnd(today.month(), year);
    m_result.from = m_from;
    m_result.to = m_to;
}

void PerformanceController::activated()
{
    if (m_runs > 0)
        return;
    m_basis = PerformanceBasis::DocumentDate;
    m_scope = PerformanceScope::Everybody;
}

RunStatus PerformanceController::processAll(const ReportStore &store, const Data::Progress &progress)
{
    m_scope = PerformanceScope::Everybody;
    return run(store, progress);
}

RunStatus PerformanceController::chooseBasis(PerformanceBasis basis, const ReportStore &store,
                                             const Data::Progress &progress)
{
    m_basis = basis;
    return processAll(store, progress);
}

RunStatus PerformanceController::chooseScope(PerformanceScope scope, const ReportStore &store,
                                             const Data::Progress &progress)
{
    if (scope == PerformanceScope::OneSalesperson && !m_everybodyFound) {
        m_scope = PerformanceScope::Everybody;
        return RunStatus::refused(Messages::processAllFirst(), RunStatus::Field::None);
    }
    m_scope = scope;
    if (scope == PerformanceScope::Everybody) {
        m_names.clear();
        m_nameIndex = -1;
    }
    return run(store, progress);
}

RunStatus PerformanceController::chooseName(int index, const ReportStore &store, const Data::Progress &progress)
{
    // An index outside the list, such as -1, is ignored and returns ok without a run.
    if (index < 0 || index >= m_names.size())
        return RunStatus::ok();
    m_nameIndex = index;
    return run(store, progress);
}

RunStatus PerformanceController::run(const ReportStore &store, const Data::Progress &progress)
{
    if (const auto refused = checkPeriod(m_from, m_to))
        return *refused;
    const bool everybody = m_scope == PerformanceScope::Everybody;
    // For one salesperson with no name selected (m_nameIndex -1), the store gets no name, and the
    // names and m_everybodyFound are not refreshed because everybody is false.
    const std::optional<QString> name = everybody || m_nameIndex < 0 ? std::nullopt
                                                                     : std::optional<QString>(m_names.at(m_nameIndex));
    QString error;
    auto result = store.performance(m_basis, m_from, m_to, name, progress, &error);
    if (!result)
        return RunStatus::fromError(error);
    if (everybody) {
        auto names = store.salespersonNames(m_basis, m_from, m_to, &error);
        if (!names)
            return RunStatus::fromError(error);
        m_names = *names;
        // Each run for everybody reselects the first name, so a later switch to one salesperson
        // starts on it.
        m_nameIndex = m_names.isEmpty() ? -1 : 0;
        m_everybodyFound = !result->rows.isEmpty();
    }
    m_result = std::move(*result);
    ++m_runs;
    return RunStatus::ok();
}

} // namespace Reports
