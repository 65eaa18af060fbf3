#pragma once

#include "data/reporttable.h"
#include "reports/listform.h"
#include "text/documentmoney.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Purchase and sale history, line by line, by party or by product: pending
// purchase lines (types 3 and 4, mark 2) or pending sale lines (types 1 and
// 2, mark 1), with each line's price after tax or bill discount.
namespace Reports {

enum class HistoryKind { Bought, Sold };
enum class HistoryOrder { Date, Number, Quantity, Price };

QStringList historyOrderCaptions();

// What to select: everybody or one party (by its register code), every
// product or one product (by code).
struct HistoryQuery
{
    HistoryKind kind = HistoryKind::Bought;
    HistoryOrder order = HistoryOrder::Date;
    std::optional<QString> partyCode;
    std::optional<QString> productCode;
    // By name, everybody means every document with a name.
    bool byProduct = false;
};

struct HistoryLine
{
    QString proNo;
    QString proName;
    double qty = 0;
    double price = 0;
    double taxRate = 0;
    QString invNo;
    QString invDate;
    QString custName;
    QString custNo;
    double custDisc = 0;
};

struct HistoryRow
{
    QString proNo;
    QString proName;
    QString invNo;
    QString invDate;
    QString custName;
    QString custNo;
    Text::Money qty;
    Text::Money price;  // VAT lines with their tax, others after the bill discount
};

struct HistoryTotals
{
    Text::Money qty;
    Text::Money price;  // the computed prices added up, not quantity × price
    bool operator==(const HistoryTotals &) const = default;
};

struct HistoryResult
{
    HistoryQuery query;
    QList<HistoryRow> rows;
    HistoryTotals totals;
};

// A code and a name of a register (customers, suppliers, products), as the
// history window lists them to choose from.
struct RegisterEntry
{
    QString code;
    QString name;
};

// The first entry, in the list's order, whose name (or code) begins with the
// text; -1 when none does.
int findEntryPrefix(const QList<RegisterEntry> &entries, const QString &text, bool byCode = false);
// A name as a person remembers it: the entry named exactly so (letter case
// aside), else the first whose name begins with the text, else the first that
// holds it anywhere; -1 when none does or the text is blank.
int findEntryByName(const QList<RegisterEntry> &entries, const QString &text);

// The line's figures as allocated over its document (Text::lineFigures).
HistoryRow historyRow(const HistoryLine &line, const Text::LineFigures &figures);
HistoryTotals historyTotals(const QList<HistoryRow> &rows);

// By name: "ชื่อผู้ขาย" (or "ชื่อลูกค้า" for sold goods) first.
const Data::ColumnSet<HistoryRow> &historyByNameColumns(HistoryKind kind);
Data::ReportTable historyByNameTable(const HistoryResult &result, bool forPaper = false);
ListPrintout historyByNamePrintout();

// By product: grid and export "รหัสสินค้า" first; paper in its own order.
const Data::ColumnSet<HistoryRow> &historyByProductColumns();
const Data::ColumnSet<HistoryRow> &historyByProductPaperColumns();
Data::ReportTable historyByProductTable(const HistoryResult &result);
Data::ReportTable historyByProductPaperTable(const HistoryResult &result);
// "สินค้าที่ ซื้อ" or "สินค้าที่ ขาย": the heading names no period, since
// the lines are not limited to one.
ListPrintout historyByProductPrintout(HistoryKind kind);

} // namespace Reports
