/*
 * Searches products from a typed text by a chosen kind and order, and prints a valuation of the
 * result. Every action that reads data goes through run, which gets the product store and runs the
 * controller step under a busy job. run then passes the status to done with the search box and
 * calls showResult to copy the controller's prompt, print state, caption and table to the widgets.
 * firstShown resets both choices and shows an empty table before any search.
 */
#include "reports/tfind_product_code.h"

#include "printing/reporttablemodel.h"
#include "reports/radiochoice.h"
#include "reports/productreportstore.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace Reports {

Tfind_product_code::Tfind_product_code(QWidget *parent) : RegisterReportWindow(QStringLiteral(" ค้นหาสินค้า"), parent)
{
    setObjectName(QStringLiteral("Tfind_product_code"));
    setPlacement(QPoint(15, 5));
    m_prompt = new QLabel(m_c.prompt(), this);
    m_prompt->setObjectName(QStringLiteral("promptLine"));
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    m_prompt->setBuddy(m_box);
    auto *line = new QHBoxLayout;
    line->addWidget(m_prompt);
    line->addWidget(m_box, 1);
    choicesArea()->addLayout(line);
    auto *row = new QHBoxLayout;
    m_kind = new RadioChoice(QStringLiteral("ค้นหาโดย"), productSearchKindCaptions(), Qt::Horizontal, this);
    m_kind->setObjectName(QStringLiteral("kindChoice"));
    m_order = new RadioChoice(QStringLiteral("จัด เรียงโดย"), {QStringLiteral("ชื่อ"), QStringLiteral("รหัส")},
                              Qt::Horizontal, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    row->addWidget(m_kind, 1);
    row->addWidget(m_order);
    choicesArea()->addLayout(row);
    m_print = addButton(QStringLiteral("พิมพ์"), QStringLiteral("printButton"));
    m_print->setToolTip(QStringLiteral("บันทึก"));
    addCloseButton()->setText(QStringLiteral("เลิก"));
    // The close button's tooltip is set by looking the button up under the name closeButton.
    findChild<QPushButton *>(QStringLiteral("closeButton"))->setToolTip(QStringLiteral("เลิกการทำงาน"));
    buttonRow()->addStretch(1);

    connect(m_box, &QLineEdit::returnPressed, this, &Tfind_product_code::search);
    connect(m_kind, &RadioChoice::chosen, this, &Tfind_product_code::chooseKind);
    connect(m_order, &RadioChoice::chosen, this, &Tfind_product_code::chooseOrder);
    connect(m_print, &QPushButton::clicked, this, &Tfind_product_code::printValuation);
    connect(grid(), &QTableView::clicked, this, &Tfind_product_code::cellClicked);
    connect(grid(), &QTableView::doubleClicked, this, &Tfind_product_code::rowDoubleClicked);
    setStretchColumn(QStringLiteral("ชื่อ / อะไหล่"));
    setPreferredSize(QSize(960, 600));
}

void Tfind_product_code::firstShown()
{
    m_kind->setCurrent(0);
    m_order->setCurrent(0);
    m_print->setEnabled(false);
    // An empty search table gives the columns before the first search, and printing stays off
    // until the controller allows it.
    showTable(productSearchTable({}));
    m_box->setFocus();
}

void Tfind_product_code::showResult()
{
    m_prompt->setText(m_c.prompt());
    m_print->setEnabled(m_c.printEnabled());
    setWindowTitle(m_c.caption());
    showTable(m_c.table());
}

void Tfind_product_code::run(const std::function<RunStatus(const ProductReportStore &)> &step)
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        RunStatus status;
        {
            Widgets::BusyJob busy(this, Messages::working());
            status = step(*s);
        }
        done(status, m_box);
        // showResult runs even when done rejects the status, so the window always matches the
        // controller.
        showResult();
    });
}

void Tfind_product_code::search()
{
    run([this](const ProductReportStore &s) { return m_c.search(s, m_box->text()); });
}

void Tfind_product_code::chooseKind(int kind)
{
    run([this, kind](const ProductReportStore &s) {
        return m_c.chooseKind(s, ProductSearchKind(kind), m_box->text());
    });
    // After the radio button has taken the focus for an arrow key.
    QTimer::singleShot(0, m_box, [this] { m_box->setFocus(); });
}

void Tfind_product_code::chooseOrder(int order)
{
    run([this, order](const ProductReportStore &s) {
        // Order choice 1 is code; any other is name.
        return m_c.chooseOrder(s, order == 1 ? ProductOrder::Code : ProductOrder::Name, m_box->text());
    });
}

void Tfind_product_code::cellClicked(const QModelIndex &index)
{
    // The view column is mapped to the report column before the controller is asked for that
    // cell's text; no store is needed.
    m_box->setText(m_c.cellText(index.row(), model()->reportColumn(index.column())));
    m_box->setFocus();
}

void Tfind_product_code::rowDoubleClicked(const QModelIndex &index)
{
    run([this, index](const ProductReportStore &s) {
        QString text;
        // The chosen row's text is written to the box inside the step, before showResult runs.
        const RunStatus status = m_c.rowChosen(s, index.row(), &text);
        m_box->setText(text);
        return status;
    });
}

void Tfind_product_code::printValuation()
{
    guarded([&] {
        // Printing happens only when the controller allows it, and focus goes back to the search
        // box either way.
        if (m_c.printEnabled())
            preview(m_c.valuation(), QStringLiteral("รายงานสินค้า"));
        m_box->setFocus();
    });
}

} // namespace Reports
