#pragma once

#include "reports/runstatus.h"

#include <QWidget>

namespace Reports {

// Shows what a refused or failed run says and puts the focus on the box at
// fault; nothing for a run that was done or stopped by the user.
void reportRunStatus(const RunStatus &status, QWidget *fieldBox = nullptr);

} // namespace Reports
