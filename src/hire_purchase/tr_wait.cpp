/*
 * Builds the outstanding-installments report window and runs it. The window has type, order and
 * survey-date choices, a process and a print button, and a panel showing the count and total. The
 * store and controller are created on the first step from the window's connection. Running the
 * report and changing the type or order all go through runStep. runStep passes in the survey date,
 * keeps the process button hidden while the step works, redraws the table when the step succeeds
 * and refreshes the totals. Printing takes the company name from the stored business settings and
 * opens a preview.
 */
#include "hire_purchase/tr_wait.h"

#include "hire_purchase/installmentforms.h"

#include "data/settingsstore.h"
#include "widgets/datepicker.h"
#include "text/prompt.h"
#include "text/thaitext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace HirePurchase {

Tr_Wait::Tr_Wait(QWidget *parent) : Printing::ReportWindow(QStringLiteral("รายงานลูกค้าค้างชำระ"), parent)
{
    setObjectName(QStringLiteral("Tr_Wait"));
    auto *row = new QHBoxLayout;
    auto *typeGroup = new QGroupBox(QStringLiteral("ประเภท"), this);
    m_type = new QComboBox(typeGroup);
    m_type->setObjectName(QStringLiteral("typeBox"));
    // The activated handler casts the item index straight to OutstandingType, so this item order
    // must match that enum's order.
    m_type->addItems({QStringLiteral("ใบส่งของ"), QStringLiteral("ใบกำกับภาษี"), QStringLiteral("รวม 2 ประเภท")});
    (new QHBoxLayout(typeGroup))->addWidget(m_type);
    auto *orderGroup = new QGroupBox(QStringLiteral("เรัยงลำดับโดย"), this);
    m_order = new QComboBox(orderGroup);
    m_order->setObjectName(QStringLiteral("orderBox"));
    // The index is likewise cast to OutstandingOrder, so this order must match that enum.
    m_order->addItems({QStringLiteral("ว.ด.ป. ที่ครบชำระ"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลขที่สัญญา")});
    (new QHBoxLayout(orderGroup))->addWidget(m_order);
    auto *dateGroup = new QGroupBox(QStringLiteral("สำรวจวันที่"), this);
    m_date = new Widgets::DatePicker(dateGroup);
    m_date->setObjectName(QStringLiteral("surveyDate"));
    m_date->setDate(QDate::currentDate());
    (new QHBoxLayout(dateGroup))->addWidget(m_date);
    row->addWidget(typeGroup);
    row->addWidget(orderGroup);
    row->addWidget(dateGroup);
    row->addStretch(1);
    choicesArea()->addLayout(row);

    m_process = addButton(QStringLiteral("ประ&มวลผล"), QStringLiteral("processButton"));
    m_print = addButton(QStringLiteral("&พิมพ์"), QStringLiteral("printButton"));
    addCloseButton();
    buttonRow()->addStretch(1);

    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("จำนวน"), QStringLiteral("countFigure"));
    auto *items = new QLabel(QStringLiteral("รายการ"), m_totals);
    items->setContentsMargins(0, 0, 24, 0);
    m_totals->addWidget(items);
    m_totals->addFigure(QStringLiteral("รวมเป็นเงิน"), QStringLiteral("totalFigure"));
    addTotals(m_totals);

    connect(m_process, &QPushButton::clicked, this, &Tr_Wait::process);
    connect(m_print, &QPushButton::clicked, this, &Tr_Wait::printReport);
    // Pressing Enter in the date box runs the report, as the process button does.
    connect(m_date->box(), &QLineEdit::returnPressed, this, &Tr_Wait::process);
    // A change of type or order goes through runStep as well, so it uses the current survey date
    // and redraws the table only if the controller reports success.
    connect(m_type, &QComboBox::activated, this, [this](int i) {
        runStep([i](OutstandingController &c) { return c.chooseType(OutstandingType(i)); });
    });
    connect(m_order, &QComboBox::activated, this, [this](int i) {
        runStep([i](OutstandingController &c) { return c.chooseOrder(OutstandingOrder(i)); });
    });
    setStretchColumn(QStringLiteral("ชื่อลูกค้า"));
    // An empty OutstandingResult gives the table its columns before any run; showResult then finds
    // no controller and shows 0 and 0.00 with printing disabled.
    showTable(outstandingTable(OutstandingResult()));
    clearTable();
    showResult();
    setPreferredSize(QSize(820, 560));
}

Tr_Wait::~Tr_Wait() = default;

void Tr_Wait::firstShown()
{
    m_date->box()->setFocus();
}

bool Tr_Wait::open()
{
    // The store and controller are made once; later calls reuse them.
    if (m_controller)
        return true;
    const Data::Connection *c = connection();
    // With no connection nothing is built, and the step that called this is skipped without a
    // message.
    if (!c)
        return false;
    m_store = std::make_unique<InstallmentStore>(c->db(), c->engine());
    m_controller = std::make_unique<OutstandingController>(*m_store);
    return true;
}

template <typename Step>
void Tr_Wait::runStep(Step step)
{
    try {
        if (!open())
            return;
        // The date box's text is passed before every step, so an edited date is also used when
        // only the type or order changes.
        m_controller->setSurveyDate(m_date->box()->text());
        bool done = false;
        // Keeps the button from being clicked again during the step; the catch below shows it
        // again if the step throws.
        m_process->hide();
        {
            Widgets::BusyJob job(this, QStringLiteral("กำลังประมวลผล"));
            // The BusyJob lives only for this inner scope, which ends once the step returns.
            done = step(*m_controller);
        }
        m_process->show();
        // A step returning false keeps the old table and sends focus back to the date box.
        if (done)
            showTable(outstandingTable(m_controller->result()));
        else
            m_date->box()->setFocus();
        showResult();
    } catch (const std::exception &e) {
        m_process->show();
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Tr_Wait::process()
{
    runStep([](OutstandingController &c) { return c.run(); });
}

void Tr_Wait::showResult()
{
    // Until a run has succeeded, or while there is no controller, the panel shows a count of 0 and
    // a total of 0.00, and printing stays off.
    const bool run = m_controller && m_controller->hasRun();
    m_totals->setFigure(0, QString::number(run ? m_controller->count() : 0));
    m_totals->setFigure(1, run ? m_controller->totalText() : QStringLiteral("0.00"));
    m_print->setEnabled(run);
}

void Tr_Wait::printReport()
{
    try {
        // Does nothing until a run has produced a result.
        if (!m_controller || !m_controller->hasRun())
            return;
        QString error;
        const std::optional<Data::BusinessSettings> settings = Data::SettingsStore(connection()->db()).load(&error);
        // If loading the settings fails, their error message is shown and no preview opens.
        if (!settings) {
            Prompt::warning(error);
            return;
        }
        const OutstandingResult result = m_controller->result();
        const QString company = settings->name;
        // The result and the company name are captured by value, so the page producer does not
        // depend on the controller or on the settings after this call.
        const Printing::PageProducer pages(
            [result, company](Printing::PageSink &sink) { layoutOutstanding(result, company, sink); });
        preview(pages, QStringLiteral("รายงานลูกค้าค้างชำระ"));
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace HirePurchase
