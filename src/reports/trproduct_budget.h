/*
 * Declares the cost analysis window. It keeps the last processed cost rows, so the report prints
 * what the table shows.
 */
#pragma once

#include "reports/productstock.h"
#include "reports/registerreportwindow.h"

class QPushButton;

namespace Printing {
class TotalsPanel;
}

namespace Reports {

class RadioChoice;

// The cost and selling price analysis of the stock-tracked products.
class TRproduct_Budget : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TRproduct_Budget(QWidget *parent = nullptr);
    RadioChoice *orderChoice() const { return m_order; }
    const QList<CostRow> &rows() const { return m_rows; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void process();
    void report();

protected:
    void firstShown() override;

private:
    RadioChoice *m_order = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
    // Replaced only by a successful process().
    QList<CostRow> m_rows;
    // Set by the first successful process(); until then a change of order reads nothing.
    bool m_processed = false;
};

} // namespace Reports
