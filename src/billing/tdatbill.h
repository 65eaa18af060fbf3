#pragma once

#include "billing/billingmodule.h"

namespace Billing {

// The billing-note module of the customers' side, made once at start-up.
class TDATBILL final : public BillingModule
{
public:
    TDATBILL() : BillingModule(Side::Sales) {}
};

} // namespace Billing
