#pragma once

#include "reports/taxwindow.h"

namespace Reports {

// The purchase tax report: VAT purchases of a month.
class TbTax : public TaxWindow
{
    Q_OBJECT
public:
    explicit TbTax(QWidget *parent = nullptr) : TaxWindow(TaxKind::Purchases, parent)
    {
        setObjectName(QStringLiteral("TbTax"));
    }
};

} // namespace Reports
