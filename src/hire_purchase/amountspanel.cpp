/*
 * Builds a group box of three rows, discount, down payment and interest, each made of a %/บาท
 * choice, a rate box and an amount box. Every box is stored in m_boxes under its Box key, and
 * addBoxes hands the nine of them to the form that owns the panel.
 */
#include "hire_purchase/amountspanel.h"

#include "widgets/entrycombobox.h"

#include <QGridLayout>
#include <QLineEdit>

namespace HirePurchase {

AmountsPanel::AmountsPanel(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("amountsPanel"));
    auto *g = new QGridLayout(this);
    struct Row
    {
        Box choice, rate, amount;
        const char *names[3];
        QString rateCaption, amountCaption;
    };
    // Each row lists its three Box keys and its three object names in the same order: choice,
    // rate, amount.
    const Row rows[] = {
        {Box::DiscountChoice, Box::DiscountRate, Box::DiscountAmount, {"discountChoice", "discountRate", "discountAmount"},
         QStringLiteral("ลด %"), QStringLiteral("ลด : บาท")},
        {Box::DownChoice, Box::DownRate, Box::DownAmount, {"downChoice", "downRate", "downAmount"},
         QStringLiteral("ดาวน์ %"), QStringLiteral("ดาวน์ : บาท")},
        {Box::InterestChoice, Box::InterestRate, Box::InterestAmount, {"interestChoice", "interestRate", "interestAmount"},
         QStringLiteral("ดอกเบี้ย %"), QStringLiteral("ดอกเบี้ย : บาท")},
    };
    // r counts the grid rows filled; after the loop it is 3 and names the empty row below them.
    int r = 0;
    for (const Row &row : rows) {
        auto *choice = new EntryComboBox(this);
        choice->setObjectName(QString::fromLatin1(row.names[0]));
        choice->addItems({QStringLiteral("%"), QStringLiteral("บาท")});
        QLineEdit *rate = Form::lineBox(this, row.names[1], 10);
        rate->setAlignment(Qt::AlignRight);
        QLineEdit *amount = Form::amountBox(this, row.names[2]);
        g->addWidget(choice, r, 0);
        Form::addRow(g, r, 1, row.rateCaption, rate);
        Form::addRow(g, r, 3, row.amountCaption, amount);
        m_boxes.insert(row.choice, choice);
        m_boxes.insert(row.rate, rate);
        m_boxes.insert(row.amount, amount);
        ++r;
    }
    // Spare width goes to columns 2 and 4 in the ratio 1 to 2, and the empty row 3 takes spare
    // height so the three rows stay at the top.
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 2);
    g->setRowStretch(r, 1);
}

void AmountsPanel::addBoxes(BoxWidgets &boxes) const
{
    // Adds this panel's nine boxes to the caller's map.
    boxes.insert(m_boxes);
}

} // namespace HirePurchase
