/*
 * Builds the reorder-point window on ChoiceReportWindow with a two-way sort choice. On report it
 * reads the reorder rows from a ProductReportStore under a busy box, keeps them and previews them
 * as a printed list.
 */
#include "reports/tpoint.h"

#include "reports/productreportstore.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

namespace Reports {

TPoint::TPoint(QWidget *parent)
    : ChoiceReportWindow(QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"), QStringLiteral("TPoint"),
                         QStringLiteral("  จัดเรียงลำดับโดย  "),
                         {QStringLiteral("รหัสสินค้า / อะไหล่"), QStringLiteral("ชื่อสินค้า / อะไหล่")},
                         QStringLiteral("&รายงาน"), QStringLiteral("เ&ลิก"), parent)
{
}

void TPoint::report()
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        QString error;
        std::optional<QList<ReorderRow>> rows;
        {
            Widgets::BusyJob busy(this, Messages::working());
            // Choice 1 sorts by name; choice 0 or any other value sorts by code.
            rows = s->reorder(chosen() == 1 ? ProductOrder::Name : ProductOrder::Code, &error);
        }
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        preview(listPages(reorderPrintout(), reorderTable(m_rows)), QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ"));
    });
}

} // namespace Reports
