/*
 * Drives the data tools window inside a shown main window. Each test opens the window through the
 * action N63, clicks buttons found by object name, and checks labels, the progress bar, the status
 * line, the prompts and whether the sub-window stays open. init resets the database and sets the
 * user level to 0 before each test. cleanup closes all sub-windows, flushes deferred deletes and
 * clears any file chooser a test installed. The tests reach the controller behind the window to
 * wait for runs to finish.
 */
#include "data/appstate.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/sql.h"
#include "tools/datatoolscontroller.h"
#include "tools/messages.h"
#include "tools/tdata_tools.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Tools::Tdata_tools;
namespace TM = Tools::Messages;

namespace {

// Finds a descendant by object name; returns null if there is none of that type.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

QStringList labelTexts(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

} // namespace

class TestTdataTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        m_state = std::make_unique<App::AppState>();
        m_main = std::make_unique<App::TMAIN>(*m_state, m_catalog);
        m_main->resize(1000, 700);
        m_main->show();
    }
    void init()
    {
        // Each test starts on freshly reset data at level 0, which stands for no login.
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        m_state->setUserLevel(0);
    }
    void cleanup()
    {
        m_main->mdiArea()->closeAllSubWindows();
        // Closed windows are only deleted later, so the deferred deletes are flushed here before
        // the next test counts sub-windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Tdata_tools::setFileChooser(nullptr);
    }

    void opensBeforeLoginAsStated();
    void packFromTheWindow();
    void busyWindowMovesAndStaysOpen();
    void backupAndRestoreButtons();

private:
    Tdata_tools *openTools()
    {
        // The newest sub-window is taken to be the tools window. If it holds another widget,
        // qobject_cast gives null.
        m_main->findChild<QAction *>(QStringLiteral("N63"))->trigger();
        const auto subs = m_main->mdiArea()->subWindowList();
        if (subs.isEmpty())
            return nullptr;
        auto *w = qobject_cast<Tdata_tools *>(subs.last()->widget());
        // Lets the window process its pending events before the test inspects it.
        QCoreApplication::processEvents();
        return w;
    }

    TestDb m_db;
    App::WindowCatalog m_catalog;
    std::unique_ptr<App::AppState> m_state;
    std::unique_ptr<App::TMAIN> m_main;
    QTemporaryDir m_dir;
};

void TestTdataTools::opensBeforeLoginAsStated()
{
    ScriptedPrompt prompt;
    QVERIFY(m_main->findChild<QAction *>(QStringLiteral("N63"))->isEnabled());
    Tdata_tools *w = openTools();
    QVERIFY(w);
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("  Orvanta DATA Tools  ver. 1.1")));
    const QStringList labels = labelTexts(w);
    for (const QString &text : {TM::packNote1(), TM::packNote2(), TM::reindexNote1(), TM::reindexNote2(), TM::dataToolsHint()})
        QVERIFY2(labels.contains(text), qPrintable(text));
    QCOMPARE(child<QPushButton>(w, "PackButton")->text(), QStringLiteral("&Pack"));
    QCOMPARE(child<QPushButton>(w, "ReindexButton")->text(), QStringLiteral("&Reindex"));
    QCOMPARE(child<QPushButton>(w, "ExitButton")->text(), QStringLiteral("เ&ลิก"));
    auto *bar = child<QProgressBar>(w, "ProgressBar1");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    QVERIFY(child<QLabel>(w, "StatusLine")->text().isEmpty());
    QCOMPARE(w->controller().tables().size(), qsizetype(Data::tables().size()));
    // Nothing is held open while the window waits.
    QCOMPARE(Data::Connection::openCount(), 1);

    // Backing up needs a login; restoring an administrator.
    QVERIFY(!child<QPushButton>(w, "BackupButton")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "RestoreButton")->isEnabled());
    m_state->setUserLevel(5);
    QVERIFY(child<QPushButton>(w, "BackupButton")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "RestoreButton")->isEnabled());
    m_state->setUserLevel(1);
    QVERIFY(child<QPushButton>(w, "RestoreButton")->isEnabled());

    // Centred in the main window; Esc closes it.
    const QRect area = m_main->mdiArea()->rect();
    // The window's frame must sit within 2 pixels of the MDI area's horizontal centre.
    QVERIFY(qAbs(w->parentWidget()->geometry().center().x() - area.center().x()) <= 2);
    QTest::keyClick(w, Qt::Key_Escape);
    // Closing is deferred, so the deletes are flushed before checking that no sub-window is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(prompt.messages.isEmpty());
}

void TestTdataTools::packFromTheWindow()
{
    ScriptedPrompt prompt;
    Tdata_tools *w = openTools();
    child<QPushButton>(w, "PackButton")->click();
    QVERIFY(w->controller().busy());
    w->controller().waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::packDone()});
    QCOMPARE(child<QProgressBar>(w, "ProgressBar1")->value(), 0);
    // The focus is back in the window, so Esc still closes it.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "PackButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestTdataTools::busyWindowMovesAndStaysOpen()
{
    ScriptedPrompt prompt;
    Tdata_tools *w = openTools();
    // A workstation saving: the run waits for it.
    QSqlDatabase db = m_db.connection().db();
    const bool pg = m_db.engine() == Data::Engine::Postgres;
    QString error;
    QVERIFY(Data::Sql::exec(db, pg ? "BEGIN" : "BEGIN IMMEDIATE", {}, &error));
    if (pg)
        QVERIFY(Data::Sql::exec(db, "LOCK TABLE Sale IN ROW EXCLUSIVE MODE", {}, &error));
    auto *bar = child<QProgressBar>(w, "ProgressBar1");
    QList<int> seen;
    QStringList statuses;
    QTimer sampler;
    // Every 5 ms, records each new progress value and each status line not seen before, to show
    // what the window showed during the run.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.last() != bar->value())
            seen << bar->value();
        const QString s = child<QLabel>(w, "StatusLine")->text();
        if (!s.isEmpty() && !statuses.contains(s))
            statuses << s;
    });
    sampler.start(5);
    // Released once the run has stood at the held table a while (on
    // PostgreSQL: its status shows), however long the tables before it take.
    QElapsedTimer held;
    held.start();
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        const bool waiting = !pg || statuses.contains(TM::tableFile("Sale"));
        // On SQLite the release comes after 300 ms. On PostgreSQL it waits until the Sale status
        // has shown, or 20 s have passed.
        if (held.elapsed() < 300 || (!waiting && held.elapsed() < 20000))
            return;
        release.stop();
        // The window answers while the engine waits: it refuses to close.
        w->parentWidget()->close();
        QVERIFY(!child<QPushButton>(w, "ReindexButton")->isEnabled());
        Data::Sql::exec(db, "COMMIT", {}, nullptr);
    });
    release.start(20);
    child<QPushButton>(w, "ReindexButton")->click();
    w->controller().waitIdle();
    QCOMPARE(prompt.messages, (QStringList{TM::busyClosing(), TM::reindexDone()}));
    // The window is still open after the refused close.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    if (pg) {
        // The bar stood still at the held table, then moved on.
        QVERIFY2(statuses.contains(TM::tableFile("Sale")), qPrintable(statuses.join(',')));
        // At least three distinct bar values show that the bar moved before and after the held
        // table.
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
    }
    QVERIFY(child<QPushButton>(w, "ReindexButton")->isEnabled());
}

void TestTdataTools::backupAndRestoreButtons()
{
    ScriptedPrompt prompt;
    m_state->setUserLevel(1);
    Tdata_tools *w = openTools();
    const QString file = m_dir.filePath(QStringLiteral("window-%1.backup").arg(int(m_db.engine())));
    QStringList asked;
    // Records each caption asked for and answers both save and open with the same file.
    Tdata_tools::setFileChooser([&](QWidget *, bool save, const QString &caption, const QString &) {
        asked << caption;
        return save ? file : file;
    });
    child<QPushButton>(w, "BackupButton")->click();
    w->controller().waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::backupDone(file)});

    // The test's own connection is another window holding the data.
    prompt.clear();
    child<QPushButton>(w, "RestoreButton")->click();
    w->controller().waitIdle();
    QCOMPARE(asked, (QStringList{TM::backupChooserCaption(), TM::restoreChooserCaption()}));
    QCOMPARE(prompt.messages, QStringList{TM::otherWindowsOpen()});
    QVERIFY(prompt.questions.isEmpty());

    // A cancelled file choice does nothing.
    prompt.clear();
    // An empty path stands for a cancelled choice: no run starts and no message appears.
    Tdata_tools::setFileChooser([](QWidget *, bool, const QString &, const QString &) { return QString(); });
    child<QPushButton>(w, "RestoreButton")->click();
    QVERIFY(!w->controller().busy());
    QVERIFY(prompt.messages.isEmpty());
}

QTEST_MAIN(TestTdataTools)
#include "tst_tdata_tools.moc"
