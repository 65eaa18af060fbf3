/*
 * Declares the salesperson performance window: a ReportWindow that owns a PerformanceController
 * and, once a connection exists, a ReportStore, and that exposes its controls through accessors.
 * runStep is a template so that each handler can pass its own lambda unwrapped.
 */
#pragma once

#include "printing/reportwindow.h"
#include "reports/performancecontroller.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Widgets {
class PeriodPanel;
class TotalsPanel;
}

namespace Reports {

class ReportStore;

// Salesperson performance: the documents of a period with their
// salesperson's commission, for everybody or for one salesperson.
class TfSaleR : public Printing::ReportWindow
{
    Q_OBJECT
public:
    explicit TfSaleR(QWidget *parent = nullptr);
    // Declared here and defaulted in the source so that the unique_ptr to the forward-declared
    // ReportStore compiles.
    ~TfSaleR() override;

    const PerformanceController &controller() const { return m_controller; }
    Widgets::PeriodPanel *period() const { return m_period; }
    QRadioButton *basisButton(PerformanceBasis basis) const;
    QRadioButton *scopeButton(PerformanceScope scope) const;
    QComboBox *nameBox() const { return m_names; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void processAll();
    void previewReport();

protected:
    void firstShown() override;

private:
    template <typename Step>
    void runStep(Step step);
    void showChoices();
    void showResult();
    void rowClicked(const QModelIndex &index);

    PerformanceController m_controller;
    // Created by the first step that finds a connection and kept for later steps.
    std::unique_ptr<ReportStore> m_store;
    QRadioButton *m_byDocument = nullptr;
    QRadioButton *m_byDue = nullptr;
    QRadioButton *m_everybody = nullptr;
    QRadioButton *m_one = nullptr;
    QGroupBox *m_nameGroup = nullptr;
    QComboBox *m_names = nullptr;
    Widgets::PeriodPanel *m_period = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
    QPushButton *m_report = nullptr;
    // Set for the length of a step so that nested calls return at once.
    bool m_running = false;
};

} // namespace Reports
