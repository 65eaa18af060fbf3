/*
 * Drives the three hire-purchase windows as a user would, against a test database refilled before
 * each test: history by customer name, history by contract number, and the outstanding-payments
 * report. initTestCase replaces the report window's page shower with a lambda that renders each
 * page source into a collector and keeps the title and pages in m_shown. A button that would show
 * a printout can therefore be checked by the text on its first page, and no window opens. init
 * clears m_shown, rebuilds the fixtures, files one VAT and one flat-rate contract, and gives every
 * Finance1 row the product name that the tests then expect on screen and on paper.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "hire_purchase/thistory.h"
#include "hire_purchase/tr_wait.h"
#include "hpfixtures.h"
#include "payfixtures.h"
#include "widgets/datepicker.h"
#include "printing/pagesink.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace HirePurchase;

namespace {

// The contract numbers PayFixtures::file is expected to assign to the first VAT contract and the
// first flat-rate contract filed on a fresh database; init fails if they differ.
const QString Vat = QStringLiteral("HPVT7000001");
const QString Flat = QStringLiteral("HPFL6000001");

// One captured printout: the window title passed to the page shower and every page produced for
// it.
struct Shown
{
    QString title;
    QList<Printing::Page> pages;
};

} // namespace

class TestHpWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        // The lambda captures this and appends to m_shown, so each printout a test triggers adds
        // exactly one entry and displays nothing.
        Printing::ReportWindow::setPageShower([this](const Printing::PageSource &s, const QString &title, QWidget *) {
            Printing::PageCollector c;
            s.producePages(c);
            m_shown.append({title, c.pages});
        });
    }
    void init()
    {
        m_shown.clear();
        // The database error text is reported only when building the fixtures fails.
        QVERIFY2(HpFixtures::fresh(m_db, m_prompt), qPrintable(m_db.error()));
        ContractRepository repo(db(), m_db.engine());
        QCOMPARE(PayFixtures::file(repo, "HPVT7"), Vat);
        QCOMPARE(PayFixtures::file(repo, "HPFL6"), Flat);
    QVERIFY(Fixtures::exec(db(), QStringLiteral("UPDATE Finance1 SET FIN_PNAME = 'โทรทัศน์สี 32 นิ้ว'")));
    }
    void historyByName();
    void historyByNumber();
    void outstanding();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    template <typename T = QWidget>
    T *child(QWidget &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    // Saves a PNG of the widget under the given name only when the screenshot directory variable
    // is set. Events are processed first so pending layout and paint work is finished before the
    // grab.
    void shot(QWidget &w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
        if (!dir.isEmpty()) {
            QCoreApplication::processEvents();
            w.grab().save(dir + "/" + name + ".png");
        }
    }
    // The text is set directly and Return is then sent, so the window reacts as it would to an
    // entry confirmed with Enter. Focus comes first so the key lands where a user's would, and
    // events are processed afterwards so work started by Return is done before the test reads
    // results.
    void typeEnter(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    TestDb m_db;
    ScriptedPrompt m_prompt;
    QList<Shown> m_shown;
};

void TestHpWindows::historyByName()
{
    Thistory_na w;
    w.show();
    // A short wait lets the shown window settle, including the initial focus checked below.
    QTest::qWait(10);
    QCOMPARE(w.windowTitle(), QStringLiteral("ประวัติการผ่อนชำระ ( โดยชื่อลูกค้า)"));
    QCOMPARE(QApplication::focusWidget(), w.searchBox());
    typeEnter(w.searchBox(), QStringLiteral("ร้านสมศักดิ์การค้า"));
    // Two rows, because both fixture contracts belong to the same customer.
    QCOMPARE(w.results()->model()->rowCount(), 2);
    // Labels are found by object name, so renaming them in the window breaks these lookups.
    QCOMPARE(child<QLabel>(w, "installmentCount")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>(w, "productName")->text(), QStringLiteral("โทรทัศน์สี 32 นิ้ว"));
    shot(w, "thistory-na");
    child<QPushButton>(w, "historyButton")->click();
    // The history button goes through the replaced page shower, so exactly one printout is
    // captured.
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().pages.first().hasText(QStringLiteral("ประวัติการซื้อสินค้า ของ : ร้านสมศักดิ์การค้า")));
    // A name one blank longer finds nothing, without a message.
    typeEnter(w.searchBox(), QStringLiteral("ร้านสมศักดิ์การค้า "));
    QCOMPARE(w.results()->model()->rowCount(), 0);
    QVERIFY(m_prompt.messages.isEmpty());
    // List all, pick the second, back: its name is searched.
    child<QPushButton>(w, "allButton")->click();
    // Index 1 of the stacked widget is the list of all contracts; index 0 is the search page.
    QCOMPARE(w.pages()->currentIndex(), 1);
    QCOMPARE(w.allList()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("เลขที่ใบสำคัญ"));
    shot(w, "thistory-na-all");
    w.allList()->selectRow(1);
    // Return on the selected row of the full list goes back to the search page, puts that row's
    // customer name in the box and runs the search.
    QTest::keyClick(w.allList(), Qt::Key_Return);
    QCOMPARE(w.pages()->currentIndex(), 0);
    QCOMPARE(w.searchBox()->text(), QStringLiteral("ร้านสมศักดิ์การค้า"));
    QCOMPARE(w.results()->model()->rowCount(), 2);
}

void TestHpWindows::historyByNumber()
{
    Thistory_inv_no w;
    w.show();
    QTest::qWait(10);
    QCOMPARE(w.windowTitle(), QStringLiteral("ประวัติการผ่อนชำระ ( โดยเลขที่สัญญา)"));
    typeEnter(w.searchBox(), Vat);
    QCOMPARE(w.results()->model()->rowCount(), 1);
    child<QPushButton>(w, "tableButton")->click();
    QCOMPARE(m_shown.size(), 1);
    const Printing::Page &p = m_shown.first().pages.first();
    QVERIFY(p.hasText(Vat));
    QVERIFY(p.hasText(QStringLiteral("5,392.80")));
    QVERIFY(p.hasText(QStringLiteral("หมายเหตุ        งวดที่ 0 = เงินดาวน์")));
}

void TestHpWindows::outstanding()
{
    Tr_Wait w;
    w.show();
    QTest::qWait(10);
    QCOMPARE(w.windowTitle(), QStringLiteral("รายงานลูกค้าค้างชำระ"));
    QCOMPARE(child<QLabel>(w, "totalFigure")->text(), QStringLiteral("0.00"));
    QVERIFY(!child<QPushButton>(w, "printButton")->isEnabled());
    typeEnter(w.surveyDate()->box(), QStringLiteral("01/02/2551"));
    // Flat-rate contracts by default: the down payment and installment 1.
    QCOMPARE(w.grid()->model()->rowCount(), 2);
    QCOMPARE(child<QLabel>(w, "countFigure")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(w, "totalFigure")->text(), QStringLiteral("8,040.00"));
    // Another type runs again under the same survey date.
    w.typeBox()->setCurrentIndex(2);
    Q_EMIT w.typeBox()->activated(2);
    QCOMPARE(w.grid()->model()->rowCount(), 4);
    QCOMPARE(w.surveyDate()->box()->text(), QStringLiteral("01/02/2551"));
    shot(w, "tr-wait");
    // The user changes the date but does not run: the printout keeps the
    // date its rows were selected with.
    w.surveyDate()->box()->setText(QStringLiteral("01/03/2551"));
    child<QPushButton>(w, "printButton")->click();
    QCOMPARE(m_shown.size(), 1);
    const Printing::Page &p = m_shown.first().pages.first();
    QVERIFY(p.hasText(QStringLiteral(" สำรวจวันที่ 01/02/2551")));
    QVERIFY(p.hasText(QStringLiteral("ประเภทใบส่งของและใบกำกับภาษี")));
    QVERIFY(p.hasText(QStringLiteral("16,642.80")));
}

QTEST_MAIN(TestHpWindows)
#include "tst_hpwindows.moc"
