/*
 * Runs the installment-payment window. The constructor builds every widget but leaves the pages
 * disabled. activate() opens the connection, creates the repository and a PaymentController, wires
 * the widgets to it and loads the state's last contract. Each change the controller signals calls
 * refresh(), which copies its state into the toolbar, panels and grid and switches between the
 * main page and the contract search page. User actions go to the controller, which often answers
 * with the PayBox that should take focus next, and focusBox() moves focus there.
 */
#include "hire_purchase/tfinance2.h"

#include "hire_purchase/contractsearchpage.h"
#include "hire_purchase/formparts.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/paymentschedulemodel.h"

#include "data/appstate.h"
#include "data/connection.h"
#include "widgets/entrycombobox.h"
#include "text/prompt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace HirePurchase {

Tfinance2::Tfinance2(App::AppState &state, QWidget *parent)
    : HpWindow(state, QStringLiteral("Tfinance2"), Messages::paymentCaption(), parent)
{
    build();
    // Nothing works until the window has its database.
    m_toolbar->refresh(PaymentButtons{}, 0);
    m_toolbar->exit->setEnabled(true);
    m_pages->setEnabled(false);
}

Tfinance2::~Tfinance2()
{
    // The search list holds a query on the window's connection.
    delete m_pages;
    // The controller goes before the repository because it was built holding a reference to it.
    m_controller.reset();
    m_repo.reset();
}

QSize Tfinance2::sizeHint() const
{
    // The window asks for at least 1000×600 and takes more if its layout needs it.
    return QWidget::sizeHint().expandedTo(QSize(1000, 600));
}

bool Tfinance2::mayClose()
{
    PaymentController *c = m_controller.get();
    // Only a payment being recorded needs the prompt; a window never activated has no controller
    // and closes at once.
    if (!c || c->state() != PayState::Recording)
        return true;
    switch (Prompt::askToSave()) {
    case Prompt::Answer::Cancel:
        return false;
    case Prompt::Answer::No:
        c->abandon();
        return true;
    case Prompt::Answer::Yes: {
        // The window closes only if the save brought the controller back to Browsing. Otherwise it
        // stays open with focus on the box save() returned.
        const PayBox back = c->save();
        if (c->state() == PayState::Browsing)
            return true;
        focusBox(back);
        return false;
    }
    }
    // Reached only by an answer outside the three cases; the window stays open.
    return false;
}

bool Tfinance2::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the grid's viewport scrolls the current row back into view; the event still goes
    // on to the base filter.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize && m_grid->currentIndex().isValid())
        m_grid->scrollTo(m_grid->currentIndex());
    return QWidget::eventFilter(watched, event);
}

bool Tfinance2::activate()
{
    // Any mode other than 7 after trimming becomes 6. For example, " 7 " gives 7, while ""
    // converts to 0 and gives 6.
    const int code = m_state.payMode.trimmed().toInt() == 7 ? 7 : 6;
    // On failure the repository and controller stay null, and refresh(), print() and mayClose()
    // treat the window as inactive.
    if (!openConnection(QStringLiteral("Finance2"), m_toolbar->exit))
        return false;
    m_repo = std::make_unique<PaymentRepository>(m_connection->db(), m_connection->engine());
    m_controller = std::make_unique<PaymentController>(code, *m_repo);
    connect(m_controller.get(), &PaymentController::changed, this, &Tfinance2::refresh);
    connect(&m_state, &App::AppState::settingsChanged, m_controller.get(), &PaymentController::settingsChanged);
    // wire() needs the controller, so it runs only here, after the controller exists.
    wire();
    m_pages->setEnabled(true);
    // refresh() runs whatever activate() returns, so the widgets show the controller even when it
    // fails to load the contract.
    const bool ok = m_controller->activate(m_state.lastContractNo);
    refresh();
    m_grid->setFocus();
    return ok;
}

void Tfinance2::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    m_toolbar = new PaymentToolbar(this);
    outer->addWidget(m_toolbar);
    m_pages = new QStackedWidget(this);
    m_main = new QWidget(m_pages);
    auto *v = new QVBoxLayout(m_main);
    v->setContentsMargins(0, 0, 0, 0);
    m_contract = new PaymentContractPanel(m_main);
    v->addWidget(m_contract);
    m_grid = Form::listView(m_main, "schedule");
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_model = new PaymentScheduleModel(m_grid);
    m_grid->setModel(m_model);
    // Keeps room for at least five rows.
    m_grid->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * 5);
    // The row being paid stays in view when the entry panel or a short
    // screen leaves the grid little room.
    m_grid->viewport()->installEventFilter(this);
    v->addWidget(m_grid, 1);
    m_summary = new PaymentSummaryPanel(m_main);
    v->addWidget(m_summary);
    m_entry = new PaymentEntryPanel(m_main);
    m_entry->hide();
    v->addWidget(m_entry);
    // Page 0 is the main page and page 1 is the contract search.
    m_search = new ContractSearchPage(m_pages);
    m_pages->addWidget(m_main);
    m_pages->addWidget(m_search);
    outer->addWidget(m_pages, 1);
    // The receipt number and search box join the entry boxes so that focusBox() can reach them;
    // wire() skips the search box.
    m_entry->addBoxes(m_boxes);
    m_boxes.insert(PayBox::ReceiptNo, m_contract->receiptNo());
    m_boxes.insert(PayBox::SearchBox, m_search->searchBox());
    // Inside an MDI subwindow, closing the frame also closes this window.
    connect(m_toolbar->exit, &QPushButton::clicked, this, [this] {
        if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow"))
            w->close();
        else
            close();
    });
}

void Tfinance2::wire()
{
    PaymentController *c = m_controller.get();
    // Line edits forward each edit, and Return moves focus to the box enter() returns. Combo boxes
    // pass a 1-based choice, so the first item, index 0, is sent as 1.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const PayBox box = it.key();
        if (box == PayBox::SearchBox)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            connect(e, &QLineEdit::textEdited, c, [c, box](const QString &t) { c->edit(box, t); });
            connect(e, &QLineEdit::returnPressed, this, [this, c, box] { focusBox(c->enter(box)); });
        } else if (auto *choice = qobject_cast<EntryComboBox *>(it.value())) {
            connect(choice, &QComboBox::activated, c, [c, box](int i) { c->choose(box, i + 1); });
            connect(choice, &EntryComboBox::confirmed, this, [this, c, box, choice] {
                c->choose(box, choice->currentIndex() + 1);
                focusBox(c->enter(box));
            });
        }
    }
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, c](const QModelIndex &i) {
        // m_refreshing drops the row changes that refresh() itself causes with setCurrentIndex, so
        // they are not sent back to the controller.
        if (!m_refreshing && i.isValid())
            c->setCurrentRow(i.row());
    });
    PaymentToolbar *t = m_toolbar;
    connect(t->search, &QPushButton::clicked, c, &PaymentController::openSearch);
    connect(t->first, &QPushButton::clicked, c, &PaymentController::moveFirst);
    connect(t->prior, &QPushButton::clicked, c, &PaymentController::movePrior);
    connect(t->next, &QPushButton::clicked, c, &PaymentController::moveNext);
    connect(t->last, &QPushButton::clicked, c, &PaymentController::moveLast);
    connect(t->reload, &QPushButton::clicked, c, &PaymentController::refresh);
    connect(t->printReceipt, &QPushButton::clicked, this, [this] { print(PaymentForm::Receipt); });
    connect(t->printReminder, &QPushButton::clicked, this, [this] { print(PaymentForm::Reminder); });
    connect(t->etax, &QPushButton::clicked, this, [this] { issueEtax(); });
    // startRecording() returns the first box to fill.
    connect(m_summary->record, &QPushButton::clicked, this, [this, c] { focusBox(c->startRecording()); });
    connect(m_summary->cancelReceipt, &QPushButton::clicked, this, [this, c] {
        c->cancelReceipt();
        m_grid->setFocus();
    });
    connect(m_entry->save, &QPushButton::clicked, this, [this, c] {
        const PayBox back = c->save();
        if (c->state() == PayState::Browsing)
            m_grid->setFocus();
        else
            focusBox(back);
    });
    connect(m_entry->dontSave, &QPushButton::clicked, this, [this, c] {
        c->abandon();
        m_grid->setFocus();
    });
    // When the contract is found, the list moves to it and focus goes to the back button. When it
    // is not found, focus stays where it was.
    connect(m_search, &ContractSearchPage::findRequested, this, [this, c](const QString &number) {
        c->setSearchText(number);
        if (c->findContract()) {
            m_search->positionOn(c->contractNo());
            m_search->backButton()->setFocus();
        }
    });
    connect(m_search, &ContractSearchPage::backRequested, this, [this, c] {
        c->closeSearch();
        m_grid->setFocus();
    });
    connect(&m_state, &App::AppState::registerChanged, this, [c](App::RegisterKind k) {
        // A changed customer or product register reloads the contract shown.
        if (k == App::RegisterKind::Customer || k == App::RegisterKind::Product)
            c->refresh();
    });
}

void Tfinance2::refresh()
{
    if (!m_controller)
        return;
    m_refreshing = true;
    const PaymentController &c = *m_controller;
    m_toolbar->refresh(c.buttons(), c.contractTypeShown());
    m_contract->refresh(c);
    m_summary->refresh(c);
    m_entry->refresh(c);
    m_model->setRows(c.rows());
    // Column widths are measured only after the new rows are in the model.
    fitColumns();
    if (c.currentRow() >= 0)
        m_grid->setCurrentIndex(m_model->index(c.currentRow(), qMax(0, m_grid->currentIndex().column())));
    if (m_grid->currentIndex().isValid())
        m_grid->scrollTo(m_grid->currentIndex());
    // The grid is locked while a payment is being recorded.
    m_grid->setEnabled(c.state() != PayState::Recording);
    // Pages switch only when the state changes, so a refresh while searching does not reopen the
    // search page and reset its text and focus.
    if (c.state() != m_shownState) {
        m_shownState = c.state();
        m_toolbar->setVisible(c.state() != PayState::Searching);
        if (c.state() == PayState::Searching) {
            m_pages->setCurrentWidget(m_search);
            // The search page gets a filler that loads contracts of the controller's code and a
            // locator that gives a number's row in the controller's list, with -1 meaning not
            // found.
            m_search->open([this](QSqlQueryModel &m) { return m_repo->fillSearchModel(m, m_controller->code()); },
                           [this](const QString &number, int *row) {
                               *row = int(m_controller->contracts().indexOf(number));
                               return *row >= 0;
                           },
                           c.contractNo());
            m_search->searchBox()->setText(c.searchText());
            m_search->searchBox()->setFocus();
            m_search->searchBox()->selectAll();
        } else {
            m_pages->setCurrentWidget(m_main);
        }
    }
    m_refreshing = false;
}

void Tfinance2::fitColumns()
{
    // The header's own measure falls short of a Thai caption's last vowel:
    // each column as wide as its caption with room, or its widest text; the
    // free text of the last column takes what is left. The grid keeps every
    // column in sight.
    const QFontMetrics fm(m_grid->horizontalHeader()->font());
    // Content widths come first; the loop below only widens them.
    m_grid->resizeColumnsToContents();
    int total = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // The caption gets 16 pixels of padding. For example, a 60 px caption gives 76. The Detail
        // column uses only that value; any other column takes the larger of 76 and its content
        // width plus 4, so 90 px of content gives 94.
        const int caption = fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 16;
        const int width = c == PaymentScheduleModel::Detail ? caption : qMax(caption, m_grid->columnWidth(c) + 4);
        m_grid->setColumnWidth(c, width);
        total += width;
    }
    // The minimum width adds the frames and a vertical scroll bar, so every column stays in view.
    m_grid->setMinimumWidth(total + 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width());
}

void Tfinance2::focusBox(PayBox box)
{
    QWidget *w = m_boxes.value(box);
    // Disabled or hidden boxes are skipped, such as those on the entry panel while it is hidden.
    if (!w || !w->isEnabled() || !w->isVisible())
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
}

void Tfinance2::print(PaymentForm form)
{
    if (!m_controller)
        return;
    // A receipt prints only when the controller answers Form, and a reminder only when
    // printReminder() is true; both also need receipt values and a contract.
    if (form == PaymentForm::Receipt && m_controller->printReceipt() != ReceiptPrint::Form)
        return;
    if (form == PaymentForm::Reminder && !m_controller->printReminder())
        return;
    const std::optional<ReceiptValues> values = m_controller->receiptValues();
    if (!values || !m_controller->contract())
        return;
    // The hook gets the values and no database access happens.
    if (m_printHook) {
        m_printHook(m_state, this, form, *values);
        return;
    }
    try {
        // A separate ContractRepository on the same connection loads the contract's print data;
        // any load error or exception ends in a warning and no preview.
        ContractRepository contracts(m_connection->db(), m_connection->engine());
        QString error;
        const std::optional<ContractPrintData> data = loadPrintData(contracts, *m_controller->contract(), &error);
        if (!data) {
            Prompt::warning(Messages::printFailed(error));
            return;
        }
        showForm(paymentFormPages(form, *data, *values, m_controller->rows(), m_controller->today()), this);
    } catch (const std::exception &e) {
        Prompt::warning(Messages::printFailed(QString::fromUtf8(e.what())));
    }
}

void Tfinance2::setEtaxHook(EtaxHook hook)
{
    m_etaxHook = std::move(hook);
    // An empty hook hides the button.
    m_toolbar->etax->setVisible(bool(m_etaxHook));
}

void Tfinance2::issueEtax()
{
    if (!m_controller || !m_etaxHook || !m_toolbar->etax->isEnabled())
        return;
    const PaymentRow *row = m_controller->row();
    if (!row)
        return;
    // Refused rows show the refusal text; only accepted rows reach the hook, with their receipt
    // number.
    if (const std::optional<QString> refused = receiptRefusal(*row)) {
        Prompt::warning(*refused);
        return;
    }
    m_etaxHook(row->receiptNo, this);
}

} // namespace HirePurchase
