#pragma once

#include <QString>

#include <optional>

// Thai tax identification: the 13-digit number of persons and businesses and
// the five-digit branch number that a full tax invoice names.
namespace Text {

// True for 13 digits whose last is the check digit of the first twelve
// (weights 13 down to 2, modulo 11).
bool IsValidTaxId(const QString &taxId);

// The check digit that follows the first twelve digits of a tax ID (or of a
// national ID, which tax IDs of persons are).
int TaxIdCheckDigit(const QString &first12);

// Empty (not stated) or five digits; "00000" is the head office.
bool IsValidBranch(const QString &branch);

// The warning for a tax ID as typed: none for an empty box (not every party
// has one) or a valid number.
std::optional<QString> TaxIdWarning(const QString &taxId);

// "สำนักงานใหญ่" for "00000", "สาขาที่ 00012" for a branch, empty when not stated.
QString BranchText(const QString &branch);

} // namespace Text
