#pragma once

#include "registers/registerstore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

namespace Registers {

// The whole register as a read-only list for a grid, read from the store a
// page at a time as the grid scrolls, so a large table opens at once.
class RegisterListModel : public QAbstractTableModel
{
public:
    RegisterListModel(const QStringList &fields, const QStringList &captions, QObject *parent = nullptr);

    // Lists the store's table in the order again, reading first the page
    // around `anchor`; an empty text, or the engine's error (the list is
    // then empty).
    QString reload(const RegisterStore *store, RegisterStore::Order order,
                   const std::optional<Record> &anchor = std::nullopt);
    // The row of a record in the list; -1 when it is not listed or cannot be told.
    int rowOf(const Record &record) const;
    QString keyAt(int row) const;
    RegisterStore::Order order() const { return m_order; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Record *recordAt(int row) const;
    QList<Record> readPage(int page) const;

    QStringList m_fields;
    QStringList m_captions;
    const RegisterStore *m_store = nullptr;
    RegisterStore::Order m_order = RegisterStore::Order::Code;
    int m_count = 0;
    QString m_anchorKey;   // the record the list was read around, and its row
    int m_anchorRow = -1;
    mutable QHash<int, QList<Record>> m_pages;
};

} // namespace Registers
