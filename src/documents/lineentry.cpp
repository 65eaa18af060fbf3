/*
 * Pure helpers behind the line panel: the stock check that Accept applies, the unit price the
 * price levels propose, the LineValues built from a LineEntry, and the words beside the indicator.
 * They keep no state and take everything through their arguments.
 */
#include "documents/lineentry.h"

#include "documents/totals.h"

#include "registers/pricelevels.h"
#include "text/documentmoney.h"
#include "text/thaitext.h"

namespace Documents {

bool stockCheckPasses(int mode, const QString &stockFlag, const QString &cutStock, double onHand,
                      double previousQuantity, double newQuantity)
{
    // Only a product that is stock-tracked (cutStock "1") and whose flag is not "0" is checked;
    // every other line passes.
    if (stockFlag == QLatin1String("0") || cutStock != QLatin1String("1"))
        return true;
    // In ten-thousandths: on hand comes summed from doubles.
    const qint64 held = Text::heldOf(onHand).units();
    const qint64 before = Text::heldOf(previousQuantity).units();
    const qint64 after = Text::heldOf(newQuantity).units();
    switch (mode) {
    case 1:
    case 2:
        // Modes 1 and 2 take goods out: the line's previous quantity goes back before the new one
        // is taken. Example: 5 on hand, 2 before, 8 now gives 5+2-8 = -1, so the line is refused.
        return held + before - after >= 0;
    case 3:
    case 4:
        // Taking more goods in can only help, even while stock is negative.
        if (after >= before)
            return true;
        // Here the line brings goods in, so lowering it removes stock. Example: 3 on hand, 10
        // before, 4 now gives 3-10+4 = -3, so the line is refused.
        return held - before + after >= 0;
    default:
        return true;
    }
}

QString proposedPrice(const std::array<std::optional<double>, 5> &scale, const ProductRecord &product, double quantity)
{
    Registers::PriceLevels levels;
    levels.thresholds.scale = scale;
    levels.prices = product.sellPrices;
    // Level n picks sellPrices[n-1]; a level with no price set proposes "0".
    const int level = Registers::levelForQuantity(levels.thresholds, quantity);
    if (level == 0)
        return QString();
    return Registers::plainNumber(product.sellPrices[level - 1].value_or(0.0));
}

LineValues makeLine(const ModeInfo &mode, const LineEntry &e, double q, double p, double d, const QString &today,
                    const LineValues &base)
{
    // Starting from base keeps every field the panel does not set, as on an edited line.
    LineValues l = base;
    const ProductRecord product = e.product.value_or(ProductRecord{});
    // A purchase needs the flag to be "1"; any other mode takes every flag except "0".
    const bool productLine = mode.isPurchase() ? e.stockFlag == QLatin1String("1") : e.stockFlag != QLatin1String("0");
    // A product that is not stock-tracked never carries a mark, whatever the flag says.
    if (productLine && e.kind == LineEntry::Kind::Product && product.cutStock == QLatin1String("1")) {
        l.proNo = product.code;
        l.proName = product.name;
        l.proUnit = product.unit;
        l.stkPost = double(mode.stockMark);
    } else {
        // Found by name or not stock-tracked: keep the product's code, never the name.
        l.proNo = e.kind == LineEntry::Kind::Product ? product.code : e.codeText;
        l.proName = e.kind == LineEntry::Kind::Product ? product.name : e.nameText;
        l.proUnit = product.unit;
        l.stkPost.reset();
    }
    const QString warranty = e.kind == LineEntry::Kind::FreeText ? e.warranty.trimmed() : e.warranty;
    l.warnDate = Text::WarrantyEnd(today, warranty);
    // Only the stored unit price is rounded to four places; linePrice works from the unrounded p.
    l.unitPrice = roundTo4(p);
    l.discount = d;
    l.price = linePrice(q, p, d);
    l.proQty = q;
    // An empty unit caption clears the unit, even one taken from the product.
    if (e.unitLabel.isEmpty())
        l.proUnit.clear();
    l.attrib = e.attrib;
    l.attrib2 = e.attrib2;
    // Tax rate and cutStock come from e.product, or from a default-constructed ProductRecord when
    // none is set.
    l.taxRate = product.taxRate;
    l.cutStock = product.cutStock;
    return l;
}

QString LineEntry::indicatorText() const
{
    switch (indicator) {
    // Each text begins with a space, since the panel shows it right after the coloured block.
    case Indicator::Blue: return QStringLiteral(" ปรับ Stock สินค้า");
    case Indicator::Green: return QStringLiteral(" ยังไม่ปรับ Stock สินค้า");
    case Indicator::Red: return QStringLiteral(" ไม่ปรับ Stock สินค้า");
    case Indicator::None: break;
    }
    return QString();
}

QString plainQuantity(double value)
{
    // Quantities use the same plain number format as prices.
    return Registers::plainNumber(value);
}

} // namespace Documents
