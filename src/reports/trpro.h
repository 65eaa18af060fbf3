/*
 * Declares the product movement window: a slot for each button and choice, accessors to the
 * controller and widgets, and the private refresh and run helpers that keep the widgets in step
 * with the MovementController the window holds.
 */
#pragma once

#include "reports/movementcontroller.h"
#include "reports/registerreportwindow.h"

class QLabel;
class QPushButton;

namespace Widgets {
class PeriodPanel;
class TotalsPanel;
}

namespace Reports {

class RadioChoice;

// Lines bought or sold in a period, with a filter by a clicked cell, totals
// and three printouts.
class TrPro : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TrPro(QWidget *parent = nullptr);

    const MovementController &controller() const { return m_c; }
    Widgets::PeriodPanel *period() const { return m_period; }
    RadioChoice *kindChoice() const { return m_kind; }
    RadioChoice *orderChoice() const { return m_order; }
    RadioChoice *filterChoice() const { return m_filter; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void process();
    void changeKind(int kind);
    void changeOrder(int order);
    void changeFilter(int on);
    void cellClicked(const QModelIndex &index);
    void printReport1();
    void printReport2();
    void printSummary();

private:
    void showResult();
    // step receives the product store and returns a RunStatus, whose field chooses which date
    // picker gets focus.
    void run(const std::function<RunStatus(const ProductReportStore &)> &step);

    // Held by value for the life of the window. The report data, the filter and the chosen cell
    // live here, not in the widgets.
    MovementController m_c;
    Widgets::PeriodPanel *m_period = nullptr;
    RadioChoice *m_kind = nullptr;
    RadioChoice *m_order = nullptr;
    RadioChoice *m_filter = nullptr;
    QLabel *m_conditionCaption = nullptr;
    QLabel *m_conditionValue = nullptr;
    QPushButton *m_report1 = nullptr;
    QPushButton *m_report2 = nullptr;
    QPushButton *m_summary = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
};

} // namespace Reports
