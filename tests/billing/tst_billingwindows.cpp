/*
 * Widget tests that drive the sales and received-bill windows against a test database, which is
 * reset before each case. Fixtures add parties and documents, and the windows are shown and
 * operated through named child widgets, key presses and button clicks. Results are checked in the
 * widgets, in the database, in recorded prompt messages, and in a preview callback that stands in
 * for the print dialog.
 */
#include "data/appstate.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "billing/messages.h"
#include "billing/tp_bill.h"
#include "billing/tr_bill.h"
#include "billingfixtures.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "widgets/datepicker.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace Billing;
using namespace BillingFixtures;

namespace {

// Finds a child by object name; a missing one is logged and null is returned, so the failure shows
// up at the named widget.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning() << "missing" << name;
    return c;
}

// Sets focus first so that Return reaches this box, letting the window's own Return handling run
// as if the text were typed, such as filling the to date or moving focus.
void enter(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class TestBillingWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // Each case starts from a freshly reset database seeded with parties and an empty list of
    // prompt messages, so message checks see only this case.
    void init()
    {
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(parties(db()));
        m_prompt.clear();
    }

    void menusOpenBothWindows();
    void collectNoteInTheWindow();
    void receivedBillsWindow();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    TestDb m_db;
    ScriptedPrompt m_prompt;
};

void TestBillingWindows::menusOpenBothWindows()
{
    App::AppState state;
    App::WindowCatalog catalog;
    App::TMAIN main(state, catalog);
    main.show();
    // The user level is set before triggering so both menu actions run; windows open in trigger
    // order, sales first.
    state.setUserLevel(1);
    main.findChild<QAction *>("pbill")->trigger();
    main.findChild<QAction *>("rbill")->trigger();
    const QList<QMdiSubWindow *> subs = main.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 2);
    QCOMPARE(subs.at(0)->widget()->objectName(), QStringLiteral("TP_Bill"));
    QCOMPARE(subs.at(0)->widget()->windowTitle(), Tx::SalesCaption + Tx::KindDeliveryCaption);
    QCOMPARE(subs.at(1)->widget()->objectName(), QStringLiteral("TR_Bill"));
    QCOMPARE(subs.at(1)->widget()->windowTitle(), Tx::PurchasesCaption + Tx::KindDeliveryCaption);
}

void TestBillingWindows::collectNoteInTheWindow()
{
    // Two invoices fall due in May 2542 for 350.5 in total; the June one must stay out of the note
    // and unpaid.
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "03/05/2542", 100}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "28/05/2542", 250.5}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000003", "02/06/2542", 80}));
    TDATBILL module;
    TP_Bill w(module);
    QStringList previews;
    // Records each preview title with its page count instead of showing a dialog.
    w.setPreview([&](const Printing::PageSource &source, const QString &title, QWidget *) {
        Printing::PageCollector pages;
        source.producePages(pages);
        previews << title + QStringLiteral(":%1").arg(pages.pages.size());
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.controller());
    QVERIFY(!child<QPushButton>(&w, "edit")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "billingNote")->isEnabled());
    // Opening lists nothing and says nothing.
    QVERIFY(m_prompt.messages.isEmpty());
    // The due dates have the calendar of the report windows; a date chosen
    // there counts as typed.
    auto *picker = child<Widgets::DatePicker>(&w, "fromPicker");
    QVERIFY(picker && child<Widgets::DatePicker>(&w, "toPicker"));
    // Choosing 15 Feb 2000 writes the Buddhist-era date and fills the to date with the month end,
    // as typing would.
    picker->chooseFromCalendar(QDate(2000, 2, 15));
    QCOMPARE(child<QLineEdit>(&w, "fromDate")->text(), QStringLiteral("15/02/2543"));
    QCOMPARE(child<QLineEdit>(&w, "toDate")->text(), QStringLiteral("29/02/2543"));
    enter(child<QLineEdit>(&w, "fromDate"), "15/05/2542");
    QCOMPARE(child<QLineEdit>(&w, "toDate")->text(), QStringLiteral("31/05/2542"));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "toDate"));
    // Setting from back to the first day makes the range cover both May invoices.
    enter(child<QLineEdit>(&w, "fromDate"), "01/05/2542");
    child<QRadioButton>(&w, "filter0")->click(); // the window is ready: the list follows at once
    QTableWidget *notes = child<QTableWidget>(&w, "notes");
    QTableWidget *documents = child<QTableWidget>(&w, "documents");
    QCOMPARE(notes->rowCount(), 1);
    QCOMPARE(notes->item(0, 1)->text(), QStringLiteral("04205100012"));
    QCOMPARE(documents->rowCount(), 2);
    QCOMPARE(documents->item(1, 0)->text(), QStringLiteral("SALE-1-000002"));
    QCOMPARE(child<QLabel>(&w, "noteTotal")->text(), QStringLiteral("350.50"));
    QCOMPARE(child<QLabel>(&w, "grandTotal")->text(), QStringLiteral("350.50"));

    child<QPushButton>(&w, "billingNote")->click();
    child<QPushButton>(&w, "report")->click();
    // Each preview produced one page; the note title carries the dashed key.
    QCOMPARE(previews, (QStringList{Tx::NoteTitle + " 0-42-05-1-00012:1", Tx::BillingReportTitle + ":1"}));

    child<QPushButton>(&w, "edit")->click();
    QVERIFY(!notes->isEnabled());
    QVERIFY(child<QRadioButton>(&w, "status1")->isEnabled());
    child<QRadioButton>(&w, "status1")->click();
    // Return in cash moves focus to the cheque box; an impossible cheque date is then typed so
    // that saving is refused.
    enter(child<QLineEdit>(&w, "cash"), "350.50");
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "cheque"));
    child<QLineEdit>(&w, "chequeDate")->setText("99/99/2542");
    child<QPushButton>(&w, "save")->click();
    // A refused save names the cheque date, puts focus on it and keeps what was already typed.
    QCOMPARE(m_prompt.messages.last(), Tx::BadChequeDate);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "chequeDate"));
    QCOMPARE(child<QLineEdit>(&w, "cash")->text(), QStringLiteral("350.50"));
    child<QLineEdit>(&w, "chequeDate")->clear();
    child<QPushButton>(&w, "save")->setFocus();
    // Saving by Return on the focused button marks only the listed invoices paid, writes 350.5
    // into the note's row and leaves edit mode.
    QTest::keyClick(child<QPushButton>(&w, "save"), Qt::Key_Return);
    QCOMPARE(status(db(), "Invoice", "SALE1000001"), 1);
    QCOMPARE(status(db(), "Invoice", "SALE1000002"), 1);
    QCOMPARE(status(db(), "Invoice", "SALE1000003"), 0);
    QCOMPARE(value(db(), "SELECT M_PRICE FROM pbill WHERE P_BILL = '04205100012'").toDouble(), 350.5);
    QVERIFY(notes->isEnabled());
    QCOMPARE(documents->item(0, 4)->text(), Tx::statusTexts(true).at(1));
    QVERIFY(!child<QRadioButton>(&w, "status1")->isEnabled());

    // Shown again from another list, the payment typed is read back.
    child<QRadioButton>(&w, "filter1")->click();
    QCOMPARE(notes->rowCount(), 1);
    QCOMPARE(child<QLineEdit>(&w, "cash")->text(), QStringLiteral("350.50"));
    QVERIFY(child<QLineEdit>(&w, "cash")->isReadOnly());
}

void TestBillingWindows::receivedBillsWindow()
{
    // Both orders belong to party 00007 and fall in May 2542, one for 100 and one for 40.
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000001", "03/05/2542", 100, 0, 0, "00007"}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000002", "29/05/2542", 40, 2, 0, "00007"}));
    TDATrBill module;
    TR_Bill w(module);
    QStringList previews;
    w.setPreview([&](const Printing::PageSource &, const QString &title, QWidget *) { previews << title; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The received-bills window has no receipt button.
    QVERIFY(!w.findChild<QPushButton *>("receipt"));
    QComboBox *month = child<QComboBox>(&w, "month");
    QComboBox *year = child<QComboBox>(&w, "year");
    // Index 4 with year 2542 selects the month holding both orders, so one note with two documents
    // and a grand total of 140.00 is listed; the per-note total is hidden.
    month->setCurrentIndex(4);
    year->setCurrentText("2542");
    child<QPushButton>(&w, "process")->click();
    QTableWidget *notes = child<QTableWidget>(&w, "notes");
    QCOMPARE(notes->rowCount(), 1);
    QCOMPARE(notes->item(0, 0)->text(), QStringLiteral("04205300007"));
    QCOMPARE(notes->item(0, 2)->text(), QStringLiteral("ห้างหุ้นส่วน ทองดี การค้า"));
    QCOMPARE(child<QTableWidget>(&w, "documents")->rowCount(), 2);
    QVERIFY(!child<QLabel>(&w, "noteTotal")->isVisible());
    QCOMPARE(child<QLabel>(&w, "grandTotal")->text(), QStringLiteral("140.00"));
    child<QPushButton>(&w, "report")->click();
    QCOMPARE(previews, QStringList{Tx::ReceivedReportTitle});
    // A year with no orders empties the list, shows a message and disables report and edit.
    year->setCurrentText("2543");
    child<QPushButton>(&w, "process")->click();
    QCOMPARE(notes->rowCount(), 0);
    QCOMPARE(m_prompt.messages.last(), Tx::NothingReceived);
    QVERIFY(!child<QPushButton>(&w, "report")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "edit")->isEnabled());
}

QTEST_MAIN(TestBillingWindows)
#include "tst_billingwindows.moc"
