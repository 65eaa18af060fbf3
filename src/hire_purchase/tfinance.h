/*
 * Declares the hire-purchase sale window, a HpWindow that owns a contract repository and a
 * FinanceController and holds non-owning pointers to its toolbar, stacked pages, entry page and
 * three search pages. A map from Box to widget, and a second map from object to Box, tie the entry
 * boxes to the controller's box ids. A print hook, when set, takes the place of the contract-form
 * preview.
 */
#pragma once

#include "hire_purchase/financecontroller.h"
#include "hire_purchase/formparts.h"
#include "hire_purchase/hpprint.h"
#include "hire_purchase/hpwindow.h"

#include <functional>
#include <memory>

class QScrollArea;
class QStackedWidget;

namespace HirePurchase {

class ContractSearchPage;
class CustomerSearchPage;
class EntryPage;
class FinanceToolbar;
class ProductSearchPage;

// The hire-purchase sale window in the mode the main window set. It shows
// what its controller holds and forwards the user's events to it.
class Tfinance : public HpWindow
{
    Q_OBJECT
public:
    using PrintHook = std::function<void(App::AppState &, QWidget *, ContractForm)>;

    explicit Tfinance(App::AppState &state, QWidget *parent = nullptr);
    ~Tfinance() override;

    // Replaces the contract forms' preview (tests).
    void setPrintHook(PrintHook hook) { m_printHook = std::move(hook); }
    FinanceController *controller() { return m_controller.get(); }
    QWidget *boxWidget(Box box) const { return m_boxes.value(box); }

protected:
    bool activate() override;
    bool mayClose() override;
    void closing() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void wire();
    void refresh();
    void showPage();
    void focusBox(Box box);
    void print(ContractForm form);
    void registerChanged(int kind);

    // Declared before m_controller, so the repository is destroyed after the controller.
    std::unique_ptr<ContractRepository> m_repo;
    std::unique_ptr<FinanceController> m_controller;
    PrintHook m_printHook;
    bool m_open = false;
    bool m_closing = false;
    Page m_shownPage = Page::Entry;

    FinanceToolbar *m_toolbar = nullptr;
    QStackedWidget *m_pages = nullptr;
    EntryPage *m_entry = nullptr;
    QScrollArea *m_entryArea = nullptr;
    ContractSearchPage *m_contractSearch = nullptr;
    CustomerSearchPage *m_customerSearch = nullptr;
    ProductSearchPage *m_productSearch = nullptr;
    // m_boxOf maps the other way, from a box's object to its Box.
    BoxWidgets m_boxes;
    QHash<QObject *, Box> m_boxOf;
};

} // namespace HirePurchase
