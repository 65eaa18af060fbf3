#pragma once

#include "hire_purchase/installmentpayment.h"

#include <QAbstractTableModel>

namespace HirePurchase {

// The schedule grid of the payment window: one line per finance2 row, every
// column as the window shows it.
class PaymentScheduleModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ContractNo, ReceiptNo, Number, Due, DueDate, PayDate, Paid, Fine, ReceiptDate, Status, Method, Detail, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<PaymentRow> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString text(const PaymentRow &row, int column);

private:
    QList<PaymentRow> m_rows;
};

} // namespace HirePurchase
