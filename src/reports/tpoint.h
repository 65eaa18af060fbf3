#pragma once

#include "reports/choicereportwindow.h"
#include "reports/productreport.h"

namespace Reports {

// Products whose on-hand quantity is below their reorder point, by code or
// by name, straight into the printed report.
class TPoint : public ChoiceReportWindow
{
    Q_OBJECT
public:
    explicit TPoint(QWidget *parent = nullptr);
    const QList<ReorderRow> &rows() const { return m_rows; }

public Q_SLOTS:
    void report() override;

private:
    QList<ReorderRow> m_rows;
};

} // namespace Reports
