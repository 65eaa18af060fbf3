/*
 * Works out a form's money figures from its lines under one of three tax rules. Every addition and
 * percentage is checked, and any step out of range yields no amounts at all. taxRuleFor picks the
 * rule. computeAmounts sums the lines, takes the bill discount and the tax, then rounds each
 * figure to its printed value and rebuilds the totals from those.
 */
#include "printing/forms/formamounts.h"

#include "text/documentmoney.h"

namespace Forms {

using Text::Decimal;
using Text::Money;
using Text::RoundingMode;

TaxRule taxRuleFor(bool quotation, bool purchaseOrder, int printMode)
{
    // Quotation is tested first, so a form flagged as both quotation and purchase order gets the 7
    // % rule.
    if (quotation)
        return TaxRule::SevenPercent;
    if (purchaseOrder)
        return TaxRule::None;
    // Outside those two forms, only print modes 2 and 4 tax per line; mode 1 or 3, for example,
    // gives None.
    return (printMode == 2 || printMode == 4) ? TaxRule::PerLine : TaxRule::None;
}

std::optional<FormAmounts> computeAmounts(const QList<LineData> &lines, double custDisc,
                                          double headerTaxRate, TaxRule rule)
{
    FormAmounts a;
    for (const LineData &line : lines) {
        const auto price = Money::fromDouble(line.price);
        if (!price)
            return std::nullopt;
        const auto sum = Money::checkedAdd(a.sum, *price);
        if (!sum)
            return std::nullopt;
        a.sum = *sum;
        if (rule == TaxRule::PerLine) {
            const auto rate = Decimal::fromDouble(line.taxRate);
            if (!rate)
                return std::nullopt;
            const auto tax = Money::percent(*rate, price->toDecimal(), RoundingMode::HalfEven);
            if (!tax)
                return std::nullopt;
            const auto total = Money::checkedAdd(a.tax, *tax);
            if (!total)
                return std::nullopt;
            a.tax = *total;
        }
    }

    // This is the same test buildContent uses for the discount row, so the row's rate and this
    // amount appear together.
    if (custDisc > 0 && rule != TaxRule::PerLine) {
        const auto rate = Decimal::fromDouble(custDisc);
        if (!rate)
            return std::nullopt;
        const auto discount = Money::percent(*rate, a.sum.toDecimal(), RoundingMode::HalfEven);
        if (!discount)
            return std::nullopt;
        a.discount = *discount;
    }
    a.afterDiscount = a.sum - a.discount;

    // The header rate only switches the tax on; the rate applied is a fixed 7. For example,
    // 1000.00 after discount gives 70.00 tax and a grand total of 1070.00.
    if (rule == TaxRule::SevenPercent && headerTaxRate > 0) {
        const auto tax = Money::percent(Decimal(7), a.afterDiscount.toDecimal(), RoundingMode::HalfEven);
        if (!tax)
            return std::nullopt;
        a.tax = *tax;
    }

    // The paper adds up: every figure shown, the total made of the shown ones.
    a.sum = Text::shown(a.sum);
    a.discount = Text::shown(a.discount);
    // Recomputed from the shown sum and discount, so the subtraction printed on paper holds
    // exactly.
    a.afterDiscount = a.sum - a.discount;
    a.tax = Text::shown(a.tax);
    const auto grand = Money::checkedAdd(a.afterDiscount, a.tax);
    if (!grand)
        return std::nullopt;
    a.grand = *grand;
    return a;
}

} // namespace Forms
