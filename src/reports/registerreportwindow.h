#pragma once

#include "printing/reportwindow.h"
#include "reports/runstatus.h"

#include <functional>
#include <optional>

namespace Reports {

// What the customer, product and history windows add to the report window:
// their store on the window's own connection, and slots that never let an
// exception out.
class RegisterReportWindow : public Printing::ReportWindow
{
    Q_OBJECT
protected:
    explicit RegisterReportWindow(const QString &caption, QWidget *parent = nullptr);

    // The window's store (CustomerReportStore, ProductReportStore or
    // HistoryReportStore) on its connection; none (after a message) when the
    // database cannot be opened.
    template <typename Store>
    std::optional<Store> store()
    {
        const Data::Connection *c = connection();
        if (!c)
            return std::nullopt;
        return Store(*c);
    }
    // Runs a slot's work; an exception becomes a message.
    void guarded(const std::function<void()> &work);
    // Shows a refused or failed run; true when it was done.
    bool done(const RunStatus &status, QWidget *fieldBox = nullptr);
};

} // namespace Reports
