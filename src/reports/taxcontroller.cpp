/*
 * Holds the tax window's state without widgets: the typed month and year, the form choice and the
 * last result. process and choiceChanged both go through run, which normalizes the texts, marks
 * the window processed, queries the store and keeps the result only on success; the figures and
 * the table then read that result.
 */
#include "reports/taxcontroller.h"

#include "data/reportexport.h"
#include "reports/messages.h"
#include "reports/reportstore.h"

namespace Reports {

TaxController::TaxController(TaxKind kind, const QDate &today) : m_kind(kind), m_today(today)
{
    m_month = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    // The Thai Buddhist-era year is the Gregorian year plus 543: 2024 gives "2567".
    m_year = QString::number(today.year() + 543);
    m_result.kind = kind;
}

QStringList TaxController::monthItems()
{
    QStringList items;
    for (int m = 1; m <= 12; ++m)
        items << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return items;
}

QStringList TaxController::yearItems() const
{
    QStringList items;
    // The last year is today's Buddhist year plus one, but never below 2555; in 2024 the list runs
    // from 2539 to 2568.
    for (int y = 2539; y <= std::max(2555, m_today.year() + 543 + 1); ++y)
        items << QString::number(y);
    return items;
}

RunStatus TaxController::process(const ReportStore &store, const Data::Progress &progress)
{
    return run(store, progress);
}

std::optional<RunStatus> TaxController::choiceChanged(const ReportStore &store, const Data::Progress &progress)
{
    if (!m_processed)
        return std::nullopt;
    if (m_month.trimmed() + QLatin1Char('/') + m_year.trimmed() == m_lastRun)
        return std::nullopt;
    return run(store, progress);
}

RunStatus TaxController::run(const ReportStore &store, const Data::Progress &progress)
{
    const auto month = Data::normalizedMonth(m_month);
    if (!month)
        return RunStatus::refused(Messages::badMonth(), RunStatus::Field::Month);
    const auto year = Data::normalizedBuddhistYear(m_year);
    if (!year)
        return RunStatus::refused(Messages::badYear(), RunStatus::Field::Year);
    m_month = *month;
    m_year = *year;
    // Processed is set before the query, so even a failed or stopped run makes later choices run
    // again.
    m_processed = true;
    QString error;
    auto result = store.taxReport(m_kind, m_month, m_year, progress, &error);
    if (!result)
        return RunStatus::fromError(error);
    m_result = std::move(*result);
    m_lastRun = m_month + QLatin1Char('/') + m_year;
    return RunStatus::ok();
}

QStringList TaxController::formCaptions()
{
    return {QStringLiteral("เอกสารอ้างอิง"), QStringLiteral("แบบกรมสรรพากร")};
}

Data::ReportTable TaxController::table() const
{
    if (m_form == Form::RevenueDepartment)
        return rdTaxTable(rdTaxReport(m_result), Data::BusinessSettings{});
    return taxTable(m_result);
}

} // namespace Reports
