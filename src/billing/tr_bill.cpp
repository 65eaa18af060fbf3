/*
 * Gives the purchases billing window its object name, which also names its database connection.
 */
#include "billing/tr_bill.h"

namespace Billing {

TR_Bill::TR_Bill(TDATrBill &module, QWidget *parent) : BillingWindow(module, parent)
{
    setObjectName(QStringLiteral("TR_Bill"));
    setWindowTitle(QStringLiteral("  การรับวางบิล / จ่ายเงิน"));
}

} // namespace Billing
