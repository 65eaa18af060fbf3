#pragma once

#include "printing/reportwindow.h"
#include "reports/runstatus.h"

#include <functional>
#include <memory>

namespace Reports {

class RegisterReportStore;

// What the customer, product and history windows add to the report window:
// their store on the window's own connection, and slots that never let an
// exception out.
class RegisterReportWindow : public Printing::ReportWindow
{
    Q_OBJECT
public:
    ~RegisterReportWindow() override;

protected:
    explicit RegisterReportWindow(const QString &caption, QWidget *parent = nullptr);

    // nullptr (after a message) when the database cannot be opened.
    const RegisterReportStore *store();
    // Runs a slot's work; an exception becomes a message.
    void guarded(const std::function<void()> &work);
    // Shows a refused or failed run; true when it was done.
    bool done(const RunStatus &status, QWidget *fieldBox = nullptr);

private:
    std::unique_ptr<RegisterReportStore> m_store;
};

} // namespace Reports
