/*
 * Analyses cost against selling price per product. process() reads the cost rows from the product
 * store in the chosen order, keeps them, totals them and shows them. report() previews the kept
 * rows under the name from the settings. m_processed ties the order choice to processing: until
 * the first successful process, changing the order reads nothing.
 */
#include "reports/trproduct_budget.h"

#include "reports/radiochoice.h"
#include "reports/productreportstore.h"
#include "reports/reportstore.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

TRproduct_Budget::TRproduct_Budget(QWidget *parent)
    : RegisterReportWindow(QStringLiteral("วิเคราะห์ราคาทุน - ราคาขาย "), parent)
{
    setObjectName(QStringLiteral("TRproduct_Budget"));
    setPlacement(QPoint(0, 0));
    m_order = new RadioChoice(QStringLiteral(" เรียงลำดับโดย "), {QStringLiteral("ชื่อ"), QStringLiteral("รหัส")},
                              Qt::Horizontal, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    choicesArea()->addWidget(m_order);
    QPushButton *process = addButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"));
    QPushButton *report = addButton(QStringLiteral("&รายงาน"), QStringLiteral("reportButton"));
    addCloseButton();
    buttonRow()->addStretch(1);
    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("ทุนรวม"), QStringLiteral("costFigure"));
    m_totals->addFigure(QStringLiteral("จำหน่ายรวม"), QStringLiteral("salesFigure"));
    m_totals->addFigure(QStringLiteral("ส่วนต่าง"), QStringLiteral("differenceFigure"));
    // All three figures start at 0.00, so the panel shows values before any processing.
    for (int i = 0; i < 3; ++i)
        m_totals->setFigure(i, QStringLiteral("0.00"));
    addTotals(m_totals);
    connect(process, &QPushButton::clicked, this, &TRproduct_Budget::process);
    connect(report, &QPushButton::clicked, this, &TRproduct_Budget::report);
    connect(m_order, &RadioChoice::chosen, this, [this] {
        if (m_processed)
            this->process();
    });
    setStretchColumn(QStringLiteral("ชื่อสินค้า"));
    setPreferredSize(QSize(980, 600));
}

void TRproduct_Budget::firstShown()
{
    // m_processed is still false here, so this selection starts no processing even if it emits
    // chosen.
    m_order->setCurrent(0);
    // An empty table with empty totals shows the columns before the first process.
    showTable(costTable({}, {}));
}

void TRproduct_Budget::process()
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        QString error;
        std::optional<QList<CostRow>> rows;
        {
            Widgets::BusyJob busy(this, Messages::working());
            // Order index 1 sorts by code; any other index sorts by name.
            rows = s->costAnalysis(m_order->current() == 1 ? ProductOrder::Code : ProductOrder::Name, &error);
        }
        // On failure done() reports the error and the step returns, so the previous rows, table
        // and totals stay as they were.
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        m_processed = true;
        // The totals are worked out once and feed both the table and the panel, so the two always
        // agree.
        const CostTotals t = costTotals(m_rows);
        showTable(costTable(m_rows, t));
        m_totals->setFigure(0, t.cost.format(u"##,###,##0.00"));
        m_totals->setFigure(1, t.sales.format(u"##,###,##0.00"));
        m_totals->setFigure(2, t.difference.format(u"##,###,##0.00"));
    });
}

void TRproduct_Budget::report()
{
    guarded([&] {
        // The settings are read through a fresh ReportStore on the window's connection; with no
        // connection the step returns quietly.
        const Data::Connection *c = connection();
        if (!c)
            return;
        QString error;
        const auto settings = ReportStore(*c).settings(&error);
        if (!done(settings ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        // The report prints m_rows as last processed. Before any processing it prints an empty
        // list with zero totals.
        preview(listPages(costPrintout(settings->name), costTable(m_rows, costTotals(m_rows))),
                QStringLiteral("ทะเบียนสินค้า - ราคาทุน"));
    });
}

} // namespace Reports
