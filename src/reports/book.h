#pragma once

#include "data/reporttable.h"
#include "text/documentmoney.h"

#include <QList>
#include <QString>

// The purchase and sales books: every document line of a period with its
// tax and net amount.
namespace Reports {

enum class BookKind { Purchases, Sales };

// "0" purchase book, "1" sales book; anything else is the purchase book.
BookKind bookKindOf(const QString &bookSelector);
QString bookTitle(BookKind kind);

// One line of a document as the store reads it.
struct BookLine
{
    QString invNo;
    QString invDate;
    double custDisc = 0;  // the document's discount percent
    QString proName;
    double proQty = 0;
    QString proUnit;
    double price = 0;     // PRICE, the line amount
    double taxRate = 0;
    // The header's stored amounts, to which the lines' figures are allocated.
    double total = 0, tax = 0, discount = 0, sumTotal = 0;
};

struct BookRow
{
    QString invNo;
    QString invDate;
    QString proName;
    double proQty = 0;
    QString proUnit;
    Text::Money price;    // to satang
    double custDisc = 0;
    Text::Money lineTax;
    Text::Money lineNet;
};

struct BookTotals
{
    Text::Money price;
    Text::Money tax;
    Text::Money net;
    bool operator==(const BookTotals &) const = default;
};

struct BookResult
{
    BookKind kind = BookKind::Sales;
    QString from, to;      // dd/mm/yyyy
    QList<BookRow> rows;
    BookTotals totals;
};

// A VAT line (type digit "2" or "4") carries tax at its rate and nets amount
// plus tax; any other line carries no tax and nets its amount less the
// document's discount percent. The figures come allocated over the whole
// document, so that its lines add up to its printed net, VAT and total.
BookRow bookRow(const BookLine &line, const Text::LineFigures &figures);
// The rows of lines that come a document after another, each in line order.
QList<BookRow> bookRows(const QList<BookLine> &lines);
// Sums over every row, whatever document the row belongs to.
BookTotals bookTotals(const QList<BookRow> &rows);

// Grid "เลขใบสำคัญ" … "รวมสุทธิ"; on paper the four line columns and the
// amounts.
const Data::ColumnSet<BookRow> &bookColumns();
Data::ReportTable bookTable(const BookResult &result);

namespace BookColumn {
enum : int { InvNo, InvDate, ProName, ProQty, ProUnit, Price, CustDisc, LineTax, LineNet };
}

} // namespace Reports

// Rows of a month or of every line are many: a list grows by moving bytes.
Q_DECLARE_TYPEINFO(Reports::BookRow, Q_RELOCATABLE_TYPE);
