/*
 * Reads a typed PromptPay ID and builds the QR payload as a chain of fields, each a tag, a
 * two-digit length and a value. readId and idProblem share digitsOf, which keeps the digits and
 * lets spaces and dashes through. payload nests the ID in the merchant field and adds country,
 * currency and an optional amount. It then appends the CRC tag and length, and the CRC covers
 * everything before it, those four characters included.
 */
#include "text/promptpay.h"

#include "text/messages.h"
#include "text/taxid.h"

namespace Text::PromptPay {
namespace {

// EMVCo merchant-presented mode, with the PromptPay application ID of the
// Bank of Thailand's credit-transfer scheme.
constexpr char PayloadFormat[] = "00";
constexpr char InitiationMethod[] = "01";
constexpr char StaticQr[] = "11";   // may be paid any number of times
constexpr char DynamicQr[] = "12";  // one amount, one payment
constexpr char MerchantPromptPay[] = "29";
constexpr char ApplicationIdTag[] = "00";
constexpr char ApplicationId[] = "A000000677010111";
constexpr char MobileTag[] = "01";
constexpr char TaxIdTag[] = "02";
constexpr char CurrencyTag[] = "53";
constexpr char Baht[] = "764";
constexpr char AmountTag[] = "54";
constexpr char CountryTag[] = "58";
constexpr char Thailand[] = "TH";
constexpr char CrcTag[] = "63";

QString field(const char *tag, const QString &value)
{
    // Example: tag "58" with value "TH" gives "5802TH".
    return QLatin1String(tag) + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

// onlyDigits turns false on any character other than a digit, dash or space. Such characters are
// dropped from the result either way.
QString digitsOf(const QString &typed, bool *onlyDigits)
{
    QString d;
    *onlyDigits = true;
    for (QChar c : typed) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            d += c;
        else if (c != QLatin1Char('-') && !c.isSpace())
            *onlyDigits = false;
    }
    return d;
}

} // namespace

std::optional<Id> readId(const QString &typed)
{
    bool onlyDigits = false;
    const QString d = digitsOf(typed, &onlyDigits);
    if (!onlyDigits)
        return std::nullopt;
    if (d.size() == 10 && d.startsWith(QLatin1Char('0'))
        && (d.at(1) == QLatin1Char('6') || d.at(1) == QLatin1Char('8') || d.at(1) == QLatin1Char('9')))
        return Id{IdKind::Mobile, d};
    if (IsValidTaxId(d))
        return Id{IdKind::TaxId, d};
    return std::nullopt;
}

std::optional<QString> idProblem(const QString &typed)
{
    if (typed.trimmed().isEmpty() || readId(typed))
        return std::nullopt;
    bool onlyDigits = false;
    const QString d = digitsOf(typed, &onlyDigits);
    // Thirteen digits that fail the check get a message naming the digit their first twelve call
    // for.
    if (onlyDigits && d.size() == 13)
        return Messages::PromptPayTaxIdCheck(TaxIdCheckDigit(d.left(12)));
    return Messages::PromptPayIdWrong;
}

quint16 crc16(const QByteArray &data)
{
    // Works most significant bit first with no reflection. Each byte is XORed into the high byte,
    // then shifted out bit by bit, applying the polynomial whenever the top bit falls off.
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString amountText(Money amount)
{
    return amount.format(u"0.00");
}

std::optional<QString> payload(const QString &id, std::optional<Money> amount)
{
    bool onlyDigits = false;
    QString target = digitsOf(id, &onlyDigits);
    if (target.isEmpty() || target.size() > 13)
        return std::nullopt;
    const bool taxId = target.size() == 13;
    if (!taxId) {
        // A phone number in its international form, 0066 and the number
        // without its trunk 0, padded to 13 digits.
        if (target.startsWith(QLatin1Char('0')))
            target = QStringLiteral("66") + target.mid(1);
        target = target.rightJustified(13, QLatin1Char('0'));
    }
    QString amountValue;
    if (amount) {
        // A fixed amount must be above zero. Its two-decimal text, such as "150.00", must fit in
        // 13 characters.
        if (*amount <= Money())
            return std::nullopt;
        amountValue = amountText(*amount);
        if (amountValue.size() > 13)
            return std::nullopt;
    }
    QString p = field(PayloadFormat, QStringLiteral("01"));
    p += field(InitiationMethod, QLatin1String(amount ? DynamicQr : StaticQr));
    p += field(MerchantPromptPay, field(ApplicationIdTag, QLatin1String(ApplicationId))
                                      + field(taxId ? TaxIdTag : MobileTag, target));
    p += field(CountryTag, QLatin1String(Thailand));
    p += field(CurrencyTag, QLatin1String(Baht));
    if (amount)
        p += field(AmountTag, amountValue);
    p += QLatin1String(CrcTag) + QStringLiteral("04");
    return p + QStringLiteral("%1").arg(crc16(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace Text::PromptPay
