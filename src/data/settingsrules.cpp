/*
 * Widget-free and SQL-free checks and derived values for the settings window. checkForSave works
 * through the boxes in screen order: PromptPay ID, the eight numbering prefixes, branch, the two
 * print offsets, the rate ceiling and the backup count. It returns the first problem together with
 * the field to focus, or fills a copy of the settings with the parsed values. seriesHead and
 * seriesCheckResult turn what SettingsStore::checkSeries reads from Invoice into the sample shown
 * beside PREFIX1 and the value it stores in Que.QUE_INV_N.
 */
#include "data/settingsrules.h"

#include "text/messages.h"
#include "text/taxid.h"
#include "data/schema.h"
#include "data/settingsmessages.h"
#include "text/promptpay.h"

#include <QLocale>

#include <cmath>

namespace Data::SettingsRules {

QList<int> checkedPrefixSeries()
{
    // Every prefix that numbers documents: another length would move the type
    // digit out of the fifth position that billing and reports read.
    return {1, 2, 3, 4, 6, 7, 8, 9};
}

QStringList layoutCaptions()
{
    return {
        QStringLiteral("แบบที่  1  กระดาษสั้น (รหัส) 8.5 * 5.5 นิ้ว "),
        QStringLiteral("แบบที่  2  กระดาษยาว (รหัส) 8.5 * 11 นิ้ว "),
        QStringLiteral("แบบที่  3  กระดาษสั้น (ลำดับ) 8.5 * 5.5 นิ้ว "),
        QStringLiteral("แบบที่  4  กระดาษยาว (ลำดับ) 8.5 * 11 นิ้ว "),
        QStringLiteral("แบบที่  5  กระดาษยาว (รหัส) 8.5 * 11 นิ้ว "),
        QStringLiteral("แบบที่  6  กระดาษยาว (ลำดับ) 8.5 * 11 นิ้ว "),
        QStringLiteral("แบบที่  7  ลูกค้าสั่งทำพิเศษ "),
    };
}

QString initialSample(int series)
{
    // For example, series 3 gives "-3-000001".
    return QStringLiteral("-%1-000001").arg(series);
}

std::optional<double> parseOffset(const QString &text)
{
    const QString t = text.trimmed();
    // An untouched box counts as 0, so a blank offset saves as no margin rather than failing.
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // The C locale fixes the decimal separator as '.', whatever the system locale is.
    const double v = QLocale::c().toDouble(t, &ok);
    // isfinite turns away infinity and NaN texts, which the parse itself may accept.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

// A two-decimal box between 0 and max; empty reads as 0.
std::optional<double> offsetInRange(const QString &text, double max)
{
    const std::optional<double> v = parseOffset(text);
    // Compared at the two decimals the box shows.
    if (!v || std::round(*v * 100.0) < 0.0 || std::round(*v * 100.0) > max * 100.0)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<SaveProblem> promptPayProblem(const QString &typed)
{
    // The PROMPTPAY field gets the focus. An empty box passes this check.
    if (const std::optional<QString> problem = Text::PromptPay::idProblem(typed))
        return SaveProblem{*problem, QString::fromLatin1(Field::PROMPTPAY)};
    return std::nullopt;
}

std::optional<SaveProblem> checkForSave(const SaveInput &input, BusinessSettings *out)
{
    // The business tab comes first.
    if (auto problem = promptPayProblem(input.settings.promptPay))
        return problem;
    for (int series : checkedPrefixSeries()) {
        // The length must be exactly 4 characters, so an empty prefix or "ABC" stops the save.
        if (input.settings.prefixOf(series).size() != 4)
            return SaveProblem{SettingsMessages::prefixNotFour(), QStringLiteral("PREFIX%1").arg(series)};
    }
    if (!Text::IsValidBranch(input.settings.branch))
        return SaveProblem{Text::Messages::BranchWrong, QStringLiteral("OF_BRANCH")};
    const std::optional<double> top = offsetInRange(input.prnTopText, kMaxPrnTop);
    if (!top)
        return SaveProblem{SettingsMessages::prnTopOutOfRange(), QStringLiteral("PRN_TOP")};
    const std::optional<double> left = offsetInRange(input.prnLeftText, kMaxPrnLeft);
    if (!left)
        return SaveProblem{SettingsMessages::prnLeftOutOfRange(), QStringLiteral("PRN_LEFT")};
    const std::optional<double> ceiling = offsetInRange(input.rateCeilingText, kMaxRateCeiling);
    if (!ceiling)
        return SaveProblem{SettingsMessages::rateCeilingOutOfRange(), QString::fromLatin1(Field::EIR_MAX)};
    // 14 is the count used for an empty box; load falls back to the same 14 when the stored count
    // is not positive.
    int keep = 14;
    if (!input.backupKeepText.trimmed().isEmpty()) {
        bool ok = false;
        // The text is trimmed before parsing, so " 7 " gives 7, while "7.5" or "abc" fails.
        keep = input.backupKeepText.trimmed().toInt(&ok);
        if (!ok || keep < 1 || keep > 999)
            return SaveProblem{SettingsMessages::backupKeepOutOfRange(), QString::fromLatin1(Field::BACKUP_KEEP)};
    }
    // out is written only after every check has passed, so a refused save leaves it untouched.
    if (out) {
        *out = input.settings;
        out->prnTop = *top;
        out->prnLeft = *left;
        out->rateCeiling = *ceiling;
        out->backupKeep = keep;
        out->backupFolder = input.settings.backupFolder.trimmed();
        const auto id = Text::PromptPay::readId(input.settings.promptPay);
        // The earlier check has passed, so the box is either empty or a usable ID. The ID is
        // stored as digits only, and an empty string is stored when readId yields nothing.
        out->promptPay = id ? id->digits : QString();
    }
    return std::nullopt;
}

QString seriesHead(const QString &prefix1Text)
{
    // For example, the prefix "AB-C" gives "AB-C1". Five characters here match the substr(INV_NO,
    // 1, 5) comparison in SettingsStore::checkSeries.
    return prefix1Text + QLatin1Char('1');
}

SeriesCheck seriesCheckResult(const QString &head, bool headHasDocuments, const QString &highestInvNo)
{
    // When the head has documents, the sample is the highest INV_NO and the queue keeps its first
    // 11 characters. Without documents, head "AB-C1" gives the sample "AB-C1" and the queue value
    // "AB-C1100000", which is the 12 characters "AB-C11000000" cut to 11.
    if (headHasDocuments)
        return {highestInvNo, highestInvNo.left(kQueInvNWidth)};
    return {head, QString(head + QStringLiteral("1000000")).left(kQueInvNWidth)};
}

} // namespace Data::SettingsRules
