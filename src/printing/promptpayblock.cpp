/*
 * Builds and places a PromptPay payment block. promptPayBlock checks the ID and rounds the amount
 * due to two places. It then turns the ID and amount into a QR payload, plus the printed amount
 * line and the scan caption. placePromptPay encodes that payload as a QR code and lays the square
 * and its two centred lines into an item list, reading only the three texts of a block already
 * built.
 */
#include "printing/promptpayblock.h"

#include "text/messages.h"
#include "text/promptpay.h"

namespace Printing {

std::optional<PromptPayBlock> promptPayBlock(const QString &promptPayId, Text::Money amountDue)
{
    // An ID that readId rejects gives no block, before any rounding or payload work.
    if (!Text::PromptPay::readId(promptPayId))
        return std::nullopt;
    // The QR carries the amount as the line under it prints it.
    const Text::Money due = amountDue.rounded(2, Text::DisplayRounding);
    const std::optional<QString> payload = Text::PromptPay::payload(promptPayId, due);
    // A refused payload also yields no block, so a caller never gets a QR without its amount line.
    if (!payload)
        return std::nullopt;
    return PromptPayBlock{*payload, due.format(u"###,###,##0.00") + QStringLiteral(" บาท"),
                          Text::Messages::PromptPayScan};
}

bool placePromptPay(ItemList &items, const PromptPayBlock &block, QPointF at, const PromptPaySize &size)
{
    const BarcodeResult qr = encodeBarcode(Symbology::QrCode, block.payload, false);
    if (!qr.ok())
        return false;
    // Centres the square in the column: with the default width 40 and side 26, x sits 7 mm right
    // of at.
    const double x = at.x() + (size.width - size.side) / 2;
    items.addBarcode(QRectF(x, at.y(), size.side, size.side), qr.symbol);
    const double line = size.lineHeight();
    // This 0.5 mm gap is the same 0.5 that PromptPaySize::height() adds, so the square and two
    // lines fill exactly that height.
    double y = at.y() + size.side + 0.5;
    items.addText(QRectF(at.x(), y, size.width, line), block.amount, Font::body(size.pointSize, true), Qt::AlignCenter);
    y += line;
    items.addText(QRectF(at.x(), y, size.width, line), block.caption, Font::body(size.pointSize), Qt::AlignCenter);
    return true;
}

} // namespace Printing
