/*
 * Backs a grid with the store's rows, read 200 at a time into a page cache. reload resets the
 * cache and the row count, then, given an anchor, reads only the page holding it through the
 * store's keyed stepping. Later pages load on demand in recordAt as data() asks for rows,
 * preferring to step on from a neighbouring page over an offset read. rowOf finds where a record
 * sits so the grid can select it.
 */
#include "registers/registerlist.h"

namespace Registers {
namespace {

constexpr int kPageRows = 200;

} // namespace

RegisterListModel::RegisterListModel(const QStringList &fields, const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_fields(fields), m_captions(captions)
{
}

QString RegisterListModel::reload(const RegisterStore *store, RegisterStore::Order order,
                                  const std::optional<Record> &anchor)
{
    // The reset brackets every state change, so the grid drops its rows before the cache and count
    // change.
    beginResetModel();
    m_store = store;
    m_order = order;
    m_pages.clear();
    m_count = 0;
    m_anchorKey.clear();
    m_anchorRow = -1;
    QString error;
    if (store) {
        const std::optional<int> n = store->count(order, &error);
        // A failed count leaves 0 rows, and its error is returned.
        m_count = n.value_or(0);
    }
    // The page in sight is read around the record from the index, not by
    // stepping over every record before it.
    if (store && m_count > 0 && anchor
        && (order == RegisterStore::Order::Code || anchor->contains(store->def().nameField))) {
        const std::optional<int> at = store->position(order, *anchor, &error);
        if (at && *at < m_count) {
            // For example, an anchor at row 450 gives page 2 (rows 400 to 599). The 50 rows before
            // it, plus the 150 rows from it including itself, fill that page exactly.
            const int page = *at / kPageRows;
            const Rows before = store->preceding(order, *anchor, *at - page * kPageRows);
            const Rows from = store->following(order, *anchor, (page + 1) * kPageRows - *at, true);
            // Any error leaves the cache empty, and pages are then read on demand.
            if (before.error.isEmpty() && from.error.isEmpty()) {
                m_pages.insert(page, before.rows + from.rows);
                m_anchorKey = anchor->text(store->def().keyField);
                m_anchorRow = *at;
            }
        }
    }
    endResetModel();
    return error;
}

int RegisterListModel::rowOf(const Record &record) const
{
    // A record without a name is not in the name order.
    if (!m_store || (m_order == RegisterStore::Order::Name && !record.contains(m_store->def().nameField)))
        return -1;
    const QString key = record.text(m_store->def().keyField);
    // reload already knows the anchor's row, so no position query is needed, but the row must
    // still hold the same key.
    if (m_anchorRow >= 0 && key == m_anchorKey)
        return keyAt(m_anchorRow) == key ? m_anchorRow : -1;
    QString error;
    const std::optional<int> p = m_store->position(m_order, record, &error);
    if (!p || *p >= m_count)
        return -1;
    // The record itself may have gone since the count was taken.
    return keyAt(*p) == key ? *p : -1;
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
        it = m_pages.insert(page, readPage(page));
    }
    const int i = row % kPageRows;
    // A page read short, such as the last page or a failed read, gives nullptr for rows past its
    // end.
    return i < it->size() ? &it->at(i) : nullptr;
}

QList<Record> RegisterListModel::readPage(int page) const
{
    // Scrolling reaches a page next to one already read: go on from its edge.
    if (const auto prior = m_pages.constFind(page - 1); prior != m_pages.constEnd() && prior->size() == kPageRows)
        return m_store->following(m_order, prior->last(), kPageRows).rows;
    // The previous page is used only when full, since a short one ends before the page boundary.
    // Failing that, a later page with rows is read backwards from its first record.
    if (const auto later = m_pages.constFind(page + 1); later != m_pages.constEnd() && !later->isEmpty())
        return m_store->preceding(m_order, later->first(), kPageRows).rows;
    // Without a usable neighbour, the page falls back to an offset read.
    return m_store->page(m_order, page * kPageRows, kPageRows).rows;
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
    // Tooltips show the same text as the cell.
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
