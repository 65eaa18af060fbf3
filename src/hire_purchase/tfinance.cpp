/*
 * Hosts the hire-purchase contract window: a toolbar over a stack of pages, the scrolling entry
 * page and the contract, customer and product searches, all driven by a FinanceController. The
 * window is built disabled. activate opens the connection, creates the repository and the
 * controller, and wires every box and button to controller calls, each of which returns the Box
 * that focus goes to next. The controller's changed signal drives refresh, which copies texts,
 * editability, choices and button states back into the widgets and shows the controller's page.
 * m_refreshing and m_closing keep focus-out handling from calling leave while the window updates
 * or goes away.
 */
#include "hire_purchase/tfinance.h"

#include "widgets/entrycombobox.h"
#include "hire_purchase/contractsearchpage.h"
#include "hire_purchase/customersearchpage.h"
#include "hire_purchase/detailpage.h"
#include "hire_purchase/entrypage.h"
#include "hire_purchase/financetoolbar.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/productsearchpage.h"
#include "hire_purchase/termspage.h"

#include "data/appstate.h"
#include "data/connection.h"
#include "text/prompt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace HirePurchase {

Tfinance::Tfinance(App::AppState &state, QWidget *parent)
    : HpWindow(state, QStringLiteral("Tfinance"), Messages::caption(), parent)
{
    build();
    // Nothing works until the window has its database.
    m_toolbar->allOff();
    m_pages->setEnabled(false);
}

Tfinance::~Tfinance()
{
    // The shared open flag is cleared only if this window still holds it, that is, if closing has
    // not already cleared it.
    if (m_open)
        m_state.hpWindowOpen = false;
    // No box is left while the window goes; the lists hold queries on the
    // window's connection and go before it.
    m_closing = true;
    // The pages, with their query models, are deleted first, then the controller, then the
    // repository that the controller was given.
    delete m_pages;
    m_controller.reset();
    m_repo.reset();
}

void Tfinance::closing()
{
    m_closing = true;
    if (m_open) {
        m_state.hpWindowOpen = false;
        m_open = false;
    }
}

// Only a contract being entered asks first. Yes saves, and the window stays open when the contract
// is still being entered after the save.
bool Tfinance::mayClose()
{
    FinanceController *c = m_controller.get();
    if (!c || c->state() != State::Entering)
        return true;
    switch (Prompt::askToSave()) {
    case Prompt::Answer::Cancel:
        return false;
    case Prompt::Answer::No:
        focusBox(c->dontSave());
        return true;
    case Prompt::Answer::Yes:
        focusBox(c->save());
        return c->state() != State::Entering;
    }
    return false;
}

bool Tfinance::activate()
{
    // Open from here on, whether the database answers or not: the menu
    // brings this window back instead of opening a second one.
    m_open = true;
    m_state.hpWindowOpen = true;
    // Any docMode other than VatMode is taken as flat rate.
    const int mode = m_state.docMode == VatMode ? VatMode : FlatRateMode;
    // On failure the window stays disabled, but m_open is already set, so the menu reuses this
    // window.
    if (!openConnection(QStringLiteral("Finance"), m_toolbar->exit))
        return false;
    m_repo = std::make_unique<ContractRepository>(m_connection->db(), m_connection->engine());
    // The controller receives *m_repo, so the repository is created first, and the destructor
    // resets the controller before it.
    m_controller = std::make_unique<FinanceController>(mode, m_state.userLevel(), *m_repo);
    connect(m_controller.get(), &FinanceController::changed, this, &Tfinance::refresh);
    connect(m_controller.get(), &FinanceController::currentContractChanged, this,
            [this](const QString &number) { m_state.lastContractNo = number; });
    connect(&m_state, &App::AppState::userLevelChanged, m_controller.get(), &FinanceController::setUserLevel);
    connect(&m_state, &App::AppState::settingsChanged, m_controller.get(), &FinanceController::settingsChanged);
    connect(&m_state, &App::AppState::registerChanged, this, [this](App::RegisterKind k) { registerChanged(int(k)); });
    // wire needs m_controller, so it can run only after both objects exist.
    wire();
    m_pages->setEnabled(true);
    // refresh runs whatever activate returned, so the widgets show the controller's state even
    // after a failure; focus then goes to Add if it is enabled.
    const bool ok = m_controller->activate();
    refresh();
    focusBox(Box::AddButton);
    return ok;
}

void Tfinance::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // Never narrower than what shows every caption and box in full.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    m_toolbar = new FinanceToolbar(this);
    outer->addWidget(m_toolbar);
    m_pages = new QStackedWidget(this);
    // On a short screen the entry page scrolls rather than squeeze its boxes.
    m_entryArea = new QScrollArea(m_pages);
    m_entryArea->setObjectName(QStringLiteral("entryArea"));
    m_entryArea->setWidgetResizable(true);
    m_entryArea->setFrameShape(QFrame::NoFrame);
    m_entry = new EntryPage(m_entryArea);
    m_entryArea->setWidget(m_entry);
    // The scroll area is the context, so this connection goes with it. It keeps a newly focused
    // entry box inside the visible part.
    connect(qApp, &QApplication::focusChanged, m_entryArea, [this](QWidget *, QWidget *now) {
        if (now && m_entry->isAncestorOf(now))
            m_entryArea->ensureWidgetVisible(now);
    });
    m_contractSearch = new ContractSearchPage(m_pages);
    m_customerSearch = new CustomerSearchPage(m_pages);
    m_productSearch = new ProductSearchPage(m_pages);
    // The stack holds the entry area, then the contract, customer and product searches; showPage
    // selects pages by widget, not by index.
    for (QWidget *p : {static_cast<QWidget *>(m_entryArea), static_cast<QWidget *>(m_contractSearch),
                       static_cast<QWidget *>(m_customerSearch), static_cast<QWidget *>(m_productSearch)})
        m_pages->addWidget(p);
    outer->addWidget(m_pages, 1);
    m_entry->addBoxes(m_boxes);
    m_boxes.insert(Box::AddButton, m_toolbar->add);
    m_boxes.insert(Box::SaveButton, m_toolbar->save);
    // A reverse map from widget to Box, which eventFilter uses to tell which box lost focus.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        m_boxOf.insert(it.value(), it.key());
    connect(m_toolbar->exit, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the subwindow is closed, so its frame goes too; a standalone window
        // closes itself.
        if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow"))
            w->close();
        else
            close();
    });
}

void Tfinance::wire()
{
    FinanceController *c = m_controller.get();
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const Box box = it.key();
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            // Each keystroke updates the controller; Enter asks it where focus goes next.
            connect(e, &QLineEdit::textEdited, c, [c, box](const QString &t) { c->edit(box, t); });
            connect(e, &QLineEdit::returnPressed, this, [this, c, box] { focusBox(c->enter(box)); });
            // The filter lets eventFilter deselect the box and call leave on focus-out.
            e->installEventFilter(this);
        } else if (auto *choice = qobject_cast<EntryComboBox *>(it.value())) {
            // The keys on a closed list only change the choice; Enter or a pick
            // from the open list confirms it and moves on.
            if (box == Box::Salesperson) {
                // The salesperson is passed as the code in the item data, not as the index.
                connect(choice, &QComboBox::activated, c, [c, choice] { c->setSalesperson(choice->currentData().toString()); });
                connect(choice, &EntryComboBox::confirmed, this, [this, c, choice] {
                    c->setSalesperson(choice->currentData().toString());
                    focusBox(c->enter(Box::Salesperson));
                });
            } else {
                connect(choice, &QComboBox::activated, c, [c, box](int i) { c->choose(box, i, false); });
                connect(choice, &EntryComboBox::confirmed, this,
                        [this, c, box, choice] { focusBox(c->choose(box, choice->currentIndex(), true)); });
            }
        }
    }
    // The casts rely on these Box keys holding push buttons; ProcessButton is the one TermsPage
    // registers.
    connect(static_cast<QPushButton *>(m_boxes.value(Box::SearchButton)), &QPushButton::clicked, c,
            &FinanceController::openProductSearch);
    connect(static_cast<QPushButton *>(m_boxes.value(Box::ProcessButton)), &QPushButton::clicked, this,
            [this, c] { focusBox(c->process()); });
    connect(m_entry->terms()->viewDetail(), &QPushButton::clicked, this, [this, c] { focusBox(c->viewDetail()); });
    connect(m_entry->terms()->reEdit(), &QPushButton::clicked, this, [this, c] { focusBox(c->reEdit()); });
    connect(m_entry->detail()->back(), &QPushButton::clicked, this, [this, c] { focusBox(c->backToTerms()); });

    FinanceToolbar *t = m_toolbar;
    connect(t->add, &QPushButton::clicked, this, [this, c] { focusBox(c->add()); });
    connect(t->save, &QPushButton::clicked, this, [this, c] { focusBox(c->save()); });
    connect(t->dontSave, &QPushButton::clicked, this, [this, c] { focusBox(c->dontSave()); });
    // The result of deleteContract is not used; focus always returns to Add.
    connect(t->remove, &QPushButton::clicked, this, [this, c] {
        c->deleteContract();
        focusBox(Box::AddButton);
    });
    connect(t->search, &QPushButton::clicked, c, &FinanceController::openContractSearch);
    connect(t->first, &QPushButton::clicked, c, &FinanceController::moveFirst);
    connect(t->prior, &QPushButton::clicked, c, &FinanceController::movePrior);
    connect(t->next, &QPushButton::clicked, c, &FinanceController::moveNext);
    connect(t->last, &QPushButton::clicked, c, &FinanceController::moveLast);
    connect(t->reload, &QPushButton::clicked, c, &FinanceController::refresh);
    connect(t->saleContract, &QPushButton::clicked, this, [this] { print(ContractForm::SaleContract); });
    connect(t->hireContract, &QPushButton::clicked, this, [this] { print(ContractForm::HirePurchaseContract); });
    connect(t->schedule, &QPushButton::clicked, this, [this] { print(ContractForm::Schedule); });

    // When the contract is found, the list moves to it and focus goes to the search page's back
    // button.
    connect(m_contractSearch, &ContractSearchPage::findRequested, this, [this, c](const QString &number) {
        if (c->findContract(number)) {
            m_contractSearch->positionOn(c->currentNumber());
            m_contractSearch->backButton()->setFocus();
        }
    });
    connect(m_contractSearch, &ContractSearchPage::backRequested, this,
            [this, c] { focusBox(c->backToEntry(Box::AddButton)); });
    connect(m_customerSearch, &CustomerSearchPage::useRequested, this,
            [this, c](const QString &code) { focusBox(c->useCustomer(code)); });
    connect(m_customerSearch, &CustomerSearchPage::cancelRequested, this,
            [this, c] { focusBox(c->backToEntry(Box::CustomerCode)); });
    connect(m_productSearch, &ProductSearchPage::chooseRequested, this,
            [this, c](const QString &key, bool byName, bool back) {
                // chooseProduct may leave the product search open. Focus then returns to its
                // search box, because the Box it returned belongs to the entry page.
                const Box next = c->chooseProduct(key, byName, back);
                if (c->page() == Page::ProductSearch)
                    m_productSearch->searchBox()->setFocus();
                else
                    focusBox(next);
            });
}

void Tfinance::registerChanged(int kind)
{
    // Only the registers this window lists are reloaded; other kinds are ignored.
    switch (App::RegisterKind(kind)) {
    case App::RegisterKind::Salesperson:
        m_controller->reloadSalespeople();
        break;
    case App::RegisterKind::Customer:
        m_customerSearch->reload();
        break;
    case App::RegisterKind::Product:
        m_productSearch->reload();
        break;
    default:
        break;
    }
}

void Tfinance::refresh()
{
    if (!m_controller)
        return;
    // While widgets are updated, focus can be lost; m_refreshing keeps eventFilter from treating
    // that as the user leaving a box.
    m_refreshing = true;
    const FinanceController &c = *m_controller;
    const FinanceButtons b = c.buttons();
    m_toolbar->refresh(b);
    m_entry->refresh(c);
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const Box box = it.key();
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            // Only changed text is set, so an unchanged box keeps its cursor and selection.
            if (e->text() != c.text(box))
                e->setText(c.text(box));
            // Equal values mean the state must flip: read-only while it should be editable, or
            // writable while it should not be.
            if (e->isReadOnly() == c.isEditable(box)) {
                e->setReadOnly(!c.isEditable(box));
                // The look follows the read-only property only when polished again.
                e->style()->unpolish(e);
                e->style()->polish(e);
            }
        } else if (auto *choice = qobject_cast<EntryComboBox *>(it.value())) {
            // Signals are blocked while the index is set, so nothing connected to the combo reacts
            // to this change.
            const QSignalBlocker block(choice);
            choice->setEnabled(c.isEditable(box));
            int index = 0;
            switch (box) {
            // A salesperson code not in the list selects item 0.
            case Box::Salesperson: index = qMax(0, choice->findData(c.salespersonCode())); break;
            case Box::Period: index = c.periodIndex(); break;
            // The bool converts to index 1 for baht and 0 otherwise.
            case Box::DiscountChoice: index = c.choices().discount == AmountChoice::Baht; break;
            case Box::DownChoice: index = c.choices().down == AmountChoice::Baht; break;
            case Box::InterestChoice: index = c.choices().interest == AmountChoice::Baht; break;
            default: break;
            }
            choice->setCurrentIndex(index);
        }
    }
    m_boxes.value(Box::SearchButton)->setEnabled(b.productSearch);
    m_boxes.value(Box::ProcessButton)->setEnabled(b.process);
    m_productSearch->setBalance(c.stockBalanceText());
    showPage();
    m_refreshing = false;
}

void Tfinance::showPage()
{
    const Page page = m_controller->page();
    // Opening a search page reloads its list, so that happens only when the page actually changes.
    if (page == m_shownPage)
        return;
    m_shownPage = page;
    // The toolbar shows only with the entry page; the search pages have their own buttons.
    m_toolbar->setVisible(page == Page::Entry);
    switch (page) {
    case Page::Entry:
        m_pages->setCurrentWidget(m_entryArea);
        break;
    case Page::ContractSearch:
        m_pages->setCurrentWidget(m_contractSearch);
        m_contractSearch->open(*m_repo, m_controller->head(), m_controller->currentNumber());
        m_contractSearch->searchBox()->setFocus();
        break;
    case Page::CustomerSearch:
        m_pages->setCurrentWidget(m_customerSearch);
        m_customerSearch->open(*m_repo);
        m_customerSearch->searchBox()->setFocus();
        break;
    case Page::ProductSearch:
        m_pages->setCurrentWidget(m_productSearch);
        m_productSearch->open(*m_repo, m_controller->text(Box::ProductCode));
        m_productSearch->searchBox()->setFocus();
        break;
    }
}

void Tfinance::focusBox(Box box)
{
    QWidget *w = m_boxes.value(box);
    // A box with no widget, or a disabled one, leaves focus where it is.
    if (!w || !w->isEnabled())
        return;
    // Only the box the cursor goes to shows a selection.
    for (QWidget *other : std::as_const(m_boxes))
        if (auto *e = qobject_cast<QLineEdit *>(other); e && other != w)
            e->deselect();
    w->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
}

// preparePrint decides whether printing goes on. m_printHook, when set, replaces loading and
// showing the form. A failure or exception while loading or building the pages becomes a warning
// instead of leaving the window.
void Tfinance::print(ContractForm form)
{
    if (!m_controller || !m_controller->preparePrint())
        return;
    if (m_printHook) {
        m_printHook(m_state, this, form);
        return;
    }
    try {
        QString error;
        const std::optional<ContractPrintData> data = loadPrintData(*m_repo, *m_controller->shownContract(), &error);
        if (!data) {
            Prompt::warning(Messages::printFailed(error));
            return;
        }
        showForm(contractFormPages(form, *data), this);
    } catch (const std::exception &e) {
        Prompt::warning(Messages::printFailed(QString::fromUtf8(e.what())));
    }
}

bool Tfinance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // A whole box selected on the way in is not left looking selected.
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            e->deselect();
    }
    if (event->type() == QEvent::FocusOut && m_controller && !m_refreshing && !m_closing) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Coming back from a message box or a list's popup is no leaving;
        // the buttons that act on the whole contract check every box themselves.
        QWidget *to = QApplication::focusWidget();
        const bool actionButton = to == m_toolbar->save || to == m_toolbar->dontSave
            || to == m_boxes.value(Box::ProcessButton) || to == m_entry->terms()->viewDetail();
        // ActiveWindow and Popup reasons mean focus went to another window or a list popup, not to
        // another box. The action buttons are left out because they check the whole contract
        // themselves.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !actionButton
            && m_controller->page() == Page::Entry) {
            // leave may name a box to go back to. The move is queued so that it runs after the
            // current focus change has finished, instead of fighting it inside the FocusOut
            // handler.
            const Box back = m_controller->leave(m_boxOf.value(watched, Box::None));
            if (back != Box::None)
                QMetaObject::invokeMethod(this, [this, back] { focusBox(back); }, Qt::QueuedConnection);
        }
    }
    // No event is swallowed; the base handler still runs.
    return QWidget::eventFilter(watched, event);
}

} // namespace HirePurchase
