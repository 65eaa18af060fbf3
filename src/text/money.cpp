/*
 * Exact decimal arithmetic on a 128-bit mantissa with a power-of-ten scale, and Money as a 64-bit
 * count of ten-thousandths of a baht built on it. Text and doubles come in through parse and
 * fromDouble, which both pass their digit strings to decimalFromDigits, so rounding happens once
 * from the full digits. Arithmetic results go through fromParts, which caps the scale at MaxScale
 * with half-even rounding. Money is made from a Decimal by rounding to four places and checking
 * ±Max. FormatNumber renders either type through a picture pattern of #, 0, comma and point.
 */
#include "text/money.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Text {
namespace {

using Int128 = Decimal::Int128;
__extension__ typedef unsigned __int128 UInt128;

// Every bit of the unsigned type shifted right once clears only the sign bit, giving the largest
// signed 128-bit value.
constexpr Int128 int128Max() { return Int128(~UInt128(0) >> 1); }

constexpr int MaxPow = 38;

// Pow10[i] is 10^i for i from 0 to 38, built at compile time. 10^38 is the largest power of ten
// below int128Max, which is about 1.7 × 10^38.
constexpr std::array<Int128, MaxPow + 1> makePowers()
{
    std::array<Int128, MaxPow + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= MaxPow; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr auto Pow10 = makePowers();

Int128 abs128(Int128 v) { return v < 0 ? -v : v; }

// Overflow checks done by hand: clang's 128-bit multiply-overflow builtin needs
// a runtime helper that the GNU runtime does not provide.
bool mulFits(Int128 a, Int128 b)
{
    if (a == 0 || b == 0)
        return true;
    // Divides instead of forming the product, so the test itself cannot wrap. For a = 10^20 and b
    // = 10^19, int128Max / 10^19 is about 1.7 × 10^19, so the check fails.
    return abs128(a) <= int128Max() / abs128(b);
}

bool addFits(Int128 a, Int128 b)
{
    // The allowed range is ±int128Max, which leaves out the most negative value so that negating a
    // result stays in range.
    if (b > 0)
        return a <= int128Max() - b;
    return a >= -int128Max() - b;
}

// Multiplies by 10^places so callers can align scales. Returns nullopt for a negative count, a
// count above 38, or a product that would overflow.
std::optional<Int128> scaleUp(Int128 v, int places)
{
    if (places == 0)
        return v;
    if (places < 0 || places > MaxPow || !mulFits(v, Pow10[places]))
        return std::nullopt;
    return v * Pow10[places];
}

// v / 10^places, rounded with mode. Values never reach the most negative
// Int128, so negation is safe.
Int128 divRound(Int128 v, int places, RoundingMode mode)
{
    if (places <= 0)
        return v;
    Int128 q = 0;
    Int128 r = v;
    bool half = false, aboveHalf = false;
    // Powers above 10^38 do not fit, so the quotient is zero and the whole value counts as the
    // dropped remainder.
    if (places <= MaxPow) {
        const Int128 d = Pow10[places];
        q = v / d;
        r = v % d;
        const Int128 twice = abs128(r) * 2; // |r| < 10^38, twice fits
        // Compares the dropped part with half the divisor. For v = 125 and places 1, r = 5, twice
        // is 10 and equals d, so half is true.
        half = twice == d;
        aboveHalf = twice > d;
    } else {
        // |v| < 1.8 × 10^38, far below half of 10^39.
        q = 0;
        r = v;
    }
    if (r == 0)
        return q;
    const bool negative = v < 0;
    // Truncating division has already moved q toward zero, so the other neighbour is one step
    // further out.
    const Int128 away = negative ? q - 1 : q + 1;
    switch (mode) {
    case RoundingMode::TowardZero:
        return q;
    case RoundingMode::Floor:
        // For v = -125 and places 1, q = -12 and r = -5, so Floor returns -13.
        return negative ? q - 1 : q;
    case RoundingMode::Ceiling:
        return negative ? q : q + 1;
    case RoundingMode::HalfAwayFromZero:
        return (half || aboveHalf) ? away : q;
    case RoundingMode::HalfEven:
        // Ties go to the even quotient: 125 at one place gives q = 12, kept as 12, while 135 gives
        // odd q = 13, which becomes 14.
        if (aboveHalf)
            return away;
        if (half)
            return (q % 2 == 0) ? q : away;
        return q;
    }
    return q;
}

QString digitsOf(Int128 v)
{
    // v >= 0
    char buf[48];
    int n = 0;
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    QString s;
    s.reserve(n);
    while (n > 0)
        s.append(QLatin1Char(buf[--n]));
    return s;
}

} // namespace

// Money counts ten-thousandths, so its units become the mantissa at scale 4: 12345 units read as
// 1.2345.
Decimal::Decimal(Money money) : m_mantissa(money.units()), m_scale(4) {}

std::optional<Decimal> Decimal::fromParts(Int128 mantissa, int scale)
{
    // Refuses the most negative mantissa, so abs128 and negation of a stored value stay in range.
    if (mantissa == -int128Max() - 1)
        return std::nullopt;
    // A negative scale is folded into the mantissa: mantissa 5 at scale -2 becomes 500 at scale 0.
    while (scale < 0) {
        if (!mulFits(mantissa, 10))
            return std::nullopt;
        mantissa *= 10;
        ++scale;
    }
    // Exact trailing zeros go first, so a value above MaxScale loses nothing when it can. Only the
    // digits still in excess are rounded half-even.
    while (scale > MaxScale && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    Decimal d;
    if (scale > MaxScale) {
        mantissa = divRound(mantissa, scale - MaxScale, RoundingMode::HalfEven);
        scale = MaxScale;
    }
    d.m_mantissa = mantissa;
    d.m_scale = scale;
    return d;
}

namespace detail {

// Builds a value from ASCII digit strings, rounding once from the full text.
std::optional<Decimal> decimalFromDigits(bool negative, QStringView intDigits, QStringView fracDigits,
                                         int maxScale, RoundingMode mode)
{
    // Leading zeros are stripped before the length check, so "000123" counts as three digits.
    // Below 10^27 the unchecked integer loop cannot overflow; fraction digits are checked one by
    // one.
    while (!intDigits.isEmpty() && intDigits.front() == u'0')
        intDigits = intDigits.mid(1);
    if (intDigits.size() > 27)
        return std::nullopt;
    // Trailing zeros of the fraction change nothing.
    while (!fracDigits.isEmpty() && fracDigits.back() == u'0')
        fracDigits.chop(1);
    // keep becomes the scale. Fraction digits beyond it only decide the rounding.
    const int keep = int(std::min<qsizetype>(fracDigits.size(), maxScale));
    Int128 m = 0;
    for (QChar c : intDigits)
        m = m * 10 + (c.unicode() - u'0');
    for (int i = 0; i < keep; ++i) {
        if (!mulFits(m, 10) || !addFits(m * 10, 9))
            return std::nullopt;
        m = m * 10 + (fracDigits[i].unicode() - u'0');
    }
    // Trailing zeros are already stripped, so any dropped tail holds a non-zero digit, and Floor
    // and Ceiling can step without looking at it. m is still the magnitude here and the sign is
    // applied afterwards, so "up" means one more in magnitude.
    if (fracDigits.size() > keep) {
        const int first = fracDigits[keep].unicode() - u'0';
        bool restNonZero = false;
        for (qsizetype i = keep + 1; i < fracDigits.size(); ++i)
            restNonZero = restNonZero || fracDigits[i] != u'0';
        bool up = false;
        switch (mode) {
        case RoundingMode::TowardZero: up = false; break;
        case RoundingMode::Floor: up = negative; break;
        case RoundingMode::Ceiling: up = !negative; break;
        case RoundingMode::HalfAwayFromZero: up = first >= 5; break;
        case RoundingMode::HalfEven:
            // With m = 12, a dropped "5" alone keeps 12, and a dropped "51" gives 13.
            up = first > 5 || (first == 5 && (restNonZero || m % 2 == 1));
            break;
        }
        if (up) {
            if (!addFits(m, 1))
                return std::nullopt;
            m += 1;
        }
    }
    return Decimal::fromParts(negative ? -m : m, keep);
}

} // namespace detail

// Accepts an optional sign, ASCII digits and at most one point. ".5", "5." and "-0.25" parse; ".",
// "1e3", "1,000" and "1.2.3" do not.
std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView intDigits = point < 0 ? text : text.left(point);
    const QStringView fracDigits = point < 0 ? QStringView() : text.mid(point + 1);
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    for (QStringView part : {intDigits, fracDigits})
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
    return detail::decimalFromDigits(negative, intDigits, fracDigits, MaxScale, RoundingMode::HalfEven);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    // The 10^27 bound matches the 27 integer digits that decimalFromDigits accepts.
    if (!std::isfinite(value) || std::fabs(value) >= 1e27)
        return std::nullopt;
    if (value == 0)
        return Decimal();
    // Most stored amounts are exact in ten-thousandths. Below 10^9 the spacing
    // of doubles is far finer than 0.0001, so when the nearest four-decimal
    // number reads back as the same double it is the shortest digits' value.
    if (std::fabs(value) < 1e9) {
        // Example: 0.1 × 10000 rounds to 1000, and 1000 / 10000 reads back as 0.1. The loop then
        // trims this to mantissa 1 at scale 1.
        const double units = std::nearbyint(value * 10000.0);
        if (units / 10000.0 == value) {
            // Trailing zeros dropped in 64 bits: 128-bit division is slow.
            qint64 mantissa = qint64(units);
            int scale = 4;
            while (scale > 0 && mantissa % 10 == 0) {
                mantissa /= 10;
                --scale;
            }
            return fromParts(Int128(mantissa), mantissa == 0 ? 0 : scale);
        }
    }
    char buf[64];
    // Scientific form with no precision gives the shortest digits that read back as the same
    // double.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (res.ec != std::errc())
        return std::nullopt;
    // "-d.ddde-XX"
    const char *p = buf;
    const char *end = res.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    QString digits;
    while (p < end && *p != 'e') {
        if (*p != '.')
            digits.append(QLatin1Char(*p));
        ++p;
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // from_chars does not take a leading '+', so it is skipped; a '-' exponent is read as
        // negative.
        std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
    }
    // value = d.ddd × 10^exponent; the integer part has exponent + 1 digits.
    const int intCount = exponent + 1;
    QString intDigits, fracDigits;
    // Example: 1.25e-3 has digits "125" and intCount -2, so the fraction is "00125". 1.5e+10 has
    // intCount 11, so "15" is padded to eleven integer digits.
    if (intCount <= 0) {
        fracDigits = QString(-intCount, u'0') + digits;
    } else if (intCount >= digits.size()) {
        intDigits = digits + QString(intCount - digits.size(), u'0');
    } else {
        intDigits = digits.left(intCount);
        fracDigits = digits.mid(intCount);
    }
    return detail::decimalFromDigits(negative, intDigits, fracDigits, DoubleScale, RoundingMode::HalfEven);
}

// Aligns both to the larger scale. 1.5 (15 at scale 1) plus 0.25 (25 at scale 2) becomes 150 + 25
// = 175 at scale 2.
std::optional<Decimal> Decimal::add(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto x = scaleUp(a.m_mantissa, scale - a.m_scale);
    const auto y = scaleUp(b.m_mantissa, scale - b.m_scale);
    if (!x || !y || !addFits(*x, *y))
        return std::nullopt;
    return fromParts(*x + *y, scale);
}

std::optional<Decimal> Decimal::subtract(const Decimal &a, const Decimal &b)
{
    Decimal negB = b;
    negB.m_mantissa = -b.m_mantissa;
    return add(a, negB);
}

// Mantissas multiply and scales add: 1.5 × 0.25 is 15 × 25 = 375 at scale 3. fromParts rounds when
// the scale sum exceeds MaxScale.
std::optional<Decimal> Decimal::multiply(const Decimal &a, const Decimal &b)
{
    if (!mulFits(a.m_mantissa, b.m_mantissa))
        return std::nullopt;
    return fromParts(a.m_mantissa * b.m_mantissa, a.m_scale + b.m_scale);
}

// Moves the point left by raising the scale and leaves the mantissa alone. percent uses 2 places
// to turn a percentage into a fraction.
std::optional<Decimal> Decimal::dividedByPowerOfTen(int places) const
{
    if (places < 0 || places > MaxPow)
        return std::nullopt;
    return fromParts(m_mantissa, m_scale + places);
}

// A value with no more places than asked comes back unchanged, so rounding never adds trailing
// zeros.
Decimal Decimal::rounded(int decimals, RoundingMode mode) const
{
    decimals = std::clamp(decimals, 0, MaxScale);
    if (m_scale <= decimals)
        return *this;
    Decimal d;
    d.m_mantissa = divRound(m_mantissa, m_scale - decimals, mode);
    d.m_scale = decimals;
    return d;
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    while (d.m_scale > 0 && d.m_mantissa % 10 == 0) {
        d.m_mantissa /= 10;
        --d.m_scale;
    }
    // Zero always ends at scale 0, so it has a single text form.
    if (d.m_mantissa == 0)
        d.m_scale = 0;
    return d;
}

double Decimal::toDouble() const
{
    // Reading the plain text gives the double nearest the exact decimal.
    const QByteArray text = toPlainText().toLatin1();
    double v = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), v);
    return v;
}

// Example: mantissa -5 at scale 3 pads "5" to "0005", inserts the point to give "0.005", then
// prepends the sign.
QString Decimal::toPlainText() const
{
    const Decimal d = normalized();
    QString digits = digitsOf(abs128(d.m_mantissa));
    if (d.m_scale > 0) {
        if (digits.size() <= d.m_scale)
            digits.prepend(QString(d.m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - d.m_scale, u'.');
    }
    if (d.m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    // Signs are compared first, then integer parts, then remainders brought to a common scale.
    // This never scales a whole mantissa up, which could overflow. For 1.5 and 1.25 both integer
    // parts are 1 and the fractions are 50 and 25.
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    const Int128 ai = a.m_mantissa / Pow10[a.m_scale];
    const Int128 bi = b.m_mantissa / Pow10[b.m_scale];
    if (ai != bi)
        return ai < bi ? -1 : 1;
    const int scale = std::max(a.m_scale, b.m_scale);
    const Int128 af = (a.m_mantissa % Pow10[a.m_scale]) * Pow10[scale - a.m_scale];
    const Int128 bf = (b.m_mantissa % Pow10[b.m_scale]) * Pow10[scale - b.m_scale];
    return af < bf ? -1 : (af > bf ? 1 : 0);
}

std::optional<Money> Money::fromWhole(qint64 baht)
{
    // Divides Max rather than multiplying baht, so the range check cannot overflow.
    if (baht > Max / UnitsPerBaht || baht < -(Max / UnitsPerBaht))
        return std::nullopt;
    return Money(baht * UnitsPerBaht);
}

std::optional<Money> Money::fromDecimal(const Decimal &value, RoundingMode mode)
{
    // After rounding to four places, scaleUp only appends zeros: 1.5 (15 at scale 1) becomes 15000
    // units.
    const Decimal r = value.rounded(4, mode);
    const auto units = scaleUp(r.mantissa(), 4 - r.scale());
    if (!units || *units > Max || *units < -Max)
        return std::nullopt;
    return Money(qint64(*units));
}

std::optional<Money> Money::fromDouble(double value)
{
    // Reports read millions of stored amounts. Below 10^7 a double and its
    // shortest digits differ by far less than 10^-7 ten-thousandths, so
    // unless it lies that close to half a unit both round to the same unit.
    if (std::fabs(value) < 1e7) {
        const double units = value * 10000.0;
        const double below = std::floor(units);
        // Away from the midpoint, rounding to the nearest unit agrees with the exact path. Near
        // it, the decimal path decides the half-even tie.
        if (std::fabs(units - below - 0.5) > 1e-3)
            return Money(qint64(units - below < 0.5 ? below : below + 1));
    }
    const auto d = Decimal::fromDouble(value);
    if (!d)
        return std::nullopt;
    return fromDecimal(*d, RoundingMode::HalfEven);
}

std::optional<Money> Money::parse(QStringView text)
{
    const auto d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    return fromDecimal(*d, RoundingMode::HalfEven);
}

std::optional<Money> Money::product(const Decimal &a, const Decimal &b, RoundingMode mode)
{
    const auto p = Decimal::multiply(a, b);
    if (!p)
        return std::nullopt;
    return fromDecimal(*p, mode);
}

// Computes rate × base / 100 exactly and rounds once: rate 7 on base 250.00 gives 1750.00 / 100 =
// 17.5 baht.
std::optional<Money> Money::percent(const Decimal &rate, const Decimal &base, RoundingMode mode)
{
    const auto p = Decimal::multiply(rate, base);
    if (!p)
        return std::nullopt;
    const auto q = p->dividedByPowerOfTen(2);
    if (!q)
        return std::nullopt;
    return fromDecimal(*q, mode);
}

std::optional<Money> Money::percentOfProduct(const Decimal &rate, const Decimal &a, const Decimal &b,
                                             RoundingMode mode)
{
    // The product is exact, so only the final Money is rounded.
    const auto ab = Decimal::multiply(a, b);
    if (!ab)
        return std::nullopt;
    return percent(rate, *ab, mode);
}

Money Money::rounded(int decimals, RoundingMode mode) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int places = 4 - decimals;
    // Example: 123456 units (12.3456) at 2 decimals HalfEven gives places 2 and divRound 1235, so
    // 123500 units (12.35).
    return Money(qint64(divRound(m_units, places, mode) * Pow10[places]));
}

QString Money::toPlainText() const { return toDecimal().toPlainText(); }

QString Money::format(QStringView pattern, RoundingMode mode) const
{
    return FormatNumber(*this, pattern, mode);
}

std::optional<Money> Money::checkedAdd(Money a, Money b)
{
    const qint64 s = a.m_units + b.m_units; // both within ±Max: cannot overflow
    if (s > Max || s < -Max)
        return std::nullopt;
    return Money(s);
}

std::optional<Money> Money::checkedSubtract(Money a, Money b) { return checkedAdd(a, -b); }

// Prefix and suffix are the text before the first and after the last of #, 0, comma and point.
// With "#,##0.0# THB", the core is "#,##0.0#" and the suffix is " THB".
QString FormatNumber(const Decimal &value, QStringView pattern, RoundingMode mode)
{
    if (pattern.isEmpty())
        return value.toPlainText();
    auto isPicture = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype first = 0;
    while (first < pattern.size() && !isPicture(pattern[first]))
        ++first;
    qsizetype last = pattern.size();
    while (last > first && !isPicture(pattern[last - 1]))
        --last;
    const QStringView prefix = pattern.left(first);
    const QStringView suffix = pattern.mid(last);
    const QStringView core = pattern.mid(first, last - first);

    const qsizetype point = core.indexOf(u'.');
    const QStringView intPic = point < 0 ? core : core.left(point);
    const QStringView fracPic = point < 0 ? QStringView() : core.mid(point + 1);

    bool grouping = false;
    int intPlaces = 0, minInt = -1;
    for (QChar c : intPic) {
        if (c == u',') {
            grouping = true;
        } else if (c == u'#' || c == u'0') {
            if (c == u'0' && minInt < 0)
                minInt = intPlaces;
            ++intPlaces;
        }
    }
    // minInt counts the positions from the first 0 to the end. In "#,##0" there are 4 places and
    // the first 0 is at index 3, so minInt is 1.
    minInt = minInt < 0 ? 0 : intPlaces - minInt;
    // maxFrac counts every fraction place, and minFrac reaches the last 0: "0.0#" gives maxFrac 2
    // and minFrac 1.
    int maxFrac = 0, minFrac = 0;
    for (QChar c : fracPic) {
        if (c == u'#' || c == u'0') {
            ++maxFrac;
            if (c == u'0')
                minFrac = maxFrac;
        }
    }

    // rounded does not pad, so the fraction is padded to maxFrac and then trimmed back to minFrac.
    // For 1234.5 with "#,##0.0#", "5" becomes "50", then "5", and the output is "1,234.5".
    const Decimal r = value.rounded(maxFrac, mode);
    const Int128 m = r.mantissa();
    QString digits = digitsOf(abs128(m));
    if (digits.size() <= r.scale())
        digits.prepend(QString(r.scale() - digits.size() + 1, u'0'));
    QString intDigits = digits.left(digits.size() - r.scale());
    QString fracDigits = digits.right(r.scale());
    fracDigits.append(QString(maxFrac - fracDigits.size(), u'0'));
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    while (intDigits.size() > 1 && intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    // With no 0 in the integer picture, a zero integer part is dropped: "#.00" prints 0.5 as
    // ".50".
    if (intDigits == u"0" && minInt == 0)
        intDigits.clear();
    if (intDigits.size() < minInt)
        intDigits.prepend(QString(minInt - intDigits.size(), u'0'));
    if (grouping) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, u',');
    }
    QString out;
    // The sign comes from the rounded mantissa, so -0.004 at two places prints with no minus. The
    // minus goes before the prefix.
    if (m < 0)
        out += u'-';
    out += prefix;
    out += intDigits;
    if (!fracDigits.isEmpty()) {
        out += u'.';
        out += fracDigits;
    }
    out += suffix;
    return out;
}

QString FormatNumber(Money value, QStringView pattern, RoundingMode mode)
{
    return FormatNumber(value.toDecimal(), pattern, mode);
}

QString FormatDouble(double value, QStringView pattern, RoundingMode mode)
{
    const auto d = Decimal::fromDouble(value);
    // Values fromDouble refuses fall back to 15 significant digits; NaN and infinity give an empty
    // string.
    if (!d)
        return std::isfinite(value) ? QString::number(value, 'g', 15) : QString();
    return FormatNumber(*d, pattern, mode);
}

QString PlainNumber(double value)
{
    const auto d = Decimal::fromDouble(value);
    if (!d)
        return std::isfinite(value) ? QString::number(value, 'g', 15) : QString();
    return d->toPlainText();
}

} // namespace Text
