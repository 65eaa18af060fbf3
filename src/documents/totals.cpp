/*
 * Converts between stored double amounts and whole ten-thousandths, and works out document totals,
 * printed figures and line prices. Each double is handed to the Text money routines as an exact
 * decimal, and the results come back as units.
 */
#include "documents/totals.h"

#include "text/documentmoney.h"

namespace Documents {

double toStored(qint64 tenThousandths)
{
    // Example: 12345 ten-thousandths becomes 1.2345.
    return static_cast<double>(tenThousandths) / 10000.0;
}

qint64 fromStored(double value)
{
    return Text::heldOf(value).units();
}

Totals computeTotals(const QList<LineValues> &lines, Regime regime, double billDiscountPercent)
{
    // Any regime other than Vat passes vat as false, both to every line and to the document
    // totals.
    const bool vat = regime == Regime::Vat;
    QList<Text::LineMoney> money;
    money.reserve(lines.size());
    for (const LineValues &l : lines)
        money.append(Text::lineMoney(Text::exactOf(l.proQty), Text::exactOf(l.unitPrice), Text::exactOf(l.discount),
                                     Text::exactOf(l.taxRate), vat));
    const Text::HeldTotals t = Text::documentTotals(money, vat, Text::exactOf(billDiscountPercent));
    return {t.net.units(), t.tax.units(), t.discount.units(), t.sum.units()};
}

PrintedFigures printedFigures(const Totals &totals, Regime regime)
{
    const bool vat = regime == Regime::Vat;
    const Text::PrintedTotals p = Text::printedTotals(
        {Text::Money::fromUnits(totals.net), Text::Money::fromUnits(totals.tax),
         Text::Money::fromUnits(totals.discount), Text::Money::fromUnits(totals.sum)},
        vat);
    return {p.net.units(), p.tax.units(), p.discount.units(), p.total.units()};
}

double roundTo4(double value)
{
    // Round-trips through whole ten-thousandths, so 1.23456 becomes 12346 units and comes back as
    // 1.2346.
    return toStored(fromStored(value));
}

double linePrice(double quantity, double unitPrice, double discountPercent)
{
    return toStored(Text::linePrice(Text::exactOf(quantity), Text::exactOf(unitPrice), Text::exactOf(discountPercent))
                        .units());
}

QString billingKey(const QString &dueDate, const QString &invNo, const QString &custNo)
{
    // Takes fixed character positions: due date "15/07/2024", number "ABCD7001" and party "C001"
    // give "0" + "24" + "07" + "7" + "C001" = "024077C001". A string too short for a position adds
    // nothing for it.
    return QStringLiteral("0") + dueDate.mid(8, 2) + dueDate.mid(3, 2) + invNo.mid(4, 1) + custNo;
}

} // namespace Documents
