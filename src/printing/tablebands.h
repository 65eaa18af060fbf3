#pragma once

#include "data/reporttable.h"
#include "printing/fonts.h"
#include "printing/itemlist.h"

#include <QList>

#include <optional>

namespace Printing {

// Where a report's paper columns stand across a line, and the bands made from
// them: the column headings and one band per row. The report's own bands
// (page header, group footers, totals) place their texts under the same
// columns through put().
class TableBands
{
public:
    struct Placed
    {
        int column; // index in the report's columns
        double x;   // millimetres from the band's left edge
        double width;
    };

    explicit TableBands(const QList<Data::ReportColumn> &columns, const Font &font = Font::body(9),
                        double rowHeight = 5.0);

    const QList<Data::ReportColumn> &columns() const { return m_columns; }
    const QList<Placed> &placed() const { return m_placed; }
    std::optional<Placed> place(int column) const;
    double width() const { return m_width; }
    double rowHeight() const { return m_rowHeight; }
    const Font &font() const { return m_font; }

    // The paper captions between two rules; `only` limits it to some columns.
    Band heading(const QList<int> &only = {}) const;
    Band row(const QList<Data::CellValue> &cells) const;

    // A text in a column's place, aligned as the column is; a text too wide
    // for its place is set smaller (down to three quarters) before it is cut.
    void put(Band &band, int column, const QString &text, double y, const Font &font) const;
    void put(Band &band, int column, const Data::CellValue &value, double y, const Font &font) const;

private:
    QList<Data::ReportColumn> m_columns;
    QList<Placed> m_placed;
    Font m_font;
    double m_rowHeight;
    double m_width = 0;
};

// A text set into a box of a given width: the font made smaller, at most to
// three quarters of its size, until the text fits.
Font fittedFont(const QString &text, const Font &font, double widthMm);

} // namespace Printing
