/*
 * Builds the salesperson register window on the shared RegisterWindow base. It adds nine line
 * boxes for the salesperson fields and puts a search button beside the name box. It then sets the
 * Enter order and turns on a following search over the code and name captions.
 */
#include "registers/tref_sale.h"

#include "registers/messages.h"

#include <QLineEdit>

namespace Registers {

TRef_Sale::TRef_Sale(App::AppState &state, QWidget *parent)
    : RegisterWindow(state, App::RegisterKind::Salesperson, QStringLiteral("ref_sale"), salespersonTable(), Messages::salespersonCaption(), parent)
{
    setObjectName(QStringLiteral("TRef_Sale"));
    QList<QWidget *> order;
    order << addLineBox(QStringLiteral("SALE_NO"), QStringLiteral("รหัสพนักงานขาย"), QStringLiteral("( ไม่เกิน 5 หลัก )"));
    order << addLineBox(QStringLiteral("SALE_NAME"), QStringLiteral("ชื่อพนักงานขาย"));
    placeSearchButton(QStringLiteral("SALE_NAME"));
    order << addLineBox(QStringLiteral("SALE_ADD1"), QStringLiteral("ที่อยู่"));
    order << addLineBox(QStringLiteral("SALE_ADD2"), QString());
    order << addLineBox(QStringLiteral("SALE_ADD4"), QStringLiteral("จังหวัด"));
    order << addLineBox(QStringLiteral("SALE_ZIP"), QStringLiteral("รหัสไปรษณีย์"));
    order << addLineBox(QStringLiteral("SALE_TEL"), QStringLiteral("โทร."));
    order << addLineBox(QStringLiteral("SALE_COM"), QStringLiteral("คอมมิสชั่น"));
    order << addLineBox(QStringLiteral("SALARY"), QStringLiteral("เงินเดือน"));
    // The Enter order follows the order in which the boxes were added above; the search button is
    // not part of it.
    setEnterOrder(order);
    // These two captions are the same ones given to the code box and the name box above.
    enableFollowingSearch({QStringLiteral("รหัสพนักงานขาย"), QStringLiteral("ชื่อพนักงานขาย")});
}

} // namespace Registers
