#pragma once

#include "printing/reportwindow.h"
#include "reports/taxcontroller.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace Printing {
class TotalsPanel;
}

namespace Reports {

class ReportStore;

// What the sales and purchase tax report windows share: the month and
// Buddhist year boxes, processing, the grid with its sums and the report.
class TaxWindow : public Printing::ReportWindow
{
    Q_OBJECT
public:
    ~TaxWindow() override;
    const TaxController &controller() const { return m_controller; }
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    Printing::TotalsPanel *totals() const { return m_totals; }


public Q_SLOTS:
    void processMonth();
    void previewReport();
    void chooseForm(int index);

protected:
    TaxWindow(TaxKind kind, QWidget *parent);
    Data::ReportTable exportTable() const override;

private:
    template <typename Step>
    void runStep(Step step);
    void choiceChanged();
    void afterRun(const RunStatus &status);
    void showResult();
    ReportStore *store();

    TaxController m_controller;
    std::unique_ptr<ReportStore> m_store;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QPushButton *m_report = nullptr;
    QButtonGroup *m_form = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
    bool m_running = false;
};

} // namespace Reports
