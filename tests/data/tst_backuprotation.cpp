/*
 * Tests backup rotation: file names that carry a backup's time, pruning a folder down to the
 * newest N after a fresh backup, leaving a folder as it was when the backup fails, finding the
 * newest backup and judging staleness, and the admin tool's backup --rotate command. Each test
 * works in its own temporary folder. It plants older backups named by BR::fileNameFor relative to
 * the fixed kNow, then runs BR::run or the admin tool against the shared test database started
 * once in initTestCase. Rotation orders backups by the time in their names, so only the planted
 * files' names matter and their content does not.
 */
#include "common/adminrun.h"
#include "common/testdb.h"

#include "data/backuprotation.h"
#include "data/maintenance.h"
#include "tools/admin/adminmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Data;
namespace BR = Data::BackupRotation;

namespace {

// Fixed moment passed to every rotation call and used to name the planted files, so expected
// names, ages and staleness do not depend on the clock.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 0));

// Older backups that only need a name: rotation judges by it.
QStringList plantOld(const QString &dir, Engine engine, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = BR::fileNameFor(engine, kNow.addDays(-count + i));
        QFile f(QDir(dir).filePath(name));
        // A file that cannot be written only warns; the later comparison of names then fails on
        // the missing file.
        if (!f.open(QIODevice::WriteOnly) || f.write("old") != 3)
            qWarning() << "cannot plant" << name;
        names << name;
    }
    return names;
}

QStringList namesIn(const QString &dir)
{
    // Lists every regular file, backup or not, sorted by name, to check that a folder is left as
    // it was.
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestBackupRotation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Starts the shared test database once; every test here backs it up.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }

    void namesCarryTheirTime_data();
    void namesCarryTheirTime();
    void keepsExactlyTheNewest_data();
    void keepsExactlyTheNewest();
    void failureRemovesNothing_data();
    void failureRemovesNothing();
    void lastBackupAndStaleness_data();
    void lastBackupAndStaleness();
    void commandLineRotates();

private:
    TestDb m_db;
};

// Each row pairs a name with the time it must parse to; an invalid QDateTime means BR::timeOf must
// return no value.
void TestBackupRotation::namesCarryTheirTime_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("sqlite backup") << QStringLiteral("velm30-20261213-093000.db") << kNow;
    QTest::newRow("pg_dump archive") << QStringLiteral("velm30-20261213-093000.backup") << kNow;
    QTest::newRow("unfinished copy is no backup") << QStringLiteral("velm30-20261213-093000.db.part") << QDateTime();
    QTest::newRow("restore keep file is no backup") << QStringLiteral("velm30-before-restore-20261213-093000.db")
                                                   << QDateTime();
    QTest::newRow("impossible date") << QStringLiteral("velm30-20261340-093000.db") << QDateTime();
}

void TestBackupRotation::namesCarryTheirTime()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, time);
    const std::optional<QDateTime> t = BR::timeOf(name);
    QCOMPARE(t.value_or(QDateTime()), time);
    // For accepted names, a name built back from the parsed time must parse to the same time; the
    // engine is picked by the extension, .db for SQLite and the other for PostgreSQL.
    if (time.isValid())
        QCOMPARE(BR::timeOf(BR::fileNameFor(name.endsWith(QLatin1String(".db")) ? Engine::Sqlite : Engine::Postgres, time)),
                 t);
}

// After BR::run there are existing + 1 backups, and max(0, existing + 1 - keep) of them go: with 6
// existing and keep 2, seven backups exist and five are removed.
void TestBackupRotation::keepsExactlyTheNewest_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("keep");
    QTest::newRow("first backup in an empty folder") << 0 << 3;
    QTest::newRow("fewer than kept: nothing removed") << 1 << 3;
    QTest::newRow("one too many: the oldest goes") << 3 << 3;
    QTest::newRow("many too many") << 6 << 2;
    QTest::newRow("keep one") << 2 << 1;
}

void TestBackupRotation::keepsExactlyTheNewest()
{
    QFETCH(int, existing);
    QFETCH(int, keep);
    QTemporaryDir dir;
    const QStringList old = plantOld(dir.path(), m_db.engine(), existing);
    // Files of other kinds in the folder are never touched.
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    // BR::run makes the new backup first and only then prunes, so the new file counts towards
    // keep.
    const BR::Result r = BR::run(m_db.connection(), dir.path(), keep, kNow);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(r.removeError.isEmpty());
    const QString made = QFileInfo(r.file).fileName();
    QCOMPARE(made, BR::fileNameFor(m_db.engine(), kNow));
    // Maintenance::checkBackup must find the new file fit for this database's target.
    QVERIFY(Maintenance::checkBackup(m_db.target(), r.file).fit());

    // Old names followed by the new one are in time order, so dropping the first entries leaves
    // the newest keep: with 3 old and keep 3 the list of four loses its first; with 0 old and keep
    // 3 the offset clamps at 0.
    QStringList expected = (old + QStringList{made}).mid(qMax(0, int(old.size()) + 1 - keep));
    QStringList kept;
    for (const QString &f : BR::backupsIn(dir.path()))
        kept << QFileInfo(f).fileName();
    QCOMPARE(kept, expected);
    QCOMPARE(r.removed.size(), qMax(0, existing + 1 - keep));
    QVERIFY(QFileInfo::exists(other.fileName()));
}

// One row fails before any backup is written, the other while backing up a database that has no
// tables.
void TestBackupRotation::failureRemovesNothing_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("folder cannot be made") << false;
    QTest::newRow("database without its tables") << true;
}

void TestBackupRotation::failureRemovesNothing()
{
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList old = plantOld(folder, m_db.engine(), 3);

    std::optional<Connection> broken;
    if (damaged) {
        QString error;
        // An empty database opened without requiring the schema, so opening succeeds and the
        // backup step is what fails.
        const auto empty = m_db.createEmpty(&error);
        QVERIFY2(empty, qPrintable(error));
        broken = Connection::open(*empty, QStringLiteral("broken"), &error, {.requireSchema = false, .createFile = true});
        QVERIFY2(broken, qPrintable(error));
    } else {
        // A file where the folder's parent should be: no engine can make it,
        // even for a user who may write everywhere.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The run then targets a path below a regular file; the planted backups stay in the first
        // folder, which this row does not check.
        folder = dir.filePath(QStringLiteral("blocker/backups"));
    }
    // With keep 1, rotation after a failure would remove the planted backups, which is what the
    // checks below catch.
    const BR::Result r = BR::run(broken ? *broken : m_db.connection(), folder, 1, kNow);
    QVERIFY(!r.ok());
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.file.isEmpty());
    QVERIFY(r.removed.isEmpty());
    // Only the damaged row ran against the folder that holds the planted files.
    if (damaged)
        QCOMPARE(namesIn(folder), old);
}

// Seven days is the oldest age that is not stale; eight days is stale.
void TestBackupRotation::lastBackupAndStaleness_data()
{
    QTest::addColumn<int>("ageDays");   // -1: no backup at all
    QTest::addColumn<bool>("stale");
    QTest::newRow("none yet") << -1 << true;
    QTest::newRow("today") << 0 << false;
    QTest::newRow("seven days") << 7 << false;
    QTest::newRow("eight days") << 8 << true;
}

void TestBackupRotation::lastBackupAndStaleness()
{
    QFETCH(int, ageDays);
    QFETCH(bool, stale);
    QTemporaryDir dir;
    std::optional<QDateTime> expected;
    if (ageDays >= 0) {
        // A second backup three days older than the expected one makes lastBackup pick the newest
        // name rather than any.
        const QDateTime older = kNow.addDays(-ageDays - 3);
        expected = kNow.addDays(-ageDays);
        for (const QDateTime &t : {older, *expected}) {
            QFile f(dir.filePath(BR::fileNameFor(m_db.engine(), t)));
            // The files stay empty: lastBackup goes by names only.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(BR::lastBackup(dir.path()), expected);
    // The empty optional, meaning no backup at all, counts as stale.
    QCOMPARE(BR::isStale(BR::lastBackup(dir.path()), kNow), stale);
}

// Two planted backups plus the new one make three, and --keep 2 leaves the two newest, the last
// being the new backup whose name the tool prints. A --keep value that is not a number ends with
// exit code 2 and the usage text on standard error.
void TestBackupRotation::commandLineRotates()
{
    QTemporaryDir dir;
    plantOld(dir.path(), m_db.engine(), 2);
    const AdminRun r = runAdmin(m_db.location(), {QStringLiteral("backup"), QStringLiteral("--rotate"), dir.path(),
                                                  QStringLiteral("--keep"), QStringLiteral("2")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList kept = BR::backupsIn(dir.path());
    QCOMPARE(kept.size(), 2);
    QVERIFY(r.out.contains(QFileInfo(kept.last()).fileName()));
    QVERIFY(Maintenance::checkBackup(m_db.target(), kept.last()).fit());

    const AdminRun bad = runAdmin(m_db.location(), {QStringLiteral("backup"), QStringLiteral("--rotate"), dir.path(),
                                                    QStringLiteral("--keep"), QStringLiteral("none")});
    QCOMPARE(bad.code, 2);
    QCOMPARE(bad.err.trimmed(), Admin::Messages::backupUsage());
}

QTEST_GUILESS_MAIN(TestBackupRotation)
#include "tst_backuprotation.moc"
