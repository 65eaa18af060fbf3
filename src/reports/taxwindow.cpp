/*
 * Runs a month's sales or purchase tax list in a window with month and Buddhist year boxes, a
 * choice between the reference form and the Revenue Department form, and a totals panel.
 * Processing and box changes go through runStep. It copies the box texts into the controller,
 * opens the store on first need, runs the step under a busy job and passes any status to afterRun,
 * which reports it, rewrites the boxes and shows the table and figures. The controller holds the
 * result and the chosen form, from which previewReport and exportTable pick their output.
 */
#include "reports/taxwindow.h"

#include "printing/reporttablemodel.h"
#include "reports/messages.h"
#include "reports/reportstore.h"
#include "reports/reportwindowsupport.h"
#include "reports/taxform.h"
#include "text/prompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace Reports {

namespace {

QComboBox *choiceBox(const QStringList &items, const QString &text, const QString &name, QWidget *parent)
{
    // The box is editable with NoInsert, so typed text is never added to the list. findText gives
    // -1 for text not in the list, which leaves no item selected, and setEditText still shows the
    // text.
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
    box->setMaxVisibleItems(12);
    // Completing "1" to "10" would turn January into October.
    box->setCompleter(nullptr);
    return box;
}

} // namespace

TaxWindow::TaxWindow(TaxKind kind, QWidget *parent)
    : Printing::ReportWindow(taxTexts(kind).caption, parent), m_controller(kind)
{
    m_month = choiceBox(TaxController::monthItems(), m_controller.monthText(), QStringLiteral("monthBox"), this);
    m_year = choiceBox(m_controller.yearItems(), m_controller.yearText(), QStringLiteral("yearBox"), this);
    auto *row = new QHBoxLayout;
    auto *monthLabel = new QLabel(m_controller.texts().monthLabel, this);
    monthLabel->setBuddy(m_month);
    auto *yearLabel = new QLabel(QStringLiteral("พ.ศ."), this);
    yearLabel->setBuddy(m_year);
    row->addWidget(monthLabel);
    row->addWidget(m_month);
    row->addSpacing(12);
    row->addWidget(yearLabel);
    row->addWidget(m_year);
    row->addSpacing(24);
    // The printout beside the reference list: the Revenue Department's columns.
    m_form = new QButtonGroup(this);
    const QStringList forms = TaxController::formCaptions();
    // Button ids equal the caption index: 0 is the reference form and 1 the Revenue Department
    // form, which is the mapping chooseForm relies on. The first button starts checked.
    for (int i = 0; i < forms.size(); ++i) {
        auto *r = new QRadioButton(forms.at(i), this);
        r->setObjectName(i == 0 ? QStringLiteral("referenceForm") : QStringLiteral("rdForm"));
        r->setChecked(i == 0);
        m_form->addButton(r, i);
        row->addWidget(r);
    }
    row->addStretch(1);
    choicesArea()->addLayout(row);

    QPushButton *process = addButton(QStringLiteral("ประมวลผล"), QStringLiteral("processButton"));
    m_report = addButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"));
    // Stays disabled until a run lets showResult enable it.
    m_report->setEnabled(false);
    QPushButton *close = addButton(QStringLiteral("เลิก"), QStringLiteral("closeButton"));
    buttonRow()->addStretch(1);

    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    // showResult addresses the figures by position: 0 is the total, 1 the tax and 2 the grand
    // total.
    m_totals->addFigure(QStringLiteral("รวม"), QStringLiteral("totalFigure"));
    m_totals->addFigure(QString(), QStringLiteral("taxFigure"));
    m_totals->addFigure(QStringLiteral("ยอดรวมทั้งหมด"), QStringLiteral("grandFigure"));
    m_totals->setFigure(2, QStringLiteral("0.00"));
    addTotals(m_totals);

    connect(process, &QPushButton::clicked, this, &TaxWindow::processMonth);
    connect(m_report, &QPushButton::clicked, this, &TaxWindow::previewReport);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_form, &QButtonGroup::idClicked, this, &TaxWindow::chooseForm);
    // Picking from the list and finishing typing both call choiceChanged, which does nothing until
    // the month has been processed once.
    for (QComboBox *box : {m_month, m_year}) {
        connect(box, &QComboBox::activated, this, &TaxWindow::choiceChanged);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, &TaxWindow::choiceChanged);
    }
    setStretchColumn(QStringLiteral("รายการ"));
    showTable(m_controller.table());
    setPreferredSize(QSize(860, 560));
}

TaxWindow::~TaxWindow() = default;

ReportStore *TaxWindow::store()
{
    // Created on first use from the connection and kept for the window's life. Without a
    // connection it returns null, and callers stop quietly.
    if (!m_store) {
        const Data::Connection *c = connection();
        if (!c)
            return nullptr;
        m_store = std::make_unique<ReportStore>(*c);
    }
    return m_store.get();
}

void TaxWindow::processMonth()
{
    // Processing always yields a status, so it is wrapped to fit runStep, whose steps may return
    // none, as choiceChanged's can.
    runStep([this](const ReportStore &s, const Data::Progress &p) {
        return std::optional<RunStatus>(m_controller.process(s, p));
    });
}

void TaxWindow::choiceChanged()
{
    if (!m_controller.processed())
        return;
    runStep([this](const ReportStore &s, const Data::Progress &p) { return m_controller.choiceChanged(s, p); });
}

template <typename Step>
void TaxWindow::runStep(Step step)
{
    // A message box taking the focus from a box must not start another run.
    if (m_running)
        return;
    m_running = true;
    try {
        // Box texts go into the controller before the step, so it reads what is typed now.
        m_controller.setMonthText(m_month->currentText());
        m_controller.setYearText(m_year->currentText());
        if (ReportStore *s = store()) {
            std::optional<RunStatus> status;
            {
                // The busy job is scoped so it is destroyed before afterRun shows any message.
                Widgets::BusyJob job(this, Messages::working());
                status = step(*s, job.progress());
            }
            if (status)
                afterRun(*status);
        }
    } catch (const std::exception &e) {
        // A failed run shows its message, and the running flag below is then cleared either way.
        Prompt::warning(QString::fromUtf8(e.what()));
    }
    m_running = false;
}

void TaxWindow::afterRun(const RunStatus &status)
{
    // A refused run points its message at the box it blames, the year box or otherwise the month
    // box, and leaves the typed texts as they are.
    if (status.outcome == RunStatus::Outcome::Refused) {
        reportRunStatus(status, status.field == RunStatus::Field::Year ? m_year : m_month);
    } else {
        reportRunStatus(status);
        // The boxes show the month and year as the run read them ("5" becomes "05").
        m_month->setEditText(m_controller.monthText());
        m_year->setEditText(m_controller.yearText());
    }
    // Only a finished run refreshes the grid and figures; otherwise the previous ones stay.
    if (status.done()) {
        showTable(m_controller.table());
        showResult();
    }
}

void TaxWindow::showResult()
{
    m_totals->setFigure(0, m_controller.totalFigure());
    m_totals->setFigure(1, m_controller.taxTotalFigure());
    m_totals->setFigure(2, m_controller.grandFigure());
    m_report->setVisible(m_controller.reportVisible());
    m_report->setEnabled(m_controller.reportEnabled());
}

void TaxWindow::chooseForm(int index)
{
    // Button id 1 is the Revenue Department form; any other id is the reference form.
    m_controller.setForm(index == 1 ? TaxController::Form::RevenueDepartment : TaxController::Form::Reference);
    const Data::ReportTable table = m_controller.table();
    // The name takes the room the other columns leave, in either form.
    setStretchColumn(table.columns.at(index == 1 ? int(RdTaxColumn::Name) : int(TaxColumn::Name)).caption);
    showTable(table);
}

Data::ReportTable TaxWindow::exportTable() const
{
    // The reference form, or a window that has never opened the store, exports the grid's own
    // table.
    if (m_controller.form() != TaxController::Form::RevenueDepartment || !m_store)
        return ReportWindow::exportTable();
    // The workbook of the Revenue Department's form carries its heading.
    QString error;
    const auto settings = m_store->settings(&error);
    if (!settings)
        throw std::runtime_error(Messages::queryFailed(error).toStdString());
    return rdTaxTable(rdTaxReport(m_controller.result()), *settings);
}

void TaxWindow::previewReport()
{
    try {
        // Nothing happens unless a run has enabled the report, or while no store can be opened.
        if (!m_controller.reportEnabled())
            return;
        ReportStore *s = store();
        if (!s)
            return;
        QString error;
        const auto settings = s->settings(&error);
        if (!settings) {
            Prompt::warning(Messages::queryFailed(error));
            return;
        }
        // The Revenue Department report is rebuilt from the controller's result on every preview,
        // sorted and numbered afresh.
        if (m_controller.form() == TaxController::Form::RevenueDepartment) {
            const Printing::PageProducer pages = rdTaxPages(rdTaxReport(m_controller.result()), *settings);
            preview(pages, rdTaxTitle(m_controller.kind()));
            return;
        }
        const Printing::PageProducer pages = taxPages(m_controller.result(), *settings);
        preview(pages, m_controller.texts().title);
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace Reports
