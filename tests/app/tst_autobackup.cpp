/*
 * Tests AutoBackup against a test database whose settings give the backup folder and how many
 * copies to keep. Each test starts from a reset database and a new temporary folder keeping three
 * copies. The tests cover backing up at the first login of the day, at closing only after writes,
 * on a failure that keeps old copies and warns, the stored settings, and the main window's status
 * label for the last backup. Times come from one fixed morning instant, so file names and ages do
 * not depend on the clock.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"

#include "app/autobackup.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "data/appstate.h"
#include "data/backuprotation.h"
#include "data/settingsstore.h"
#include "data/sql.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using App::AutoBackup;
namespace BR = Data::BackupRotation;

namespace {

// A fixed 08:00 instant; every age and backup file name in these tests is counted from it.
const QDateTime kMorning(QDate(2026, 12, 14), QTime(8, 0, 0));

} // namespace

class TestAutoBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init();

    void firstLoginOfTheDay_data();
    void firstLoginOfTheDay();
    void closingBacksUpOnlyAfterChanges();
    void failureKeepsOldCopiesAndWarns();
    void settingsKeepTheFolderAndCount();
    void statusBarKeepsTheLastBackup();

private:
    void useFolder(const QString &folder, int keep);
    void change();
    TestDb m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAutoBackup::init()
{
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    m_dir = std::make_unique<QTemporaryDir>();
    useFolder(m_dir->path(), 3);
}

// Loads the stored settings, changes only the folder and the keep count, and saves them back.
// Either step failing fails the calling test.
void TestAutoBackup::useFolder(const QString &folder, int keep)
{
    Data::SettingsStore store(m_db.connection().db());
    QString error;
    auto s = store.load(&error);
    QVERIFY2(s, qPrintable(error));
    s->backupFolder = folder;
    s->backupKeep = keep;
    QVERIFY2(store.save(*s, &error), qPrintable(error));
}

void TestAutoBackup::change()
{
    QString error;
    // Sums the rows inserted, updated and deleted across user tables, as PostgreSQL's statistics
    // report them. It is only called on that engine.
    const auto written = [&] {
        return Data::Sql::scalar(m_db.connection().db(),
                                 QStringLiteral("SELECT coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                                                "FROM pg_stat_user_tables"),
                                 {}, &error)
            .value_or(QVariant())
            .toLongLong();
    };
    const bool pg = m_db.engine() == Data::Engine::Postgres;
    const qint64 before = pg ? written() : 0;
    QVERIFY2(Data::Sql::exec(m_db.connection().db(),
                             QStringLiteral("INSERT INTO Customer (CUST_NO, CUST_NAME, CUST_CRE) VALUES (:c, 'ลูกค้าใหม่', 'สด')"),
                             {{QStringLiteral("c"), QStringLiteral("N%1").arg(QTime::currentTime().msecsSinceStartOfDay() % 10000)}},
                             &error),
             qPrintable(error));
    // The server counts written rows once the writer has been idle a while
    // (up to ten seconds on a busy machine), not at the commit.
    if (pg)
        QTRY_VERIFY_WITH_TIMEOUT(written() > before, 20000);
}

void TestAutoBackup::firstLoginOfTheDay_data()
{
    // -1 means no backup file is created before login.
    QTest::addColumn<int>("lastAgeHours");   // -1: none yet
    QTest::addColumn<bool>("backsUp");
    QTest::newRow("no backup yet") << -1 << true;
    QTest::newRow("one from yesterday evening") << 14 << true;
    QTest::newRow("one from earlier today") << 1 << false;
}

void TestAutoBackup::firstLoginOfTheDay()
{
    QFETCH(int, lastAgeHours);
    QFETCH(bool, backsUp);
    if (lastAgeHours >= 0) {
        // An empty file is named as a backup taken lastAgeHours before the morning instant.
        QFile f(QDir(m_dir->path()).filePath(BR::fileNameFor(m_db.engine(), kMorning.addSecs(-3600 * lastAgeHours))));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    AutoBackup backup;
    const AutoBackup::Report r = backup.atLogin(kMorning);
    QVERIFY2(!r.failed(), qPrintable(r.error));
    QCOMPARE(r.ran, backsUp);
    // Worked counts: with a 14-hour-old copy, the login backs up, leaving 2 files; with a
    // 1-hour-old copy, it does not, leaving 1; with none, the new backup is the only file.
    QCOMPARE(BR::backupsIn(m_dir->path()).size(), lastAgeHours >= 0 ? 1 + int(backsUp) : 1);
    QCOMPARE(r.last.has_value(), true);
    QVERIFY(!r.stale);
    QVERIFY(AutoBackup::statusText(r.last).contains(QStringLiteral("/")));
    // A second login the same day does not back up again.
    QVERIFY(!backup.atLogin(kMorning.addSecs(600)).ran);
}

void TestAutoBackup::closingBacksUpOnlyAfterChanges()
{
    AutoBackup backup;
    // Closing before any login never backs up.
    QVERIFY(!backup.atClose(kMorning).ran);   // nobody logged in
    QVERIFY(backup.atLogin(kMorning).ran);
    // With no write since the login backup, closing skips.
    QVERIFY(!backup.atClose(kMorning.addSecs(60)).ran);
    change();
    const AutoBackup::Report r = backup.atClose(kMorning.addSecs(120));
    QVERIFY(r.ran);
    QVERIFY2(!r.failed(), qPrintable(r.error));
    QCOMPARE(BR::backupsIn(m_dir->path()).size(), 2);
    // The report's last backup time is the closing time passed in.
    QCOMPARE(r.last, std::optional<QDateTime>(kMorning.addSecs(120)));
}

void TestAutoBackup::failureKeepsOldCopiesAndWarns()
{
    // Old copies in a folder that can no longer be written to: a file stands
    // where the folder should be made.
    const QString old = QDir(m_dir->path()).filePath(BR::fileNameFor(m_db.engine(), kMorning.addDays(-10)));
    {
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile blocker(QDir(m_dir->path()).filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Making this folder must fail, because a plain file stands at blocked. Keeping one copy would
    // otherwise allow old copies to be removed.
    useFolder(QDir(m_dir->path()).filePath(QStringLiteral("blocked/backups")), 1);
    AutoBackup backup;
    AutoBackup::Report r = backup.atLogin(kMorning);
    QVERIFY(r.failed());
    QVERIFY(AutoBackup::failedMessage(r.error).contains(r.error));
    // After the failure, the copy from ten days before still exists.
    QVERIFY(QFile::exists(old));

    // The old copy in the working folder is more than a week old: warned.
    useFolder(m_dir->path(), 1);
    // A last copy ten days old is stale, and the stale warning must mention the seven-day limit.
    QVERIFY(BR::isStale(BR::lastBackup(m_dir->path()), kMorning));
    QVERIFY(AutoBackup::staleWarning(BR::lastBackup(m_dir->path())).contains(QStringLiteral("7")));
    r = AutoBackup().atLogin(kMorning);
    QVERIFY2(!r.failed(), qPrintable(r.error));
    // After a good backup, the report is no longer stale.
    QVERIFY(!r.stale);
    // Kept one: the old copy went only after the new one was good.
    QCOMPARE(BR::backupsIn(m_dir->path()), QStringList{r.file});
}

void TestAutoBackup::settingsKeepTheFolderAndCount()
{
    // The stored folder and a keep count of 30 must read back unchanged.
    useFolder(QStringLiteral("/srv/backups/shop"), 30);
    QString error;
    const auto s = Data::SettingsStore(m_db.connection().db()).load(&error);
    QVERIFY2(s, qPrintable(error));
    QCOMPARE(s->backupFolder, QStringLiteral("/srv/backups/shop"));
    QCOMPARE(s->backupKeep, 30);
    // A new database keeps fourteen.
    QVERIFY(m_db.reset());
    QCOMPARE(Data::SettingsStore(m_db.connection().db()).load(&error)->backupKeep, 14);
}

// The main window backs up at login and shows the date in its status bar,
// where a passing message (a menu's hint) does not wipe it.
void TestAutoBackup::statusBarKeepsTheLastBackup()
{
    ScriptedPrompt prompt;
    App::AppState state;
    App::WindowCatalog catalog;
    App::TMAIN main(state, catalog);
    AutoBackup backup;
    // With AutoBackup attached, setting user level 1 counts as a login. It must write one backup
    // without any prompt message and fill the label named lastBackup.
    main.setAutoBackup(&backup);
    state.setUserLevel(1);
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
    QCOMPARE(BR::backupsIn(m_dir->path()).size(), 1);
    auto *label = main.findChild<QLabel *>(QStringLiteral("lastBackup"));
    QVERIFY(label);
    const QString shown = AutoBackup::statusText(BR::lastBackup(m_dir->path()));
    QVERIFY(shown.startsWith(QStringLiteral("สำรองข้อมูลล่าสุด ")));
    QCOMPARE(label->text(), shown);
    // A transient status message, and then clearing it, must leave the label's text and visibility
    // as they were.
    main.statusBar()->showMessage(QStringLiteral("ข้อความชั่วคราว"));
    main.statusBar()->clearMessage();
    QCOMPARE(label->text(), shown);
    QVERIFY(!label->isHidden());
}

QTEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
