/*
 * Drives DocumentController through the paths a clerk takes on a document window: opening,
 * browsing, searching, adding, entering lines, saving, editing and deleting. Each test runs
 * against a test database that init() resets and refills with the standard registers. Each test
 * builds a Window, whose DocumentRepository works on that database and is handed to the controller
 * by reference; the test then calls controller methods and compares buttons, current number,
 * document values, totals and stored rows. Dialogs go through ScriptedPrompt: answers to questions
 * and typed inputs are queued before the call that asks, and the recorded messages, questions and
 * inputs are compared afterwards. Data-driven slots take their rows from the matching _data
 * method.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "documents/documentcontroller.h"
#include "documents/messages.h"
#include "fixtures.h"
#include "registers/pricelevels.h"
#include "text/numberinput.h"
#include "text/thaitext.h"

#include <QTest>

#include <memory>

using namespace Documents;
using namespace Fixtures;

namespace {

// Keeps a repository and the controller built on it together, so both live exactly as long as one
// test needs them.
struct Window
{
    // Declared before the controller, so it is destroyed after it; the controller is constructed
    // from a reference to this repository.
    std::unique_ptr<DocumentRepository> repo;
    std::unique_ptr<DocumentController> c;
};

} // namespace

class TestDocumentController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests; per-test state is reset in init().
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // QtTest calls this before every test function and every data row, so each row starts from the
    // same registers and an empty prompt script.
    void init()
    {
        // The error text is printed only when the reset fails, to show why the following checks
        // would be meaningless.
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(standardRegisters(db()));
        // clear() is not relied on to empty the answer queues; firstNumberRefused calls it between
        // queuing an answer and the save that consumes that answer, so the queues are emptied
        // separately here.
        m_prompt.clear();
        m_prompt.inputAnswers.clear();
        m_prompt.answers.clear();
    }

    void opensEmpty_data();
    void opensEmpty();
    void editButtonByLevel_data();
    void editButtonByLevel();
    void editButtonFollowsLevelChange();
    void buttonSets_data();
    void buttonSets();
    void browsing();
    void searchNearest_data();
    void searchNearest();
    void numbering_data();
    void numbering();
    void firstNumberRefused_data();
    void firstNumberRefused();
    void partyLookup_data();
    void partyLookup();
    void partySearchRow_data();
    void partySearchRow();
    void productSearchRow_data();
    void productSearchRow();
    void quickAdd();
    void dateAndTerm_data();
    void dateAndTerm();
    void dateTypedWithoutLeaving();
    void dontSaveLeavesNoTrace();
    void temporaryNeverStored();
    void longNamesCut();
    void vatSaveAsksWithoutTaxId_data();
    void vatSaveAsksWithoutTaxId();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void savedHeaderAndStock();
    void manyLinesFiledInOrder_data();
    void manyLinesFiledInOrder();
    void editKeepsPaymentState_data();
    void editKeepsPaymentState();
    void editConflict_data();
    void editConflict();
    void stockCheckOnAccept_data();
    void stockCheckOnAccept();
    void deleteLine_data();
    void deleteLine();
    void codeBoxThenLookup_data();
    void codeBoxThenLookup();
    void freeTextLine_data();
    void freeTextLine();
    void saveRefusedBeforeNumbering_data();
    void saveRefusedBeforeNumbering();
    void registersFollowed();
    void settingsTakeEffectWithoutRestart_data();
    void settingsTakeEffectWithoutRestart();
    void byNameWritesCode();
    void acceptRefused_data();
    void acceptRefused();
    void stockWhileEditing_data();
    void stockWhileEditing();
    void cellTypedReprices_data();
    void cellTypedReprices();
    void unreadableBillDiscount_data();
    void unreadableBillDiscount();

private:
    // Every fixture helper and direct SQL check goes through this one connection, the same one the
    // repositories use.
    QSqlDatabase db() { return m_db.connection().db(); }
    // Level 1 is the default, the level at which editButtonByLevel shows Edit as available. A
    // failed activation only warns, so a test that needed the document state fails on its own
    // comparisons instead. Window is move-only because of its unique_ptr members, so it is
    // returned by move.
    Window open(int mode, int level = 1)
    {
        Window w;
        w.repo = std::make_unique<DocumentRepository>(db(), m_db.engine());
        w.c = std::make_unique<DocumentController>(mode, level, *w.repo);
        if (!w.c->activate())
            qWarning("activation failed");
        return w;
    }
    // A product line entered through the panel as the clerk would.
    static bool addProductLine(DocumentController &c, const QString &code, const QString &quantity)
    {
        // Each step stops at the first refusal and reports it as false. Lookup comes before the
        // quantity because acceptLine refuses a line whose code was never looked up (see
        // acceptRefused).
        if (!c.beginNewLine())
            return false;
        c.lineEntry().codeText = code;
        if (!c.lookupProduct())
            return false;
        c.lineEntry().quantityText = quantity;
        return c.acceptLine();
    }
    // A new document with party, salesperson and one free-text line.
    void fillNew(DocumentController &c, const QString &party = "00012")
    {
        // QVERIFY and QCOMPARE return from this helper only, not from the calling test; the
        // failure is still recorded and the caller carries on.
        QVERIFY(c.add());
        QCOMPARE(c.enterPartyCode(party), PartyCodeResult::Found);
        c.setSalesperson("001");
        // An empty code looked up gives a free-text line (see freeTextLine). That line has no
        // stock check, so the document can be saved in any mode without caring about on-hand
        // quantities.
        QVERIFY(c.beginNewLine());
        c.lineEntry().codeText.clear();
        QVERIFY(c.lookupProduct());
        c.lineEntry().nameText = "ค่าแรง";
        c.confirmFreeName();
        QVERIFY(c.acceptLine());
    }

    // Database handle kept across the whole run; init() resets its contents.
    TestDb m_db;
    // Shared with the controller's dialogs; tests queue answers here and read back what was shown.
    ScriptedPrompt m_prompt;
};

void TestDocumentController::opensEmpty_data()
{
    QTest::addColumn<int>("mode");
    // One row per document mode, so every window kind is opened empty at least once.
    for (int m : documentModes())
        QTest::newRow(qPrintable(QString("mode %1 with no documents").arg(m))) << m;
}

void TestDocumentController::opensEmpty()
{
    QFETCH(int, mode);
    Window w = open(mode);
    // The database was just reset, so there is no header to show, no current number and nothing to
    // edit; Add alone is offered.
    QVERIFY(!w.c->hasDocuments());
    QVERIFY(w.c->currentNumber().isEmpty());
    QVERIFY(!w.c->buttons().edit);
    QVERIFY(w.c->buttons().add);
    QCOMPARE(w.c->document().lineCount(), 0);
    // Opening an empty table must not raise any message.
    QVERIFY(m_prompt.messages.isEmpty());
}

void TestDocumentController::editButtonByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("visible");
    // Levels 1 to 3 may edit and levels 4 and 5 may not; the edit() call must follow the same rule
    // as the button.
    QTest::newRow("level 1 administrator") << 1 << true;
    QTest::newRow("level 2") << 2 << true;
    QTest::newRow("level 3") << 3 << true;
    QTest::newRow("level 4") << 4 << false;
    QTest::newRow("level 5 counter staff") << 5 << false;
}

void TestDocumentController::editButtonByLevel()
{
    QFETCH(int, level);
    QFETCH(bool, visible);
    // One stored header, so Edit depends only on the user level and not on whether there is a
    // document to edit.
    QVERIFY(addHeader(db(), "Invoice", "SALE1000001"));
    Window w = open(1, level);
    QCOMPARE(w.c->buttons().editVisible, visible);
    QCOMPARE(w.c->buttons().edit, visible);
    QCOMPARE(w.c->edit(), visible);
}

void TestDocumentController::editButtonFollowsLevelChange()
{
    QVERIFY(addHeader(db(), "Invoice", "SALE1000001"));
    Window w = open(1, 1);
    QVERIFY(w.c->buttons().editVisible);
    // The level change must recompute the buttons at once, without the window being reopened.
    w.c->setUserLevel(5);
    QVERIFY(!w.c->buttons().editVisible);
    QVERIFY(!w.c->buttons().edit);
    w.c->setUserLevel(2);
    QVERIFY(w.c->buttons().edit);
}

void TestDocumentController::buttonSets_data()
{
    // The printBrowse column holds the enabled state of the three print buttons while browsing,
    // first to third.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("printBrowse");
    QTest::newRow("mode 1: first and second, third shown but off") << 1 << QList<bool>{true, true, false};
    QTest::newRow("mode 2: all three") << 2 << QList<bool>{true, true, true};
    QTest::newRow("mode 3: none") << 3 << QList<bool>{false, false, false};
    QTest::newRow("mode 4: none") << 4 << QList<bool>{false, false, false};
    QTest::newRow("mode 5: the first") << 5 << QList<bool>{true, false, false};
    QTest::newRow("mode 9: the first") << 9 << QList<bool>{true, false, false};
}

void TestDocumentController::buttonSets()
{
    QFETCH(int, mode);
    QFETCH(QList<bool>, printBrowse);
    Window w = open(mode);
    DocumentController &c = *w.c;
    // Reads the three print flags afresh from the current button set, so each state can be
    // compared against a row's list.
    auto prints = [&] { return QList<bool>{c.buttons().printEnabled[0], c.buttons().printEnabled[1], c.buttons().printEnabled[2]}; };
    const QList<bool> off{false, false, false};

    // Browsing state: navigation, search, exit and payment are on; save, don't-save, line buttons
    // and header editing are off.
    ButtonSet b = c.buttons();
    QVERIFY(b.add && b.exit && b.search && b.navigator && b.payment);
    QVERIFY(!b.dontSave && !b.save && !b.lineButtons && !b.headerEditable);
    QCOMPARE(prints(), printBrowse);

    // Once a new document is open, every way of leaving it or moving off it is disabled until it
    // is saved or dropped, and printing is off.
    QVERIFY(c.add());
    b = c.buttons();
    QVERIFY(!b.add && !b.edit && !b.exit && !b.search && !b.navigator && !b.payment);
    QVERIFY(b.dontSave && b.save && b.lineButtons && b.headerEditable);
    QCOMPARE(prints(), off);

    // With the line panel open, the document cannot be saved, dropped or left.
    QVERIFY(c.beginNewLine());
    b = c.buttons();
    QVERIFY(!b.dontSave && !b.save && !b.exit);
    QCOMPARE(prints(), off);
    c.cancelLine();
    b = c.buttons();
    QVERIFY(b.dontSave && b.save && b.exit);  // Exit comes back once a panel closed
    QCOMPARE(prints(), off);

    // Dropping the new document returns to browsing; Edit stays off because the table is still
    // empty.
    c.dontSave();
    b = c.buttons();
    QVERIFY(b.add && !b.edit && b.exit && b.search && b.navigator && !b.save && !b.dontSave);
    QCOMPARE(prints(), printBrowse);

    // Modes 3 to 5 take party 00012 and the other modes 00020; the save after it must succeed in
    // each mode.
    fillNew(c, mode == 3 || mode == 4 || mode == 5 ? "00012" : "00020");
    QVERIFY(c.save().saved);
    b = c.buttons();
    // After a save there is a stored document, so Edit now joins the browsing buttons.
    QVERIFY(b.add && b.edit && b.exit && b.search && b.navigator && !b.save && !b.dontSave);
    QCOMPARE(prints(), printBrowse);
}

void TestDocumentController::browsing()
{
    for (const char *n : {"SALE1000001", "SALE1000002", "SALE1000003"})
        QVERIFY(addHeader(db(), "Invoice", n));
    // Both of these sit in mode 1's table but under other heads than SALE1. SALE2000010 sorts
    // after every SALE1 number and must still be skipped.
    QVERIFY(addHeader(db(), "Invoice", "SVAT2000009"));  // other head, same table
    QVERIFY(addHeader(db(), "Invoice", "SALE2000010"));
    Window w = open(1);
    DocumentController &c = *w.c;
    // The window opens on the last number of its own head, SALE1000003, not on SALE2000010.
    QCOMPARE(c.currentNumber(), QString("SALE1000003"));
    // At either end, moving further returns false and leaves the current document where it was.
    QVERIFY(!c.moveNext());
    QCOMPARE(c.currentNumber(), QString("SALE1000003"));
    QVERIFY(c.movePrior());
    QCOMPARE(c.currentNumber(), QString("SALE1000002"));
    QVERIFY(c.moveFirst());
    QCOMPARE(c.currentNumber(), QString("SALE1000001"));
    QVERIFY(!c.movePrior());
    QVERIFY(c.moveLast());
    QCOMPARE(c.currentNumber(), QString("SALE1000003"));
    // The shown party and term come from the stored header together with the party register.
    QCOMPARE(c.shownParty().code, QString("00012"));
    QCOMPARE(c.shownParty().province, QString("กรุงเทพฯ"));
    QCOMPARE(c.term(), QString("สด"));
    // A number of another head is refused even though it is stored in the same table.
    QVERIFY(!c.showDocument("SVAT2000009"));
}

void TestDocumentController::searchNearest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // Each row gives the typed text and the number shown afterwards; the stored numbers are
    // SALE1000001, SALE1000005 and SALE1000010.
    QTest::newRow("exact number") << "SALE1000005" << "SALE1000005";
    QTest::newRow("between numbers goes to the next") << "SALE1000006" << "SALE1000010";
    QTest::newRow("head alone goes to the first") << "SALE1" << "SALE1000001";
    // The window opened on SALE1000010, the last one; nothing is at or after SALE1000011, so it
    // stays there.
    QTest::newRow("past the last finds nothing") << "SALE1000011" << "SALE1000010";
}

void TestDocumentController::searchNearest()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    for (const char *n : {"SALE1000001", "SALE1000005", "SALE1000010"})
        QVERIFY(addHeader(db(), "Invoice", n));
    Window w = open(1);
    // The search moves to the first stored number at or after the typed text: SALE1000006 lands on
    // SALE1000010, and SALE1 alone lands on the first.
    w.c->findDocument(text);
    QCOMPARE(w.c->currentNumber(), found);
}

void TestDocumentController::numbering_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("existing");
    // Queued answers to the first-number prompt; std::nullopt stands for the clerk cancelling the
    // prompt.
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QStringList>("numbers");  // numbers of the saves, in order
    using A = QList<std::optional<QString>>;
    // The head already has a document, so the next number follows it and no first number is asked.
    QTest::newRow("SALE1000099 gives SALE1000100") << 1 << QStringList{"SALE1000099"} << A{} << QStringList{"SALE1000100"};
    QTest::newRow("TQUO9 first by default") << 9 << QStringList{} << A{QString("000001")} << QStringList{"TQUO9000001"};
    QTest::newRow("TQUO9 first cancelled takes the default") << 9 << QStringList{} << A{std::nullopt}
                                                             << QStringList{"TQUO9000001"};
    // Only the first save of an empty head asks; the second save takes the following number.
    QTest::newRow("TQUO9 by 001007 and the next") << 9 << QStringList{} << A{QString("001007")}
                                                   << QStringList{"TQUO9001007", "TQUO9001008"};
    // Mode 2 numbers after SVAT2000007 and ignores SALE1000050, because each mode has its own
    // head.
    QTest::newRow("modes 1 and 2 numbered apart") << 2 << QStringList{"SALE1000050", "SVAT2000007"} << A{}
                                                  << QStringList{"SVAT2000008"};
}

void TestDocumentController::numbering()
{
    QFETCH(int, mode);
    QFETCH(QStringList, existing);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QStringList, numbers);
    for (const QString &n : existing)
        QVERIFY(addHeader(db(), mode <= 2 ? "Invoice" : "Quotation", n));
    for (const auto &a : answers)
        m_prompt.inputAnswers.enqueue(a);
    Window w = open(mode);
    for (const QString &expected : numbers) {
        fillNew(*w.c, "00020");
        QVERIFY(w.c->save().saved);
        QCOMPARE(w.c->currentNumber(), expected);
        QCOMPARE(w.c->action(), Action::Normal);
    }
    // The prompt must be shown once per queued answer and no more; the rows queue an answer only
    // when the head starts empty.
    QCOMPARE(m_prompt.inputs.size(), answers.size());
    if (!answers.isEmpty())
        QCOMPARE(m_prompt.inputs.first(), Messages::firstNumberPrompt());
    // Any message is printed with the failure, to show which check refused.
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
}

void TestDocumentController::firstNumberRefused_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    // A non-digit answer gives firstNotDigits and a wrong length gives firstNotSix; when both
    // apply, the digits message comes first.
    const QString digits = Messages::firstNotDigits(), six = Messages::firstNotSix();
    QTest::newRow("00107 five characters") << "SALE" << QStringList{} << "00107" << QStringList{six};
    QTest::newRow("0a0107 a letter") << "SALE" << QStringList{} << "0a0107" << QStringList{digits};
    QTest::newRow("0a017 both messages") << "SALE" << QStringList{} << "0a017" << QStringList{digits, six};
    // Six characters long, but the minus sign is not a digit.
    QTest::newRow("-00001 refused") << "SALE" << QStringList{} << "-00001" << QStringList{digits};
    // The prefix SAL makes a head one character short of SALE1, and numbering fails even with a
    // good first number.
    QTest::newRow("head of four characters") << "SAL" << QStringList{} << "000001"
                                            << QStringList{Messages::numberingFailed()};
    // The head is already at 999999, so there is no next number; the empty answer is queued in
    // case the prompt is asked anyway.
    QTest::newRow("head holds 999999") << "SALE" << QStringList{"SALE1999999"} << ""
                                      << QStringList{Messages::numberingFailed()};
}

void TestDocumentController::firstNumberRefused()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, existing);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    // The prefix is written before the window opens, so the window builds its head from it.
    QVERIFY(setPrefix(db(), 1, prefix));
    for (const QString &n : existing)
        QVERIFY(addHeader(db(), "Invoice", n));
    m_prompt.inputAnswers.enqueue(answer);
    Window w = open(1);
    fillNew(*w.c, "00020");
    // Drops anything raised while the document was filled, so only the save's messages are
    // compared; the queued first-number answer survives.
    m_prompt.clear();
    QVERIFY(!w.c->save().saved);
    QCOMPARE(m_prompt.messages, messages);
    QCOMPARE(w.c->action(), Action::Add);  // still being entered
    // A refused numbering writes nothing: no header is added and no line is filed.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), existing.size());
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1"), 0);
}

void TestDocumentController::partyLookup_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("term");
    QTest::newRow("customer found, term and name") << 1 << "00012" << int(PartyCodeResult::Found) << "ร้านสมศักดิ์การค้า"
                                                  << "30 ว.";
    QTest::newRow("supplier of the same code in a purchase") << 3 << "00012" << int(PartyCodeResult::Found)
                                                            << "บริษัท ค้าส่งไทย จำกัด" << "สด";
    QTest::newRow("unknown code") << 1 << "99999" << int(PartyCodeResult::NotFound) << "" << "";
    // A six-character code is looked up as typed and is not shortened to the five-character 00012.
    QTest::newRow("six characters never cut to five") << 1 << "000121" << int(PartyCodeResult::NotFound) << "" << "";
    // These two codes do not look anything up; they tell the window which page to open.
    QTest::newRow("empty opens the search page") << 1 << "" << int(PartyCodeResult::OpenSearch) << "" << "";
    QTest::newRow("plus opens quick add") << 1 << "+" << int(PartyCodeResult::OpenQuickAdd) << "" << "";
}

void TestDocumentController::partyLookup()
{
    QFETCH(int, mode);
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(QString, name);
    QFETCH(QString, term);
    Window w = open(mode);
    // While browsing, the party box is read-only and any code is ignored.
    QCOMPARE(w.c->enterPartyCode(code), PartyCodeResult::Ignored);  // read-only while browsing
    QVERIFY(w.c->add());
    QCOMPARE(int(w.c->enterPartyCode(code)), result);
    QCOMPARE(w.c->shownParty().name, name);
    QCOMPARE(w.c->term(), term);
    // Only an unknown code raises a message; the search and quick-add answers open pages silently.
    QCOMPARE(m_prompt.messages, result == int(PartyCodeResult::NotFound) ? QStringList{Messages::partyNotFound()}
                                                                        : QStringList{});
    // A party counts as confirmed only when its code was found, which is what the save later
    // checks.
    QCOMPARE(w.c->confirmedParty().has_value(), result == int(PartyCodeResult::Found));
}

void TestDocumentController::partySearchRow_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // Rows are zero-based positions in the party list ordered by code or by name; text between two
    // entries lands on the next one.
    QTest::newRow("by code exact") << false << "00020" << 1;
    QTest::newRow("by code between") << false << "00015" << 1;
    QTest::newRow("by name: no name starts so, next after it") << true << "ร้านข" << 1;
    // Text after every name lands on the last row, and text before every name lands on the first.
    QTest::newRow("by name after all") << true << "ฮ" << 3;
    QTest::newRow("by name before all") << true << "ก" << 0;
    // ไม้ files under ม: after บริษัท, before ร้าน, as the list shows it.
    QTest::newRow("by name: a leading vowel goes by its consonant") << true << "ไม้" << 1;
}

void TestDocumentController::partySearchRow()
{
    QFETCH(bool, byName);
    QFETCH(QString, text);
    QFETCH(int, row);
    DocumentRepository repo(db(), m_db.engine());
    int r = -1;
    // Queried on the repository directly, with mode 1's settings. r starts at -1 so a call that
    // never sets it fails the comparison.
    QVERIFY(repo.partyRowOf(*modeInfo(1), byName, text, &r));
    QCOMPARE(r, row);
}

void TestDocumentController::productSearchRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // Product list ordered by name; text between two names lands on the next one.
    QTest::newRow("before all") << "บ" << 0;
    QTest::newRow("between names") << "ส" << 2;
    // โย files under ย: after ยาสีฟัน, before สบู่หอม, as the list shows it.
    QTest::newRow("a leading vowel goes by its consonant") << "โย" << 2;
}

void TestDocumentController::productSearchRow()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    DocumentRepository repo(db(), m_db.engine());
    int r = -1;
    // true asks for the by-name order.
    QVERIFY(repo.productRowOf(true, text, &r));
    QCOMPARE(r, row);
}

void TestDocumentController::quickAdd()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    // Before the quick-add page opens, lastPartyCode gives the highest code on file, 00030, for
    // the clerk to continue from.
    QCOMPARE(c.enterPartyCode("+"), PartyCodeResult::OpenQuickAdd);
    QCOMPARE(c.lastPartyCode(), QString("00030"));
    PartyRecord p;
    p.code = "00031";
    p.name = "คุณวิภา ศรีสุข";
    QVERIFY(c.quickAdd(p));
    // The refusal must show exactly one quickAddFailed message.
    QVERIFY(!c.quickAdd(p));  // the code exists now
    QCOMPARE(m_prompt.messages, QStringList{Messages::quickAddFailed()});
    QCOMPARE(c.enterPartyCode("00031"), PartyCodeResult::Found);
    QCOMPARE(c.term(), QString("สด"));  // empty term became cash
    // The new party is written at once and not with the document, so it stays on file after the
    // document is dropped.
    c.dontSave();
    QCOMPARE(count(db(), "SELECT count(*) FROM Customer WHERE CUST_NO = '00031'"), 1);
}

void TestDocumentController::dateAndTerm_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("date");
    // The due date is computed from the document's date and the party's term, or from the row's
    // term when one is given.
    QTest::addColumn<QString>("term");  // empty: the party's
    QTest::addColumn<QString>("due");
    QTest::newRow("30 days from 15/01/2550") << "00012" << "15/01/2550" << "" << "14/02/2550";
    QTest::newRow("one month moves with the date") << "00030" << "15/01/2549" << "" << "28/02/2549";
    QTest::newRow("two months over the year") << "00020" << "10/11/2549" << "2 ด." << "31/01/2550";
    // A cash term makes the due date the document date itself.
    QTest::newRow("cash is the date itself") << "00020" << "03/03/2550" << "" << "03/03/2550";
}

void TestDocumentController::dateAndTerm()
{
    QFETCH(QString, party);
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, due);
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    // A new document starts on today's date.
    QCOMPARE(c.dateText(), Text::TodayText());
    QVERIFY(c.dateLeft(date));
    // The lookup follows the document's date, not today's.
    QCOMPARE(c.enterPartyCode(party), PartyCodeResult::Found);
    // The term is set after the party, because finding the party replaces the term with the
    // party's own.
    if (!term.isEmpty())
        c.setTerm(term);
    QCOMPARE(c.dueDate(), due);
    // A day that does not exist in that month is refused when the box is left, with its own
    // message.
    QVERIFY(!c.dateLeft("31/04/2550"));
    QCOMPARE(m_prompt.messages, QStringList{Messages::dateInvalidOnLeave()});
    // The short form without leading zeros is refused as well.
    QVERIFY(!c.dateEntered("1/1/2550"));
}

void TestDocumentController::dateTypedWithoutLeaving()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    fillNew(c, "00012");
    // A save must read the date box as typed even when the date was never confirmed by leaving the
    // box; due date and pBill follow from it.
    c.setDateText("15/01/2550");  // typed, box never left
    QVERIFY(c.save().saved);
    QCOMPARE(c.document().header().invDate, QString("15/01/2550"));
    QCOMPARE(c.document().header().dueDate, QString("14/02/2550"));
    QCOMPARE(c.document().header().pBill, QString("05002100012"));
}

void TestDocumentController::dontSaveLeavesNoTrace()
{
    QVERIFY(addHeader(db(), "Invoice", "SALE1000001"));
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);
    c.setSalesperson("001");
    // Stock-tracked product lines, so dropping the document must also leave on-hand stock as it
    // was.
    for (int i = 0; i < 5; ++i)
        QVERIFY(addProductLine(c, "P003", "1"));
    QCOMPARE(c.document().lineCount(), 5);
    c.dontSave();
    // Returns to the document that was current before Add.
    QCOMPARE(c.action(), Action::Normal);
    QCOMPARE(c.currentNumber(), QString("SALE1000001"));
    // Neither the header nor any of the five lines may reach the database.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 1);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1"), 0);
}

void TestDocumentController::temporaryNeverStored()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    fillNew(c);
    // While the document is being entered it carries a TEMP number, and the header holds that same
    // number.
    QVERIFY(c.temporaryNumber().startsWith("TEMP"));
    QCOMPARE(c.document().header().invNo, c.temporaryNumber());
    // The head starts empty, so the save asks for a first number and gets 000001, giving
    // SALE1000001.
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
    // Neither table may hold the temporary number after the save.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice WHERE INV_NO LIKE 'TEMP%'"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1 WHERE INV_NO LIKE 'TEMP%'"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1 WHERE INV_NO = 'SALE1000001'"), 1);
}

void TestDocumentController::longNamesCut()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    fillNew(c);
    c.setSalesperson("002");  // 80 characters in the register
    // The header keeps only the first 50 characters, both in memory and in the stored row.
    QCOMPARE(c.document().header().saleName.size(), 50);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
    // count() reads back the query's single value, here the stored length.
    QCOMPARE(count(db(), "SELECT length(SALE_NAME) FROM Invoice"), 50);
}

void TestDocumentController::vatSaveAsksWithoutTaxId_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    // Only VAT modes 2 and 4 ask, and only when the party's tax ID is missing or fails its check
    // digit; the answer decides whether the save goes on.
    QTest::newRow("VAT sale, valid tax ID: no question") << 2 << "3100100012349" << false << false;
    QTest::newRow("VAT sale, wrong check digit, No: not saved") << 2 << "3100100012345" << true << false;
    QTest::newRow("VAT sale, no tax ID, Yes: saved") << 2 << "" << true << true;
    QTest::newRow("VAT purchase, no tax ID, No: not saved") << 4 << "" << true << false;
    QTest::newRow("flat-rate sale, no tax ID: no question") << 1 << "" << false << false;
}

void TestDocumentController::vatSaveAsksWithoutTaxId()
{
    QFETCH(int, mode);
    QFETCH(QString, card);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    // Every customer and supplier gets the row's card, so the party used by fillNew has it
    // whatever the mode.
    QVERIFY(exec(db(), QStringLiteral("UPDATE Customer SET CUST_CARD = :card"), {{"card", card}}));
    QVERIFY(exec(db(), QStringLiteral("UPDATE Supply SET CUST_CARD = :card"), {{"card", card}}));
    Window w = open(mode);
    DocumentController &c = *w.c;
    fillNew(c);
    // The yes/no answer is queued first, and the first-number answer is for the case where the
    // save goes on to numbering.
    m_prompt.answers.enqueue(answer);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    const SaveOutcome saved = c.save();
    // The question text differs between sales and purchases.
    const QString question = Messages::saveTaxIdMissing(mode == 2);
    QCOMPARE(m_prompt.questions.contains(question), asked);
    QCOMPARE(saved.saved, !asked || answer);
    if (!saved.saved) {
        // A refused save sends focus back to the party box and leaves the document being entered.
        QCOMPARE(saved.focus, SaveField::Party);
        QCOMPARE(c.action(), Action::Add);
    }
}

void TestDocumentController::saveChecksInOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("party");
    QTest::addColumn<bool>("zeroTax");
    QTest::addColumn<QStringList>("messages");
    // All failing checks are reported together in a fixed order: empty term, unknown term, no
    // party, no tax; an empty term also fails as unknown.
    QTest::newRow("empty term: both messages, trailing space first") << 1 << "" << true << false
        << QStringList{Messages::saveTermEmpty(), Messages::saveTermUnknown()};
    QTest::newRow("unknown term") << 1 << "31 ว." << true << false << QStringList{Messages::saveTermUnknown()};
    QTest::newRow("no party confirmed") << 1 << "สด" << false << false << QStringList{Messages::saveNoParty()};
    QTest::newRow("mode 2 with tax rate 0") << 2 << "สด" << true << true << QStringList{Messages::saveNoTax()};
    QTest::newRow("all at once, in order") << 2 << "" << false << true
        << QStringList{Messages::saveTermEmpty(), Messages::saveTermUnknown(), Messages::saveNoParty(), Messages::saveNoTax()};
}

void TestDocumentController::saveChecksInOrder()
{
    QFETCH(int, mode);
    QFETCH(QString, term);
    QFETCH(bool, party);
    QFETCH(bool, zeroTax);
    QFETCH(QStringList, messages);
    Window w = open(mode);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    // Without a found party, nothing is confirmed and the no-party check fails.
    if (party)
        QCOMPARE(c.enterPartyCode("00020"), PartyCodeResult::Found);
    c.setTerm(term);
    c.setSalesperson("001");
    if (zeroTax)
        const_cast<HeaderValues &>(c.document().header()).taxRate = 0;
    // No line was added and saveNoLines never appears, so these checks refuse the save before the
    // line check is reached.
    QVERIFY(!c.save().saved);
    QCOMPARE(m_prompt.messages, messages);
    QCOMPARE(c.action(), Action::Add);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
}

void TestDocumentController::savedHeaderAndStock()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.dateLeft("15/02/2550"));
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);  // 30 days
    c.setSalesperson("001");
    // Each line goes through quantityConfirmed as a clerk's Enter would, before it is accepted.
    for (const char *p : {"P001", "P002", "P003"}) {
        QVERIFY(c.beginNewLine());
        c.lineEntry().codeText = p;
        QVERIFY(c.lookupProduct());
        c.lineEntry().quantityText = "2";
        c.quantityConfirmed();
        QVERIFY2(c.acceptLine(), qPrintable(m_prompt.messages.join('|')));
    }
    // P003 is not stock-tracked, so its line carries no stock posting.
    QCOMPARE(c.document().line(2).stkPost.has_value(), false);  // not stock-tracked
    QVERIFY(c.setBillDiscountText("4"));
    // Empty head, so the first number is asked and 000001 gives SALE1000001.
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
    QCOMPARE(c.currentNumber(), QString("SALE1000001"));
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1 WHERE INV_NO = 'SALE1000001'"), 3);
    QString error;
    const auto pbill = Data::Sql::scalar(db(), "SELECT P_BILL FROM Invoice", {}, &error);
    QCOMPARE(pbill->toString(), QString("05003100012"));  // due 17/03/2550
    // A credit term stores FG_OK as 0; editKeepsPaymentState shows cash storing 1.
    QCOMPARE(count(db(), "SELECT FG_OK FROM Invoice"), 0);
    double onHand = 0;
    QVERIFY(w.repo->onHand("P001", &onHand));
    // Two were sold, leaving 8, so the stock before the sale was 10.
    QCOMPARE(onHand, 8.0);

    // Edit: lower P001 to 1, the on-hand rises by the difference.
    QVERIFY(c.edit());
    QVERIFY(c.beginEditLine(0));
    // The panel remembers the filed quantity, so the edit posts only the difference.
    QCOMPARE(c.lineEntry().previousQuantity, 2.0);
    c.lineEntry().quantityText = "1";
    QVERIFY(c.acceptLine());
    QVERIFY(c.save().saved);
    QVERIFY(w.repo->onHand("P001", &onHand));
    // The line went from 2 to 1: one unit goes back, 8 + 1 = 9.
    QCOMPARE(onHand, 9.0);
    // Saving an edit replaces the filed lines and does not add to them.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice1"), 3);
}

void TestDocumentController::manyLinesFiledInOrder_data()
{
    // Number of free-text lines to enter; line k is named after k and has quantity k.
    QTest::addColumn<int>("lines");
    // Lines go in by the statement-full: either side of a full one.
    QTest::newRow("one") << 1;
    QTest::newRow("32") << 32;
    QTest::newRow("33") << 33;
    QTest::newRow("70") << 70;
}

void TestDocumentController::manyLinesFiledInOrder()
{
    QFETCH(int, lines);
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);
    c.setSalesperson("001");
    // Free-text lines have no stock check, so any count can be entered.
    for (int k = 1; k <= lines; ++k) {
        QVERIFY(c.beginNewLine());
        c.lineEntry().codeText.clear();
        QVERIFY(c.lookupProduct());
        c.lineEntry().nameText = QString("งานที่ %1").arg(k);
        c.confirmFreeName();
        c.lineEntry().quantityText = QString::number(k);
        QVERIFY2(c.acceptLine(), qPrintable(m_prompt.messages.join('|')));
    }
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);

    QSqlQuery q(db());
    // AUTO gives the order of insertion, so line k must be the k-th row with quantity k.
    QVERIFY(q.exec("SELECT INV_NO, PRO_NAME, PRO_QTY FROM Invoice1 ORDER BY AUTO"));
    int k = 0;
    while (q.next()) {
        ++k;
        QCOMPARE(q.value(0).toString(), QString("SALE1000001"));
        QCOMPARE(q.value(1).toString(), QString("งานที่ %1").arg(k));
        QCOMPARE(q.value(2).toDouble(), double(k));
    }
    // No line may be dropped or repeated.
    QCOMPARE(k, lines);
    // Reloading reads back the same number of lines.
    QVERIFY(c.refresh());
    QCOMPARE(c.document().lines().size(), lines);
}

void TestDocumentController::editKeepsPaymentState_data()
{
    QTest::addColumn<QString>("newTerm");
    QTest::addColumn<int>("fgOk");
    // fgOk is the FG_OK stored after the edit. A term left as it was keeps the payment state set
    // elsewhere; a new term resets it from that term.
    QTest::newRow("term unchanged keeps the recorded payment") << "30 ว." << 2;
    QTest::newRow("term changed to cash sets paid") << "สด" << 1;
    QTest::newRow("term changed to credit clears it") << "60 ว." << 0;
}

void TestDocumentController::editKeepsPaymentState()
{
    QFETCH(QString, newTerm);
    QFETCH(int, fgOk);
    Window w = open(1);
    fillNew(*w.c, "00012");
    QVERIFY(w.c->save().saved);
    // Sets the flags on the stored row, as billing would, behind the window's back.
    QVERIFY(exec(db(), "UPDATE Invoice SET FG_OK = 2, FG_BILL = 1"));  // billing recorded it
    // Reloads so the edit starts from the flags now stored, not the ones saved earlier.
    QVERIFY(w.c->refresh());
    QVERIFY(w.c->edit());
    w.c->setTerm(newTerm);
    QVERIFY(w.c->save().saved);
    QCOMPARE(count(db(), "SELECT FG_OK FROM Invoice"), fgOk);
    // FG_BILL is stored as 0 after an edit in every row.
    QCOMPARE(count(db(), "SELECT FG_BILL FROM Invoice"), 0);
}

void TestDocumentController::editConflict_data()
{
    QTest::addColumn<bool>("reapply");
    QTest::addColumn<QString>("filed");
    // filed is the reference that ends up both shown and stored.
    QTest::newRow("re-applied on what is stored now, then saved") << true << "แก้ไขที่เครื่องนี้";
    QTest::newRow("not re-applied: the stored document is shown") << false << "อีกเครื่อง";
}

void TestDocumentController::editConflict()
{
    QFETCH(bool, reapply);
    QFETCH(QString, filed);
    Window w = open(1);
    fillNew(*w.c, "00012");
    QVERIFY(w.c->save().saved);
    QVERIFY(w.c->edit());
    // The local change is made before the stored row is changed behind the window.
    w.c->setReference("แก้ไขที่เครื่องนี้");
    // Another workstation's change: the stored header no longer matches the one the edit started
    // from.
    QVERIFY(exec(db(), "UPDATE Invoice SET REF_ORDER = 'อีกเครื่อง'"));
    m_prompt.clear();
    // Answer to the one conflict question: re-apply this window's changes or drop them.
    m_prompt.answers.enqueue(reapply);
    // The first save always stops at the conflict.
    QVERIFY(!w.c->save().saved);
    // Says another workstation changed it and what is stored now.
    QCOMPARE(m_prompt.questions.size(), 1);
    QVERIFY(m_prompt.questions.first().contains(w.c->document().originalHeader().invNo));
    // The conflict is reported only through the question and not as a failed save.
    QVERIFY(!m_prompt.messages.contains(Messages::saveFailed()));
    // Re-applying keeps the document in Edit over what is stored now; declining shows the stored
    // document.
    QCOMPARE(w.c->action(), reapply ? Action::Edit : Action::Normal);
    if (reapply)
        QVERIFY(w.c->save().saved);
    QCOMPARE(w.c->document().header().refOrder, filed);
    QString error;
    QCOMPARE(Data::Sql::scalar(db(), "SELECT REF_ORDER FROM Invoice", {}, &error)->toString(), filed);
}

void TestDocumentController::stockCheckOnAccept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("price");
    // price is the accepted unit price as plain text; the refused rows leave it empty.
    QTest::newRow("sale of 3 with on-hand 2 refused") << 1 << "P002" << "3" << false << "";
    QTest::newRow("sale of 2 with on-hand 2 passes") << 1 << "P002" << "2" << true << "45.5";
    QTest::newRow("not stock-tracked passes any quantity") << 1 << "P003" << "99" << true << "296";
    // Quantity 10 reaches the second price level in a sale.
    QTest::newRow("quantity 10 takes level 2 in a sale") << 1 << "P001" << "10" << true << "24";
    QTest::newRow("purchase keeps the buying price") << 3 << "P001" << "10" << true << "18";
    // Quotations do not check stock, so any quantity passes.
    QTest::newRow("quotation never fails") << 9 << "P002" << "50" << true << "45.5";
    // A comma is not read as a decimal point, so the quantity is not a number.
    QTest::newRow("quantity not a number") << 1 << "P001" << "1,5" << false << "";
}

void TestDocumentController::stockCheckOnAccept()
{
    QFETCH(int, mode);
    QFETCH(QString, product);
    QFETCH(QString, qty);
    QFETCH(bool, accepted);
    QFETCH(QString, price);
    Window w = open(mode);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    c.lineEntry().codeText = product;
    QVERIFY(c.lookupProduct());
    c.lineEntry().quantityText = qty;
    // Confirming the quantity is where the price level is chosen, so it must come before the
    // accept.
    c.quantityConfirmed();
    QCOMPARE(c.acceptLine(), accepted);
    if (accepted) {
        QCOMPARE(Registers::plainNumber(c.document().line(0).unitPrice), price);
        // A stock-tracked line carries the mode's stock mark as its posting; P003 carries none.
        const int mark = modeInfo(mode)->stockMark;
        QCOMPARE(c.document().line(0).stkPost.value_or(0), product == "P003" ? 0.0 : double(mark));
    } else {
        // Refused: nothing typed is lost and the quantity box is at fault.
        QCOMPARE(c.document().lineCount(), 0);
        QCOMPARE(m_prompt.messages.size(), 1);
        QVERIFY(c.panelOpen());
        QCOMPARE(c.lineEntry().quantityText, qty);
        QCOMPARE(c.lineEntry().codeText, product);
        // The refusal points back at the quantity box.
        QCOMPARE(c.lineRefusedAt(), LineField::Quantity);
    }
}

// Runs the tests without a GUI application. The moc output is included here because the Q_OBJECT
// class is declared in this file; the slot definitions after this point still belong to the class
// declared above.
QTEST_GUILESS_MAIN(TestDocumentController)
#include "tst_documentcontroller.moc"

void TestDocumentController::deleteLine_data()
{
    // state is new (never saved), edit (saved then edited) or browse (saved, not edited); yes
    // answers the delete question.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("linesLeft");
    const QStringList none;
    QTest::newRow("new document, Yes: plain-delete notice, line gone") << "new" << true << QStringList{Messages::deletePlain()} << 1;
    QTest::newRow("new document, No: kept") << "new" << false << none << 2;
    QTest::newRow("saved document edited, Yes: no notice, line gone") << "edit" << true << none << 1;
    QTest::newRow("browsing, Yes: nothing deleted") << "browse" << true << none << 2;
}

void TestDocumentController::deleteLine()
{
    QFETCH(QString, state);
    QFETCH(bool, yes);
    QFETCH(QStringList, notices);
    QFETCH(int, linesLeft);
    Window w = open(1);
    DocumentController &c = *w.c;
    fillNew(c);
    QVERIFY(addProductLine(c, "P002", "1"));
    // Total with both lines, taken before any save, to tell afterwards whether the line was really
    // removed.
    const qint64 withBoth = c.totals().sum;
    if (state != "new") {
        // Empty head, so the save asks for a first number.
        m_prompt.inputAnswers.enqueue(QString("000001"));
        QVERIFY(c.save().saved);
        if (state == "edit")
            QVERIFY(c.edit());
    }
    // Keeps only what the delete raises.
    m_prompt.clear();
    m_prompt.answers.enqueue(yes);
    c.deleteLine(1);
    // The question is asked in every state, even while browsing.
    QCOMPARE(m_prompt.questions, QStringList{Messages::deleteLineQuestion()});
    QCOMPARE(m_prompt.messages, notices);
    // Only the new and edited documents lose the line when the answer is Yes.
    QCOMPARE(c.document().lineCount(), linesLeft);
    // The total falls only when the line is gone.
    QCOMPARE(c.totals().sum < withBoth, linesLeft == 1);
}

void TestDocumentController::codeBoxThenLookup_data()
{
    QTest::addColumn<int>("mode");
    // The indicator shown when the code box is entered; quantity is the default put into the
    // quantity box then.
    QTest::addColumn<int>("indicator");  // on entering the code box
    QTest::addColumn<QString>("quantity");
    using I = LineEntry::Indicator;
    QTest::newRow("sale: blue, quantity 1") << 1 << int(I::Blue) << "1";
    QTest::newRow("vat purchase: blue, quantity 1") << 4 << int(I::Blue) << "1";
    QTest::newRow("purchase order: green until looked up") << 5 << int(I::Green) << "1";
    // In a quotation, entering the code box sets neither indicator nor quantity.
    QTest::newRow("quotation: left as it was") << 9 << int(I::None) << "";
}

void TestDocumentController::codeBoxThenLookup()
{
    QFETCH(int, mode);
    QFETCH(int, indicator);
    QFETCH(QString, quantity);
    Window w = open(mode);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    // Puts the product list on a product without typing a code.
    c.lineEntry().cursorName = "ยาสีฟัน";
    c.codeBoxEntered();
    QCOMPARE(int(c.lineEntry().indicator), indicator);
    QCOMPARE(c.lineEntry().quantityText, quantity);
    // The product the list stands on is not shown under an empty code.
    QVERIFY(c.lineEntry().nameText.isEmpty());
    c.lineEntry().codeText = "P001";
    QVERIFY(c.lookupProduct());
    // After a lookup of a stock-tracked product, every mode shows blue and the stock flag 1.
    QCOMPARE(c.lineEntry().indicator, LineEntry::Indicator::Blue);
    QCOMPARE(c.lineEntry().stockFlag, QString("1"));
    c.lineEntry().quantityText = "2";
    QVERIFY(c.acceptLine());
    // The accepted line carries the mode's stock mark as its stock posting.
    QCOMPARE(c.document().line(0).stkPost, std::optional<double>(modeInfo(mode)->stockMark));
}

void TestDocumentController::freeTextLine_data()
{
    QTest::addColumn<int>("mode");
    // Totals hold scaled integers: a unit price of 1.0 taxed at 10% gives 0.1, held as 1000, and
    // at 7% gives 700.
    QTest::addColumn<QString>("cursor");  // where the product list stands; empty: an empty list
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("tax");
    // In a VAT document, a free-text line takes the tax rate of the product the list stands on.
    QTest::newRow("VAT: the rate of the product the list stands on") << 2 << "P010" << 10.0 << qint64(1000);
    // With no product to take a rate from, a VAT document uses its own rate rather than 0.
    QTest::newRow("VAT, empty product list: the document's rate, never 0") << 2 << "" << 7.0 << qint64(700);
    QTest::newRow("flat rate, empty product list: no tax") << 1 << "" << 0.0 << qint64(0);
}

void TestDocumentController::freeTextLine()
{
    QFETCH(int, mode);
    QFETCH(QString, cursor);
    QFETCH(double, rate);
    QFETCH(qint64, tax);
    // A product with its own rate of 10, for the list to stand on.
    QVERIFY(addProduct(db(), "P010", "ค่าติดตั้ง", 500, 0, 0, "1", 10));
    Window w = open(mode);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    // An empty cursor code stands for an empty product list.
    c.lineEntry().cursorCode = cursor;
    c.lineEntry().codeText.clear();
    // An empty code looked up makes a free-text line instead of a refusal.
    QVERIFY(c.lookupProduct());
    QCOMPARE(c.lineEntry().kind, LineEntry::Kind::FreeText);
    QVERIFY(!c.lineEntry().stockBoxesShown);
    QVERIFY(!c.lineEntry().listEnabled);
    QCOMPARE(c.lineEntry().indicatorText(), QString(" ไม่ปรับ Stock สินค้า"));
    // Entering the name box of a free-text line proposes no price.
    c.nameBoxEntered();
    QVERIFY(c.lineEntry().priceText.isEmpty());
    c.lineEntry().nameText = "ค่าแรงช่าง";
    c.confirmFreeName();
    // Passing back through the code box must not turn the line into a stock-checked product line.
    c.codeBoxEntered();  // back through the code box: still no stock check
    QVERIFY(c.acceptLine());
    const LineValues &l = c.document().line(0);
    QCOMPARE(l.proNo, QString());
    QCOMPARE(l.proName, QString("ค่าแรงช่าง"));
    // Quantity and unit price both default to 1 when nothing was typed.
    QCOMPARE(l.proQty, 1.0);
    QCOMPARE(l.unitPrice, 1.0);
    QCOMPARE(l.proUnit, QString());
    QVERIFY(!l.stkPost);
    QCOMPARE(l.taxRate, rate);
    // Only mode 2 counts the line's tax in the totals; mode 1 shows 0 even though the rate was
    // taken.
    QCOMPARE(c.totals().tax, mode == 2 ? tax : qint64(0));
}

void TestDocumentController::saveRefusedBeforeNumbering_data()
{
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<bool>("salespeople");
    QTest::addColumn<QString>("message");
    QTest::addColumn<SaveField>("focus");
    // Neither refusal may use a number: both happen before the first-number prompt.
    QTest::newRow("no line: nothing to file, no number used") << false << true << Messages::saveNoLines() << SaveField::Lines;
    QTest::newRow("fresh register without salespeople names where to add one")
        << true << false << Messages::noSalespersonRegistered() << SaveField::Salesperson;
}

void TestDocumentController::saveRefusedBeforeNumbering()
{
    QFETCH(bool, withLine);
    QFETCH(bool, salespeople);
    QFETCH(QString, message);
    QFETCH(SaveField, focus);
    if (!salespeople)
        QVERIFY(exec(db(), "DELETE FROM Sale"));
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);
    if (salespeople)
        c.setSalesperson("001");
    if (withLine)
        QVERIFY(addProductLine(c, "P001", "1"));
    const SaveOutcome r = c.save();
    QVERIFY(!r.saved);
    QCOMPARE(r.focus, focus);
    QCOMPARE(m_prompt.messages, QStringList{message});
    // No first-number prompt, so nothing of the head's numbering is used up.
    QVERIFY(m_prompt.inputs.isEmpty());  // the first number was never asked
    QCOMPARE(c.action(), Action::Add);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
}

void TestDocumentController::registersFollowed()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    // The standard registers hold two salespeople.
    QCOMPARE(c.salespeople().size(), 2);
    QVERIFY(addSalesperson(db(), "003", "สมหญิง ขายเก่ง"));
    // SCALE2 changes behind the window; it shows in settings().scale[1].
    QVERIFY(exec(db(), "UPDATE scale SET SCALE2 = 3"));
    // Changes to the registers show only after these reloads; the window does not watch the
    // tables.
    QVERIFY(c.reloadSalespeople());
    QVERIFY(c.reloadPriceLevels());
    QCOMPARE(c.salespeople().size(), 3);
    QCOMPARE(c.salespeople().last().name, QString("สมหญิง ขายเก่ง"));
    QCOMPARE(c.settings().scale[1].value_or(0), 3.0);
}

void TestDocumentController::settingsTakeEffectWithoutRestart_data()
{
    // Whether a new document is open when the settings change.
    QTest::addColumn<bool>("entering"); // a new document is being entered when they change
    QTest::newRow("browsing: at once") << false;
    QTest::newRow("entering: the document keeps its head, the next takes the new one") << true;
}

// The settings window saved a new prefix: the open window numbers by it
// without a restart.
void TestDocumentController::settingsTakeEffectWithoutRestart()
{
    QFETCH(bool, entering);
    QVERIFY(addHeader(db(), "Invoice", "SALE1000001"));
    Window w = open(1);
    DocumentController &c = *w.c;
    QCOMPARE(c.head(), QString("SALE1"));
    // A document entered before the change keeps its old head.
    if (entering)
        fillNew(c);
    QVERIFY(exec(db(), "UPDATE Orvansys SET PREFIX1 = 'SHOP'"));
    // Tells the open window to read the settings again.
    c.settingsChanged();
    if (entering) {
        QCOMPARE(c.head(), QString("SALE1"));
        QVERIFY(c.save().saved);
        // The head already holds SALE1000001, so the next number follows with no first-number
        // prompt.
        QCOMPARE(c.currentNumber(), QString("SALE1000002"));
    }
    // Once nothing is being entered, the window numbers by the new prefix.
    QCOMPARE(c.head(), QString("SHOP1"));
    QVERIFY(c.add());
    QCOMPARE(c.action(), Action::Add);
}

void TestDocumentController::byNameWritesCode()
{
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    // In by-name mode the code box holds a product name.
    c.lineEntry().searchByName = true;
    c.lineEntry().codeText = "ยาสีฟัน";
    QVERIFY(c.lookupProduct());
    c.lineEntry().quantityText = "1";
    QVERIFY(c.acceptLine());
    // The line stores the found product's code and not the typed name.
    QCOMPARE(c.document().line(0).proNo, QString("P002"));
    QCOMPARE(c.document().line(0).proName, QString("ยาสีฟัน"));
}

void TestDocumentController::acceptRefused_data()
{
    // An empty code means P001 is typed but never looked up.
    QTest::addColumn<QString>("code");  // empty: never looked up
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");  // empty: as proposed
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("messages");
    const QString bad = Messages::badNumber();
    QTest::newRow("never looked up") << "" << "1" << "" << "0" << QStringList{Messages::nothingLookedUp()};
    QTest::newRow("code not found") << "X99" << "1" << "" << "0"
                                    << QStringList{Messages::productNotFound(), Messages::nothingLookedUp()};
    QTest::newRow("price not a number") << "P001" << "1" << "2 5" << "0" << QStringList{bad};
    QTest::newRow("discount not a number") << "P001" << "1" << "" << "ten" << QStringList{bad};
    // Below the first price level, quantityConfirmed leaves no price, so accepting finds no number
    // to read.
    QTest::newRow("price emptied below the first level") << "P001" << "0.5" << "" << "0" << QStringList{bad};
}

void TestDocumentController::acceptRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QStringList, messages);
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    c.lineEntry().codeText = code.isEmpty() ? QString("P001") : code;
    if (!code.isEmpty())
        c.lookupProduct();
    c.lineEntry().quantityText = quantity;
    c.quantityConfirmed();
    // The typed price is set after quantityConfirmed, so it replaces whatever price the quantity
    // proposed.
    if (!price.isEmpty())
        c.lineEntry().priceText = price;
    c.lineEntry().discountText = discount;
    QVERIFY(!c.acceptLine());
    QCOMPARE(m_prompt.messages, messages);
    // Every refusal leaves the panel open and adds no line.
    QVERIFY(c.panelOpen());
    QCOMPARE(c.document().lineCount(), 0);
}

void TestDocumentController::stockWhileEditing_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("accepted");
    // P002 has 2 on hand and the save takes both. Kept at 2, the line passes because the filed 2
    // count back.
    QTest::newRow("filed line of 2 kept at 2 with on-hand 0") << false << "2" << true;
    // Raising the line to 3 needs one more unit than there is.
    QTest::newRow("filed line raised to 3: refused, panel stays") << false << "3" << false;
    // A line appended during the edit has no filed quantity to count back, and 1 is more than the
    // 0 on hand.
    QTest::newRow("line appended in the edit has nothing filed") << true << "1" << false;
}

void TestDocumentController::stockWhileEditing()
{
    QFETCH(bool, append);
    QFETCH(QString, quantity);
    QFETCH(bool, accepted);
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);
    c.setSalesperson("001");
    QVERIFY(addProductLine(c, "P002", "2"));  // on-hand 2
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
    QVERIFY(c.edit());
    QVERIFY(append ? c.beginNewLine() : c.beginEditLine(0));
    c.lineEntry().codeText = "P002";
    QVERIFY(c.lookupProduct());
    // Only the filed line remembers a previous quantity.
    QCOMPARE(c.lineEntry().previousQuantity, append ? 0.0 : 2.0);
    c.lineEntry().quantityText = quantity;
    QCOMPARE(c.acceptLine(), accepted);
    QCOMPARE(m_prompt.messages, accepted ? QStringList{} : QStringList{Messages::notEnoughStock()});
    QCOMPARE(c.panelOpen(), !accepted);
    // The document keeps its single line either way: a refused new line is never added.
    QCOMPARE(c.document().lineCount(), 1);
}

void TestDocumentController::cellTypedReprices_data()
{
    // Column 3 is the quantity, 5 the unit price and 6 the discount; price is the line's expected
    // amount.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price");
    // Three units at 45.5 give 136.5.
    QTest::newRow("quantity 3") << 3 << "3" << 136.5;
    QTest::newRow("unit price 40") << 5 << "40" << 40.0;
    // A 10 percent discount on 45.5 gives 40.95.
    QTest::newRow("discount 10") << 6 << "10" << 40.95;
    // Text that is not a number is refused and leaves the line at 45.5.
    QTest::newRow("quantity not a number refused") << 3 << "x" << 45.5;
}

void TestDocumentController::cellTypedReprices()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(double, price);
    // Enough on hand for the typed quantity: the save checks stock.
    QVERIFY(exec(db(), "UPDATE Product SET PRO_TOTAL = 10 WHERE PRO_NO = 'P002'"));
    Window w = open(1);
    DocumentController &c = *w.c;
    QVERIFY(c.add());
    QCOMPARE(c.enterPartyCode("00012"), PartyCodeResult::Found);
    c.setSalesperson("001");
    QVERIFY(addProductLine(c, "P002", "1"));
    // Reads the text the way the cell does, so the expected result follows the parser.
    const bool number = Text::ReadDouble(text).has_value();
    // setCell returns whether the text was taken; a refusal shows badNumber.
    QCOMPARE(c.setCell(0, column, text), number);
    QCOMPARE(m_prompt.messages, number ? QStringList{} : QStringList{Messages::badNumber()});
    QCOMPARE(c.document().line(0).price, price);
    // With a single line, the document total equals the line amount in stored units.
    QCOMPARE(c.totals().sum, fromStored(price));
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
    QString error;
    // The stored total matches the line amount.
    QCOMPARE(Data::Sql::scalar(db(), "SELECT SUM_TOTAL FROM Invoice", {}, &error)->toDouble(), price);
}

void TestDocumentController::unreadableBillDiscount_data()
{
    QTest::addColumn<QString>("text");
    // An empty box counts as unreadable too, not as zero.
    QTest::newRow("emptied box") << "";
    QTest::newRow("letter in the number") << "4o";
}

void TestDocumentController::unreadableBillDiscount()
{
    QFETCH(QString, text);
    Window w = open(1);
    DocumentController &c = *w.c;
    fillNew(c);
    const Totals before = c.totals();
    // Typing unreadable text does not touch the totals; the save then refuses it.
    c.billDiscountTyped(text);
    // Clears anything raised while typing, so only the save's message is compared.
    m_prompt.clear();
    const SaveOutcome r = c.save();
    QVERIFY(!r.saved);
    // The refusal sends focus to the bill discount box.
    QCOMPARE(r.focus, SaveField::BillDiscount);
    QCOMPARE(m_prompt.messages, QStringList{Messages::billDiscountUnreadable()});
    QCOMPARE(c.totals(), before);
    QCOMPARE(c.action(), Action::Add);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
    // A readable discount typed again lets the same document save, numbered with the queued first
    // number.
    c.billDiscountTyped("4");
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QVERIFY(c.save().saved);
}
