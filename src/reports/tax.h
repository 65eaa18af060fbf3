#pragma once

#include "data/reporttable.h"
#include "text/money.h"

#include <QList>
#include <QString>

// The monthly tax reports: VAT sales (type "2") or VAT purchases (type "4")
// of one calendar month, and in the sales report also the tax invoices that
// installment receipts of VAT contracts issued in that month.
namespace Reports {

enum class TaxKind { Sales, Purchases };

struct TaxTexts
{
    QString caption;      // window caption
    QString monthLabel;
    QString dateHeading;  // date column of the window grid
    QString title;        // title of the printed report
    QString typeDigit;    // documents taken
};
const TaxTexts &taxTexts(TaxKind kind);

// A document header as the store reads it.
struct TaxDocument
{
    QString invDate;
    QString invNo;
    QString custName;
    double total = 0;
    double tax = 0;
    double sumTotal = 0;
    QString custCard;    // the party's tax ID as the document keeps it
    QString branch;      // the party's branch from its register
    QString refOrder;    // on a purchase, the supplier's invoice number as typed
};

// A receipted installment of a VAT contract.
struct InstallmentReceipt
{
    QString taxDate;
    QString taxNo;
    QString custName;
    double payPrice = 0; // paid for the installment, VAT included
    double fine = 0;     // before VAT
    double taxRate = 0;  // the contract's
    QString custCard;
    QString branch;
};

// A receipt number of a VAT contract that was cancelled after it was issued:
// the number stays used, so the month lists it to explain the gap.
struct CancelledReceipt
{
    QString taxDate;
    QString taxNo;
};

struct TaxRow
{
    QString date;
    QString number;
    QString name;
    Text::Money total;   // before VAT
    Text::Money tax;
    Text::Money sumTotal;
    bool receipt = false;
    bool cancelled = false;
    QString supplierInvoice; // a purchase's invoice number from its supplier
    QString taxId;   // the buyer's or seller's tax ID
    QString branch;  // their branch: "00000" head office, empty when not known
};

struct TaxTotals
{
    Text::Money total, tax, sumTotal;
    bool operator==(const TaxTotals &) const = default;
};

struct TaxResult
{
    TaxKind kind = TaxKind::Sales;
    QString month, year; // "01".."12", "2567"
    QList<TaxRow> rows;
    TaxTotals totals;
};

TaxRow taxRow(const TaxDocument &d);
// The VAT of a receipt is the VAT contained in the amount paid plus the VAT
// on the fine, each as its receipt prints it; its value before VAT is what
// was received less that VAT.
TaxRow taxRow(const InstallmentReceipt &r);
// Listed in its place with nothing to report.
TaxRow taxRow(const CancelledReceipt &c);
QString cancelledReceiptName(); // "ยกเลิก"
TaxTotals taxTotals(const QList<TaxRow> &rows);

// The window's figures: "##,###,#00.00", so that an empty month reads "00.00".
QString taxFigure(Text::Money amount);

const Data::ColumnSet<TaxRow> &taxColumns(TaxKind kind);
Data::ReportTable taxTable(const TaxResult &result);

namespace TaxColumn {
enum : int { Date, Number, Name, Total, Tax, SumTotal };
}

} // namespace Reports

// Rows of a month or of every line are many: a list grows by moving bytes.
Q_DECLARE_TYPEINFO(Reports::TaxRow, Q_RELOCATABLE_TYPE);
