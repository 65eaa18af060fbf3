#pragma once

#include "reports/productreport.h"
#include "reports/registerreportwindow.h"

namespace Reports {

class RadioChoice;

// Products whose on-hand quantity is below their reorder point, by code or
// by name, straight into the printed report.
class TPoint : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TPoint(QWidget *parent = nullptr);
    RadioChoice *orderChoice() const { return m_order; }
    const QList<ReorderRow> &rows() const { return m_rows; }

public Q_SLOTS:
    void report();

protected:
    void firstShown() override;

private:
    RadioChoice *m_order = nullptr;
    QList<ReorderRow> m_rows;
};

} // namespace Reports
