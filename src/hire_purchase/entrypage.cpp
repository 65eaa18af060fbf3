/*
 * Builds the sale window's entry page as a grid and passes the controller's state into its parts.
 * The customer and contract header blocks sit on the top row, the goods span the next row, and the
 * amounts sit beside a stack holding the terms and detail pages. refresh copies the salespeople,
 * the cash-picture flag and the terms into the panels, then picks the stack page from the
 * controller's terms view. addBoxes gathers the boxes of every panel except the detail page.
 */
#include "hire_purchase/entrypage.h"

#include "hire_purchase/amountspanel.h"
#include "hire_purchase/contractheaderpanel.h"
#include "hire_purchase/customerpanel.h"
#include "hire_purchase/detailpage.h"
#include "hire_purchase/goodspanel.h"
#include "hire_purchase/termspage.h"

#include <QGridLayout>
#include <QStackedWidget>

namespace HirePurchase {

EntryPage::EntryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("entryPage"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    m_customer = new CustomerPanel(this);
    m_header = new ContractHeaderPanel(this);
    m_goods = new GoodsPanel(this);
    m_amounts = new AmountsPanel(this);
    m_termsStack = new QStackedWidget(this);
    m_termsStack->setObjectName(QStringLiteral("termsStack"));
    m_terms = new TermsPage(m_termsStack);
    m_detail = new DetailPage(m_termsStack);
    m_termsStack->addWidget(m_terms);
    m_termsStack->addWidget(m_detail);
    g->addWidget(m_customer, 0, 0);
    g->addWidget(m_header, 0, 1);
    g->addWidget(m_goods, 1, 0, 1, 2);
    g->addWidget(m_amounts, 2, 0);
    g->addWidget(m_termsStack, 2, 1);
    // Column 0 takes three parts of the width to column 1's two, and row 2 (amounts and terms)
    // takes all spare height.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    g->setRowStretch(2, 1);
}

void EntryPage::addBoxes(BoxWidgets &boxes) const
{
    m_customer->addBoxes(boxes);
    m_header->addBoxes(boxes);
    m_goods->addBoxes(boxes);
    m_amounts->addBoxes(boxes);
    m_terms->addBoxes(boxes);
}

void EntryPage::refresh(const FinanceController &c)
{
    m_header->setSalespeople(c.salespeople());
    m_header->showCashPicture(c.noInstallments());
    m_terms->refresh(c);
    m_detail->refresh(c);
    // The cast gives both arms of the conditional the common type QWidget *, since the detail and
    // terms pages are different classes.
    m_termsStack->setCurrentWidget(c.termsView() == TermsView::Detail ? static_cast<QWidget *>(m_detail) : m_terms);
}

} // namespace HirePurchase
