/*
 * Shows one register record at a time in a grid of boxes and steps through the table with
 * RegisterStore, one record per move. The window is in one of three modes: Browse, Inserting or
 * Editing; applyMode enables the buttons and locks the boxes to match. Every move goes through
 * moveTo, which refuses while entering, so typed values stay until Save or Cancel. The store is
 * opened by ensureOpen, at the latest on the first show. Enter in a box is handled by eventFilter,
 * which walks m_enterOrder, checks a new code, or passes the box to enterIn. An optional
 * SearchPanel beside the form lists records by name and moves the window as the user types.
 */
#include "registers/registerwindow.h"

#include "widgets/fieldlimit.h"
#include "printing/excelexport.h"
#include "printing/pagesink.h"
#include "registers/timport.h"
#include "printing/printpreview.h"
#include "registers/messages.h"
#include "registers/pricelevels.h"
#include "registers/registerlist.h"
#include "registers/registertable.h"
#include "text/closequestion.h"
#include "text/prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Registers {
namespace {

// A function-local static holds the shower, so setPageShower replaces it for every window at once;
// by default it forwards to Printing::previewPages.
RegisterWindow::PageShower &pageShower()
{
    static RegisterWindow::PageShower shower = [](const Printing::PageSource &source, const QString &title,
                                                  QWidget *parent) { Printing::previewPages(source, title, parent); };
    return shower;
}

// Header sections a little wider than Qt measures them: its measure falls
// short of a Thai caption's last vowel.
class RoomyHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    // Each header section gets 8 extra pixels of width; its height is left as Qt measures it.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        return QHeaderView::sectionSizeFromContents(logicalIndex) + QSize(8, 0);
    }
};

// The name is the second column of every search grid.
constexpr int kNameColumn = 1;
// The width, in average characters, that fitGrid allows the name column.
constexpr int kNameChars = 24;
// The number of rows the search grid's minimum height leaves room for.
constexpr int kListRows = 8;
// The least a register's box shows, in digits.
constexpr int kBoxChars = 24;
// Digits given to a box when limitToField reports no positive width.
constexpr int kNumberChars = 8;
// Pixels added to a box's minimum width beyond its digits.
constexpr int kBoxPadding = 12;

// True only for a key press of Return on the main keyboard or Enter on the keypad.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void RegisterWindow::setPageShower(PageShower shower)
{
    pageShower() = std::move(shower);
}

void RegisterWindow::showPages(const Printing::PageSource &source, const QString &title, QWidget *parent)
{
    pageShower()(source, title, parent);
}

// Lays out the form grid on the left, a side column for a search panel and a button row below; the
// grid stays empty until addLineBox, addListBox and addExtraRow fill it. Buttons are not
// auto-default, so Enter in a box never presses one; eventFilter handles Enter instead.
RegisterWindow::RegisterWindow(App::AppState &state, App::RegisterKind kind, const QString &owner, const RegisterTableDef &def,
                               const QString &caption, QWidget *parent)
    : QWidget(parent), m_state(state), m_kind(kind), m_owner(owner), m_def(def)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    auto *top = m_top = new QHBoxLayout;
    outer->addLayout(top, 1);

    m_form = new QWidget(this);
    m_grid = new QGridLayout(m_form);
    // Only column 1, which holds the boxes, takes extra width; column 0 holds labels, 2 notes and
    // 3 the search button.
    m_grid->setColumnStretch(1, 1);
    // Extra height goes below the boxes, not between them.
    auto *formColumn = new QVBoxLayout;
    formColumn->addWidget(m_form);
    formColumn->addStretch(1);
    top->addLayout(formColumn, 3);
    m_side = new QVBoxLayout;
    // The side takes a share of the width only while the search panel shows.
    top->addLayout(m_side, 0);

    m_buttonRow = new QHBoxLayout;
    outer->addLayout(m_buttonRow);
    // The order matters: indexes 0 to 3 are connected below to first, prior, next and last.
    const char *navTexts[] = {"|<", "<", ">", ">|"};
    for (const char *t : navTexts) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromLatin1(t));
        m_buttonRow->addWidget(b);
        m_navigator.append(b);
    }
    connect(m_navigator[0], &QToolButton::clicked, this, &RegisterWindow::firstRecord);
    connect(m_navigator[1], &QToolButton::clicked, this, &RegisterWindow::priorRecord);
    connect(m_navigator[2], &QToolButton::clicked, this, &RegisterWindow::nextRecord);
    connect(m_navigator[3], &QToolButton::clicked, this, &RegisterWindow::lastRecord);
    m_buttonRow->addSpacing(12);

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        m_buttonRow->addWidget(b);
        return b;
    };
    m_add = button(QStringLiteral("เ&พิ่ม"), "addButton");
    m_edit = button(QStringLiteral("แ&ก้ไข"), "editButton");
    m_save = button(QStringLiteral("บัน&ทึก"), "saveButton");
    m_cancel = button(QStringLiteral("&ยกเลิก"), "cancelButton");
    m_delete = button(QStringLiteral("ล&บ"), "deleteButton");
    m_refresh = button(QStringLiteral("Refresh"), "refreshButton");
    m_excel = button(Printing::ExcelExport::caption(), "excelButton");
    // In the browse-only list, so it is disabled while a record is being entered.
    m_browseButtons.append(m_excel);
    m_exit = button(QStringLiteral("เ&ลิก"), "exitButton");
    m_buttonRow->addStretch(1);
    // Not added to the button row; placeSearchButton puts it in the grid beside a box.
    m_search = new QPushButton(QStringLiteral("?"), this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setAutoDefault(false);
    m_search->setFixedWidth(28);

    connect(m_add, &QPushButton::clicked, this, &RegisterWindow::addRecord);
    connect(m_edit, &QPushButton::clicked, this, &RegisterWindow::editRecord);
    connect(m_save, &QPushButton::clicked, this, &RegisterWindow::saveRecord);
    connect(m_cancel, &QPushButton::clicked, this, &RegisterWindow::cancelEditing);
    connect(m_delete, &QPushButton::clicked, this, &RegisterWindow::deleteRecord);
    connect(m_refresh, &QPushButton::clicked, this, &RegisterWindow::refreshRecords);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_excel, &QPushButton::clicked, this, &RegisterWindow::exportExcel);
    connect(m_search, &QPushButton::clicked, this, [this] { startSearch(); });
}

QLineEdit *RegisterWindow::makeLineBox(const QString &field, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(field);
    // limitToField gives the field's width in characters. A width of 40 shows 24 digits, a width
    // of 10 shows 10, and no width shows kNumberChars, 8. The minimum width is that many '0'
    // widths plus 12 pixels.
    const int width = Widgets::limitToField(box, m_def.table, field);
    // Wide enough to read a value whole, and no wider until the window is:
    // Qt's own hint would make five price boxes side by side overflow it.
    const int chars = width > 0 ? qMin(width, kBoxChars) : kNumberChars;
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + kBoxPadding);
    // The Ignored horizontal policy makes the layout disregard the box's size hint; only the
    // minimum width above holds.
    box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
    m_editors.insert(field, box);
    box->installEventFilter(this);
    // showRecord sets m_filling while it fills every box, so shownChanged runs once after filling,
    // not once per box.
    connect(box, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            shownChanged();
    });
    return box;
}

QLineEdit *RegisterWindow::addLineBox(const QString &field, const QString &label, const QString &note)
{
    // Each call appends a row under the grid's existing rows: label in column 0, box in column 1
    // and any note in column 2.
    const int row = m_grid->rowCount();
    auto *l = new QLabel(label, m_form);
    QLineEdit *box = makeLineBox(field, m_form);
    m_grid->addWidget(l, row, 0);
    m_grid->addWidget(box, row, 1);
    if (!note.isEmpty())
        m_grid->addWidget(new QLabel(note, m_form), row, 2);
    m_labels.insert(field, l);
    return box;
}

QComboBox *RegisterWindow::addListBox(const QString &field, const QString &label, const QStringList &entries,
                                      bool editable)
{
    const int row = m_grid->rowCount();
    auto *l = new QLabel(label, m_form);
    auto *box = new QComboBox(m_form);
    box->setObjectName(field);
    box->setEditable(editable);
    box->addItems(entries);
    // The drop-down shows every entry without scrolling.
    box->setMaxVisibleItems(entries.size());
    if (editable) {
        // NoInsert keeps typed text out of the entries. Key events reach the combo's own line
        // edit, so that edit is filtered too.
        box->setInsertPolicy(QComboBox::NoInsert);
        Widgets::limitToField(box, m_def.table, field);
        box->lineEdit()->installEventFilter(this);
    }
    box->installEventFilter(this);
    m_grid->addWidget(l, row, 0);
    m_grid->addWidget(box, row, 1);
    m_editors.insert(field, box);
    m_labels.insert(field, l);
    return box;
}

void RegisterWindow::addExtraRow(QWidget *left, QWidget *right)
{
    const int row = m_grid->rowCount();
    if (left)
        m_grid->addWidget(left, row, 0);
    if (right)
        m_grid->addWidget(right, row, 1, 1, 2);
}

void RegisterWindow::placeSearchButton(const QString &besideField)
{
    // Looks for the row whose column 1 holds the field's box and puts the search button in column
    // 3 of that row; if no row matches, the button is not placed.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QLayoutItem *item = m_grid->itemAtPosition(row, 1);
        if (item && item->widget() == m_editors.value(besideField)) {
            m_grid->addWidget(m_search, row, 3);
            return;
        }
    }
}

void RegisterWindow::setSearchPanel(SearchPanel *panel)
{
    m_panel = panel;
    m_side->addWidget(panel, 1);
    panel->hide();
    // The filter lets eventFilter see the panel's Show and Hide, which widen the side column and
    // the window.
    panel->installEventFilter(this);
}

// Sets up a search by name. Typing seeks the nearest name and remembers that record's code.
// Clicking a row moves to that record and puts its name in the box. Enter or the close button
// reads the remembered code again, moves there and hides the panel.
void RegisterWindow::enableFollowingSearch(const QStringList &columns)
{
    m_following = true;
    auto *panel = new SearchPanel(QString(), {}, {m_def.keyField, m_def.nameField}, columns, QStringLiteral("OK"), this);
    setSearchPanel(panel);
    panel->caption()->setText(QStringLiteral("ชื่อที่ต้องการค้นหา"));
    // The list is reloaded around the current record after each move.
    auto refreshGrid = [this, panel] { panel->showList(m_store.get(), RegisterStore::Order::Name, m_current); };
    connect(panel->box(), &QLineEdit::textEdited, this, [this, refreshGrid](const QString &text) {
        if (!m_store)
            return;
        if (moveTo(m_store->seek(RegisterStore::Order::Name, text)))
            m_remembered = m_current->text(m_def.keyField);
        refreshGrid();
    });
    connect(panel, &SearchPanel::rowClicked, this, [this, panel, refreshGrid](int row) {
        const QString key = panel->keyOfRow(row);
        if (!moveTo(m_store->byCode(key)))
            return;
        m_remembered = key;
        panel->box()->setText(m_current->text(m_def.nameField));
        refreshGrid();
    });
    auto finish = [this, panel] {
        // A null code means nothing was remembered, as when the search started with no current
        // record.
        if (!m_remembered.isNull())
            moveTo(m_store->byCode(m_remembered));
        panel->hide();
    };
    connect(panel, &SearchPanel::enterPressed, this, finish);
    connect(panel->closeButton(), &QPushButton::clicked, this, finish);
}

void RegisterWindow::startSearch()
{
    if (!m_following || !m_panel || !m_store)
        return;
    // The current record's code is remembered when the search starts, so ending it without a move
    // re-reads that same record.
    m_remembered = m_current ? m_current->text(m_def.keyField) : QString();
    m_panel->box()->clear();
    m_panel->show();
    m_panel->showList(m_store.get(), RegisterStore::Order::Name, m_current);
    m_panel->box()->setFocus(Qt::OtherFocusReason);
}

void RegisterWindow::exportExcel()
{
    try {
        if (m_mode != Mode::Browse || !ensureOpen())
            return;
        QString error;
        const std::optional<int> count = m_store->count(RegisterStore::Order::Code, &error);
        // One page holds the whole table, in code order. std::max keeps the limit at 1 for an
        // empty table rather than 0. If the count fails, its error goes into the Rows.
        const Rows rows = count ? m_store->page(RegisterStore::Order::Code, 0, std::max(*count, 1)) : Rows{{}, error};
        if (!rows.error.isEmpty()) {
            Prompt::warning(rows.error);
            return;
        }
        QHash<QString, QString> labels;
        // Headings are the labels' texts at the moment of export.
        for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
            labels.insert(it.key(), it.value()->text());
        Printing::ExcelExport::run(this, registerTable(m_def, rows.rows, labels), windowTitle());
    } catch (const std::exception &e) {
        // Exceptions from the export are shown as a warning instead of leaving the slot.
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

// Puts the import button right after the Excel button. addBrowseButton disables it outside Browse.
// A negative m_importKind means import was never enabled; importCsv checks for this.
void RegisterWindow::enableImport(int importKind)
{
    m_importKind = importKind;
    auto *b = new QPushButton(QStringLiteral("นำเข้า CSV"), this);
    b->setObjectName(QStringLiteral("importCsvButton"));
    m_buttonRow->insertWidget(m_buttonRow->indexOf(m_excel) + 1, b);
    connect(b, &QPushButton::clicked, this, &RegisterWindow::importCsv);
    addBrowseButton(b);
}

void RegisterWindow::importCsv()
{
    if (m_importKind < 0 || m_mode != Mode::Browse)
        return;
    try {
        TImport dialog(Import::Kind(m_importKind), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // After an accepted import, the shown record is refreshed and other windows of this
        // register kind are told.
        refreshRecords();
        m_state.notifyRegisterChanged(m_kind);
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void RegisterWindow::addBrowseButton(QPushButton *button)
{
    button->setAutoDefault(false);
    m_browseButtons.append(button);
    // Applies the current mode to the new button at once.
    applyMode();
}

// Empty for a field with no box, or with a box that is neither a line edit nor a combo box.
QString RegisterWindow::fieldText(const QString &field) const
{
    QWidget *w = m_editors.value(field);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

void RegisterWindow::setBoxText(QWidget *box, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(box)) {
        e->setText(text);
        // The cursor goes back to 0, so a long value shows its start.
        e->setCursorPosition(0);
    } else if (auto *c = qobject_cast<QComboBox *>(box)) {
        const int i = c->findText(text, Qt::MatchExactly);
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(i < 0 ? 0 : i);
    }
}

void RegisterWindow::showRecord(const std::optional<Record> &record)
{
    m_filling = true;
    // Without a record, an empty Record is shown, so every box goes blank.
    const Record r = record.value_or(Record{});
    for (const RegisterFieldDef &f : m_def.fields) {
        QWidget *box = m_editors.value(f.name);
        if (!box)
            continue;
        // Numbers are shown through plainNumber; a missing number shows as an empty box.
        setBoxText(box, f.isNumber() ? (r.number(f.name) ? plainNumber(*r.number(f.name)) : QString())
                                     : r.text(f.name));
    }
    m_filling = false;
    shownChanged();
}

bool RegisterWindow::readForm(Record *record)
{
    // Editing starts from the current record, so fields without a box keep their stored values;
    // Inserting starts from an empty Record.
    Record r = m_mode == Mode::Editing && m_current ? *m_current : Record{};
    for (const RegisterFieldDef &f : m_def.fields) {
        if (!m_editors.contains(f.name))
            continue;
        const QString text = fieldText(f.name);
        if (f.isNumber()) {
            std::optional<double> value;
            // The first box that does not parse stops the read. The user is warned by label, or by
            // field name where there is no label, and that box gets the focus. The function
            // returns false and *record is left untouched.
            if (!parseNumberText(text, &value)) {
                Prompt::warning(Messages::notANumber(m_labels.value(f.name) ? m_labels.value(f.name)->text() : f.name));
                focusField(f.name);
                return false;
            }
            r.setNumber(f.name, value);
        } else {
            r.set(f.name, text);
        }
    }
    *record = r;
    return true;
}

void RegisterWindow::setMode(Mode mode)
{
    m_mode = mode;
    applyMode();
}

void RegisterWindow::applyMode()
{
    const bool browsing = m_mode == Mode::Browse;
    // In Browse, Save and Cancel are the only buttons disabled; outside Browse it is the other way
    // round.
    for (QPushButton *b : {m_add, m_edit, m_delete, m_refresh, m_exit, m_search})
        b->setEnabled(browsing);
    for (QPushButton *b : std::as_const(m_browseButtons))
        b->setEnabled(browsing);
    m_save->setEnabled(!browsing);
    m_cancel->setEnabled(!browsing);
    for (QToolButton *b : std::as_const(m_navigator))
        b->setEnabled(browsing);
    // A search would move to another record under the typed values.
    if (!browsing && m_panel)
        m_panel->hide();
    // Typing never starts editing; only Add and Edit do.
    for (QWidget *w : std::as_const(m_editors)) {
        // Line edits become read-only rather than disabled; other boxes are disabled.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(browsing);
        else
            w->setEnabled(!browsing);
    }
}

bool RegisterWindow::ensureOpen()
{
    // The connection and store are made once and kept while the window lives. A failed open warns
    // and returns false, and the next call tries again.
    if (m_store)
        return true;
    QString error;
    m_connection = Data::Connection::open(m_owner, &error);
    if (!m_connection) {
        Prompt::warning(Messages::cannotOpen(error));
        return false;
    }
    m_store = std::make_unique<RegisterStore>(m_connection->db(), m_def);
    return true;
}

void RegisterWindow::closeEvent(QCloseEvent *event)
{
    // While entering, entryMayClose is given save, cancel and a test of whether the window is
    // still entering. The close is ignored when it returns false.
    if (m_mode != Mode::Browse
        && !Prompt::entryMayClose([this] { saveRecord(); }, [this] { cancelEditing(); }, [this] { return m_mode != Mode::Browse; })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void RegisterWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    // m_opened is set before the open, so a failed open is not retried on each later show.
    m_opened = true;
    setMode(Mode::Browse);
    if (!ensureOpen())
        return;
    opened();
    // The first show ends on the last record in code order.
    lastRecord();
}

// Returns true only when a record was fetched and shown. An error warns, and no match changes
// nothing.
bool RegisterWindow::moveTo(const Fetched &fetched)
{
    // The boxes hold what the user typed until Save or Cancel.
    if (m_mode != Mode::Browse)
        return false;
    if (fetched.failed()) {
        Prompt::warning(Messages::databaseError(fetched.error));
        return false;
    }
    if (!fetched.record)
        return false;
    m_current = fetched.record;
    showRecord(m_current);
    return true;
}

void RegisterWindow::firstRecord()
{
    if (m_store && m_mode == Mode::Browse)
        moveTo(m_store->first());
}

void RegisterWindow::lastRecord()
{
    if (!m_store || m_mode != Mode::Browse)
        return;
    const Fetched f = m_store->last();
    // An empty table, with no record and no error, clears the current record and blanks the boxes;
    // an error keeps the record shown.
    if (!moveTo(f) && !f.failed()) {
        m_current.reset();
        showRecord(std::nullopt);
    }
}

void RegisterWindow::nextRecord()
{
    if (m_store && m_mode == Mode::Browse && m_current)
        moveTo(m_store->next(*m_current));
}

void RegisterWindow::priorRecord()
{
    if (m_store && m_mode == Mode::Browse && m_current)
        moveTo(m_store->prior(*m_current));
}

void RegisterWindow::addRecord()
{
    if (m_mode != Mode::Browse || !ensureOpen())
        return;
    setMode(Mode::Inserting);
    // The form starts from blankRecord's values, with the focus in the code box.
    showRecord(blankRecord());
    focusField(m_def.keyField);
}

void RegisterWindow::editRecord()
{
    if (m_mode != Mode::Browse || !m_current || !m_store)
        return;
    // Edit starts from the record as stored, whatever the boxes show now.
    const Fetched stored = m_store->byCode(m_current->text(m_def.keyField));
    if (!moveTo(stored)) {
        if (!stored.failed())
            lastRecord();   // deleted meanwhile
        return;
    }
    setMode(Mode::Editing);
    focusField(m_def.keyField);
}

// Order: read the boxes, run check, test the code against the table, prepareForSave, write, return
// to Browse, notify, then read the saved record back.
void RegisterWindow::saveRecord()
{
    if (m_mode == Mode::Browse || !m_store)
        return;
    Record r;
    if (!readForm(&r))
        return;
    if (const std::optional<Refusal> refusal = check(r)) {
        Prompt::warning(refusal->message);
        focusField(refusal->field);
        return;
    }
    const bool isNew = m_mode == Mode::Inserting;
    const QString code = r.text(m_def.keyField);
    const QString oldCode = isNew ? QString() : m_current->text(m_def.keyField);
    // Asked of the table now, so a code saved a moment ago (here or by
    // another user) is seen even when Enter was never pressed in the code box.
    if (isNew || code != oldCode) {
        QString error;
        const std::optional<bool> taken = m_store->codeTaken(code, codeIgnoresCase(), &error);
        if (!taken) {
            Prompt::warning(Messages::databaseError(error));
            return;
        }
        // With case-ignoring codes, renaming "ab1" to "AB1" finds the record itself taken; that is
        // not a duplicate.
        const bool sameRecordOtherCase = !isNew && code.compare(oldCode, Qt::CaseInsensitive) == 0;
        if (*taken && !sameRecordOtherCase) {
            Prompt::warning(Messages::duplicateCode());
            focusField(m_def.keyField);
            return;
        }
    }
    prepareForSave(r, isNew);
    // The update is keyed by the old code, so the code itself may change.
    const Written w = isNew ? m_store->insert(r) : m_store->update(oldCode, r);
    if (!w.ok) {
        Prompt::warning(w.duplicate ? Messages::duplicateCode() : Messages::databaseError(w.error));
        focusField(m_def.keyField);
        return;
    }
    // Browse must come first: moveTo refuses to move outside it.
    browseAgain();
    m_state.notifyRegisterChanged(m_kind);
    // The record is read back by its new code; if that fails, the window shows the last record.
    const Fetched back = m_store->byCode(code);
    if (!moveTo(back))
        lastRecord();
}

void RegisterWindow::browseAgain()
{
    setMode(Mode::Browse);
    m_add->setFocus(Qt::OtherFocusReason);
}

void RegisterWindow::cancelEditing()
{
    if (m_mode == Mode::Browse)
        return;
    browseAgain();
    showRecord(m_current);
}

void RegisterWindow::deleteRecord()
{
    if (m_mode != Mode::Browse || !m_current || !m_store)
        return;
    if (!Prompt::question(Messages::deleteQuestion()))
        return;
    // A copy is kept, because next and prior step from the deleted record's values.
    const Record gone = *m_current;
    const Written w = m_store->remove(gone.text(m_def.keyField));
    if (!w.ok) {
        Prompt::warning(Messages::databaseError(w.error));
        return;
    }
    m_state.notifyRegisterChanged(m_kind);
    // The record after it becomes current, or the one before at the end.
    Fetched f = m_store->next(gone);
    // Only a missing record falls back to the prior one. After an error, or once the table is
    // empty, the boxes go blank.
    if (!f.failed() && !f.record)
        f = m_store->prior(gone);
    if (!moveTo(f)) {
        m_current.reset();
        showRecord(std::nullopt);
    }
}

void RegisterWindow::refreshRecords()
{
    if (m_mode != Mode::Browse || !m_store)
        return;
    if (m_current) {
        // The current record is read again. If that fails, the warning has been shown and the
        // record stays; if the record is gone, the last one is shown.
        const Fetched f = m_store->byCode(m_current->text(m_def.keyField));
        if (moveTo(f) || f.failed())
            return;
    }
    lastRecord();
}

void RegisterWindow::focusField(const QString &field)
{
    if (QWidget *w = m_editors.value(field)) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
    }
}

void RegisterWindow::focusNext(QWidget *from)
{
    // The order wraps: with three boxes, Enter in the third moves to the first.
    const int i = m_enterOrder.indexOf(from);
    if (i < 0 || m_enterOrder.isEmpty())
        return;
    QWidget *next = m_enterOrder.at((i + 1) % m_enterOrder.size());
    next->setFocus(Qt::OtherFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(next))
        e->selectAll();
}

void RegisterWindow::duplicateCheck()
{
    // A free code moves the focus on to the name; a taken code warns and keeps the focus in the
    // code box.
    const QString code = fieldText(m_def.keyField);
    QString error;
    const std::optional<bool> taken = m_store ? m_store->codeTaken(code, codeIgnoresCase(), &error) : std::nullopt;
    if (!taken) {
        Prompt::warning(Messages::databaseError(error));
        return;
    }
    if (*taken) {
        Prompt::warning(Messages::duplicateCode());
        focusField(m_def.keyField);
        return;
    }
    focusField(m_def.nameField);
}

void RegisterWindow::makeRoomForPanel()
{
    // The window opened without the panel; widen it so the boxes keep their
    // width beside it, as far as the room around the window allows.
    QWidget *frame = isWindow() ? this : parentWidget();
    // Activating the layouts first makes the size hints include the panel.
    for (QWidget *w : {static_cast<QWidget *>(this), frame})
        if (w->layout())
            w->layout()->activate();
    QSize wanted = frame->size().expandedTo(frame->sizeHint());
    QRect room;
    // The room is the parent's area for a window inside it, or the screen's free area for a
    // top-level window.
    if (QWidget *area = frame->isWindow() ? nullptr : frame->parentWidget())
        room = area->rect();
    else if (const QScreen *screen = frame->screen())
        room = screen->availableGeometry();
    if (room.isEmpty())
        return;
    wanted = wanted.boundedTo(room.size()).expandedTo(frame->minimumSizeHint());
    // Example: room 0 to 999 wide, frame at x 700 with width 500. The right edge falls at 1199 and
    // is moved back to 999, so the frame starts at 500.
    QRect placed(frame->pos(), wanted);
    // Move it back into the room rather than let it run past the edge.
    placed.moveRight(qMin(placed.right(), room.right()));
    placed.moveBottom(qMin(placed.bottom(), room.bottom()));
    placed.moveLeft(qMax(placed.left(), room.left()));
    placed.moveTop(qMax(placed.top(), room.top()));
    frame->resize(placed.size());
    frame->move(placed.topLeft());
}

bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool shown = event->type() == QEvent::Show;
        // While the panel shows, the side column takes 2 shares of the width to the form's 3.
        m_top->setStretchFactor(m_side, shown ? 2 : 0);
        // Once the layout has taken the panel in.
        if (shown)
            QMetaObject::invokeMethod(this, &RegisterWindow::makeRoomForPanel, Qt::QueuedConnection);
        // Returning false lets the panel still receive its Show and Hide.
        return false;
    }
    if (!isEnter(event))
        return QWidget::eventFilter(watched, event);
    QWidget *box = qobject_cast<QWidget *>(watched);
    // An editable list's own line edit stands for the list.
    if (auto *combo = qobject_cast<QComboBox *>(box ? box->parentWidget() : nullptr); combo && m_editors.key(combo).size())
        box = combo;
    if (!m_enterOrder.contains(box))
        return QWidget::eventFilter(watched, event);
    // In Browse, Enter only moves the focus along m_enterOrder.
    if (m_mode == Mode::Browse) {
        focusNext(box);
        return true;
    }
    if (box == m_editors.value(m_def.keyField) && m_mode == Mode::Inserting) {
        // While inserting, Enter in the code box tests the code against the table before going on.
        duplicateCheck();
        return true;
    }
    // When enterIn returns false, Enter moves the focus on.
    if (!enterIn(box))
        focusNext(box);
    return true;
}

// Radio buttons are made only when there are choices, with the first one checked; clicking one
// stores its index and emits choiceChanged. The grid is read-only and selects one whole row.
SearchPanel::SearchPanel(const QString &choiceTitle, const QStringList &choices, const QStringList &fields,
                         const QStringList &columns, const QString &closeCaption, QWidget *parent)
    : QWidget(parent), m_fields(fields)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!choices.isEmpty()) {
        auto *group = new QGroupBox(choiceTitle, this);
        auto *g = new QHBoxLayout(group);
        for (int i = 0; i < choices.size(); ++i) {
            auto *r = new QRadioButton(choices[i], group);
            g->addWidget(r);
            m_choices.append(r);
            connect(r, &QRadioButton::clicked, this, [this, i] {
                m_choice = i;
                Q_EMIT choiceChanged(i);
            });
        }
        m_choices.first()->setChecked(true);
        layout->addWidget(group);
    }
    m_caption = new QLabel(this);
    layout->addWidget(m_caption);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    m_box->installEventFilter(this);
    layout->addWidget(m_box);
    m_list = new RegisterListModel(fields, columns, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("searchGrid"));
    m_grid->setHorizontalHeader(new RoomyHeader(Qt::Horizontal, m_grid));
    m_grid->setModel(m_list);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's height plus 8 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    // Columns as wide as their header and texts; the name takes what is left.
    QHeaderView *header = m_grid->horizontalHeader();
    // Up to 200 rows are measured when columns size themselves to their contents.
    header->setResizeContentsPrecision(200);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (fields.size() > kNameColumn)
        header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) { Q_EMIT rowClicked(index.row()); });
    m_close = new QPushButton(closeCaption, this);
    // A search ends with the focus here; the next Enter presses it.
    m_close->setAutoDefault(true);
    layout->addWidget(m_close);
}

void SearchPanel::setChoice(int index)
{
    // The index is stored even when it is out of range; a button is checked only for a valid
    // index.
    m_choice = index;
    if (index >= 0 && index < m_choices.size())
        m_choices[index]->setChecked(true);
}

// Reloads the list around the current record. On a database error it warns and leaves the grid as
// it was. When the current record is not in the list, the selection is cleared; otherwise its row
// is selected and centred.
void SearchPanel::showList(const RegisterStore *store, RegisterStore::Order order, const std::optional<Record> &current)
{
    if (!store)
        return;
    // Read again each time: other windows and users add and delete meanwhile.
    if (const QString error = m_list->reload(store, order, current); !error.isEmpty()) {
        Prompt::warning(Messages::databaseError(error));
        return;
    }
    fitGrid();
    const int row = current ? m_list->rowOf(*current) : -1;
    if (row < 0) {
        m_grid->clearSelection();
        return;
    }
    m_grid->selectRow(row);
    m_grid->scrollTo(m_list->index(row, 0), QAbstractItemView::PositionAtCenter);
}

void SearchPanel::fitGrid()
{
    // Room for every column in full and for a list of some rows, so the
    // window makes space for the panel instead of cutting it.
    QHeaderView *header = m_grid->horizontalHeader();
    // Minimum width: both frames, the scroll bar, and each column's header hint or contents,
    // whichever is wider. The name column counts as 24 average characters whatever its contents.
    // Minimum height: the header plus 8 rows.
    int width = 2 * m_grid->frameWidth() + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    for (int c = 0; c < header->count(); ++c) {
        const int text = c == kNameColumn ? m_grid->fontMetrics().averageCharWidth() * kNameChars
                                          : static_cast<const QAbstractItemView *>(m_grid)->sizeHintForColumn(c);
        width += std::max(header->sectionSizeHint(c), text);
    }
    m_grid->setMinimumWidth(width);
    m_grid->setMinimumHeight(2 * m_grid->frameWidth() + header->sizeHint().height()
                             + kListRows * m_grid->verticalHeader()->defaultSectionSize());
}

// The key comes from the list model for that row.
QString SearchPanel::keyOfRow(int row) const
{
    return m_list->keyAt(row);
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search box emits enterPressed and is consumed, so the line edit never receives
    // it.
    if (watched == m_box && isEnter(event)) {
        Q_EMIT enterPressed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Registers
