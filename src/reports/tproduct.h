#pragma once

#include "reports/choicereportwindow.h"
#include "reports/productstock.h"

namespace Reports {

// The product list with on-hand quantities, by code or by name.
class TProduct : public ChoiceReportWindow
{
    Q_OBJECT
public:
    explicit TProduct(QWidget *parent = nullptr);
    const QList<ProductStock> &rows() const { return m_rows; }

public Q_SLOTS:
    void report() override;

private:
    QList<ProductStock> m_rows;
};

} // namespace Reports
