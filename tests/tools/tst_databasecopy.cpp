/*
 * Tests copying a populated local test database into new PostgreSQL databases on the server named
 * by VELMORA_TEST_PG. initTestCase fills the local database with demo documents, hire-purchase
 * contracts and payments. It then creates one empty server database and copies into it. The slots
 * check that copy row by row and check that numbering and AUTO values continue on it. Further
 * empty databases are used to check refusal of an occupied target, stopping part-way, and the
 * admin command line. Each database created here is recorded and force-dropped in cleanupTestCase.
 */
#include "common/adminrun.h"
#include "common/testdb.h"

#include "data/databasecopy.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/sql.h"
#include "documents/demodata.h"
#include "documents/numbering.h"
#include "hire_purchase/contractdemo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Data;

namespace {

// Keeps scheme, host, user and query of the server URI and swaps only its path for the database
// name, so the same server is reached with another database.
QString withDatabase(const QString &baseUri, const QString &name)
{
    QUrl url(baseUri);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

// Every row of a table in one order both engines give alike, as texts.
QStringList rowsOf(const Connection &c, const TableDef &t)
{
    // Picture columns are still selected but left out of ORDER BY, so the row order rests on the
    // other fields only.
    QStringList columns, order;
    for (const FieldDef &f : t.fields) {
        const QString name = sqlName(QString::fromLatin1(f.name));
        columns << name;
        if (f.type != FieldType::Picture)
            order << name;
    }
    QString error;
    auto q = Sql::run(c.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                  .arg(columns.join(QStringLiteral(", ")), QLatin1String(t.name), order.join(QStringLiteral(", "))),
                      {}, &error);
    if (!q) {
        qWarning().noquote() << error;
        // A failed query turns into a single "failed" row after the warning, and callers compare
        // it like any other row.
        return {QStringLiteral("failed")};
    }
    QStringList rows;
    while (q->next()) {
        QStringList cells;
        for (int i = 0; i < int(t.fields.size()); ++i) {
            const QVariant v = q->value(i);
            const FieldType type = t.fields[i].type;
            // NULL is marked apart from empty text, floats keep 17 significant digits so any
            // change in the stored double shows, and pictures become hex so their bytes compare
            // exactly.
            if (v.isNull())
                cells << QStringLiteral("<null>");
            else if (type == FieldType::Float)
                cells << QString::number(v.toDouble(), 'g', 17);
            else if (type == FieldType::Picture)
                cells << QString::fromLatin1(v.toByteArray().toHex());
            else
                cells << v.toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestDatabaseCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void copyMatchesRowByRow();
    void numberingContinuesOnTheServer();
    void refusesATargetWithTables();
    void stopInTheMiddleLeavesTargetEmpty_data();
    void stopInTheMiddleLeavesTargetEmpty();
    void commandLineMovesTheAlias();

private:
    // A new empty database on the test server.
    std::optional<AliasTarget> emptyServerDatabase();
    // Count of tables in the target's current schema, or -1 when it cannot connect or the query
    // fails.
    int tablesIn(const AliasTarget &target);

    TestDb m_db;
    QString m_server;
    // Server databases created by emptyServerDatabase, dropped again in cleanupTestCase.
    QStringList m_made;
    // The copy made in initTestCase; copyMatchesRowByRow, numberingContinuesOnTheServer and
    // refusesATargetWithTables all read it.
    std::optional<AliasTarget> m_copy;
    // Used as XDG_CONFIG_HOME, so the alias file the command line writes lands in this temporary
    // directory.
    QTemporaryDir m_home;
};

void TestDatabaseCopy::initTestCase()
{
    VELMORA_START_TESTDB(m_db);
    m_server = qEnvironmentVariable("VELMORA_TEST_PG");
    if (m_server.isEmpty()) {
        // With VELMORA_PG_REQUIRED set to 1 a missing server is a failure instead of a skip.
        if (qEnvironmentVariable("VELMORA_PG_REQUIRED") == QLatin1String("1"))
            QFAIL("VELMORA_TEST_PG is not set although a server was started");
        QSKIP("copying needs a PostgreSQL server (VELMORA_TEST_PG)");
    }
    // The alias file of this test, never the user's.
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    // Small demo sizes keep the copy quick while still filling every document table.
    Documents::DemoOptions options;
    options.documents = 40;
    options.products = 30;
    options.customers = 15;
    options.suppliers = 5;
    const Documents::DemoResult d = Documents::fillDemo(m_db.connection().db(), m_db.engine(), options);
    QVERIFY2(d.ok, qPrintable(d.error));
    HirePurchase::ContractDemoOptions hp;
    hp.contracts = 3;
    const HirePurchase::ContractDemoResult h = HirePurchase::fillDemo(m_db.connection().db(), m_db.engine(), hp);
    QVERIFY2(h.ok, qPrintable(h.error));
    // Payments are generated from the same seed as the contracts they belong to.
    const HirePurchase::DemoPaymentsResult p =
        HirePurchase::fillDemoPayments(m_db.connection().db(), m_db.engine(), hp.seed);
    QVERIFY2(p.ok, qPrintable(p.error));

    m_copy = emptyServerDatabase();
    QVERIFY(m_copy);
    const DatabaseCopy::Result r = DatabaseCopy::copy(m_db.connection(), *m_copy);
    // The message shows the error followed by each reported problem on its own line.
    QVERIFY2(r.ok(), qPrintable(r.error + r.problems.join(QLatin1Char('\n'))));
}

void TestDatabaseCopy::cleanupTestCase()
{
    QString error;
    // The server's own database has no application tables, so the schema is not required.
    auto admin = Connection::open(targetFor(m_server, AliasTarget::Source::Environment), QStringLiteral("copy-drop"),
                                  &error, {.requireSchema = false});
    // Without an admin connection the created databases are left on the server.
    if (!admin)
        return;
    // WITH (FORCE) drops a database even while connections to it are still open; failures are
    // ignored.
    for (const QString &name : std::as_const(m_made))
        Sql::exec(admin->db(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {}, nullptr);
}

std::optional<AliasTarget> TestDatabaseCopy::emptyServerDatabase()
{
    QString error;
    auto admin = Connection::open(targetFor(m_server, AliasTarget::Source::Environment), QStringLiteral("copy-make"),
                                  &error, {.requireSchema = false});
    if (!admin) {
        qWarning().noquote() << error;
        return std::nullopt;
    }
    // Unique per process and call, e.g. process 4211 making its third database gets
    // velmora_copy_4211_2.
    const QString name = QStringLiteral("velmora_copy_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_made.size());
    if (!Sql::exec(admin->db(), QStringLiteral("CREATE DATABASE %1").arg(name), {}, &error)) {
        qWarning().noquote() << error;
        return std::nullopt;
    }
    // Recorded only after CREATE succeeded, so cleanup drops only real databases.
    m_made << name;
    return targetFor(withDatabase(m_server, name), AliasTarget::Source::Environment);
}

int TestDatabaseCopy::tablesIn(const AliasTarget &target)
{
    QString error;
    auto c = Connection::open(target, QStringLiteral("copy-look"), &error, {.requireSchema = false});
    if (!c)
        return -1;
    const auto n = Sql::scalar(c->db(),
                               QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"),
                               {}, &error);
    return n ? n->toInt() : -1;
}

void TestDatabaseCopy::copyMatchesRowByRow()
{
    QString error;
    auto copy = Connection::open(*m_copy, QStringLiteral("copy-read"), &error, {});
    QVERIFY2(copy, qPrintable(error));
    // The library's own comparison must report nothing before the independent row-by-row check
    // runs.
    QVERIFY(DatabaseCopy::compare(m_db.connection(), *copy).isEmpty());
    int thaiRows = 0;
    for (const TableDef &t : tables()) {
        const QStringList a = rowsOf(m_db.connection(), t);
        const QStringList b = rowsOf(*copy, t);
        QCOMPARE(b.size(), a.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.at(i) != b.at(i))
                QFAIL(qPrintable(QStringLiteral("%1 row %2:\n%3\n%4").arg(QLatin1String(t.name)).arg(i).arg(a.at(i), b.at(i))));
            // Counts rows holding the Thai characters U+0E01 or U+0E32, showing that non-Latin
            // text came through unchanged.
            if (a.at(i).contains(QChar(0x0E01)) || a.at(i).contains(QChar(0x0E32)))
                ++thaiRows;
        }
    }
    // The demo has amounts, Thai texts and dates in every document table.
    QVERIFY(thaiRows > 40);
    QVERIFY(rowsOf(*copy, *table(QString::fromLatin1(Table::Invoice))).size() > 10);
}

void TestDatabaseCopy::numberingContinuesOnTheServer()
{
    QString error;
    auto copy = Connection::open(*m_copy, QStringLiteral("copy-number"), &error, {});
    QVERIFY2(copy, qPrintable(error));
    // Highest INV_NO starting with the given prefix on a connection, or nullopt when the query
    // fails or finds none.
    const auto highest = [&](const Connection &c, const QString &head) {
        const auto v = Sql::scalar(c.db(), Dialect::highestUnderPrefix(QString::fromLatin1(Table::Invoice),
                                                                       QString::fromLatin1(Field::INV_NO)),
                                   {{QStringLiteral("prefix"), Dialect::likeStartsWith(head)}}, &error);
        return v && !v->isNull() ? std::optional<QString>(v->toString()) : std::nullopt;
    };
    // The prefix is the largest first five characters of any invoice number in the source.
    const auto head = Sql::scalar(m_db.connection().db(), QStringLiteral("SELECT max(substr(INV_NO, 1, 5)) FROM Invoice"),
                                  {}, &error);
    QVERIFY(head && !head->toString().isEmpty());
    const auto last = highest(m_db.connection(), head->toString());
    QVERIFY(last);
    // The copy must report exactly the same highest number as the source.
    QCOMPARE(highest(*copy, head->toString()), last);
    // The next number is derived from the copy's highest and must lie beyond the source's last.
    const Documents::NextNumber next = Documents::nextNumber(head->toString(), highest(*copy, head->toString()));
    QCOMPARE(next.status, Documents::NextNumberStatus::Ok);
    QVERIFY(next.number > *last);

    // A new line on the server takes the next free AUTO, past every copied one.
    const auto maxAuto = Sql::scalar(copy->db(), QStringLiteral("SELECT max(AUTO) FROM Invoice1"), {}, &error);
    QVERIFY(maxAuto);
    // Only INV_NO and PRO_NO are given, so AUTO comes from the server's default, which must have
    // moved past every copied value.
    QVERIFY2(Sql::exec(copy->db(), QStringLiteral("INSERT INTO Invoice1 (INV_NO, PRO_NO) VALUES (:n, 'X')"),
                       {{QStringLiteral("n"), next.number}}, &error),
             qPrintable(error));
    const auto newAuto = Sql::scalar(copy->db(), QStringLiteral("SELECT AUTO FROM Invoice1 WHERE INV_NO = :n"),
                                     {{QStringLiteral("n"), next.number}}, &error);
    QVERIFY(newAuto);
    QVERIFY(newAuto->toLongLong() > maxAuto->toLongLong());
    // The test row is removed so other slots see the copy unchanged.
    QVERIFY(Sql::exec(copy->db(), QStringLiteral("DELETE FROM Invoice1 WHERE INV_NO = :n"), {{QStringLiteral("n"), next.number}},
                      &error));
}

void TestDatabaseCopy::refusesATargetWithTables()
{
    const auto target = emptyServerDatabase();
    QVERIFY(target);
    {
        QString error;
        auto c = Connection::open(*target, QStringLiteral("copy-other"), &error, {.requireSchema = false});
        QVERIFY2(c, qPrintable(error));
        // The block closes this connection before the copy tries the target.
        QVERIFY(Sql::exec(c->db(), QStringLiteral("CREATE TABLE someone_elses (x INTEGER)"), {}, &error));
    }
    const DatabaseCopy::Result r = DatabaseCopy::copy(m_db.connection(), *target);
    QVERIFY(!r.copied);
    QVERIFY(r.targetNotEmpty);
    // The copy added nothing: only the foreign table is present.
    QCOMPARE(tablesIn(*target), 1);
    // The copy made before is not a place to copy into either.
    QVERIFY(DatabaseCopy::copy(m_db.connection(), *m_copy).targetNotEmpty);
}

void TestDatabaseCopy::stopInTheMiddleLeavesTargetEmpty_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::newRow("before the first table") << 0;
    // Stop points at the first, middle and last table index.
    QTest::newRow("half-way") << int(tables().size() / 2);
    QTest::newRow("before the last table") << int(tables().size() - 1);
}

void TestDatabaseCopy::stopInTheMiddleLeavesTargetEmpty()
{
    QFETCH(int, stopAt);
    const auto target = emptyServerDatabase();
    QVERIFY(target);
    QStringList seen;
    // The callback gets each table name and index and returns true to go on, so returning false at
    // index stopAt means it is called stopAt + 1 times.
    const DatabaseCopy::Result r = DatabaseCopy::copy(m_db.connection(), *target, [&](const QString &t, int index, int) {
        seen << t;
        return index < stopAt;
    });
    QVERIFY(!r.copied);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(seen.size(), stopAt + 1);
    // Nothing of the partial copy stays behind in the target.
    QCOMPARE(tablesIn(*target), 0);
    // And it can be used afterwards.
    QVERIFY(DatabaseCopy::copy(m_db.connection(), *target).ok());
}

void TestDatabaseCopy::commandLineMovesTheAlias()
{
    const auto target = emptyServerDatabase();
    QVERIFY(target);
    // Runs the admin tool on the local database with copy --to and --yes; it must exit 0 and write
    // the target location as the alias file's first line.
    const AdminRun r = runAdmin(m_db.location(), {QStringLiteral("copy"), QStringLiteral("--to"), target->location,
                                                  QStringLiteral("--yes")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile alias(aliasFilePath());
    QVERIFY(alias.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(alias.readLine()).trimmed(), target->location);

    // A second copy without --yes onto the now filled target must exit with code 2.
    const AdminRun again = runAdmin(m_db.location(), {QStringLiteral("copy"), QStringLiteral("--to"), target->location});
    QCOMPARE(again.code, 2);
}

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestDatabaseCopy)
#include "tst_databasecopy.moc"
