#pragma once

#include "billing/billingwindow.h"
#include "billing/tdatrbill.h"

namespace Billing {

// "การรับวางบิล / จ่ายเงิน": suppliers' received bills and their payment.
class TR_Bill : public BillingWindow
{
    Q_OBJECT
public:
    explicit TR_Bill(TDATrBill &module, QWidget *parent = nullptr);
};

} // namespace Billing
