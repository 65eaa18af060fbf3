/*
 * Drives each list-report window through its own widgets against a shared test database, checking
 * rows, figures, captions, prompts and printed pages. The database is filled once by
 * ProductFixture. initTestCase also replaces the ReportWindow page shower with a lambda that
 * renders every page source into a PageCollector and records its title and pages in m_shown, so
 * printing is observed rather than displayed. init empties m_shown and the scripted prompt's
 * messages before each test, so every check counts only that test's own pages and messages.
 * Windows are reached either through ReportMenu item codes or by constructing the window type
 * directly.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "reportwindowtest.h"
#include "productfixture.h"

#include "data/sql.h"
#include "widgets/datepicker.h"
#include "printing/pagesink.h"
#include "printing/reporttablemodel.h"
#include "reports/historywindow.h"
#include "reports/listmessages.h"
#include "reports/radiochoice.h"
#include "reports/registerpickpanel.h"
#include "reports/tbest.h"
#include "reports/tcustlbl.h"
#include "reports/tfind_product_code.h"
#include "reports/tpoint.h"
#include "reports/tproduct.h"
#include "reports/tquery_cust.h"
#include "reports/trpro.h"
#include "reports/trproduct_budget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Reports;

namespace {

// Thai text typed key by key, as QTest::keyClicks cannot.
void type(QWidget *w, const QString &text)
{
    // Each character becomes its own Click event that carries only its text under Qt::Key_unknown.
    // The event goes straight to w, so callers still set focus first wherever the window reacts to
    // focus.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Waiting until the window is exposed gives later focus and visibility checks a real, shown window
// to test against.
void show(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Reads the default display role, so tests compare the formatted text, for example "5.00", not the
// stored number.
QString cell(Printing::ReportWindow &w, int row, int column)
{
    return w.model()->data(w.model()->index(row, column)).toString();
}

} // namespace

// One TestDb and one fixture serve every test. A test that adds rows must remove them again, as
// customerSearchRereadsOnActivation does, or later row counts shift.
class TestListReportWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        QString error;
        QVERIFY2(ProductFixture::insert(m_db.connection().db(), &error), qPrintable(error));
        // The shower is a static hook, so it stays in force for the whole run. The parent widget
        // argument is ignored. Each call appends exactly one entry, so m_shown.size() counts
        // report or print actions.
        Printing::ReportWindow::setPageShower([this](const Printing::PageSource &s, const QString &title, QWidget *) {
            Printing::PageCollector c;
            s.producePages(c);
            m_shown.append({title, c.pages});
        });
    }
    void init()
    {
        // Without this reset, pages and messages from an earlier test would satisfy or break the
        // size comparisons in the next one.
        m_shown.clear();
        m_prompt.clear();
    }

    void reachedFromMenus_data();
    void reachedFromMenus();
    void customerList();
    void customerExportFailureIsReported();
    void customerSearch();
    void customerSearchRereadsOnActivation();
    void productReports_data();
    void productReports();
    void periodLinesAndFilter();
    void productSearchWindow();
    void costAnalysisWindow();
    void historyByNameWindow();
    void historyByProductWindow();

private:
    TestDb m_db;
    ScriptedPrompt m_prompt;
    QList<Shown> m_shown;
};

// Each row gives a menu item code, the object name of the widget it must open and that widget's
// expected window title, leading and trailing spaces included.
void TestListReportWindows::reachedFromMenus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("customer list") << "N24" << "TCustLBL" << " รายงานลูกค้า";
    QTest::newRow("customer search") << "N67" << "TQuery_Cust" << " ค้นหา.. ลูกค้า และรายละเอียดการซื้อ";
    QTest::newRow("product list") << "N25" << "TProduct" << " ทะเบียนสินค้า";
    QTest::newRow("product search") << "N35" << "Tfind_product_code" << " ค้นหาสินค้า";
    QTest::newRow("bought or sold") << "N39" << "TrPro" << "รายงานสินค้า";
    QTest::newRow("most bought") << "N9" << "TBest_Buy" << " สินค้าที่สั่งซื้อมาก";
    QTest::newRow("best selling") << "N10" << "TBest_Sale" << " สินค้าขายดี";
    QTest::newRow("reorder point") << "N41" << "TPoint" << " รายงานสินค้าถึงจุดสั่งซื้อ";
    QTest::newRow("cost analysis") << "N56" << "TRproduct_Budget" << "วิเคราะห์ราคาทุน - ราคาขาย ";
    QTest::newRow("history by name") << "N74" << "Trep_history_na" << "ประวัติการซื้อ - ขาย โดยชื่อลูกค้า";
    QTest::newRow("history by product") << "N75" << "Trep_product" << "รายงานสินค้า";
}

void TestListReportWindows::reachedFromMenus()
{
    QFETCH(QString, item);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    ReportMenu menu;
    QVERIFY(menu.open(item));
    const QList<QMdiSubWindow *> subs = menu.subWindows();
    QCOMPARE(subs.size(), 1);
    QCOMPARE(subs.first()->widget()->objectName(), objectName);
    // The customer list's title carries its filter state (see customerList), so only its object
    // name is compared.
    if (objectName != QLatin1String("TCustLBL"))
        QCOMPARE(subs.first()->widget()->windowTitle(), caption);
    // Opening a window from the menu must not raise any prompt.
    QVERIFY(m_prompt.messages.isEmpty());
}

// The fixture holds six customers. Choosing the Name key disables the start box and turns the end
// button into a search. Typing a name beginning and pressing Return keeps three rows and switches
// the title. The show-all and show-selected buttons then move between 6 and 3 rows without
// retyping.
void TestListReportWindows::customerList()
{
    TCustLBL w;
    show(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("รายงานลูกค้า  แสดงข้อมูลทั้งหมด"));
    QCOMPARE(w.model()->rowCount(), 6);
    QVERIFY(w.startBox()->isEnabled());
    w.keyChoice()->choose(int(CustomerKey::Name));
    QVERIFY(!w.startBox()->isEnabled());
    QCOMPARE(button(&w, "endButton")->text(), QStringLiteral("ค้นหา"));
    w.endBox()->setFocus();
    type(w.endBox(), QStringLiteral("สม"));
    QTest::keyClick(w.endBox(), Qt::Key_Return);
    QCOMPARE(w.windowTitle(), QStringLiteral("รายงานลูกค้า  แสดงเฉพาะข้อมูลที่เลือก"));
    QCOMPARE(w.model()->rowCount(), 3);
    QTest::mouseClick(button(&w, "showAllButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 6);
    QTest::mouseClick(button(&w, "showSelectedButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 3);
    QTest::mouseClick(button(&w, "labelsButton"), Qt::LeftButton);
    QTest::mouseClick(button(&w, "reportButton"), Qt::LeftButton);
    // The labels button and the report button each produce one shown source, in click order, so
    // index 0 is the labels and index 1 is the report.
    QCOMPARE(m_shown.size(), 2);
    QVERIFY(m_shown.at(0).hasText(QStringLiteral("กรุณาส่ง")));
    QVERIFY(m_shown.at(1).hasText(QStringLiteral("สมศรี")));

    // The temporary folder is removed with dir, so the written customer.csv does not outlive the
    // test.
    QTemporaryDir dir;
    w.setExportFolder(dir.path());
    QTest::mouseClick(button(&w, "exportButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::csvWritten()});
    QCOMPARE(button(&w, "exportButton")->text(), QStringLiteral("EXPORT CSV"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("customer.csv"))));
}

// A folder that does not exist must give exactly one message, which is not the success text and
// which names the file it failed to write.
void TestListReportWindows::customerExportFailureIsReported()
{
    TCustLBL w;
    show(w);
    QTemporaryDir dir;
    w.setExportFolder(dir.filePath(QStringLiteral("missing")));
    QTest::mouseClick(button(&w, "exportButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages.size(), 1);
    QVERIFY(m_prompt.messages.first() != Messages::csvWritten());
    QVERIFY(m_prompt.messages.first().contains(QStringLiteral("customer.csv")));
}

// The search box has focus as soon as the window shows. Return on a typed beginning moves the
// grid's current row to the first match, row 4 here.
void TestListReportWindows::customerSearch()
{
    TQuery_Cust w;
    show(w);
    QCOMPARE(w.model()->rowCount(), 6);
    QVERIFY(w.searchBox()->hasFocus());
    type(w.searchBox(), QStringLiteral("คุณ"));
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
    QCOMPARE(w.grid()->currentIndex().row(), 4);
    // Mode 1 relabels the box. Setting text while in that mode and then choosing mode 0 searches
    // again with the box's text, which is why the current row changes to 3 without a Return.
    w.modeChoice()->choose(1);
    QCOMPARE(w.boxLabel()->text(), QStringLiteral("ค้นหาเลขบัตรประชาชน"));
    w.searchBox()->setText(QStringLiteral("C0002"));
    w.modeChoice()->choose(0);
    QCOMPARE(w.grid()->currentIndex().row(), 3);
}

// Documents saved while the window is open show when it is activated again.
void TestListReportWindows::customerSearchRereadsOnActivation()
{
    // A real QMdiArea is needed because sub-window activation is what triggers the reread. The
    // second sub-window lets activation leave the search window and come back.
    QMdiArea area;
    area.resize(1100, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto *w = new TQuery_Cust;
    QMdiSubWindow *sub = area.addSubWindow(w);
    sub->show();
    QMdiSubWindow *other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(sub);
    // QTRY_COMPARE polls, because the first read follows the activation rather than the
    // constructor.
    QTRY_COMPARE(w->model()->rowCount(), 6);
    const QSqlDatabase db = m_db.connection().db();
    QString error;
    // A new invoice for customer C0003 must add exactly one row once the window is read again.
    QVERIFY2(Data::Sql::exec(db, "INSERT INTO Invoice (INV_NO, INV_DATE, CUST_NO, CUST_NAME) VALUES ('SALE1999999', "
                                 "'01/06/2567', 'C0003', 'คุณผ่อน')", {}, &error), qPrintable(error));
    // Moving activation away first makes the later return a fresh activation.
    area.setActiveSubWindow(other);
    // Apart from the activation that follows its own read.
    QTest::qWait(1100);
    area.setActiveSubWindow(sub);
    QTRY_COMPARE(w->model()->rowCount(), 7);
    // Deleting the invoice restores the fixture counts the other tests expect.
    QVERIFY(Data::Sql::exec(db, "DELETE FROM Invoice WHERE INV_NO = 'SALE1999999'", {}, &error));
    QVERIFY(m_prompt.messages.isEmpty());
}

// Columns: the window type to build, the orderChoice index to pick, the expected shown title
// (which the page text must also contain) and one more text the page must hold.
void TestListReportWindows::productReports_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("reorder point") << "TPoint" << 0 << "รายงานสินค้าถึงจุดสั่งซื้อ" << "ค่าบริการ";
    QTest::newRow("best selling by value") << "TBest_Sale" << 1 << "รายงานขายสินค้า" << "1,800.00";
    QTest::newRow("most bought") << "TBest_Buy" << 0 << "รายงานซื้อสินค้า" << "4,900.00";
    QTest::newRow("product list") << "TProduct" << 1 << "ทะเบียนสินค้า" << "pump 5000";
}

void TestListReportWindows::productReports()
{
    QFETCH(QString, window);
    QFETCH(int, choice);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Holding the window through the ChoiceReportWindow base lets one path drive all four types.
    // Any name not matched falls through to TProduct.
    std::unique_ptr<ChoiceReportWindow> w;
    if (window == QLatin1String("TPoint"))
        w = std::make_unique<TPoint>();
    else if (window == QLatin1String("TBest_Sale"))
        w = std::make_unique<TBest_Sale>();
    else if (window == QLatin1String("TBest_Buy"))
        w = std::make_unique<TBest_Buy>();
    else
        w = std::make_unique<TProduct>();
    show(*w);
    w->findChild<RadioChoice *>(QStringLiteral("orderChoice"))->choose(choice);
    QTest::mouseClick(button(w.get(), "reportButton"), Qt::LeftButton);
    // The report must print without raising any message.
    QCOMPARE(m_prompt.messages, QStringList());
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().title, title);
    QVERIFY(m_shown.first().hasText(title));
    QVERIFY(m_shown.first().hasText(text));
}

// Report 1 stays disabled until processing has run. Setting the period and choosing a kind fills
// nothing by themselves; only the process button fills five rows with their net and tax figures.
void TestListReportWindows::periodLinesAndFilter()
{
    TrPro w;
    show(w);
    QVERIFY(!button(&w, "report1Button")->isEnabled());
    w.period()->from()->box()->setText(QStringLiteral("01/05/2567"));
    w.period()->to()->box()->setText(QStringLiteral("31/05/2567"));
    w.kindChoice()->choose(1);
    QCOMPARE(w.model()->rowCount(), 0);  // nothing runs before the first processing
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 5);
    QCOMPARE(figure(&w, "netFigure"), QStringLiteral("2,874.00"));
    QCOMPARE(figure(&w, "taxFigure"), QStringLiteral("84.00"));
    QVERIFY(button(&w, "report1Button")->isEnabled());
    QVERIFY(!button(&w, "report2Button")->isEnabled());
    const QModelIndex code = w.model()->index(0, w.model()->gridColumn(QStringLiteral("รหัสสินค้า")));
    // Calling the clicked signal directly emits it as a user click would. Clicking a product-code
    // cell filters to that code: two rows, filter choice 1, a new net figure and a caption naming
    // the column.
    w.grid()->clicked(code);
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(w.filterChoice()->current(), 1);
    QCOMPARE(figure(&w, "netFigure"), QStringLiteral("1,863.00"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("conditionCaption"))->text(), QStringLiteral("รหัสสินค้า ="));
    // Report 2 becomes available only once a filter from a clicked cell is in force.
    QVERIFY(button(&w, "report2Button")->isEnabled());
    // Choosing filter 0 restores all five rows without processing again.
    w.filterChoice()->choose(0);
    QCOMPARE(w.model()->rowCount(), 5);
    QTest::mouseClick(button(&w, "report1Button"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    // The printed heading repeats the period exactly as it was typed.
    QVERIFY(m_shown.first().hasText(QStringLiteral("สินค้าที่ ขาย ในช่วงเวลาที่กำหนด ระหว่างวันที่ 01/05/2567 ถึงวันที่ 31/05/2567")));
    // 31/02/2567 is not a real date, so processing is refused with exactly one message.
    w.period()->from()->box()->setText(QStringLiteral("31/02/2567"));
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages.size(), 1);
}

// Return on an empty search box must leave the print button disabled.
void TestListReportWindows::productSearchWindow()
{
    Tfind_product_code w;
    show(w);
    QVERIFY(w.searchBox()->hasFocus());
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
    QVERIFY(!w.printButton()->isEnabled());
    // keyClicks is enough for Latin text; the type helper is only needed for Thai.
    QTest::keyClicks(w.searchBox(), QStringLiteral("pump"));
    w.kindChoice()->choose(1);
    QVERIFY(w.printButton()->isEnabled());
    QCOMPARE(w.promptLine()->text(), QStringLiteral("ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา"));
    QCOMPARE(w.model()->rowCount(), 3);
    // Thai dictionary order: "pump 5000" before "pump 50%_off" (punctuation ignored).
    QCOMPARE(cell(w, 2, 2), QStringLiteral("5.00"));
    // Going back to kind 0 narrows the same "pump" text to one row.
    w.kindChoice()->choose(0);
    QCOMPARE(w.model()->rowCount(), 1);
    // Double-clicking the first row must leave "pump" in the box before printing.
    w.grid()->doubleClicked(w.model()->index(0, 0));
    QCOMPARE(w.searchBox()->text(), QStringLiteral("pump"));
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().hasText(QStringLiteral("รายงานสินค้า")));
}

// The grid is empty until processing runs. After processing it holds four products, and order
// choice 1 puts A001 first.
void TestListReportWindows::costAnalysisWindow()
{
    TRproduct_Budget w;
    show(w);
    QCOMPARE(w.model()->rowCount(), 0);
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 4);
    QCOMPARE(figure(&w, "salesFigure"), QStringLiteral("4,656.10"));
    w.orderChoice()->choose(1);
    QCOMPARE(cell(w, 0, 0), QStringLiteral("A001"));
    QTest::mouseClick(button(&w, "reportButton"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().hasText(QStringLiteral("ทะเบียนสินค้า - ราคาทุน")));
}

// The report button stays disabled until a customer has been found.
void TestListReportWindows::historyByNameWindow()
{
    Trep_history_na w;
    show(w);
    QVERIFY(!w.reportButton()->isEnabled());
    w.kindChoice()->choose(1);
    QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ชื่อลูกค้า"));
    // The change runs at once; with nobody chosen yet it finds nothing.
    QCOMPARE(m_prompt.messages, QStringList{Messages::nothingFound()});
    m_prompt.clear();
    w.nameBox()->setFocus();
    // Return completes the typed beginning to the full stored name and loads that customer's three
    // rows with their price total.
    type(w.nameBox(), QStringLiteral("สมชาย"));
    QTest::keyClick(w.nameBox(), Qt::Key_Return);
    QCOMPARE(w.nameBox()->text(), QStringLiteral("สมชาย ใจดี"));
    QCOMPARE(w.model()->rowCount(), 3);
    QCOMPARE(figure(&w, "priceFigure"), QStringLiteral("1,472.10"));
    QVERIFY(w.reportButton()->isEnabled());
    // No such name: said so, the focus stays in the box, and the rows of the
    // earlier choice stay.
    w.nameBox()->setText(QStringLiteral("ไม่มีใคร"));
    QTest::keyClick(w.nameBox(), Qt::Key_Return);
    QCOMPARE(m_prompt.messages, QStringList{Messages::nothingFound()});
    QVERIFY(w.nameBox()->hasFocus());
    QCOMPARE(w.model()->rowCount(), 3);
    // A part of the name, typed and run without Enter, finds the name that holds it.
    m_prompt.clear();
    w.nameBox()->setText(QStringLiteral("ใจดี"));
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(w.nameBox()->text(), QStringLiteral("สมชาย ใจดี"));
    QCOMPARE(w.model()->rowCount(), 3);
    QVERIFY(m_prompt.messages.isEmpty());
    // Scope choice 0 covers every customer: the name box turns read-only, find is disabled, five
    // rows show, and the printed total is 2,756.10.
    w.scopeChoice()->choose(0);
    QVERIFY(w.nameBox()->isReadOnly());
    QVERIFY(!w.findButton()->isEnabled());
    QCOMPARE(w.model()->rowCount(), 5);
    QTest::mouseClick(w.reportButton(), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().hasText(QStringLiteral("2,756.10")));
}

// Processing before any product has been chosen reports nothing found.
void TestListReportWindows::historyByProductWindow()
{
    Trep_product w;
    show(w);
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::nothingFound()});
    m_prompt.clear();
    // Find opens the pick panel with its search box focused. Return on "B0" moves focus to the
    // back button, and Space closes the panel and loads the picked product.
    QTest::mouseClick(w.findButton(), Qt::LeftButton);
    QVERIFY(w.pickPanel()->isVisible());
    QVERIFY(w.pickPanel()->searchBox()->hasFocus());
    w.pickPanel()->byChoice()->choose(0);
    QTest::keyClicks(w.pickPanel()->searchBox(), QStringLiteral("B0"));
    QTest::keyClick(w.pickPanel()->searchBox(), Qt::Key_Return);
    QVERIFY(w.pickPanel()->backButton()->hasFocus());
    QTest::keyClick(w.pickPanel()->backButton(), Qt::Key_Space);
    QVERIFY(!w.pickPanel()->isVisible());
    QCOMPARE(w.nameBox()->text(), QStringLiteral("ท่อ"));
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(cell(w, 0, 5), QStringLiteral("90.00"));
    // An unknown beginning is reported with the typed text, and the earlier choice, B001, stays
    // chosen.
    w.nameBox()->setText(QStringLiteral("zzz"));
    QTest::keyClick(w.nameBox(), Qt::Key_Return);
    QCOMPARE(m_prompt.messages, QStringList{Messages::noProductBeginsWith(QStringLiteral("zzz"))});
    QCOMPARE(w.controller().chosen()->code, QStringLiteral("B001"));
    // Order choice 2 changes the title and keeps the chosen product's single row.
    w.orderChoice()->choose(2);
    QCOMPARE(w.windowTitle(), QStringLiteral("รายงานซื้อ  "));
    QCOMPARE(w.model()->rowCount(), 1);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestListReportWindows)
#include "tst_listreportwindows.moc"
