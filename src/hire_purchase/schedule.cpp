/*
 * Turns a payment-period text into a step of days or months and builds a contract's due dates from
 * it. stepOf parses a count, a space and a unit. advanceDueDate adds one step to a date written in
 * Thai text form, with the year in the Buddhist era. buildSchedule chains advanceDueDate from the
 * first due date, one row per installment after the down-payment row.
 */
#include "hire_purchase/schedule.h"

#include "text/thaitext.h"

namespace HirePurchase {
namespace {

struct Step
{
    int days = 0;
    int months = 0;
};

// "สด" and anything unknown: no step.
Step stepOf(const QString &period)
{
    const QString t = period.trimmed();
    const int space = t.indexOf(QLatin1Char(' '));
    // No space, or a space at the start, means there is no count, so "สด" gives no step.
    if (space <= 0)
        return {};
    bool ok = false;
    const int n = t.left(space).toInt(&ok);
    // Negative counts are refused. "0 ด." parses to a zero step, which advanceDueDate treats as no
    // step and so leaves the date unchanged.
    if (!ok || n < 0)
        return {};
    const QString unit = t.mid(space + 1);
    if (unit == QStringLiteral("ว."))
        return {n, 0};
    if (unit == QStringLiteral("ด."))
        return {0, n};
    return {};
}

} // namespace

const QStringList &paymentPeriods()
{
    static const QStringList periods{
        QStringLiteral("สด"),    QStringLiteral("1 ว."),  QStringLiteral("2 ว."),  QStringLiteral("3 ว."),
        QStringLiteral("7 ว."),  QStringLiteral("15 ว."), QStringLiteral("30 ว."), QStringLiteral("45 ว."),
        QStringLiteral("60 ว."), QStringLiteral("90 ว."), QStringLiteral("120 ว."), QStringLiteral("0 ด."),
        QStringLiteral("1 ด."),  QStringLiteral("2 ด."),  QStringLiteral("3 ด."),  QStringLiteral("4 ด."),
        QStringLiteral("5 ด."),  QStringLiteral("6 ด."),
    };
    return periods;
}

int periodIndex(const QString &text)
{
    const int i = paymentPeriods().indexOf(text);
    return i < 0 ? CashPeriodIndex : i;
}

bool isCashPeriod(const QString &text)
{
    return periodIndex(text) == CashPeriodIndex;
}

QString advanceDueDate(const QString &previous, const QString &period, const QString &firstDue)
{
    const Step step = stepOf(period);
    const QDate prev = Text::DateFromText(previous);
    if (!prev.isValid() || (step.days == 0 && step.months == 0))
        return previous;
    // Day periods simply add days; month periods go through the day rules below.
    if (step.days > 0)
        return Text::ThaiDate(prev.addDays(step.days));
    const QDate first = Text::DateFromText(firstDue);
    // For example, with a first due date on the 31st and a previous date of 30 April plus one
    // month, the result is 31 May, not 30.
    int day = first.isValid() ? first.day() : prev.day();
    int month = prev.month() + step.months;
    // The year is written in the Buddhist era, 543 above the QDate year.
    int year = prev.year() + 543;
    // One wrap covers any step of up to 12 months.
    if (month > 12) {
        month -= 12;
        ++year;
    }
    // A day of 31 in a 30-day month becomes 30. In February a day of 29 or more becomes 28, or 29
    // in a leap Buddhist year.
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 29)
        day = 30;
    else if (month == 2 && day > 28)
        day = Text::IsLeapBuddhistYear(year) ? 29 : 28;
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QList<ScheduleRow> buildSchedule(const QString &contractDate, const QString &firstDue, const QString &period,
                                 int count, double downDue, double installment)
{
    QList<ScheduleRow> rows;
    rows.reserve(count + 1);
    rows.append({0, downDue, contractDate});
    QString due = firstDue;
    // Installment 1 takes firstDue as given, and each later one steps from the one before. Monthly
    // from 31/01 therefore gives the 28th or 29th of February, then 31/03 again. A count of 0 or
    // less yields only row 0.
    for (int k = 1; k <= count; ++k) {
        if (k > 1)
            due = advanceDueDate(due, period, firstDue);
        rows.append({k, installment, due});
    }
    return rows;
}

} // namespace HirePurchase
