/*
 * Drives the main window TMAIN through its menu actions, found by object name, and checks the
 * sub-windows in its MDI area, the AppState fields and the scripted prompt's messages. Harness
 * puts together a catalog of fake document windows, a temporary folder of help pages and a shell
 * opener that only records paths. It also builds the main window last, so the state and catalog it
 * was given already exist. The later tests cover the About text, how a new sub-window is sized,
 * Qt's Thai dialog texts, the focus mark style and the help pages that ship beside the program.
 */
#include "app/application.h"
#include "app/appmessages.h"
#include "app/focusmarkstyle.h"
#include "data/appstate.h"
#include "app/menustate.h"
#include "app/pageopener.h"
#include "app/pageviewer.h"
#include "app/taboutme.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace App;

namespace {

// Stands in for a document window: keeps the open flag as the real one does.
class FakeDocWindow : public QWidget
{
public:
    // Records the docMode in force when the window is built, so a test can tell whether a later
    // command rebuilt it or changed its mode. It raises the open flag chosen by m_hp.
    FakeDocWindow(AppState &s, bool hp) : m_state(s), m_hp(hp), mode(s.docMode)
    {
        (m_hp ? m_state.hpWindowOpen : m_state.docWindowOpen) = true;
    }
    // Clearing the flag when the window is destroyed is what lets a guarded command open a new
    // window after the old one is closed and deleted.
    ~FakeDocWindow() override { (m_hp ? m_state.hpWindowOpen : m_state.docWindowOpen) = false; }
    AppState &m_state;
    bool m_hp;
    int mode;
};

// The pages as they stand beside the program.
struct PageFolder
{
    QTemporaryDir dir;
    // Writes three pages, one of them in the Product subfolder. Each page is titled with its own
    // relative path and carries a fixed Thai body text, which pageShownWhenDesktopCannot looks
    // for. If a file cannot be opened, it is simply left out.
    PageFolder()
    {
        QDir(dir.path()).mkpath("Product");
        for (const char *page : {"HB_velmora30.html", "HB_Lan.html", "Product/product.html"}) {
            QFile f(dir.filePath(page));
            if (f.open(QIODevice::WriteOnly))
                f.write(QStringLiteral("<html><head><title>%1</title></head><body>วิธีสำรองข้อมูล</body></html>")
                            .arg(QString::fromLatin1(page))
                            .toUtf8());
        }
    }
};

// Members are destroyed in reverse order, so main goes before pages, catalog, state and prompt.
struct Harness
{
    ScriptedPrompt prompt;
    AppState state;
    WindowCatalog catalog;
    PageFolder pages;
    std::unique_ptr<TMAIN> main;
    QStringList opened;
    bool desktopFails = false;

    Harness()
    {
        // Tmobile and Tfinance give fake document windows that differ only in which open flag they
        // set; TRef_Cust gives a plain widget.
        catalog.add("Tmobile", [](AppState &s) { return new FakeDocWindow(s, false); });
        catalog.add("Tfinance", [](AppState &s) { return new FakeDocWindow(s, true); });
        catalog.add("TRef_Cust", [](AppState &) { return new QWidget; });
        main = std::make_unique<TMAIN>(state, catalog);
        // Every path is recorded. When desktopFails is set, the failure callback runs at once, as
        // a desktop that cannot open the page would.
        main->setShellOpener([this](const QString &p, std::function<void()> failed) {
            opened.append(p);
            if (desktopFails)
                failed();
        });
        main->setPageFolder(pages.dir.path());
    }
    QAction *action(const QString &name) { return main->findChild<QAction *>(name); }
    // A failed QVERIFY2 returns only from this helper, so the test is marked failed but the
    // caller's later steps still run.
    void trigger(const QString &name)
    {
        QAction *a = action(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    }
    QList<QMdiSubWindow *> windows() const { return main->mdiArea()->subWindowList(); }
};

// An action counts as reachable only when it is enabled and every QMenu among its QObject parents
// has an enabled menu action.
bool reachable(QAction *a)
{
    // An item works only if it and every menu above it are enabled.
    if (!a->isEnabled())
        return false;
    for (QObject *p = a->parent(); p; p = p->parent())
        if (auto *m = qobject_cast<QMenu *>(p); m && !m->menuAction()->isEnabled())
            return false;
    return true;
}

} // namespace

class TestApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpDescribesTheMaintenanceWindow_data();
    void helpDescribesTheMaintenanceWindow();
    void menuTable_data();
    void menuTable();
    void unchangedItemsKeepState();
    void menuCaptions_data();
    void menuCaptions();
    void mainWindowLooks();
    void guardedRestoreKeepsMode();
    void guardedRefuse_data();
    void guardedRefuse();
    void registerTwiceGivesTwoWindows();
    void ownExitClosesFrame();
    void unbuiltWindowDoesNothing();
    void codesSetBeforeOpening();
    void shellPages_data();
    void shellPages();
    void pageShownWhenDesktopCannot_data();
    void pageShownWhenDesktopCannot();
    void pagesBesideTheProgram();
    void reminderOnce_data();
    void reminderOnce();
    void aboutWithoutText();
    void windowOpensToItsContent_data();
    void windowOpensToItsContent();
    void qtDialogsSpeakThai_data();
    void qtDialogsSpeakThai();
    void focusedListBoxIsMarked();
};

// Each row lists the items that must be reachable at that user level. The always-on items are
// added again in menuTable, so a row may leave them out.
void TestApp::menuTable_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("on");  // items reachable at that level
    QTest::newRow("logged out") << 0 << "login exit mabout N63 N19 LAN1 N1 N16 ORVANTA1";
    QTest::newRow("level 1") << 1 << "login exit mabout N63 maccount N14 N18 pbill rbill gg1 N61 order mquotation mCash N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31 N29 N32 N33 N34 N24 N67 N66 N25 N35 N39 N9 N10 N41 N56 N74 N75 N20 N23 N5";
    QTest::newRow("level 2") << 2 << "login exit mabout N63 maccount N14 N18 pbill rbill gg1 N61 order mquotation N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31 N29 N32 N33 N34 N24 N67 N66 N25 N35 N39 N9 N10 N41 N56 N74 N75 N20 N23 N5";
    QTest::newRow("level 3") << 3 << "login exit mabout N63 maccount N14 N18 pbill rbill gg1 N61 order mquotation N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31";
    QTest::newRow("level 4") << 4 << "login exit mabout N63 maccount N14 N18 gg1 N61 order mquotation mCash N48 N72 N53 N65 N44 N27 N28 N21 scale N31";
    QTest::newRow("level 5") << 5 << "login exit mabout N63 maccount N14 N18 mCash N57 N59 N53 N65";
}

void TestApp::menuTable()
{
    QFETCH(int, level);
    QFETCH(QString, on);
    Harness h;
    // Walk through a full login first so "unchanged" items have a history.
    h.state.setUserLevel(1);
    h.state.setUserLevel(level);
    const QStringList expected = on.split(' ', Qt::SkipEmptyParts);
    // N60 is not in this list; it is checked on its own below.
    const QStringList commands = {"login", "exit", "N63", "gg1", "N61", "order", "mquotation", "mCash",
                                  "N14", "N18", "pbill", "rbill", "N57", "N59", "N48", "N72", "N53", "N65",
                                  "N44", "N27", "N28", "N21", "scale", "N31", "N29", "N32", "N33", "N34",
                                  "N24", "N67", "N66", "N25", "N35", "N39", "N9", "N10", "N41", "N56",
                                  "N74", "N75", "N20", "N23", "N5", "N19", "LAN1", "N1", "N16", "ORVANTA1", "Serv"};
    const QStringList alwaysOn = {"Serv", "login", "exit", "N63", "N19", "LAN1", "N1", "N16", "ORVANTA1"};
    for (const QString &c : commands) {
        QAction *a = h.action(c);
        QVERIFY2(a, qPrintable(c));
        // For example, at level 5 pbill is in neither expected nor alwaysOn, so it must be
        // unreachable, while mCash is listed and must be reachable.
        const bool want = expected.contains(c) || alwaysOn.contains(c);
        QVERIFY2(reachable(a) == want, qPrintable(QString("%1 should be %2").arg(c, want ? "on" : "off")));
    }
    // N60 must stay enabled at every level, logged out included.
    QVERIFY(h.action("N60")->isEnabled());
}

void TestApp::unchangedItemsKeepState()
{
    Harness h;
    // Level 4 turns msale_finance off.
    h.state.setUserLevel(4);  // hire-purchase sale off at level 4
    QVERIFY(!h.action("msale_finance")->isEnabled());
    // Level 0 disables the mfinance menu and leaves msale_finance exactly as level 4 left it.
    h.state.setUserLevel(0);  // logged out: left as it was, under a disabled menu
    QVERIFY(!h.action("msale_finance")->isEnabled());
    QVERIFY(!h.action("mfinance")->isEnabled());
    // Level 5 turns msale_finance on and mpay off. The second logout must keep both as they are,
    // so level 0 carries over the last level's item states.
    h.state.setUserLevel(5);
    QVERIFY(h.action("msale_finance")->isEnabled());
    QVERIFY(!h.action("mpay")->isEnabled());
    h.state.setUserLevel(0);
    QVERIFY(h.action("msale_finance")->isEnabled());
    QVERIFY(!h.action("mpay")->isEnabled());
}

// Captions are compared exactly, with their & mnemonics, trailing and doubled spaces and spelling
// as given.
void TestApp::menuCaptions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main items") << "N60" << "รายการหลัก";
    QTest::newRow("purchases") << "instock" << "ซื้อ / รับสินค้าเข้า STOCK";
    QTest::newRow("exit") << "exit" << "เ&ลิกการทำงาน ( EXIT )";
    QTest::newRow("billing note, trailing space") << "pbill" << "ใบวางบิล ";
    QTest::newRow("supplier register, as written") << "N27" << "ทะบียนผู้ขาย";
    QTest::newRow("settings, two spaces") << "N31" << "ระบบ /  สถานประกอบการ";
    QTest::newRow("installment history") << "N53" << "ประวัติการผ่อนชำระ ( โดยชื่อลูกค้า )";
    QTest::newRow("cost analysis") << "N56" << "วิเคราะห์ราคาทุน - ราคาขาย ";
    QTest::newRow("stock analysis") << "Stock2" << "วิเคราะห์สินค้า ( สำหรับสินค้าที่ตัด Stock )";
    QTest::newRow("other products") << "N16" << "ผลิตภัณฑ์ อื่น ๆ";
    QTest::newRow("income") << "N5" << "รายรับ - รายจ่าย";
    QTest::newRow("help") << "mabout" << "Help";
}

void TestApp::menuCaptions()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    Harness h;
    QAction *a = h.action(item);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
}

void TestApp::mainWindowLooks()
{
    Harness h;
    // The title only has to start with this text; anything may follow it.
    QVERIFY(h.main->windowTitle().startsWith(" Orvanta  Velmora 3.0   < โปรแกรมขาย เงินสด - เงินผ่อน >"));
    // The frame must offer a minimize button but no maximize button.
    QVERIFY(!(h.main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(h.main->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(h.main->mdiArea()->background().color(), QColor(Qt::black));
    const QList<QAction *> bar = h.main->menuBar()->actions();
    // The menu bar must open with Serv, which has no caption, then login, and must end with
    // mabout.
    QCOMPARE(bar.first()->objectName(), QString("Serv"));
    QVERIFY(bar.first()->text().isEmpty());
    QCOMPARE(bar.at(1)->objectName(), QString("login"));
    QCOMPARE(bar.last()->objectName(), QString("mabout"));
}

void TestApp::guardedRestoreKeepsMode()
{
    Harness h;
    h.state.setUserLevel(1);
    // While the gg1 window is open, N18 must not build a second window. It must un-minimize the
    // existing one, keep docMode and that window's mode at 3, and show no message.
    h.trigger("gg1");  // purchase, mode 3
    QCOMPARE(h.windows().size(), 1);
    QCOMPARE(h.state.docMode, 3);
    QMdiSubWindow *sub = h.windows().first();
    sub->showMinimized();
    h.trigger("N18");  // sale under VAT while the purchase window is open
    QCOMPARE(h.windows().size(), 1);
    QCOMPARE(h.state.docMode, 3);
    QVERIFY(!sub->isMinimized());
    QCOMPARE(static_cast<FakeDocWindow *>(sub->widget())->mode, 3);
    QVERIFY(h.prompt.messages.isEmpty());

    // N57 opens a window with the other open flag, so it is not blocked by the open gg1 window. It
    // sets mode 6, and repeating N59 while that window is open adds no third window.
    h.trigger("N57");  // hire purchase has its own guard
    QCOMPARE(h.windows().size(), 2);
    QCOMPARE(h.state.docMode, 6);
    h.trigger("N59");
    QCOMPARE(h.windows().size(), 2);
}

// Rows pair each guarded command with the docMode it must set.
void TestApp::guardedRefuse_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mode");
    QTest::newRow("purchase order") << "order" << 5;
    QTest::newRow("quotation") << "mquotation" << 9;
}

void TestApp::guardedRefuse()
{
    QFETCH(QString, item);
    QFETCH(int, mode);
    Harness h;
    h.state.setUserLevel(1);
    h.trigger(item);
    QCOMPARE(h.state.docMode, mode);
    QCOMPARE(h.windows().size(), 1);
    // After N14 and the repeated command, the window count stays at one, exactly this one refusal
    // message has been shown, and docMode keeps the command's mode.
    h.trigger("N14");
    h.trigger(item);
    QCOMPARE(h.windows().size(), 1);
    QCOMPARE(h.prompt.messages, QStringList{"มีข้อมูลรายการขายเปิดอยู่ กรุณาปิดก่อนทำรายการอื่น"});
    QCOMPARE(h.state.docMode, mode);

    // Once the window is closed the command opens it again.
    h.windows().first()->close();
    // Runs the pending deferred deletions, so the closed sub-window and its FakeDocWindow are
    // destroyed now and docWindowOpen goes false before N14 is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!h.state.docWindowOpen);
    h.trigger("N14");
    QCOMPARE(h.windows().size(), 1);
    QCOMPARE(h.state.docMode, 1);
}

void TestApp::registerTwiceGivesTwoWindows()
{
    Harness h;
    h.state.setUserLevel(1);
    h.trigger("N44");
    h.trigger("N44");
    // N44 has no open-window guard: each trigger adds its own sub-window.
    QCOMPARE(h.windows().size(), 2);
}

void TestApp::ownExitClosesFrame()
{
    Harness h;
    h.main->show();
    // N1 works while logged out. The push button inside its window must close the whole sub-window
    // frame; QTRY waits, because the closing may finish only after events are processed.
    h.trigger("N1");
    QCOMPARE(h.windows().size(), 1);
    QPushButton *close = h.windows().first()->widget()->findChild<QPushButton *>();
    QVERIFY(close);
    close->click();
    QTRY_VERIFY(h.windows().isEmpty());
}

void TestApp::unbuiltWindowDoesNothing()
{
    Harness h;
    // Every menu window exists now: two that give no window stand for one
    // the catalog lacks, which gives none either.
    h.catalog.add("TCustLBL", [](AppState &) -> QWidget * { return nullptr; });
    // Both factories return nullptr, so N24 and N56 must add no window and show no message.
    h.catalog.add("TRproduct_Budget", [](AppState &) -> QWidget * { return nullptr; });
    h.state.setUserLevel(1);
    h.trigger("N24");
    h.trigger("N56");
    QVERIFY(h.windows().isEmpty());
    QVERIFY(h.prompt.messages.isEmpty());
}

void TestApp::codesSetBeforeOpening()
{
    Harness h;
    h.state.setUserLevel(1);
    // Each command must write its code into AppState: payMode 6 for N48, 7 for N72; bookSelector 0
    // for N29, 1 for N33.
    h.trigger("N48");
    QCOMPARE(h.state.payMode, QString("6"));
    h.trigger("N72");
    QCOMPARE(h.state.payMode, QString("7"));
    h.trigger("N29");
    QCOMPARE(h.state.bookSelector, QString("0"));
    h.trigger("N33");
    QCOMPARE(h.state.bookSelector, QString("1"));
}

// Paths are relative to the page folder, and Serv and N16 share one page.
void TestApp::shellPages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("picture item") << "Serv" << "Product/product.html";
    QTest::newRow("how to use") << "N19" << "HB_velmora30.html";
    QTest::newRow("LAN") << "LAN1" << "HB_Lan.html";
    QTest::newRow("other products") << "N16" << "Product/product.html";
}

void TestApp::shellPages()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    Harness h;  // logged out: these work before login
    h.trigger(item);
    // Exactly one absolute path, the page folder joined with the row's file, is handed to the
    // opener; no window opens and no message is shown.
    QCOMPARE(h.opened, QStringList{h.pages.dir.filePath(file)});
    QVERIFY(h.windows().isEmpty());
    QVERIFY(h.prompt.messages.isEmpty());
}

// The scripted row runs everywhere. The xdg-open rows run only off Windows and macOS, where the
// test controls the program found through PATH.
void TestApp::pageShownWhenDesktopCannot_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("opener says it failed") << "scripted";
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    QTest::newRow("no opener installed") << "no xdg-open";
    QTest::newRow("opener finds no program") << "xdg-open exits 3";
#endif
}

void TestApp::pageShownWhenDesktopCannot()
{
    QFETCH(QString, how);
    Harness h;
    // This temporary folder becomes the whole PATH. Left empty, no xdg-open can be found; for the
    // exit-3 row, it holds a script that only exits with status 3.
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    if (how == "scripted") {
        h.desktopFails = true;
    } else {
        // The program's own opener, on a desktop set up as the row says.
        h.main->setShellOpener([&h](const QString &p, std::function<void()> failed) {
            h.opened.append(p);
            // Hands the real opener the main window and the failure callback, so a failure must
            // lead to the built-in page viewer.
            App::openWithDesktop(p, h.main.get(), std::move(failed));
        });
        if (how == "xdg-open exits 3") {
            QFile script(bin.filePath("xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nexit 3\n");
            script.close();
            // Only the owner's execute bit is needed for the test process to run the script.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    h.trigger("N19");
    // PATH is restored right after the trigger. The fallback window may appear only later, once
    // the opener has reported failure, so the count is polled.
    qputenv("PATH", oldPath);
    QTRY_COMPARE(h.windows().size(), 1);
    auto *page = qobject_cast<PageViewer *>(h.windows().at(0)->widget());
    QVERIFY(page);
    QVERIFY(page->browser()->toPlainText().contains(QStringLiteral("วิธีสำรองข้อมูล")));
    // The fallback viewer must show the page's text and take the page's file name as its title.
    QCOMPARE(page->windowTitle(), QStringLiteral("HB_velmora30.html"));
    QVERIFY(h.prompt.messages.isEmpty());
}

void TestApp::pagesBesideTheProgram()
{
    ScriptedPrompt prompt;
    AppState state;
    WindowCatalog catalog;
    TMAIN main(state, catalog);
    // Found beside the program wherever it was started from.
    QCOMPARE(main.pageFolder(), QCoreApplication::applicationDirPath());
    QStringList opened;
    main.setShellOpener([&](const QString &p, std::function<void()>) { opened.append(p); });
    main.setPageFolder(QDir::tempPath() + "/velmora-no-such-folder");
    main.findChild<QAction *>("N19")->trigger();
    // For a missing page, the opener is never called. The only message shown is fileMissing with
    // the full path the page was expected at.
    QVERIFY(opened.isEmpty());
    QCOMPARE(prompt.messages, QStringList{App::Messages::fileMissing(QDir::tempPath() + "/velmora-no-such-folder/HB_velmora30.html")});
}

void TestApp::reminderOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("exit command") << "exit";
    QTest::newRow("exit then close again") << "exit+close";
}

// The backup reminder must be shown exactly once, whether the frame closes through its close box,
// through exit, or through exit followed by another close, and the frame must end up hidden.
void TestApp::reminderOnce()
{
    QFETCH(QString, how);
    Harness h;
    h.main->show();
    if (how.startsWith("exit"))
        h.trigger("exit");
    else
        QVERIFY(h.main->close());
    if (how.endsWith("+close"))
        h.main->close();
    QCOMPARE(h.prompt.messages, QStringList{"อย่าลืมสำรองข้อมูล ...\n\nอ่านวิธีสำรองข้อมูลได้ที่ Help"});
    QVERIFY(!h.main->isVisible());
}

void TestApp::aboutWithoutText()
{
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    // A missing text file gives one prompt message and an empty text. An existing file's bytes
    // must come back as the same Thai string.
    TAboutMe about(dir.filePath("missing.txt"));
    QCOMPARE(prompt.messages.size(), 1);
    QVERIFY(about.text().isEmpty());

    QFile f(dir.filePath("about.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ลิขสิทธิ์");
    f.close();
    TAboutMe withText(f.fileName());
    QCOMPARE(withText.text(), QString("ลิขสิทธิ์"));
}

// Both scrolled rows put content larger than the 500x400 shell inside a scroll area, so the
// sub-window must grow to fill the MDI viewport. Small, unscrolled content must open smaller than
// that free area.
void TestApp::windowOpensToItsContent_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("scrolled");   // the content sits in a scrolled area
    QTest::addColumn<bool>("fillsFreeArea");
    QTest::newRow("content behind scroll bars, 1366x768") << QSize(1366, 768) << QSize(1100, 650) << true << true;
    QTest::newRow("content behind scroll bars, 1024x600") << QSize(1024, 600) << QSize(900, 480) << true << true;
    QTest::newRow("content that fits keeps its size") << QSize(1366, 768) << QSize(300, 200) << false << false;
}

void TestApp::windowOpensToItsContent()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, content);
    QFETCH(bool, scrolled);
    QFETCH(bool, fillsFreeArea);
    Harness h;
    // Registers TRef_Cust again, building it from the row's values; this test opens it through N44
    // and depends on the new factory being the one used.
    h.catalog.add("TRef_Cust", [content, scrolled](AppState &) {
        auto *w = new QWidget;
        auto *inner = new QWidget;
        inner->setMinimumSize(content);
        auto *l = new QVBoxLayout(w);
        if (scrolled) {
            auto *area = new QScrollArea;
            area->setWidget(inner);
            area->setWidgetResizable(true);
            l->addWidget(area);
            // The shell starts smaller than its content, so only the sizing on opening can make
            // the hidden content visible.
            w->resize(500, 400);
        } else {
            l->addWidget(inner);
        }
        return w;
    });
    h.state.setUserLevel(1);
    h.main->resize(screen);
    h.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.main.get()));
    h.trigger("N44");
    QMdiSubWindow *sub = h.windows().first();
    // The free area is the MDI viewport's full rectangle at the origin, which is the exact
    // geometry a filling sub-window must take.
    const QRect free(QPoint(0, 0), h.main->mdiArea()->viewport()->size());
    if (fillsFreeArea)
        QCOMPARE(sub->geometry(), free);
    else
        QVERIFY(sub->width() < free.width() && sub->height() < free.height());
}

void TestApp::qtDialogsSpeakThai_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("thai");
    QTest::newRow("question's Yes") << "yes" << "ใช่ (&Y)";
    QTest::newRow("question's No") << "no" << "ไม่ใช่ (&N)";
    QTest::newRow("input box's OK") << "ok" << "ตกลง";
    QTest::newRow("input box's Cancel") << "cancel" << "ยกเลิก";
    QTest::newRow("file dialog's folder") << "lookIn" << "มองหาใน:";
    QTest::newRow("file dialog's file name") << "fileName" << "ชื่อแฟ้ม (&N):";
    QTest::newRow("file dialog's Save") << "save" << "บันทึก (&S)";
    QTest::newRow("child window's menu") << "close" << "ปิด (&C)";
}

// Loads Qt's own Thai translation into the application, then reads texts from a message box's
// standard buttons, a sub-window's system menu and a non-native save dialog.
void TestApp::qtDialogsSpeakThai()
{
    QFETCH(QString, what);
    QFETCH(QString, thai);
    QVERIFY(Application::installQtThai(qApp));
    QString shown;
    if (what == "yes" || what == "no" || what == "ok" || what == "cancel") {
        QMessageBox box(QMessageBox::Question, "Velmora 3.0", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        const QMessageBox::StandardButton b = what == "yes" ? QMessageBox::Yes
            : what == "no"                                  ? QMessageBox::No
            : what == "ok"                                  ? QMessageBox::Ok
                                                            : QMessageBox::Cancel;
        shown = box.button(b)->text();
    } else if (what == "close") {
        QMdiArea area;
        QMdiSubWindow *sub = area.addSubWindow(new QWidget);
        // The close entry is picked out by its &C mnemonic. If no entry matches, shown stays empty
        // and the final compare fails.
        for (QAction *a : sub->systemMenu()->actions())
            if (a->text().contains("&C"))
                shown = a->text();
    } else {
        QFileDialog dialog(nullptr, "บันทึก");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (what == "save") {
            // The Save button is found by the expected text itself, so the check only passes when
            // a button with that exact text exists.
            for (QPushButton *b : dialog.findChildren<QPushButton *>())
                if (b->text() == thai)
                    shown = b->text();
        } else {
            // Qt's widget-based file dialog names these labels lookInLabel and fileNameLabel.
            const auto *l = dialog.findChild<QLabel *>(what == "lookIn" ? "lookInLabel" : "fileNameLabel");
            QVERIFY(l);
            shown = l->text();
        }
    }
    QCOMPARE(shown, thai);
}

void TestApp::focusedListBoxIsMarked()
{
    // FocusMarkStyle must paint its mark colour near the left edge of only the combo box that has
    // focus. The check samples the grabbed image at x 1, halfway down.
    QApplication::setStyle(new FocusMarkStyle);
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *first = new QComboBox;
    auto *second = new QComboBox;
    for (QComboBox *c : {first, second}) {
        c->addItems({"สมชาย ใจดี", "สมหญิง ขายเก่ง"});
        l->addWidget(c);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto marked = [](QComboBox *c) {
        const QImage img = c->grab().toImage();
        return img.pixelColor(1, img.height() / 2) == FocusMarkStyle::markColour();
    };
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(marked(first));
    QVERIFY(!marked(second));
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(!marked(first));
    QVERIFY(marked(second));
}

void TestApp::helpDescribesTheMaintenanceWindow_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("how to use") << "HB_velmora30.html";
    QTest::newRow("LAN") << "HB_Lan.html";
}

// Backup and restore are buttons of the maintenance window, not commands in
// a terminal or files copied by hand.
void TestApp::helpDescribesTheMaintenanceWindow()
{
    QFETCH(QString, page);
    // The pages are read from beside the test program, so they must be deployed there. Each must
    // contain all three texts in the first list and none of the three in the second.
    QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(page));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QString html = QString::fromUtf8(f.readAll());
    for (const QString &text : {QStringLiteral("จัดการฐานข้อมูล"), QStringLiteral("<b>สำรองข้อมูล</b>"),
                                QStringLiteral("<b>เรียกคืนข้อมูล</b>")})
        QVERIFY2(html.contains(text), qPrintable(text));
    for (const QString &text : {QStringLiteral("velmora-admin backup"), QStringLiteral("Terminal"),
                                QStringLiteral("คัดลอกแฟ้มสำรองไปแทน")})
        QVERIFY2(!html.contains(text), qPrintable(text));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
