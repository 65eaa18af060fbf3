#include "registers/registerlist.h"

namespace Registers {
namespace {

constexpr int kPageRows = 200;

} // namespace

RegisterListModel::RegisterListModel(const QStringList &fields, const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_fields(fields), m_captions(captions)
{
}

QString RegisterListModel::reload(const RegisterStore *store, RegisterStore::Order order)
{
    beginResetModel();
    m_store = store;
    m_order = order;
    m_pages.clear();
    m_count = 0;
    QString error;
    if (store) {
        const std::optional<int> n = store->count(order, &error);
        m_count = n.value_or(0);
    }
    endResetModel();
    return error;
}

int RegisterListModel::rowOf(const Record &record) const
{
    // A record without a name is not in the name order.
    if (!m_store || (m_order == RegisterStore::Order::Name && !record.contains(m_store->def().nameField)))
        return -1;
    QString error;
    const std::optional<int> p = m_store->position(m_order, record, &error);
    if (!p || *p >= m_count)
        return -1;
    // The record itself may have gone since the count was taken.
    return keyAt(*p) == record.text(m_store->def().keyField) ? *p : -1;
}

QString RegisterListModel::keyAt(int row) const
{
    const Record *r = recordAt(row);
    return r && m_store ? r->text(m_store->def().keyField) : QString();
}

const Record *RegisterListModel::recordAt(int row) const
{
    if (!m_store || row < 0 || row >= m_count)
        return nullptr;
    const int page = row / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // A page that cannot be read shows blank; the next reload tries again.
        it = m_pages.insert(page, m_store->page(m_order, page * kPageRows, kPageRows).rows);
    }
    const int i = row % kPageRows;
    return i < it->size() ? &it->at(i) : nullptr;
}

int RegisterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int RegisterListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RegisterListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const Record *r = recordAt(index.row());
    if (!r || index.column() < 0 || index.column() >= m_fields.size())
        return QVariant();
    return r->text(m_fields.at(index.column()));
}

QVariant RegisterListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace Registers
