#include "reports/tproduct.h"

#include "reports/radiochoice.h"
#include "reports/registerreportstore.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

TProduct::TProduct(QWidget *parent) : RegisterReportWindow(QStringLiteral(" ทะเบียนสินค้า"), parent)
{
    setObjectName(QStringLiteral("TProduct"));
    setPlacement(QPoint(70, 15));
    m_order = new RadioChoice(QStringLiteral("  จัดเรียงลำดับโดย  "),
                              {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, Qt::Vertical, this);
    m_order->setObjectName(QStringLiteral("orderChoice"));
    choicesArea()->addWidget(m_order);
    QPushButton *report = addButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"));
    addCloseButton()->setText(QStringLiteral("เลิก"));
    buttonRow()->addStretch(1);
    hideGrid();
    report->setAutoDefault(true);  // Enter on it runs the report
    connect(m_order, &RadioChoice::entered, report, [report] { report->setFocus(); });
    connect(report, &QPushButton::clicked, this, &TProduct::report);
    setPreferredSize(QSize(400, 200));
}

void TProduct::firstShown()
{
    m_order->focusCurrent();
}

void TProduct::report()
{
    guarded([&] {
        const RegisterReportStore *s = store();
        if (!s)
            return;
        QString error;
        std::optional<QList<ProductStock>> rows;
        {
            BusyCursor busy;
            rows = s->productStock(ProductSearchKind::All, QString(),
                                   m_order->current() == 1 ? ProductOrder::Name : ProductOrder::Code, &error);
        }
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        preview(listPages(productListPrintout(), productListTable(m_rows)), QStringLiteral("ทะเบียนสินค้า"));
    });
}

} // namespace Reports
