/*
 * Runs the outstanding-installments report for OutstandingController. It checks the survey date,
 * asks the store, and keeps only the last successful result, so changing type or order reruns only
 * after a first run.
 */
#include "hire_purchase/outstandingcontroller.h"

#include "hire_purchase/messages.h"

#include "text/messages.h"
#include "text/prompt.h"
#include "text/thaitext.h"

namespace HirePurchase {

bool OutstandingController::chooseType(OutstandingType type)
{
    m_choice.type = type;
    // Before any run, this only records the choice and reports success.
    return !hasRun() || run();
}

bool OutstandingController::chooseOrder(OutstandingOrder order)
{
    m_choice.order = order;
    return !hasRun() || run();
}

bool OutstandingController::run()
{
    const QString date = m_choice.surveyDate.trimmed();
    // Ten characters is the full date form. A shorter text gets the "incomplete" message before
    // the validity check.
    if (date.size() != 10) {
        Prompt::warning(Text::Messages::DateIncomplete);
        return false;
    }
    if (!Text::IsValidDateText(date)) {
        Prompt::warning(Text::Messages::DateWrong);
        return false;
    }
    QString error;
    std::optional<OutstandingResult> r = m_store.outstanding(m_choice, &error);
    if (!r) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    // A failed run returns earlier, so the previous result stays shown.
    m_result = std::move(r);
    return true;
}

const OutstandingResult &OutstandingController::result() const
{
    // An empty static result lets callers take a reference before any run.
    static const OutstandingResult none;
    return m_result ? *m_result : none;
}

QString OutstandingController::totalText() const
{
    return result().total.format(u"##,###,##0.00");
}

} // namespace HirePurchase
