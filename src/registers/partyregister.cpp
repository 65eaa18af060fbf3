/*
 * Builds a party register form on a RegisterWindow. It creates a fixed sequence of boxes bound to
 * CUST_* columns of the given table definition, a credit-term list, a checked ID-card box and a
 * branch box. The boxes are collected in creation order and passed to setEnterOrder, which
 * receives that sequence.
 */
#include "registers/partyregister.h"

#include "widgets/taxidbox.h"
#include "registers/termlists.h"

#include <QComboBox>
#include <QLineEdit>

namespace Registers {

PartyRegister::PartyRegister(App::AppState &state, App::RegisterKind kind, const QString &owner, const RegisterTableDef &def,
                             const QString &caption, const QString &codeLabel, const QString &nameLabel,
                             QWidget *parent)
    : RegisterWindow(state, kind, owner, def, caption, parent)
{
    QList<QWidget *> order;
    order << addLineBox(QStringLiteral("CUST_NO"), codeLabel, QStringLiteral("( ไม่เกิน 5 หลัก )"));
    order << addLineBox(QStringLiteral("CUST_NAME"), nameLabel);
    // The search button is placed right after the name box is added.
    placeSearchButton(QStringLiteral("CUST_NAME"));
    order << addLineBox(QStringLiteral("CUST_ADD1"), QStringLiteral("ที่อยู่"));
    // The second address line has no caption.
    order << addLineBox(QStringLiteral("CUST_ADD2"), QString());
    order << addLineBox(QStringLiteral("CUST_ADD4"), QStringLiteral("จังหวัด"));
    order << addLineBox(QStringLiteral("CUST_ZIP"), QStringLiteral("รหัสไปรษณีย์"));
    order << addLineBox(QStringLiteral("CUST_TEL"), QStringLiteral("โทร."));
    order << addLineBox(QStringLiteral("CUST_FAX"), QStringLiteral("FAX"));
    // The credit list is kept in m_credit as well as in the enter order.
    m_credit = addListBox(QStringLiteral("CUST_CRE"), QStringLiteral("เครดิต"), creditTerms(), true);
    order << m_credit;
    QLineEdit *grade = addLineBox(QStringLiteral("CUST_GROUP"), QStringLiteral("เกรด"), QStringLiteral("( 1 หลัก )"));
    order << grade;
    order << addLineBox(QStringLiteral("CUST_BIRTH"), QStringLiteral("ว.ด.ป.เกิด"));
    QLineEdit *card = addLineBox(QStringLiteral("CUST_CARD"), QStringLiteral("เลขบัตรประชาชน"));
    order << card;
    // The lambda reads mode() when called, so the check follows the current mode rather than the
    // mode at construction.
    Widgets::warnOnWrongTaxId(card, [this] { return mode() != Mode::Browse; });
    QLineEdit *branch = addLineBox(QStringLiteral("CUST_BRANCH"), QStringLiteral("สาขาที่"),
                                   QStringLiteral("( 00000 = สำนักงานใหญ่ )"));
    Widgets::acceptBranchDigits(branch);
    order << branch;
    setEnterOrder(order);
    // Picking a credit term moves focus straight to the grade box.
    connect(m_credit, &QComboBox::activated, this, [grade] { grade->setFocus(Qt::OtherFocusReason); });
}

} // namespace Registers
