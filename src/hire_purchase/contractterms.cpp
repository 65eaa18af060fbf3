/*
 * Works out hire-purchase sums from price, quantity, discount, down payment, interest, tax rate
 * and installment count. computeTerms is the one calculation, and the others build on it.
 * recomputeWhileEntering writes percent-based amounts back into the inputs for the next pass.
 * deriveAmounts does the same in a fixed order: discount, then down payment, then interest,
 * because each one's base depends on the one before. processTerms turns the terms into the filed
 * totals, and a zero count means a cash sale.
 */
#include "hire_purchase/contractterms.h"

#include "text/money.h"
#include "text/numberinput.h"

namespace HirePurchase {

double currency(double value)
{
    const std::optional<Text::Money> m = Text::Money::fromDouble(value);
    // When fromDouble gives no value, the raw value passes through unrounded.
    return m ? m->toDouble() : value;
}

Terms computeTerms(const TermInputs &in)
{
    const bool vat = isVatMode(in.mode);
    const double r = vat ? in.taxRate : 0;
    Terms t;
    t.discount = currency(in.discount);
    t.down = currency(in.down);
    t.interest = currency(in.interest);
    // Only the unit price is rounded; for example, 100.004 becomes 100.00, and with quantity 3
    // goods is 300.
    t.goods = currency(in.price) * in.quantity;
    t.afterDiscount = t.goods - t.discount;
    t.principal = t.goods - t.discount - t.down;
    t.financed = t.principal + t.interest;
    // Outside VAT modes r is 0, so every tax below comes out zero.
    t.vat = vat ? t.financed * r / 100 : 0;
    t.count = in.count;
    // A non-positive financed amount or a zero count gives 0 instead of a division; for example,
    // 12000 over 12 is 1000, which at 7% gives 70 tax and 1070 in all.
    t.installment = t.financed > 0 && in.count != 0 ? t.financed / in.count : 0;
    t.installmentTax = t.installment * r / 100;
    t.installmentWithTax = t.installment + t.installmentTax;
    t.downDue = vat ? t.down + t.down * r / 100 : t.down;
    return t;
}

Terms recomputeWhileEntering(TermInputs &in)
{
    // The returned terms use the amounts as they were before this call; the amounts written back
    // below take effect on the next call.
    const Terms t = computeTerms(in);
    if (t.goods > 0 && in.downRate > 0)
        in.down = (t.goods - t.discount) * in.downRate / 100;
    if (t.goods > 0 && in.discountRate > 0)
        in.discount = t.goods * in.discountRate / 100;
    if (t.principal > 0 && in.interestRate > 0)
        in.interest = t.principal * in.interestRate / 100;
    return t;
}

void deriveAmounts(TermInputs &in, const Choices &choices)
{
    const double goods = currency(in.price) * in.quantity;
    if (choices.discount == AmountChoice::Percent)
        in.discount = goods > 0 ? goods * in.discountRate / 100 : 0;
    const double afterDiscount = goods - currency(in.discount);
    if (choices.down == AmountChoice::Percent)
        in.down = goods > 0 ? afterDiscount * in.downRate / 100 : 0;
    const double principal = afterDiscount - currency(in.down);
    if (choices.interest == AmountChoice::Percent)
        in.interest = principal > 0 ? principal * in.interestRate / 100 : 0;
}

std::optional<int> readInstallmentCount(const QString &text)
{
    const std::optional<Text::Decimal> d = Text::ReadDecimal(text);
    // An unreadable, negative or fractional count is refused: "12.5" changes when rounded toward
    // zero, while "12" gives 12.
    if (!d || d->isNegative() || !(d->rounded(0, Text::RoundingMode::TowardZero) == *d))
        return std::nullopt;
    const double v = d->toDouble();
    if (v > MaxInstallments)
        return std::nullopt;
    return int(v);
}

std::optional<ProcessedTerms> processTerms(const TermInputs &in)
{
    ProcessedTerms p;
    p.count = in.count;
    if (in.count != 0) {
        p.terms = computeTerms(in);
        p.total = p.terms.afterDiscount;
        p.tax = p.terms.vat;
        p.sumTotal = p.terms.financed;
        p.finTotal = p.terms.financed;
        p.installment = p.terms.installmentWithTax;
        return p;
    }
    // A cash sale through this window: nothing is paid later.
    if (currency(in.down) > 0 || currency(in.interest) > 0)
        return std::nullopt;
    // For a cash sale the tax is added on top of financed; for example, 5000 at 7% gives tax 350
    // and a sum of 5350.
    p.terms = computeTerms(in);
    const double r = isVatMode(in.mode) ? in.taxRate : 0;
    const double t = p.terms.financed;
    p.total = t;
    p.tax = t * r / 100;
    p.sumTotal = t + t * r / 100;
    p.finTotal = t;
    p.installment = 0;
    return p;
}

} // namespace HirePurchase
