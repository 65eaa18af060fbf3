#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace HirePurchase {

// The payment periods in list order; a contract stores the text (CUST_CRE)
// and the window shows it by its index.
const QStringList &paymentPeriods();
constexpr int CashPeriodIndex = 0;
constexpr int DefaultPeriodIndex = 12;  // "1 ด.", monthly
// The index of a stored text; a text not in the list shows as "สด".
int periodIndex(const QString &text);
bool isCashPeriod(const QString &text);

// The due date after `previous` by one payment period. Periods in months keep
// the day of the first due date, limited to the month's length, so a 31st
// never drifts. A text that is not a date is returned unchanged.
QString advanceDueDate(const QString &previous, const QString &period, const QString &firstDue);

struct ScheduleRow
{
    int number = 0;      // FIN_COUNT: 0 the down payment, 1..n the installments
    double amount = 0;   // FIN_PRICE
    QString dueDate;     // FIN_DATE

    bool operator==(const ScheduleRow &) const = default;
};

// Row 0 (the down payment due on the contract date) and rows 1..n (each
// installment, the first on the first due date, the next ones a period apart).
QList<ScheduleRow> buildSchedule(const QString &contractDate, const QString &firstDue, const QString &period,
                                 int count, double downDue, double installment);

} // namespace HirePurchase
