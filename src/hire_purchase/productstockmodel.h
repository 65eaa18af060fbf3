#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQueryModel>

#include <optional>

namespace HirePurchase {

// The product list of the product search: code, name, on-hand quantity and
// first detail. The on-hand column follows the registers' stock rule and is
// worked out for the rows shown, a block at a time, never for the whole
// register at once.
class ProductStockModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, OnHand, Detail };

    explicit ProductStockModel(QObject *parent = nullptr) : QSqlQueryModel(parent) {}

    void setProductQuery(QSqlQuery &&query, const QSqlDatabase &db);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The on-hand quantity of a row; nullopt when it cannot be read.
    std::optional<double> onHandAt(int row) const;

private:
    void fetchBlock(int row) const;

    QSqlDatabase m_db;
    mutable QHash<QString, double> m_onHand;
    mutable QSet<int> m_blocksRead;
};

} // namespace HirePurchase
