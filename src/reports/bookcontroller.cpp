/*
 * Keeps the book kind fixed from construction and holds the result of the last successful run,
 * which feeds the grid and the printouts.
 */
#include "reports/bookcontroller.h"

#include "reports/reportstore.h"

namespace Reports {

BookController::BookController(const QString &bookSelector) : m_kind(bookKindOf(bookSelector))
{
    m_result.kind = m_kind;
}

RunStatus BookController::process(const ReportStore &store, const QString &from, const QString &to,
                                  const Data::Progress &progress)
{
    // A period that checkPeriod refuses returns before the store is asked, so the earlier result
    // stays.
    if (const auto refused = checkPeriod(from, to))
        return *refused;
    QString error;
    auto result = store.book(m_kind, from, to, progress, &error);
    // On a store error, m_result and m_processed keep their earlier values.
    if (!result)
        return RunStatus::fromError(error);
    m_result = std::move(*result);
    m_processed = true;
    return RunStatus::ok();
}

} // namespace Reports
