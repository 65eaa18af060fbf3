#pragma once

#include "hire_purchase/financecontroller.h"

#include "text/money.h"

#include <QString>

// How the sale window's boxes read and show their values, shared by the
// controller's stages: entry, Process and saving.
namespace HirePurchase::FinanceBoxes {

inline QString money(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }
inline QString percent(double v) { return Text::FormatDouble(v, u"##0.00"); }
inline QString discountMoney(double v) { return Text::FormatDouble(v, u"##,###,##0.00"); }

enum class NumberKind { None, Money, Plain };

inline NumberKind numberKind(Box box)
{
    switch (box) {
    case Box::Price:
    case Box::DiscountAmount:
    case Box::DownAmount:
    case Box::InterestAmount:
        return NumberKind::Money;
    case Box::Quantity:
    case Box::TaxRate:
    case Box::DiscountRate:
    case Box::DownRate:
    case Box::InterestRate:
        return NumberKind::Plain;
    default:
        return NumberKind::None;
    }
}

// The boxes whose value the terms depend on.
inline bool isTermBox(Box box)
{
    return numberKind(box) != NumberKind::None || box == Box::Count || box == Box::FirstDue || box == Box::ProductCode;
}

inline Item itemOf(Box box)
{
    switch (box) {
    case Box::DownChoice: case Box::DownRate: case Box::DownAmount: return Item::Down;
    case Box::InterestChoice: case Box::InterestRate: case Box::InterestAmount: return Item::Interest;
    default: return Item::Discount;
    }
}

} // namespace HirePurchase::FinanceBoxes
