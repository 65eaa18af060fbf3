/*
 * Gives the sales billing window its object name, which also names its database connection.
 */
#include "billing/tp_bill.h"

namespace Billing {

TP_Bill::TP_Bill(TDATBILL &module, QWidget *parent) : BillingWindow(module, parent)
{
    setObjectName(QStringLiteral("TP_Bill"));
    setWindowTitle(QStringLiteral("  การวางบิล / เก็บเงิน"));
}

} // namespace Billing
