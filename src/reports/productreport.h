#pragma once

#include "data/reporttable.h"
#include "reports/listform.h"
#include "text/documentmoney.h"

#include <QList>
#include <QString>

#include <optional>

// The product reports: products below their reorder point, best sellers and
// most bought over all dates, and the lines bought or sold in a period.
namespace Reports {

// A quantity held as ten-thousandths, as the reports add quantities up.
Text::Money quantity(double stored);

enum class ProductOrder { Code, Name };

struct ReorderRow
{
    QString code;
    QString name;
    Text::Money reorder;  // PRO_RORDER
    Text::Money onHand;
};

const Data::ColumnSet<ReorderRow> &reorderColumns();
Data::ReportTable reorderTable(const QList<ReorderRow> &rows);
ListPrintout reorderPrintout();

enum class RankingKind { Sold, Bought };
enum class RankingBy { Quantity, Value };

struct RankingRow
{
    QString code;
    QString name;
    Text::Money amount;   // the line amounts, flat-rate lines after the bill discount
    Text::Money qty;
    qint64 lines = 0;
};

struct RankingResult
{
    RankingKind kind = RankingKind::Sold;
    RankingBy by = RankingBy::Quantity;
    QList<RankingRow> rows;
    Text::Money total;
};

QString rankingCaption(RankingKind kind);   // window caption
QString rankingTitle(RankingKind kind);     // report title
Text::Money rankingTotal(const QList<RankingRow> &rows);
const Data::ColumnSet<RankingRow> &rankingColumns(RankingKind kind);
Data::ReportTable rankingTable(const RankingResult &result);
ListPrintout rankingPrintout(RankingKind kind);

// Lines bought or sold in a period.
enum class MovementKind { Bought, Sold };
enum class MovementOrder { Date, Code, Name };

struct MovementLine
{
    QString code;
    QString name;
    QString invNo;
    QString invDate;
    double qty = 0;
    double price = 0;    // PRICE, the line amount
    double taxRate = 0;
    double custDisc = 0; // the document's discount percent
};

struct MovementRow
{
    QString code;
    QString name;
    QString invNo;
    QString invDate;
    Text::Money qty;
    Text::Money price;
    double taxRate = 0;
    Text::Money tax;     // VAT lines only
    Text::Money net;     // VAT lines with their tax, others after the bill discount
};

struct MovementTotals
{
    Text::Money qty;
    Text::Money tax;
    Text::Money net;
    bool operator==(const MovementTotals &) const = default;
};

// The line's figures as allocated over its document (Text::lineFigures).
MovementRow movementRow(const MovementLine &line, const Text::LineFigures &figures);
MovementTotals movementTotals(const QList<MovementRow> &rows);

// "สินค้าที่ ซื้อ ในช่วงเวลาที่กำหนด"
QString movementKindText(MovementKind kind);

namespace MovementColumn {
enum : int { Code, Name, InvNo, InvDate, Qty, Price, TaxRate, Net };
}
const Data::ColumnSet<MovementRow> &movementColumns();

// A grid cell chosen as the filter: the column and the row's value in it.
// Columns without a condition (tax rate, net price) give none.
struct MovementFilter
{
    int column = -1;
    Data::CellValue value;
};
std::optional<MovementFilter> movementFilterOf(const MovementRow &row, int column);
// "รหัสสินค้า =" and so on.
QString movementFilterCaption(int column);
bool movementMatches(const MovementRow &row, const MovementFilter &filter);

Data::ReportTable movementTable(const QList<MovementRow> &rows, const MovementTotals &totals, bool forPaper = false);

// "รายงาน 1": the rows as a list with the period and the totals.
ListPrintout movementPrintout(MovementKind kind, const QString &from, const QString &to, const MovementTotals &totals);
// "รายงาน 2" (with the lines) and "สรุป" (without): grouped by product.
void layoutMovementGroups(const QList<MovementRow> &rows, const MovementTotals &totals, MovementKind kind,
                          const QString &from, const QString &to, bool withLines, Printing::PageSink &sink,
                          const QDateTime &printedAt = QDateTime::currentDateTime());
Printing::PageProducer movementGroupPages(const QList<MovementRow> &rows, const MovementTotals &totals,
                                          MovementKind kind, const QString &from, const QString &to, bool withLines);

} // namespace Reports

// Rows of a month or of every line are many: a list grows by moving bytes.
Q_DECLARE_TYPEINFO(Reports::RankingRow, Q_RELOCATABLE_TYPE);
