/*
 * Builds the page pieces the report forms share: a Letter layout, the body font, Thai captions for
 * printing time and period, and title and page-number bands.
 */
#include "reports/reportpage.h"

#include "text/thaitext.h"

namespace Reports {

using Printing::Band;
using Printing::Font;

Printing::ReportLayout letterLayout()
{
    Printing::ReportLayout l;
    l.setup.paper = Printing::Paper::letter();
    l.setup.margins = Printing::Margins{10, 10, 10, 10};
    return l;
}

Font reportFont(double pointSize, bool bold)
{
    return Font::body(pointSize, bold);
}

QString printedAtText(const QDateTime &at)
{
    // The date is formatted by Text::ThaiDate and the time is 24-hour hours and minutes, for
    // example 14:05.
    return QStringLiteral("พิมพ์วันที่ %1 เวลา %2").arg(Text::ThaiDate(at.date()), at.time().toString(QStringLiteral("HH:mm")));
}

Band titleBand(const QString &title, double width)
{
    Band b(10);
    b.addText(QRectF(0, 0, width, 10), title, Font::heading(15), Qt::AlignHCenter | Qt::AlignVCenter);
    return b;
}

Band pageNumberBand(const Printing::BandContext &c, double height)
{
    Band b(height);
    b.addHorizontalLine(0, c.contentWidth, 0.5, 0.2);
    // The number fills the rightmost 40 of the content width, starting 1 below the rule drawn at
    // the band's top edge so the text clears the line.
    b.addText(QRectF(c.contentWidth - 40, 1, 40, height - 1), QStringLiteral("หน้า %1").arg(c.pageNumber),
              reportFont(9), Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

QString periodText(const QString &from, const QString &to)
{
    return QStringLiteral("ตั้งแต่วันที่ %1 ถึงวันที่ %2").arg(from, to);
}

} // namespace Reports
