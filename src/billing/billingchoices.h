#pragma once

#include "billing/billingcontroller.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Billing {

// The choices at the top of a billing window: the due period (a date range
// for notes, a month and year for received bills), the type, the state
// filter of notes, and "ประมวลผล".
class BillingChoices : public QWidget
{
    Q_OBJECT
public:
    BillingChoices(BillingController &controller, QWidget *parent = nullptr);

    // Shows the controller's choices and enables by its buttons.
    void refresh();
    // Puts the focus on the box a refusal named.
    void focusField(FilterField field);
    QPushButton *processButton() const { return m_process; }

private:
    void fromDateEntered();
    void toDateEntered();
    void monthChosen();
    void yearEntered();

    BillingController &m_c;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QButtonGroup *m_kind = nullptr;
    QButtonGroup *m_status = nullptr;
    QPushButton *m_process = nullptr;
};

} // namespace Billing
