#pragma once

#include "billing/billingwindow.h"
#include "billing/tdatbill.h"

namespace Billing {

// "การวางบิล / เก็บเงิน": customers' billing notes and their collection.
class TP_Bill : public BillingWindow
{
    Q_OBJECT
public:
    explicit TP_Bill(TDATBILL &module, QWidget *parent = nullptr);
};

} // namespace Billing
