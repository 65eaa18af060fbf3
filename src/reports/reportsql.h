#pragma once

#include "data/rowcursor.h"
#include "text/documentmoney.h"

#include <QString>

// Pieces of SQL the report stores share.
namespace Reports {

// One side of trade: its header and line tables, the type digits of its
// flat-rate and VAT documents, and the stock mark of its pending lines.
struct TradeSide
{
    const char *header;
    const char *lines;
    const char *flatDigit;
    const char *vatDigit;
    int mark;
};

inline constexpr TradeSide kBought{"Order0", "Order1", "3", "4", 2};
inline constexpr TradeSide kSold{"Invoice", "Invoice1", "1", "2", 1};

// The type digit of a document number column, as SQL.
QString typeDigitSql(const QString &invNo);

// The stored amounts of the header table under alias, as a select list, and
// the header they make read back from a row whose first of them is column
// first: a line's figures are its share of its document as printed.
QString headerAmountColumns(const QString &alias = QStringLiteral("h"));
Text::StoredHeader storedHeaderAt(Data::RowCursor &row, const QString &invNo, int first);

} // namespace Reports
