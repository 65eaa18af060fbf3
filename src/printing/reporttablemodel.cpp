/*
 * Exposes a report table to a Qt view, showing only the columns flagged inGrid. setTable copies
 * the table and records, in order, which report columns those are in m_gridColumns. Every
 * view-facing method maps a view column through that list back to the report's column before
 * reading captions, alignment or cells. clearRows keeps that mapping and only zeroes the row count
 * and totals.
 */
#include "printing/reporttablemodel.h"

namespace Printing {

ReportTableModel::ReportTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void ReportTableModel::setTable(const Data::ReportTable &table)
{
    // The reset brackets both the table swap and the column remap, so views never see the new
    // column count against the old mapping.
    beginResetModel();
    m_table = table;
    m_gridColumns.clear();
    // For example, inGrid flags false, true, true give m_gridColumns [1, 2], and view column 0
    // then reads report column 1.
    for (int c = 0; c < table.columns.size(); ++c)
        if (table.columns.at(c).inGrid)
            m_gridColumns.append(c);
    endResetModel();
}

void ReportTableModel::clearRows()
{
    beginResetModel();
    m_table.rowCount = 0;
    m_table.totals.clear();
    endResetModel();
}

int ReportTableModel::gridColumn(const QString &caption) const
{
    for (int g = 0; g < m_gridColumns.size(); ++g)
        if (m_table.columns.at(m_gridColumns.at(g)).caption == caption)
            return g;
    // Returns -1 when no grid column carries that caption; columns hidden from the grid are never
    // matched.
    return -1;
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount;
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_gridColumns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes outside the current rows or grid columns get an empty QVariant.
    if (!index.isValid() || index.row() >= m_table.rowCount || index.column() >= m_gridColumns.size())
        return {};
    const int c = m_gridColumns.at(index.column());
    const Data::ReportColumn &col = m_table.columns.at(c);
    if (role == Qt::DisplayRole)
        return Data::cellText(m_table.cell(index.row(), c), col, Data::CellUse::Grid);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue<int>((col.alignsRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_gridColumns.size())
        return {};
    return m_table.columns.at(m_gridColumns.at(section)).caption;
}

} // namespace Printing
