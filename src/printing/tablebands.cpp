/*
 * Lays report columns out across a printed line and builds bands from them. The constructor gives
 * each paper column an x offset by adding up printWidths left to right, skipping columns not on
 * paper. heading and row draw into those slots, and put lets other bands drop one text into any
 * column's slot. fittedFont steps text that is too wide down in size.
 */
#include "printing/tablebands.h"

#include "printing/textlayout.h"

namespace Printing {

namespace {
constexpr double cellPadding = 0.8; // mm kept free at each side of a cell
}

Font fittedFont(const QString &text, const Font &font, double widthMm)
{
    Font f = font;
    // Shrinks in half-point steps clamped at three quarters: a 9 pt font tries 8.5, 8, 7.5 and 7,
    // then stops at 6.75 even if the text still overflows.
    const double smallest = font.pointSize * 0.75;
    while (f.pointSize > smallest && textWidthMm(text, f) > widthMm)
        f.pointSize = std::max(smallest, f.pointSize - 0.5);
    return f;
}

TableBands::TableBands(const QList<Data::ReportColumn> &columns, const Font &font, double rowHeight)
    : m_columns(columns), m_font(font), m_rowHeight(rowHeight)
{
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        // Off-paper columns take no width, so later columns close up: widths 20, hidden 15 and 30
        // place at x 0 and 20, for a total width of 50.
        if (!columns.at(i).onPaper())
            continue;
        m_placed.append({i, x, columns.at(i).printWidth});
        x += columns.at(i).printWidth;
    }
    m_width = x;
}

std::optional<TableBands::Placed> TableBands::place(int column) const
{
    for (const Placed &p : m_placed)
        if (p.column == column)
            return p;
    return std::nullopt;
}

void TableBands::put(Band &band, int column, const QString &text, double y, const Font &font) const
{
    const auto p = place(column);
    // Off-paper columns and empty texts draw nothing.
    if (!p || text.isEmpty())
        return;
    // Padding is kept on both sides, so a 20 mm column offers 18.4 mm for text.
    const double w = p->width - 2 * cellPadding;
    const Qt::Alignment align = (m_columns.at(column).alignsRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    band.addText(QRectF(p->x + cellPadding, y, w, m_rowHeight), text, fittedFont(text, font, w), align);
}

void TableBands::put(Band &band, int column, const Data::CellValue &value, double y, const Font &font) const
{
    put(band, column, Data::cellText(value, m_columns.at(column), Data::CellUse::Paper), y, font);
}

Band TableBands::heading(const QList<int> &only) const
{
    // Two millimetres taller than a row: captions sit 1 mm down, with rules at 0.3 mm and at
    // rowHeight + 1.7 mm.
    Band b(m_rowHeight + 2);
    Font bold = m_font;
    bold.bold = true;
    for (const Placed &p : m_placed) {
        // An empty only list means every paper column.
        if (!only.isEmpty() && !only.contains(p.column))
            continue;
        const QString caption = m_columns.at(p.column).paperCaption();
        const double w = p.width - 2 * cellPadding;
        const Qt::Alignment align = (m_columns.at(p.column).alignsRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        b.addText(QRectF(p.x + cellPadding, 1, w, m_rowHeight), caption, fittedFont(caption, bold, w), align);
    }
    b.addHorizontalLine(0, m_width, 0.3, 0.3);
    b.addHorizontalLine(0, m_width, m_rowHeight + 1.7, 0.3);
    return b;
}

Band TableBands::row(const QList<Data::CellValue> &cells) const
{
    Band b(m_rowHeight);
    for (const Placed &p : m_placed)
        if (p.column < cells.size())
            put(b, p.column, cells.at(p.column), 0, m_font);
    return b;
}

} // namespace Printing
