/*
 * Checks and encodes barcodes with the zint library. barcodeProblem validates the text for each
 * symbology and returns a Thai message. encodeBarcode runs that check first, then configures a
 * zint symbol, encodes it to vectors and copies the bars and text labels into a shared
 * BarcodeSymbol. The zint symbol is freed through a unique_ptr with a custom deleter on every
 * return path.
 */
#include "printing/barcode.h"

#include "printing/messages.h"

#include <zint.h>

#include <memory>

namespace Printing {

namespace {

bool isCode39Character(QChar c)
{
    // Lower-case letters pass here because encodeBarcode upper-cases Code 39 data before encoding.
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
        || u == ' ' || u == '-' || u == '.' || u == '$' || u == '/' || u == '+' || u == '%';
}

struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

std::optional<int> ean13CheckDigit(const QString &first12)
{
    if (first12.size() != 12)
        return std::nullopt;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const char16_t u = first12.at(i).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        // Digits at even indexes weigh 1 and odd ones weigh 3. Example: 400638133393 sums to 89,
        // and (10 − 9) % 10 gives a check digit of 1.
        sum += (u - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer % 10 turns a sum ending in 0 into a check digit of 0 rather than 10.
    return (10 - sum % 10) % 10;
}

std::optional<QString> barcodeProblem(Symbology symbology, const QString &data)
{
    // Text made only of whitespace counts as empty.
    if (data.trimmed().isEmpty())
        return Messages::barcodeEmpty();
    if (symbology == Symbology::Code39) {
        for (QChar c : data) {
            if (!isCode39Character(c))
                return Messages::code39BadCharacters();
        }
        // The library's limit is 85 characters; the check character takes one.
        if (data.size() > 80)
            return Messages::code39TooLong();
        return std::nullopt;
    }
    if (symbology == Symbology::QrCode) {
        for (QChar c : data) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return Messages::qrBadCharacters();
        }
        // Version 40 at level M holds 2,331 bytes.
        if (data.size() > 2000)
            return Messages::qrTooLong();
        return std::nullopt;
    }
    // Anything that is neither Code 39 nor a QR code is checked as EAN-13: exactly 13 digits, the
    // last one matching the check digit.
    if (data.size() != 13)
        return Messages::ean13NotThirteenDigits();
    for (QChar c : data) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return Messages::ean13NotThirteenDigits();
    }
    // ean13CheckDigit cannot return nothing here, because the checks above already ensured 12
    // digits.
    const int expected = *ean13CheckDigit(data.left(12));
    if (data.at(12).unicode() - '0' != expected)
        return Messages::ean13WrongCheckDigit(expected);
    return std::nullopt;
}

BarcodeResult encodeBarcode(Symbology symbology, const QString &data, bool withText)
{
    BarcodeResult result;
    if (const auto problem = barcodeProblem(symbology, data)) {
        result.error = *problem;
        return result;
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> zs(ZBarcode_Create());
    if (!zs) {
        result.error = Messages::barcodeRefused(QStringLiteral("out of memory"));
        return result;
    }
    // The upper-cased text is both what zint encodes and what the symbol reports as its data.
    const QString encoded = symbology == Symbology::Code39 ? data.toUpper() : data;
    zs->symbology = symbology == Symbology::Code39 ? BARCODE_CODE39
        : symbology == Symbology::Ean13            ? BARCODE_EANX
                                                   : BARCODE_QRCODE;
    if (symbology == Symbology::Code39)
        zs->option_2 = 1; // mod-43 check character
    if (symbology == Symbology::QrCode)
        zs->option_1 = 2; // level M: a smudged print still scans
    // QR codes never get human-readable text.
    zs->show_hrt = withText && symbology != Symbology::QrCode ? 1 : 0;
    zs->output_options |= BARCODE_QUIET_ZONES;
    zs->height = 50;
    // No characters are lost in the Latin-1 conversion, because every symbology's checks admit
    // only ASCII.
    const QByteArray bytes = encoded.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        zs.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Return codes below ZINT_ERROR are warnings, and the symbol is kept.
    if (rc >= ZINT_ERROR || !zs->vector) {
        result.error = Messages::barcodeRefused(QString::fromUtf8(zs->errtxt));
        return result;
    }

    auto symbol = std::make_shared<BarcodeSymbol>();
    symbol->symbology = symbology;
    symbol->data = encoded;
    symbol->humanText = QString::fromUtf8(reinterpret_cast<const char *>(zs->text));
    symbol->size = QSizeF(zs->vector->width, zs->vector->height);
    for (auto *r = zs->vector->rectangles; r; r = r->next) {
        // Rectangles in the background colour would be white marks; none are asked for.
        if (r->colour == -1 || r->colour == 7)
            symbol->bars.append(QRectF(r->x, r->y, r->width, r->height));
    }
    for (auto *s = zs->vector->strings; s; s = s->next) {
        BarcodeSymbol::Label label;
        label.position = QPointF(s->x, s->y);
        label.fontSize = s->fsize;
        label.text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        // zint's halign 1 and 2 map to left and right; any other value is centred.
        label.alignment = s->halign == 1 ? Qt::AlignLeft : s->halign == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        symbol->labels.append(label);
    }
    // A symbol that encoded but produced no bars to draw is reported as refused.
    if (symbol->bars.isEmpty()) {
        result.error = Messages::barcodeRefused(QStringLiteral("empty symbol"));
        return result;
    }
    result.symbol = std::move(symbol);
    return result;
}

} // namespace Printing
