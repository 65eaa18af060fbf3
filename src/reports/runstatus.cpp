/*
 * Turns a store call that gave nothing, or a bad period, into a RunStatus.
 */
#include "reports/runstatus.h"

#include "reports/messages.h"
#include "text/thaitext.h"

namespace Reports {

RunStatus RunStatus::fromError(const QString &error)
{
    if (error.isEmpty())
        return {Outcome::Cancelled, {}, Field::None};
    return {Outcome::Failed, Messages::queryFailed(error), Field::None};
}

std::optional<RunStatus> checkPeriod(const QString &from, const QString &to)
{
    // From is checked first, so when both dates are bad only the From box is named.
    if (!Text::IsValidDateText(from))
        return RunStatus::refused(Messages::badDate(), RunStatus::Field::From);
    if (!Text::IsValidDateText(to))
        return RunStatus::refused(Messages::badDate(), RunStatus::Field::To);
    return std::nullopt;
}

} // namespace Reports
