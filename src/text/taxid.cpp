/*
 * Checks Thai tax IDs by a weighted check digit and words branch numbers for invoices.
 */
#include "text/taxid.h"

#include "text/messages.h"

namespace Text {

namespace {

bool digitsOnly(const QString &t, int count)
{
    if (t.size() != count)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

int TaxIdCheckDigit(const QString &first12)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < first12.size(); ++i)
        sum += first12.at(i).digitValue() * (13 - i);
    // Example: a weighted sum of 100 gives 100 % 11 = 1 and 11 - 1 = 10, and % 10 maps that to 0.
    // A sum divisible by 11 gives 11 % 10 = 1.
    return (11 - sum % 11) % 10;
}

bool IsValidTaxId(const QString &taxId)
{
    return digitsOnly(taxId, 13) && taxId.at(12).digitValue() == TaxIdCheckDigit(taxId.left(12));
}

std::optional<QString> TaxIdWarning(const QString &taxId)
{
    const QString t = taxId.trimmed();
    if (t.isEmpty() || IsValidTaxId(t))
        return std::nullopt;
    return Messages::TaxIdWrong;
}

bool IsValidBranch(const QString &branch)
{
    // Empty counts as valid. Any other text must be exactly five ASCII digits and is not trimmed.
    return branch.isEmpty() || digitsOnly(branch, 5);
}

QString BranchText(const QString &branch)
{
    const QString b = branch.trimmed();
    if (b.isEmpty())
        return {};
    if (b == QLatin1String("00000"))
        return QStringLiteral("สำนักงานใหญ่");
    return QStringLiteral("สาขาที่ ") + b;
}

} // namespace Text
