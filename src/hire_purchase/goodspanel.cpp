/*
 * Lays out the product group box on a three-row grid of caption and box pairs: code with its
 * search button, name, two detail lines, warranty, price, and quantity with its unit. Most text
 * limits come from the widths of the matching Finance1 fields. The constructor records each widget
 * under its Box key, and addBoxes() merges that map into the caller's.
 */
#include "hire_purchase/goodspanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace HirePurchase {

GoodsPanel::GoodsPanel(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("goodsPanel"));
    auto *g = new QGridLayout(this);
    QLineEdit *code = Form::lineBox(this, "productCode", Form::fieldWidth("Finance1", "FIN_PNO"));
    QPushButton *search = Form::button(QStringLiteral("ค้น"), this, "productSearch");
    QLineEdit *name = Form::lineBox(this, "productName", Form::fieldWidth("Finance1", "FIN_PNAME"));
    QLineEdit *detail1 = Form::lineBox(this, "detail1", Form::fieldWidth("Finance1", "ATTRIB"));
    QLineEdit *detail2 = Form::lineBox(this, "detail2", Form::fieldWidth("Finance1", "ATTRIB2"));
    QLineEdit *warranty = Form::lineBox(this, "warranty", Form::fieldWidth("Finance1", "WARN_TERM"));
    QLineEdit *price = Form::amountBox(this, "price");
    // Quantity takes a fixed twelve-character limit rather than a field width.
    QLineEdit *quantity = Form::lineBox(this, "quantity", 12);
    quantity->setAlignment(Qt::AlignRight);
    QLineEdit *unit = Form::lineBox(this, "unit", Form::fieldWidth("Finance1", "FIN_UNIT"));
    // The code row is built by hand because addRow places a single widget, not a layout with a
    // button.
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 1);
    codeRow->addWidget(search);
    g->addWidget(Form::caption(QStringLiteral("รหัสสินค้า "), this), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(codeRow, 0, 1);
    Form::addRow(g, 0, 2, QStringLiteral("ชื่อสินค้า "), name, 3);
    Form::addRow(g, 1, 0, QStringLiteral("รายละเอียด 1 / หมายเลข / SN : "), detail1);
    Form::addRow(g, 1, 2, QStringLiteral("รายละเอียด 2"), detail2, 3);
    Form::addRow(g, 2, 0, QStringLiteral("การรับประกัน"), warranty);
    Form::addRow(g, 2, 2, QStringLiteral("ราคาขาย"), price);
    auto *qtyRow = new QHBoxLayout;
    qtyRow->addWidget(quantity, 1);
    qtyRow->addWidget(unit, 1);
    g->addWidget(Form::caption(QStringLiteral("จำนวนขาย"), this), 2, 4, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(qtyRow, 2, 5);
    // Only the box columns stretch, three to two to two, so the caption columns keep their natural
    // width.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    m_boxes = {{Box::ProductCode, code}, {Box::SearchButton, search}, {Box::ProductName, name}, {Box::Detail1, detail1},
               {Box::Detail2, detail2}, {Box::Warranty, warranty}, {Box::Price, price}, {Box::Quantity, quantity},
               {Box::Unit, unit}};
}

void GoodsPanel::addBoxes(BoxWidgets &boxes) const
{
    // Keys already present in boxes are overwritten by this panel's widgets.
    boxes.insert(m_boxes);
}

} // namespace HirePurchase
