#pragma once

#include "printing/itemlist.h"
#include "text/money.h"

#include <QString>

#include <optional>

namespace Printing {

// A PromptPay QR for an amount due, with the amount and the scan caption
// printed under it, for any form that asks for payment.
struct PromptPayBlock
{
    QString payload;
    QString amount;   // "1,250.50 บาท"
    QString caption;  // "สแกนจ่ายด้วยแอปธนาคาร"

    bool operator==(const PromptPayBlock &) const = default;
};

// Nothing when the shop has no PromptPay ID (or an unreadable one) or when
// nothing is due.
std::optional<PromptPayBlock> promptPayBlock(const QString &promptPayId, Text::Money amountDue);

// Sizes of the block on paper, in millimetres: the QR's side, the lines'
// type size, and the column the lines are centred in.
struct PromptPaySize
{
    double side = 26;
    double pointSize = 9;
    double width = 40;

    double lineHeight() const { return pointSize * 0.5; }
    double height() const { return side + 2 * lineHeight() + 0.5; }
};

// Places the block with its top-left corner at `at`, the QR centred over the
// two lines. False (and nothing placed) when the payload cannot be drawn.
bool placePromptPay(ItemList &items, const PromptPayBlock &block, QPointF at, const PromptPaySize &size = {});

} // namespace Printing
