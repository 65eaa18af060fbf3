#pragma once

#include "reports/taxwindow.h"

namespace Reports {

// The sales tax report: VAT sales and VAT installment receipts of a month.
class TsTax : public TaxWindow
{
    Q_OBJECT
public:
    explicit TsTax(QWidget *parent = nullptr) : TaxWindow(TaxKind::Sales, parent)
    {
        setObjectName(QStringLiteral("TsTax"));
    }
};

} // namespace Reports
