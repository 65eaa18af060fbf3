/*
 * Declares the payment group box of a billing window. It keeps a BillingController by reference,
 * so the controller must outlive it. The panel draws the payment state and record from the
 * controller and sends user actions back to it. Its public accessors let other code read the typed
 * texts, move focus and reach the buttons and boxes directly.
 */
#pragma once

#include "billing/billingcontroller.h"

#include <QGroupBox>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Billing {

// "บันทึกการรับเงิน": the payment state of the note and its payment record,
// with "แก้ไข", "บันทึก" and "ยกเลิก".
class BillingNotePaymentPanel : public QGroupBox
{
    Q_OBJECT
public:
    BillingNotePaymentPanel(BillingController &controller, QWidget *parent = nullptr);

    void refresh();
    PaymentTexts typed() const;
    void focusField(PaymentField field);
    QPushButton *editButton() const { return m_edit; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QList<QLineEdit *> boxes() const;

private:
    void save();

    BillingController &m_c;
    QButtonGroup *m_status = nullptr;
    QLineEdit *m_cash = nullptr;
    QLineEdit *m_cheque = nullptr;
    QLineEdit *m_bank = nullptr;
    QLineEdit *m_branch = nullptr;
    QLineEdit *m_chequeNo = nullptr;
    QLineEdit *m_chequeDate = nullptr;
    QLabel *m_collection = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace Billing
