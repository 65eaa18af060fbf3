// Every window of the catalog, in each of its states and pages, laid out
// offscreen at the size it opens at and at 1024x600: nothing overlaps and no
// caption is cut.
#include "app/application.h"
#include "data/appstate.h"
#include "app/pageviewer.h"
#include "app/windowcatalog.h"
#include "common/layoutcheck.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "registers/registerwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace App;

namespace {

// A named way to bring a window, as it opened, into one further state; the name becomes part of
// the data row's tag and of the label given to the layout check.
struct State
{
    QString name;
    // A failure inside it returns only from the helper that failed, so the caller checks
    // QTest::currentTestFailed before measuring.
    std::function<void(QWidget *)> enter;   // from the window as it opened
};

// Finds the button by object name. A missing or disabled button fails the current test and returns
// from here without clicking.
void click(QWidget *w, const char *button)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

// The text must match exactly, including any & mnemonic and trailing space, and hidden or disabled
// buttons are passed over. If none is found, the test fails with the caption as message.
void clickText(QWidget *w, const QString &caption)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == caption && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    QFAIL(qPrintable(caption));
}

// Uses whichever QTabWidget findChild returns under the window; the index is zero-based.
void showTab(QWidget *w, int index)
{
    auto *tabs = w->findChild<QTabWidget *>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(index);
}

// Builds editing, search and one "search by" state per choice, where the choice's position in the
// list is the index given to the search panel. For example, two choices give four states.
QList<State> registerStates(const QStringList &searchChoices = {})
{
    QList<State> states{{"editing", [](QWidget *w) { click(w, "addButton"); }},
                        {"search", [](QWidget *w) { click(w, "searchButton"); }}};
    for (int i = 0; i < searchChoices.size(); ++i)
        states.append({"search by " + searchChoices[i], [i](QWidget *w) {
                           click(w, "searchButton");
                           auto *panel = static_cast<Registers::RegisterWindow *>(w)->findChild<Registers::SearchPanel *>();
                           panel->setChoice(i);
                           // choiceChanged is emitted directly as well, so whatever the window
                           // connects to it runs for this choice.
                           Q_EMIT panel->choiceChanged(i);
                       }});
    return states;
}

// States beyond the one a window opens in. A window not named here is
// checked as it opens.
QHash<QString, QList<State>> statesByWindow()
{
    // Rebuilt on each call. The data function stores only a position in each list and the test
    // rebuilds the table to look it up, so the order of the entries ties a data row to its state.
    QHash<QString, QList<State>> s;
    s["TRef_Cust"] = registerStates({"รหัส", "ชื่อ", "เลขบัตรประชาชน", "เลขโทรศัพท์"});
    s["TRef_Supply"] = registerStates();
    s["TRef_Sale"] = registerStates();
    s["TRef_Part"] = registerStates({"รหัส", "ชื่อ"});
    // The caption is written exactly as the button's text, with its & marker and trailing space,
    // because clickText compares texts exactly.
    s["Tfscale"] = {{"editing", [](QWidget *w) { clickText(w, QStringLiteral("แ&ก้ไข ")); }}};
    // Tab-editing states press EditButton before switching tabs, so each tab is measured in
    // editing mode.
    s["TRef_Pos"] = {{"system tab", [](QWidget *w) { showTab(w, 1); }},
                     {"editing", [](QWidget *w) { click(w, "EditButton"); }},
                     {"editing, system tab", [](QWidget *w) {
                          click(w, "EditButton");
                          showTab(w, 1);
                      }},
                     {"editing, backup tab", [](QWidget *w) {
                          click(w, "EditButton");
                          showTab(w, 2);
                      }}};
    // Shared by both Tpasswd states; the second logs in first so the add form is reached from a
    // logged-in window.
    const auto logIn = [](QWidget *w) {
        w->findChild<QLineEdit *>("Edit1")->setText("admin");
        w->findChild<QLineEdit *>("Edit2")->setText("9640");
        clickText(w, "Login");
    };
    s["Tpasswd"] = {{"administrator logged in", logIn},
                    {"account being added", [logIn](QWidget *w) {
                         logIn(w);
                         clickText(w, QStringLiteral("เพิ่ม"));
                     }}};
    return s;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Started once for the whole run; each data row resets it.
        VELMORA_START_TESTDB(m_db);
        // The program's own font: captions are measured in it.
        QApplication::setFont(Application::uiFont());
    }

    void catalogWindows_data();
    void catalogWindows();
    void pageViewer();
    void checkerFindsFaults_data();
    void checkerFindsFaults();

private:
    // Shared by every data row and reset at the start of each.
    TestDb m_db;
};

// One row per catalog window as it opens (state -1), plus one per state listed for it. TRef_Part,
// for example, gets five rows: opened, editing, search and its two search choices.
void TestLayout::catalogWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("state");   // -1: as it opens
    const auto states = statesByWindow();
    for (const QString &name : WindowCatalog().classNames()) {
        // The document window's states are checked with its own tests.
        if (name == "Tmobile")
            continue;
        QTest::addRow("%s opened", qPrintable(name)) << name << -1;
        // value gives an empty list for a window missing from the table, so that window gets only
        // its opened row.
        for (int i = 0; i < states.value(name).size(); ++i)
            QTest::addRow("%s %s", qPrintable(name), qPrintable(states.value(name)[i].name)) << name << i;
    }
}

void TestLayout::catalogWindows()
{
    QFETCH(QString, window);
    QFETCH(int, state);
    // Each row starts from a reset database, so records saved while an earlier row entered its
    // state cannot change what this window shows.
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    ScriptedPrompt prompt;
    // Twenty queued false answers for any questions the window puts through the prompt while it
    // opens or enters its state.
    for (int i = 0; i < 20; ++i)
        prompt.answers.enqueue(false);
    AppState appState;
    WindowCatalog catalog;
    // Owned by the unique_ptr, so the window is deleted even when a QVERIFY returns early.
    std::unique_ptr<QWidget> w(catalog.create(window, appState));
    QVERIFY(w);
    w->show();
    // Waiting for exposure gives the window real geometry before a state is entered or measured.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QString stateName = QStringLiteral("opened");
    if (state >= 0) {
        const State s = statesByWindow().value(window).at(state);
        s.enter(w.get());
        // Stops before measuring a state that was never reached.
        if (QTest::currentTestFailed())
            return;
        stateName = s.name;
    }
    const QStringList found = LayoutCheck::problemsAtSizes(w.get(), stateName);
    // Closed before it goes, as the program closes its windows.
    w->close();
    // A leading newline puts each reported problem on its own line in the failure message.
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

void TestLayout::pageViewer()
{
    QTemporaryDir dir;
    // The file is written and closed before the viewer opens it; the temporary directory is
    // removed when the function returns.
    QFile f(dir.filePath("HB_Lan.html"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>ระบบ LAN</h1></body></html>");
    f.close();
    PageViewer w(f.fileName());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    VELMORA_CHECK_LAYOUT(&w, "page");
}

void TestLayout::checkerFindsFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reported");
    QTest::newRow("none") << "none" << "";
    QTest::newRow("siblings overlap") << "overlap" << "overlaps";
    QTest::newRow("label narrower than its text") << "label" << "QLabel#cut \"ที่อยู่สำหรับจัดส่งเอกสาร\" cut";
    QTest::newRow("button narrower than its text") << "button" << "QPushButton#cut \"บันทึกเป็น PDF\" cut";
    QTest::newRow("check box narrower than its text") << "check" << "QCheckBox#cut \"พิมพ์วันที่ครบกำหนด\" cut";
    QTest::newRow("column narrower than its caption") << "column" << "column 1 \"เลขโทรศัพท์\" cut";
    QTest::newRow("column out of sight") << "sight" << "column 2 \"เลขบัตรประชาชน\" cut";
}

void TestLayout::checkerFindsFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, reported);
    QWidget w;
    w.setObjectName("Sample");
    auto *layout = new QVBoxLayout(&w);
    // Every row except the overlap one also lays out a short label that fits, which the checker
    // must not report.
    if (fault != "overlap")
        layout->addWidget(new QLabel(QStringLiteral("ชื่อ"), &w));
    if (fault == "overlap") {
        // a covers x 100-140 and y 100-130, b covers x 120-160 and y 110-140, so they share a
        // 20x20 area. The minimum size keeps both inside the window.
        w.setMinimumSize(300, 200);
        auto *a = new QWidget(&w);
        auto *b = new QWidget(&w);
        a->setGeometry(100, 100, 40, 30);
        b->setGeometry(120, 110, 40, 30);
    } else if (fault == "label" || fault == "button" || fault == "check") {
        // The casts give the three branches of the conditional one common type.
        QWidget *cut = fault == "label"    ? static_cast<QWidget *>(new QLabel(QStringLiteral("ที่อยู่สำหรับจัดส่งเอกสาร"), &w))
                       : fault == "button" ? static_cast<QWidget *>(new QPushButton(QStringLiteral("บันทึกเป็น PDF"), &w))
                                           : new QCheckBox(QStringLiteral("พิมพ์วันที่ครบกำหนด"), &w);
        cut->setObjectName("cut");
        // Thirty pixels is narrower than any of the three captions.
        cut->setFixedWidth(30);
        layout->addWidget(cut);
    } else if (fault == "column" || fault == "sight") {
        auto *grid = new QTableWidget(2, 3, &w);
        grid->setHorizontalHeaderLabels({QStringLiteral("รหัส"), QStringLiteral("เลขโทรศัพท์"), QStringLiteral("เลขบัตรประชาชน")});
        // At 200 pixels the third column, sized to its caption, lies beyond the visible part. At
        // 600 all columns fit until column 1 is narrowed to 20.
        grid->setFixedWidth(fault == "sight" ? 200 : 600);
        grid->resizeColumnsToContents();
        if (fault == "column")
            grid->setColumnWidth(1, 20);
        layout->addWidget(grid);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Problems are labelled with the window's object name and "[sample]", as the start check below
    // expects.
    const QStringList found = LayoutCheck::problems(&w, "sample");
    if (reported.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        return;
    }
    // Exactly one problem, so the checker must report only the planted fault.
    QVERIFY2(found.size() == 1, qPrintable(found.join('\n')));
    QVERIFY2(found[0].startsWith("Sample [sample] "), qPrintable(found[0]));
    QVERIFY2(found[0].contains(reported), qPrintable(found[0]));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
