#pragma once

#include "text/money.h"

#include <QList>

// The money rules of a document line and of a document, and the rounding of
// what is shown. Documents, their forms, the payment panel, billing, hire
// purchase and every report take their figures from here, so that a figure
// printed in one place is the figure printed in every other.
namespace Text {

// Amounts are held in ten-thousandths, each product rounded once with halves
// to even (the currency rule).
inline constexpr RoundingMode HeldRounding = RoundingMode::HalfEven;
// What is shown and printed is the held amount to satang, halves away from
// zero. A shown figure is always made from a held one by shown().
inline constexpr RoundingMode ShownRounding = RoundingMode::HalfAwayFromZero;

Money shown(Money held);
// A stored floating-point field as shown; a value that is not a number or is
// out of range counts as zero.
Money shownOf(double stored);
// A stored floating-point field as held (ten-thousandths, halves to even).
Money heldOf(double stored);
// A stored rate or quantity read exactly (its shortest decimal digits).
Decimal exactOf(double stored);

// A quantity or amount compared in whole ten-thousandths, never as doubles.
int compareUnits(double a, double b);

struct LineMoney
{
    Money gross;    // quantity × unit price
    Money discount; // discount percent of the unrounded quantity × unit price
    Money net;      // gross − discount
    Money tax;      // tax rate percent of net (VAT documents), 0 otherwise
};

// One document line. Out-of-range values count as zero.
LineMoney lineMoney(const Decimal &quantity, const Decimal &unitPrice, const Decimal &discountPercent,
                    const Decimal &taxRate, bool vat);
// PRICE of a line: quantity × unit price less the discount percent of it,
// rounded once.
Money linePrice(const Decimal &quantity, const Decimal &unitPrice, const Decimal &discountPercent);
// rate percent of an amount, held.
Money percentOf(const Decimal &rate, Money amount);
// An amount less rate percent of it, held.
Money lessPercent(Money amount, const Decimal &rate);

// The four amounts a document header holds: TOTAL, TAX, DISCOUNT, SUM_TOTAL.
struct HeldTotals
{
    Money net;
    Money tax;
    Money discount;
    Money sum;
    bool operator==(const HeldTotals &) const = default;
};

// Under VAT the tax is added and a bill discount never subtracted; otherwise
// there is no tax and the bill discount percent of the nets is subtracted.
HeldTotals documentTotals(const QList<LineMoney> &lines, bool vat, const Decimal &billDiscountPercent);

// The figures a document prints. Each is its held amount shown, except the
// total, which is made of the printed figures above it so that the paper adds
// up: net + VAT under VAT, net − bill discount otherwise.
struct PrintedTotals
{
    Money net;
    Money tax;
    Money discount;
    Money total;
    bool operator==(const PrintedTotals &) const = default;
};
PrintedTotals printedTotals(const HeldTotals &held, bool vat);

// Money handed over less the printed total.
Money changeDue(Money received, Money printedTotal);

// Shown amounts of the parts of a whole that sum exactly to `target`: each
// part shown, and the difference that rounding leaves added to the part of
// the largest magnitude (the first of equals).
QList<Money> allocate(const QList<Money> &held, Money target);

// A document's line as a report reads it: its PRICE and its tax rate.
struct StoredLine
{
    double price = 0;
    double taxRate = 0;
};

// A document's header as a report reads it.
struct StoredHeader
{
    bool vat = false;      // type digit "2", "4" or "7"
    bool contract = false; // a hire-purchase contract, "6" or "7": its total is the financed total
    double total = 0;     // TOTAL
    double tax = 0;       // TAX
    double discount = 0;  // DISCOUNT
    double sumTotal = 0;  // SUM_TOTAL
    double custDisc = 0;  // CUST_DISC, the bill discount percent
};

HeldTotals heldTotalsOf(const StoredHeader &header);
// A header by the type digit of its number (the fifth character).
StoredHeader storedHeaderOf(QStringView invNo, double total, double tax, double discount, double sumTotal,
                            double custDisc);
// What the document printed. A contract's total is its financed total shown,
// as is the total of a header whose parts do not make it.
PrintedTotals printedTotalsOf(const StoredHeader &header);

// The figures of one line in a line-level report, shown.
struct LineFigures
{
    Money amount; // PRICE
    Money tax;    // VAT of the line
    Money net;    // what the line brings in or costs: amount + VAT, or amount less the bill discount
    // The goods' value without VAT, after the bill discount: amount under
    // VAT, net otherwise.
    Money goods;
};

// The lines of one document, in the document's line order, shown so that
// their amounts add up to its printed net, their VAT to its printed VAT and
// their nets to its printed total. A flat-rate line's net is its amount less
// the document's bill discount percent. A header that disagrees with its
// lines by more than rounding leaves (lines edited without their totals) is
// not spread over them: each line is then shown alone.
QList<LineFigures> lineFigures(const StoredHeader &header, const QList<StoredLine> &lines);

} // namespace Text
