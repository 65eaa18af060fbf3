/*
 * Drives the real main window to prove that troublesome text typed by a user never leaks raw
 * database wording, never writes rows by accident and never lands wider than its field. init
 * builds a fresh database, prompt seam, state, catalog and main window for each test function, and
 * cleanup tears them down in the reverse order. everyBoxOfEveryWindow opens each menu command's
 * window, walks its login, search, add, code-box pages and line entry, and feeds every editable
 * box through feedBoxes, which calls checkPrompts after each Enter. savedTextFitsItsField saves
 * such text through four registers and the document controller, then measures every text column
 * against its field width. A 200 ms timer shared by both tests closes and records any modal dialog
 * that appears outside ScriptedPrompt.
 */
#include "data/appstate.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/schema.h"
#include "data/sql.h"
#include "documents/fixtures.h"
#include "documents/tmobile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <tuple>

namespace {

// What a user can type or paste that has broken programs before.
QStringList hostileTexts()
{
    // Fourteen characters; repeated 20 times they give one 280-character text.
    QString marks;
    for (char16_t c : {u'\u0E31', u'\u0E34', u'\u0E35', u'\u0E36', u'\u0E37', u'\u0E38', u'\u0E39', u'\u0E47',
                       u'\u0E48', u'\u0E49', u'\u0E4A', u'\u0E4B', u'\u0E4C', u'\u0E4D'})
        marks += QChar(c);
    // Nine characters, wrapped around "A", give a 19-character text with control characters at
    // both ends.
    QString control;
    for (int c : {1, 2, 7, 8, 9, 10, 13, 27, 127})
        control += QChar(c);
    QString longText;
    // The pattern is 8 characters, so 1250 repeats reach exactly 10000; truncate still holds the
    // length at 10000 if the pattern's length changes.
    while (longText.size() < 10000)
        longText += QStringLiteral("ก'%_\\;--");
    longText.truncate(10000);
    return {QStringLiteral("'"),
            QStringLiteral("%"),
            QStringLiteral("_"),
            QStringLiteral("\\"),
            QStringLiteral(";--"),
            QStringLiteral("x' OR '1'='1"),
            longText,
            control + QStringLiteral("A") + control,
            marks.repeated(20)};
}

// Engine or driver wording that must never reach the user as it is.
bool looksLikeRawSql(const QString &text)
{
    // Built once on first call; matching ignores case, so "select " inside a message also counts
    // as raw SQL.
    static const QStringList markers = {
        "QSQLITE", "QPSQL", "syntax error", "near \"", "ERROR:", "unrecognized token", "SELECT ", "INSERT INTO",
        "UPDATE ", "DELETE FROM", "CHECK constraint", "value too long", "Parameter count", "no such column",
        "unterminated", "invalid byte sequence", "Driver not loaded"};
    // One marker anywhere in the text is enough; an empty text has none and returns false.
    for (const QString &m : markers)
        if (text.contains(m, Qt::CaseInsensitive))
            return true;
    return false;
}

// Only boxes a user could type into right now: findChildren searches all descendants, and hidden,
// disabled or read-only boxes are skipped.
QList<QLineEdit *> typableBoxes(QWidget *w)
{
    QList<QLineEdit *> out;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly())
            out << e;
    return out;
}

// Returns the first visible, enabled match in findChildren order, or nullptr, which every caller
// tests before clicking.
QAbstractButton *buttonNamed(QWidget *w, const QStringList &names)
{
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (names.contains(b->objectName()) && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

} // namespace

// Every search box, code box and name box of every window the main menu
// opens gets the hostile texts, typed and confirmed with Enter.
class TestHostileText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyBoxOfEveryWindow();
    void savedTextFitsItsField();

private:
    // The connection of the test database that m_db resets before each test.
    QSqlDatabase db() { return m_db.connection().db(); }
    std::map<QString, int> rowCounts();
    // Types each hostile text into each box; false when the window died.
    bool feedBoxes(const QPointer<QWidget> &w, const QString &where);
    void checkPrompts(const QString &where);
    QList<QAction *> windowCommands();
    QMdiSubWindow *open(QAction *command);
    void closeAll();

    TestDb m_db;
    // Recreated in each init, so every test starts with empty message and question lists.
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<App::AppState> m_state;
    std::unique_ptr<App::WindowCatalog> m_catalog;
    std::unique_ptr<App::TMAIN> m_main;
    // Runs for the whole test run, across both test functions.
    QTimer m_modalGuard;
    QStringList m_modals;
    // Never cleared, so the names gathered across all windows are checked together at the end of
    // everyBoxOfEveryWindow.
    QSet<QString> m_fed;  // object names of the boxes that got every text
};

void TestHostileText::initTestCase()
{
    VELMORA_START_TESTDB(m_db);
    // A modal dialog outside the prompt seam would hang the sweep: close it
    // and report it.
    connect(&m_modalGuard, &QTimer::timeout, this, [this] {
        // Only the topmost modal is closed per tick; a stack of dialogs takes one tick each.
        if (QWidget *m = QApplication::activeModalWidget()) {
            m_modals << m->metaObject()->className() + QStringLiteral(" ") + m->windowTitle();
            m->close();
        }
    });
    m_modalGuard.start(200);
}

void TestHostileText::init()
{
    // A fresh database for each test function, so the row counts compared later start from the
    // fixtures alone.
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    QVERIFY(Fixtures::standardRegisters(db()));
    m_prompt = std::make_unique<ScriptedPrompt>();
    m_state = std::make_unique<App::AppState>();
    m_catalog = std::make_unique<App::WindowCatalog>();
    // TMAIN is given references to the state and catalog, so both are created before it here and
    // destroyed after it in cleanup.
    m_main = std::make_unique<App::TMAIN>(*m_state, *m_catalog);
    // The shell opener is replaced by one that does nothing, so no command can start anything
    // outside the test.
    m_main->setShellOpener([](const QString &, std::function<void()>) {});
    m_main->resize(1280, 800);
    m_main->show();
    m_state->setUserLevel(1);
    m_modals.clear();
}

void TestHostileText::cleanup()
{
    closeAll();
    // The main window goes first because it holds references to m_catalog and m_state.
    m_main.reset();
    m_catalog.reset();
    m_state.reset();
    m_prompt.reset();
}

void TestHostileText::closeAll()
{
    if (!m_main)
        return;
    for (QMdiSubWindow *s : m_main->mdiArea()->subWindowList())
        s->close();
    // Deletions posted by the closing windows are carried out here rather than on some later
    // event-loop turn, before the next command opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::map<QString, int> TestHostileText::rowCounts()
{
    std::map<QString, int> out;
    for (const Data::TableDef &t : Data::tables()) {
        const QString name = QString::fromLatin1(t.name);
        // Table names come from the schema, not from user text, so formatting them into the
        // statement is how every table gets counted.
        out[name] = Fixtures::count(db(), QStringLiteral("SELECT count(*) FROM %1").arg(name));
    }
    return out;
}

void TestHostileText::checkPrompts(const QString &where)
{
    // Both shown messages and asked questions are checked; clearing afterwards makes each call see
    // only what appeared since the last one.
    for (const QString &m : m_prompt->messages + m_prompt->questions)
        QVERIFY2(!looksLikeRawSql(m), qPrintable(where + QStringLiteral(": ") + m.left(300)));
    m_prompt->clear();
}

bool TestHostileText::feedBoxes(const QPointer<QWidget> &w, const QString &where)
{
    const QStringList texts = hostileTexts();
    const QList<QLineEdit *> boxes = typableBoxes(w);
    // A QPointer per box, because an earlier Enter can delete the box; it then reads as null
    // instead of dangling.
    for (const QPointer<QLineEdit> box : boxes) {
        for (const QString &text : texts) {
            // The window itself died: the caller's QVERIFY2 fails with where plus "closed itself".
            if (!w)
                return false;
            // A box that vanished or turned hidden, read-only or disabled ends its texts early;
            // the loop moves on to the next box.
            if (!box || !box->isVisible() || box->isReadOnly() || !box->isEnabled())
                break;
            box->setFocus();
            box->selectAll();
            // selectAll then insert replaces the whole content the way typing does, so textEdited
            // handlers run as they would for a user.
            box->insert(text);  // as typed or pasted: textEdited follows
            // Queued work from the edit runs before Enter, and again after it, so prompts raised
            // by either are caught by checkPrompts.
            QCoreApplication::processEvents();
            if (box)
                QTest::keyClick(box, Qt::Key_Return);
            QCoreApplication::processEvents();
            checkPrompts(where + QStringLiteral(" / ") + (box ? box->objectName() : QStringLiteral("?")));
        }
        // A box that still exists is recorded even when it left the text loop early.
        if (box)
            m_fed.insert(box->objectName());
    }
    return bool(w);
}

QList<QAction *> TestHostileText::windowCommands()
{
    // Every command of the main menu except leaving the program.
    QList<QAction *> out;
    // Leaf actions with an object name; "exit" is left out because triggering it would end the
    // program.
    for (QAction *a : m_main->findChildren<QAction *>())
        if (!a->menu() && !a->objectName().isEmpty() && a->objectName() != QLatin1String("exit"))
            out << a;
    return out;
}

QMdiSubWindow *TestHostileText::open(QAction *command)
{
    // The new window is the one absent from this list; a command that only reuses an open window
    // yields nullptr and is skipped.
    const auto before = m_main->mdiArea()->subWindowList();
    command->trigger();
    QCoreApplication::processEvents();
    for (QMdiSubWindow *s : m_main->mdiArea()->subWindowList())
        if (!before.contains(s))
            return s;
    return nullptr;
}

void TestHostileText::everyBoxOfEveryWindow()
{
    // Every table is counted before the sweep so the end can prove that no text was saved
    // anywhere.
    const std::map<QString, int> before = rowCounts();
    QStringList swept;
    for (QAction *command : windowCommands()) {
        QMdiSubWindow *sub = open(command);
        if (!sub)
            continue;
        QPointer<QWidget> w = sub->widget();
        const QString where = command->objectName() + QStringLiteral(" ") + w->metaObject()->className();
        swept << where;
        // A login window is logged in first with fixed credentials so the account boxes behind it
        // can be reached.
        if (QAbstractButton *login = buttonNamed(w, {"LoginButton"})) {
            w->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("admin"));
            w->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("9640"));
            login->click();
            // Messages raised by the login itself are dropped rather than checked.
            m_prompt->clear();
            // The account panel on its own, an account being added: Enter in
            // the password box logs in, and a hostile password logs out and
            // hides the panel.
            if (QAbstractButton *add = buttonNamed(w, {"AddButton"}))
                add->click();
            QVERIFY2(feedBoxes(w->findChild<QWidget *>(QStringLiteral("AccountPanel")), where + " accounts"), qPrintable(where));
        }
        QVERIFY2(feedBoxes(w, where), qPrintable(where + " closed itself"));
        // Search panels and pages open on their buttons.
        if (QAbstractButton *search = buttonNamed(w, {"searchButton", "search"})) {
            search->click();
            QVERIFY2(feedBoxes(w, where + " search"), qPrintable(where));
            if (QAbstractButton *back = buttonNamed(w, {"documentSearchBack", "contractBack"}))
                back->click();
        }
        // Add: every box of a new record or document, then nothing saved.
        if (QAbstractButton *add = w ? buttonNamed(w, {"addButton", "add", "AddButton"}) : nullptr) {
            add->click();
            QVERIFY2(feedBoxes(w, where + " add"), qPrintable(where));
            // Pages a code box opens, each left by its own button: the party
            // search (empty code), the quick add ("+"), the hire-purchase
            // customer search (empty code); the product search opens on its
            // button.
            const std::tuple<const char *, const char *, const char *> pages[] = {
                {"partyCode", "", "cancelPartySearch"}, {"partyCode", "+", "quickCancel"},
                {"customerCode", "", "cancelCustomer"}, {"productSearch", nullptr, "productBack"}};
            for (const auto &[opener, text, leave] : pages) {
                if (!text) {
                    QAbstractButton *b = buttonNamed(w, {QLatin1String(opener)});
                    if (!b)
                        continue;
                    b->click();
                } else {
                    auto *box = w->findChild<QLineEdit *>(QLatin1String(opener));
                    if (!box || !box->isVisible() || box->isReadOnly())
                        continue;
                    // setText, not insert: the code is put in place and confirmed with Enter
                    // rather than typed character by character.
                    box->setText(QLatin1String(text));
                    QTest::keyClick(box, Qt::Key_Return);
                }
                checkPrompts(where + " " + leave);
                QVERIFY2(feedBoxes(w, where + " " + leave), qPrintable(where));
                if (QAbstractButton *b = buttonNamed(w, {QLatin1String(leave)}))
                    b->click();
            }
            if (QAbstractButton *b = buttonNamed(w, {"newLine", "lineAdd"}))
                b->click();
            QVERIFY2(feedBoxes(w, where + " line"), qPrintable(where));
            // Cancel abandons the new record, so the row counts compared at the end stay
            // unchanged.
            if (QAbstractButton *cancel = buttonNamed(w, {"cancelButton", "dontSave", "CancelButton"}))
                cancel->click();
            checkPrompts(where + " cancel");
        }
        closeAll();
    }
    QVERIFY2(m_modals.isEmpty(), qPrintable(m_modals.join('|')));
    // Each class name must occur somewhere in the joined where-strings; a substring match, so it
    // also passes inside a longer name.
    for (const char *cls : {"Tmobile", "TRef_Cust", "TRef_Supply", "TRef_Sale", "TRef_Part", "Tfscale", "Tpasswd",
                            "TRef_Pos", "Tdata_tools", "TP_Bill", "TR_Bill", "Tfinance"})
        QVERIFY2(swept.join(' ').contains(QLatin1String(cls)), cls);
    // The search boxes, code boxes and name boxes reached through buttons and pages.
    for (const char *box : {"Edit1", "USRNAME", "NAME", "searchBox", "CUST_NO", "CUST_NAME", "SALE_NO", "PRO_NO", "PRO_NAME",
                            "documentSearch", "partyCode", "partySearch", "quickCode", "quickName", "lineCode", "reference",
                            "customerCode", "productSearchBox"})
        QVERIFY2(m_fed.contains(QLatin1String(box)), box);
    // More than 40 distinct box names must have been fed, beyond the named ones listed above.
    QVERIFY(m_fed.size() > 40);
    const std::map<QString, int> after = rowCounts();
    // Both maps are built from Data::tables(), so at() finds every table; any count that differs
    // fails with its before and after figures.
    for (const auto &[table, n] : before)
        QVERIFY2(after.at(table) == n, qPrintable(QStringLiteral("%1: %2 -> %3").arg(table).arg(n).arg(after.at(table))));
}

// Each of the four registers saves one new record per hostile text; each save may be refused with
// a message or stored cut to width, and the final scan then checks that every text column of every
// table fits its declared width.
void TestHostileText::savedTextFitsItsField()
{
    // Registers: Save with hostile text in every text box (codes included);
    // each is refused with a message or stored cut to its field.
    const std::pair<const char *, const char *> registers[] = {
        {"N44", Data::Table::Customer}, {"N27", Data::Table::Supply}, {"N28", Data::Table::Sale}, {"N21", Data::Table::Product}};
    for (const auto &[command, table] : registers) {
        const Data::TableDef *def = Data::table(QLatin1String(table));
        const int before = Fixtures::count(db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
        for (const QString &text : hostileTexts()) {
            // A fresh window for every text, so no state carries over between attempts.
            QMdiSubWindow *sub = open(m_main->findChild<QAction *>(QLatin1String(command)));
            QVERIFY(sub);
            QWidget *w = sub->widget();
            buttonNamed(w, {"addButton"})->click();
            for (QLineEdit *box : typableBoxes(w)) {
                const Data::FieldDef *f = def->field(box->objectName());
                // Only boxes mapped to a text field of the table; a box whose parent is a combo
                // box is the list's own editor and is left alone.
                if (f && f->type == Data::FieldType::Text && !qobject_cast<QComboBox *>(box->parentWidget())) {
                    box->selectAll();
                    box->insert(text);
                }
            }
            // Lists keep a valid entry: the text boxes are what is tried here.
            for (QComboBox *list : w->findChildren<QComboBox *>())
                if (list->isEditable() && list->count() > 1)
                    list->setCurrentIndex(1);
            buttonNamed(w, {"saveButton"})->click();
            checkPrompts(QStringLiteral("%1 save").arg(QLatin1String(command)));
            if (QAbstractButton *cancel = buttonNamed(w, {"cancelButton"}))
                cancel->click();
            closeAll();
        }
        const int after = Fixtures::count(db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
        // At least one of the nine texts must have been stored, cut or as it was.
        QVERIFY2(after > before, table);
    }
    // The document window, driven through its controller.
    m_state->docMode = 1;
    QMdiSubWindow *sub = open(m_main->findChild<QAction *>(QStringLiteral("N14")));
    QVERIFY(sub);
    auto *doc = qobject_cast<Tmobile *>(sub->widget());
    QVERIFY(doc);
    Documents::DocumentController &c = *doc->controller();
    int quick = 0;
    for (const QString &text : hostileTexts()) {
        // The quick add stores a party at once.
        QVERIFY(c.add());
        Documents::PartyRecord party;
        party.code = text;
        // The first quick add, with the hostile text as its code, may be refused; the second, with
        // codes Q1, Q2 and so on, must store the party.
        c.quickAdd(party);
        party.code = QStringLiteral("Q%1").arg(++quick);
        party.name = party.address1 = party.address2 = party.province = party.tel = party.card = text;
        QVERIFY(c.quickAdd(party));
        c.dontSave();
        checkPrompts(QStringLiteral("Tmobile quick add"));

        QVERIFY(c.add());
        // The registers above may now hold a party under this very code.
        const auto found = c.enterPartyCode(text);
        QVERIFY(found == Documents::PartyCodeResult::NotFound || found == Documents::PartyCodeResult::Found);
        // The fixture party 00012 must still be found after the hostile lookups.
        QCOMPARE(c.enterPartyCode(QStringLiteral("00012")), Documents::PartyCodeResult::Found);
        c.setSalesperson(QStringLiteral("001"));
        c.setReference(text);
        QVERIFY(c.beginNewLine());
        c.lineEntry().codeText = text;
        c.lookupProduct();
        c.cancelLine();
        QVERIFY(c.beginNewLine());
        c.lineEntry().codeText.clear();
        // An empty product code must still open the lookup, leading to the free-name line that
        // follows.
        QVERIFY(c.lookupProduct());
        c.lineEntry().nameText = text;
        c.confirmFreeName();
        c.lineEntry().attrib = text;
        c.acceptLine();
        c.save();
        // A save that left the document in Add or Edit is abandoned, so the next round's add()
        // starts from Normal.
        if (c.action() != Documents::Action::Normal)
            c.dontSave();
        checkPrompts(QStringLiteral("Tmobile save"));
    }
    closeAll();
    QVERIFY2(m_modals.isEmpty(), qPrintable(m_modals.join('|')));
    // At least one document must have been saved by the loop above.
    QVERIFY(Fixtures::count(db(), "SELECT count(*) FROM Invoice") > 0);

    // Nothing stored is wider than its field.
    for (const Data::TableDef &t : Data::tables())
        for (const Data::FieldDef &f : t.fields)
            if (f.type == Data::FieldType::Text) {
                // COALESCE turns an empty table's max into 0, so every empty column passes.
                const int widest = Fixtures::count(db(), QStringLiteral("SELECT COALESCE(max(length(%1)), 0) FROM %2")
                                                             .arg(Data::sqlName(QString::fromLatin1(f.name)),
                                                                  QString::fromLatin1(t.name)));
                QVERIFY2(widest <= f.width, qPrintable(QStringLiteral("%1.%2").arg(t.name, f.name)));
            }
}

QTEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
