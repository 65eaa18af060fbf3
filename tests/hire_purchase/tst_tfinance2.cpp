/*
 * Drives the hire-purchase payment window Tfinance2 through its widgets, found by object name,
 * against a test database that is rebuilt before each test with three contracts. Each test puts a
 * pay mode code into an App::AppState, builds and shows the window, then clicks buttons or sends
 * keys and checks focus, enabled state, field texts and the schedule grid's model. ScriptedPrompt
 * stands in for dialogs: answers are queued on it before the action that asks for them, and the
 * messages and questions it collects are checked afterwards. Screenshots are saved at named points
 * when an output directory is given.
 */
#include "data/appstate.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/sql.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/paymentschedulemodel.h"
#include "hire_purchase/tfinance2.h"
#include "hpfixtures.h"
#include "payfixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace HirePurchase;

class TestTfinance2 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Starts the database once for the whole run; init rebuilds its contents before every test
    // function.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        QVERIFY2(HpFixtures::fresh(m_db, m_prompt), qPrintable(m_db.error()));
        // Two HPVT7 contracts and one HPSL6 contract are filed; a mode "7" window opened with no
        // current contract shows the later HPVT7 one, m_b.
        ContractRepository repo(db(), m_db.engine());
        m_a = PayFixtures::file(repo, "HPVT7");
        m_b = PayFixtures::file(repo, "HPVT7");
        m_flat = PayFixtures::file(repo, "HPSL6");
    }
    void keyboardPayment();
    void boxLimits();
    void printButtons();
    void menuOpensNewWindows();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();
    void settingsFollowWithoutReopening();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    void shot(QWidget &w, const QString &name)
    {
        // Screenshots are taken only when VELMORA_SHOTS names a directory; pending events are
        // processed first so the grab shows the latest paint.
        const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
        if (!dir.isEmpty()) {
            QCoreApplication::processEvents();
            w.grab().save(dir + "/" + name + ".png");
        }
    }
    // Looks a widget up by object name and returns null when no child has that name.
    template <typename T = QWidget>
    T *child(QWidget &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    // Yields "(none)" when nothing has focus, so a focus check fails with a readable value.
    QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("(none)"); }
    // Return goes to whichever widget has focus, as a user would press it; processing events
    // afterwards lets the window move focus before the next check.
    void enter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The pay mode is put into the state before the window is built, so the window starts in that
    // mode; the size is at least 1100 by 640, and the short wait lets the shown window settle
    // before visibility checks.
    std::unique_ptr<Tfinance2> openWindow(App::AppState &state, const QString &code)
    {
        state.payMode = code;
        auto w = std::make_unique<Tfinance2>(state);
        w->resize(w->minimumSizeHint().expandedTo(QSize(1100, 640)));
        w->show();
        QTest::qWait(10);
        return w;
    }

    TestDb m_db;
    // Queues answers for prompts and records every message and question shown.
    ScriptedPrompt m_prompt;
    // m_a and m_b hold the HPVT7 contract numbers, m_flat the HPSL6 one.
    QString m_a, m_b, m_flat;
};

void TestTfinance2::keyboardPayment()
{
    App::AppState state;
    state.lastContractNo = m_a;
    auto w = openWindow(state, "7");
    QCOMPARE(w->windowTitle(), Messages::paymentCaption());
    QCOMPARE(child<QLineEdit>(*w, "contractNo")->text(), m_a);
    QCOMPARE(child<QPushButton>(*w, "printReceipt")->text(), Messages::receiptTaxButton());
    QCOMPARE(child<QLineEdit>(*w, "dueCount")->text(), QString("7"));
    QVERIFY(!child<QWidget>(*w, "paymentPanel")->isVisible());
    shot(*w, "tfinance2-browse");

    // Selects the second schedule row; record then opens the entry panel for it and locks the
    // grid, exit and next until the entry ends.
    w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
    child<QPushButton>(*w, "record")->click();
    QCOMPARE(focusName(), QString("fine"));
    QVERIFY(child<QWidget>(*w, "paymentPanel")->isVisible());
    QVERIFY(!w->grid()->isEnabled());
    QVERIFY(!child<QPushButton>(*w, "exit")->isEnabled());
    QVERIFY(!child<QPushButton>(*w, "next")->isEnabled());
    QVERIFY(!child<QLineEdit>(*w, "receiptNo")->isReadOnly());
    QTest::keyClicks(QApplication::focusWidget(), "100");
    // What to take, the fine with its VAT, shows as it is typed.
    QCOMPARE(child<QLineEdit>(*w, "toCollect")->text(), QString("5,499.80"));
    // Each Enter moves focus along fine, amountPaid, payDate, method, detail, status and
    // savePayment; leaving fine reformats it as 100.00.
    enter();
    QCOMPARE(focusName(), QString("amountPaid"));
    QCOMPARE(child<QLineEdit>(*w, "fine")->text(), QString("100.00"));
    enter();
    QCOMPARE(focusName(), QString("payDate"));
    enter();
    QCOMPARE(focusName(), QString("method"));
    // One Down step in the method combo is stored on the row as method "2".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    enter();
    QCOMPARE(focusName(), QString("detail"));
    QTest::keyClicks(QApplication::focusWidget(), "CHQ 1234567");
    enter();
    QCOMPARE(focusName(), QString("status"));
    enter();
    QCOMPARE(focusName(), QString("savePayment"));
    shot(*w, "tfinance2-recording");
    // Saving asks for the receipt number; the queued answer "000001" after the head "HPRV9" gives
    // "HPRV9000001", exactly the 11 characters receiptNo allows.
    m_prompt.inputAnswers.enqueue(QString("000001"));
    enter();
    QVERIFY(!child<QWidget>(*w, "paymentPanel")->isVisible());
    QCOMPARE(child<QLineEdit>(*w, "receiptNo")->text(), QString("HPRV9000001"));
    QVERIFY(child<QLineEdit>(*w, "receiptNo")->isReadOnly());
    const QAbstractItemModel *m = w->grid()->model();
    QCOMPARE(m->index(1, PaymentScheduleModel::ReceiptNo).data().toString(), QString("HPRV9000001"));
    QCOMPARE(m->index(1, PaymentScheduleModel::Fine).data().toString(), QString("100.00"));
    QCOMPARE(m->index(1, PaymentScheduleModel::Method).data().toString(), QString("2"));
    QCOMPARE(m->index(1, PaymentScheduleModel::Detail).data().toString(), QString("CHQ 1234567"));
    // Paying one row shows 1 paid and drops the due count from 7 to 6.
    QCOMPARE(child<QLineEdit>(*w, "paidCount")->text(), QString("1"));
    QCOMPARE(child<QLineEdit>(*w, "dueCount")->text(), QString("6"));
    QVERIFY(child<QPushButton>(*w, "exit")->isEnabled());
    shot(*w, "tfinance2-saved");
    // Every schedule column must have a non-empty header.
    for (int c = 0; c < PaymentScheduleModel::ColumnCount; ++c)
        QVERIFY(!m->headerData(c, Qt::Horizontal).toString().isEmpty());
}

void TestTfinance2::boxLimits()
{
    App::AppState state;
    auto w = openWindow(state, "7");
    QCOMPARE(child<QLineEdit>(*w, "receiptNo")->maxLength(), 11);
    QCOMPARE(child<QLineEdit>(*w, "detail")->maxLength(), 80);
    QCOMPARE(child<QLineEdit>(*w, "payDate")->maxLength(), 10);
    // Opened without a current contract: the last one.
    QCOMPARE(child<QLineEdit>(*w, "contractNo")->text(), m_b);
    // Search moves focus to contractSearch, preloaded with the shown contract; Enter on another
    // number followed by contractBack brings that contract into the main window.
    child<QPushButton>(*w, "search")->click();
    QCOMPARE(focusName(), QString("contractSearch"));
    QCOMPARE(child<QLineEdit>(*w, "contractSearch")->text(), m_b);
    // While searching, print receipt must be hidden or disabled.
    QVERIFY(!child<QPushButton>(*w, "printReceipt")->isVisible() || !child<QPushButton>(*w, "printReceipt")->isEnabled());
    shot(*w, "tfinance2-search");
    child<QLineEdit>(*w, "contractSearch")->setText(m_a);
    enter();
    child<QPushButton>(*w, "contractBack")->click();
    QCOMPARE(child<QLineEdit>(*w, "contractNo")->text(), m_a);
}

void TestTfinance2::printButtons()
{
    App::AppState state;
    auto w = openWindow(state, "6");
    QCOMPARE(child<QPushButton>(*w, "printReceipt")->text(), Messages::receiptButton());
    QList<FormPages> shown;
    // The form shower is a global hook: forms are collected here instead of displayed, and it is
    // reset to empty at the end so later tests display normally.
    setFormShower([&](const FormPages &p, QWidget *) { shown.append(p); });
    // The down payment is unpaid and past due: no receipt, but a reminder
    // of what is owed.
    m_prompt.clear();
    // The receipt refusal must be the only message, and no form may be shown for it.
    child<QPushButton>(*w, "printReceipt")->click();
    QCOMPARE(m_prompt.messages, QStringList{Messages::receiptNotIssued()});
    QVERIFY(shown.isEmpty());
    child<QPushButton>(*w, "printReminder")->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("ใบเตือนชำระหนี้"));
    // The reminder's pages are produced into a collector so their text can be searched for the
    // amount owed and the HPSL6 contract number.
    Printing::PageCollector pages;
    shown.first().source->producePages(pages);
    QVERIFY(pages.pages.first().hasText(QStringLiteral("3,000.00")));
    QVERIFY(pages.pages.first().findTextContaining(m_flat));
    // A hook in place of the forms gets the row's values.
    QList<PaymentForm> asked;
    // With a print hook set, the button calls the hook with the form kind and the row's values
    // instead of the form shower, so shown stays at one.
    w->setPrintHook([&](App::AppState &, QWidget *, PaymentForm f, const ReceiptValues &v) {
        asked.append(f);
        QCOMPARE(v.contractNo, m_flat);
    });
    child<QPushButton>(*w, "printReminder")->click();
    QCOMPARE(asked, QList<PaymentForm>{PaymentForm::Reminder});
    QCOMPARE(shown.size(), 1);
    setFormShower({});
}

void TestTfinance2::menuOpensNewWindows()
{
    App::AppState state;
    App::WindowCatalog catalog;
    App::TMAIN main(state, catalog);
    state.setUserLevel(1);
    main.show();
    auto trigger = [&](const char *item) { main.findChild<QAction *>(item)->trigger(); };
    // Each trigger adds a new subwindow, even for the same item, so two N72 triggers give two
    // windows.
    trigger("N48");
    trigger("N72");
    trigger("N72");
    const QList<QMdiSubWindow *> subs = main.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 3);
    QList<int> codes;
    for (QMdiSubWindow *s : subs) {
        auto *w = qobject_cast<Tfinance2 *>(s->widget());
        QVERIFY(w);
        codes.append(w->controller()->code());
    }
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, (QList<int>{6, 7, 7}));
    // No messages means opening the windows raised no prompt.
    QVERIFY(m_prompt.messages.isEmpty());
}

void TestTfinance2::closeAsksBeforeDroppingEntry_data()
{
    // The answer is stored as an int and cast back to Prompt::Answer in the test; an empty receipt
    // means no receipt number was stored.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("receipt"); // on the row afterwards
    QTest::newRow("Yes records the payment") << int(Prompt::Answer::Yes) << true << "HPRV9000001";
    QTest::newRow("No throws it away") << int(Prompt::Answer::No) << true << "";
    QTest::newRow("Cancel keeps recording") << int(Prompt::Answer::Cancel) << false << "";
}

void TestTfinance2::closeAsksBeforeDroppingEntry()
{
    QFETCH(int, answer);
    App::AppState state;
    state.lastContractNo = m_a;
    auto w = openWindow(state, "7");
    w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
    child<QPushButton>(*w, "record")->click();
    QCOMPARE(w->controller()->state(), PayState::Recording);
    // Both answers are queued before closing: the choice answers the save question, and the
    // receipt number is only asked for when Yes records the payment.
    m_prompt.choices.enqueue(Prompt::Answer(answer));
    m_prompt.inputAnswers.enqueue(QString("000001"));
    w->close();
    QCOMPARE(m_prompt.questions.value(0), Prompt::saveQuestion());
    QTEST(!w->isVisible(), "closed");
    // A window that closed must have left recording; one kept open stays in it.
    QCOMPARE(w->controller()->state(), w->isVisible() ? PayState::Recording : PayState::Browsing);
    QString error;
    // Reads the stored row directly, so the check covers the database rather than the grid; the
    // text is trimmed before the compare.
    const auto receipt = Data::Sql::scalar(db(), "SELECT TAX_NO FROM finance2 WHERE FIN_NO = :n AND FIN_COUNT = 1",
                                           {{"n", m_a}}, &error);
    QVERIFY2(receipt, qPrintable(error));
    QTEST(receipt->toString().trimmed(), "receipt");
}

QTEST_MAIN(TestTfinance2)
// Settings saved in their window reach the open window through the
// application state, as they reach the document window.
void TestTfinance2::settingsFollowWithoutReopening()
{
    App::AppState state;
    auto w = openWindow(state, "7");
    QCOMPARE(w->controller()->receiptHeadShown(), QString("HPRV9"));
    // The head is PREFIX9 followed by 9: HPRV9 before the update, SHOP9 once the prefix is SHOP
    // and the state has been notified.
    QVERIFY(Fixtures::exec(db(), "UPDATE Orvansys SET PREFIX9 = 'SHOP'"));
    // The window is not reopened; only this notification brings the new prefix in.
    state.notifySettingsChanged();
    QCOMPARE(w->controller()->receiptHeadShown(), QString("SHOP9"));
    QVERIFY(m_prompt.messages.isEmpty());
}

#include "tst_tfinance2.moc"
