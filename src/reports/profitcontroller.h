#pragma once

#include "reports/incomeexpense.h"
#include "reports/runstatus.h"

#include <QDate>

namespace Reports {

class ReportStore;

// The income and expense window without widgets.
class ProfitController
{
public:
    explicit ProfitController(const QDate &today = QDate::currentDate());

    QString from() const { return m_from; }
    QString to() const { return m_to; }
    void setFrom(const QString &from) { m_from = from; }
    void setTo(const QString &to) { m_to = to; }
    // A click in the start box: the end moves to the last day of the start's month.
    void startBoxClicked();
    // A start date chosen in the calendar: the end becomes the same date.
    void startPicked(const QString &date);

    RunStatus process(const ReportStore &store, const Data::Progress &progress = {});
    const LedgerResult &result() const { return m_result; }
    QString incomeFigure() const;
    QString expenseFigure() const;
    QString differenceFigure() const;

private:
    QString m_from, m_to;
    LedgerResult m_result;
};

} // namespace Reports
