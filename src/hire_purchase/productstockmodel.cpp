/*
 * Serves the product query from QSqlQueryModel and fills the on-hand column lazily. The first time
 * a row of a 200-row block is shown, the codes of that whole block go to StockStore::onHandFor in
 * one call, and the answers are cached by code. setProductQuery clears both caches before loading,
 * so no quantity carries over from an earlier list.
 */
#include "hire_purchase/productstockmodel.h"

#include "data/sql.h"
#include "registers/stockstore.h"
#include "text/money.h"

namespace HirePurchase {
namespace {
constexpr int BlockSize = 200;
}

void ProductStockModel::setProductQuery(QSqlQuery &&query, const QSqlDatabase &db)
{
    m_db = db;
    m_onHand.clear();
    m_blocksRead.clear();
    // Every row at once: a half-read list would keep its statement open.
    Data::Sql::fillModel(*this, std::move(query), nullptr);
}

void ProductStockModel::fetchBlock(int row) const
{
    const int block = row / BlockSize;
    if (m_blocksRead.contains(block))
        return;
    m_blocksRead.insert(block);
    QStringList codes;
    // For example, row 450 is in block 2, which covers rows 400 to 599, cut short at rowCount for
    // the last block.
    const int end = qMin(rowCount(), (block + 1) * BlockSize);
    for (int r = block * BlockSize; r < end; ++r)
        codes << QSqlQueryModel::data(index(r, Code)).toString();
    QString error;
    if (const auto found = Registers::StockStore(m_db).onHandFor(codes, &error))
        m_onHand.insert(*found);
}

std::optional<double> ProductStockModel::onHandAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    fetchBlock(row);
    // A code the store gave no answer for yields nullopt and a blank cell.
    const auto it = m_onHand.constFind(QSqlQueryModel::data(index(row, Code)).toString());
    if (it == m_onHand.constEnd())
        return std::nullopt;
    return *it;
}

QVariant ProductStockModel::data(const QModelIndex &index, int role) const
{
    // Columns other than on-hand come straight from the query; the on-hand display comes from the
    // cache instead.
    if (index.column() != OnHand)
        return QSqlQueryModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QSqlQueryModel::data(index, role);
    const std::optional<double> v = onHandAt(index.row());
    return v ? Text::PlainNumber(*v) : QString();
}

} // namespace HirePurchase
