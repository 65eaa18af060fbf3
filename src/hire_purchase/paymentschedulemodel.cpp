/*
 * Shows a list of PaymentRow values as a read-only table. setRows swaps in the list, text turns
 * one field of a row into the shown string, and data and headerData answer the view from that.
 * When the row count is unchanged, setRows only announces changed cells rather than resetting, so
 * a view keeps its selection and scroll position.
 */
#include "hire_purchase/paymentschedulemodel.h"

#include "text/money.h"

namespace HirePurchase {
namespace {

// Every amount column of the grid goes through this one pattern, so all amounts show alike.
QString money(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }

} // namespace

void PaymentScheduleModel::setRows(const QList<PaymentRow> &rows)
{
    // Same count: every cell may differ, so the whole rectangle from the first cell to the last
    // row and column is announced. With zero rows nothing is announced, because index(-1, ...)
    // would be invalid.
    if (rows.size() == m_rows.size()) {
        m_rows = rows;
        if (!rows.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(rows.size()) - 1, ColumnCount - 1));
        return;
    }
    // A different count needs a reset, since no insert or remove signals are sent; views then
    // reread the row count and every cell.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int PaymentScheduleModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PaymentScheduleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString PaymentScheduleModel::text(const PaymentRow &r, int column)
{
    switch (column) {
    case ContractNo: return r.contractNo;
    case ReceiptNo: return r.receiptNo;
    case Number: return QString::number(r.number);
    case Due: return money(r.due);
    case DueDate: return r.dueDate;
    case PayDate: return r.payDate;
    // A row never paid shows no amount.
    case Paid: return r.paid || r.paidAmount != 0 ? money(r.paidAmount) : QString();
    // A zero fine shows blank rather than a formatted zero.
    case Fine: return r.fine != 0 ? money(r.fine) : QString();
    case ReceiptDate: return r.receiptDate;
    case Status: return r.status;
    case Method: return r.method;
    case Detail: return r.detail;
    default: return {};
    }
}

QVariant PaymentScheduleModel::data(const QModelIndex &index, int role) const
{
    // Rows past the list answer an empty QVariant instead of reading beyond m_rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int c = index.column();
    if (role == Qt::DisplayRole)
        return text(m_rows.at(index.row()), c);
    // The amount columns and the installment number align right; other columns keep the view's
    // default.
    if (role == Qt::TextAlignmentRole && (c == Due || c == Paid || c == Fine || c == Number))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PaymentScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions are read by Column value, so their order must follow the enum.
    static const char *const captions[ColumnCount] = {"เลขที่สัญญา", "เลขใบเสร็จ", "งวดที่", "เงินค่างวด", "กำหนดชำระวันที่",
                                                      "วันที่ชำระ", "ชำระค่างวด", "ค่าปรับ", "วันที่ออกใบเสร็จ", "สถานะ",
                                                      "วิธีชำระ", "รายละเอียด"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

} // namespace HirePurchase
