/*
 * Checks the data tools controller's pack, reindex, backup and restore against throwaway databases
 * on whichever engine the test database runs. Each test builds its own database with fresh(), may
 * seed it, damage it or hold locks on it through extra connections, and then makes a controller
 * with controller(). It scripts the user's answers with ScriptedPrompt, starts a run and blocks on
 * waitIdle. Afterwards it compares the prompts shown, the progress and status seen through
 * watch(), and the rows left behind. Scoped blocks close their connections before the controller
 * is made, because controller() allows only the connections open at that moment.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"

#include "data/maintenance.h"
#include "data/messages.h"
#include "data/schema.h"
#include "data/sql.h"
#include "tools/datatoolscontroller.h"
#include "tools/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Data;
using Tools::DataToolsController;
namespace TM = Tools::Messages;

namespace {

// What a controller reported through its changed signal, with repeats of the last entry dropped,
// so the progress values 0, 0, 33 are kept as 0, 33.
struct Watch
{
    QList<int> values;     // progress values as they changed
    QStringList statuses;  // non-empty status texts as they changed
};

// The lambda's context object is c, so it stays connected for c's whole life; w has to stay alive
// for as long as c can still emit changed.
void watch(DataToolsController &c, Watch *w)
{
    QObject::connect(&c, &DataToolsController::changed, &c, [&c, w] {
        if (w->values.isEmpty() || w->values.last() != c.progress())
            w->values << c.progress();
        // Empty statuses are skipped, so the status being cleared at the end of a run never shows
        // up in statuses. Repeats are dropped only when they follow each other.
        if (!c.status().isEmpty() && (w->statuses.isEmpty() || w->statuses.last() != c.status()))
            w->statuses << c.status();
    });
}

// Logs the engine's error text and returns false, so a caller can wrap it in QVERIFY and see why
// it failed.
bool run(const QSqlDatabase &db, const QString &sql, const Sql::Binds &binds = {})
{
    QString error;
    if (!Sql::exec(db, sql, binds, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    return true;
}

// A copy written without the check a backup makes, as a file brought from
// elsewhere would be.
bool uncheckedCopy(const Connection &c, const QString &file)
{
    // SQLite writes a plain copy with VACUUM INTO, with the target bound as an absolute path;
    // PostgreSQL uses pg_dump's custom format against the target's location.
    if (c.engine() == Engine::Sqlite)
        return run(c.db(), QStringLiteral("VACUUM INTO :f"), {{QStringLiteral("f"), QFileInfo(file).absoluteFilePath()}});
    QProcess dump;
    dump.start(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                                           QStringLiteral("--dbname=") + c.target().location});
    // Counts as success only when pg_dump ends within 60 seconds, without crashing, and with exit
    // code 0. If the program cannot be started, waitForFinished returns false.
    return dump.waitForFinished(60000) && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0;
}

// Returns -1 when the query fails, so a comparison with any real count fails and the logged error
// shows why.
int count(const QSqlDatabase &db, const QString &sql)
{
    QString error;
    const auto v = Sql::scalar(db, sql, {}, &error);
    if (!v)
        qWarning().noquote() << error;
    return v ? v->toInt() : -1;
}

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }

    void everyTableInOrder_data();
    void everyTableInOrder();
    void threeTablesProgress();
    void reindexRemovesBrokenRecords();
    void emptyTableListIsAnError();
    void heldTableStopsTheRun_data();
    void heldTableStopsTheRun();
    void windowAnswersWhileWaiting();
    void backupAndRestore();
    void restoreRefusals_data();
    void restoreRefusals();
    void backupRefusals_data();
    void backupRefusals();
    void rightsByLevel();

private:
    // A database of its own with every table and the initial records; no
    // connection of the test stays open on it.
    std::optional<AliasTarget> fresh();
    // requireSchema is off so databases whose tables were dropped on purpose can still be opened.
    // The owner string labels the connection.
    std::optional<Connection> open(const AliasTarget &t, const char *owner = "test")
    {
        QString error;
        auto c = Connection::open(t, QString::fromLatin1(owner), &error, {.requireSchema = false});
        if (!c)
            qWarning().noquote() << error;
        return c;
    }
    // Another workstation in the middle of a save: it holds the file
    // (SQLite) or the table (PostgreSQL) until its transaction ends.
    std::optional<Connection> savingWorkstation(const AliasTarget &t, const char *table)
    {
        auto other = open(t, "workstation");
        const bool pg = t.engine == Engine::Postgres;
        // BEGIN IMMEDIATE takes SQLite's write lock on the whole file at once. On PostgreSQL only
        // the named table is locked. The transaction stays open until the test runs ROLLBACK or
        // COMMIT on the returned connection or drops it.
        if (!other || !run(other->db(), pg ? "BEGIN" : "BEGIN IMMEDIATE")
            || (pg && !run(other->db(), QStringLiteral("LOCK TABLE %1 IN ROW EXCLUSIVE MODE").arg(QLatin1String(table)))))
            return std::nullopt;
        return other;
    }
    std::unique_ptr<DataToolsController> controller(const AliasTarget &t, int level = 1)
    {
        // The controller is made at level 1 unless the caller asks otherwise.
        auto c = std::make_unique<DataToolsController>(t);
        c->setUserLevel(level);
        // The fixture's own connection stays open throughout.
        c->setForeignConnectionsAllowed(Connection::openCount());
        c->activate();
        return c;
    }

    TestDb m_db;
    QTemporaryDir m_dir;
};

// The setup connection c is closed when fresh() returns, so a test starts with only the fixture's
// connection open.
std::optional<AliasTarget> TestMaintenance::fresh()
{
    QString error;
    auto t = m_db.createEmpty(&error);
    if (!t) {
        qWarning().noquote() << error;
        return std::nullopt;
    }
    // createFile lets the empty target from createEmpty be created on open. The schema is created
    // before the initial records are seeded.
    auto c = Connection::open(*t, QStringLiteral("fresh"), &error, {.requireSchema = false, .createFile = true});
    if (!c || !createSchema(c->db(), c->engine(), &error) || !seedInitialData(c->db(), c->engine(), &error)) {
        qWarning().noquote() << error;
        return std::nullopt;
    }
    return t;
}

void TestMaintenance::everyTableInOrder_data()
{
    QTest::addColumn<bool>("pack");
    QTest::newRow("pack") << true;
    QTest::newRow("reindex") << false;
}

// Runs both data rows, pack and reindex, on a fresh database with every table. It checks that
// tables are visited in schema order and that progress climbs to 100 and then goes back to 0.
void TestMaintenance::everyTableInOrder()
{
    QFETCH(bool, pack);
    const auto t = fresh();
    QVERIFY(t);
    ScriptedPrompt prompt;
    auto c = controller(*t);
    QStringList expectedTables;
    for (const TableDef &d : tables())
        expectedTables << QString::fromLatin1(d.name);
    // The controller lists the tables in the same order as the schema's tables().
    QCOMPARE(c->tables(), expectedTables);

    Watch w;
    watch(*c, &w);
    QVERIFY(pack ? c->pack() : c->reindex());
    // pack and reindex return as soon as the run starts; the work goes on in the background, so
    // busy holds right after the call.
    QVERIFY(c->busy());
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{pack ? TM::packDone() : TM::reindexDone()});
    QCOMPARE(c->progress(), 0);
    QVERIFY(c->status().isEmpty());

    QStringList files;
    for (const QString &name : expectedTables)
        files << TM::tableFile(name);
    // Only an SQLite pack adds a final step over the whole file, named by its file name. A reindex
    // ends with a database check instead.
    if (pack && t->engine == Engine::Sqlite)
        files << QFileInfo(t->location).fileName();  // the file as a whole at the end
    if (!pack)
        files << TM::checkingDatabase();
    QCOMPARE(w.statuses, files);
    // The last value is the reset to 0 and the one before it is 100. Every value up to 100 must
    // never drop.
    QCOMPARE(w.values.last(), 0);
    QCOMPARE(w.values.at(w.values.size() - 2), 100);
    QVERIFY(std::is_sorted(w.values.begin(), w.values.end() - 1));
    auto live = open(*t);
    // An empty list from checkDatabase means the run left the database healthy.
    QCOMPARE(Maintenance::checkDatabase(*live), QStringList());
}

// With only three tables left, each finished table adds a third, rounded to the nearest whole
// number: 1/3 gives 33 and 2/3 gives 67, not 66.
void TestMaintenance::threeTablesProgress()
{
    const auto t = fresh();
    QVERIFY(t);
    {
        auto c = open(*t);
        for (const TableDef &d : tables()) {
            const QString name = QString::fromLatin1(d.name);
            // Every table except Customer, Sale and Product is dropped. The controller's listing
            // below comes back in the order Customer, Sale, Product.
            if (name != QLatin1String(Table::Customer) && name != QLatin1String(Table::Sale)
                && name != QLatin1String(Table::Product))
                QVERIFY(run(c->db(), QStringLiteral("DROP TABLE %1").arg(name)));
        }
    }
    ScriptedPrompt prompt;
    auto c = controller(*t);
    QCOMPARE(c->tables(), (QStringList{"Customer", "Sale", "Product"}));
    Watch w;
    watch(*c, &w);
    QVERIFY(c->pack());
    c->waitIdle();
    QCOMPARE(w.values, (QList<int>{0, 33, 67, 100, 0}));
    QCOMPARE(prompt.messages, QStringList{TM::packDone()});
}

// Seeds five headers and a mix of lines. The headers are one with an empty number, one with a NULL
// number, SALE1000001 without lines, SALE1000002 with one line, and HPSA6000001. The lines include
// some with no header: one for the empty header, SALE1000099, PORD5000001, and HPSA6000002 in
// Finance1 and finance2. Reindex must remove only the broken records.
void TestMaintenance::reindexRemovesBrokenRecords()
{
    const auto t = fresh();
    QVERIFY(t);
    {
        auto c = open(*t);
        const QSqlDatabase db = c->db();
        const QString header = QStringLiteral("INSERT INTO Invoice (INV_NO, INV_TYPE, CUST_NO) VALUES (:no, '1', '00001')");
        // Two broken headers in a row: one empty, one without any number.
        QVERIFY(run(db, header, {{"no", QString()}}));
        QVERIFY(run(db, QStringLiteral("INSERT INTO Invoice (INV_NO, INV_TYPE) VALUES (NULL, '1')")));
        QVERIFY(run(db, header, {{"no", "SALE1000001"}}));  // numbered, no lines: stays
        QVERIFY(run(db, header, {{"no", "SALE1000002"}}));
        QVERIFY(run(db, header, {{"no", "HPSA6000001"}}));
        const QString line = QStringLiteral("INSERT INTO %1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES (:no, 'P1', 1, 1)");
        QVERIFY(run(db, line.arg("Invoice1"), {{"no", "SALE1000002"}}));
        QVERIFY(run(db, line.arg("Invoice1"), {{"no", QString()}}));       // of the empty header
        QVERIFY(run(db, line.arg("Invoice1"), {{"no", "SALE1000099"}}));   // header never written
        QVERIFY(run(db, line.arg("Order1"), {{"no", "PORD5000001"}}));
        const QString goods = QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PQTY, STK_POST) VALUES (:no, 'P1', 1, 5)");
        QVERIFY(run(db, goods, {{"no", "HPSA6000001"}}));
        QVERIFY(run(db, goods, {{"no", "HPSA6000002"}}));
        const QString inst = QStringLiteral("INSERT INTO finance2 (FIN_NO, FIN_COUNT) VALUES (:no, :n)");
        for (int n = 0; n < 3; ++n) {
            QVERIFY(run(db, inst, {{"no", "HPSA6000001"}, {"n", n}}));
            QVERIFY(run(db, inst, {{"no", "HPSA6000002"}, {"n", n}}));
        }
    }
    ScriptedPrompt prompt;
    auto c = controller(*t);
    QVERIFY(c->reindex());
    c->waitIdle();
    // The four counts match what the checks below find removed: 2 headers, 3 lines across Invoice1
    // and Order1, 1 Finance1 row, and the 3 finance2 rows of HPSA6000002.
    QCOMPARE(prompt.messages, (QStringList{TM::brokenRecordsRemoved(2, 3, 1, 3), TM::reindexDone()}));
    auto live = open(*t);
    const QSqlDatabase db = live->db();
    // The surviving headers are exactly SALE1000001, SALE1000002 and HPSA6000001, each of which
    // has a number.
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice"), 3);
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice WHERE INV_NO IN ('SALE1000001', 'SALE1000002', 'HPSA6000001')"), 3);
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice1"), 1);
    // The only Order1 line pointed at a header that was never written, so the table ends up empty.
    QCOMPARE(count(db, "SELECT count(*) FROM Order1"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Finance1 WHERE INV_NO = 'HPSA6000001'"), 1);
    QCOMPARE(count(db, "SELECT count(*) FROM finance2"), 3);

    // Nothing broken: only the completion message.
    prompt.clear();
    QVERIFY(c->reindex());
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::reindexDone()});
}

// With every table dropped, both pack and reindex refuse to start. They return false, show only
// noTablesToProcess, and leave progress at 0.
void TestMaintenance::emptyTableListIsAnError()
{
    const auto t = fresh();
    QVERIFY(t);
    {
        auto c = open(*t);
        for (const TableDef &d : tables())
            QVERIFY(run(c->db(), QStringLiteral("DROP TABLE %1").arg(QLatin1String(d.name))));
    }
    ScriptedPrompt prompt;
    auto c = controller(*t);
    QVERIFY(c->tables().isEmpty());
    for (bool pack : {true, false}) {
        prompt.clear();
        QVERIFY(!(pack ? c->pack() : c->reindex()));
        QCOMPARE(prompt.messages, QStringList{TM::noTablesToProcess()});
        QCOMPARE(c->progress(), 0);
    }
}

void TestMaintenance::heldTableStopsTheRun_data()
{
    everyTableInOrder_data();
}

// Another connection holds Product (PostgreSQL) or the whole file (SQLite). A 300 ms lock timeout
// makes the run give up quickly, with a single error message and no completion message.
void TestMaintenance::heldTableStopsTheRun()
{
    QFETCH(bool, pack);
    const auto t = fresh();
    QVERIFY(t);
    auto other = savingWorkstation(*t, "Product");
    QVERIFY(other);
    const bool pg = t->engine == Engine::Postgres;
    ScriptedPrompt prompt;
    auto c = controller(*t);
    c->setLockTimeout(300);
    QVERIFY(pack ? c->pack() : c->reindex());
    c->waitIdle();
    // Releases the other workstation only after the run has stopped; the result is not checked.
    run(other->db(), "ROLLBACK");
    QCOMPARE(prompt.messages.size(), 1);
    const QString shown = prompt.messages.first();
    QVERIFY(!shown.contains(TM::reindexDone()) && !shown.contains(TM::packDone()));
    if (pg) {
        // Stopped at the held table; the ones before it were done.
        const int at = int(c->tables().indexOf(QStringLiteral("Product")));
        QVERIFY2(shown.startsWith(TM::tableFailed(TM::tableFile("Product"), QString()).trimmed()), qPrintable(shown));
        QVERIFY2(shown.contains("lock timeout"), qPrintable(shown));
        QCOMPARE(c->status(), TM::tableFile("Product"));
        // Progress stays where the table before Product left it, so the held table itself is not
        // counted as done.
        QCOMPARE(c->progress(), Tools::progressAfter(at - 1, int(c->tables().size())));
    } else {
        // SQLite locks the file as a whole: the first write (the removal of
        // broken records, or compacting the file) stops the run.
        QVERIFY2(shown.startsWith(TM::stepFailed(QString()).trimmed()), qPrintable(shown));
        QVERIFY2(shown.contains("locked"), qPrintable(shown));
    }
}

// The other workstation commits from a 400 ms single-shot timer on this thread, well inside the 20
// s lock timeout. The run can only finish if waitIdle keeps this thread's event loop turning.
void TestMaintenance::windowAnswersWhileWaiting()
{
    const auto t = fresh();
    QVERIFY(t);
    auto other = savingWorkstation(*t, "Invoice1");
    QVERIFY(other);
    ScriptedPrompt prompt;
    auto c = controller(*t);
    c->setLockTimeout(20000);
    // Only this thread's event loop can let the other workstation finish; a
    // frozen loop would leave the run waiting until it gives up.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTimer::singleShot(400, [&] { run(other->db(), "COMMIT"); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(c->reindex());
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::reindexDone()});
    // At least 400 ms shows that the run really waited for the commit. At least 10 ticks of the 10
    // ms ticker show that the loop kept running during that wait.
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

// Backs up, changes the live data, restores, and checks three things: the old rows are back, a
// copy of the replaced data was kept, and restoring that copy brings the change back.
void TestMaintenance::backupAndRestore()
{
    const auto t = fresh();
    QVERIFY(t);
    {
        auto c = open(*t);
        QVERIFY(run(c->db(), "INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P1', 'ปากกา')"));
        QVERIFY(run(c->db(), "INSERT INTO Invoice1 (INV_NO, PRO_NO) VALUES ('SALE1000001', 'P1')"));
    }
    ScriptedPrompt prompt;
    auto c = controller(*t);
    // The engine's number is in the file name, so runs on different engines never share a file in
    // m_dir.
    const QString file = m_dir.filePath(QStringLiteral("round-%1.backup").arg(int(t->engine)));
    QVERIFY(c->backup(file));
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::backupDone(file)});
    // An existing file is never overwritten.
    prompt.clear();
    // The second backup still starts, so it returns true; the refusal comes as a failure message
    // afterwards.
    QVERIFY(c->backup(file));
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::backupFailed(Messages::backupFileExists(file))});

    {
        auto live = open(*t);
        QVERIFY(run(live->db(), "DELETE FROM Product"));
        QVERIFY(run(live->db(), "INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P2', 'ดินสอ')"));
    }
    prompt.clear();
    prompt.answers.enqueue(true);
    // One second earlier than now, so a file system with coarse timestamps still shows the kept
    // copy as newer.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(c->restore(file));
    c->waitIdle();
    QCOMPARE(prompt.questions, QStringList{TM::restoreQuestion(file, QFileInfo(file).lastModified())});
    QCOMPARE(prompt.messages.size(), 1);
    QVERIFY2(prompt.messages.first().startsWith(TM::restoreDone(file, QString()).trimmed()), qPrintable(prompt.messages.first()));
    // The kept copy's path is the last space-separated word of the message's second line: from
    // "…\nkept at /x/y.backup" it takes "/x/y.backup".
    const QString keep = prompt.messages.first().section(QLatin1Char('\n'), 1).section(QLatin1Char(' '), -1);
    QVERIFY2(QFileInfo::exists(keep), qPrintable(keep));
    QVERIFY(QFileInfo(keep).lastModified() >= before);

    auto live = open(*t);
    QCOMPARE(count(live->db(), "SELECT count(*) FROM Product WHERE PRO_NO = 'P1' AND PRO_NAME = 'ปากกา'"), 1);
    QCOMPARE(count(live->db(), "SELECT count(*) FROM Product"), 1);
    QCOMPARE(count(live->db(), "SELECT count(*) FROM market"), 1);
    QCOMPARE(Maintenance::checkDatabase(*live), QStringList());
    // Numbers the engine hands out go on after the restored rows.
    QVERIFY(run(live->db(), "INSERT INTO Invoice1 (INV_NO, PRO_NO) VALUES ('SALE1000002', 'P1')"));
    QCOMPARE(count(live->db(), "SELECT count(DISTINCT AUTO) FROM Invoice1"), 2);
    // Closes this connection before the next restore, which would otherwise count it as another
    // holder of the data.
    live.reset();

    // The replaced data was kept: restoring the kept copy brings P2 back.
    prompt.clear();
    prompt.answers.enqueue(true);
    QVERIFY(c->restore(keep));
    c->waitIdle();
    live = open(*t);
    QCOMPARE(count(live->db(), "SELECT count(*) FROM Product WHERE PRO_NO = 'P2'"), 1);
}

void TestMaintenance::restoreRefusals_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("not a backup file") << "junk";
    QTest::newRow("backup of a damaged database") << "damaged";
    QTest::newRow("answered No") << "no";
    QTest::newRow("another window holds the data") << "window";
    QTest::newRow("another workstation is connected") << "workstation";
}

// Each case adds product P9 to the live database before trying the restore, then checks that P9 is
// still there and the database is healthy, so no refusal touched the data.
void TestMaintenance::restoreRefusals()
{
    QFETCH(QString, refusal);
    const auto t = fresh();
    QVERIFY(t);
    QString error;
    const QString file = m_dir.filePath(QStringLiteral("refusal-%1-%2.backup").arg(refusal).arg(int(t->engine)));
    // Removes any file left by an earlier run with the same case and engine.
    QFile::remove(file);
    if (refusal == QLatin1String("junk")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("INV_NO;CUST_NO\n");
    } else {
        // The damaged case backs up a second fresh database, so t itself stays intact.
        std::optional<AliasTarget> source = refusal == QLatin1String("damaged") ? fresh() : t;
        QVERIFY(source);
        auto c = open(*source);
        if (refusal == QLatin1String("damaged")) {
            QVERIFY(run(c->db(), "DROP TABLE Sale"));
            // A backup of it is refused now: written as a copy would be.
            QVERIFY(uncheckedCopy(*c, file));
        } else {
            // The other cases get a proper backup made through Maintenance::backup.
            QVERIFY2(Maintenance::backup(*c, file, &error), qPrintable(error));
        }
    }
    {
        auto live = open(*t);
        QVERIFY(run(live->db(), "INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P9', 'ยางลบ')"));
    }

    ScriptedPrompt prompt;
    auto c = controller(*t);
    std::optional<Connection> holder;
    // The controller was made with only the fixture's connection allowed, so holder is one
    // connection too many. For "window" this refuses the restore before it starts.
    if (refusal == QLatin1String("window") || refusal == QLatin1String("workstation"))
        holder = open(*t, "holder");
    if (refusal == QLatin1String("workstation"))
        c->setForeignConnectionsAllowed(Connection::openCount());  // as if it were another program
    // Confirms the restore in every case except "no". The answer is only used where a question is
    // actually asked.
    prompt.answers.enqueue(refusal != QLatin1String("no"));
    const bool started = c->restore(file);
    c->waitIdle();

    QStringList expected;
    if (refusal == QLatin1String("junk"))
        expected << TM::restoreFailed(Messages::notABackup(file));
    else if (refusal == QLatin1String("window"))
        expected << TM::otherWindowsOpen();
    else if (refusal == QLatin1String("workstation"))
        expected << TM::restoreFailed(Messages::othersConnected());
    // Only the "window" case refuses before the run starts; every other case starts and reports
    // afterwards.
    QCOMPARE(started, refusal != QLatin1String("window"));
    if (refusal == QLatin1String("damaged")) {
        QCOMPARE(prompt.messages.size(), 1);
        // In Thai, what is wrong with the file: no engine text, no path of a
        // private copy.
        QCOMPARE(prompt.messages.first(), TM::backupUnfit(file, {Messages::copyLayoutDiffers()}));
        QVERIFY(prompt.questions.isEmpty());
    } else {
        QCOMPARE(prompt.messages, expected);
    }
    // A question is asked only in the "no" and "workstation" cases. The junk and damaged files are
    // refused before asking, and "window" never starts.
    QCOMPARE(prompt.questions.size(), refusal == QLatin1String("no") || refusal == QLatin1String("workstation") ? 1 : 0);
    // Drops the holder so the checks below run with no extra connection open.
    holder.reset();
    auto live = open(*t);
    QCOMPARE(count(live->db(), "SELECT count(*) FROM Product WHERE PRO_NO = 'P9'"), 1);
    QCOMPARE(Maintenance::checkDatabase(*live), QStringList());
}

void TestMaintenance::backupRefusals_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("live database missing a table") << "table";
    // Pages of a server's files are not ours to damage.
    if (m_db.engine() == Engine::Sqlite) {
        QTest::newRow("page-damaged live database") << "pages";
        QTest::newRow("page-damaged file offered to restore") << "restore";
    }
}

// A backup is checked as restore checks it before it is called done; a
// damaged live database is named as such, and no partial file stays.
void TestMaintenance::backupRefusals()
{
    // "table" drops Sale from the live database. "pages" overwrites part of the live SQLite file,
    // and "restore" overwrites part of an unchecked copy offered to restore.
    QFETCH(QString, damage);
    const auto t = fresh();
    QVERIFY(t);
    const bool pages = damage != QLatin1String("table");
    const QString file = m_dir.filePath(QStringLiteral("refused-%1-%2.backup").arg(damage).arg(int(t->engine)));
    QFile::remove(file);
    if (pages) {
        {
            auto c = open(*t);
            QVERIFY(run(c->db(), "BEGIN"));
            // Inside one transaction, 3000 rows of 30 characters each spread the data over many
            // pages, so the overwrite below is sure to land on data.
            for (int i = 0; i < 3000; ++i)
                QVERIFY(run(c->db(), "INSERT INTO Product (PRO_NO, PRO_NAME) VALUES (:n, :m)",
                            {{"n", QStringLiteral("P%1").arg(i)}, {"m", QString(30, QChar(0x0E01))}}));
            QVERIFY(run(c->db(), "COMMIT"));
        }
        // For "restore" the name starts empty and is set to the copy once it exists.
        QFile f(damage == QLatin1String("restore") ? QString() : t->location);
        if (damage == QLatin1String("restore")) {
            auto c = open(*t);
            QVERIFY(uncheckedCopy(*c, file));
            f.setFileName(file);
        }
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // Overwrites a quarter of the file with one repeated byte, starting at 60% of its size.
        // For a 1,000,000-byte file that is bytes 600,000 to 849,999.
        QVERIFY(f.seek(size * 6 / 10));
        f.write(QByteArray(int(size / 4), '\xA5'));
        f.close();
    } else {
        auto c = open(*t);
        QVERIFY(run(c->db(), "DROP TABLE Sale"));
    }
    ScriptedPrompt prompt;
    auto c = controller(*t);
    if (damage == QLatin1String("restore")) {
        QVERIFY(c->restore(file));
        c->waitIdle();
        QCOMPARE(prompt.messages, QStringList{TM::backupUnfit(file, {Messages::copyDamaged()})});
        QVERIFY(prompt.questions.isEmpty());
        return;
    }
    QVERIFY(c->backup(file));
    c->waitIdle();
    QCOMPARE(prompt.messages, QStringList{TM::backupFailed(Messages::liveDamaged())});
    // A refused backup must not leave a partial file behind.
    QVERIFY(!QFileInfo::exists(file));
}

// Levels 0, 2 and 5 may not restore, and level 0 may not back up either. The refused calls return
// false without a message and write no file.
void TestMaintenance::rightsByLevel()
{
    const auto t = fresh();
    QVERIFY(t);
    ScriptedPrompt prompt;
    const QString file = m_dir.filePath(QStringLiteral("rights-%1.backup").arg(int(t->engine)));
    for (int level : {0, 2, 5}) {
        auto c = controller(*t, level);
        QCOMPARE(c->mayBackup(), level != 0);
        QVERIFY(!c->mayRestore());
        QVERIFY(!c->restore(file));
        if (level == 0)
            QVERIFY(!c->backup(file));
    }
    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(file));
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
