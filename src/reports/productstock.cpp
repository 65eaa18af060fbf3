/*
 * Defines the column sets, tables and printouts of the product search grid, the stock valuation
 * list, the product register and the cost analysis, each column reading one field of a
 * ProductStock or CostRow. Every column set is built once, in a function-local static filled by a
 * lambda. The table functions pair a column set with rows and place totals at fixed column
 * indices, so those indices have to follow any reordering of the columns.
 */
#include "reports/productstock.h"

#include "reports/amounts.h"
#include "reports/productreport.h"

namespace Reports {

using Data::CellKind;
using Data::CellValue;
using Data::ReportColumn;
using Text::Money;

QStringList productSearchKindCaptions()
{
    return {QStringLiteral("1. ชื่อ"), QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("3. รหัส"),
            QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("5. กลุ่ม"), QStringLiteral("6. ทั้งหมด")};
}

QString productSearchPrompt(ProductSearchKind kind)
{
    switch (kind) {
    case ProductSearchKind::Name: return QStringLiteral("ชื่อสินค้า ที่ต้องการค้นหา");
    case ProductSearchKind::NamePart: return QStringLiteral("ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา");
    case ProductSearchKind::Code: return QStringLiteral("รหัสสินค้า ที่ต้องการค้นหา");
    case ProductSearchKind::CodePart: return QStringLiteral("ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา");
    case ProductSearchKind::Group: return QStringLiteral("กลุ่มสินค้า ที่ต้องการค้นหา");
    case ProductSearchKind::All: return QStringLiteral("สินค้าทั้งหมด");
    }
    // Reached only for a value outside the enumerators; the prompt is then empty.
    return QString();
}

namespace {

// An amount column whose grid and print patterns default to these formats; the product list and
// the cost columns pass their own.
ReportColumn money(const QString &caption, double width, const QString &grid = QStringLiteral("##,###,##0.00"),
                   const QString &print = QStringLiteral("###,###,##0.00"))
{
    ReportColumn c{caption, CellKind::Amount, width};
    c.gridPattern = grid;
    c.printPattern = print;
    return c;
}

ReportColumn text(const QString &caption, double width)
{
    return ReportColumn{caption, CellKind::Text, width};
}

} // namespace

const Data::ColumnSet<ProductStock> &productSearchColumns()
{
    // Column order matters outside this file: ProductSearchController::cellText takes column 1 as
    // the name and column 6 as the group.
    static const Data::ColumnSet<ProductStock> columns = [] {
        Data::ColumnSet<ProductStock> c;
        c.add(text(QStringLiteral("รหัส / อะไหล่"), 0), [](const ProductStock &p) { return CellValue(p.code); });
        c.add(text(QStringLiteral("ชื่อ / อะไหล่"), 0), [](const ProductStock &p) { return CellValue(p.name); });
        // Quantities go through quantity(), held as ten-thousandths, while prices go through
        // satang().
        c.add(money(QStringLiteral("จำนวนคงเหลือ"), 0), [](const ProductStock &p) { return CellValue(quantity(p.onHand)); });
        c.add(text(QStringLiteral("หน่วยนับ"), 0), [](const ProductStock &p) { return CellValue(p.unit); });
        c.add(money(QStringLiteral("ราคาทุน"), 0), [](const ProductStock &p) { return CellValue(satang(p.bprice)); });
        c.add(money(QStringLiteral("ราคาขาย"), 0), [](const ProductStock &p) { return CellValue(satang(p.sprice)); });
        c.add(text(QStringLiteral("กลุ่ม"), 0), [](const ProductStock &p) { return CellValue(p.group); });
        // The last buy and sale dates belong to the set but are kept out of the grid through
        // inGrid.
        ReportColumn lastBuy{QStringLiteral("ซื้อครั้งสุดท้าย"), CellKind::Date};
        lastBuy.inGrid = false;
        c.add(lastBuy, [](const ProductStock &p) { return CellValue(p.lastBuy); });
        ReportColumn lastSale{QStringLiteral("ขายครั้งสุดท้าย"), CellKind::Date};
        lastSale.inGrid = false;
        c.add(lastSale, [](const ProductStock &p) { return CellValue(p.lastSale); });
        return c;
    }();
    return columns;
}

Data::ReportTable productSearchTable(const QList<ProductStock> &rows)
{
    return Data::tableOf(productSearchColumns(), rows);
}

Money stockValue(const ProductStock &p)
{
    // The buy price times the on-hand quantity, rounded half away from zero: 12.50 × 3 gives
    // 37.50. When the product yields no value the row counts as a default Money instead of failing
    // the list.
    const auto v = Money::product(decimalOf(p.bprice), decimalOf(p.onHand), Text::RoundingMode::HalfAwayFromZero);
    return v ? satang(Text::Decimal(*v)) : Money();
}

const Data::ColumnSet<ProductStock> &valuationColumns()
{
    static const Data::ColumnSet<ProductStock> columns = [] {
        Data::ColumnSet<ProductStock> c;
        c.add(text(QStringLiteral("รหัสสินค้า"), 30), [](const ProductStock &p) { return CellValue(p.code); });
        c.add(text(QStringLiteral("ชื่อสินค้า"), 62), [](const ProductStock &p) { return CellValue(p.name); });
        c.add(money(QStringLiteral("ราคาทุน"), 22), [](const ProductStock &p) { return CellValue(satang(p.bprice)); });
        c.add(money(QStringLiteral("จำนวนคงเหลือ"), 22), [](const ProductStock &p) { return CellValue(quantity(p.onHand)); });
        c.add(money(QStringLiteral("รวมราคาทุน"), 26), [](const ProductStock &p) { return CellValue(stockValue(p)); });
        c.add(money(QStringLiteral("ราคาขาย"), 22), [](const ProductStock &p) { return CellValue(satang(p.sprice)); });
        return c;
    }();
    return columns;
}

Data::ReportTable valuationTable(const QList<ProductStock> &rows)
{
    // The total sums stockValue, the same function the column uses, so it agrees with the shown
    // cells; with no rows it stays a default Money.
    Money total;
    for (const ProductStock &p : rows)
        total += stockValue(p);
    // One cell per column, all empty except index 4, the stock-value column of valuationColumns.
    QList<CellValue> totals(valuationColumns().size());
    totals[4] = total;
    return Data::tableOf(valuationColumns(), rows, totals);
}

ListPrintout valuationPrintout()
{
    ListPrintout p;
    p.title = QStringLiteral("รายงานสินค้า");
    p.numbered = true;
    return p;
}

const Data::ColumnSet<ProductStock> &productListColumns()
{
    static const Data::ColumnSet<ProductStock> columns = [] {
        Data::ColumnSet<ProductStock> c;
        c.add(text(QStringLiteral("รหัสสินค้า"), 28), [](const ProductStock &p) { return CellValue(p.code); });
        c.add(text(QStringLiteral("ชื่อสินค้า"), 56), [](const ProductStock &p) { return CellValue(p.name); });
        c.add(text(QStringLiteral("หน่วยนับ"), 15), [](const ProductStock &p) { return CellValue(p.unit); });
        // The tax rate reuses quantity() and is shown with two decimals in both grid and print.
        c.add(money(QStringLiteral("อัตราภาษี"), 15, QStringLiteral("0.00"), QStringLiteral("0.00")),
              [](const ProductStock &p) { return CellValue(quantity(p.taxRate)); });
        c.add(money(QStringLiteral("จำนวนคงเหลือ"), 22, QStringLiteral("0.00"), QStringLiteral("0.00")),
              [](const ProductStock &p) {
                  // Only products whose CUT_STOCK is "1" show an on-hand quantity; the others get
                  // an empty cell rather than zero.
                  return p.cutStock == QLatin1String("1") ? CellValue(quantity(p.onHand)) : CellValue();
              });
        c.add(text(QStringLiteral("กลุ่ม"), 14), [](const ProductStock &p) { return CellValue(p.group); });
        c.add(text(QStringLiteral("ตัด Stock"), 14), [](const ProductStock &p) { return CellValue(p.cutStock); });
        c.add(money(QStringLiteral("จำนวนต่ำสุด"), 20, QStringLiteral("0.00"), QStringLiteral("0.00")),
              [](const ProductStock &p) { return CellValue(quantity(p.reorder)); });
        return c;
    }();
    return columns;
}

Data::ReportTable productListTable(const QList<ProductStock> &rows)
{
    return Data::tableOf(productListColumns(), rows);
}

ListPrintout productListPrintout()
{
    ListPrintout p;
    p.title = QStringLiteral("ทะเบียนสินค้า");
    p.numbered = true;
    return p;
}

// Only the money columns are summed; quantities in and out and the balance get no total.
CostTotals costTotals(const QList<CostRow> &rows)
{
    CostTotals t;
    for (const CostRow &r : rows) {
        t.cost += r.cost;
        t.sales += r.sales;
        t.difference += r.difference;
    }
    return t;
}

const Data::ColumnSet<CostRow> &costColumns()
{
    static const Data::ColumnSet<CostRow> columns = [] {
        // One pattern serves both grid and print for every amount column of the cost analysis.
        const QString pattern = QStringLiteral("##,###,##0.00");
        Data::ColumnSet<CostRow> c;
        c.add(text(QStringLiteral("รหัส"), 24), [](const CostRow &r) { return CellValue(r.code); });
        c.add(text(QStringLiteral("ชื่อสินค้า"), 48), [](const CostRow &r) { return CellValue(r.name); });
        c.add(money(QStringLiteral("นำเข้า"), 19, pattern, pattern), [](const CostRow &r) { return CellValue(r.qtyIn); });
        c.add(money(QStringLiteral("จำหน่าย"), 19, pattern, pattern), [](const CostRow &r) { return CellValue(r.qtyOut); });
        c.add(money(QStringLiteral("คงเหลือ"), 19, pattern, pattern), [](const CostRow &r) { return CellValue(r.balance); });
        c.add(money(QStringLiteral("ทุนรวม"), 22, pattern, pattern), [](const CostRow &r) { return CellValue(r.cost); });
        // The sales column has one caption in the grid and a shorter one on paper.
        ReportColumn sales = money(QStringLiteral("จำหน่ายรวม"), 22, pattern, pattern);
        sales.printCaption = QStringLiteral("ขายรวม");
        c.add(sales, [](const CostRow &r) { return CellValue(r.sales); });
        c.add(money(QStringLiteral("ส่วนต่าง"), 22, pattern, pattern),
              [](const CostRow &r) { return CellValue(r.difference); });
        return c;
    }();
    return columns;
}

Data::ReportTable costTable(const QList<CostRow> &rows, const CostTotals &totals)
{
    // Indices 5, 6 and 7 are the cost, sales and difference columns of costColumns; the rest of
    // the total row stays empty.
    QList<CellValue> t(costColumns().size());
    t[5] = totals.cost;
    t[6] = totals.sales;
    t[7] = totals.difference;
    return Data::tableOf(costColumns(), rows, t);
}

ListPrintout costPrintout(const QString &businessName)
{
    ListPrintout p;
    p.title = QStringLiteral("ทะเบียนสินค้า - ราคาทุน");
    // The business name is the printout's only extra line under the title.
    p.lines = {businessName};
    return p;
}

} // namespace Reports
