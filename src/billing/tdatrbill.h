#pragma once

#include "billing/billingmodule.h"

namespace Billing {

// The received-bills module of the suppliers' side, made once at start-up.
class TDATrBill final : public BillingModule
{
public:
    TDATrBill() : BillingModule(Side::Purchases) {}
};

} // namespace Billing
