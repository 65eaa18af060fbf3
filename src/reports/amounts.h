#pragma once

#include "text/money.h"

#include <QString>

// Report shorthands over the one money module (text/documentmoney.h): every
// amount of a document or line is shown as its printed form shows it, and the
// reports add up those shown amounts, so a footer equals the sum of what the
// report lists.
namespace Reports {

// A stored floating-point amount as shown. A value that is not a number
// counts as zero.
Text::Money satang(double stored);
Text::Money satang(const Text::Decimal &value);
// rate percent of an amount, held and then shown.
Text::Money percentOf(double rate, double amount);
// An amount less rate percent of it, held and then shown.
Text::Money lessPercent(double amount, double rate);

Text::Decimal decimalOf(double stored);

// The fifth character of a document number.
QString typeDigit(const QString &invNo);
// Documents under value added tax: sales "2", purchases "4", hire purchase "7".
bool isVatDigit(const QString &digit);

} // namespace Reports
