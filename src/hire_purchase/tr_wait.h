/*
 * Declares the outstanding-installments report window, built on the shared report window. It owns
 * the store and the controller that reads through it, both created on first use. It keeps pointers
 * to the survey-date picker, the type and order boxes, the process and print buttons and the
 * totals panel, which the accessors expose along with the controller.
 */
#pragma once

#include "hire_purchase/outstandingcontroller.h"
#include "printing/reportwindow.h"

#include <memory>

class QComboBox;

namespace Widgets {
class DatePicker;
class TotalsPanel;
}

namespace HirePurchase {

// The installments outstanding at a survey date, with their count and
// total, and their printout.
class Tr_Wait : public Printing::ReportWindow
{
    Q_OBJECT
public:
    explicit Tr_Wait(QWidget *parent = nullptr);
    ~Tr_Wait() override;

    OutstandingController *controller() { return m_controller.get(); }
    Widgets::DatePicker *surveyDate() const { return m_date; }
    QComboBox *typeBox() const { return m_type; }
    QComboBox *orderBox() const { return m_order; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void process();
    void printReport();

protected:
    void firstShown() override;

private:
    bool open();
    template <typename Step>
    void runStep(Step step);
    void showResult();

    // Declared before the controller, so the controller is destroyed first.
    std::unique_ptr<InstallmentStore> m_store;
    std::unique_ptr<OutstandingController> m_controller;
    Widgets::DatePicker *m_date = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_order = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_print = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
};

} // namespace HirePurchase
