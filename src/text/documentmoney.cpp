#include "text/documentmoney.h"

#include <cmath>
#include <cstdlib>

namespace Text {

Money shown(Money held)
{
    return held.rounded(2, ShownRounding);
}

Money heldOf(double stored)
{
    return Money::fromDouble(stored).value_or(Money());
}

Money shownOf(double stored)
{
    // Rounded once from the stored digits: a stored 225.49995 is not first
    // made 225.5000 and then shown 225.50.
    // Away from half a satang the double rounds as its digits do (see
    // Money::fromDouble).
    if (std::fabs(stored) < 1e7) {
        const double satang = stored * 100.0;
        const double below = std::floor(satang);
        if (std::fabs(satang - below - 0.5) > 1e-3)
            return Money::fromUnits(qint64(satang - below < 0.5 ? below : below + 1) * 100);
    }
    const auto d = Decimal::fromDouble(stored);
    if (!d)
        return Money();
    return Money::fromDecimal(d->rounded(2, ShownRounding), ShownRounding).value_or(Money());
}

Decimal exactOf(double stored)
{
    return Decimal::fromDouble(stored).value_or(Decimal());
}

int compareUnits(double a, double b)
{
    const qint64 x = heldOf(a).units(), y = heldOf(b).units();
    return x < y ? -1 : (x > y ? 1 : 0);
}

LineMoney lineMoney(const Decimal &quantity, const Decimal &unitPrice, const Decimal &discountPercent,
                    const Decimal &taxRate, bool vat)
{
    LineMoney l;
    l.gross = Money::product(quantity, unitPrice, HeldRounding).value_or(Money());
    l.discount = Money::percentOfProduct(discountPercent, quantity, unitPrice, HeldRounding).value_or(Money());
    l.net = l.gross - l.discount;
    if (vat)
        l.tax = percentOf(taxRate, l.net);
    return l;
}

Money linePrice(const Decimal &quantity, const Decimal &unitPrice, const Decimal &discountPercent)
{
    const auto qp = Decimal::multiply(quantity, unitPrice);
    const auto off = qp ? Decimal::multiply(discountPercent, *qp) : std::nullopt;
    const auto offPercent = off ? off->dividedByPowerOfTen(2) : std::nullopt;
    const auto net = offPercent ? Decimal::subtract(*qp, *offPercent) : std::nullopt;
    if (!net)
        return Money();
    return Money::fromDecimal(*net, HeldRounding).value_or(Money());
}

namespace {

// rate percent of `units` ten-thousandths in 64 bits, halves to even, when
// the rate has at most four decimals and the product fits: a long report
// takes this path for nearly every line, and 128-bit division is slow.
std::optional<qint64> percentUnits(const Decimal &rate, qint64 units)
{
    if (rate.scale() > 4)
        return std::nullopt;
    static constexpr qint64 pow10[] = {10000, 1000, 100, 10, 1};
    const Decimal::Int128 r = rate.mantissa() * pow10[rate.scale()];
    if (r > 1'000'000'000'000LL || r < -1'000'000'000'000LL)
        return std::nullopt;
    qint64 num = 0;
    if (__builtin_mul_overflow(units, qint64(r), &num))
        return std::nullopt;
    constexpr qint64 den = 1'000'000; // rate units (10^4) × percent (10^2)
    qint64 q = num / den;
    const qint64 rem = num % den;
    const qint64 twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > den || (twice == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

} // namespace

Money percentOf(const Decimal &rate, Money amount)
{
    if (const auto u = percentUnits(rate, amount.units()))
        return Money::fromUnits(*u);
    return Money::percent(rate, amount.toDecimal(), HeldRounding).value_or(Money());
}

Money lessPercent(Money amount, const Decimal &rate)
{
    // Rounded once: amount × (100 − rate) / 100.
    if (rate.isZero())
        return amount;
    const auto rest = Decimal::subtract(Decimal(100), rate);
    if (!rest)
        return amount;
    return percentOf(*rest, amount);
}

HeldTotals documentTotals(const QList<LineMoney> &lines, bool vat, const Decimal &billDiscountPercent)
{
    HeldTotals t;
    for (const LineMoney &l : lines) {
        t.net += l.net;
        if (vat)
            t.tax += l.tax;
    }
    t.discount = percentOf(billDiscountPercent, t.net);
    t.sum = vat ? t.net + t.tax : t.net - t.discount;
    return t;
}

PrintedTotals printedTotals(const HeldTotals &held, bool vat)
{
    PrintedTotals p;
    p.net = shown(held.net);
    p.tax = vat ? shown(held.tax) : Money();
    p.discount = shown(held.discount);
    p.total = vat ? p.net + p.tax : p.net - p.discount;
    return p;
}

Money changeDue(Money received, Money printedTotal)
{
    return received - printedTotal;
}

QList<Money> allocate(const QList<Money> &held, Money target)
{
    QList<Money> out;
    out.reserve(held.size());
    Money sum;
    qsizetype largest = -1;
    for (qsizetype i = 0; i < held.size(); ++i) {
        out.append(shown(held.at(i)));
        sum += out.last();
        const qint64 size = std::llabs(held.at(i).units());
        if (largest < 0 || size > std::llabs(held.at(largest).units()))
            largest = i;
    }
    if (largest >= 0)
        out[largest] += target - sum;
    return out;
}

namespace {

// Only a difference that rounding can leave is moved: a header that
// disagrees with its lines by more (lines changed without their totals
// worked out again) keeps each line as it is shown alone.
QList<Money> allocateRounding(const QList<Money> &held, Money target)
{
    Money shownSum, heldSum;
    for (Money h : held) {
        shownSum += shown(h);
        heldSum += h;
    }
    const qint64 bound = 50 * qint64(held.size()) + 200; // half a satang a line, two satang for the header
    const qint64 apart = std::llabs((target - heldSum).units()) + std::llabs((shownSum - heldSum).units());
    if (apart > bound) {
        QList<Money> out;
        for (Money h : held)
            out.append(shown(h));
        return out;
    }
    return allocate(held, target);
}

} // namespace

HeldTotals heldTotalsOf(const StoredHeader &h)
{
    return {heldOf(h.total), heldOf(h.tax), heldOf(h.discount), heldOf(h.sumTotal)};
}

StoredHeader storedHeaderOf(QStringView invNo, double total, double tax, double discount, double sumTotal,
                            double custDisc)
{
    const QChar digit = invNo.size() > 4 ? invNo.at(4) : QChar();
    StoredHeader h;
    h.vat = digit == u'2' || digit == u'4' || digit == u'7';
    h.contract = digit == u'6' || digit == u'7';
    h.total = total;
    h.tax = tax;
    h.discount = discount;
    h.sumTotal = sumTotal;
    h.custDisc = custDisc;
    return h;
}

PrintedTotals printedTotalsOf(const StoredHeader &header)
{
    const HeldTotals held = heldTotalsOf(header);
    PrintedTotals p = printedTotals(held, header.vat);
    // A header whose parts do not make its total (a contract's financed
    // total, or a total filed without its parts) prints its total as filed.
    const Money made = header.vat ? held.net + held.tax : held.net - held.discount;
    if (header.contract || made != held.sum)
        p.total = shown(held.sum);
    return p;
}

QList<LineFigures> lineFigures(const StoredHeader &header, const QList<StoredLine> &lines)
{
    const PrintedTotals printed = printedTotalsOf(header);
    QList<Money> amounts, taxes, nets;
    amounts.reserve(lines.size());
    taxes.reserve(lines.size());
    nets.reserve(lines.size());
    const Decimal billDiscount = exactOf(header.custDisc);
    for (const StoredLine &l : lines) {
        const Money price = heldOf(l.price);
        amounts.append(price);
        if (header.vat)
            taxes.append(percentOf(exactOf(l.taxRate), price));
        else
            nets.append(lessPercent(price, billDiscount));
    }
    QList<LineFigures> out(lines.size());
    const QList<Money> a = allocateRounding(amounts, printed.net);
    if (header.vat) {
        const QList<Money> t = allocateRounding(taxes, printed.tax);
        for (qsizetype i = 0; i < out.size(); ++i)
            out[i] = {a.at(i), t.at(i), a.at(i) + t.at(i), a.at(i)};
    } else {
        const QList<Money> n = allocateRounding(nets, printed.total);
        for (qsizetype i = 0; i < out.size(); ++i)
            out[i] = {a.at(i), Money(), n.at(i), n.at(i)};
    }
    return out;
}

} // namespace Text
