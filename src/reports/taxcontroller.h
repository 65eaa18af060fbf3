#pragma once

#include "data/businesssettings.h"
#include "printing/pagesink.h"
#include "reports/runstatus.h"
#include "reports/tax.h"
#include "reports/taxrd.h"

#include <QDate>
#include <QStringList>

namespace Reports {

class ReportStore;

// A tax report window without widgets. The month and year are texts as
// typed; a run checks them first. Once the window has been processed, a new
// choice in either box runs the report again; before that it does nothing.
class TaxController
{
public:
    explicit TaxController(TaxKind kind, const QDate &today = QDate::currentDate());

    TaxKind kind() const { return m_kind; }
    const TaxTexts &texts() const { return taxTexts(m_kind); }
    static QStringList monthItems();
    // "2539" up to the year after today's, so the current years can be chosen.
    QStringList yearItems() const;

    QString monthText() const { return m_month; }
    QString yearText() const { return m_year; }
    void setMonthText(const QString &text) { m_month = text; }
    void setYearText(const QString &text) { m_year = text; }

    // "ประมวลผล": marks the window processed and runs.
    RunStatus process(const ReportStore &store, const Data::Progress &progress = {});
    // A choice in, or leaving, the month or year box: runs only once
    // processed, and only when the month or year differs from the last run.
    std::optional<RunStatus> choiceChanged(const ReportStore &store, const Data::Progress &progress = {});

    bool processed() const { return m_processed; }
    const TaxResult &result() const { return m_result; }
    // A month without documents prints too: a registered business files a
    // nil return, headings and 0.00 totals.
    bool reportEnabled() const { return m_processed; }
    bool reportVisible() const { return true; }
    QString totalFigure() const { return taxFigure(m_result.totals.total); }
    QString taxTotalFigure() const { return taxFigure(m_result.totals.tax); }
    QString grandFigure() const { return taxFigure(m_result.totals.sumTotal); }

    // Which printout and grid: the reference list, or the Revenue
    // Department's columns ("แบบกรมสรรพากร") over the same rows.
    enum class Form { Reference, RevenueDepartment };
    static QStringList formCaptions();
    Form form() const { return m_form; }
    void setForm(Form form) { m_form = form; }

    Data::ReportTable table() const;

private:
    RunStatus run(const ReportStore &store, const Data::Progress &progress);

    TaxKind m_kind;
    QDate m_today;
    QString m_month, m_year;
    QString m_lastRun; // month and year of the last run
    TaxResult m_result;
    bool m_processed = false;
    Form m_form = Form::Reference;
};

} // namespace Reports
