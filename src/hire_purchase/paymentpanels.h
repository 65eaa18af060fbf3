#pragma once

#include "hire_purchase/paymentcontroller.h"

#include <QHash>
#include <QWidget>

class EntryComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace HirePurchase {

using PayBoxWidgets = QHash<PayBox, QWidget *>;

// The payment window's buttons and contract navigator.
class PaymentToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentToolbar(QWidget *parent = nullptr);
    void refresh(const PaymentButtons &b, int contractType);

    QPushButton *search = nullptr;
    QPushButton *first = nullptr;
    QPushButton *prior = nullptr;
    QPushButton *next = nullptr;
    QPushButton *last = nullptr;
    QPushButton *reload = nullptr;
    QPushButton *printReceipt = nullptr;
    QPushButton *printReminder = nullptr;
    QPushButton *etax = nullptr;  // shown when the window has somewhere to send it
    QPushButton *exit = nullptr;
};

// The shown contract: number, customer, goods, amount, installments and the
// receipt number of the highlighted row (typed only while recording).
class PaymentContractPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentContractPanel(QWidget *parent = nullptr);
    void refresh(const PaymentController &c);
    QLineEdit *receiptNo() const { return m_receiptNo; }

private:
    QLineEdit *m_number = nullptr;
    QLineEdit *m_customer = nullptr;
    QLineEdit *m_product = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_receiptNo = nullptr;
};

// Beside the grid: the legends, what is paid and still owed, and the two
// buttons acting on the highlighted row.
class PaymentSummaryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentSummaryPanel(QWidget *parent = nullptr);
    void refresh(const PaymentController &c);

    QPushButton *record = nullptr;
    QPushButton *cancelReceipt = nullptr;

private:
    QLineEdit *m_paidCount = nullptr;
    QLineEdit *m_paidAmount = nullptr;
    QLineEdit *m_dueCount = nullptr;
    QLineEdit *m_dueAmount = nullptr;
};

// The payment being recorded on the highlighted row.
class PaymentEntryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentEntryPanel(QWidget *parent = nullptr);
    void refresh(const PaymentController &c);
    void addBoxes(PayBoxWidgets &boxes) const;

    QPushButton *save = nullptr;
    QPushButton *dontSave = nullptr;

private:
    QLineEdit *m_number = nullptr;
    QLineEdit *m_dueDate = nullptr;
    QLineEdit *m_due = nullptr;
    QLineEdit *m_fine = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_payDate = nullptr;
    EntryComboBox *m_method = nullptr;
    QLineEdit *m_detail = nullptr;
    EntryComboBox *m_status = nullptr;
    QLineEdit *m_toCollect = nullptr;
};

} // namespace HirePurchase
