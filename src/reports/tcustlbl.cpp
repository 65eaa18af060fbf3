/*
 * Lists customers by a chosen key and selects a range of them for labels, a list and customer.csv.
 * CustomerListController m_c keeps the key, the start and end texts, the pick list and the
 * selection. Each slot hands the typed box texts to it and calls it with the customer store when
 * data must be read. refresh then copies its caption, texts, enablement and table back into the
 * widgets, and firstShown loads the list by customer code before anything else.
 */
#include "reports/tcustlbl.h"

#include "reports/radiochoice.h"
#include "reports/customerreportstore.h"
#include "text/prompt.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Reports {

TCustLBL::TCustLBL(QWidget *parent) : RegisterReportWindow(QStringLiteral(" รายงานลูกค้า"), parent)
{
    setObjectName(QStringLiteral("TCustLBL"));
    m_key = new RadioChoice(QStringLiteral("เรียงลำดับโดย"), customerKeyCaptions(), Qt::Horizontal, this);
    m_key->setObjectName(QStringLiteral("keyChoice"));
    choicesArea()->addWidget(m_key);

    auto *boxes = new QHBoxLayout;
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("startBox"));
    m_startButton = new QPushButton(QStringLiteral("เริ่มต้น"), this);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("endBox"));
    m_endButton = new QPushButton(QStringLiteral("สิ้นสุด"), this);
    m_endButton->setObjectName(QStringLiteral("endButton"));
    // Neither button becomes the default button that Return would press.
    for (QPushButton *b : {m_startButton, m_endButton})
        b->setAutoDefault(false);
    boxes->addWidget(m_start, 1);
    boxes->addWidget(m_startButton);
    boxes->addSpacing(12);
    boxes->addWidget(m_end, 1);
    boxes->addWidget(m_endButton);
    choicesArea()->addLayout(boxes);

    QPushButton *make = addButton(QStringLiteral("สร้างรายงาน"), QStringLiteral("selectButton"));
    QPushButton *all = addButton(QStringLiteral("แสดงข้อมูลทั้งหมด"), QStringLiteral("showAllButton"));
    QPushButton *selected = addButton(QStringLiteral("แสดงเฉพาะข้อมูลที่เลือก"), QStringLiteral("showSelectedButton"));
    QPushButton *labels = addButton(QStringLiteral("พิมพ์ป้ายชื่อลูกค้า"), QStringLiteral("labelsButton"));
    QPushButton *list = addButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"));
    m_export = addButton(QStringLiteral("EXPORT CSV"), QStringLiteral("exportButton"));
    addCloseButton();
    buttonRow()->addStretch(1);

    connect(m_key, &RadioChoice::chosen, this, &TCustLBL::changeKey);
    connect(m_startButton, &QPushButton::clicked, this, &TCustLBL::takeStart);
    connect(m_endButton, &QPushButton::clicked, this, &TCustLBL::takeEnd);
    // Return in the end box makes the report; Return in the start box only moves on to the end
    // box.
    connect(m_end, &QLineEdit::returnPressed, this, &TCustLBL::select);
    connect(m_start, &QLineEdit::returnPressed, m_end, [this] { m_end->setFocus(); });
    connect(make, &QPushButton::clicked, this, &TCustLBL::select);
    connect(all, &QPushButton::clicked, this, &TCustLBL::showAll);
    connect(selected, &QPushButton::clicked, this, &TCustLBL::showSelected);
    connect(labels, &QPushButton::clicked, this, &TCustLBL::printLabels);
    connect(list, &QPushButton::clicked, this, &TCustLBL::printList);
    connect(m_export, &QPushButton::clicked, this, &TCustLBL::exportCsv);
    connect(grid(), &QTableView::clicked, this, &TCustLBL::pickClicked);
    setStretchColumn(QStringLiteral("ชื่อลูกค้า"));
    setPreferredSize(QSize(960, 600));
}

void TCustLBL::firstShown()
{
    // The first load uses the code key, and typing begins in the end box.
    changeKey(int(CustomerKey::Code));
    m_end->setFocus();
}

void TCustLBL::refresh()
{
    setWindowTitle(m_c.caption());
    m_start->setText(m_c.start());
    m_end->setText(m_c.end());
    // The start box and its button work only for keys where the controller uses a start.
    m_start->setEnabled(m_c.startUsed());
    m_startButton->setEnabled(m_c.startUsed());
    m_endButton->setText(m_c.endButton());
    showTable(m_c.table());
}

void TCustLBL::changeKey(int key)
{
    guarded([&] {
        const auto s = store<CustomerReportStore>();
        if (!s)
            return;
        // The radio row is set here too, since firstShown calls this without a click.
        m_key->setCurrent(key);
        Widgets::BusyJob busy(this, Messages::working());
        done(m_c.setKey(*s, CustomerKey(key)));
        // The grid is refreshed whatever the status, so a failed load still shows the controller's
        // state.
        refresh();
    });
}

void TCustLBL::takeStart()
{
    // An invalid current index gives row -1, which goes to the controller unchanged.
    m_c.takeStart(grid()->currentIndex().row());
    m_start->setText(m_c.start());
}

void TCustLBL::takeEnd()
{
    guarded([&] {
        const auto s = store<CustomerReportStore>();
        if (!s)
            return;
        m_c.setStart(m_start->text());
        // While the selection is shown its rows are not picks, so -1 is passed instead of the
        // current row.
        const int row = m_c.showingSelection() ? -1 : grid()->currentIndex().row();
        Widgets::BusyJob busy(this, Messages::working());
        done(m_c.takeEnd(*s, row));
        refresh();
    });
}

void TCustLBL::pickClicked(const QModelIndex &index)
{
    // Clicks pick an end only while the pick list is shown. The typed end text goes to the
    // controller before the pick sets a new one.
    if (m_c.showingSelection())
        return;
    m_c.setEnd(m_end->text());
    m_c.pickClicked(index.row());
    m_end->setText(m_c.end());
}

void TCustLBL::select()
{
    guarded([&] {
        const auto s = store<CustomerReportStore>();
        if (!s)
            return;
        m_c.setStart(m_start->text());
        m_c.setEnd(m_end->text());
        Widgets::BusyJob busy(this, Messages::working());
        // done gets the end box along with the status.
        done(m_c.select(*s), m_end);
        refresh();
    });
}

void TCustLBL::showAll()
{
    // Switching views needs no store; only the controller's view and the grid change.
    m_c.showPicks();
    refresh();
}

void TCustLBL::showSelected()
{
    m_c.showSelection();
    refresh();
}

void TCustLBL::printLabels()
{
    guarded([&] { preview(m_c.labels(), QStringLiteral("พิมพ์ป้ายชื่อลูกค้า")); });
}

void TCustLBL::printList()
{
    guarded([&] { preview(m_c.list(), QStringLiteral("รายงานข้อมูลลูกค้า")); });
}

void TCustLBL::exportCsv()
{
    guarded([&] {
        // The button names the file while it is being written.
        m_export->setText(QStringLiteral("สร้าง customer.csv"));
        // The working folder is used when no export folder was set, and the status message is
        // shown only when done accepts the status.
        const RunStatus status = m_c.exportCsv(m_folder.isEmpty() ? QDir::currentPath() : m_folder);
        m_export->setText(QStringLiteral("EXPORT CSV"));
        if (done(status))
            Prompt::message(status.message);
    });
}

} // namespace Reports
