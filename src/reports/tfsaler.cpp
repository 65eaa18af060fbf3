/*
 * Runs the salesperson performance window: radio buttons for the date basis and for everybody or
 * one salesperson, a name combo, a period panel, a result grid and two totals. Every change of
 * choice, and the process button, goes through runStep. runStep passes the period to the
 * PerformanceController, opens a ReportStore on first use and runs the step under a busy box.
 * After each step showChoices rebuilds the controls from the controller, and a finished run also
 * refreshes the grid and the totals. The report button previews pages built from the controller's
 * result, and a grid click shows that row's document number.
 */
#include "reports/tfsaler.h"

#include "widgets/datepicker.h"
#include "printing/reporttablemodel.h"
#include "reports/messages.h"
#include "reports/performanceform.h"
#include "reports/reportstore.h"
#include "reports/reportwindowsupport.h"
#include "text/prompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace Reports {

TfSaleR::TfSaleR(QWidget *parent) : Printing::ReportWindow(QStringLiteral(" ผลงานพนักงานขาย"), parent)
{
    setObjectName(QStringLiteral("TfSaleR"));
    auto *basis = new QGroupBox(QStringLiteral(" เลือกตาม"), this);
    m_byDocument = new QRadioButton(QStringLiteral("ว.ด.ป.ที่ส่งของ"), basis);
    m_byDocument->setObjectName(QStringLiteral("byDocumentDate"));
    m_byDue = new QRadioButton(QStringLiteral("ว.ด.ป.ที่ครบชำระ"), basis);
    m_byDue->setObjectName(QStringLiteral("byDueDate"));
    auto *basisRow = new QHBoxLayout(basis);
    basisRow->addWidget(m_byDocument);
    basisRow->addWidget(m_byDue);

    auto *scope = new QGroupBox(QStringLiteral(" แสดง "), this);
    m_everybody = new QRadioButton(QStringLiteral("0. ทั้งหมด"), scope);
    m_everybody->setObjectName(QStringLiteral("everybody"));
    m_one = new QRadioButton(QStringLiteral("1. เฉพาะราย"), scope);
    m_one->setObjectName(QStringLiteral("oneSalesperson"));
    auto *scopeRow = new QHBoxLayout(scope);
    scopeRow->addWidget(m_everybody);
    scopeRow->addWidget(m_one);

    m_nameGroup = new QGroupBox(QStringLiteral(" ชื่อพนักงานต้องการให้แสดง "), this);
    m_names = new QComboBox(m_nameGroup);
    m_names->setObjectName(QStringLiteral("nameBox"));
    m_names->setMinimumContentsLength(24);
    auto *nameRow = new QHBoxLayout(m_nameGroup);
    nameRow->addWidget(m_names);

    auto *top = new QHBoxLayout;
    top->addWidget(basis);
    top->addWidget(scope);
    top->addWidget(m_nameGroup);
    top->addStretch(1);
    choicesArea()->addLayout(top);

    // The start caption comes from the controller because it follows the basis; showChoices sets
    // it again after each step.
    m_period = new Widgets::PeriodPanel(m_controller.periodCaption(), QStringLiteral("ถึงวันที่"), this);
    m_period->from()->box()->setText(m_controller.from());
    m_period->to()->box()->setText(m_controller.to());
    choicesArea()->addWidget(m_period);

    QPushButton *process = addButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"));
    m_report = addButton(QStringLiteral("&รายงาน"), QStringLiteral("reportButton"));
    addCloseButton();
    buttonRow()->addStretch(1);

    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("รวมจำนวนเงิน"), QStringLiteral("amountFigure"));
    m_totals->addFigure(QStringLiteral("รวมเงินค่าคอมฯ"), QStringLiteral("commissionFigure"));
    addTotals(m_totals);

    connect(process, &QPushButton::clicked, this, &TfSaleR::processAll);
    connect(m_report, &QPushButton::clicked, this, &TfSaleR::previewReport);
    // Wires a radio button to a controller step; the step is captured by value, so each button
    // keeps its own lambda after this helper returns.
    const auto onClick = [this](QRadioButton *b, auto step) {
        connect(b, &QRadioButton::clicked, this, [this, step] { runStep(step); });
    };
    onClick(m_byDocument, [this](const ReportStore &s, const Data::Progress &p) {
        return m_controller.chooseBasis(PerformanceBasis::DocumentDate, s, p);
    });
    onClick(m_byDue, [this](const ReportStore &s, const Data::Progress &p) {
        return m_controller.chooseBasis(PerformanceBasis::DueDate, s, p);
    });
    onClick(m_everybody, [this](const ReportStore &s, const Data::Progress &p) {
        return m_controller.chooseScope(PerformanceScope::Everybody, s, p);
    });
    onClick(m_one, [this](const ReportStore &s, const Data::Progress &p) {
        return m_controller.chooseScope(PerformanceScope::OneSalesperson, s, p);
    });
    // activated fires only on a user choice, not on the setCurrentIndex in showChoices, and the
    // index goes to the controller unchanged.
    connect(m_names, &QComboBox::activated, this, [this](int index) {
        runStep([this, index](const ReportStore &s, const Data::Progress &p) {
            return m_controller.chooseName(index, s, p);
        });
    });
    connect(grid(), &QTableView::clicked, this, &TfSaleR::rowClicked);
    setStretchColumn(QStringLiteral("ชื่อลูกค้า"));
    // The grid, the choices and the totals are filled from the controller's starting state, before
    // any run.
    showTable(m_controller.table());
    showChoices();
    showResult();
    setPreferredSize(QSize(1000, 620));
}

// Defaulted here so that the unique_ptr member is destroyed where ReportStore is a complete type.
TfSaleR::~TfSaleR() = default;

// Any basis other than DueDate maps to the document-date button.
QRadioButton *TfSaleR::basisButton(PerformanceBasis basis) const
{
    return basis == PerformanceBasis::DueDate ? m_byDue : m_byDocument;
}

// Any scope other than OneSalesperson maps to the everybody button.
QRadioButton *TfSaleR::scopeButton(PerformanceScope scope) const
{
    return scope == PerformanceScope::OneSalesperson ? m_one : m_everybody;
}

// Tells the controller the window is shown, then redraws the choices from the controller's state.
void TfSaleR::firstShown()
{
    m_controller.activated();
    showChoices();
}

template <typename Step>
void TfSaleR::runStep(Step step)
{
    // A call made while a step is already running is dropped, so one step never starts inside
    // another.
    if (m_running)
        return;
    try {
        // The period is read from the boxes before every step, so each step sees the dates as
        // currently typed.
        m_controller.setPeriod(m_period->from()->text(), m_period->to()->text());
        if (!m_store) {
            const Data::Connection *c = connection();
            // Without a connection nothing runs; redrawing from the controller puts a just-clicked
            // radio button back to the controller's value.
            if (!c) {
                showChoices();
                return;
            }
            m_store = std::make_unique<ReportStore>(*c);
        }
        m_running = true;
        RunStatus status;
        {
            Widgets::BusyJob job(this, Messages::working());
            status = step(*m_store, job.progress());
        }
        // The choices are redrawn even when the step fails, so the radio buttons match the
        // controller again.
        showChoices();
        if (status.done()) {
            showTable(m_controller.table());
            showResult();
        }
        // The status's field picks which date box goes along with it; any other field passes null.
        reportRunStatus(status, status.field == RunStatus::Field::To ? m_period->to()
                                : status.field == RunStatus::Field::From ? m_period->from() : nullptr);
        m_running = false;
    } catch (const std::exception &e) {
        // m_running is cleared on both the normal path and the exception path, so a throw does not
        // block later steps.
        m_running = false;
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void TfSaleR::processAll()
{
    runStep([this](const ReportStore &s, const Data::Progress &p) { return m_controller.processAll(s, p); });
}

void TfSaleR::showChoices()
{
    // Signals are blocked so that the changes made here emit nothing back into the window.
    const QSignalBlocker b1(m_byDocument), b2(m_byDue), b3(m_everybody), b4(m_one), b5(m_names);
    basisButton(m_controller.basis())->setChecked(true);
    scopeButton(m_controller.scope())->setChecked(true);
    m_period->fromLabel()->setText(m_controller.periodCaption());
    // The name list is rebuilt on every call, its index taken from the controller, and the group
    // is shown only when the controller says so.
    m_names->clear();
    m_names->addItems(m_controller.names());
    m_names->setCurrentIndex(m_controller.nameIndex());
    m_nameGroup->setVisible(m_controller.namesVisible());
}

void TfSaleR::showResult()
{
    const PerformanceTotals &t = m_controller.result().totals;
    m_totals->setFigure(0, t.amount.format(u"##,###,##0.00"));
    m_totals->setFigure(1, t.commission.format(u"##,###,##0.00"));
    // The report button stays disabled until the controller reports a run.
    m_report->setEnabled(m_controller.hasRun());
}

void TfSaleR::rowClicked(const QModelIndex &index)
{
    // Clicks off the model or past the result rows are ignored, for example a row index equal to
    // rows.size().
    if (!index.isValid() || index.row() >= m_controller.result().rows.size())
        return;
    Prompt::message(Messages::documentNumber(m_controller.result().rows.at(index.row()).invNo));
}

void TfSaleR::previewReport()
{
    try {
        // Before any run there is nothing to preview, so the click is silently ignored.
        if (!m_controller.hasRun())
            return;
        const Printing::PageProducer pages = performancePages(m_controller.result());
        preview(pages, QStringLiteral("ผลงานพนักงานขาย"));
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace Reports
