/*
 * Keeps the product search state between calls: the chosen kind and order select the query, each
 * successful search replaces the rows with ProductReportStore::productStock's result, and those
 * rows feed the grid table, the click texts and the valuation pages.
 */
#include "reports/productsearchcontroller.h"

#include "reports/listform.h"
#include "reports/productreportstore.h"

namespace Reports {

RunStatus ProductSearchController::chooseKind(const ProductReportStore &store, ProductSearchKind kind,
                                              const QString &text)
{
    m_kind = kind;
    m_printEnabled = true;
    // search() writes the prompt for the current order, so the kind's own prompt is set after it;
    // set before, it would be overwritten.
    const RunStatus status = search(store, text);
    m_prompt = productSearchPrompt(kind);
    return status;
}

RunStatus ProductSearchController::chooseOrder(const ProductReportStore &store, ProductOrder order,
                                               const QString &text)
{
    m_order = order;
    return search(store, text);
}

RunStatus ProductSearchController::search(const ProductReportStore &store, const QString &text)
{
    m_prompt = m_order == ProductOrder::Name ? QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา")
                                             : QStringLiteral("รหัสสินค้า ที่ต้องการค้นหา");
    QString error;
    auto rows = store.productStock(m_kind, text, m_order, &error);
    // On failure the earlier rows and caption stay, though the prompt has already been switched to
    // the order's text.
    if (!rows)
        return RunStatus::fromError(error);
    m_rows = std::move(*rows);
    m_caption = QStringLiteral(" ค้นหาสินค้า");
    return RunStatus::ok();
}

QString ProductSearchController::cellText(int row, int column) const
{
    // A row outside the result gives an empty text rather than failing.
    if (row < 0 || row >= m_rows.size())
        return QString();
    const ProductStock &p = m_rows.at(row);
    switch (column) {
    case 1: return p.name;
    case 6: return p.group;
    default: return p.code;
    }
}

RunStatus ProductSearchController::rowChosen(const ProductReportStore &store, int row, QString *boxText)
{
    // An out-of-range row reports success and leaves both the box text and the rows untouched.
    if (row < 0 || row >= m_rows.size())
        return RunStatus::ok();
    *boxText = m_rows.at(row).name;
    return search(store, *boxText);
}

Printing::PageProducer ProductSearchController::valuation() const
{
    return listPages(valuationPrintout(), valuationTable(m_rows));
}

} // namespace Reports
