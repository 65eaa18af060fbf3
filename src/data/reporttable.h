#pragma once

#include "text/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

// A report's rows as the grid, the printed form and the CSV export all see
// them: one column description per report, so a column is added in one place
// and the three can never disagree.
namespace Data {

enum class CellKind {
    Text,
    Date,   // the stored dd/mm/yyyy text (Buddhist era), shown as stored
    Amount, // money, already rounded the way the report sums it
    Number, // quantities and rates, shown in their shortest form
};

using CellValue = std::variant<std::monostate, QString, Text::Money, double>;

struct ReportColumn
{
    QString caption;            // grid and export heading
    CellKind kind = CellKind::Text;
    double printWidth = 0;      // millimetres on paper; 0 leaves the column off the paper
    QString printCaption;       // heading on paper when it differs from the caption
    bool inGrid = true;
    bool inExport = true;
    QString gridPattern = QStringLiteral("###,###,##0.00");
    QString printPattern = QStringLiteral("##,###,##0.00");

    QString paperCaption() const { return printCaption.isEmpty() ? caption : printCaption; }
    bool onPaper() const { return printWidth > 0; }
    bool alignsRight() const { return kind == CellKind::Amount || kind == CellKind::Number; }
};

enum class CellUse { Grid, Paper, Export };

// The text of a cell for one use. Amounts follow the column's pattern on the
// grid and on paper and are plain with two decimals in the export; nothing
// (std::monostate) is an empty text everywhere.
QString cellText(const CellValue &value, const ReportColumn &column, CellUse use);

// Columns of one row type: each column reads its value from a row.
template <typename Row>
class ColumnSet
{
public:
    using Reader = std::function<CellValue(const Row &)>;

    ColumnSet &add(const ReportColumn &column, Reader read)
    {
        m_columns.append(column);
        m_readers.append(std::move(read));
        return *this;
    }
    int size() const { return int(m_columns.size()); }
    const QList<ReportColumn> &columns() const { return m_columns; }
    const ReportColumn &column(int i) const { return m_columns.at(i); }
    CellValue cell(const Row &row, int i) const { return m_readers.at(i)(row); }
    QList<CellValue> cells(const Row &row) const
    {
        QList<CellValue> out;
        out.reserve(m_readers.size());
        for (const Reader &r : m_readers)
            out.append(r(row));
        return out;
    }
    // The index of the column with this caption, -1 when there is none.
    int indexOf(const QString &caption) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns.at(i).caption == caption)
                return i;
        return -1;
    }

private:
    QList<ReportColumn> m_columns;
    QList<Reader> m_readers;
};

// A report seen column by column by code that does not know its row type
// (grid model, CSV writer, banded table bands).
struct ReportTable
{
    QList<ReportColumn> columns;
    int rowCount = 0;
    std::function<CellValue(int row, int column)> cell;
    // Aligned with the columns; the export's last row (its first cell becomes
    // "รวม"). Empty when the report has no totals.
    QList<CellValue> totals;
    // Lines a workbook puts above the captions (what the printed heading
    // says: the business, the period); empty for most reports.
    QStringList heading;

    QList<CellValue> rowCells(int row) const;
    // The indexes of the columns an export writes, in order.
    QList<int> exportedColumns() const;
};

// The rows are copied (a QList shares its data), so the table stays valid on
// its own.
template <typename Row>
ReportTable tableOf(const ColumnSet<Row> &columns, const QList<Row> &rows, const QList<CellValue> &totals = {})
{
    ReportTable t;
    t.columns = columns.columns();
    t.rowCount = int(rows.size());
    t.cell = [columns, rows](int row, int column) { return columns.cell(rows.at(row), column); };
    t.totals = totals;
    return t;
}

// Called now and then by a long query with the rows read so far; false
// stops it.
using Progress = std::function<bool(int done)>;

// The word that begins a totals row.
QString totalsWord();

} // namespace Data
