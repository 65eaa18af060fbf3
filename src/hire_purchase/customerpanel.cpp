/*
 * Builds the customer group box as a grid of captioned line boxes and records each box under its
 * Box key as it is made, so that addBoxes can later hand the whole set to a caller that gathers
 * every panel's boxes into one map.
 */
#include "hire_purchase/customerpanel.h"

#include <QGridLayout>
#include <QLineEdit>

namespace HirePurchase {

CustomerPanel::CustomerPanel(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("customerPanel"));
    auto *g = new QGridLayout(this);
    using Form::fieldWidth;
    // Each box is as wide as its database field: the customer code is measured against the Invoice
    // table's CUST_NO, and every other box against the Customer table's field of the same name.
    auto box = [&](Box b, const char *name, const char *field) {
        QLineEdit *e = Form::lineBox(this, name, fieldWidth(field == QLatin1String("CUST_NO") ? "Invoice" : "Customer", field));
        m_boxes.insert(b, e);
        return e;
    };
    QLineEdit *code = box(Box::CustomerCode, "customerCode", "CUST_NO");
    code->setToolTip(QStringLiteral("ใส่รหัสลูกค้าที่ทราบ หรือ Enter (ว่าง) สำหรับค้นหา"));
    Form::addRow(g, 0, 0, QStringLiteral("รหัสลูกค้า"), code);
    Form::addRow(g, 1, 0, QStringLiteral("ชื่อลูกค้า"), box(Box::CustomerName, "customerName", "CUST_NAME"), 3);
    Form::addRow(g, 2, 0, QStringLiteral("ที่อยู่"), box(Box::Address1, "address1", "CUST_ADD1"), 3);
    g->addWidget(box(Box::Address2, "address2", "CUST_ADD2"), 3, 1, 1, 3);
    Form::addRow(g, 4, 0, QStringLiteral("จังหวัด"), box(Box::Province, "province", "CUST_ADD4"));
    Form::addRow(g, 4, 2, QStringLiteral("รหัสไปรษณีย์"), box(Box::Zip, "zip", "CUST_ZIP"));
    Form::addRow(g, 5, 0, QStringLiteral("โทร. / Fax"), box(Box::Tel, "tel", "CUST_TEL"));
    g->addWidget(box(Box::Fax, "fax", "CUST_FAX"), 5, 2, 1, 2);
    Form::addRow(g, 6, 0, QStringLiteral("เลขบัตรประชาชน"), box(Box::Card, "card", "CUST_CARD"));
    Form::addRow(g, 6, 2, QStringLiteral("วันเกิด"), box(Box::Birth, "birth", "CUST_BIRTH"));
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
}

void CustomerPanel::addBoxes(BoxWidgets &boxes) const
{
    // Adds this panel's boxes to the caller's map, under the keys given in the constructor.
    boxes.insert(m_boxes);
}

} // namespace HirePurchase
