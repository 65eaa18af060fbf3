#include "reports/tpoint.h"

#include "reports/radiochoice.h"
#include "reports/registerreportstore.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

TPoint::TPoint(QWidget *parent) : RegisterReportWindow(QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"), parent)
{
    setObjectName(QStringLiteral("TPoint"));
    m_order = new RadioChoice(QStringLiteral("  จัดเรียงลำดับโดย  "),
                              {QStringLiteral("รหัสสินค้า / อะไหล่"), QStringLiteral("ชื่อสินค้า / อะไหล่")},
                              Qt::Vertical, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    choicesArea()->addWidget(m_order);
    QPushButton *report = addButton(QStringLiteral("&รายงาน"), QStringLiteral("reportButton"));
    addCloseButton();
    buttonRow()->addStretch(1);
    hideGrid();
    report->setAutoDefault(true);  // Enter on it runs the report
    connect(m_order, &RadioChoice::entered, report, [report] { report->setFocus(); });
    connect(report, &QPushButton::clicked, this, &TPoint::report);
    setPreferredSize(QSize(420, 200));
}

void TPoint::firstShown()
{
    m_order->focusCurrent();
}

void TPoint::report()
{
    guarded([&] {
        const RegisterReportStore *s = store();
        if (!s)
            return;
        QString error;
        std::optional<QList<ReorderRow>> rows;
        {
            BusyCursor busy;
            rows = s->reorder(m_order->current() == 1 ? ProductOrder::Name : ProductOrder::Code, &error);
        }
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        preview(listPages(reorderPrintout(), reorderTable(m_rows)), QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ"));
    });
}

} // namespace Reports
