#pragma once

#include "printing/pagesink.h"
#include "reports/productstock.h"
#include "reports/productreport.h"
#include "reports/runstatus.h"

namespace Reports {

class ProductReportStore;

// The product search without widgets: kind, order, search text, the result
// with on-hand quantities, the prompt line and the valuation list.
class ProductSearchController
{
public:
    ProductSearchKind kind() const { return m_kind; }
    ProductOrder order() const { return m_order; }
    QString prompt() const { return m_prompt; }
    bool printEnabled() const { return m_printEnabled; }
    QString caption() const { return m_caption; }

    // Choosing a kind enables "พิมพ์", shows the kind's prompt and searches.
    RunStatus chooseKind(const ProductReportStore &store, ProductSearchKind kind, const QString &text);
    RunStatus chooseOrder(const ProductReportStore &store, ProductOrder order, const QString &text);
    // Enter in the search box.
    RunStatus search(const ProductReportStore &store, const QString &text);

    const QList<ProductStock> &rows() const { return m_rows; }
    Data::ReportTable table() const { return productSearchTable(m_rows); }

    // The text a click on a cell puts in the search box: the name for the
    // name column, the group for the group column, else the code.
    QString cellText(int row, int column) const;
    // A double click: the row's name goes to the box and the search runs.
    RunStatus rowChosen(const ProductReportStore &store, int row, QString *boxText);

    Printing::PageProducer valuation() const;

private:
    ProductSearchKind m_kind = ProductSearchKind::Name;
    ProductOrder m_order = ProductOrder::Name;
    QString m_prompt = productSearchPrompt(ProductSearchKind::Name);
    QString m_caption = QStringLiteral(" ค้นหาสินค้า");
    bool m_printEnabled = false;
    QList<ProductStock> m_rows;
};

} // namespace Reports
