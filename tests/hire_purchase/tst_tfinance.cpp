/*
 * Drives the hire-purchase window (Tfinance) through its widgets against a fresh test database,
 * the way a person at the keyboard would. Each test builds its own App::AppState, sets the
 * document mode and user level, and opens the window; keys go to whatever widget has focus, and
 * checks read widgets by object name. A ScriptedPrompt supplies queued answers to questions and
 * input boxes and records every message shown, so most tests end by expecting no messages.
 * fileContracts files ready-made contracts first whenever a test needs saved records to browse,
 * search or print.
 */
#include "data/appstate.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/sql.h"
#include "documents/messages.h"
#include "hire_purchase/detailpage.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/tfinance.h"
#include "hpfixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace HirePurchase;
using namespace HpFixtures;

class TestTfinance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Starts the shared test database once for the whole run.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // Each test starts from a fresh database and a cleared prompt script; if that fails, the
    // database's own error text becomes the failure message.
    void init() { QVERIFY2(fresh(m_db, m_prompt), qPrintable(m_db.error())); }
    void opensInMode_data();
    void opensInMode();
    void keyboardEntry();
    void enterOrder_data();
    void enterOrder();
    void saveWithoutSalesperson();
    void closedListKeepsFocus();
    void boxLimits_data();
    void boxLimits();
    void searchPageOnCurrent();
    void listsFollowRegisters();
    void printButtons();
    void nothingCut();
    void connectionFailure();
    void insideMdiArea();
    void menuOpensOneWindow();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();
    void settingsFollowWithoutReopening();

private:
    // Raw connection used for fixture SQL and counting checks, separate from the window's own
    // access.
    QSqlDatabase db() { return m_db.connection().db(); }
    // Screenshots are taken only when VELMORA_SHOTS names a directory; otherwise this does
    // nothing. Events are processed first so pending repaints are in the image.
    void shot(QWidget &w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
        if (!dir.isEmpty()) {
            QCoreApplication::processEvents();
            w.grab().save(dir + "/" + name + ".png");
        }
    }
    // Looks a widget up by object name; a missing name only logs a warning and returns null.
    template <typename T = QWidget>
    T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no child %s", name);
        return c;
    }
    QWidget *focus() { return QApplication::focusWidget(); }
    // Gives "(none)" rather than an empty string when nothing has focus, so a failed comparison
    // still says what happened.
    QString focusName() { return focus() ? focus()->objectName() : QString("(none)"); }
    // Keys as a person types them, Thai included.
    void type(const QString &text)
    {
        // Each character is sent as its own key event with Qt::Key_unknown and the character as
        // text, so non-Latin characters reach the widget as typed input. Each one goes to whatever
        // has focus at that moment.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // A list box confirms Enter after the key is spent.
    void enter()
    {
        QTest::keyClick(focus(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Files n complete contracts in the given mode (7 by default) through the window's controller,
    // checking that every save returns to the Add button. One empty input answer is queued per
    // save. The prompt is cleared afterwards so messages from filing never reach the calling
    // test's checks.
    void fileContracts(int n, int mode = 7)
    {
        // Save counts the stock: enough of the product for every contract.
        QVERIFY(Fixtures::exec(db(), "UPDATE Product SET PRO_TOTAL = 100 WHERE PRO_NO = 'P030'"));
        Window w = open(db(), m_db.engine(), mode);
        for (int i = 0; i < n; ++i) {
            startContract(*w.c);
            exampleTerms(*w.c);
            m_prompt.inputAnswers.enqueue(std::nullopt);
            QCOMPARE(w.c->save(), Box::AddButton);
        }
        m_prompt.clear();
    }
    // The mode is set before construction because the window takes it then; opensInMode shows that
    // a later docMode change has no effect. The window is sized to its minimum hint or 1000x660,
    // whichever is larger, and given a short wait so showing and focus settle.
    std::unique_ptr<Tfinance> openWindow(App::AppState &state, int mode)
    {
        state.docMode = mode;
        auto w = std::make_unique<Tfinance>(state);
        w->resize(w->minimumSizeHint().expandedTo(QSize(1000, 660)));
        w->show();
        QTest::qWait(10);
        return w;
    }

    // Owns the test database; its engine and connection are handed to the fixtures.
    TestDb m_db;
    // Stands in for every dialog: queued choices and input answers go out, and shown messages,
    // questions and inputs are recorded.
    ScriptedPrompt m_prompt;
};

// Runs once as an administrator (level 1) in mode 6 and once as counter staff (level 5) in mode 7.
// The expected Delete visibility follows the level.
void TestTfinance::opensInMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("level");
    QTest::newRow("mode 6, administrator") << 6 << 1;
    QTest::newRow("mode 7, counter staff") << 7 << 5;
}

void TestTfinance::opensInMode()
{
    QFETCH(int, mode);
    QFETCH(int, level);
    // Two contracts are filed, so the window opens on the second: HPVT7000002 in mode 7,
    // HPSL6000002 in mode 6.
    fileContracts(2, mode);
    App::AppState state;
    state.setUserLevel(level);
    {
        auto w = openWindow(state, mode);
        QVERIFY(state.hpWindowOpen);
        QCOMPARE(w->windowTitle(), QString(" ขายสินค้าเงินผ่อน"));
        const QString last = mode == 7 ? "HPVT7000002" : "HPSL6000002";
        QCOMPARE(child<QLineEdit>(*w, "number")->text(), last);
        QCOMPARE(state.lastContractNo, last);
        QCOMPARE(child<QPushButton>(*w, "delete")->isVisible(), level == 1);
        QVERIFY(child<QLineEdit>(*w, "customerCode")->isReadOnly());
        QVERIFY(!child<QComboBox>(*w, "period")->isEnabled());
        // Another mode set later by the main window changes nothing here.
        state.docMode = mode == 7 ? 6 : 7;
        shot(*w, QString("tfinance-mode%1-browse").arg(mode));

        // Prior steps back to the first contract, and the shared state follows it to ...000001.
        child<QPushButton>(*w, "prior")->click();
        QCOMPARE(state.lastContractNo, mode == 7 ? QString("HPVT7000001") : QString("HPSL6000001"));
        child<QPushButton>(*w, "add")->click();
        QCOMPARE(focusName(), QString("customerCode"));
        // The VAT rate is editable only in mode 7: it starts at 7.00 there and stays read-only at
        // 0.00 in mode 6.
        QCOMPARE(child<QLineEdit>(*w, "taxRate")->isReadOnly(), mode != 7);
        QCOMPARE(child<QLineEdit>(*w, "taxRate")->text(), mode == 7 ? QString("7.00") : QString("0.00"));
        QCOMPARE(child<QLineEdit>(*w, "number")->text(), QString("TEMPx000000"));
        QVERIFY(!child<QPushButton>(*w, "delete")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "exit")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "saleContract")->isEnabled());
        shot(*w, QString("tfinance-mode%1-new").arg(mode));

        // Delete follows the level of whoever logs in next.
        child<QPushButton>(*w, "dontSave")->click();
        // Swaps level 1 for level 3 or the other way round, so the Delete button must flip to the
        // opposite visibility.
        state.setUserLevel(level == 1 ? 3 : 1);
        QCOMPARE(child<QPushButton>(*w, "delete")->isVisible(), level != 1);
        // Closing clears hpWindowOpen; the test also expects no prompt messages over the whole
        // visit.
        w->close();
        QVERIFY(!state.hpWindowOpen);
    }
    QVERIFY(m_prompt.messages.isEmpty());
}

void TestTfinance::keyboardEntry()
{
    // Puts a birth date on customer 00020 so the saved contract can show it.
    QVERIFY(Fixtures::exec(db(), "UPDATE Customer SET CUST_BIRTH = '12/05/2520' WHERE CUST_NO = '00020'"));
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    shot(*w, "tfinance-empty");
    QCOMPARE(focusName(), QString("add"));
    enter();  // Enter presses the focused button
    QCOMPARE(focusName(), QString("customerCode"));
    // The customer search is typed in by text and confirmed on useCustomer, which fills code 00020
    // and moves on to the salesperson.
    enter();  // an empty code opens the customer search
    auto *pages = child<QStackedWidget>(*w, "");
    Q_UNUSED(pages);
    QCOMPARE(focusName(), QString("customerSearch"));
    type("บริษัท");
    shot(*w, "tfinance-customer-search");
    enter();
    QCOMPARE(focusName(), QString("useCustomer"));
    enter();
    QCOMPARE(child<QLineEdit>(*w, "customerCode")->text(), QString("00020"));
    QCOMPARE(focusName(), QString("salesperson"));
    QTest::keyClick(focus(), Qt::Key_Down);  // steps the closed list, stays there
    QCOMPARE(focusName(), QString("salesperson"));
    enter();
    QCOMPARE(focusName(), QString("productCode"));
    // A code that names a product takes it at once.
    type("P030");
    enter();
    // The product's on-hand balance shows as soon as the code is accepted.
    QCOMPARE(child<QLabel>(*w, "balance")->text(), QString("5"));
    QCOMPARE(focusName(), QString("detail1"));
    type("เครื่องที่ 1");
    enter();
    QCOMPARE(focusName(), QString("detail2"));
    type("SN-778");
    // Enter moves from detail2 through warranty and price to quantity, so every stop on the way is
    // checked.
    for (const char *next : {"warranty", "price", "quantity"}) {
        enter();
        QCOMPARE(focusName(), QString(next));
    }
    // A box selected whole on the way in does not stay selected behind.
    QVERIFY(!child<QLineEdit>(*w, "price")->hasSelectedText());
    QVERIFY(!child<QLineEdit>(*w, "warranty")->hasSelectedText());
    type("2");
    enter();
    QCOMPARE(focusName(), QString("discountRate"));
    type("5");
    enter();
    // The product value is 60,000.00 here (quantity 2 at 30,000.00), so a 5% discount gives
    // 3,000.00.
    QCOMPARE(child<QLineEdit>(*w, "discountAmount")->text(), QString("3,000.00"));
    QCOMPARE(focusName(), QString("downRate"));
    type("10");
    enter();
    QCOMPARE(focusName(), QString("interestRate"));
    type("12");
    enter();
    QCOMPARE(focusName(), QString("period"));
    // Down on the closed period list moves its selection to "2 ด." without leaving the box.
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focusName(), QString("period"));
    QCOMPARE(child<QComboBox>(*w, "period")->currentText(), QString("2 ด."));
    enter();
    QCOMPARE(focusName(), QString("count"));
    type("6");  // the box was selected whole: typing replaces it
    enter();
    QCOMPARE(focusName(), QString("firstDue"));
    shot(*w, "tfinance-terms");
    enter();
    QCOMPARE(focusName(), QString("process"));
    enter();
    QCOMPARE(focusName(), QString("save"));
    auto *detail = w->findChild<DetailPage *>();
    QVERIFY(detail->isVisible());
    QCOMPARE(detail->valueOf("มูลค่าสินค้า"), QString("60,000.00"));
    QCOMPARE(detail->valueOf("จำนวนงวดที่ผ่อน"), QString("6"));
    // The down payment is 10% of the discounted value: (60,000 - 3,000) x 10% = 5,700.00.
    QCOMPARE(child<QLineEdit>(*w, "downAmount")->text(), QString("5,700.00"));
    shot(*w, "tfinance-detail");
    // The first save in mode 7 asks for a starting number; answering 000001 gives contract
    // HPVT7000001.
    m_prompt.inputAnswers.enqueue(QString("000001"));
    enter();
    QCOMPARE(m_prompt.inputs, QStringList{Documents::Messages::firstNumberPrompt()});
    QCOMPARE(child<QLineEdit>(*w, "number")->text(), QString("HPVT7000001"));
    QCOMPARE(state.lastContractNo, QString("HPVT7000001"));
    // After saving the cursor waits on "เพิ่ม", never on delete.
    QCOMPARE(focusName(), QString("add"));
    QVERIFY(m_prompt.messages.isEmpty());
    // The test expects seven finance2 rows for this contract after the count of 6 was entered.
    QCOMPARE(Fixtures::count(db(), "SELECT count(*) FROM finance2 WHERE FIN_NO = 'HPVT7000001'"), 7);
    QCOMPARE(child<QLineEdit>(*w, "birth")->text(), QString("12/05/2520"));
    shot(*w, "tfinance-saved");
    child<QPushButton>(*w, "viewDetail")->click();
    // The detail page and the installment box must agree on the installment with tax.
    QCOMPARE(detail->valueOf("เงินผ่อนรวมภาษี"), child<QLineEdit>(*w, "installment")->text());
    shot(*w, "tfinance-saved-detail");
}

// Each row opens a new contract, puts the cursor on the start box, types the text, then presses
// Enter once for each name in the walk and expects focus there. Mode 6 skips taxRate because that
// box is read-only in mode 6.
void TestTfinance::enterOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("customer code to the salesperson") << 7 << "customerCode" << "00012" << QStringList{"salesperson"};
    QTest::newRow("customer block on to date, VAT rate and salesperson")
        << 7 << "card" << "" << QStringList{"birth", "date", "taxRate", "reference", "salesperson", "productCode"};
    QTest::newRow("flat rate has no VAT rate to stop at") << 6 << "birth" << "" << QStringList{"date", "reference", "salesperson"};
    QTest::newRow("a product's code takes it") << 7 << "productCode" << "P030" << QStringList{"detail1", "detail2"};
    // Only part of a product code opens the product list instead of taking a product.
    QTest::newRow("part of a code opens the list") << 7 << "productCode" << "P03" << QStringList{"productSearchBox"};
}

void TestTfinance::enterOrder()
{
    QFETCH(int, mode);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, walk);
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, mode);
    child<QPushButton>(*w, "add")->click();
    // Every start other than the customer code needs a customer first, so 00012 is entered and the
    // cursor must reach the salesperson.
    if (start != "customerCode") {
        type("00012");
        enter();
        QCOMPARE(focusName(), QString("salesperson"));
    }
    // The start box is focused directly, skipping the normal Enter walk up to it.
    child(*w, qPrintable(start))->setFocus();
    type(typed);
    for (const QString &next : walk) {
        enter();
        QCOMPARE(focusName(), next);
    }
    // A wrong stop may show a message, so any messages are joined into the failure text.
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
}

void TestTfinance::saveWithoutSalesperson()
{
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    child<QPushButton>(*w, "add")->click();
    type("00012");
    enter();
    // Save is pressed with a customer but no salesperson chosen.
    child<QPushButton>(*w, "save")->click();
    QCOMPARE(m_prompt.messages, QStringList{Messages::saveNoSalesperson()});
    // The cursor waits where the missing choice is made.
    QCOMPARE(focusName(), QString("salesperson"));
}

// In mode 6 the down-payment choice is a combo box. Down switches it to "บาท", which makes the
// amount box editable and the rate box read-only.
void TestTfinance::closedListKeepsFocus()
{
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 6);
    child<QPushButton>(*w, "add")->click();
    auto *choice = child<QComboBox>(*w, "downChoice");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(focusName(), QString("downChoice"));
    QCOMPARE(choice->currentText(), QString("บาท"));
    QVERIFY(!child<QLineEdit>(*w, "downAmount")->isReadOnly());
    QVERIFY(child<QLineEdit>(*w, "downRate")->isReadOnly());
    enter();
    QCOMPARE(focusName(), QString("downAmount"));
    // Enter on a bad number: the message, and the cursor stays.
    type("12x");
    enter();
    QCOMPARE(m_prompt.messages, QStringList{"ตัวเลข...ไม่ถูกต้อง "});
    QCOMPARE(focusName(), QString("downAmount"));
}

// Each row gives a line edit's object name and the maxLength it must have.
void TestTfinance::boxLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("customer code") << "customerCode" << 5;
    QTest::newRow("date") << "date" << 10;
    QTest::newRow("reference") << "reference" << 20;
    QTest::newRow("product code") << "productCode" << 15;
    QTest::newRow("product name") << "productName" << 40;
    QTest::newRow("detail 1") << "detail1" << 40;
    QTest::newRow("detail 2") << "detail2" << 40;
    QTest::newRow("unit") << "unit" << 10;
    QTest::newRow("first due date") << "firstDue" << 10;
    QTest::newRow("contract search") << "contractSearch" << 11;
}

void TestTfinance::boxLimits()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    App::AppState state;
    // Built without showing or a user level, since only the limits set up by the constructor are
    // checked.
    Tfinance w(state);
    QCOMPARE(w.findChild<QLineEdit *>(name)->maxLength(), width);
}

void TestTfinance::searchPageOnCurrent()
{
    // Thirty contracts are filed, HPVT7000001 to HPVT7000030, so the list has 30 rows.
    fileContracts(30);
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    // Making HPVT7000012 current means the list opens on row 11 (rows count from zero).
    QVERIFY(w->controller()->findContract("HPVT7000012"));
    child<QPushButton>(*w, "search")->click();
    auto *list = child<QTableView>(*w, "contractList");
    QVERIFY(list->isVisible());
    QCOMPARE(list->currentIndex().row(), 11);
    QCOMPARE(list->model()->rowCount(), 30);
    QCOMPARE(focusName(), QString("contractSearch"));
    shot(*w, "tfinance-contract-search");
    // A number that was never filed gives the not-found message.
    type("HPVT7000099");
    enter();
    QCOMPARE(m_prompt.messages, QStringList{Messages::contractNotFound()});
    child<QLineEdit>(*w, "contractSearch")->setText("HPVT7000025");
    child<QLineEdit>(*w, "contractSearch")->setFocus();
    enter();
    // HPVT7000025 is found on row 24, and the cursor moves to the back button so that the next
    // Enter returns to the form on that contract.
    QCOMPARE(list->currentIndex().row(), 24);
    QCOMPARE(focusName(), QString("contractBack"));
    enter();
    QCOMPARE(child<QLineEdit>(*w, "number")->text(), QString("HPVT7000025"));
    QCOMPARE(focusName(), QString("add"));
}

// Registers are changed in the database behind the open window, and only the notification through
// the state makes the lists reload.
void TestTfinance::listsFollowRegisters()
{
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    auto *salesperson = child<QComboBox>(*w, "salesperson");
    // Taking the count first lets the test show that exactly one salesperson was added.
    const int before = salesperson->count();
    QVERIFY(Fixtures::addSalesperson(db(), "009", "พนักงานใหม่"));
    state.notifyRegisterChanged(App::RegisterKind::Salesperson);
    QCOMPARE(salesperson->count(), before + 1);
    QVERIFY(salesperson->findText("พนักงานใหม่") >= 0);

    child<QPushButton>(*w, "add")->click();
    // The product list is opened on a new entry so its row count can be compared after the
    // notification.
    child<QPushButton>(*w, "productSearch")->click();
    auto *products = child<QTableView>(*w, "productList");
    const int rows = products->model()->rowCount();
    QVERIFY(Fixtures::addProduct(db(), "P999", "สินค้าใหม่", 10, 5, 3));
    state.notifyRegisterChanged(App::RegisterKind::Product);
    QCOMPARE(products->model()->rowCount(), rows + 1);
    // The on-hand column follows the stock rule.
    QCOMPARE(products->model()->index(rows - 1, 2).data().toString(), QString("5"));
}

void TestTfinance::printButtons()
{
    fileContracts(1);
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    // A print button makes the contract current and shows its form.
    QList<FormPages> shown;
    // The form shower is replaced so the test captures the title and page source instead of
    // opening a preview window. It is reset to empty afterwards so later tests do not write into
    // this list.
    setFormShower([&](const FormPages &p, QWidget *) { shown.append(p); });
    // Clearing the contract number shows that pressing the button itself sets it back.
    state.lastContractNo.clear();
    child<QPushButton>(*w, "saleContract")->click();
    QCOMPARE(state.lastContractNo, QString("HPVT7000001"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("สัญญา (1)"));
    Printing::PageCollector pages;
    // The captured source draws its pages into a collector, and the first page must carry these
    // amounts from the filed example contract.
    shown.first().source->producePages(pages);
    QVERIFY(pages.pages.first().hasText(QStringLiteral("30,000.00")));
    QVERIFY(pages.pages.first().hasText(QStringLiteral("3,210.00")));
    QVERIFY(pages.pages.first().hasText(QStringLiteral("30,240.00")));
    setFormShower({});
    QList<ContractForm> asked;
    // The print hook receives each form request, and the contract must already be current when it
    // runs.
    w->setPrintHook([&](App::AppState &s, QWidget *, ContractForm f) {
        QCOMPARE(s.lastContractNo, QString("HPVT7000001"));
        asked.append(f);
    });
    child<QPushButton>(*w, "hireContract")->click();
    child<QPushButton>(*w, "schedule")->click();
    QCOMPARE(asked, (QList<ContractForm>{ContractForm::HirePurchaseContract, ContractForm::Schedule}));
    // Nothing to print while a contract is entered.
    child<QPushButton>(*w, "add")->click();
    w->findChild<QPushButton *>("schedule")->click();
    QCOMPARE(asked.size(), 2);
}

// Shown at its minimum size in mode 7 with one contract loaded, so captions and amounts hold real
// text.
void TestTfinance::nothingCut()
{
    fileContracts(1);
    App::AppState state;
    state.setUserLevel(1);
    state.docMode = 7;
    Tfinance w(state);
    w.show();
    w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    // It fits a 1024-wide screen and every caption shows in full.
    QVERIFY2(w.minimumSize().width() <= 1024, qPrintable(QString::number(w.minimumSize().width())));
    QVERIFY2(w.minimumSize().height() <= 700, qPrintable(QString::number(w.minimumSize().height())));
    // Every visible button and label must be at least as wide as its minimum size hint; its text
    // names the widget that fails.
    for (QWidget *c : w.findChildren<QWidget *>()) {
        if (!c->isVisible() || !(qobject_cast<QPushButton *>(c) || qobject_cast<QLabel *>(c)))
            continue;
        const QString text = qobject_cast<QPushButton *>(c) ? static_cast<QPushButton *>(c)->text()
                                                            : static_cast<QLabel *>(c)->text();
        QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(text));
    }
    // Short fields and amounts show their whole text.
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (!e->isVisible() || e->maxLength() > 25 || e->text().isEmpty())
            continue;
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->contentsRect().width() - 6,
                 qPrintable(e->objectName() + ": " + e->text()));
    }
    shot(w, "tfinance-minimum-size");
}

void TestTfinance::connectionFailure()
{
    // Saves the variable so it can be restored at the end, then points it at a file in a
    // subdirectory that does not exist under a fresh temporary directory.
    const QByteArray alias = qgetenv("VELM30");
    QTemporaryDir dir;
    qputenv("VELM30", dir.filePath("missing/velm30.db").toUtf8());
    App::AppState state;
    state.setUserLevel(1);
    {
        auto w = openWindow(state, 7);
        // The window still opens and counts as open, but it shows exactly one message, and Exit is
        // the only enabled button.
        QCOMPARE(m_prompt.messages.size(), 1);
        QVERIFY(state.hpWindowOpen);
        for (QPushButton *b : w->findChildren<QPushButton *>())
            QCOMPARE(b->isEnabled(), b->objectName() == "exit");
        // Nothing a key can reach does anything.
        enter();
        QTest::keyClick(w.get(), Qt::Key_S, Qt::AltModifier);
        shot(*w, "tfinance-no-database");
        child<QPushButton>(*w, "exit")->click();
        QVERIFY(!w->isVisible());
        QVERIFY(!state.hpWindowOpen);
    }
    QVERIFY(!state.hpWindowOpen);
    // Restores the variable so later tests reach their database again.
    qputenv("VELM30", alias);
}

void TestTfinance::insideMdiArea()
{
    App::AppState state;
    state.setUserLevel(1);
    state.docMode = 7;
    QMdiArea area;
    area.resize(1300, 760);
    // Allocated on the heap because addSubWindow hands it to the area, which then owns it.
    auto *w = new Tfinance(state);
    area.addSubWindow(w);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QCOMPARE(focusName(), QString("add"));
    // The Enter sequence goes from Add to customer code 00012, then past the salesperson to the
    // product code.
    enter();
    type("00012");
    enter();
    enter();
    type("P030");
    enter();
    QCOMPARE(focusName(), QString("detail1"));
    // Three Enters pass detail1, detail2 and warranty; the price box and the warranty box must not
    // stay selected once they are left.
    enter();
    enter();
    enter();
    QCOMPARE(focusName(), QString("price"));
    enter();
    QCOMPARE(focusName(), QString("quantity"));
    QVERIFY(!child<QLineEdit>(*w, "price")->hasSelectedText());
    QVERIFY(!child<QLineEdit>(*w, "warranty")->hasSelectedText());
}

void TestTfinance::menuOpensOneWindow()
{
    App::AppState state;
    App::WindowCatalog catalog;
    App::TMAIN main(state, catalog);
    state.setUserLevel(1);
    main.show();
    auto trigger = [&](const char *item) { main.findChild<QAction *>(item)->trigger(); };
    // N59 opens the window in mode 7 as the only subwindow.
    trigger("N59");
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    auto *w = qobject_cast<Tfinance *>(main.mdiArea()->subWindowList().first()->widget());
    QVERIFY(w);
    QVERIFY(state.hpWindowOpen);
    QCOMPARE(w->controller()->mode(), 7);
    // The flat-rate entry brings the open window back, in its own mode.
    main.mdiArea()->subWindowList().first()->showMinimized();
    // N57, with the window already open and minimised, restores that same window and leaves it and
    // the shared state in mode 7.
    trigger("N57");
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(!main.mdiArea()->subWindowList().first()->isMinimized());
    QCOMPARE(w->controller()->mode(), 7);
    QCOMPARE(state.docMode, 7);
    w->findChild<QPushButton *>("exit")->click();
    // QTRY_COMPARE waits, since the subwindow can leave the area only after closing has been
    // processed.
    QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);
    QVERIFY(!state.hpWindowOpen);
    // With no window open, N57 opens a new one in mode 6.
    trigger("N57");
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(qobject_cast<Tfinance *>(main.mdiArea()->subWindowList().first()->widget())->controller()->mode(), 6);
    QVERIFY(m_prompt.messages.isEmpty());
}

// Each row gives the answer to the save question, whether the window then closes, and how many
// mode-7 invoices exist afterwards.
void TestTfinance::closeAsksBeforeDroppingEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("contracts"); // filed afterwards
    QTest::newRow("Yes saves the contract") << int(Prompt::Answer::Yes) << true << 1;
    QTest::newRow("No throws it away") << int(Prompt::Answer::No) << true << 0;
    QTest::newRow("Cancel keeps entering") << int(Prompt::Answer::Cancel) << false << 0;
}

void TestTfinance::closeAsksBeforeDroppingEntry()
{
    QFETCH(int, answer);
    App::AppState state;
    state.setUserLevel(1);
    auto w = openWindow(state, 7);
    // Puts the controller in the Entering state with example terms so closing has something to
    // drop.
    startContract(*w->controller());
    exampleTerms(*w->controller());
    QCOMPARE(w->controller()->state(), State::Entering);
    // The queued choice answers the save question, and the empty input answer serves a save that
    // asks for a first number.
    m_prompt.choices.enqueue(Prompt::Answer(answer));
    m_prompt.inputAnswers.enqueue(std::nullopt);
    w->close();
    QCOMPARE(m_prompt.questions.value(0), Prompt::saveQuestion());
    QTEST(!w->isVisible(), "closed");
    // hpWindowOpen must match whether the window is still showing; after Cancel the entry must
    // still be in progress.
    QCOMPARE(state.hpWindowOpen, w->isVisible());
    if (w->isVisible())
        QCOMPARE(w->controller()->state(), State::Entering);
    QString error;
    // Counts invoices whose fifth character is '7', which is where mode 7 puts its digit, as in
    // HPVT7000001.
    const auto filed = Data::Sql::scalar(db(), "SELECT count(*) FROM Invoice WHERE substr(INV_NO, 5, 1) = '7'", {}, &error);
    QVERIFY2(filed, qPrintable(error));
    QTEST(filed->toInt(), "contracts");
}

QTEST_MAIN(TestTfinance)
// Settings saved in their window reach the open window through the
// application state, as they reach the document window.
void TestTfinance::settingsFollowWithoutReopening()
{
    fileContracts(1);
    App::AppState state;
    // No user level is set, because only the number head and the shown contract are checked.
    auto w = openWindow(state, 7);
    QCOMPARE(w->controller()->head(), QString("HPVT7"));
    // The mode-7 prefix changes in the database, and only the notification through the state
    // updates the window's head, HPVT7 becoming SHOP7.
    QVERIFY(Fixtures::exec(db(), "UPDATE Orvansys SET PREFIX7 = 'SHOP'"));
    state.notifySettingsChanged();
    QCOMPARE(w->controller()->head(), QString("SHOP7"));
    // No contract under the new head yet: the window shows none.
    QCOMPARE(child<QLineEdit>(*w, "number")->text(), QString());
    QVERIFY(m_prompt.messages.isEmpty());
}

#include "tst_tfinance.moc"
