#pragma once

#include "data/reporttable.h"

#include <QAbstractTableModel>

namespace Printing {

// The grid of a report window: the report's grid columns, texts as the
// column formats them, amounts right-aligned. Rows are read when shown.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportTableModel(QObject *parent = nullptr);

    void setTable(const Data::ReportTable &table);
    // Keeps the columns and drops the rows.
    void clearRows();
    const Data::ReportTable &table() const { return m_table; }
    // The report's column index of a grid column.
    int reportColumn(int gridColumn) const { return m_gridColumns.value(gridColumn, -1); }
    int gridColumn(const QString &caption) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Data::ReportTable m_table;
    QList<int> m_gridColumns;
};

} // namespace Printing
