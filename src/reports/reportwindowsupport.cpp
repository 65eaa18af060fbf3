/*
 * Warns with the message of a refused or failed run, then focuses the given box if there is one.
 */
#include "reports/reportwindowsupport.h"

#include "text/prompt.h"

namespace Reports {

void reportRunStatus(const RunStatus &status, QWidget *fieldBox)
{
    if (status.outcome != RunStatus::Outcome::Refused && status.outcome != RunStatus::Outcome::Failed)
        return;
    Prompt::warning(status.message);
    if (fieldBox)
        fieldBox->setFocus();
}

} // namespace Reports
