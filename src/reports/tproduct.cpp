/*
 * Builds the product register window on ChoiceReportWindow. On report it reads every product's
 * stock with an empty search text, sorted by code or by name, then keeps the rows and previews
 * them as a printed list.
 */
#include "reports/tproduct.h"

#include "reports/productreportstore.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

namespace Reports {

TProduct::TProduct(QWidget *parent)
    : ChoiceReportWindow(QStringLiteral(" ทะเบียนสินค้า"), QStringLiteral("TProduct"),
                         QStringLiteral("  จัดเรียงลำดับโดย  "), {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")},
                         QStringLiteral("รายงาน"), QStringLiteral("เลิก"), parent)
{
    setPlacement(QPoint(70, 15));
}

void TProduct::report()
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        QString error;
        std::optional<QList<ProductStock>> rows;
        {
            Widgets::BusyJob busy(this, Messages::working());
            // ProductSearchKind::All with an empty text asks for the whole register; choice 1
            // means name order and any other value means code order.
            rows = s->productStock(ProductSearchKind::All, QString(),
                                   chosen() == 1 ? ProductOrder::Name : ProductOrder::Code, &error);
        }
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        preview(listPages(productListPrintout(), productListTable(m_rows)), QStringLiteral("ทะเบียนสินค้า"));
    });
}

} // namespace Reports
