#pragma once

#include "data/reporttable.h"
#include "text/money.h"

#include <QList>
#include <QString>

// Income and expense: the sales-side and purchase-side documents of a period
// by document date, and the difference of their amounts.
namespace Reports {

enum class LedgerSide { Income, Expense };

// A header as the store reads it: Invoice rows are income, Order0 rows expense.
struct LedgerDocument
{
    LedgerSide side = LedgerSide::Income;
    QString invNo;
    QString invDate;
    double sumTotal = 0;
    double total = 0, tax = 0, discount = 0;
};

struct LedgerRow
{
    LedgerSide side = LedgerSide::Income;
    QString invNo;
    QString invDate;
    Text::Money amount; // SUM_TOTAL to satang
};

struct LedgerTotals
{
    Text::Money income, expense;
    Text::Money difference() const { return income - expense; }
    bool operator==(const LedgerTotals &) const = default;
};

struct LedgerResult
{
    QString from, to;
    QList<LedgerRow> rows;
    LedgerTotals totals;
};

LedgerRow ledgerRow(const LedgerDocument &d);
LedgerTotals ledgerTotals(const QList<LedgerRow> &rows);

// The window's figures, "###,###,##0.00" with a minus sign when negative.
QString ledgerFigure(Text::Money amount);

// One row per document: its number, date, amount under income or expense
// and its effect on the difference; the totals row carries the three figures.
const Data::ColumnSet<LedgerRow> &ledgerColumns();
Data::ReportTable ledgerTable(const LedgerResult &result);

} // namespace Reports
