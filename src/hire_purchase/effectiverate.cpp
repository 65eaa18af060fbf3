/*
 * Works out the effective annual rate a contract charges on the balance still owed: the rate at
 * which the installments, each paid on its due date with simple interest for the days since the
 * previous one, clear the principal exactly. daysBetween turns the dates into day spans,
 * effectiveAnnualRate finds the rate by bisection, and effectiveRate splits each installment into
 * interest and principal at that rate. splitTexts formats such a split in satang so the printed
 * principal parts add up to the principal. The two effectiveRateOf overloads gather the due dates
 * from a built schedule or from a saved contract.
 */
#include "hire_purchase/effectiverate.h"

#include "hire_purchase/schedule.h"

#include "text/money.h"
#include "text/thaitext.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace HirePurchase {
namespace {

constexpr double DaysInYear = 365.0;

// What is still owed after the last installment at rate r: zero at the
// effective rate, rising with r.
double balanceAfter(double principal, double installment, const QList<int> &days, double r)
{
    // Principal 1,000, installment 520 and two 30-day spans at r = 0 give 1,000 − 520 = 480, then
    // 480 − 520 = −40; a negative result means the installments overpay at that rate.
    double balance = principal;
    for (int d : days)
        balance = balance * (1 + r * d / DaysInYear) - installment;
    return balance;
}

bool noInterest(const Terms &t)
{
    // Any of these at zero or below means the contract charges no interest, and its rate is taken
    // as 0.
    return t.count <= 0 || t.principal <= 0 || t.installment <= 0 || t.interest <= 0;
}

} // namespace

std::optional<QList<int>> daysBetween(const QString &contractDate, const QStringList &dueDates)
{
    // An unreadable contract date or due date gives nullopt.
    QDate previous = Text::DateFromText(contractDate);
    if (!previous.isValid())
        return std::nullopt;
    QList<int> days;
    days.reserve(dueDates.size());
    for (const QString &due : dueDates) {
        const QDate d = Text::DateFromText(due);
        if (!d.isValid())
            return std::nullopt;
        const qint64 span = previous.daysTo(d);
        // A due date earlier than the one before counts zero days, and the reference date never
        // moves back, so no span is negative.
        days.append(int(std::max<qint64>(0, span)));
        previous = std::max(previous, d);
    }
    return days;
}

std::optional<double> effectiveAnnualRate(double principal, double installment, const QList<int> &days)
{
    if (days.isEmpty() || principal <= 0 || installment <= 0)
        return 0.0;
    const double atZero = balanceAfter(principal, installment, days, 0);
    // When the installments do not exceed the principal even at zero rate, the rate is 0; the
    // tolerance is scaled to the principal.
    if (atZero >= -1e-9 * principal)
        return 0.0;
    double lo = 0;
    double hi = 1;
    // hi doubles (1, 2, 4, …) until the balance at hi is no longer negative, so that lo and hi
    // bracket the rate. Past 1e4, a million percent a year, it gives up; this also happens when
    // every span is zero days, since the balance then never grows.
    while (balanceAfter(principal, installment, days, hi) < 0) {
        lo = hi;
        hi *= 2;
        // Beyond a million percent a year, or no time to run at all.
        if (hi > 1e4)
            return std::nullopt;
    }
    // Bisection: lo keeps the side where the installments overpay, and the loop stops after 200
    // halvings or when the bracket is narrower than 1e-14.
    for (int i = 0; i < 200 && hi - lo > 1e-14; ++i) {
        const double mid = (lo + hi) / 2;
        if (balanceAfter(principal, installment, days, mid) < 0)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

double flatRate(const Terms &t)
{
    // The flat rate as a fraction; a principal at zero or below gives 0.
    return t.principal > 0 ? t.interest / t.principal : 0;
}

QString ratePercentText(double rate)
{
    return Text::FormatDouble(rate * 100, u"##,##0.00");
}

QList<SplitTexts> splitTexts(const QList<InstallmentSplit> &schedule)
{
    // Rounded as every printed amount is, so that a half satang (common at
    // 7 % VAT) goes the way the receipt for the same installment takes it.
    const auto satang = [](double v) {
        const auto m = Text::Money::fromDouble(v);
        // Amounts go through Money display rounding and are then converted from money units to
        // satang; a value Money cannot hold is rounded directly from the double.
        return m ? m->rounded(2, Text::DisplayRounding).units() / (Text::Money::UnitsPerBaht / 100) : qRound64(v * 100);
    };
    const auto money = [](qint64 v) { return Text::FormatDouble(double(v) / 100, u"###,###,##0.00"); };
    QList<SplitTexts> out;
    if (schedule.isEmpty())
        return out;
    // The first row's principal part plus the balance left after it is the whole principal.
    const qint64 principal = satang(schedule.first().principal + schedule.first().balance);
    double running = 0;
    qint64 before = 0;
    for (qsizetype k = 0; k < schedule.size(); ++k) {
        const InstallmentSplit &s = schedule[k];
        running += s.principal;
        // The last part takes what is left, whatever the sum's last bit.
        const qint64 upTo = k + 1 == schedule.size() ? principal : satang(running);
        // Each part is the rounded running total minus the previous rounded total, so the parts
        // add up exactly: 1,000 split into three parts of 333.333 gives totals 333.33, 666.67 and
        // 1,000.00, and parts of 333.33, 333.34 and 333.33.
        const qint64 part = upTo - before;
        const qint64 vat = satang(s.vat);
        // In order: the principal part, the interest as the total less VAT less the part, the VAT,
        // and the principal still owed.
        out.append({money(part), money(satang(s.total) - vat - part), money(vat), money(principal - upTo)});
        before = upTo;
    }
    return out;
}

QString EffectiveRate::text() const
{
    return rate ? ratePercentText(*rate) + QStringLiteral(" %") : QStringLiteral("-");
}

bool EffectiveRate::exceeds(double ceilingPercent) const
{
    // A ceiling at zero or below means there is no ceiling; a rate that could not be found counts
    // as over any ceiling.
    if (ceilingPercent <= 0)
        return false;
    if (!rate)
        return true;
    // Compared as printed, so a contract shown at the ceiling passes.
    return std::round(*rate * 10000) > std::round(ceilingPercent * 100);
}

EffectiveRate effectiveRate(const Terms &t, const QString &contractDate, const QStringList &dueDates)
{
    EffectiveRate out;
    const std::optional<QList<int>> days = daysBetween(contractDate, dueDates);
    // A contract without interest takes rate 0 and still gets a schedule; otherwise, unreadable
    // dates or a rate not found return the result with no schedule.
    if (noInterest(t)) {
        out.rate = 0.0;
    } else {
        if (!days)
            return out;
        out.rate = effectiveAnnualRate(t.principal, t.installment, *days);
        if (!out.rate)
            return out;
    }
    if (t.count <= 0 || t.principal <= 0)
        return out;
    const double r = *out.rate;
    double balance = t.principal;
    for (qsizetype k = 0; k < dueDates.size(); ++k) {
        InstallmentSplit s;
        s.number = int(k) + 1;
        s.dueDate = dueDates[k];
        s.vat = t.installmentTax;
        s.total = t.installmentWithTax;
        // The last installment takes the remaining balance as its principal and the rest as
        // interest, so the balance ends at exactly 0.
        if (k + 1 == dueDates.size()) {
            s.principal = balance;
            s.interest = t.installment - balance;
        } else {
            // On the no-interest path the days may be unreadable; zero days then give zero
            // interest.
            const int d = days ? days->at(k) : 0;
            s.interest = balance * r * d / DaysInYear;
            s.principal = t.installment - s.interest;
        }
        balance -= s.principal;
        s.balance = k + 1 == dueDates.size() ? 0 : balance;
        out.schedule.append(s);
    }
    return out;
}

EffectiveRate effectiveRateOf(const Terms &terms, const QString &contractDate, const QString &firstDue,
                              const QString &period)
{
    QStringList dates;
    // Rows numbered 0 are left out, so only installment due dates count; a negative count is
    // treated as 0.
    for (const ScheduleRow &row : buildSchedule(contractDate, firstDue, period, std::max(0, terms.count), 0, 0))
        if (row.number > 0)
            dates << row.dueDate;
    return effectiveRate(terms, contractDate, dates);
}

EffectiveRate effectiveRateOf(const Contract &contract, const Terms &terms)
{
    // A contract with no saved schedule rows has its dates built from the header's date, the first
    // due date and custCre as the period.
    if (contract.schedule.isEmpty())
        return effectiveRateOf(terms, contract.header.invDate, contract.item.firstDue, contract.header.custCre);
    QStringList dates;
    for (const ScheduleEntry &e : contract.schedule)
        if (e.row.number > 0)
            dates << e.row.dueDate;
    return effectiveRate(terms, contract.header.invDate, dates);
}

} // namespace HirePurchase
