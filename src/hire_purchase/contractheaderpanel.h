#pragma once

#include "hire_purchase/formparts.h"

#include <QGroupBox>

class EntryComboBox;
class QLabel;

namespace HirePurchase {


// The contract's own boxes: number, date, salesperson, VAT rate, reference.
class ContractHeaderPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit ContractHeaderPanel(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;
    EntryComboBox *salesperson() const { return m_salesperson; }
    // Refills the list when the register's names differ from the items.
    void setSalespeople(const QList<Documents::SalespersonRecord> &people);
    void showCashPicture(bool cash);

private:
    BoxWidgets m_boxes;
    EntryComboBox *m_salesperson = nullptr;
    QLabel *m_instalments = nullptr;
    QLabel *m_cash = nullptr;
};

} // namespace HirePurchase
