#pragma once

#include "data/reporttable.h"
#include "reports/listform.h"
#include "text/money.h"

#include <QList>
#include <QString>
#include <QStringList>

// Product search with on-hand quantities and the stock valuation list, the
// product list, and the cost and selling price analysis.
namespace Reports {

struct ProductStock
{
    QString code;
    QString name;
    QString unit;
    QString group;
    double bprice = 0;
    double sprice = 0;
    double taxRate = 0;
    QString cutStock;
    double reorder = 0;
    QString lastBuy;
    QString lastSale;
    double onHand = 0;   // the stock rule, whatever the stock flag
};

// "ค้นหาโดย", in the window's order.
enum class ProductSearchKind { Name, NamePart, Code, CodePart, Group, All };
QStringList productSearchKindCaptions();
// The prompt line of a kind ("ชื่อสินค้า ที่ต้องการค้นหา", ...).
QString productSearchPrompt(ProductSearchKind kind);

// Grid of the search: "รหัส / อะไหล่" … "กลุ่ม", and the two hidden dates.
const Data::ColumnSet<ProductStock> &productSearchColumns();
Data::ReportTable productSearchTable(const QList<ProductStock> &rows);

// The stock valuation list: cost × on-hand per product and its sum.
Text::Money stockValue(const ProductStock &p);
const Data::ColumnSet<ProductStock> &valuationColumns();
Data::ReportTable valuationTable(const QList<ProductStock> &rows);
ListPrintout valuationPrintout();

// The product list; on-hand only for stock-tracked products ("1").
const Data::ColumnSet<ProductStock> &productListColumns();
Data::ReportTable productListTable(const QList<ProductStock> &rows);
ListPrintout productListPrintout();

// One stock-tracked product's pending movement, as the store sums it.
struct CostRow
{
    QString code;
    QString name;
    Text::Money qtyIn;
    Text::Money qtyOut;
    Text::Money balance;
    Text::Money cost;
    Text::Money sales;
    Text::Money difference;
};

struct CostTotals
{
    Text::Money cost, sales, difference;
    bool operator==(const CostTotals &) const = default;
};

CostTotals costTotals(const QList<CostRow> &rows);
const Data::ColumnSet<CostRow> &costColumns();
Data::ReportTable costTable(const QList<CostRow> &rows, const CostTotals &totals);
ListPrintout costPrintout(const QString &businessName);

} // namespace Reports
