#pragma once

#include "common/externaltool.h"
#include "printing/page.h"
#include "printing/renderer.h"

#include <QStringList>

// Checks of a printed PromptPay QR shared by the form tests.
namespace PromptPayCheck {

// The page's QR codes read back from its rendering.
inline QStringList decodedQr(const Printing::Page &page, double dpi = 200)
{
    QStringList out;
    for (const QString &s : decodeSymbols(Printing::renderPageImage(page, dpi)))
        if (s.startsWith(QStringLiteral("QR-Code:")))
            out << s.mid(8);
    return out;
}

// Items other than the QR that reach into its square: anything printed over
// the code would stop it scanning. Described for the failure message.
inline QStringList itemsOverQr(const Printing::Page &page)
{
    QStringList out;
    const QList<const Printing::BarcodeItem *> codes = page.all<Printing::BarcodeItem>();
    for (const Printing::BarcodeItem *qr : codes) {
        for (const Printing::Item &item : page.items) {
            if (const auto *b = std::get_if<Printing::BarcodeItem>(&item); b == qr)
                continue;
            const QRectF r = Printing::boundsOf(item);
            if (r.intersects(qr->box.adjusted(0.1, 0.1, -0.1, -0.1))) {
                const auto *t = std::get_if<Printing::TextItem>(&item);
                out << (t ? t->text : QStringLiteral("item at %1,%2").arg(r.x()).arg(r.y()));
            }
        }
    }
    return out;
}

} // namespace PromptPayCheck
