#pragma once

#include "text/money.h"

#include <QString>

// How the reports round: every amount of a document or line is rounded to
// satang the way its printed form shows it, and the reports add up those
// rounded amounts, so a footer equals the sum of what the report lists.
namespace Reports {

// A stored floating-point amount to satang (halves away from zero, as the
// printed forms show them). A value that is not a number counts as zero.
Text::Money satang(double stored);
Text::Money satang(const Text::Decimal &value);
// rate percent of an amount, to satang.
Text::Money percentOf(double rate, double amount);
// An amount less rate percent of it, to satang, rounded once.
Text::Money lessPercent(double amount, double rate);

Text::Decimal decimalOf(double stored);

// The fifth character of a document number.
QString typeDigit(const QString &invNo);
// Documents under value added tax: sales "2", purchases "4", hire purchase "7".
bool isVatDigit(const QString &digit);

} // namespace Reports
