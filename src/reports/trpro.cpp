/*
 * Shows the product lines bought or sold in a period. Each action that reads the database goes
 * through run(), which hands the current period to the MovementController, runs one controller
 * step under a busy indicator, reports its status and redraws. Filter toggles and cell clicks only
 * change controller state and redraw. showResult() is the one place where the table, totals,
 * filter choice, condition labels and button states are refreshed from the controller, so the
 * widgets follow the controller after every action.
 */
#include "reports/trpro.h"

#include "reports/messages.h"
#include "widgets/busyjob.h"
#include "widgets/datepicker.h"
#include "printing/reporttablemodel.h"
#include "reports/listmessages.h"
#include "reports/radiochoice.h"
#include "reports/productreportstore.h"
#include "text/prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Reports {

TrPro::TrPro(QWidget *parent) : RegisterReportWindow(QStringLiteral("รายงานสินค้า"), parent)
{
    setObjectName(QStringLiteral("TrPro"));
    m_period = new Widgets::PeriodPanel(QStringLiteral("ช่วงเวลาเริ่มต้น"), QStringLiteral("สิ้นสุด"), this);
    // The default period is the whole current month: in a 30-day month it runs from the 1st to the
    // 30th.
    const QDate today = QDate::currentDate();
    m_period->from()->setDate(QDate(today.year(), today.month(), 1));
    m_period->to()->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    choicesArea()->addWidget(m_period);

    auto *row = new QHBoxLayout;
    m_kind = new RadioChoice(QStringLiteral(" สินค้าที่.....ในช่วงเวลาที่กำหนด "), {QStringLiteral("ซื้อ"), QStringLiteral("ขาย")},
                             Qt::Horizontal, this);
    m_kind->setObjectName(QStringLiteral("kindChoice"));
    m_order = new RadioChoice(QStringLiteral(" เรียงลำดับโดย "),
                              {QStringLiteral("วันที่"), QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")},
                              Qt::Horizontal, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    m_filter = new RadioChoice(QStringLiteral(" กรองข้อมูล "), {QStringLiteral("ไม่กรอง"), QStringLiteral("กรอง")},
                               Qt::Horizontal, this);
    m_filter->setObjectName(QStringLiteral("filterChoice"));
    row->addWidget(m_kind);
    row->addWidget(m_order);
    row->addWidget(m_filter);
    m_conditionCaption = new QLabel(this);
    m_conditionCaption->setObjectName(QStringLiteral("conditionCaption"));
    m_conditionValue = new QLabel(this);
    m_conditionValue->setObjectName(QStringLiteral("conditionValue"));
    row->addWidget(m_conditionCaption);
    row->addWidget(m_conditionValue, 1);
    choicesArea()->addLayout(row);

    QPushButton *process = addButton(QStringLiteral("ประมวลผล"), QStringLiteral("processButton"));
    m_report1 = addButton(QStringLiteral("รายงาน 1"), QStringLiteral("report1Button"));
    m_report2 = addButton(QStringLiteral("รายงาน 2"), QStringLiteral("report2Button"));
    m_summary = addButton(QStringLiteral("สรุป"), QStringLiteral("summaryButton"));
    addCloseButton()->setText(QStringLiteral("เลิก"));
    buttonRow()->addStretch(1);

    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("จำนวน / หน่วย :"), QStringLiteral("qtyFigure"));
    m_totals->addFigure(QStringLiteral("ภาษี :"), QStringLiteral("taxFigure"));
    m_totals->addFigure(QStringLiteral("รวมเงิน"), QStringLiteral("netFigure"));
    addTotals(m_totals);

    connect(process, &QPushButton::clicked, this, &TrPro::process);
    connect(m_report1, &QPushButton::clicked, this, &TrPro::printReport1);
    connect(m_report2, &QPushButton::clicked, this, &TrPro::printReport2);
    connect(m_summary, &QPushButton::clicked, this, &TrPro::printSummary);
    connect(m_kind, &RadioChoice::chosen, this, &TrPro::changeKind);
    connect(m_order, &RadioChoice::chosen, this, &TrPro::changeOrder);
    connect(m_filter, &RadioChoice::chosen, this, &TrPro::changeFilter);
    connect(grid(), &QTableView::clicked, this, &TrPro::cellClicked);
    // Picking a start date moves the end to the last day of that month: a start on the 15th of a
    // 31-day month sets the end to the 31st. Picking the end date leaves the start alone.
    connect(m_period->from(), &Widgets::DatePicker::picked, this, [this](const QDate &d) {
        m_period->to()->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    });
    setStretchColumn(QStringLiteral("ชื่อสินค้า"));
    setPreferredSize(QSize(1000, 620));
    // Run once here so the grid, the totals and the disabled buttons match the controller before
    // anything is processed.
    showResult();
}

void TrPro::showResult()
{
    showTable(m_c.table());
    const MovementTotals &t = m_c.totals();
    // Figure indexes follow the order of addFigure in the constructor: 0 quantity, 1 tax, 2 net.
    m_totals->setFigure(0, t.qty.format(u"##,###,##0.00"));
    m_totals->setFigure(1, t.tax.format(u"##,###,##0.00"));
    m_totals->setFigure(2, t.net.format(u"##,###,##0.00"));
    // The radio is set back from the controller because setFilterOn can refuse, so the choice the
    // user clicked may not hold.
    m_filter->setCurrent(m_c.filterOn() ? 1 : 0);
    m_conditionCaption->setText(m_c.conditionCaption());
    m_conditionValue->setText(m_c.conditionText());
    m_report1->setEnabled(m_c.report1Enabled());
    m_report2->setEnabled(m_c.groupedEnabled());
    m_summary->setEnabled(m_c.groupedEnabled());
}

// guarded wraps the whole step. A missing store ends the step quietly. The period text is read
// again on every call, so each step uses what the pickers show at that moment.
void TrPro::run(const std::function<RunStatus(const ProductReportStore &)> &step)
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        m_c.setPeriod(m_period->from()->text(), m_period->to()->text());
        RunStatus status;
        {
            // The inner scope ends the busy indicator before done() shows any message and before
            // the redraw.
            Widgets::BusyJob busy(this, Messages::working());
            status = step(*s);
        }
        // A status whose field is To sends focus to the end date; any other status sends it to the
        // start date. showResult runs whatever the status is.
        done(status, status.field == RunStatus::Field::To ? m_period->to() : m_period->from());
        showResult();
    });
}

void TrPro::process()
{
    run([this](const ProductReportStore &s) { return m_c.process(s); });
}

void TrPro::changeKind(int kind)
{
    run([this, kind](const ProductReportStore &s) {
        // Choice index 1 means sold; any other index, 0 included, means bought.
        return m_c.setKind(s, kind == 1 ? MovementKind::Sold : MovementKind::Bought);
    });
}

void TrPro::changeOrder(int order)
{
    // The index is cast straight to MovementOrder, so the radio labels must stay in the enum's
    // order.
    run([this, order](const ProductReportStore &s) { return m_c.setOrder(s, MovementOrder(order)); });
}

void TrPro::changeFilter(int on)
{
    // A refused filter (false from setFilterOn) asks the user to choose a condition first.
    // showResult still runs, so the radio returns to the controller's state.
    if (!m_c.setFilterOn(on == 1))
        Prompt::message(Messages::chooseConditionFirst());
    showResult();
}

void TrPro::cellClicked(const QModelIndex &index)
{
    // The view column is translated to the report's column before it goes to the controller. The
    // window redraws only when chooseCell accepts the cell.
    const int column = model()->reportColumn(index.column());
    if (m_c.chooseCell(index.row(), column))
        showResult();
}

void TrPro::printReport1()
{
    guarded([&] {
        // The enable checks are repeated because these are public slots and can be called while
        // their button is disabled.
        if (m_c.report1Enabled())
            preview(m_c.report1(), QStringLiteral("รายงาน"));
    });
}

void TrPro::printReport2()
{
    guarded([&] {
        // Report 2 and the summary come from the same grouped data; the flag passed to report2 is
        // their only difference.
        if (m_c.groupedEnabled())
            preview(m_c.report2(true), QStringLiteral("รายงาน 2"));
    });
}

void TrPro::printSummary()
{
    guarded([&] {
        if (m_c.groupedEnabled())
            preview(m_c.report2(false), QStringLiteral("สรุป"));
    });
}

} // namespace Reports
