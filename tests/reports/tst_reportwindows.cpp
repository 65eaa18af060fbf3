/*
 * Drives the report windows end to end against a test database filled by ReportFixture, checking
 * captions, grid contents, formatted totals, button visibility and the messages raised on bad
 * input. initTestCase replaces the page shower, so a report that would open on screen is instead
 * rendered into a PageCollector and appended to m_shown with its title. init empties m_shown and
 * m_prompt before each test, so counts such as m_shown.size() == 1 refer only to the current test.
 * Dates are typed as day/month/year text with the year 543 ahead of the matching QDate, so
 * 31/01/2560 pairs with QDate(2017, 1, 31).
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "reportwindowtest.h"
#include "common/xlsxread.h"
#include "reportfixture.h"

#include "widgets/datepicker.h"
#include "printing/excelexport.h"
#include "printing/pagesink.h"
#include "printing/printpreview.h"
#include "printing/reporttablemodel.h"
#include "reports/messages.h"
#include "reports/tbtax.h"
#include "reports/tfsaler.h"
#include "reports/tprofit.h"
#include "reports/trbuy_sale.h"
#include "reports/tstax.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Reports;

namespace {

// Types a date as text into the picker's box, so a test can enter a date such as 31/02/2567 that
// is checked only when the window processes it.
void setDate(Widgets::DatePicker *p, const char *text)
{
    p->box()->setText(QString::fromLatin1(text));
}

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, so the database and fixture rows are shared by every test that follows.
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        QString error;
        QVERIFY2(ReportFixture::insert(m_db.connection().db(), &error), qPrintable(error));
        // The lambda captures this and runs the page source into a collector at once, so the pages
        // of each shown report can be searched with hasText right after the click that produced
        // them.
        Printing::ReportWindow::setPageShower([this](const Printing::PageSource &s, const QString &title, QWidget *) {
            Printing::PageCollector c;
            s.producePages(c);
            m_shown.append({title, c.pages});
        });
    }
    void init()
    {
        m_shown.clear();
        m_prompt.clear();
    }

    void reachedFromMenus_data();
    void reachedFromMenus();
    void bookWindow();
    void taxWindow();
    void taxWindowRevenueDepartmentForm();
    void performanceWindow();
    void profitWindow();

private:
    TestDb m_db;
    ScriptedPrompt m_prompt;
    // Holds one entry per report that the windows asked to show, with its title and rendered
    // pages; it is filled only through the hook set in initTestCase.
    QList<Shown> m_shown;
};

// Each row pairs a menu item code with the object name and window title expected of the MDI child
// it opens; an empty object name marks the item that opens a preview dialog instead of a window.
void TestReportWindows::reachedFromMenus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("purchase book") << "N29" << "Trbuy_sale" << "รายการซื้อ-นำเข้า";
    // Captions with a leading space are compared exactly, space included.
    QTest::newRow("purchase tax") << "N32" << "TbTax" << " รายงานภาษีซื้อ";
    QTest::newRow("sales book") << "N33" << "Trbuy_sale" << "รายการขาย-จำหน่าย";
    QTest::newRow("sales tax") << "N34" << "TsTax" << " รายงานภาษีขาย";
    QTest::newRow("salesperson list: a preview, no window") << "N20" << "" << "รายงานทะเบียนพนักงาน";
    QTest::newRow("performance") << "N23" << "TfSaleR" << " ผลงานพนักงานขาย";
    QTest::newRow("income and expense") << "N5" << "Tprofit" << "รายรับ - รายจ่าย";
}

void TestReportWindows::reachedFromMenus()
{
    QFETCH(QString, item);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    ReportMenu menu;
    QVERIFY(menu.open(item));
    const QList<QMdiSubWindow *> subs = menu.subWindows();
    // In the preview case there is no subwindow, only a non-modal preview named TrepSale whose
    // first page lists a salesperson from the fixture; closing it keeps it from staying open into
    // later rows.
    if (objectName.isEmpty()) {
        QVERIFY(subs.isEmpty());
        auto *preview = menu.main().findChild<Printing::PrintPreviewDialog *>(QStringLiteral("TrepSale"));
        QVERIFY(preview && preview->isVisible() && !preview->isModal());
        QCOMPARE(preview->windowTitle(), caption);
        QVERIFY(preview->page(1)->hasText(QStringLiteral("ประเสริฐ มั่นคง")));
        preview->close();
        return;
    }
    QCOMPARE(subs.size(), 1);
    QCOMPARE(subs.first()->widget()->objectName(), objectName);
    QCOMPARE(subs.first()->widget()->windowTitle(), caption);
    // Only the book window has its placement inside the MDI area checked, at (10, 5).
    if (objectName == QLatin1String("Trbuy_sale"))
        QCOMPARE(subs.first()->pos(), QPoint(10, 5));
}

void TestReportWindows::bookWindow()
{
    App::AppState state;
    // A selector of "1" opens the sales book, as the title check below confirms.
    state.bookSelector = QStringLiteral("1");
    Trbuy_sale w(state);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("รายการขาย-จำหน่าย"));
    // The report button stays hidden until a process run has produced rows.
    QVERIFY(button(&w, "reportButton")->isHidden());
    QVERIFY(button(&w, "closeButton") && button(&w, "closeButton2"));
    setDate(w.period()->from(), "01/05/2567");
    setDate(w.period()->to(), "31/05/2567");
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    // May 2567 yields six fixture rows, and row 1 column 8 holds 225.50.
    QCOMPARE(w.model()->rowCount(), 6);
    QCOMPARE(w.model()->columnCount(), 9);
    QCOMPARE(w.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("รายการสินค้า"));
    QCOMPARE(w.model()->index(1, 8).data().toString(), QStringLiteral("225.50"));
    QCOMPARE(figure(&w, "totalFigure"), QStringLiteral("2,273.40"));
    QCOMPARE(figure(&w, "taxFigure"), QStringLiteral("71.61"));
    QCOMPARE(figure(&w, "netFigure"), QStringLiteral("2,219.95"));
    QVERIFY(!button(&w, "reportButton")->isHidden() && !button(&w, "summaryButton")->isHidden());
    QTest::mouseClick(button(&w, "summaryButton"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().pages.first().hasText(QStringLiteral("SALV2000002")));

    // A calendar closing reprocesses at once.
    setDate(w.period()->from(), "01/01/2560");
    setDate(w.period()->to(), "31/01/2560");
    // Choosing a date from the opened calendar starts processing with no click on the process
    // button; January 2560 has no rows, so the net total drops to 0.00 and both report buttons
    // hide again.
    w.period()->to()->openCalendar();
    w.period()->to()->chooseFromCalendar(QDate(2017, 1, 31));
    QCOMPARE(w.model()->rowCount(), 0);
    QCOMPARE(figure(&w, "netFigure"), QStringLiteral("0.00"));
    QVERIFY(button(&w, "reportButton")->isHidden() && button(&w, "summaryButton")->isHidden());

    // The 31st of February does not exist, so processing stops with only the bad-date message.
    setDate(w.period()->from(), "31/02/2567");
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::badDate()});
}

void TestReportWindows::taxWindowRevenueDepartmentForm()
{
    TbTax w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The Excel button is shown from the start but enabled only after a process run.
    auto *excel = button(&w, "excelButton");
    QVERIFY(excel && excel->isVisible());
    QVERIFY(!excel->isEnabled());
    w.monthBox()->setEditText(QStringLiteral("05"));
    w.yearBox()->setEditText(QStringLiteral("2567"));
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QVERIFY(excel->isEnabled());
    QCOMPARE(w.model()->columnCount(), 5);

    // The second form: the same rows in the Revenue Department's columns.
    QTest::mouseClick(w.findChild<QRadioButton *>("rdForm"), Qt::LeftButton);
    // The rdForm radio switches to the eight-column layout over the same two rows, with a tax
    // total of 84.00.
    QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ลำดับ"));
    QCOMPARE(w.model()->columnCount(), 8);
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(figure(&w, "taxFigure"), QStringLiteral("84.00"));
    QTest::mouseClick(button(&w, "reportButton"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().title, QStringLiteral("รายงานภาษีซื้อ"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("purchases.xlsx"));
    // The file asker is swapped for one that returns a temporary path, so no dialog opens; it is
    // reset right after the click, before dir removes the folder at scope end.
    Printing::ExcelExport::setFileAsker([&](QWidget *, const QString &) { return file; });
    QTest::mouseClick(excel, Qt::LeftButton);
    Printing::ExcelExport::setFileAsker({});
    // The single prompt is the export message that names the written file.
    QCOMPARE(m_prompt.messages.size(), 1);
    QVERIFY(m_prompt.messages.first().contains(file));
    // Reads the first sheet back: the first row carries the title and the last row the total, with
    // 84 in column 7 matching taxFigure.
    const auto rows = XlsxRead::sheetRows(XlsxRead::member(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QCOMPARE(rows.first().value(0).text, QStringLiteral("รายงานภาษีซื้อ"));
    QCOMPARE(rows.last().value(0).text, QStringLiteral("รวม"));
    QCOMPARE(rows.last().value(7).text.toDouble(), 84.0);

    // Back to the reference list.
    QTest::mouseClick(w.findChild<QRadioButton *>("referenceForm"), Qt::LeftButton);
    QCOMPARE(w.model()->columnCount(), 5);
}

void TestReportWindows::taxWindow()
{
    TsTax w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A fresh window starts with the report button disabled and the grand total at 0.00.
    QVERIFY(!button(&w, "reportButton")->isEnabled());
    QCOMPARE(figure(&w, "grandFigure"), QStringLiteral("0.00"));
    QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("วีนที่"));
    QCOMPARE(w.model()->columnCount(), 5);

    // Before processing, a new month does nothing.
    w.monthBox()->setEditText(QStringLiteral("05"));
    w.yearBox()->setEditText(QStringLiteral("2567"));
    // editingFinished is emitted by hand to stand for leaving the month box; before the first
    // process run this runs no query, so the model stays empty.
    Q_EMIT w.monthBox()->lineEdit()->editingFinished();
    QCOMPARE(w.model()->rowCount(), 0);

    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 5);
    QCOMPARE(figure(&w, "taxFigure"), QStringLiteral("501.41"));
    QCOMPARE(figure(&w, "grandFigure"), QStringLiteral("7,664.26"));
    QVERIFY(button(&w, "reportButton")->isEnabled());
    QTest::mouseClick(button(&w, "reportButton"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().title, QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีขาย"));

    // Once processed, choosing a month runs again; an empty month still prints (a nil return).
    w.monthBox()->setCurrentIndex(w.monthBox()->findText(QStringLiteral("07")));
    Q_EMIT w.monthBox()->activated(w.monthBox()->currentIndex());
    QCOMPARE(w.model()->rowCount(), 0);
    QCOMPARE(figure(&w, "totalFigure"), QStringLiteral("00.00"));
    QCOMPARE(figure(&w, "grandFigure"), QStringLiteral("00.00"));
    QVERIFY(!button(&w, "reportButton")->isHidden());

    // A month that is none: a message, no query, the focus back on the month.
    w.monthBox()->setEditText(QStringLiteral("13"));
    // Month 13 is rejected before any query: the bad-month message shows, focus returns to the
    // month box, and the controller keeps month 07 from the last good run.
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::badMonth()});
    QCOMPARE(QApplication::focusWidget(), w.monthBox());
    QCOMPARE(w.controller().result().month, QStringLiteral("07"));

    TbTax p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // The purchase tax window pads a one-digit month to "05" while processing.
    p.monthBox()->setEditText(QStringLiteral("5"));
    p.yearBox()->setEditText(QStringLiteral("2567"));
    QTest::mouseClick(button(&p, "processButton"), Qt::LeftButton);
    QCOMPARE(p.monthBox()->currentText(), QStringLiteral("05"));
    QCOMPARE(p.model()->index(0, 1).data().toString(), QStringLiteral("PURV4000001"));
    QCOMPARE(p.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("วันที่"));
}

void TestReportWindows::performanceWindow()
{
    TfSaleR w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The name box stays hidden while the scope is everybody.
    QVERIFY(!w.nameBox()->isVisible());
    // Choosing one salesperson before any processing is refused with processAllFirst, and the
    // radio falls back to Everybody.
    w.scopeButton(PerformanceScope::OneSalesperson)->click();
    QCOMPARE(m_prompt.messages, QStringList{Messages::processAllFirst()});
    QVERIFY(w.scopeButton(PerformanceScope::Everybody)->isChecked());

    setDate(w.period()->from(), "01/05/2567");
    setDate(w.period()->to(), "31/05/2567");
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(w.model()->rowCount(), 6);
    QCOMPARE(figure(&w, "commissionFigure"), QStringLiteral("286.66"));
    // After processing, switching scope narrows the six rows to three, for the name shown first in
    // the box.
    w.scopeButton(PerformanceScope::OneSalesperson)->click();
    QVERIFY(w.nameBox()->isVisible());
    QCOMPARE(w.nameBox()->currentText(), QStringLiteral("สมชาย ใจดี"));
    QCOMPARE(w.model()->rowCount(), 3);

    m_prompt.clear();
    const QModelIndex cell = w.model()->index(0, 3);
    w.grid()->scrollTo(cell);
    // Clicking column 3 of the first row shows that row's document number in a prompt; m_prompt is
    // cleared first so only this message is compared.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, w.grid()->visualRect(cell).center());
    QCOMPARE(m_prompt.messages, QStringList{QStringLiteral("หมายเลขใบส่งของ = SALV2000002")});

    // Changing the basis to due date resets the scope to Everybody and runs again, giving four
    // rows; the printed header then names the due-date basis and the period.
    w.basisButton(PerformanceBasis::DueDate)->click();
    QCOMPARE(w.controller().scope(), PerformanceScope::Everybody);
    QVERIFY(!w.nameBox()->isVisible());
    QCOMPARE(w.model()->rowCount(), 4);
    QTest::mouseClick(button(&w, "reportButton"), Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown.first().pages.first().hasText(
        QStringLiteral("วันที่ครบชำระ ตั้งแต่วันที่ 01/05/2567 ถึงวันที่  31/05/2567")));
}

void TestReportWindows::profitWindow()
{
    Tprofit w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The grid stays hidden in this window.
    QVERIFY(!w.grid()->isVisible());
    setDate(w.period()->from(), "10/05/2567");
    // Clicking the from box after typing 10/05/2567 fills to with the last day of that month,
    // 31/05/2567.
    QTest::mouseClick(w.period()->from()->box(), Qt::LeftButton);
    QCOMPARE(w.period()->to()->text(), QStringLiteral("31/05/2567"));
    setDate(w.period()->from(), "01/05/2567");
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    // The difference is income minus expense: 20,219.95 - 1,734.00 = 18,485.95.
    QCOMPARE(figure(&w, "incomeFigure"), QStringLiteral("20,219.95"));
    QCOMPARE(figure(&w, "expenseFigure"), QStringLiteral("1,734.00"));
    QCOMPARE(figure(&w, "differenceFigure"), QStringLiteral("18,485.95"));
    // Picking 20 May 2024 from the calendar also sets to as 20/05/2567, and this one-day period
    // gives a difference of -1,070.00.
    w.period()->from()->chooseFromCalendar(QDate(2024, 5, 20));
    QCOMPARE(w.period()->to()->text(), QStringLiteral("20/05/2567"));
    QTest::mouseClick(button(&w, "processButton"), Qt::LeftButton);
    QCOMPARE(figure(&w, "differenceFigure"), QStringLiteral("-1,070.00"));
}

// QTEST_MAIN supplies the application object the widgets need, and the moc include builds the
// slots declared above.
QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
