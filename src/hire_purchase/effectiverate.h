#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/contractterms.h"

#include <QList>
#include <QString>

#include <optional>

namespace HirePurchase {

// The effective annual interest rate of a contract: the rate at which the
// installments before VAT, on their due dates, discount to the principal (the
// price after discount less the down payment). Interest runs on the balance
// still owed, for the actual days between due dates over a 365-day year, as
// lenders in Thailand quote a reducing-balance rate.

// Days from the contract date to the first due date, then between due dates;
// nullopt when a date cannot be read. A due date before the one it follows
// counts as the same day.
std::optional<QList<int>> daysBetween(const QString &contractDate, const QStringList &dueDates);

// The rate as a fraction a year (0.2 is 20 %). 0 when nothing is financed,
// there are no installments or there is no interest; nullopt when the
// installments fall due with no time to run (all on the contract date) yet
// carry interest, or no rate repays the principal.
std::optional<double> effectiveAnnualRate(double principal, double installment, const QList<int> &days);

// One installment split under the effective rate.
struct InstallmentSplit
{
    int number = 0;      // 1..n
    QString dueDate;
    double principal = 0;
    double interest = 0;
    double vat = 0;
    double total = 0;    // principal + interest + VAT: the installment with tax
    double balance = 0;  // principal still owed after it

    bool operator==(const InstallmentSplit &) const = default;
};

struct EffectiveRate
{
    std::optional<double> rate;        // fraction a year, as above
    QList<InstallmentSplit> schedule;  // empty when the rate is unknown

    // "41.27 %", "0.00 %", or "-" when unknown.
    QString text() const;
    // Above a ceiling given in percent a year (0: none). An unknown rate with
    // interest counts as above any ceiling.
    bool exceeds(double ceilingPercent) const;
};

// The rate and the split of every installment. The principal parts add up to
// the principal: the last one takes what is left.
EffectiveRate effectiveRate(const Terms &terms, const QString &contractDate, const QStringList &dueDates);

// The same for a contract being entered (due dates as the schedule will be
// built) and for a stored one (its schedule rows as filed).
EffectiveRate effectiveRateOf(const Terms &terms, const QString &contractDate, const QString &firstDue,
                              const QString &period);
EffectiveRate effectiveRateOf(const Contract &contract, const Terms &terms);

// The flat rate as the contract states it: interest over principal, for the
// whole contract, as a fraction (0.12 is 12 %); 0 without a principal.
double flatRate(const Terms &terms);

// The rate in percent a year as printed, two decimals ("41.27").
QString ratePercentText(double rate);

// The splits as a form prints them, "###,###,##0.00" each. Each principal
// part is the rounded running total less the one before, so the printed parts
// add up to the principal, the last balance is 0.00 and each row's principal,
// interest and VAT add up to its printed installment.
struct SplitTexts
{
    QString principal;
    QString interest;
    QString vat;
    QString balance;

    bool operator==(const SplitTexts &) const = default;
};
QList<SplitTexts> splitTexts(const QList<InstallmentSplit> &schedule);

} // namespace HirePurchase
