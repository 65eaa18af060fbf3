#include "reports/amounts.h"

namespace Reports {

using Text::Decimal;
using Text::Money;

Decimal decimalOf(double stored)
{
    return Decimal::fromDouble(stored).value_or(Decimal());
}

Money satang(const Decimal &value)
{
    return Money::fromDecimal(value.rounded(2, Text::DisplayRounding), Text::DisplayRounding).value_or(Money());
}

Money satang(double stored)
{
    return satang(decimalOf(stored));
}

Money percentOf(double rate, double amount)
{
    const auto p = Decimal::multiply(decimalOf(rate), decimalOf(amount));
    if (!p)
        return Money();
    return satang(p->dividedByPowerOfTen(2).value_or(Decimal()));
}

Money lessPercent(double amount, double rate)
{
    const Decimal a = decimalOf(amount);
    const auto off = Decimal::multiply(decimalOf(rate), a);
    const auto offPercent = off ? off->dividedByPowerOfTen(2) : std::nullopt;
    const auto net = offPercent ? Decimal::subtract(a, *offPercent) : std::nullopt;
    return net ? satang(*net) : satang(a);
}

Money taxContained(double amountWithTax, double rate)
{
    // Both as whole numbers over a common power of ten, so the quotient is
    // rounded once, exactly.
    const Decimal a = decimalOf(amountWithTax);
    const Decimal r = decimalOf(rate);
    if (a.isZero() || r.isZero())
        return Money();
    using Int = Decimal::Int128;
    Int rScale = 1;
    for (int i = 0; i < r.scale(); ++i)
        rScale *= 10;
    Int aScale = 1;
    for (int i = 0; i < a.scale(); ++i)
        aScale *= 10;
    // amount × rate / (100 + rate) in satang:
    // (a.m / aScale) × (r.m / rScale) / ((100 rScale + r.m) / rScale) × 100
    const Int num = a.mantissa() * r.mantissa() * 100;
    const Int den = aScale * (100 * rScale + r.mantissa());
    if (den == 0)
        return Money();
    const bool negative = (num < 0) != (den < 0);
    const Int n = num < 0 ? -num : num;
    const Int d = den < 0 ? -den : den;
    Int q = n / d;
    if ((n % d) * 2 >= d) // halves away from zero
        ++q;
    const qint64 satangs = qint64(negative ? -q : q);
    return Money::fromUnits(satangs * 100);
}

QString typeDigit(const QString &invNo)
{
    return invNo.mid(4, 1);
}

bool isVatDigit(const QString &digit)
{
    return digit == QLatin1String("2") || digit == QLatin1String("4") || digit == QLatin1String("7");
}

} // namespace Reports
