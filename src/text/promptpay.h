#pragma once

#include "text/money.h"

#include <QByteArray>
#include <QString>

#include <optional>

// PromptPay payment requests: the shop's PromptPay ID and the EMVCo
// merchant-presented QR payload a banking app reads.
namespace Text::PromptPay {

enum class IdKind { Mobile, TaxId };

struct Id
{
    IdKind kind = IdKind::Mobile;
    QString digits;  // 10 (mobile, leading 0) or 13 (tax ID)

    bool operator==(const Id &) const = default;
};

// The ID as typed, spaces and dashes dropped: a Thai mobile number (10
// digits starting with 06, 08 or 09) or a 13-digit tax ID whose last digit
// checks. nullopt otherwise.
std::optional<Id> readId(const QString &typed);

// Why a typed ID cannot be used, in Thai; nullopt when it can or when the box
// is left empty (no PromptPay).
std::optional<QString> idProblem(const QString &typed);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF), as the payload's
// last field carries it.
quint16 crc16(const QByteArray &data);

// The payload for an ID and, when given, the amount to pay. Dashes and
// blanks in the ID are ignored; 13 digits file under the tax ID, anything
// shorter as a phone number. nullopt when the ID has no digits, is longer than
// 13 digits, or the amount is not above zero or too large for its field.
std::optional<QString> payload(const QString &id, std::optional<Money> amount = std::nullopt);

// The amount as the payload and the printed line carry it: two decimals.
QString amountText(Money amount);

} // namespace Text::PromptPay
