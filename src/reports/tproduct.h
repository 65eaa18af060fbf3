#pragma once

#include "reports/productstock.h"
#include "reports/registerreportwindow.h"

namespace Reports {

class RadioChoice;

// The product list with on-hand quantities, by code or by name.
class TProduct : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TProduct(QWidget *parent = nullptr);
    RadioChoice *orderChoice() const { return m_order; }
    const QList<ProductStock> &rows() const { return m_rows; }

public Q_SLOTS:
    void report();

protected:
    void firstShown() override;

private:
    RadioChoice *m_order = nullptr;
    QList<ProductStock> m_rows;
};

} // namespace Reports
