/*
 * Builds one letter-sized page of 30 identical barcode labels for a product, or an error
 * explaining why it cannot. The code is checked first: blank codes and invalid EAN-13 codes are
 * refused before encoding. The barcode is then encoded once, and the same symbol is placed in a
 * 3-by-10 grid under a heading with the product name. Dotted lines separate the rows.
 */
#include "printing/labelsheet.h"

#include "printing/barcode.h"
#include "printing/messages.h"

namespace Printing {
namespace {

// Column left edges and row tops inside the margins, in millimetres.
constexpr double columnLeft[labelColumns] = {4.0, 68.0, 131.0};
constexpr double firstRowTop = 27.0;
// Spreads the 10 row tops evenly from 27 to 220 mm. The pitch is 193/9, about 21.44 mm, so the
// last row starts at 27 + 9 × 21.44 = 220 mm.
constexpr double rowPitch = (220.0 - 27.0) / (labelRows - 1);

struct Geometry
{
    double width;
    double height;
};

// Code 39 labels are wide and short, while EAN-13 labels are about half as wide and slightly
// taller. Each label's columns are spaced to fit its width.
Geometry barcodeSize(LabelKind kind)
{
    return kind == LabelKind::Code39 ? Geometry{58.7, 13.8} : Geometry{29.9, 15.1};
}

} // namespace

QString sheetCaption(LabelKind kind)
{
    return kind == LabelKind::Code39 ? Messages::code39Caption() : Messages::ean13Caption();
}

LabelSheet labelSheet(LabelKind kind, const QString &code, const QString &name)
{
    LabelSheet sheet;
    // A code that is empty or only spaces stops the sheet before any barcode work is done.
    if (code.trimmed().isEmpty()) {
        sheet.error = Messages::noCodeForLabels();
        return sheet;
    }
    const Printing::Symbology symbology =
        kind == LabelKind::Code39 ? Printing::Symbology::Code39 : Printing::Symbology::Ean13;
    // Only EAN-13 is checked ahead of encoding. A Code 39 refusal comes back through
    // encodeBarcode's error instead.
    if (kind == LabelKind::Ean13) {
        if (const auto problem = Printing::barcodeProblem(symbology, code)) {
            // Thirteen characters that are not a valid EAN-13 get the reason too.
            sheet.error = code.size() == 13 ? Messages::ean13Only13() + QLatin1Char('\n') + *problem
                                            : Messages::ean13Only13();
            return sheet;
        }
    }
    // One symbol, encoded once, shared by all 30 labels.
    const Printing::BarcodeResult encoded = Printing::encodeBarcode(symbology, code, kind == LabelKind::Ean13);
    if (!encoded.ok()) {
        sheet.error = encoded.error;
        return sheet;
    }

    Printing::PageSetup setup;
    setup.paper = Printing::Paper::letter();
    setup.margins = {10, 10, 10, 10};
    Printing::Page page(setup);
    // The column offsets and row tops are measured from the content's top-left corner, which sits
    // inside the 10 mm margins.
    const QPointF origin = page.content().topLeft();
    const double contentWidth = page.content().width();

    // The heading spans the content width less 4 mm on each side and sits 4 mm below the content
    // top, above the first row at 27 mm.
    page.addText(QRectF(origin + QPointF(4, 4), QSizeF(contentWidth - 8, 10)), name,
                 Printing::Font::heading(16, true), Qt::AlignLeft | Qt::AlignVCenter);

    const Geometry size = barcodeSize(kind);
    for (int row = 0; row < labelRows; ++row) {
        const double top = firstRowTop + row * rowPitch;
        for (int column = 0; column < labelColumns; ++column) {
            const QPointF at = origin + QPointF(columnLeft[column], top);
            page.addBarcode(QRectF(at, QSizeF(size.width, size.height)), encoded.symbol);
            // Only Code 39 labels print the code as text, in a 4.5 mm band starting 0.5 mm under
            // the bars.
            if (kind == LabelKind::Code39)
                page.addText(QRectF(at + QPointF(0, size.height + 0.5), QSizeF(size.width, 4.5)), code,
                             Printing::Font::body(9), Qt::AlignHCenter | Qt::AlignVCenter);
        }
        // Draws 9 dotted lines, one between each pair of rows and none after the last. Each is 1.5
        // mm above the next row's top; for row 0 that is 27 + 21.44 − 1.5 ≈ 46.94 mm below the
        // content top.
        if (row + 1 < labelRows) {
            const double y = origin.y() + top + rowPitch - 1.5;
            page.addHorizontalLine(origin.x(), origin.x() + contentWidth, y, 0.2, Printing::LineStyle::Dotted);
        }
    }
    sheet.page = std::move(page);
    return sheet;
}

} // namespace Printing
