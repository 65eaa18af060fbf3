/*
 * Turns stored floating-point amounts and rates into exact decimals and shown money by passing
 * them to the one money module, and reads the document-type digit out of a document number.
 */
#include "reports/amounts.h"

#include "text/documentmoney.h"

namespace Reports {

using Text::Decimal;
using Text::Money;

Decimal decimalOf(double stored)
{
    return Text::exactOf(stored);
}

Money satang(const Decimal &value)
{
    // Rounds to two places the way shown amounts round; a value Money cannot hold becomes a
    // default Money instead of failing.
    return Money::fromDecimal(value.rounded(2, Text::ShownRounding), Text::ShownRounding).value_or(Money());
}

Money satang(double stored)
{
    return Text::shownOf(stored);
}

Money percentOf(double rate, double amount)
{
    return Text::shown(Text::percentOf(Text::exactOf(rate), Text::heldOf(amount)));
}

Money lessPercent(double amount, double rate)
{
    return Text::shown(Text::lessPercent(Text::heldOf(amount), Text::exactOf(rate)));
}

QString typeDigit(const QString &invNo)
{
    // A number shorter than five characters gives an empty digit, which isVatDigit then rejects.
    return invNo.mid(4, 1);
}

bool isVatDigit(const QString &digit)
{
    return digit == QLatin1String("2") || digit == QLatin1String("4") || digit == QLatin1String("7");
}

} // namespace Reports
