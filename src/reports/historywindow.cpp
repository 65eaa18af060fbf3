/*
 * Drives one history window through a TradeHistoryController. The radio choices, name box and pick
 * panel set the controller's kind, scope, order and chosen entry. Changes that affect the result
 * call process or run, which read through HistoryReportStore under a busy job that can be stopped,
 * then refresh the table, the totals and the report button. firstShown resets the order, loads the
 * pick list and sets m_active, so a kind change made before the first showing only retitles
 * instead of running. When done gives false, the step stops there.
 */
#include "reports/historywindow.h"

#include "reports/listmessages.h"
#include "reports/messages.h"
#include "reports/productreport.h"
#include "reports/radiochoice.h"
#include "reports/registerpickpanel.h"
#include "text/prompt.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

namespace {

// Appended to the title while a run is pending; run replaces the title with its captionAfter once
// the read ends.
const QString kWorking = QStringLiteral(" ...กำลังประมวลผล...");
const QString kByNameCaption = QStringLiteral(" ประวัติการซื้อ - ขาย โดยชื่อลูกค้า  ");

} // namespace

// The key fixes both the window title and the controller's kind of history for the window's
// lifetime.
HistoryWindow::HistoryWindow(TradeHistoryController::Key key, const QString &objectName, QWidget *parent)
    : RegisterReportWindow(key == TradeHistoryController::Key::Party ? QStringLiteral("ประวัติการซื้อ - ขาย โดยชื่อลูกค้า")
                                                                : QStringLiteral("รายงานสินค้า"),
                           parent),
      m_c(key)
{
    setObjectName(objectName);
    setPlacement(QPoint(0, 0));
    const bool byParty = key == TradeHistoryController::Key::Party;
    auto *row = new QHBoxLayout;
    m_kind = new RadioChoice(QStringLiteral("  สินค้าที่..... "), {QStringLiteral("ซื้อ"), QStringLiteral("ขาย")},
                             Qt::Horizontal, this);
    m_kind->setObjectName(QStringLiteral("kindChoice"));
    m_scope = new RadioChoice(byParty ? QStringLiteral("ผู้ขาย") : QStringLiteral("  สินค้า  "),
                              {QStringLiteral("ทั้งหมด"), QStringLiteral("เฉพาะราย")}, Qt::Horizontal, this);
    m_scope->setObjectName(QStringLiteral("scopeChoice"));
    // Scope starts on one entry (index 1) rather than everybody.
    m_scope->setCurrent(1);
    m_order = new RadioChoice(QStringLiteral(" เรียงลำดับโดย "), historyOrderCaptions(), Qt::Horizontal, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    row->addWidget(m_kind);
    row->addWidget(m_scope);
    row->addWidget(m_order, 1);
    choicesArea()->addLayout(row);

    m_nameGroup = new QGroupBox(byParty ? QStringLiteral("  ค้นหาชื่อผู้ขาย") : QStringLiteral("  ค้นหาชื่อสินค้า  "),
                                this);
    auto *nameRow = new QHBoxLayout(m_nameGroup);
    m_name = new QLineEdit(m_nameGroup);
    m_name->setObjectName(QStringLiteral("nameBox"));
    m_find = new QPushButton(QStringLiteral("ค้นหา"), m_nameGroup);
    m_find->setObjectName(QStringLiteral("findButton"));
    // Keeps Return in the name box from pressing this button, so it reaches returnPressed and
    // nameEntered.
    m_find->setAutoDefault(false);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_find);
    choicesArea()->addWidget(m_nameGroup);
    m_panel = new RegisterPickPanel(this);
    // Stays hidden until openList opens it.
    m_panel->hide();
    choicesArea()->addWidget(m_panel);

    m_process = addButton(QStringLiteral("ประมวลผล"), QStringLiteral("processButton"));
    m_report = addButton(QStringLiteral("       รายงาน"), QStringLiteral("reportButton"));
    addCloseButton()->setText(QStringLiteral("เลิก"));
    buttonRow()->addStretch(1);
    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("จำนวน / หน่วย :"), QStringLiteral("qtyFigure"));
    m_totals->addFigure(QStringLiteral("รวมเงิน"), QStringLiteral("priceFigure"));
    // The figures read zero until a run succeeds.
    m_totals->setFigure(0, QStringLiteral("0.00"));
    m_totals->setFigure(1, QStringLiteral("0.00"));
    addTotals(m_totals);

    connect(m_process, &QPushButton::clicked, this, &HistoryWindow::process);
    connect(m_report, &QPushButton::clicked, this, &HistoryWindow::printReport);
    connect(m_kind, &RadioChoice::chosen, this, &HistoryWindow::changeKind);
    connect(m_scope, &RadioChoice::chosen, this, &HistoryWindow::changeScope);
    connect(m_order, &RadioChoice::chosen, this, &HistoryWindow::changeOrder);
    connect(m_name, &QLineEdit::returnPressed, this, &HistoryWindow::nameEntered);
    connect(m_find, &QPushButton::clicked, this, &HistoryWindow::openList);
    connect(m_panel, &RegisterPickPanel::entryTaken, this, &HistoryWindow::entryTaken);
    setStretchColumn(QStringLiteral("ชื่อสินค้า"));
    setPreferredSize(QSize(980, 620));
    showTable(m_c.table());
}

QString HistoryWindow::kindWord() const
{
    return m_c.kind() == HistoryKind::Sold ? QStringLiteral("ขาย") : QStringLiteral("ซื้อ");
}

void HistoryWindow::firstShown()
{
    // Order is reset in both the radio choice and the controller so that the two agree. The report
    // stays disabled until a run succeeds.
    m_order->setCurrent(0);
    m_c.setOrder(HistoryOrder::Date);
    m_panel->hide();
    m_report->setEnabled(false);
    m_name->setReadOnly(false);
    m_find->setEnabled(true);
    // A missing store skips the load silently; the entries reach the panel only when loadEntries
    // succeeds.
    guarded([&] {
        const auto s = store<HistoryReportStore>();
        if (!s)
            return;
        if (done(m_c.loadEntries(*s)))
            m_panel->setEntries(m_c.entries());
    });
    // Set after the load, so kind changes made while the window was hidden did not run a read.
    m_active = true;
    m_name->setFocus();
}

void HistoryWindow::retitle()
{
    // Only party windows retitle; the product window's captions do not depend on the kind.
    if (m_c.key() != TradeHistoryController::Key::Party)
        return;
    const bool sold = m_c.kind() == HistoryKind::Sold;
    m_nameGroup->setTitle(sold ? QStringLiteral("  ค้นหาชื่อลูกค้า") : QStringLiteral("  ค้นหาชื่อผู้ขาย"));
    m_scope->setTitle(sold ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย"));
}

void HistoryWindow::run(const QString &captionAfter)
{
    guarded([&] {
        const auto s = store<HistoryReportStore>();
        if (!s)
            return;
        // The process button is hidden during the read and shown again whatever the status.
        m_process->hide();
        RunStatus status;
        {
            // A read of everybody's lines grows with the years: it can be stopped.
            Widgets::BusyJob job(this, Messages::working());
            status = m_c.run(*s, job.progress());
        }
        m_process->show();
        // The title is restored before the status is checked, so a failed or stopped read also
        // drops the working text.
        setWindowTitle(captionAfter);
        if (!done(status))
            return;
        showTable(m_c.table());
        const HistoryTotals &t = m_c.result().totals;
        m_totals->setFigure(0, t.qty.format(u"##,###,##0.00"));
        m_totals->setFigure(1, t.price.format(u"##,###,##0.00"));
        m_report->setEnabled(true);
        if (m_c.nothingFound())
            Prompt::message(Messages::nothingFound());
    });
}

void HistoryWindow::process()
{
    if (m_c.key() == TradeHistoryController::Key::Party) {
        // A name typed but not yet entered is what the user means to see.
        const QString typed = m_name->text().trimmed();
        // Example: entry "ABC" is chosen and the box reads "AB"; chooseByText("AB") runs first,
        // and the box then shows the full name it matched. A failed match returns here without
        // running.
        if (!m_c.everybody() && !typed.isEmpty() && (!m_c.chosen() || m_c.chosen()->name.trimmed() != typed)) {
            if (!done(m_c.chooseByText(typed), m_name))
                return;
            m_name->setText(m_c.chosen()->name);
        }
        run(kByNameCaption);
        return;
    }
    // The product window's caption comes from the movement kind text; the title shows the working
    // text until run restores it.
    const QString period = movementKindText(m_c.kind() == HistoryKind::Sold ? MovementKind::Sold : MovementKind::Bought);
    setWindowTitle(QStringLiteral("รายงาน  ") + period + QStringLiteral("  ") + kWorking);
    run(QStringLiteral("รายงาน  ") + period + QStringLiteral("  "));
}

void HistoryWindow::changeKind(int kind)
{
    guarded([&] {
        const auto s = store<HistoryReportStore>();
        if (!s)
            return;
        m_kind->setCurrent(kind);
        // Radio index 1 is sold and 0 is bought. setKind reloads the entries of the new side.
        if (!done(m_c.setKind(*s, kind == 1 ? HistoryKind::Sold : HistoryKind::Bought)))
            return;
        m_panel->setEntries(m_c.entries());
        // A party window whose choice did not survive the kind change clears the name box.
        if (m_c.key() == TradeHistoryController::Key::Party && !m_c.chosen())
            m_name->clear();
        retitle();
        showTable(m_c.table());
    });
    const QString caption = m_c.key() == TradeHistoryController::Key::Party
        ? QString(kByNameCaption + QStringLiteral("ลูกค้าที่") + kindWord() + QStringLiteral("  "))
        : QString(QStringLiteral("รายงาน") + kindWord() + QStringLiteral("  สินค้าที่") + kindWord() + QStringLiteral("  "));
    // The window title is set here even when the window is inactive; only an active window runs
    // the read.
    setWindowTitle(caption + kWorking);
    if (m_active)
        run(caption);
    else
        setWindowTitle(caption);
}

void HistoryWindow::changeScope(int scope)
{
    // Index 0 is everybody: the name box turns read-only and the find button is disabled, then
    // process runs at once.
    const bool everybody = scope == 0;
    m_c.setEverybody(everybody);
    m_name->setReadOnly(everybody);
    m_find->setEnabled(!everybody);
    process();
}

void HistoryWindow::changeOrder(int order)
{
    // The radio index is cast straight to HistoryOrder, so the captions from historyOrderCaptions
    // must follow the enum's order.
    m_c.setOrder(HistoryOrder(order));
    if (m_c.key() == TradeHistoryController::Key::Party) {
        setWindowTitle(kByNameCaption);
        run(kByNameCaption);
        return;
    }
    const QString caption = QStringLiteral("รายงาน") + kindWord() + QStringLiteral("  ");
    setWindowTitle(caption + QStringLiteral("  ") + kWorking);
    run(caption);
}

void HistoryWindow::nameEntered()
{
    // Under the everybody scope, Return in the read-only box does nothing.
    if (m_name->isReadOnly())
        return;
    const RunStatus status = m_c.chooseByText(m_name->text());
    if (!done(status, m_name))
        return;
    m_name->setText(m_c.chosen()->name);
    process();
}

void HistoryWindow::openList()
{
    m_panel->open();
}

void HistoryWindow::entryTaken(int entry)
{
    // A negative entry means the panel closed without a choice; only the focus returns to the box.
    if (entry < 0) {
        m_name->setFocus();
        return;
    }
    m_c.choose(entry);
    m_name->setText(m_c.chosen()->name);
    process();
    m_name->setFocus();
}

void HistoryWindow::printReport()
{
    guarded([&] {
        // Nothing is printed until a run has given a result.
        if (m_c.ran())
            preview(m_c.pages(), QStringLiteral("รายงาน"));
    });
}

} // namespace Reports
