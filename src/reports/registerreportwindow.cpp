/*
 * Helpers for the register report windows: slot work whose std::exception becomes a warning, and
 * run results shown to the user.
 */
#include "reports/registerreportwindow.h"

#include "reports/reportwindowsupport.h"
#include "text/prompt.h"

#include <QApplication>

#include <exception>

namespace Reports {

RegisterReportWindow::RegisterReportWindow(const QString &caption, QWidget *parent)
    : Printing::ReportWindow(caption, parent)
{
}

void RegisterReportWindow::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

bool RegisterReportWindow::done(const RunStatus &status, QWidget *fieldBox)
{
    // The status is shown before its outcome is returned, so a refused or failed run has given its
    // message by the time the caller stops.
    reportRunStatus(status, fieldBox);
    return status.done();
}

} // namespace Reports
