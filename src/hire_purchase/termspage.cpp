/*
 * Lays out the terms page and hands its editable boxes to the window. The constructor builds the
 * period list, count, first due date, installment box and Process button, and keeps them in
 * m_boxes under their Box keys. addBoxes merges them into the window's map, so they are wired and
 * refreshed like every other box. refresh follows the controller: it switches the amount caption
 * when there are no installments and enables the two navigation buttons.
 */
#include "hire_purchase/termspage.h"

#include "widgets/entrycombobox.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/schedule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace HirePurchase {

TermsPage::TermsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("termsPage"));
    auto *g = new QGridLayout(this);
    auto *period = new EntryComboBox(this);
    period->setObjectName(QStringLiteral("period"));
    // The items follow paymentPeriods order, so the combo index equals the period index the
    // controller uses, with cash at 0.
    period->addItems(paymentPeriods());
    QPushButton *process = Form::button(QStringLiteral("ประมวลผล"), this, "process");
    QLineEdit *count = Form::lineBox(this, "count", 5);
    count->setAlignment(Qt::AlignRight);
    QLineEdit *firstDue = Form::lineBox(this, "firstDue", Form::fieldWidth("Finance1", "FIN_BEGIN"));
    QLineEdit *installment = Form::amountBox(this, "installment");
    m_installmentCaption = Form::caption(Messages::installmentCaption(), this);
    m_viewDetail = Form::button(QStringLiteral("ดูรายละเอียด"), this, "viewDetail");
    m_reEdit = Form::button(QStringLiteral("<<< กลับไปแก้ไข"), this, "reEdit");

    Form::addRow(g, 0, 0, QStringLiteral("กำหนดชำระ"), period);
    g->addWidget(process, 0, 3);
    Form::addRow(g, 1, 0, QStringLiteral("จำนวนงวด"), count);
    g->addWidget(Form::caption(QStringLiteral("งวด"), this), 1, 2);
    Form::addRow(g, 2, 0, QStringLiteral("ว.ด.ป. ที่เริ่มชำระ"), firstDue);
    g->addWidget(m_installmentCaption, 3, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(installment, 3, 1);
    g->addWidget(Form::caption(QStringLiteral("บาท"), this), 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reEdit);
    buttons->addStretch();
    buttons->addWidget(m_viewDetail);
    g->addLayout(buttons, 4, 0, 1, 4);
    // The picture spans rows 0 to 3 in column 4, beside the boxes. Column 1 stretches so the boxes
    // take the spare width, and row 5 stretches to keep the rows at the top.
    g->addWidget(Form::picture(this, QStringLiteral("finance.jpg"), 60), 0, 4, 4, 1, Qt::AlignTop | Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    m_boxes = {{Box::Period, period}, {Box::ProcessButton, process}, {Box::Count, count},
               {Box::FirstDue, firstDue}, {Box::Installment, installment}};
}

void TermsPage::addBoxes(BoxWidgets &boxes) const
{
    // Adds this page's entries to the caller's map; a Box key already present there takes this
    // page's widget.
    boxes.insert(m_boxes);
}

void TermsPage::refresh(const FinanceController &c)
{
    // When the controller reports no installments, the box holds the cash amount and is captioned
    // for that.
    m_installmentCaption->setText(c.noInstallments() ? Messages::cashAmountCaption() : Messages::installmentCaption());
    const FinanceButtons b = c.buttons();
    m_viewDetail->setEnabled(b.viewDetail);
    m_reEdit->setEnabled(b.reEdit);
}

} // namespace HirePurchase
