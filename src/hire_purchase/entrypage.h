#pragma once

#include "hire_purchase/formparts.h"

#include <QWidget>

class QStackedWidget;

namespace HirePurchase {

class AmountsPanel;
class ContractHeaderPanel;
class CustomerPanel;
class DetailPage;
class GoodsPanel;
class TermsPage;

// The entry page: customer and contract blocks, the goods with their
// amounts, and the terms or detail page beside them.
class EntryPage : public QWidget
{
    Q_OBJECT
public:
    explicit EntryPage(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;
    void refresh(const FinanceController &c);

    ContractHeaderPanel *header() const { return m_header; }
    TermsPage *terms() const { return m_terms; }
    DetailPage *detail() const { return m_detail; }

private:
    CustomerPanel *m_customer = nullptr;
    ContractHeaderPanel *m_header = nullptr;
    GoodsPanel *m_goods = nullptr;
    AmountsPanel *m_amounts = nullptr;
    QStackedWidget *m_termsStack = nullptr;
    TermsPage *m_terms = nullptr;
    DetailPage *m_detail = nullptr;
};

} // namespace HirePurchase
