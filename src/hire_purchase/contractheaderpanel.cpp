/*
 * Lays out the contract's header boxes in a five-row grid, and keeps the salesperson list and two
 * pictures that swap between installment and cash sales. The boxes are stored under their Box keys
 * for addBoxes. setSalespeople refills the list only when it differs from the register.
 */
#include "hire_purchase/contractheaderpanel.h"

#include "widgets/entrycombobox.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace HirePurchase {

ContractHeaderPanel::ContractHeaderPanel(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("headerPanel"));
    auto *g = new QGridLayout(this);
    // The number, date and reference boxes are sized from the widths of their Invoice fields.
    QLineEdit *number = Form::lineBox(this, "number", Form::fieldWidth("Invoice", "INV_NO"));
    QLineEdit *date = Form::lineBox(this, "date", Form::fieldWidth("Invoice", "INV_DATE"));
    QLineEdit *rate = Form::lineBox(this, "taxRate", 8);
    rate->setAlignment(Qt::AlignRight);
    QLineEdit *reference = Form::lineBox(this, "reference", Form::fieldWidth("Invoice", "REF_ORDER"));
    m_salesperson = new EntryComboBox(this);
    m_salesperson->setObjectName(QStringLiteral("salesperson"));
    m_salesperson->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_salesperson->setMinimumContentsLength(16);
    // Both pictures sit beside the date; the cash one is hidden at first, so the installment
    // picture shows until showCashPicture(true).
    m_instalments = Form::picture(this, QStringLiteral("f1.bmp"), 40);
    m_cash = Form::picture(this, QStringLiteral("f2.bmp"), 40);
    m_cash->hide();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date, 1);
    dateRow->addWidget(m_instalments);
    dateRow->addWidget(m_cash);
    Form::addRow(g, 0, 0, QStringLiteral("ใบสำคัญเลขที่"), number);
    g->addWidget(Form::caption(QStringLiteral("วันที่"), this), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(dateRow, 1, 1);
    Form::addRow(g, 2, 0, QStringLiteral("พนักงานขาย"), m_salesperson);
    Form::addRow(g, 3, 0, QStringLiteral("อัตราภาษี %"), rate);
    Form::addRow(g, 4, 0, QStringLiteral("อ้างถึงใบสั่งซื้อ"), reference);
    g->setRowStretch(5, 1);
    m_boxes = {{Box::Number, number}, {Box::Date, date}, {Box::Salesperson, m_salesperson},
               {Box::TaxRate, rate}, {Box::Reference, reference}};
}

void ContractHeaderPanel::addBoxes(BoxWidgets &boxes) const
{
    boxes.insert(m_boxes);
}

void ContractHeaderPanel::setSalespeople(const QList<Documents::SalespersonRecord> &people)
{
    // The list holds an empty first item and then one item per person, text the name and data the
    // code, so it matches when its count is one more than the people and each item i+1 equals
    // person i.
    bool same = m_salesperson->count() == people.size() + 1;
    for (int i = 0; same && i < people.size(); ++i)
        same = m_salesperson->itemData(i + 1).toString() == people[i].code && m_salesperson->itemText(i + 1) == people[i].name;
    if (same)
        return;
    // Signals are blocked while the list is refilled, so clearing and adding items reach no
    // listener as a change of choice.
    const QSignalBlocker block(m_salesperson);
    m_salesperson->clear();
    // The empty first item lets the salesperson be left blank.
    m_salesperson->addItem(QString(), QString());
    for (const Documents::SalespersonRecord &s : people)
        m_salesperson->addItem(s.name, s.code);
}

void ContractHeaderPanel::showCashPicture(bool cash)
{
    // Either picture shows only when its file is beside the program.
    const bool have = !m_instalments->pixmap().isNull() && !m_cash->pixmap().isNull();
    if (!have)
        return;
    m_instalments->setVisible(!cash);
    m_cash->setVisible(cash);
}

} // namespace HirePurchase
