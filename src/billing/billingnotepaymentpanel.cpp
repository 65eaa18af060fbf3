/*
 * Builds the payment panel of a billing window and forwards every user action to the
 * BillingController, which holds the state. The panel has a radio group for the note's money
 * state, six boxes for the payment record, a label for the shown collection, and the edit, save
 * and cancel buttons. Clicking a state button calls chooseStatus, and the three buttons call edit,
 * save and cancel. refresh reads buttons(), shownStatus(), state() and shownCollection() back into
 * the widgets. The panel does not parse the typed texts: typed() hands them raw to the
 * controller's save, and a refusal names the box to focus. The widgets follow the controller only
 * when refresh is called.
 */
#include "billing/billingnotepaymentpanel.h"

#include "billing/messages.h"
#include "data/schema.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Billing {

namespace {

// Makes a named line edit that holds at most maxLength characters and is at least as wide as
// minChars zero digits plus 12 pixels. For example, minChars 14 gives the width of fourteen zeros
// plus 12. Length and width are set separately, so a box may hold more characters than it shows at
// once.
QLineEdit *box(QWidget *parent, const QString &name, int maxLength, int minChars)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('0'))) + 12);
    return e;
}

} // namespace

BillingNotePaymentPanel::BillingNotePaymentPanel(BillingController &controller, QWidget *parent)
    : QGroupBox(Tx::PaymentPanel, parent), m_c(controller)
{
    auto *row = new QHBoxLayout(this);
    auto *statusBox = new QGroupBox(Tx::MoneyStatus, this);
    auto *sl = new QVBoxLayout(statusBox);
    m_status = new QButtonGroup(this);
    // The choice texts depend on the side. Each radio button's id is its index in that list, and
    // that index is the status number passed to chooseStatus and looked up again in refresh.
    const QStringList choices = Tx::statusChoices(m_c.side() == Side::Sales);
    for (int i = 0; i < choices.size(); ++i) {
        auto *r = new QRadioButton(choices.at(i), statusBox);
        r->setObjectName(QStringLiteral("status%1").arg(i));
        m_status->addButton(r, i);
        sl->addWidget(r);
    }
    row->addWidget(statusBox);
    // idClicked fires only on a user click, not on setChecked, so refresh checking a button never
    // calls back into the controller.
    connect(m_status, &QButtonGroup::idClicked, this, [this](int id) { m_c.chooseStatus(id); });

    auto *g = new QGridLayout;
    m_cash = box(this, QStringLiteral("cash"), 20, 14);
    m_cheque = box(this, QStringLiteral("cheque"), 20, 14);
    // Bank, branch and cheque number take their maximum length from the payment table's column
    // width, the same limit readPayment checks. Typing therefore stops where storage would.
    m_bank = box(this, QStringLiteral("bank"), paymentWidth(Data::Field::BANK), 18);
    m_branch = box(this, QStringLiteral("branch"), paymentWidth(Data::Field::BRANCH), 18);
    m_chequeNo = box(this, QStringLiteral("chequeNo"), paymentWidth(Data::Field::CHE_NO), 9);
    m_chequeDate = box(this, QStringLiteral("chequeDate"), 10, 11);
    for (QLineEdit *e : {m_cash, m_cheque})
        e->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(Tx::Cash, this), 0, 0);
    g->addWidget(m_cash, 0, 1);
    g->addWidget(new QLabel(Tx::Baht, this), 0, 2);
    g->addWidget(new QLabel(Tx::Cheque, this), 1, 0);
    g->addWidget(m_cheque, 1, 1);
    g->addWidget(new QLabel(Tx::Baht, this), 1, 2);
    g->addWidget(new QLabel(Tx::Bank, this), 0, 3);
    g->addWidget(m_bank, 0, 4);
    g->addWidget(new QLabel(Tx::Branch, this), 1, 3);
    g->addWidget(m_branch, 1, 4);
    g->addWidget(new QLabel(Tx::ChequeNo, this), 2, 0);
    g->addWidget(m_chequeNo, 2, 1);
    g->addWidget(new QLabel(Tx::ChequeDate, this), 2, 3);
    g->addWidget(m_chequeDate, 2, 4);
    // The short-value boxes are capped at 40 pixels over their minimum width. Bank and branch sit
    // in column 4, which alone stretches, so they take the spare width.
    for (QLineEdit *e : {m_cash, m_cheque, m_chequeNo, m_chequeDate})
        e->setMaximumWidth(e->minimumWidth() + 40);
    m_collection = new QLabel(this);
    m_collection->setObjectName(QStringLiteral("collection"));
    // The collection label spans all five grid columns of row 3 under the boxes.
    g->addWidget(m_collection, 3, 0, 1, 5);
    g->setColumnStretch(4, 1);
    row->addLayout(g, 1);

    auto *buttons = new QVBoxLayout;
    m_edit = new QPushButton(Tx::Edit, this);
    m_save = new QPushButton(Tx::Save, this);
    m_cancel = new QPushButton(Tx::Cancel, this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_save->setObjectName(QStringLiteral("save"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton *b : {m_edit, m_save, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);

    // Enter walks the boxes in order, then to "บันทึก".
    const QList<QLineEdit *> order = boxes();
    // Enter in each box moves focus to the next one in boxes() order. The last box, the cheque
    // date, hands focus to the save button, which takes focus but is not clicked.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *next = i + 1 < order.size() ? static_cast<QWidget *>(order.at(i + 1)) : m_save;
        connect(order.at(i), &QLineEdit::returnPressed, next, qOverload<>(&QWidget::setFocus));
    }
    // Focus moves to the cash box only when the controller accepts the switch to editing.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_c.edit())
            m_cash->setFocus();
    });
    connect(m_save, &QPushButton::clicked, this, &BillingNotePaymentPanel::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_c.cancel(); });
}

// This order sets the Enter chain and the boxes that refresh makes read-only.
QList<QLineEdit *> BillingNotePaymentPanel::boxes() const
{
    return {m_cash, m_cheque, m_bank, m_branch, m_chequeNo, m_chequeDate};
}

PaymentTexts BillingNotePaymentPanel::typed() const
{
    return PaymentTexts{m_cash->text(), m_cheque->text(), m_bank->text(), m_branch->text(), m_chequeNo->text(),
                        m_chequeDate->text()};
}

// On a refusal the box at fault is focused and its text selected. On success nothing more is done
// here, and the widgets change only through refresh.
void BillingNotePaymentPanel::save()
{
    const PaymentSaveOutcome out = m_c.save(typed());
    if (!out.saved)
        focusField(out.field);
}

// PaymentField::None leaves focus where it is.
void BillingNotePaymentPanel::focusField(PaymentField field)
{
    QLineEdit *e = nullptr;
    switch (field) {
    case PaymentField::Cash: e = m_cash; break;
    case PaymentField::Cheque: e = m_cheque; break;
    case PaymentField::Bank: e = m_bank; break;
    case PaymentField::Branch: e = m_branch; break;
    case PaymentField::ChequeNo: e = m_chequeNo; break;
    case PaymentField::ChequeDate: e = m_chequeDate; break;
    case PaymentField::None: break;
    }
    if (e) {
        e->setFocus();
        e->selectAll();
    }
}

void BillingNotePaymentPanel::refresh()
{
    const BillingButtons b = m_c.buttons();
    const int shown = m_c.shownStatus();
    // The button whose id equals the shown status is checked. When no button has that id, for
    // example -1, any checked button is cleared instead. An exclusive group will not uncheck its
    // checked button, so exclusivity is switched off for that step and back on after it.
    if (QAbstractButton *r = m_status->button(shown)) {
        r->setChecked(true);
    } else if (m_status->checkedButton()) {
        m_status->setExclusive(false);
        m_status->checkedButton()->setChecked(false);
        m_status->setExclusive(true);
    }
    // The state buttons can be clicked only while the controller allows payment input.
    for (QAbstractButton *r : m_status->buttons())
        r->setEnabled(b.payment);
    // The boxes show the stored record whenever a note is shown in browse;
    // what is typed while editing stays until saved or cancelled.
    if (m_c.state() == BillingState::Browse) {
        // In browse the boxes are overwritten from the shown collection's stored record, or
        // emptied when none is shown. paymentTexts leaves zero amounts blank.
        const Collection *c = m_c.shownCollection();
        const PaymentTexts t = c ? paymentTexts(c->payment) : PaymentTexts{};
        m_cash->setText(t.cash);
        m_cheque->setText(t.cheque);
        m_bank->setText(t.bank);
        m_branch->setText(t.branch);
        m_chequeNo->setText(t.chequeNo);
        m_chequeDate->setText(t.chequeDate);
        // The label shows the collection number and its trimmed recorded date, or nothing when no
        // collection is shown.
        m_collection->setText(c ? Tx::CollectionShown.arg(c->number).arg(c->payment.recorded.trimmed()) : QString());
    }
    // The boxes are made read-only rather than disabled, so their text stays selectable outside
    // editing.
    for (QLineEdit *e : boxes())
        e->setReadOnly(!b.payment);
    m_edit->setEnabled(b.edit);
    m_save->setEnabled(b.save);
    m_cancel->setEnabled(b.cancel);
}

} // namespace Billing
