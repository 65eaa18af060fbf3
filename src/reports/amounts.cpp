#include "reports/amounts.h"

#include <cmath>
#include <optional>

namespace Reports {

using Text::Decimal;
using Text::Money;

namespace {

// Stored amounts and rates are nearly always exact in ten-thousandths; then
// the reports' arithmetic runs in whole numbers, without the general decimal
// type (whose 128-bit division is slow over a long report).
std::optional<qint64> tenThousandths(double v)
{
    if (!(std::fabs(v) < 1e9))
        return std::nullopt;
    const double u = std::nearbyint(v * 10000.0);
    if (u / 10000.0 != v)
        return std::nullopt;
    return qint64(u);
}

// num / den to the nearest whole number, halves away from zero, when the
// product a × b fits in 64 bits.
std::optional<qint64> productDivided(qint64 a, qint64 b, qint64 den)
{
    qint64 num = 0;
    if (__builtin_mul_overflow(a, b, &num))
        return std::nullopt;
    const qint64 q = num / den;
    const qint64 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        return q + (num < 0 ? -1 : 1);
    return q;
}

Money fromSatang(qint64 satangs) { return Money::fromUnits(satangs * 100); }

} // namespace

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
    if (const auto u = tenThousandths(stored))
        if (const auto s = productDivided(*u, 1, 100))
            return fromSatang(*s);
    return satang(decimalOf(stored));
}

Money percentOf(double rate, double amount)
{
    // amount × rate / 100 in satang: aU × rU / 10^8.
    const auto au = tenThousandths(amount), ru = tenThousandths(rate);
    if (au && ru)
        if (const auto s = productDivided(*au, *ru, 100'000'000))
            return fromSatang(*s);
    const auto p = Decimal::multiply(decimalOf(rate), decimalOf(amount));
    if (!p)
        return Money();
    return satang(p->dividedByPowerOfTen(2).value_or(Decimal()));
}

Money lessPercent(double amount, double rate)
{
    // amount × (1 − rate / 100) in satang: aU × (10^6 − rU) / 10^8.
    const auto au = tenThousandths(amount), ru = tenThousandths(rate);
    if (au && ru)
        if (const auto s = productDivided(*au, 1'000'000 - *ru, 100'000'000))
            return fromSatang(*s);
    const Decimal a = decimalOf(amount);
    const auto off = Decimal::multiply(decimalOf(rate), a);
    const auto offPercent = off ? off->dividedByPowerOfTen(2) : std::nullopt;
    const auto net = offPercent ? Decimal::subtract(a, *offPercent) : std::nullopt;
    return net ? satang(*net) : satang(a);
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
