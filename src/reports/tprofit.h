#pragma once

#include "printing/reportwindow.h"
#include "reports/profitcontroller.h"

#include <memory>

namespace Widgets {
class PeriodPanel;
class TotalsPanel;
}

namespace Reports {

class ReportStore;

// Income and expense of a period: the sales-side total, the purchase-side
// total and their difference. No printout.
class Tprofit : public Printing::ReportWindow
{
    Q_OBJECT
public:
    explicit Tprofit(QWidget *parent = nullptr);
    ~Tprofit() override;

    const ProfitController &controller() const { return m_controller; }
    Widgets::PeriodPanel *period() const { return m_period; }
    Printing::TotalsPanel *figures() const { return m_figures; }

public Q_SLOTS:
    void processPeriod();

private:
    void showPeriod();

    ProfitController m_controller;
    std::unique_ptr<ReportStore> m_store;
    Widgets::PeriodPanel *m_period = nullptr;
    Printing::TotalsPanel *m_figures = nullptr;
};

} // namespace Reports
