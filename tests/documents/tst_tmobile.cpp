/*
 * Drives the document window for each document mode through its keyboard and mouse paths, checking
 * what it shows, what it files in the test database and what the printed form carries. Each test
 * opens a fresh window on a reset database holding the standard registers. A scripted prompt
 * stands in for message boxes: the tests read the messages and questions it records and queue the
 * answers it gives. Most tests work through named child widgets, and some call the window's
 * controller directly to set up a state quickly. Setting VELMORA_SHOTS makes the tests save
 * screenshots along the way.
 */
#include "data/appstate.h"
#include "common/layoutcheck.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "documents/messages.h"
#include "documents/tmobile.h"
#include "documents/tpoke.h"
#include "fixtures.h"
#include "documents/paymentfigures.h"
#include "printing/forms/printjob.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Documents;
using namespace Fixtures;

// Test class whose slots run in declaration order; the data functions feed one row per document
// mode or per scenario to their matching tests.
class TestTmobile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        // Every test starts from a freshly reset database, so numbers such as SVAT2000001 or the
        // customer count of 3 do not depend on earlier tests.
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(standardRegisters(m_db.connection().db()));
        // Clearing the prompt empties its recorded messages, so each test's checks on the message
        // list see only what that test caused.
        m_prompt.clear();
    }
    void opensInMode_data();
    void opensInMode();
    void entersAndSavesASale();
    void enterWalksGridColumns();
    void panelEnterOrder();
    void billDiscountRefusedOnce();
    void printRequest();
    void cashDrawerWindowReportsMissingPort();
    void freeTextLineSavedAsShown_data();
    void freeTextLineSavedAsShown();
    void noConnectionNoCrash();
    void listBoxesConfirmOnEnterOnly();
    void stockRefusalKeepsTheLine();
    void partyPagesByKeyboard();
    void documentSearchShowsEveryDocument();
    void documentSearchTakesPrintedNumber_data();
    void documentSearchTakesPrintedNumber();
    void salespersonNeededBeforeLines();
    void linePanelOpensClean();
    void linePanelPrice_data();
    void linePanelPrice();
    void listsFollowTheRegisters();
    void boxesStopAtFieldWidth();
    void layoutInEveryState_data();
    void layoutInEveryState();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();

private:
    // A document window of the mode, shown, for a user of level 1.
    static std::unique_ptr<Tmobile> openWindow(App::AppState &state, int mode, QSize size = QSize())
    {
        // Level 1 is the user level all tests run at, except printRequest, which builds its own
        // window at level 4.
        state.setUserLevel(1);
        state.docMode = mode;
        auto w = std::make_unique<Tmobile>(state);
        // A default QSize is invalid, so callers that pass no size keep the window's own default
        // size.
        if (size.isValid())
            w->resize(size);
        w->show();
        return w;
    }
    static QString focused()
    {
        // Returns an empty name when nothing has focus, so comparisons fail with a readable value
        // instead of dereferencing null.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        // Looks the child up by object name anywhere below the window, so widgets on hidden
        // stacked pages or panels are found too.
        T *c = w.findChild<T *>(QLatin1String(name));
        // A missing name only logs a warning and returns null; the caller's next use of the
        // pointer is where the test then stops.
        if (!c)
            qWarning("no child %s", name);
        return c;
    }
    void shot(QWidget &w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
        // With the variable unset no image is written, so screenshots cost nothing in normal runs.
        if (!dir.isEmpty()) {
            // Without this the grab could show the layout from before the latest show or hide
            // calls.
            QCoreApplication::processEvents();  // pending layout after shows and hides
            w.grab().save(dir + "/" + name + ".png");
        }
    }
    // The test database; its connection is what the window under test and the fixture helpers both
    // use.
    TestDb m_db;
    // Records every message and question the window raises and answers questions from its choices
    // queue.
    ScriptedPrompt m_prompt;
};

void TestTmobile::opensInMode_data()
{
    QTest::addColumn<int>("mode");
    // One row per document mode, named after the mode number.
    for (int m : documentModes())
        QTest::newRow(qPrintable(QString("mode %1").arg(m))) << m;
}

void TestTmobile::opensInMode()
{
    QFETCH(int, mode);
    // Seeds one header so the window has a document to browse: modes 1 and 2 use Invoice, 3 and 4
    // Order0, 5 Tmpord and the rest Quotation, each with the mode's own prefix. For mode 2 the
    // number is SVAT2000007, five letters, the mode digit and six digits, which is the 11
    // characters checked below.
    QVERIFY(addHeader(m_db.connection().db(), mode <= 2 ? "Invoice" : mode <= 4 ? "Order0" : mode == 5 ? "Tmpord" : "Quotation",
                      (mode == 1 ? "SALE1" : mode == 2 ? "SVAT2" : mode == 3 ? "BUYS3" : mode == 4 ? "BVAT4" : mode == 5 ? "TORD5" : "TQUO9")
                          + QString("000007")));
    App::AppState state;
    const auto window = openWindow(state, mode, QSize(1000, 680));
    Tmobile &w = *window;
    QVERIFY(state.docWindowOpen);
    QCOMPARE(w.windowTitle(), modeInfo(mode)->caption);
    // The window is expected to open on the seeded document, and to publish its number to the
    // shared state.
    QCOMPARE(w.findChild<QLineEdit *>("number")->text().size(), 11);
    QCOMPARE(state.currentDocNo, w.findChild<QLineEdit *>("number")->text());
    const ModeInfo &m = *modeInfo(mode);
    // Each of the three print buttons is expected to be shown exactly when the mode's table says
    // so, and to carry that mode's caption.
    for (int i = 0; i < 3; ++i) {
        auto *b = w.findChild<QPushButton *>(QString("print%1").arg(i + 1));
        QCOMPARE(b->isVisible(), m.print[i].shown);
        if (m.print[i].shown)
            QCOMPARE(b->text(), m.print[i].caption);
    }
    QCOMPARE(w.findChild<QLineEdit *>("billDiscount")->isVisible(), m.billDiscountShown);
    QVERIFY(w.findChild<QLineEdit *>("partyCode")->isReadOnly());
    QVERIFY(!w.findChild<QPushButton *>("delete")->isVisible());
    shot(w, QString("tmobile-mode%1-browse").arg(mode));

    // The "รวม" button acts in sales and purchases only; the word in the bar always.
    auto *payment = w.findChild<QFrame *>("paymentPanel");
    // In modes where the payment button does not act, the click must leave the panel hidden; the
    // sum word below opens it in every mode.
    w.findChild<QPushButton *>("payment")->click();
    QCOMPARE(payment->isVisible(), m.paymentButtonActs);
    if (m.paymentButtonActs)
        QCOMPARE(w.findChild<QLabel *>("moneyCaption")->text(), m.moneyCaption);
    w.findChild<QToolButton *>("sumWord")->click();
    QVERIFY(payment->isVisible());
    shot(w, QString("tmobile-mode%1-payment").arg(mode));
    payment->hide();

    // Add, then a new line, then the code P001 and Return: the panel's captions and looked-up
    // price depend on the mode.
    w.findChild<QPushButton *>("add")->click();
    w.findChild<QPushButton *>("lineAdd")->click();
    auto *lineCode = w.findChild<QLineEdit *>("lineCode");
    lineCode->setText("P001");
    QTest::keyClick(lineCode, Qt::Key_Return);
    QCOMPARE(w.findChild<QLabel *>("quantityCaption")->text(), m.quantityCaption);
    QCOMPARE(w.findChild<QLabel *>("priceCaption")->text(), m.priceCaption);
    // The expected price is 25 in sale modes and in mode 9, and 18 in the others.
    QCOMPARE(w.findChild<QLineEdit *>("price")->text(), QString(m.isSale() || mode == 9 ? "25" : "18"));
    shot(w, QString("tmobile-mode%1-line-panel").arg(mode));
    // No step of the walk may have raised a message.
    QVERIFY(m_prompt.messages.isEmpty());
}

void TestTmobile::entersAndSavesASale()
{
    App::AppState state;
    // Mode 2 is taken here, which adds the 7 percent on top in the expected sum below.
    const auto window = openWindow(state, 2, QSize(1000, 680));
    Tmobile &w = *window;
    shot(w, "tmobile-mode2-empty");
    w.findChild<QPushButton *>("add")->click();
    auto *code = w.findChild<QLineEdit *>("partyCode");
    QVERIFY(!code->isReadOnly());
    // While entering an unsaved document the first print button is expected to be disabled.
    QVERIFY(!w.findChild<QPushButton *>("print1")->isEnabled());
    code->setText("00012");
    QTest::keyClick(code, Qt::Key_Return);
    // Taking the party by code is expected to fill a 10-character due date.
    QCOMPARE(w.findChild<QLineEdit *>("due")->text().size(), 10);
    auto *sales = w.findChild<QComboBox *>("salesperson");
    // Index 1 is the first real salesperson; Enter on the box, not the index change, opens the
    // panel, so the wait below is needed.
    sales->setCurrentIndex(1);
    QTest::keyClick(sales, Qt::Key_Return);  // opens the line panel for a new document
    QTRY_VERIFY(w.controller()->panelOpen());
    auto *lineCode = w.findChild<QLineEdit *>("lineCode");
    lineCode->setText("P002");
    QTest::keyClick(lineCode, Qt::Key_Return);
    auto *qty = w.findChild<QLineEdit *>("quantity");
    qty->setText("1");
    QTest::keyClick(qty, Qt::Key_Return);
    w.findChild<QLineEdit *>("discount")->setText("10");
    shot(w, "tmobile-mode2-line-panel");
    w.findChild<QPushButton *>("accept")->click();
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
    QCOMPARE(w.findChild<QTableWidget *>("lines")->rowCount(), 1);
    // 40.95 plus 7 percent is 40.95 + 2.8665 = 43.8165, shown rounded to two places as 43.82.
    QCOMPARE(w.findChild<QLabel *>("sum")->text(), QString("43.82"));  // 40.95 + 7 %
    shot(w, "tmobile-mode2-entering");
    w.findChild<QPushButton *>("save")->click();
    QCOMPARE(w.controller()->action(), Action::Normal);
    // The first document saved in mode 2 on a fresh database is expected to get the number
    // SVAT2000001.
    QCOMPARE(w.findChild<QLineEdit *>("number")->text(), QString("SVAT2000001"));
    QVERIFY(w.findChild<QPushButton *>("print1")->isEnabled());
    w.findChild<QPushButton *>("payment")->click();
    auto *money = w.findChild<QLineEdit *>("money");
    money->setText("100");
    QTest::keyClick(money, Qt::Key_Return);
    // Paying 100 against 43.82 leaves 56.18 as change.
    QCOMPARE(w.findChild<QLabel *>("change")->text(), QString("56.18"));
    shot(w, "tmobile-mode2-saved-payment");
}

void TestTmobile::enterWalksGridColumns()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    // Builds the one-line document through the controller instead of the panel, so the test only
    // exercises the grid's key handling.
    DocumentController &c = *w.controller();
    QVERIFY(c.add());
    QVERIFY(c.beginNewLine());
    c.lineEntry().codeText = "P002";
    QVERIFY(c.lookupProduct());
    c.lineEntry().quantityText = "1";
    QVERIFY(c.acceptLine());
    auto *grid = w.findChild<QTableWidget *>("lines");
    QCOMPARE(grid->rowCount(), 1);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QList<int> walked;
    for (int i = 0; i < 6; ++i) {
        // Each Return moves one column to the right within the row; after column 5 it wraps back
        // to column 0, giving the expected list 1, 2, 3, 4, 5, 0.
        QTest::keyClick(grid, Qt::Key_Return);
        walked << grid->currentColumn();
    }
    QCOMPARE(walked, (QList<int>{1, 2, 3, 4, 5, 0}));
    // From column 7, past the columns Return walks through, Enter is expected to go back to column
    // 0 on the same row.
    grid->setCurrentCell(0, 7);
    QTest::keyClick(grid, Qt::Key_Enter);
    QCOMPARE(grid->currentColumn(), 0);
    QCOMPARE(grid->currentRow(), 0);
}

void TestTmobile::panelEnterOrder()
{
    App::AppState state;
    const auto window = openWindow(state, 1, QSize(1000, 680));
    Tmobile &w = *window;
    // Focus checks only mean something once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QPushButton *>("add")->click();
    w.findChild<QPushButton *>("lineAdd")->click();
    // Local copy of the focused helper; it gives the same result as the class member.
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    auto *lineCode = w.findChild<QLineEdit *>("lineCode");
    auto *quantity = w.findChild<QLineEdit *>("quantity");
    QCOMPARE(focused(), QString("lineCode"));
    // A new line is expected to start with a quantity of 1 already in the box.
    QCOMPARE(quantity->text(), QString("1"));  // entering the code box
    QTest::keyClicks(lineCode, "P001");
    QStringList walked;
    // Five Returns from the code box walk attrib, attrib2, quantity, price and discount in that
    // order.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walked << focused();
    }
    QCOMPARE(walked, (QStringList{"attrib", "attrib2", "quantity", "price", "discount"}));
    QCOMPARE(w.findChild<QLineEdit *>("price")->text(), QString("25"));
    // Return on discount moves to the accept button, and Return there accepts the line, giving a
    // sum of 25.00 for one P001 at 25.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), QString("accept"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!w.controller()->panelOpen());
    QCOMPARE(w.findChild<QLabel *>("sum")->text(), QString("25.00"));

    // A free-text line after a product looked up in the same panel.
    w.findChild<QPushButton *>("lineAdd")->click();
    QTest::keyClicks(lineCode, "P002");
    QTest::keyClick(lineCode, Qt::Key_Return);
    // After looking up P002, the code box is emptied and Return pressed, which turns the line into
    // free text and moves to the free name box.
    lineCode->setFocus();
    lineCode->clear();
    QTest::keyClick(lineCode, Qt::Key_Return);
    auto *freeName = w.findChild<QLineEdit *>("freeName");
    QCOMPARE(focused(), QString("freeName"));
    QVERIFY(freeName->text().isEmpty());
    // A free-text line has no stock, so the on-hand box is hidden.
    QVERIFY(!w.findChild<QLineEdit *>("onHand")->isVisible());
    freeName->setText("ค่าส่ง");
    QTest::keyClick(freeName, Qt::Key_Return);
    QCOMPARE(quantity->text(), QString("1"));
    w.findChild<QPushButton *>("accept")->click();
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
    QCOMPARE(w.controller()->document().line(1).proName, QString("ค่าส่ง"));
    // The free-text line takes its cutStock value from the product the list still stands on, P002.
    QCOMPARE(w.controller()->document().line(1).cutStock, QString("1"));  // the list stood on P002
}

void TestTmobile::billDiscountRefusedOnce()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QPushButton *>("add")->click();
    auto *code = w.findChild<QLineEdit *>("partyCode");
    code->setText("00012");
    QTest::keyClick(code, Qt::Key_Return);
    w.controller()->setSalesperson("001");
    auto *discount = w.findChild<QLineEdit *>("billDiscount");
    discount->setFocus();
    // "4o" has a letter in place of a digit, so the discount cannot be read.
    discount->setText("4o");
    auto *save = w.findChild<QPushButton *>("save");
    // A real mouse click makes the discount box lose focus as it would for a user; the test
    // expects exactly one message, not one from leaving the box and another from saving.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::billDiscountUnreadable()});
    // The refused save leaves the window entering the new document.
    QCOMPARE(w.controller()->action(), Action::Add);
}

void TestTmobile::printRequest()
{
    QVERIFY(addHeader(m_db.connection().db(), "Quotation", "TQUO9000003"));
    App::AppState state;
    // At level 4 the edit button is expected to be hidden.
    state.setUserLevel(4);
    state.docMode = 9;
    Tmobile w(state);
    int seenMode = 0, seenKind = -1;
    QString seenNo;
    // The hook replaces the real print job; it records what the state held at the moment of
    // printing.
    w.setPrintHook([&](App::AppState &s, QWidget *) {
        seenMode = s.docPrintMode;
        seenKind = s.docKind;
        seenNo = s.currentDocNo;
    });
    w.show();
    QVERIFY(!w.findChild<QPushButton *>("edit")->isVisible());
    w.findChild<QPushButton *>("print1")->click();
    // For mode 9 the print call is expected to see print mode 6 and kind 1, the number of the
    // document on screen, and to put the print mode back to 9 afterwards.
    QCOMPARE(seenMode, 6);
    QCOMPARE(seenKind, 1);
    QCOMPARE(seenNo, QString("TQUO9000003"));
    QCOMPARE(state.docPrintMode, 9);
}

void TestTmobile::cashDrawerWindowReportsMissingPort()
{
    // HOME is pointed at a path that does not exist before the drawer window is built.
    qputenv("HOME", QByteArray("/nonexistent-home"));
    App::AppState state;
    // COM_PORT 2 is expected to map to the device /dev/ttyS1, one below the port number.
    QVERIFY(Fixtures::exec(m_db.connection().db(), "UPDATE Orvansys SET COM_PORT = '2'"));
    TPoke poke(state);
    QCOMPARE(poke.windowTitle(), QString("Orvanta_CashDrawer"));
    QCOMPARE(poke.device(), QString("/dev/ttyS1"));
    poke.show();
    shot(poke, "tpoke");
    // On a machine where the port does open, nothing else is checked; otherwise exactly one
    // message naming COM2 is expected and opening the drawer sends no bytes.
    if (!poke.portOpen()) {
        QCOMPARE(m_prompt.messages.size(), 1);
        QVERIFY(m_prompt.messages.first().startsWith("เปิดพอร์ต COM2"));
        poke.openDrawer();
        QCOMPARE(poke.bytesSent(), 0);
    }
}

void TestTmobile::freeTextLineSavedAsShown_data()
{
    QTest::addColumn<int>("mode");
    // Same mode rows as opensInMode_data.
    for (int m : documentModes())
        QTest::newRow(qPrintable(QString("mode %1").arg(m))) << m;
}

// The clerk's way through a fresh window: party, salesperson by arrow and
// Enter, an empty code box and Enter for a free-text line. The line is taxed at
// the rate of the product the list shows selected, and what the totals bar
// shows is what is filed and what the form prints.
void TestTmobile::freeTextLineSavedAsShown()
{
    QFETCH(int, mode);
    const ModeInfo &m = *modeInfo(mode);
    App::AppState state;
    const auto window = openWindow(state, mode, QSize(1024, 600));
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    auto *party = child<QLineEdit>(w, "partyCode");
    QCOMPARE(focused(), QString("partyCode"));
    QTest::keyClicks(party, "00012");
    QTest::keyClick(party, Qt::Key_Return);
    QCOMPARE(focused(), QString("salesperson"));
    auto *sales = child<QComboBox>(w, "salesperson");
    // Down selects the first salesperson, 001, but must not open the line panel.
    QTest::keyClick(sales, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(!w.controller()->panelOpen());  // an arrow only chooses
    QCOMPARE(sales->currentData().toString(), QString("001"));
    QTest::keyClick(sales, Qt::Key_Return);
    // The panel opens through a queued step, hence the waits for it and for the focus.
    QTRY_VERIFY(w.controller()->panelOpen());
    QTRY_COMPARE(focused(), QString("lineCode"));
    // The Enter that chose the salesperson must not also act on the empty code box; the line is
    // still of no kind.
    QCOMPARE(w.controller()->lineEntry().kind, LineEntry::Kind::None);  // the Enter was not carried on
    shot(w, QString("mode%1-panel").arg(mode));
    // Return in an empty code box starts a free-text line.
    QTest::keyClick(child<QLineEdit>(w, "lineCode"), Qt::Key_Return);
    QCOMPARE(focused(), QString("freeName"));
    auto *freeName = child<QLineEdit>(w, "freeName");
    freeName->setText("ค่าบริการติดตั้ง");
    QTest::keyClick(freeName, Qt::Key_Return);
    QCOMPARE(focused(), QString("quantity"));
    // Return on quantity keeps its default of 1 and moves on to price.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *price = child<QLineEdit>(w, "price");
    QCOMPARE(focused(), QString("price"));
    price->setText("1000");
    QTest::keyClick(price, Qt::Key_Return);
    // Return on price moves to discount, the next Return to accept, and the one after that accepts
    // the line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), QString("accept"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
    QVERIFY(!w.controller()->panelOpen());
    // The free-text line takes the 7 percent rate of P001, the product the list stands on.
    QCOMPARE(w.controller()->document().line(0).taxRate, 7.0);  // P001 stands selected
    const QString shownSum = child<QLabel>(w, "sum")->text();
    const QString shownTax = child<QLabel>(w, "tax")->text();
    // VAT modes add 7 percent on top: 1000 plus 70 is 1,070.00; the other modes show 1,000.00 and
    // 0.00 tax.
    QCOMPARE(shownSum, QString(m.isVat() ? "1,070.00" : "1,000.00"));
    QCOMPARE(shownTax, QString(m.isVat() ? "70.00" : "0.00"));

    child<QPushButton>(w, "save")->click();
    // The prompt's messages are printed on failure to show why the save did not finish.
    QVERIFY2(w.controller()->action() == Action::Normal, qPrintable(m_prompt.messages.join('|')));
    const QString number = w.controller()->currentNumber();
    QString error;
    const QSqlDatabase db = m_db.connection().db();
    // Reads each stored total back from the mode's header table and formats it the way the bar
    // does, so stored and shown values must round to the same text.
    for (const auto &[field, shown] : {std::pair{"SUM_TOTAL", shownSum}, std::pair{"TAX", shownTax}}) {
        const auto stored = Data::Sql::scalar(db, QString("SELECT %1 FROM %2 WHERE INV_NO = :n").arg(field, m.headerTable),
                                              {{"n", number}}, &error);
        QVERIFY2(stored, qPrintable(error));
        QCOMPARE(formatAmount(fromStored(stored->toDouble())), shown);
    }
    // Saving re-reads the document, so the sum must still show the same text afterwards.
    QCOMPARE(child<QLabel>(w, "sum")->text(), shownSum);  // re-read after the save
    // Exactly one line of the mode's line table is expected to be filed at rate 7.
    QCOMPARE(Fixtures::count(db, QString("SELECT count(*) FROM %1 WHERE TAX_RATE = 7").arg(m.lineTable)), 1);

    if (m.print[0].shown) {
        // Mode 9 prints through print mode 6, the same mapping printRequest checks; the form's
        // grand total and, in VAT modes, its tax total must match the bar.
        const Forms::Preparation p = Forms::prepareForm(db, Forms::PrintRequest{number, mode == 9 ? 6 : mode, 1});
        QVERIFY2(p.form, qPrintable(p.message));
        const Forms::TotalRow *grand = p.form->content.total(Forms::TotalRole::Grand);
        QVERIFY(grand);
        QCOMPARE(grand->amount, shownSum);
        if (m.isVat()) {
            QVERIFY(p.form->content.total(Forms::TotalRole::Tax));
            QCOMPARE(p.form->content.total(Forms::TotalRole::Tax)->amount, shownTax);
        }
    }
}

void TestTmobile::noConnectionNoCrash()
{
    // The alias is saved so it can be put back as soon as the window has tried to connect.
    const QByteArray alias = qgetenv("VELM30");
    // Pointing the alias at a file in a folder that does not exist makes the connection fail.
    qputenv("VELM30", QDir::temp().filePath("velmora-missing/none.db").toUtf8());
    App::AppState state;
    state.setUserLevel(1);
    state.docMode = 2;
    {
        Tmobile w(state);
        w.show();
        // Restored right after the window is built, so later tests connect normally.
        qputenv("VELM30", alias);
        // The failed connection is expected to raise one message and leave the window without a
        // controller.
        QCOMPARE(m_prompt.messages.size(), 1);
        QVERIFY(state.docWindowOpen);  // the main window restores this one
        QVERIFY(!w.controller());
        shot(w, "no-connection");
        // Only the exit button may be both enabled and visible.
        for (QPushButton *b : w.findChildren<QPushButton *>())
            QCOMPARE(b->isEnabled() && b->isVisible(), b->objectName() == "exit");
        // Clicking every other button and pressing Return in the grid and the party box must not
        // crash the controller-less window.
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
            if (b->objectName() != "exit")
                b->click();
        QTest::keyClick(child<QTableWidget>(w, "lines"), Qt::Key_Return);
        QTest::keyClick(child<QLineEdit>(w, "partyCode"), Qt::Key_Return);
        child<QPushButton>(w, "exit")->click();
        // Exit clears the open flag, and it stays clear once the window is destroyed at the end of
        // the block.
        QVERIFY(!state.docWindowOpen);
    }
    QVERIFY(!state.docWindowOpen);
}

void TestTmobile::listBoxesConfirmOnEnterOnly()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    auto *term = child<QComboBox>(w, "term");
    // The term box is focused directly so the key checks below start there.
    term->setFocus();
    QTest::keyClick(term, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(focused(), QString("term"));  // an arrow never jumps on
    QTest::keyClick(term, Qt::Key_Return);
    QTRY_COMPARE(focused(), QString("salesperson"));
    auto *sales = child<QComboBox>(w, "salesperson");
    // A one-notch wheel step down over the salesperson box; the test expects it to change nothing.
    QWheelEvent wheel(QPointF(5, 5), sales->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(sales, &wheel);
    QTest::keyClick(sales, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(!w.controller()->panelOpen());
    // Starting from index 0, only the arrow moved the box, to index 1.
    QCOMPARE(sales->currentIndex(), 1);  // the wheel changed nothing, the arrow one step
}

void TestTmobile::stockRefusalKeepsTheLine()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    child<QPushButton>(w, "lineAdd")->click();
    auto *code = child<QLineEdit>(w, "lineCode");
    // P002 has 2 on hand, so a quantity of 3 must be refused.
    QTest::keyClicks(code, "P002");  // on hand 2
    QTest::keyClick(code, Qt::Key_Return);
    auto *qty = child<QLineEdit>(w, "quantity");
    qty->setText("3");
    child<QLineEdit>(w, "attrib")->setText("SN-778");
    child<QPushButton>(w, "accept")->click();
    // The refusal must leave the panel open with focus on quantity and keep what was typed,
    // including the attribute.
    QCOMPARE(m_prompt.messages, QStringList{Messages::notEnoughStock()});
    QVERIFY(w.controller()->panelOpen());
    QCOMPARE(focused(), QString("quantity"));
    QCOMPARE(qty->text(), QString("3"));
    QCOMPARE(child<QLineEdit>(w, "attrib")->text(), QString("SN-778"));
    // Within stock the same line is accepted and keeps its attribute.
    qty->setText("2");
    child<QPushButton>(w, "accept")->click();
    QVERIFY(!w.controller()->panelOpen());
    QCOMPARE(w.controller()->document().line(0).attrib, QString("SN-778"));
}

void TestTmobile::partyPagesByKeyboard()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The window is expected to hold one stacked widget, whose pages the test follows by object
    // name.
    auto *pages = w.findChild<QStackedWidget *>();
    child<QPushButton>(w, "add")->click();
    auto *party = child<QLineEdit>(w, "partyCode");
    // An empty party code and Return opens the search page instead of looking up a code.
    QTest::keyClick(party, Qt::Key_Return);  // empty: the search page
    QCOMPARE(pages->currentWidget()->objectName(), QString("partySearchPage"));
    auto *list = child<QTableView>(w, "partyList");
    auto *model = qobject_cast<QSqlQueryModel *>(list->model());
    // The standard registers hold 3 customers.
    QCOMPARE(model->rowCount(), 3);
    // Name and address get the room; the code and card columns fit their text.
    QVERIFY(list->columnWidth(1) > list->columnWidth(0));
    QVERIFY(list->columnWidth(2) > list->columnWidth(0));
    auto *search = child<QLineEdit>(w, "partySearch");
    // Return in the search box moves focus to the use button, and Return on a list row does the
    // same.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(focused(), QString("useParty"));
    list->setFocus();
    list->setCurrentIndex(model->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(focused(), QString("useParty"));
    // Return on the use button takes the chosen party back to the main page and moves on to the
    // salesperson.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pages->currentWidget()->objectName(), QString("mainPage"));
    QVERIFY(!party->text().isEmpty());
    QCOMPARE(focused(), QString("salesperson"));

    // Quick add: "+" and Enter, the boxes in Enter order, the term by arrow and Enter.
    party->setFocus();
    // A plus sign as the code opens the quick add page, showing the last code in use, 00030.
    party->setText("+");
    QTest::keyClick(party, Qt::Key_Return);
    QCOMPARE(pages->currentWidget()->objectName(), QString("quickAddPage"));
    QCOMPARE(child<QLabel>(w, "lastCode")->text(), QString("00030"));
    QCOMPARE(focused(), QString("quickCode"));
    QTest::keyClicks(QApplication::focusWidget(), "00031");
    // Five Returns after the code walk the boxes up to the term box.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), QString("quickTerm"));
    // Down only changes the term; the Return after it moves on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(focused(), QString("quickTerm"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(focused() != "quickTerm");
    // Six more Returns reach the save button.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(focused(), QString("quickSave"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pages->currentWidget()->objectName(), QString("mainPage"));
    QCOMPARE(party->text(), QString("00031"));
    // The new customer is filed under code 00031 with the credit value the term gave.
    QCOMPARE(Fixtures::count(m_db.connection().db(), "SELECT count(*) FROM Customer WHERE CUST_NO = '00031' AND CUST_CRE = 'สด'"), 1);
}

void TestTmobile::documentSearchShowsEveryDocument()
{
    for (const char *n : {"SALE1000001", "SALE1000002", "SALE1000003", "SALE1000004"})
        QVERIFY(addHeader(m_db.connection().db(), "Invoice", n));
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    // The window opens on the last of the four documents, so one step back lands on SALE1000003.
    QVERIFY(w.controller()->movePrior());
    QCOMPARE(w.controller()->currentNumber(), QString("SALE1000003"));
    child<QPushButton>(w, "search")->click();
    auto *list = child<QTableView>(w, "documentList");
    // The search list holds all four documents, not only those after the current one, with the
    // current one selected on row 2.
    QCOMPARE(list->model()->rowCount(), 4);  // earlier documents too
    QCOMPARE(list->currentIndex().row(), 2);
    QCOMPARE(w.controller()->currentNumber(), QString("SALE1000003"));
    // Moving the list's current row moves the window to that document.
    list->setCurrentIndex(list->model()->index(0, 0));
    QCOMPARE(w.controller()->currentNumber(), QString("SALE1000001"));
    // Typing a full stored number into the search box moves the window straight to it.
    QTest::keyClicks(child<QLineEdit>(w, "documentSearch"), "SALE1000004");
    QCOMPARE(w.controller()->currentNumber(), QString("SALE1000004"));
}

void TestTmobile::documentSearchTakesPrintedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    // Typed with the dashes of the printed form, the number still finds the stored one without
    // dashes.
    QTest::newRow("as the forms print it") << "SALE-1-000002" << "SALE1000002" << QStringList{} << "documentSearchBack";
    QTest::newRow("as stored") << "SALE1000003" << "SALE1000003" << QStringList{} << "documentSearchBack";
    // A prefix finds the first matching number, SALE1000001.
    QTest::newRow("the beginning of one") << "SALE-1-00000" << "SALE1000001" << QStringList{} << "documentSearchBack";
    // Typed key by key, the list went along while the beginning matched.
    QTest::newRow("no such number: said so, the list stays")
        << "SALE-1-000009" << "SALE1000001" << QStringList{Messages::documentNotFound()} << "documentSearch";
    // No number begins like this, so the window stays on SALE1000004, the one it opened on.
    QTest::newRow("nothing like it: said so, nothing moves")
        << "XXXX-2-000001" << "SALE1000004" << QStringList{Messages::documentNotFound()} << "documentSearch";
}

void TestTmobile::documentSearchTakesPrintedNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    // Same four invoices as documentSearchShowsEveryDocument.
    for (const char *n : {"SALE1000001", "SALE1000002", "SALE1000003", "SALE1000004"})
        QVERIFY(addHeader(m_db.connection().db(), "Invoice", n));
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "search")->click();
    auto *box = child<QLineEdit>(w, "documentSearch");
    QTest::keyClicks(box, typed);
    // The box must keep exactly what was typed, dashes included.
    QCOMPARE(box->text(), typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(w.controller()->currentNumber(), shown);
    QCOMPARE(m_prompt.messages, messages);
    // On a match Return moves focus to the back button; on a miss it stays in the search box with
    // one message.
    QCOMPARE(focused(), focus);
}

void TestTmobile::salespersonNeededBeforeLines()
{
    App::AppState state;
    const auto window = openWindow(state, 2, QSize(1000, 680));
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    auto *party = child<QLineEdit>(w, "partyCode");
    party->setText("00012");
    QTest::keyClick(party, Qt::Key_Return);
    QCOMPARE(focused(), QString("salesperson"));
    auto *sales = child<QComboBox>(w, "salesperson");
    // A new document starts with no salesperson chosen.
    QVERIFY(sales->currentData().toString().isEmpty());
    // Nobody chosen: a hint, the cursor stays, no line panel.
    QTest::keyClick(sales, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Enter without a salesperson gives a single hint and keeps focus in the box.
    QCOMPARE(m_prompt.messages, QStringList{Messages::chooseSalesperson()});
    QCOMPARE(focused(), QString("salesperson"));
    QVERIFY(!w.controller()->panelOpen());
    // Once one is chosen, the same Enter opens the line panel with focus on the code box.
    sales->setCurrentIndex(1);
    QTest::keyClick(sales, Qt::Key_Return);
    QTRY_VERIFY(w.controller()->panelOpen());
    QCOMPARE(focused(), QString("lineCode"));
}

void TestTmobile::linePanelOpensClean()
{
    App::AppState state;
    const auto window = openWindow(state, 2, QSize(1000, 680));
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    child<QPushButton>(w, "lineAdd")->click();
    auto *lineCode = child<QLineEdit>(w, "lineCode");
    lineCode->setText("P002");
    QTest::keyClick(lineCode, Qt::Key_Return);
    // Accepting right after lookup files the line with its defaults.
    child<QPushButton>(w, "accept")->click();
    QVERIFY(!w.controller()->panelOpen());
    // The next line shows nothing of the one before under its empty code.
    child<QPushButton>(w, "lineAdd")->click();
    QCOMPARE(focused(), QString("lineCode"));
    // Each of these boxes must be empty on the new line.
    for (const char *box : {"lineCode", "freeName", "onHand", "price"})
        QVERIFY2(child<QLineEdit>(w, box)->text().isEmpty(), box);
}

void TestTmobile::linePanelPrice_data()
{
    QTest::addColumn<double>("scale2");
    // Empty means no quantity is typed and the default of 1 stays.
    QTest::addColumn<QString>("quantity");   // typed, then Enter; empty: none
    QTest::addColumn<QString>("price");      // typed, then the quantity is left again; empty: none
    QTest::addColumn<QString>("onLookup");
    QTest::addColumn<QString>("atAccept");
    // P002 sells at 45.5, 44.5, 43.5, 42.5 and 41.5 by level.
    QTest::newRow("one piece at the second level") << 1.0 << "" << "" << "44.5" << "44.5";
    QTest::newRow("the quantity's level") << 2.0 << "2" << "" << "45.5" << "44.5";
    QTest::newRow("a typed price is kept") << 1.0 << "2" << "40" << "44.5" << "40";
}

void TestTmobile::linePanelPrice()
{
    QFETCH(double, scale2);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, onLookup);
    QFETCH(QString, atAccept);
    // The scale table is changed before the window opens, so the window sees the new threshold.
    QVERIFY(exec(m_db.connection().db(), "UPDATE scale SET SCALE2 = :s", {{"s", scale2}}));
    App::AppState state;
    const auto window = openWindow(state, 2, QSize(1000, 680));
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "add")->click();
    child<QPushButton>(w, "lineAdd")->click();
    auto *lineCode = child<QLineEdit>(w, "lineCode");
    auto *qty = child<QLineEdit>(w, "quantity");
    auto *priceBox = child<QLineEdit>(w, "price");
    lineCode->setText("P002");
    QTest::keyClick(lineCode, Qt::Key_Return);
    QCOMPARE(priceBox->text(), onLookup);
    if (!quantity.isEmpty()) {
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, quantity);
        QTest::keyClick(qty, Qt::Key_Return);
    }
    if (!price.isEmpty()) {
        priceBox->setFocus();
        priceBox->selectAll();
        QTest::keyClicks(priceBox, price);
        // Focus goes to the quantity and back, so leaving the price box must not replace the typed
        // price with the level price.
        qty->setFocus();
        priceBox->setFocus();
    }
    QCOMPARE(priceBox->text(), atAccept);
    child<QPushButton>(w, "accept")->click();
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
    // The accepted line's unit price must equal the value shown at accept.
    QCOMPARE(w.controller()->document().line(0).unitPrice, atAccept.toDouble());
}

void TestTmobile::listsFollowTheRegisters()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    auto *sales = child<QComboBox>(w, "salesperson");
    // The standard registers hold two salespersons, plus the empty entry at index 0.
    QCOMPARE(sales->count(), 3);
    const QSqlDatabase db = m_db.connection().db();
    QVERIFY(addSalesperson(db, "003", "สมหญิง ขายเก่ง"));
    QVERIFY(addProduct(db, "P000", "กระดาษ", 10, 5, 100));
    // The window learns of register changes only through these notifications; after them the new
    // salesperson is the fourth entry.
    state.notifyRegisterChanged(App::RegisterKind::Salesperson);
    state.notifyRegisterChanged(App::RegisterKind::Product);
    QCOMPARE(sales->count(), 4);
    QCOMPARE(sales->itemText(3), QString("สมหญิง ขายเก่ง"));
    child<QPushButton>(w, "add")->click();
    child<QPushButton>(w, "lineAdd")->click();
    auto *products = child<QTableView>(w, "productList");
    // The product list now holds four products, and P000 comes first.
    QCOMPARE(products->model()->rowCount(), 4);
    QCOMPARE(products->model()->index(0, 0).data().toString(), QString("P000"));
}

void TestTmobile::boxesStopAtFieldWidth()
{
    App::AppState state;
    const auto window = openWindow(state, 1);
    Tmobile &w = *window;
    // Each box's limit is the width of its field, for example 5 characters for a customer code.
    QCOMPARE(child<QLineEdit>(w, "reference")->maxLength(), 20);
    QCOMPARE(child<QLineEdit>(w, "date")->maxLength(), 10);
    QCOMPARE(child<QLineEdit>(w, "freeName")->maxLength(), 50);
    QCOMPARE(child<QLineEdit>(w, "quickName")->maxLength(), 100);
    QCOMPARE(child<QLineEdit>(w, "quickCode")->maxLength(), 5);
    QCOMPARE(child<QLineEdit>(w, "lineCode")->maxLength(), 15);
}

void TestTmobile::layoutInEveryState_data()
{
    QTest::addColumn<int>("mode");
    // Same mode rows as opensInMode_data.
    for (int m : documentModes())
        QTest::newRow(qPrintable(QString("mode %1").arg(m))) << m;
}

void TestTmobile::layoutInEveryState()
{
    QFETCH(int, mode);
    // Seeds one header in the mode's own table so every state below has a document behind it.
    QVERIFY(addHeader(m_db.connection().db(), modeInfo(mode)->headerTable,
                      QString(mode == 1 ? "SALE1" : mode == 2 ? "SVAT2" : mode == 3 ? "BUYS3" : mode == 4 ? "BVAT4"
                              : mode == 5 ? "TORD5" : "TQUO9") + "000007"));
    App::AppState state;
    const auto window = openWindow(state, mode);
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The layout is checked in each state the window can reach, going back to browsing between
    // them.
    VELMORA_CHECK_LAYOUT(&w, "browse");
    child<QPushButton>(w, "payment")->click();
    child<QToolButton>(w, "sumWord")->click();
    VELMORA_CHECK_LAYOUT(&w, "payment panel");
    child<QPushButton>(w, "closePayment")->click();
    child<QPushButton>(w, "search")->click();
    VELMORA_CHECK_LAYOUT(&w, "document search");
    child<QPushButton>(w, "documentSearchBack")->click();
    child<QPushButton>(w, "add")->click();
    VELMORA_CHECK_LAYOUT(&w, "entering");
    auto *party = child<QLineEdit>(w, "partyCode");
    // An empty party code and Return opens the party search page.
    QTest::keyClick(party, Qt::Key_Return);
    VELMORA_CHECK_LAYOUT(&w, "party search");
    child<QPushButton>(w, "cancelPartySearch")->click();
    // A plus sign as the code opens the quick add page.
    party->setText("+");
    QTest::keyClick(party, Qt::Key_Return);
    VELMORA_CHECK_LAYOUT(&w, "quick add");
    child<QPushButton>(w, "quickCancel")->click();
    child<QPushButton>(w, "lineAdd")->click();
    VELMORA_CHECK_LAYOUT(&w, "line panel");
    {
        // In the main window of a 1366x768 screen the panel's buttons show
        // without scrolling.
        const QSize before = w.size();
        // 1360 by 710 is the room the window is given to stand for the main window on such a
        // screen.
        w.resize(1360, 710);
        QCoreApplication::processEvents();
        auto *area = child<QScrollArea>(w, "linePanelArea");
        for (const char *b : {"accept", "cancelLine"}) {
            QWidget *button = child<QWidget>(w, b);
            // Each button's rectangle, mapped into the scroll area's viewport, must lie wholly
            // inside the visible part.
            const QRect at(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(area->viewport()->rect().contains(at), b);
        }
        // The size is put back so the free-text state is checked at the test's own size.
        w.resize(before);
    }
    auto *code = child<QLineEdit>(w, "lineCode");
    // Return in the empty code box turns the line into free text.
    QTest::keyClick(code, Qt::Key_Return);
    VELMORA_CHECK_LAYOUT(&w, "free-text line");
    child<QPushButton>(w, "cancelLine")->click();
    // Cancelling the line and then not saving leaves the new document without filing it.
    child<QPushButton>(w, "dontSave")->click();
}


void TestTmobile::closeAsksBeforeDroppingEntry_data()
{
    QTest::addColumn<QString>("how");        // "exit" (เลิก) or "closeBox" (the window's ✕)
    QTest::addColumn<bool>("entering");      // a new quotation with one line, else browsing
    QTest::addColumn<bool>("lineInPanel");   // a second line still typed in the panel
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("documents");      // quotations filed afterwards
    QTest::addColumn<int>("lines");
    using A = Prompt::Answer;
    // Yes files the new quotation with its one line.
    QTest::newRow("exit, Yes saves") << "exit" << true << false << int(A::Yes) << true << true << 1 << 1;
    QTest::newRow("close box, Yes saves") << "closeBox" << true << false << int(A::Yes) << true << true << 1 << 1;
    QTest::newRow("close box, No discards") << "closeBox" << true << false << int(A::No) << true << true << 0 << 0;
    // Cancel keeps the window open and still entering, and nothing is filed.
    QTest::newRow("exit, Cancel stays entering") << "exit" << true << false << int(A::Cancel) << true << false << 0 << 0;
    // Yes with a second line typed in the panel files that line too, giving 2 lines.
    QTest::newRow("close box, Yes keeps the line in the panel")
        << "closeBox" << true << true << int(A::Yes) << true << true << 1 << 2;
    QTest::newRow("close box, No drops the panel too") << "closeBox" << true << true << int(A::No) << true << true << 0 << 0;
    // While browsing the window closes without asking, so the queued answer is never used.
    QTest::newRow("browsing closes without a question")
        << "exit" << false << false << int(A::Cancel) << false << true << 0 << 0;
}

void TestTmobile::closeAsksBeforeDroppingEntry()
{
    QFETCH(QString, how);
    QFETCH(bool, entering);
    QFETCH(bool, lineInPanel);
    QFETCH(int, answer);
    App::AppState state;
    // Mode 9 files into Quotation and Quotation1, the two tables counted at the end.
    const auto window = openWindow(state, 9, QSize(1000, 680));
    Tmobile &w = *window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Types a code and Return, then a quantity of 1 and Return, leaving the line in the panel
    // until accept.
    const auto typeLine = [&](const char *code) {
        auto *lineCode = child<QLineEdit>(w, "lineCode");
        lineCode->setText(code);
        QTest::keyClick(lineCode, Qt::Key_Return);
        auto *qty = child<QLineEdit>(w, "quantity");
        qty->setText("1");
        QTest::keyClick(qty, Qt::Key_Return);
    };
    if (entering) {
        child<QPushButton>(w, "add")->click();
        auto *code = child<QLineEdit>(w, "partyCode");
        code->setText("00012");
        QTest::keyClick(code, Qt::Key_Return);
        auto *sales = child<QComboBox>(w, "salesperson");
        sales->setCurrentIndex(1);
        QTest::keyClick(sales, Qt::Key_Return);
        QTRY_VERIFY(w.controller()->panelOpen());
        typeLine("P002");
        child<QPushButton>(w, "accept")->click();
        QVERIFY(!w.controller()->panelOpen());
        if (lineInPanel) {
            child<QPushButton>(w, "lineAdd")->click();
            QTRY_VERIFY(w.controller()->panelOpen());
            typeLine("P001");
        }
    }
    // The screenshot name is the row's tag with spaces turned into dashes.
    shot(w, QStringLiteral("tmobile-close-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    // The answer is queued before closing because the question is asked during the close.
    m_prompt.choices.enqueue(Prompt::Answer(answer));
    if (how == QLatin1String("exit")) {
        QVERIFY(child<QPushButton>(w, "exit")->isEnabled());
        child<QPushButton>(w, "exit")->click();
    } else {
        // close() goes through the same close handling as the window's close box.
        w.close();
    }
    // When asked, exactly one question is expected, with this text.
    QTEST(!m_prompt.questions.isEmpty(), "asked");
    if (!m_prompt.questions.isEmpty())
        QCOMPARE(m_prompt.questions, QStringList{QStringLiteral("บันทึกหรือไม่")});
    QTEST(!w.isVisible(), "closed");
    // A window that stayed open must still be entering the new document.
    if (w.isVisible())
        QCOMPARE(w.controller()->action(), Action::Add);
    const QSqlDatabase db = m_db.connection().db();
    // The counts show what the answer filed: the quotation headers and their lines.
    QTEST(int(Fixtures::count(db, "SELECT count(*) FROM Quotation")), "documents");
    QTEST(int(Fixtures::count(db, "SELECT count(*) FROM Quotation1")), "lines");
    // No step of the close may have raised a message.
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
}

QTEST_MAIN(TestTmobile)
#include "tst_tmobile.moc"
