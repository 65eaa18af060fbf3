/*
 * Shows one document mode in a window: a toolbar, a header of party and document fields, a line
 * grid that gives way to a LinePanel, a PaymentPanel and a totals bar, stacked with pages for
 * document search, party search and quick add. The window is built without data. activateWindow()
 * opens the connection, creates the repository and controller and binds every page and panel;
 * until then every toolbar command except Exit does nothing. The DocumentController holds the
 * state: user input goes to it, and its changed signal drives refresh(), which rewrites every
 * widget while m_refreshing keeps those writes from echoing back. Printing and e-Tax go out
 * through hooks set from outside, together with the shared App::AppState.
 */
#include "documents/tmobile.h"
#include "data/programfiles.h"

#include "data/connection.h"
#include "widgets/entrycombobox.h"
#include "data/schema.h"
#include "documents/documentsearchpage.h"
#include "documents/linepanel.h"
#include "documents/messages.h"
#include "documents/partysearchpage.h"
#include "documents/paymentfigures.h"
#include "documents/paymentpanel.h"
#include "documents/quickaddpage.h"
#include "registers/pricelevels.h"
#include "registers/termlists.h"
#include "text/money.h"
#include "text/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Documents;

namespace {

// Makes a header line edit. A null name leaves the object name unset, and a maxLength of zero or
// less keeps Qt's default limit.
QLineEdit *box(QWidget *parent, const char *name, int maxLength = 0, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    if (name)
        e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// A 14-pixel square with a 7-pixel radius, half its side, is drawn as a filled dot of the given
// colour.
void setCircle(QLabel *l, const char *colour)
{
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("border-radius: 7px; background: %1; border: 1px solid #666;").arg(QLatin1String(colour)));
}

// Add and Edit each get their own colour. Every other action shares the third colour, the same one
// both dots start with in buildHeader.
const char *circleColour(Action a)
{
    return a == Action::Add ? "#1e5bd8" : a == Action::Edit ? "#1d9a3a" : "#f2d21b";
}

// Text typed into a grid cell stops at its field's width, as in the panel.
class LineCellDelegate : public QStyledItemDelegate
{
public:
    LineCellDelegate(const QString &lineTable, QObject *parent) : QStyledItemDelegate(parent), m_table(lineTable) {}
    // Columns 0, 1, 2 and 4 are limited to the line table's width for product number, name,
    // attribute and unit. Column 3 has a null entry, and the column < 5 test keeps the array index
    // in range, so the numeric columns 3 and 5 onward get no limit.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        static const char *const fields[] = {Data::Field::PRO_NO, Data::Field::PRO_NAME, Data::Field::ATTRIB, nullptr,
                                             Data::Field::PRO_UNIT};
        if (auto *e = qobject_cast<QLineEdit *>(editor); e && index.column() < 5 && fields[index.column()])
            e->setMaxLength(Data::textWidth(m_table, QString::fromLatin1(fields[index.column()])));
        return editor;
    }

private:
    QString m_table;
};

} // namespace

// A docMode that has no ModeInfo falls back to mode 1. Widgets are built here, but the data waits
// for activateWindow().
Tmobile::Tmobile(App::AppState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_mode(*modeInfo(modeInfo(state.docMode) ? state.docMode : 1))
{
    setObjectName(QStringLiteral("Tmobile"));
    build();
    setWindowTitle(m_mode.caption);
}

// The shared open flag is cleared only if activation has run. The controller goes before the
// repository because it was constructed holding a reference to *m_repo.
Tmobile::~Tmobile()
{
    if (!m_activationPending)
        m_state.docWindowOpen = false;
    // The panels hold models over the connection: they go first.
    delete m_pages;
    m_controller.reset();
    m_repo.reset();
}

// Activation is deferred to the first show. Later shows find m_activationPending false and only do
// the base handling.
void Tmobile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activationPending)
        activateWindow();
}

// If mayClose refuses, the event is ignored and the window stays. Otherwise the shared flag is
// cleared before the normal close.
void Tmobile::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_state.docWindowOpen = false;
    QWidget::closeEvent(event);
}

// Runs its body once; later calls only report whether a controller exists. If the connection
// fails, the first call returns false and leaves a disabled window that only Exit can leave.
bool Tmobile::activateWindow()
{
    if (!m_activationPending)
        return m_controller != nullptr;
    m_activationPending = false;
    // Open even without data: the main window restores this one, never a second.
    m_state.docWindowOpen = true;
    m_state.docPrintMode = m_mode.mode;
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("Light"), &error);
    if (!conn) {
        // Only Exit stays on; every other control needs the data.
        for (QWidget *w : m_toolbar->findChildren<QPushButton *>())
            w->setEnabled(w == m_exit);
        m_mainPage->setEnabled(false);
        m_lineButtons->hide();
        m_exit->setFocus();
        Prompt::warning(error);
        return false;
    }
    // The opened connection moves into a member, and m_repo is built from its db and engine.
    m_connection = std::make_unique<Data::Connection>(std::move(*conn));
    m_repo = std::make_unique<DocumentRepository>(m_connection->db(), m_connection->engine());
    m_controller = std::make_unique<DocumentController>(m_mode.mode, m_state.userLevel(), *m_repo);
    // The controller's changed signal reruns refresh. User-level and settings changes go straight
    // to the controller, while register edits go through registerChanged.
    connect(m_controller.get(), &DocumentController::changed, this, &Tmobile::refresh);
    connect(&m_state, &App::AppState::userLevelChanged, m_controller.get(), &DocumentController::setUserLevel);
    connect(&m_state, &App::AppState::registerChanged, this, &Tmobile::registerChanged);
    connect(&m_state, &App::AppState::settingsChanged, m_controller.get(), &DocumentController::settingsChanged);
    // If the picture file is missing, the label stays empty; if it is found, it is scaled to 48
    // pixels high.
    if (!m_mode.picture.isEmpty()) {
        const QString path = Data::programFile(m_mode.picture);
        if (QFile::exists(path))
            m_picture->setPixmap(QPixmap(path).scaledToHeight(48));
    }
    // Every panel and page receives the controller before activate() runs.
    m_panel->bind(m_controller.get(), m_repo.get());
    m_payment->bind(m_controller.get());
    m_searchPage->bind(m_controller.get(), m_repo.get());
    m_partyPage->bind(m_controller.get(), m_repo.get());
    m_quickPage->bind(m_controller.get());
    // The result of activate() is what this method returns, but the salespeople, the refresh and
    // the focus still happen when it fails.
    const bool ok = m_controller->activate();
    loadSalespeople();
    refresh();
    m_number->setFocus();
    return ok;
}

// The stack holds, in order, the main page, document search, party search and quick add.
// Cancelling quick add clears the party code before returning to it, whereas cancelling party
// search keeps what was typed.
void Tmobile::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildToolbar());
    m_pages = new QStackedWidget(this);
    m_mainPage = buildMainPage();
    m_searchPage = new DocumentSearchPage(m_pages);
    m_partyPage = new PartySearchPage(m_pages);
    m_quickPage = new QuickAddPage(m_mode, m_pages);
    for (QWidget *p : {m_mainPage, static_cast<QWidget *>(m_searchPage), static_cast<QWidget *>(m_partyPage),
                       static_cast<QWidget *>(m_quickPage)})
        m_pages->addWidget(p);
    outer->addWidget(m_pages, 1);

    connect(m_searchPage, &DocumentSearchPage::back, this, [this] { showPage(m_mainPage); });
    connect(m_partyPage, &PartySearchPage::used, this, &Tmobile::partyUsed);
    connect(m_partyPage, &PartySearchPage::cancelled, this, &Tmobile::backToPartyCode);
    connect(m_quickPage, &QuickAddPage::saved, this, &Tmobile::quickAddSaved);
    connect(m_quickPage, &QuickAddPage::cancelled, this, [this] {
        m_partyCode->clear();
        backToPartyCode();
    });
    // applyMode comes last because it touches the print buttons, the discount box and the total
    // groups built above.
    applyMode();
}

QWidget *Tmobile::buildToolbar()
{
    m_toolbar = new QWidget(this);
    auto *tb = new QHBoxLayout(m_toolbar);
    tb->setContentsMargins(0, 0, 0, 0);
    // Buttons may shrink to their text, so every one of them fits a small screen.
    auto button = [&](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, m_toolbar);
        b->setObjectName(name);
        b->setAutoDefault(false);
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        // The minimum width is the caption's pixel width without its '&' mnemonic markers plus 18;
        // for example, a caption 40 pixels wide gets at least 58.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(shown) + 18);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        tb->addWidget(b);
        return b;
    };
    m_add = button(QStringLiteral("เ&พิ่ม"), "add");
    m_edit = button(QStringLiteral("แ&ก้ไข"), "edit");
    m_delete = button(QStringLiteral("&ลบ"), "delete");
    m_delete->hide();  // documents are never deleted here
    m_save = button(QStringLiteral("บัน&ทึก"), "save");
    m_dontSave = button(QStringLiteral("ไ&ม่บันทึก"), "dontSave");
    tb->addSpacing(8);
    m_first = button(QStringLiteral("|◀"), "first");
    m_prior = button(QStringLiteral("◀"), "prior");
    m_next = button(QStringLiteral("▶"), "next");
    m_last = button(QStringLiteral("▶|"), "last");
    m_refreshButton = button(QStringLiteral("↻"), "refresh");
    // The navigator buttons get a fixed 34-pixel width instead of the width derived from their
    // text.
    for (QPushButton *b : {m_first, m_prior, m_next, m_last, m_refreshButton})
        b->setFixedWidth(34);
    m_search = button(QStringLiteral("ค้นหา"), "search");
    tb->addSpacing(8);
    // Print captions come from the mode, while their visibility is set by applyMode and then by
    // every refresh.
    for (int i = 0; i < 3; ++i)
        m_print[i] = button(m_mode.print[i].caption, QStringLiteral("print%1").arg(i + 1));
    m_etax = button(QStringLiteral("e-Tax"), "etax");
    m_etax->hide();
    m_payButton = button(QStringLiteral("รวม"), "payment");
    m_payButton->setToolTip(QStringLiteral("เครื่องคิดเลข"));
    tb->addStretch();
    m_exit = button(QStringLiteral("เ&ลิก"), "exit");

    // Without a connection there is no controller; every command but Exit waits for one.
    auto act = [this](auto f) {
        // The controller is tested when the button is clicked, not when it is connected, so these
        // buttons start working once activation succeeds.
        return [this, f] {
            if (m_controller)
                f();
        };
    };
    connect(m_add, &QPushButton::clicked, this, act([this] { addDocument(); }));
    connect(m_edit, &QPushButton::clicked, this, act([this] { editDocument(); }));
    connect(m_save, &QPushButton::clicked, this, act([this] { saveDocument(); }));
    connect(m_dontSave, &QPushButton::clicked, this, act([this] { dontSaveDocument(); }));
    connect(m_first, &QPushButton::clicked, this, act([this] { m_controller->moveFirst(); }));
    connect(m_prior, &QPushButton::clicked, this, act([this] { m_controller->movePrior(); }));
    connect(m_next, &QPushButton::clicked, this, act([this] { m_controller->moveNext(); }));
    connect(m_last, &QPushButton::clicked, this, act([this] { m_controller->moveLast(); }));
    connect(m_refreshButton, &QPushButton::clicked, this, act([this] { m_controller->refresh(); }));
    connect(m_search, &QPushButton::clicked, this, act([this] {
        showPage(m_searchPage);
        m_searchPage->open();
    }));
    for (int i = 0; i < 3; ++i)
        connect(m_print[i], &QPushButton::clicked, this, act([this, i] { printDocument(i); }));
    connect(m_etax, &QPushButton::clicked, this, act([this] { issueEtax(); }));
    connect(m_payButton, &QPushButton::clicked, this, act([this] { m_payment->open(true); }));
    // Exit bypasses act, which is why it still works in a window that has no connection.
    connect(m_exit, &QPushButton::clicked, this, &Tmobile::closeWindow);
    return m_toolbar;
}

QWidget *Tmobile::buildMainPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("mainPage"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(buildHeader(page));

    m_lineButtons = new QFrame(page);
    m_lineButtons->setObjectName(QStringLiteral("lineButtons"));
    m_lineButtons->setStyleSheet(QStringLiteral("QFrame#lineButtons { background: #fff6a8; }"));
    auto *lb = new QHBoxLayout(m_lineButtons);
    lb->setContentsMargins(4, 2, 4, 2);
    m_lineAdd = new QPushButton(QStringLiteral("เพิ่ม"), m_lineButtons);
    m_lineAdd->setObjectName(QStringLiteral("lineAdd"));
    m_lineAdd->setToolTip(QStringLiteral("เพิ่มรายการ"));
    m_lineDelete = new QPushButton(QStringLiteral("ลบ"), m_lineButtons);
    m_lineDelete->setObjectName(QStringLiteral("lineDelete"));
    m_lineDelete->setToolTip(QStringLiteral("ลบรายการ"));
    m_lineEdit = new QPushButton(QStringLiteral("&แก้ไข"), m_lineButtons);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    for (QPushButton *b : {m_lineAdd, m_lineDelete, m_lineEdit}) {
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    lb->addStretch();
    v->addWidget(m_lineButtons);

    // The line panel takes the grid's place while it is open, and scrolls
    // rather than squeeze its boxes on a small screen; the payment panel
    // stands beside them.
    auto *middle = new QHBoxLayout;
    m_middle = new QStackedWidget(page);
    // The grid has ten columns. Columns 8 and 9 are hidden, but refresh still fills them.
    m_grid = new QTableWidget(0, 10, m_middle);
    m_grid->setObjectName(QStringLiteral("lines"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("รายละเอียด / SN"),
                                       QStringLiteral("จำนวน"), QStringLiteral("หน่วยนับ"), QStringLiteral("ราคา/หน่วย"),
                                       QStringLiteral("ลด%"), QStringLiteral("เป็นเงิน"), QStringLiteral("ระยะประกัน"),
                                       QStringLiteral("รายละเอียด 2")});
    m_grid->setColumnHidden(8, true);
    m_grid->setColumnHidden(9, true);
    QHeaderView *gh = m_grid->horizontalHeader();
    // Columns size to their contents, and column 1 takes the remaining width.
    gh->setSectionResizeMode(QHeaderView::ResizeToContents);
    gh->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate reads its widths from the mode's line table, so grid edits obey the same limits
    // as the panel.
    m_grid->setItemDelegate(new LineCellDelegate(m_mode.lineTable, m_grid));
    m_middle->addWidget(m_grid);
    auto *scroll = new QScrollArea(m_middle);
    scroll->setObjectName(QStringLiteral("linePanelArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_panel = new LinePanel(m_mode, scroll);
    scroll->setWidget(m_panel);
    m_panelArea = scroll;
    m_middle->addWidget(scroll);
    // Enter walks the boxes; on a small screen the panel scrolls along.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    middle->addWidget(m_middle, 1);
    m_payment = new PaymentPanel(page);
    // The payment panel keeps its own size and sits at the bottom beside the middle stack.
    middle->addWidget(m_payment, 0, Qt::AlignBottom);
    v->addLayout(middle, 1);
    v->addWidget(buildTotalsBar(page));

    // The filter catches Enter in the grid; see eventFilter.
    m_grid->installEventFilter(this);
    connect(m_lineAdd, &QPushButton::clicked, this, &Tmobile::newLine);
    connect(m_lineEdit, &QPushButton::clicked, this, &Tmobile::editLine);
    connect(m_lineDelete, &QPushButton::clicked, this, &Tmobile::deleteLine);
    connect(m_grid, &QTableWidget::cellChanged, this, &Tmobile::cellEdited);
    // Closing the panel returns focus to the grid, which the middle stack shows again on the next
    // refresh.
    connect(m_panel, &LinePanel::closed, this, [this] { m_grid->setFocus(); });
    return page;
}

QWidget *Tmobile::buildHeader(QWidget *parent)
{
    auto *head = new QFrame(parent);
    head->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(head);
    auto label = [&](const QString &t, int r, int c) {
        auto *l = new QLabel(t, head);
        g->addWidget(l, r, c, Qt::AlignRight);
        return l;
    };
    m_picture = new QLabel(head);
    m_headerState = new QLabel(head);
    m_lineState = new QLabel(head);
    // Both dots start in the colour circleColour gives for any action other than Add and Edit.
    setCircle(m_headerState, "#f2d21b");
    setCircle(m_lineState, "#f2d21b");
    auto *states = new QHBoxLayout;
    states->addWidget(m_picture);
    states->addStretch();
    states->addWidget(m_headerState);
    states->addWidget(m_lineState);
    g->addLayout(states, 0, 0, 1, 6);

    const QString header = m_mode.headerTable;
    auto width = [&](const char *field) { return Data::textWidth(header, QString::fromLatin1(field)); };
    label(m_mode.partyCodeLabel, 1, 0);
    // The party code takes at most 13 characters. The document number is read-only, and its width
    // comes from the header table.
    m_partyCode = box(head, "partyCode", 13);
    m_partyCode->setToolTip(QStringLiteral("ใส่รหัสลูกค้าที่ทราบ หรือ Enter (ว่าง)  สำหรับค้นหา   หรือ กด + แล้วตามด้วย Enter เพิ่มข้อมูลลูกค้าใหม่"));
    g->addWidget(m_partyCode, 1, 1);
    label(QStringLiteral("ใบสำคัญเลขที่"), 1, 4);
    m_number = box(head, "number", width(Data::Field::INV_NO), true);
    g->addWidget(m_number, 1, 5);

    label(m_mode.partyNameLabel, 2, 0);
    m_partyName = box(head, "partyName", 0, true);
    g->addWidget(m_partyName, 2, 1, 1, 3);
    label(QStringLiteral("วันที่"), 2, 4);
    m_date = box(head, "date", width(Data::Field::INV_DATE));
    g->addWidget(m_date, 2, 5);

    label(QStringLiteral("       ที่อยู่"), 3, 0);
    m_address1 = box(head, "address1", 0, true);
    g->addWidget(m_address1, 3, 1, 1, 3);
    label(QStringLiteral("การชำระเงิน"), 3, 4);
    m_term = new EntryComboBox(head);
    m_term->setObjectName(QStringLiteral("term"));
    // The term combo can be typed into and is limited to the credit field's width. Its empty entry
    // is last here, unlike quick add, where it comes first.
    m_term->setEditable(true);
    m_term->addItems(Registers::creditTerms());
    m_term->addItem(QString());
    m_term->lineEdit()->setMaxLength(width(Data::Field::CUST_CRE));
    g->addWidget(m_term, 3, 5);

    m_address2 = box(head, "address2", 0, true);
    g->addWidget(m_address2, 4, 1, 1, 3);
    label(QStringLiteral("วันครบชำระ"), 4, 4);
    m_due = box(head, "due", width(Data::Field::DUE_DATE), true);
    g->addWidget(m_due, 4, 5);

    label(QStringLiteral("   จังหวัด"), 5, 0);
    m_province = box(head, "province", 0, true);
    g->addWidget(m_province, 5, 1);
    label(QStringLiteral("รหัสไปรษณีย์"), 5, 2);
    m_zip = box(head, "zip", 0, true);
    g->addWidget(m_zip, 5, 3);
    label(m_mode.staffLabel, 5, 4);
    m_salesperson = new EntryComboBox(head);
    m_salesperson->setObjectName(QStringLiteral("salesperson"));
    g->addWidget(m_salesperson, 5, 5);

    label(QStringLiteral("       โทร."), 6, 0);
    m_tel = box(head, "tel", 0, true);
    g->addWidget(m_tel, 6, 1);
    label(QStringLiteral("โทร. / Fax"), 6, 2);
    m_fax = box(head, "fax", 0, true);
    g->addWidget(m_fax, 6, 3);
    label(m_mode.referenceLabel, 6, 4);
    m_reference = box(head, "reference", width(Data::Field::REF_ORDER));
    g->addWidget(m_reference, 6, 5);

    m_billDiscountLabel = label(QStringLiteral("ส่วนลดรวม %"), 7, 4);
    // The bill-discount box accepts at most 8 characters.
    m_billDiscount = box(head, "billDiscount", 8);
    g->addWidget(m_billDiscount, 7, 5);
    // Party and address boxes get the room; the right-hand boxes hold short texts.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 3);
    g->setColumnStretch(5, 2);

    connect(m_partyCode, &QLineEdit::returnPressed, this, &Tmobile::partyCodeEntered);
    // Focus moves on to the term only when the controller accepts the date; a rejected date keeps
    // focus where it is.
    connect(m_date, &QLineEdit::returnPressed, this, [this] {
        if (m_controller && m_controller->dateEntered(m_date->text()))
            m_term->setFocus();
    });
    // Both boxes are watched for FocusOut so that leaving them commits their text; see
    // eventFilter.
    m_date->installEventFilter(this);
    m_billDiscount->installEventFilter(this);
    // Changes made by refresh's setCurrentText are skipped, so only the user's own choice reaches
    // setTerm.
    connect(m_term, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_controller && !m_refreshing)
            m_controller->setTerm(t);
    });
    connect(m_term, &EntryComboBox::confirmed, this, [this] { m_salesperson->setFocus(); });
    // Arrow keys only choose; Enter or a pick from the open list goes on to the lines.
    connect(m_salesperson, &QComboBox::currentIndexChanged, this, [this] {
        // A choice is pushed only while a document is being added or edited, never while browsing
        // or during a list rebuild.
        if (m_controller && !m_refreshing && m_controller->action() != Action::Normal)
            m_controller->setSalesperson(m_salesperson->currentData().toString());
    });
    connect(m_salesperson, &EntryComboBox::confirmed, this, &Tmobile::salespersonConfirmed);
    // textEdited fires only on user typing, so refresh's setText never calls setReference.
    connect(m_reference, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (m_controller)
            m_controller->setReference(t);
    });
    // Focus moves on to the reference only when the controller accepts the discount text.
    connect(m_billDiscount, &QLineEdit::returnPressed, this, [this] {
        if (m_controller && m_controller->setBillDiscountText(m_billDiscount->text()))
            m_reference->setFocus();
    });
    return head;
}

QWidget *Tmobile::buildTotalsBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setFrameShape(QFrame::StyledPanel);
    auto *bl = new QHBoxLayout(bar);
    auto amountLabel = [](QWidget *w, const char *name, int minWidth, bool bold) {
        auto *l = new QLabel(w);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(minWidth);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #999; padding: 2px;%1")
                             .arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
        return l;
    };
    // Each group is a caption, a right-aligned amount at least 110 pixels wide and a unit label.
    // The container is returned so the net and tax groups can be hidden as a whole.
    auto group = [&](const QString &caption, const char *name, QLabel **amount) {
        auto *w = new QWidget(bar);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(caption, w));
        *amount = amountLabel(w, name, 110, false);
        h->addWidget(*amount);
        h->addWidget(new QLabel(QStringLiteral("บาท"), w));
        bl->addWidget(w);
        return w;
    };
    group(QStringLiteral("ส่วนลดรวม"), "discountAmount", &m_discountAmount);
    m_netGroup = group(QStringLiteral("มูลค่าก่อนรวมภาษี"), "net", &m_netAmount);
    m_taxGroup = group(QStringLiteral("ภาษี"), "tax", &m_taxAmount);
    auto *sum = new QWidget(bar);
    auto *sh = new QHBoxLayout(sum);
    sh->setContentsMargins(0, 0, 0, 0);
    m_sumWord = new QToolButton(sum);
    m_sumWord->setText(QStringLiteral("รวม"));
    m_sumWord->setObjectName(QStringLiteral("sumWord"));
    m_sumWord->setAutoRaise(true);
    m_sumWord->setToolTip(QStringLiteral("เครื่องคิดเลข"));
    sh->addWidget(m_sumWord);
    m_sumAmount = amountLabel(sum, "sum", 120, true);
    sh->addWidget(m_sumAmount);
    sh->addWidget(new QLabel(QStringLiteral("บาท"), sum));
    bl->addWidget(sum);
    // The totals-bar word opens the payment panel with false, while the toolbar button passes
    // true.
    connect(m_sumWord, &QToolButton::clicked, this, [this] { m_payment->open(false); });
    return bar;
}

void Tmobile::applyMode()
{
    // The net and tax groups appear only in VAT modes. Print visibility set here is replaced by
    // the controller's printShown on every refresh.
    for (int i = 0; i < 3; ++i)
        m_print[i]->setVisible(m_mode.print[i].shown);
    m_billDiscountLabel->setVisible(m_mode.billDiscountShown);
    m_billDiscount->setVisible(m_mode.billDiscountShown);
    m_netGroup->setVisible(m_mode.isVat());
    m_taxGroup->setVisible(m_mode.isVat());
}

// The toolbar shows only with the main page, so no command can fire while a search or quick-add
// page is up.
void Tmobile::showPage(QWidget *page)
{
    m_pages->setCurrentWidget(page);
    m_toolbar->setVisible(page == m_mainPage);
}

void Tmobile::closeWindow()
{
    // When the window sits in an MDI sub-window, the frame is closed; otherwise the widget closes
    // itself.
    if (QWidget *w = parentWidget(); w && w->inherits("QMdiSubWindow"))
        w->close();
    else
        close();
}

// With no controller or a Normal action there is nothing to lose. Cancel keeps the window open,
// and No drops the panel line and discards the document. Yes first tries to accept an open panel
// line and stays open if the panel keeps it; then it saves, and closes only if the controller is
// back to Normal.
bool Tmobile::mayClose()
{
    if (!m_controller || m_controller->action() == Action::Normal)
        return true;
    switch (Prompt::askToSave()) {
    case Prompt::Answer::Cancel:
        return false;
    case Prompt::Answer::No:
        m_panel->cancel();
        dontSaveDocument();
        return true;
    case Prompt::Answer::Yes:
        // A line still in the panel is part of what the user means to keep.
        if (m_controller->panelOpen()) {
            m_panel->accept();
            if (m_controller->panelOpen())
                return false;
        }
        saveDocument();
        return m_controller->action() == Action::Normal;
    }
    return false;
}

void Tmobile::loadSalespeople()
{
    // The previous m_refreshing value is restored rather than cleared, so a call made during
    // refresh keeps the guard on. The index changes caused by the rebuild therefore never reach
    // setSalesperson.
    const bool was = m_refreshing;
    m_refreshing = true;
    m_salesperson->clear();
    // The blank first entry holds an empty code, which salespersonConfirmed treats as no choice
    // and refresh falls back to.
    m_salesperson->addItem(QString(), QString());
    for (const SalespersonRecord &s : m_controller->salespeople())
        m_salesperson->addItem(s.name, s.code);
    m_refreshing = was;
}

void Tmobile::registerChanged(App::RegisterKind kind)
{
    switch (kind) {
    case App::RegisterKind::Salesperson:
        // The list is rebuilt only when the controller reports that the reload changed something.
        if (m_controller->reloadSalespeople()) {
            loadSalespeople();
            refresh();
        }
        break;
    case App::RegisterKind::Product:
        m_panel->reloadProducts();
        break;
    case App::RegisterKind::Customer:
    case App::RegisterKind::Supplier:
        // The party list reloads only while its page is showing.
        if (m_pages->currentWidget() == m_partyPage)
            m_partyPage->reload();
        break;
    case App::RegisterKind::PriceLevels:
        m_controller->reloadPriceLevels();
        break;
    }
}

bool Tmobile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on a row jumps to nextGridColumn in the same row and is consumed, so the view's
        // own Enter handling does not run.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentRow() >= 0) {
            m_grid->setCurrentCell(m_grid->currentRow(), nextGridColumn(m_grid->currentColumn()));
            return true;
        }
    }
    // Commits on FocusOut apply only while adding or editing, and never during a refresh.
    if (event->type() == QEvent::FocusOut && m_controller && !m_refreshing && m_controller->action() != Action::Normal) {
        if (watched == m_date && m_pages->currentWidget() == m_mainPage && !m_date->isReadOnly()) {
            // A rejected date takes focus back through a queued call, which runs after Qt has
            // finished moving focus to the new widget.
            if (!m_controller->dateLeft(m_date->text()))
                QMetaObject::invokeMethod(m_date, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        } else if (watched == m_billDiscount) {
            // Save and Don't save deal with the box themselves; no second message.
            QWidget *to = QApplication::focusWidget();
            if (to == m_save || to == m_dontSave)
                m_controller->billDiscountTyped(m_billDiscount->text());
            else
                m_controller->setBillDiscountText(m_billDiscount->text());
        }
    }
    // Every event still goes on to the base filter, including the ones handled above.
    return QWidget::eventFilter(watched, event);
}

void Tmobile::refresh()
{
    if (!m_controller)
        return;
    // While this is true, the combo and grid signals raised by the writes below are not passed
    // back to the controller.
    m_refreshing = true;
    DocumentController &c = *m_controller;
    const ButtonSet b = c.buttons();
    m_add->setEnabled(b.add);
    m_edit->setVisible(b.editVisible);
    m_edit->setEnabled(b.edit);
    m_exit->setEnabled(b.exit);
    m_search->setEnabled(b.search);
    m_save->setEnabled(b.save);
    m_dontSave->setEnabled(b.dontSave);
    for (QPushButton *n : {m_first, m_prior, m_next, m_last, m_refreshButton})
        n->setEnabled(b.navigator);
    m_payButton->setEnabled(b.payment);
    for (int i = 0; i < 3; ++i) {
        m_print[i]->setVisible(b.printShown[i]);
        m_print[i]->setEnabled(b.printEnabled[i]);
    }
    // A saved document is what the print buttons print; the same one is issued.
    m_etax->setVisible(m_etaxHook && m_mode.isSale() && m_mode.isVat());
    m_etax->setEnabled(b.printEnabled[0]);
    m_lineButtons->setVisible(b.lineButtons);
    const bool editable = b.headerEditable;
    m_partyCode->setReadOnly(!editable);
    m_date->setReadOnly(!editable);
    m_reference->setReadOnly(!editable);
    m_billDiscount->setReadOnly(!editable);
    m_salesperson->setEnabled(editable);
    m_term->setEnabled(editable);
    setCircle(m_headerState, circleColour(c.action()));
    // The line dot shows the action colour only while the panel is open.
    setCircle(m_lineState, c.panelOpen() ? circleColour(c.action()) : "#f2d21b");

    const HeaderValues &h = c.document().header();
    m_number->setText(h.invNo);
    m_date->setText(h.invDate);
    m_due->setText(h.dueDate);
    m_reference->setText(h.refOrder);
    // A focused discount box is not overwritten, so partly typed text survives a refresh.
    if (!m_billDiscount->hasFocus())
        m_billDiscount->setText(c.billDiscountText());
    const PartyRecord &p = c.shownParty();
    m_partyCode->setText(p.code);
    m_partyName->setText(p.name);
    m_address1->setText(p.address1);
    m_address2->setText(p.address2);
    m_province->setText(p.province);
    m_zip->setText(p.zip);
    m_tel->setText(p.tel);
    m_fax->setText(p.fax);
    // With no document shown (Normal action, empty number) and no term, the combo shows four
    // spaces instead of the controller's empty term.
    m_term->setCurrentText(c.term().isEmpty() && c.action() == Action::Normal && h.invNo.isEmpty() ? QStringLiteral("    ")
                                                                                                  : c.term());
    // The salesperson is found by code; an unknown or empty code selects the blank entry 0.
    const int s = m_salesperson->findData(h.saleNo);
    m_salesperson->setCurrentIndex(s >= 0 ? s : 0);

    // Signals are blocked so that replacing items does not fire cellChanged into cellEdited.
    m_grid->blockSignals(true);
    const int n = c.document().lineCount();
    m_grid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const LineValues &l = c.document().line(r);
        const QStringList cells{l.proNo, l.proName, l.attrib,
                                Text::FormatDouble(l.proQty, u"##,###,###,##0.00"), l.proUnit,
                                Text::FormatDouble(l.unitPrice, u"###,###,##0.00"), Registers::plainNumber(l.discount),
                                Text::FormatDouble(l.price, u"###,###,##0.00"), l.warnDate, l.attrib2};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            if (col == 3 || col == 5 || col == 6 || col == 7)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (col == 6)
                item->setForeground(Qt::red);
            if (col == 7) {
                item->setBackground(QColor("#7a7a7a"));
                item->setForeground(Qt::white);
            }
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Only columns 0–6 can be edited, and only while the header is editable. The amount
            // column and the hidden columns stay read-only.
            if (editable && col <= 6)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            m_grid->setItem(r, col, item);
        }
    }
    m_grid->blockSignals(false);

    const PrintedFigures t = c.printed();
    m_discountAmount->setText(formatAmount(t.discount));
    m_netAmount->setText(formatAmount(t.net));
    m_taxAmount->setText(formatAmount(t.tax));
    m_sumAmount->setText(formatAmount(t.total));
    // The shared current number follows the shown document only while browsing.
    if (c.action() == Action::Normal)
        m_state.currentDocNo = h.invNo;
    // The middle stack shows the panel area while a line is open and the grid otherwise; the panel
    // is refreshed only when it is visible.
    m_middle->setCurrentWidget(c.panelOpen() ? m_panelArea : static_cast<QWidget *>(m_grid));
    if (c.panelOpen())
        m_panel->refresh();
    m_refreshing = false;
}

void Tmobile::addDocument()
{
    // Focus moves to the party code only if the controller started a new document.
    if (!m_controller->add())
        return;
    m_partyCode->setFocus();
}

void Tmobile::editDocument()
{
    if (m_controller->edit())
        m_salesperson->setFocus();
}

void Tmobile::saveDocument()
{
    // What is typed counts even when its box was never left.
    m_controller->setDateText(m_date->text());
    m_controller->setReference(m_reference->text());
    // The save reads the bill discount and refuses it once if unreadable.
    if (m_billDiscount->isVisible())
        m_controller->billDiscountTyped(m_billDiscount->text());
    // The term is pushed only when it differs, so an unchanged term is not set again.
    if (m_term->currentText() != m_controller->term())
        m_controller->setTerm(m_term->currentText());
    // The main page is shown first so that the field a refused save points to can take focus.
    showPage(m_mainPage);
    const SaveOutcome r = m_controller->save();
    if (r.saved) {
        m_number->setFocus();
        return;
    }
    switch (r.focus) {
    case SaveField::Salesperson: m_salesperson->setFocus(); break;
    case SaveField::Date: m_date->setFocus(); break;
    case SaveField::Term: m_term->setFocus(); break;
    case SaveField::Party: m_partyCode->setFocus(); break;
    case SaveField::BillDiscount: m_billDiscount->setFocus(); break;
    case SaveField::Lines: m_lineAdd->setFocus(); break;
    case SaveField::None: break;
    }
}

// Returns to the main page, discards the document and puts focus on the party code.
void Tmobile::dontSaveDocument()
{
    showPage(m_mainPage);
    m_controller->dontSave();
    m_partyCode->setFocus();
}

void Tmobile::partyCodeEntered()
{
    // A read-only code box means no document is being edited, so Enter there does nothing.
    if (!m_controller || m_partyCode->isReadOnly())
        return;
    switch (m_controller->enterPartyCode(m_partyCode->text().trimmed())) {
    case PartyCodeResult::OpenSearch:
        showPage(m_partyPage);
        m_partyPage->open();
        break;
    case PartyCodeResult::OpenQuickAdd:
        showPage(m_quickPage);
        m_quickPage->open();
        break;
    case PartyCodeResult::Found: m_salesperson->setFocus(); break;
    // An unknown code is cleared so the user can type again.
    case PartyCodeResult::NotFound:
        m_partyCode->clear();
        m_partyCode->setFocus();
        break;
    case PartyCodeResult::Ignored: break;
    }
}

void Tmobile::salespersonConfirmed()
{
    if (!m_controller || m_controller->action() == Action::Normal)
        return;
    // Lines before a salesperson only lead to a refused save later.
    if (m_salesperson->currentData().toString().isEmpty()) {
        Prompt::message(Messages::chooseSalesperson());
        m_salesperson->setFocus();
        return;
    }
    m_controller->setSalesperson(m_salesperson->currentData().toString());
    // Confirming while adding also opens the first new line; while editing, focus simply stays.
    if (m_controller->action() == Action::Add)
        newLine();
}

void Tmobile::partyUsed(bool ok)
{
    showPage(m_mainPage);
    // A party that was used moves focus on to the salesperson; otherwise it returns to the party
    // code.
    ok ? m_salesperson->setFocus() : m_partyCode->setFocus();
}

void Tmobile::quickAddSaved(const QString &code)
{
    showPage(m_mainPage);
    // The new code is placed in the box with focus, ready for Enter to look it up.
    m_partyCode->setText(code);
    m_partyCode->setFocus();
}

void Tmobile::backToPartyCode()
{
    showPage(m_mainPage);
    m_partyCode->setFocus();
}

void Tmobile::newLine()
{
    // The panel opens only when the controller agrees to start a line; editLine works the same way
    // for the current row.
    if (m_controller && m_controller->beginNewLine())
        m_panel->openedForNewLine();
}

void Tmobile::editLine()
{
    if (m_controller && m_controller->beginEditLine(m_grid->currentRow()))
        m_panel->openedForEditLine();
}

void Tmobile::deleteLine()
{
    // With no row selected (-1) nothing is deleted.
    const int row = m_grid->currentRow();
    if (!m_controller || row < 0)
        return;
    m_controller->deleteLine(row);
    // The product list is left in name order, whatever was answered.
    m_panel->setProductsByName(true);
}

void Tmobile::cellEdited(int row, int column)
{
    if (!m_controller || m_refreshing)
        return;
    // A cell without an item counts as empty text. When the controller refuses the value, refresh
    // puts its own value back into the cell.
    const QString text = m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString();
    if (!m_controller->setCell(row, column, text))
        refresh();
}

void Tmobile::setEtaxHook(std::function<void(const QString &, QWidget *)> hook)
{
    m_etaxHook = std::move(hook);
    // Refreshing at once updates the e-Tax button's visibility; before activation, the first
    // refresh shows it.
    if (m_controller)
        refresh();
}

void Tmobile::issueEtax()
{
    // printEnabled[0] is checked again at click time because the controller's state may have
    // changed since the last refresh.
    if (!m_etaxHook || !m_controller->buttons().printEnabled[0])
        return;
    m_etaxHook(m_controller->currentNumber(), this);
}

void Tmobile::printDocument(int button)
{
    if (!m_controller->buttons().printEnabled[button])
        return;
    // Buttons 0, 1 and 2 set docKind to 1, 2 and 0. Mode 9 prints as mode 6; every other mode
    // prints as itself.
    m_state.docKind = button == 0 ? 1 : button == 1 ? 2 : 0;
    m_state.docPrintMode = m_mode.mode == 9 ? 6 : m_mode.mode;
    m_state.currentDocNo = m_controller->currentNumber();
    if (m_printHook)
        m_printHook(m_state, this);
    // The window's own mode stays; only the print request said 6.
    m_state.docPrintMode = m_mode.mode;
}
