#pragma once

#include "printing/pagesink.h"
#include "reports/performance.h"
#include "reports/runstatus.h"

#include <QDate>
#include <QStringList>

namespace Reports {

class ReportStore;

// The salesperson performance window without widgets: which date the period
// applies to, the period, everybody or one salesperson, and the runs these
// choices start.
class PerformanceController
{
public:
    explicit PerformanceController(const QDate &today = QDate::currentDate());

    PerformanceBasis basis() const { return m_basis; }
    PerformanceScope scope() const { return m_scope; }
    QString from() const { return m_from; }
    QString to() const { return m_to; }
    void setPeriod(const QString &from, const QString &to)
    {
        m_from = from;
        m_to = to;
    }
    QString periodCaption() const { return basisCaption(m_basis); }

    // Until the first run, each activation puts both choices back on their
    // first item.
    void activated();

    // "&ประมวลผล": everybody, then run.
    RunStatus processAll(const ReportStore &store, const Data::Progress &progress = {});
    // A change of " เลือกตาม": everybody, then run.
    RunStatus chooseBasis(PerformanceBasis basis, const ReportStore &store, const Data::Progress &progress = {});
    // A change of " แสดง ". One salesperson only after a run for everybody
    // that found documents; otherwise refused, back on everybody.
    RunStatus chooseScope(PerformanceScope scope, const ReportStore &store, const Data::Progress &progress = {});
    RunStatus chooseName(int index, const ReportStore &store, const Data::Progress &progress = {});

    const QStringList &names() const { return m_names; }
    int nameIndex() const { return m_nameIndex; }
    bool namesVisible() const { return m_scope == PerformanceScope::OneSalesperson; }
    bool hasRun() const { return m_runs > 0; }
    const PerformanceResult &result() const { return m_result; }
    Data::ReportTable table() const { return performanceTable(m_result); }

private:
    RunStatus run(const ReportStore &store, const Data::Progress &progress);

    PerformanceBasis m_basis = PerformanceBasis::DocumentDate;
    PerformanceScope m_scope = PerformanceScope::Everybody;
    QString m_from, m_to;
    QStringList m_names;
    int m_nameIndex = -1;
    bool m_everybodyFound = false;
    int m_runs = 0;
    PerformanceResult m_result;
};

} // namespace Reports
