/*
 * Drives the velmora-admin program as a separate process against databases of the test engine,
 * then opens those databases directly to see what each command did. Most tests take a fresh
 * database from initialised(), which runs init itself, while two tests write into the shared m_db
 * instead. Exit codes seen here are 0 for success, 1 for a refusal or a failed check, and 2 for a
 * missing argument or an alias that cannot be opened. Most expected texts come from the program's
 * message functions, so a reworded message does not break the tests.
 */
#include "common/adminrun.h"
#include "common/testdb.h"

#include "data/connection.h"
#include "data/messages.h"
#include "data/schema.h"
#include "data/sql.h"
#include "text/taxid.h"
#include "tools/admin/adminmessages.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Data;

namespace {

using Run = AdminRun;

Run admin(const QString &alias, const QStringList &args, const QByteArray &input = QByteArray())
{
    return runAdmin(alias, args, input);
}

// Empty lines are dropped, so a trailing newline adds no entry: "a\n\nb\n" gives two lines.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }

    void checkFindsDamage_data();
    void checkFindsDamage();
    void initRefusesExistingTables();
    void initCreatesEverything();
    void backupCopiesData();
    void backupOfDamagedDataRefused();
    void restoreFromCommandLine();
    void unopenableAliasReported();
    void demoFillsAnEmptyDatabase();

private:
    // A new database of the test engine, made by velmora-admin init.
    std::optional<AliasTarget> initialised();
    // The test engine's database; initRefusesExistingTables and backupCopiesData write into it
    // directly, the other tests take new ones from createEmpty.
    TestDb m_db;
};

// On failure the reason is printed as a warning and nullopt is returned, so the caller's QVERIFY
// fails with that reason in the log.
std::optional<AliasTarget> TestAdmin::initialised()
{
    QString err;
    auto t = m_db.createEmpty(&err);
    if (!t) {
        qWarning() << err;
        return std::nullopt;
    }
    const Run r = admin(t->location, {QStringLiteral("init")});
    if (r.code != 0) {
        qWarning() << r.out << r.err;
        return std::nullopt;
    }
    return t;
}

// Each row gives the damage separately for SQLite and PostgreSQL, because the statements that
// cause the same fault differ between the engines. The expected text is a case-insensitive prefix
// of the single line check prints, and an empty one means the check must pass.
void TestAdmin::checkFindsDamage_data()
{
    QTest::addColumn<QStringList>("sqliteDamage");
    QTest::addColumn<QStringList>("pgDamage");
    QTest::addColumn<QString>("expectedStart"); // empty: the check passes

    QTest::newRow("fresh database") << QStringList() << QStringList() << QString();
    const QStringList dropColumn{"ALTER TABLE Invoice DROP COLUMN RET_NO"};
    QTest::newRow("dropped column") << dropColumn << dropColumn << "Invoice.RET_NO: field missing";

    // SQLite gets the schema's own create statement for Que with QUE_INV_N widened from 11 to 12
    // in both the type and the length check. The replaced text must match the generated statement
    // exactly, or the table is rebuilt unchanged and the row fails because check then passes.
    QString queDdl = createStatements(*table(QString::fromLatin1(Table::Que)), Engine::Sqlite).first();
    queDdl.replace("QUE_INV_N VARCHAR(11) DEFAULT '' CHECK (length(QUE_INV_N) <= 11)",
                   "QUE_INV_N VARCHAR(12) DEFAULT '' CHECK (length(QUE_INV_N) <= 12)");
    QTest::newRow("wrong width") << QStringList{"DROP TABLE Que", queDdl}
                                 << QStringList{"ALTER TABLE Que ALTER COLUMN QUE_INV_N TYPE VARCHAR(12) COLLATE \"C\""}
                                 << "Que.QUE_INV_N: ";
    // SQLite drops SALARY and adds it back as TEXT, while PostgreSQL changes its type in place.
    QTest::newRow("wrong type") << QStringList{"ALTER TABLE Sale DROP COLUMN SALARY", "ALTER TABLE Sale ADD COLUMN SALARY TEXT"}
                                << QStringList{"ALTER TABLE Sale ALTER COLUMN SALARY TYPE TEXT"} << "Sale.SALARY: type ";
    const QStringList dropTable{"DROP TABLE Cancel"};
    QTest::newRow("missing table") << dropTable << dropTable << "Cancel: table missing";
    const QStringList dropIndex{"DROP INDEX invoice_inv_no"};
    QTest::newRow("missing index") << dropIndex << dropIndex << "Invoice: index invoice_inv_no missing";
    const QStringList extra{"ALTER TABLE Product ADD COLUMN COLOUR VARCHAR(10)"};
    QTest::newRow("unexpected field") << extra << extra << "Product.COLOUR: unexpected field";
}

void TestAdmin::checkFindsDamage()
{
    QFETCH(QStringList, sqliteDamage);
    QFETCH(QStringList, pgDamage);
    QFETCH(QString, expectedStart);
    const auto t = initialised();
    QVERIFY(t);
    {
        QString err;
        // The connection lives only inside the block, so it is closed before the program is run on
        // the same database.
        auto c = Connection::open(*t, QStringLiteral("damage"), &err, {.requireSchema = false});
        QVERIFY2(c, qPrintable(err));
        for (const QString &sql : m_db.engine() == Engine::Sqlite ? sqliteDamage : pgDamage)
            QVERIFY2(Sql::exec(c->db(), sql, {}, &err), qPrintable(err));
    }
    const Run r = admin(t->location, {QStringLiteral("check")});
    // A clean database must exit 0 and print exactly the one success line.
    if (expectedStart.isEmpty()) {
        QCOMPARE(r.code, 0);
        QCOMPARE(lines(r.out), QStringList{Admin::Messages::checkOk(t->display())});
        return;
    }
    // One damage must give exit 1, exactly one problem line on standard output, and a summary on
    // standard error that counts one problem.
    QCOMPARE(r.code, 1);
    const QStringList out = lines(r.out);
    QCOMPARE(out.size(), 1);
    QVERIFY2(out.first().startsWith(expectedStart, Qt::CaseInsensitive), qPrintable(r.out));
    QVERIFY2(r.err.contains(Admin::Messages::checkFailed(1)), qPrintable(r.err));
}

// A customer row makes the shared database non-empty. init must then refuse with exit 1 and leave
// the customer and the single market row as they were, so nothing was added or removed.
void TestAdmin::initRefusesExistingTables()
{
    QString err;
    QVERIFY(Sql::exec(m_db.connection().db(), "INSERT INTO Customer (CUST_NO) VALUES ('C0001')", {}, &err));
    const Run r = admin(m_db.location(), {QStringLiteral("init")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(Admin::Messages::alreadyHasTables(m_db.target().display())), qPrintable(r.err));
    const auto n = Sql::scalar(m_db.connection().db(), "SELECT count(*) FROM Customer", {}, &err);
    QCOMPARE(n->toInt(), 1);
    const auto users = Sql::scalar(m_db.connection().db(), "SELECT count(*) FROM market", {}, &err);
    QCOMPARE(users->toInt(), 1);
}

// An empty schema comparison means no differences. Each of the four tables must hold exactly the
// one row init seeds.
void TestAdmin::initCreatesEverything()
{
    const auto t = initialised();
    QVERIFY(t);
    QString err;
    // The program's own open accepts it as it is.
    auto c = Connection::open(*t, QStringLiteral("after-init"), &err, {});
    QVERIFY2(c, qPrintable(err));
    QCOMPARE(compareSchema(c->db(), c->engine()), QStringList());
    for (const char *tbl : {Table::Orvansys, Table::scale, Table::Que, Table::market}) {
        const auto n = Sql::scalar(c->db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tbl)), {}, &err);
        QVERIFY2(n, qPrintable(err));
        QCOMPARE(n->toInt(), 1);
    }
}

// The product table is reduced to one row with a Thai name so the copy can show that the text
// survives. A PostgreSQL backup is checked only for pg_dump's custom-format header, while an
// SQLite backup is itself a database file that is opened and read.
void TestAdmin::backupCopiesData()
{
    QString err;
    QVERIFY(Sql::exec(m_db.connection().db(), "DELETE FROM Product", {}, &err));
    QVERIFY(Sql::exec(m_db.connection().db(), "INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P1', 'ปากกา')", {}, &err));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.backup"));
    const Run r = admin(m_db.location(), {QStringLiteral("backup"), file});
    QCOMPARE(r.code, 0);
    QCOMPARE(lines(r.out), QStringList{Admin::Messages::backupDone(file)});
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (m_db.engine() == Engine::Postgres) {
        QCOMPARE(f.read(5), QByteArray("PGDMP"));
    } else {
        auto copy = Connection::open(targetFor(file, AliasTarget::Source::Environment), QStringLiteral("copy"), &err, {});
        QVERIFY2(copy, qPrintable(err));
        const auto name = Sql::scalar(copy->db(), "SELECT PRO_NAME FROM Product WHERE PRO_NO = 'P1'", {}, &err);
        QVERIFY2(name, qPrintable(err));
        QCOMPARE(name->toString(), QStringLiteral("ปากกา"));
    }
    // An existing file is never overwritten.
    const Run again = admin(m_db.location(), {QStringLiteral("backup"), file});
    QCOMPARE(again.code, 1);
}

// The copy is checked before "เรียบร้อย": a live database missing a table is
// named as damaged and no file is left behind.
void TestAdmin::backupOfDamagedDataRefused()
{
    const auto t = initialised();
    QVERIFY(t);
    QString err;
    {
        auto c = Connection::open(*t, QStringLiteral("damage"), &err, {});
        QVERIFY2(c && Sql::exec(c->db(), "DROP TABLE Sale", {}, &err), qPrintable(err));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("damaged.backup"));
    const Run r = admin(t->location, {QStringLiteral("backup"), file});
    QCOMPARE(r.code, 1);
    // The damage is named on standard error, and no output line names the file.
    QVERIFY2(r.err.contains(Messages::liveDamaged()), qPrintable(r.err));
    QVERIFY(!r.out.contains(file));
    QVERIFY(!QFileInfo::exists(file));
}

// The backup holds only P1, and P2 is added after it, so the product count shows which state is
// current: 2 means the data was kept, 1 means the backup was restored.
void TestAdmin::restoreFromCommandLine()
{
    const auto t = initialised();
    QVERIFY(t);
    QString err;
    auto product = [&](const char *sql) {
        auto c = Connection::open(*t, QStringLiteral("restore-check"), &err, {});
        return c && Sql::exec(c->db(), QString::fromLatin1(sql), {}, &err);
    };
    auto products = [&] {
        auto c = Connection::open(*t, QStringLiteral("restore-count"), &err, {});
        const auto n = c ? Sql::scalar(c->db(), "SELECT count(*) FROM Product", {}, &err) : std::nullopt;
        return n ? n->toInt() : -1;
    };
    QVERIFY2(product("INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P1', 'ปากกา')"), qPrintable(err));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cli.backup"));
    QCOMPARE(admin(t->location, {QStringLiteral("backup"), file}).code, 0);
    QVERIFY2(product("INSERT INTO Product (PRO_NO, PRO_NAME) VALUES ('P2', 'ดินสอ')"), qPrintable(err));

    // Anything but yes keeps the data.
    const Run no = admin(t->location, {QStringLiteral("restore"), file}, "n\n");
    QCOMPARE(no.code, 1);
    QVERIFY2(no.out.contains(file), qPrintable(no.out));
    QCOMPARE(products(), 2);

    const Run yes = admin(t->location, {QStringLiteral("restore"), file}, "y\n");
    QVERIFY2(yes.code == 0, qPrintable(yes.err));
    QCOMPARE(products(), 1);
    const QStringList out = lines(yes.out);
    QVERIFY2(out.last().startsWith(QStringLiteral("ข้อมูลเดิมเก็บสำรองไว้ที่ ")), qPrintable(yes.out));
    // The saved copy's path is taken as the last space-separated word of the final output line.
    QVERIFY(QFileInfo::exists(out.last().section(QLatin1Char(' '), -1)));

    // Unattended, and refused for a file that is no backup.
    QCOMPARE(admin(t->location, {QStringLiteral("restore"), file, QStringLiteral("--yes")}).code, 0);
    // The admin program's own executable serves as a file that is no backup, and --yes must not
    // get it past the format check. A restore without a file is a usage error with exit 2. The
    // final count of 1 shows that neither refused run touched the data.
    const Run junk = admin(t->location, {QStringLiteral("restore"), QStringLiteral(VELMORA_ADMIN), QStringLiteral("--yes")});
    QCOMPARE(junk.code, 1);
    QVERIFY2(junk.err.contains(Messages::notABackup(QStringLiteral(VELMORA_ADMIN))), qPrintable(junk.err));
    QCOMPARE(admin(t->location, {QStringLiteral("restore")}).code, 2);
    QCOMPARE(products(), 1);
}

// The alias points into a folder that does not exist. Standard error must be exactly one line that
// names both the alias and the missing folder.
void TestAdmin::unopenableAliasReported()
{
    QTemporaryDir dir;
    const QString alias = dir.filePath(QStringLiteral("missing/velm30.db"));
    const Run r = admin(alias, {QStringLiteral("check")});
    QCOMPARE(r.code, 2);
    QCOMPARE(lines(r.err), QStringList{Messages::openFailed(alias, Messages::folderMissing(dir.filePath("missing")))});
}

// 40 documents are counted as invoices other than types 6 and 7 plus orders, and the 12 contracts
// are invoices of type 6 or 7, with both types present. Each Finance1 row must have FIN_COUNT + 1
// schedule rows in finance2: a count of 10 needs 11. The joins check that copied names, tax IDs
// and prices equal their register records.
void TestAdmin::demoFillsAnEmptyDatabase()
{
    const auto t = initialised();
    QVERIFY(t);
    const Run r = admin(t->location, {QStringLiteral("demo"), QStringLiteral("--documents"), QStringLiteral("40"),
                                      QStringLiteral("--products"), QStringLiteral("60"), QStringLiteral("--contracts"),
                                      QStringLiteral("12")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QString err;
    auto c = Connection::open(*t, QStringLiteral("demo-check"), &err, {});
    QVERIFY2(c, qPrintable(err));
    auto count = [&](const char *sql) {
        const auto n = Sql::scalar(c->db(), QString::fromLatin1(sql), {}, &err);
        return n ? n->toInt() : -1;
    };
    QCOMPARE(count("SELECT (SELECT count(*) FROM Invoice WHERE INV_TYPE NOT IN ('6', '7')) + (SELECT count(*) FROM Order0)"), 40);
    QCOMPARE(count("SELECT count(*) FROM Product"), 60);
    // Contracts of both modes, each with its goods row and whole schedule.
    QCOMPARE(count("SELECT count(*) FROM Invoice WHERE INV_TYPE IN ('6', '7')"), 12);
    QCOMPARE(count("SELECT count(DISTINCT INV_TYPE) FROM Invoice WHERE INV_TYPE IN ('6', '7')"), 2);
    QCOMPARE(count("SELECT count(*) FROM Invoice h JOIN Finance1 f ON f.INV_NO = h.INV_NO AND f.STK_POST = 5"), 12);
    QCOMPARE(count("SELECT count(*) FROM Finance1 f WHERE (SELECT count(*) FROM finance2 s WHERE s.FIN_NO = f.INV_NO)"
                   " <> f.FIN_COUNT + 1"), 0);
    // Documents quote the register records they point at.
    QCOMPARE(count("SELECT count(*) FROM Invoice h JOIN Customer p ON p.CUST_NO = h.CUST_NO"
                   " WHERE p.CUST_NAME = h.CUST_NAME AND p.CUST_CARD = h.CUST_CARD"),
             count("SELECT count(*) FROM Invoice"));
    QCOMPARE(count("SELECT count(*) FROM Order0 h JOIN Supply p ON p.CUST_NO = h.CUST_NO"
                   " WHERE p.CUST_NAME = h.CUST_NAME AND p.CUST_CARD = h.CUST_CARD"),
             count("SELECT count(*) FROM Order0"));
    QCOMPARE(count("SELECT count(*) FROM Invoice h JOIN Sale s ON s.SALE_NO = h.SALE_NO WHERE s.SALE_NAME <> h.SALE_NAME"), 0);
    QCOMPARE(count("SELECT count(*) FROM Invoice1 l LEFT JOIN Product p ON p.PRO_NO = l.PRO_NO"
                   " WHERE p.PRO_NAME IS NULL OR p.PRO_NAME <> l.PRO_NAME OR p.PRO_UNIT <> l.PRO_UNIT"), 0);
    QCOMPARE(count("SELECT count(*) FROM Invoice1 l JOIN Product p ON p.PRO_NO = l.PRO_NO WHERE l.UNIT_PRICE <> p.PRO_SPRICE"), 0);
    // Every party's ID is one the tax-ID boxes take without a warning.
    for (const char *party : {"Customer", "Supply"}) {
        auto cards = Sql::run(c->db(), QStringLiteral("SELECT CUST_CARD FROM %1").arg(QLatin1String(party)), {}, &err);
        QVERIFY2(cards, qPrintable(err));
        while (cards->next())
            QVERIFY2(Text::IsValidTaxId(cards->value(0).toString()), qPrintable(cards->value(0).toString()));
    }
    // The filled database must also pass the schema check.
    QCOMPARE(admin(t->location, {QStringLiteral("check")}).code, 0);
    // A second run would mix with what is there: refused, nothing added.
    const Run again = admin(t->location, {QStringLiteral("demo"), QStringLiteral("--documents"), QStringLiteral("5")});
    QCOMPARE(again.code, 1);
    // 40 documents plus 12 contracts make 52 rows, so an unchanged total shows the refused run
    // added nothing.
    QCOMPARE(count("SELECT (SELECT count(*) FROM Invoice) + (SELECT count(*) FROM Order0)"), 52);
}

// No GUI is needed here, because the tests only run the program and query databases.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
