/*
 * Turns report cells into text for the grid, the paper and the export, and gives ReportTable its
 * row and export-column helpers. cellText picks the rule by which alternative the cell holds,
 * through a visitor that carries the column and the use.
 */
#include "data/reporttable.h"

namespace Data {

namespace {

struct TextOf
{
    const ReportColumn &column;
    CellUse use;

    QString operator()(std::monostate) const { return QString(); }
    QString operator()(const QString &text) const { return text; }
    QString operator()(Text::Money amount) const
    {
        switch (use) {
        case CellUse::Grid: return amount.format(column.gridPattern);
        case CellUse::Paper: return amount.format(column.printPattern);
        case CellUse::Export: break;
        }
        // The Export case lands here. Amounts are then written plain with two decimals, whatever
        // patterns the column carries.
        return amount.format(u"0.00");
    }
    QString operator()(double number) const { return Text::PlainNumber(number); }
};

} // namespace

QString cellText(const CellValue &value, const ReportColumn &column, CellUse use)
{
    return std::visit(TextOf{column, use}, value);
}

QList<int> ReportTable::exportedColumns() const
{
    QList<int> exported;
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).inExport)
            exported.append(c);
    return exported;
}

// Reads every column of the row through cell, including columns left out of the export;
// exportedColumns() picks those an export writes.
QList<CellValue> ReportTable::rowCells(int row) const
{
    QList<CellValue> out;
    out.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        out.append(cell(row, c));
    return out;
}

QString totalsWord() { return QStringLiteral("รวม"); }

} // namespace Data
