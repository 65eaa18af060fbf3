#pragma once

#include "hire_purchase/formparts.h"

#include <QWidget>

class EntryComboBox;
class QLabel;
class QPushButton;

namespace HirePurchase {


// The terms page: payment period, number of installments, first due date,
// Process and the installment it gave.
class TermsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TermsPage(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;
    void refresh(const FinanceController &c);

    QPushButton *viewDetail() const { return m_viewDetail; }
    QPushButton *reEdit() const { return m_reEdit; }

private:
    BoxWidgets m_boxes;
    QLabel *m_installmentCaption = nullptr;
    QPushButton *m_viewDetail = nullptr;
    QPushButton *m_reEdit = nullptr;
};

} // namespace HirePurchase
