/*
 * Tests the data layer against the shared test database on whichever engine it runs: table
 * definitions against the live schema, the Sql and RowCursor statement helpers, Dialect fragments
 * for date keys, LIKE patterns and prefix lookups, Transaction rollback, commit and locks,
 * Connection opening, alias and serial device resolution from the environment and config files,
 * schema upgrades from older versions, and maintenance calls. initTestCase starts the database
 * once and init resets it before every test function, so each test begins from the seeded records
 * that initialRecords checks. The helpers insertRow, column and count run plain statements through
 * Sql so that tests set up and read rows without the code under test; EnvGuard puts back
 * environment variables the alias tests change.
 */
#include "common/testdb.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/maintenance.h"
#include "data/messages.h"
#include "data/passwordhash.h"
#include "data/rowcursor.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Data;

namespace {

// Turns the char* table and field constants into QString for the Sql and QTest calls.
QString s(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Builds an INSERT with one bound placeholder per map entry, in the map's key order: {INV_NO,
// TOTAL} gives "INSERT INTO Invoice (…, …) VALUES (:v0, :v1)" with v0 and v1 bound to the values.
// Returns what Sql::exec returns, with its error text in *error; the tests expect false for an
// unknown field or a value over a field's limit.
bool insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &values, QString *error)
{
    QStringList cols, marks;
    Sql::Binds binds;
    int n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++n) {
        cols << sqlName(it.key());
        marks << QStringLiteral(":v%1").arg(n);
        binds.insert(QStringLiteral("v%1").arg(n), it.value());
    }
    return Sql::exec(db,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     binds, error);
}

// Reads the first column of every row as text. A failed statement yields the single item
// "<error>", so a comparison with the expected list fails visibly instead of matching an empty
// one.
QStringList column(const QSqlDatabase &db, const QString &sql, const Sql::Binds &binds = {})
{
    QString err;
    auto q = Sql::run(db, sql, binds, &err);
    if (!q) {
        qWarning() << err;
        return {QStringLiteral("<error>")};
    }
    QStringList out;
    while (q->next())
        out << q->value(0).toString();
    return out;
}

// The table text is pasted into the statement, so a caller may append a WHERE clause, as
// duplicateKeyRefused does; -1 means the count failed.
int count(const QSqlDatabase &db, const QString &table)
{
    QString err;
    const auto v = Sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table), {}, &err);
    return v ? v->toInt() : -1;
}

// Sets or clears an environment variable for one scope.
class EnvGuard
{
public:
    // Records at construction whether the variable was set and its value, so the destructor can
    // put back exactly that state.
    explicit EnvGuard(const char *name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {}
    // Restores the old value or, when none was set, removes the variable again; this also runs
    // when a QVERIFY returns early from the test function.
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A null QString removes the variable while an empty one sets it to empty text; the "empty
    // environment is ignored" row of aliasResolution relies on that difference.
    void set(const QString &value)
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value.toUtf8());
    }

private:
    const char *m_name;
    // Kept apart from m_old because qgetenv returns an empty array both for an unset and for an
    // empty variable.
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts the shared database once for the whole run.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // Resets the database before every test function, so each starts from the seeded records and
    // sees no rows of the previous one.
    void init() { QVERIFY2(m_db.reset(), qPrintable(m_db.error())); }

    void fieldsInOrder_data();
    void fieldsInOrder();
    void schemaMatchesDefinitions();
    void schemaVersionIsCurrent();
    void keysWrittenIntoStatement_data();
    void keysWrittenIntoStatement();
    void cursorReadsAsQuery();
    void cursorSeesWhatTheConnectionSees();
    void cursorFailureIsAnError_data();
    void cursorFailureIsAnError();
    void tooLongValueRefused_data();
    void tooLongValueRefused();
    void duplicateKeyRefused_data();
    void duplicateKeyRefused();
    void sameCodeInCustomerAndSupply();
    void blankTextsAreEmptyNotNull_data();
    void blankTextsAreEmptyNotNull();
    void dateRange_data();
    void dateRange();
    void dateSort_data();
    void dateSort();
    void aggregateColumnNames_data();
    void aggregateColumnNames();
    void failedLineLeavesNoHeader_data();
    void failedLineLeavesNoHeader();
    void committedDocumentIsKept();
    void locksTakeTheirKeyAsWritten_data();
    void locksTakeTheirKeyAsWritten();
    void likeEscaping_data();
    void likeEscaping();
    void highestUnderPrefix();
    void finance1InField();
    void twoConnectionsKeepTheirOwn();
    void movedConnectionStaysOpen();
    void initialRecords();
    void priceLevelsStartAtLevelOne_data();
    void priceLevelsStartAtLevelOne();
    void adminPasswordHashed();
    void aliasResolution_data();
    void aliasResolution();
    void deviceMappings();
    void defaultDatabaseCreatedOnFirstUse();
    void unopenableAlias_data();
    void unopenableAlias();
    void newerSchemaRefused();
    void upgradeAddsIndex_data();
    void upgradeAddsIndex();
    void upgradeAddsBranchFieldsKeepingRows();
    void upgradeAddsPaymentSettings();
    void upgradeAddsBackupSettings();
    void upgradeWidensStockIndexes();
    void maintenanceOnEveryTable();

private:
    // The QSqlDatabase of the shared connection, used by the helpers and the raw statements below.
    QSqlDatabase db() { return m_db.connection().db(); }
    TestDb m_db;
};

// One row per table definition, named after the table.
void TestData::fieldsInOrder_data()
{
    QTest::addColumn<QString>("table");
    for (const TableDef &t : tables())
        QTest::newRow(t.name) << s(t.name);
}

void TestData::fieldsInOrder()
{
    QFETCH(QString, table);
    const TableDef *def = Data::table(table);
    QVERIFY(def);
    // Field names are upper-cased before comparing, so only names and their order count, not the
    // case in which the engine reports them.
    const QSqlRecord rec = db().record(modelName(table));
    QStringList actual, expected;
    for (int i = 0; i < rec.count(); ++i)
        actual << rec.fieldName(i).toUpper();
    for (const FieldDef &f : def->fields)
        expected << s(f.name);
    QCOMPARE(actual, expected);
}

void TestData::schemaMatchesDefinitions()
{
    // An empty list means no difference between the live tables, fields and indexes and their
    // definitions.
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
}

// Keys are eight digits in year, month, day order; -1 marks keys that must be refused before
// anything runs.
void TestData::keysWrittenIntoStatement_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("rows"); // -1: refused
    QTest::newRow("a month of keys") << "25670501" << "25670531" << 2;
    QTest::newRow("one day") << "25670531" << "25670531" << 1;
    QTest::newRow("a quote") << "25670501' OR '1'='1" << "25670531" << -1;
    QTest::newRow("blank") << "" << "25670531" << -1;
}

// Date keys go into the statement's text; anything but digits never does.
void TestData::keysWrittenIntoStatement()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, rows);
    QString err;
    // Three invoices dated, as dd/mm/yyyy text, on the first and last day of one month and the
    // first of the next; the month range finds the first two and the one-day range only the
    // second.
    for (const char *no : {"SALE1000001", "SALE1000002", "SALE1000003"})
        QVERIFY(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), QString::fromLatin1(no)}}, &err));
    QVERIFY(Sql::exec(db(), "UPDATE Invoice SET INV_DATE = '01/05/2567' WHERE INV_NO = 'SALE1000001'", {}, &err));
    QVERIFY(Sql::exec(db(), "UPDATE Invoice SET INV_DATE = '31/05/2567' WHERE INV_NO = 'SALE1000002'", {}, &err));
    QVERIFY(Sql::exec(db(), "UPDATE Invoice SET INV_DATE = '01/06/2567' WHERE INV_NO = 'SALE1000003'", {}, &err));
    // :mEndDay must not be taken for :mEnd followed by "Day".
    const QString sql = QStringLiteral("SELECT count(*) FROM Invoice WHERE %1 BETWEEN :mBegin AND :mEnd "
                                       "AND :mEndDay = :mEndDay")
                            .arg(Dialect::dateKey(QStringLiteral("INV_DATE")));
    // mEndDay's value is digits too, so in the refused rows only the bad mBegin can cause the
    // refusal.
    auto q = RowCursor::withKeys(db(), sql, {{"mBegin", from}, {"mEnd", to}, {"mEndDay", "7"}}, &err);
    if (rows < 0) {
        QVERIFY(!q);
        // The refusal names the key that held the bad text.
        QVERIFY(err.contains(QStringLiteral("mBegin")));
        return;
    }
    QVERIFY2(q && q->next(), qPrintable(err));
    // count(*) is read through number(), which returns a double.
    QCOMPARE(q->number(0), double(rows));
}

// The cursor reads what QSqlQuery reads: Thai and blank texts, NULL, amounts
// with four decimals, and a text repeated over rows then changed.
void TestData::cursorReadsAsQuery()
{
    QString err;
    const QStringList names{"ร้านน้ำใจ", "ร้านน้ำใจ", "Mr. Ab", "ร้านน้ำใจ"};
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(insertRow(db(), s(Table::Invoice),
                           {{s(Field::INV_NO), QStringLiteral("SALE100000%1").arg(i)}, {s(Field::CUST_NAME), names[i]},
                            {s(Field::TOTAL), 1234.5678 * i}},
                           &err),
                 qPrintable(err));
    // SALE_NAME is never set and so holds blank text, while NULLIF of a value with itself is
    // always NULL; those two columns tell blank from NULL.
    const QString sql = QStringLiteral("SELECT INV_NO, CUST_NAME, SALE_NAME, TOTAL, NULLIF(INV_NO, INV_NO) FROM Invoice "
                                       "WHERE substr(INV_NO, 5, 1) = :digit ORDER BY INV_NO");
    // PostgreSQL reads one forward-only result at a time: the reference first.
    QList<QVariantList> expected;
    auto q = Sql::run(db(), sql, {{"digit", "1"}}, &err);
    QVERIFY2(q, qPrintable(err));
    while (q->next())
        expected.append({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4)});
    QCOMPARE(expected.size(), names.size());
    auto c = RowCursor::withKeys(db(), sql, {{"digit", "1"}}, &err);
    QVERIFY2(c, qPrintable(err));
    // Every row and column must agree in text, in whether the text is null, and as UTF-8 bytes
    // decoded back.
    for (const QVariantList &row : std::as_const(expected)) {
        QVERIFY(c->next());
        for (int col : {0, 1, 2, 3, 4}) {
            QCOMPARE(c->text(col), row[col].toString());
            QCOMPARE(c->text(col).isNull(), row[col].toString().isNull());
            QCOMPARE(QString::fromUtf8(c->utf8(col)), row[col].toString());
        }
        QCOMPARE(c->number(3), row[3].toDouble());
        QCOMPARE(c->isNull(2), false);
        // A NULL reads as null and as the number 0.
        QCOMPARE(c->isNull(4), true);
        QCOMPARE(c->number(4), 0.0);
    }
    // Running out of rows must not count as a failure: failed() tells an exhausted cursor from a
    // broken one.
    QVERIFY(!c->next());
    QVERIFY(!c->failed());
}

// A cursor sees every committed row, and inside a Transaction also the rows
// not yet committed, as the connection itself does.
void TestData::cursorSeesWhatTheConnectionSees()
{
    QString err;
    // Counts through a fresh cursor on each call; -1 if the cursor cannot open or returns no row.
    const auto invoices = [&] {
        auto c = RowCursor::withKeys(db(), QStringLiteral("SELECT count(*) FROM Invoice"), {}, &err);
        return c && c->next() ? int(c->number(0)) : -1;
    };
    const auto add = [&](const char *no) {
        return insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), QString::fromLatin1(no)}}, &err);
    };
    QCOMPARE(invoices(), 0);
    QVERIFY(add("SALE1000001"));
    QCOMPARE(invoices(), 1);
    {
        // The Transaction leaves its scope without a commit, so its destructor rolls back and the
        // count falls back to 1.
        Transaction tx(db(), m_db.engine());
        QVERIFY2(tx.begin(&err), qPrintable(err));
        QVERIFY(add("SALE1000002"));
        QCOMPARE(invoices(), 2);
    }
    QCOMPARE(invoices(), 1);
}

// A statement that fails, before its first row or while stepping, is an
// error and never an empty result.
void TestData::cursorFailureIsAnError_data()
{
    QTest::addColumn<QString>("sql");
    // The misspelt table fails when the cursor is made, before any row.
    QTest::newRow("no such table") << "SELECT INV_NO FROM Invoices";
    // abs of the smallest 64-bit integer overflows; the one invoice inserted below gives the
    // statement a row to fail on.
    QTest::newRow("overflow on the first row") << "SELECT abs(-9223372036854775807 - 1) FROM Invoice";
    // Counts 1 to 3000 and overflows only at n = 1500, so the failure comes while stepping, after
    // rows have already been read.
    QTest::newRow("overflow after many rows")
        << "WITH RECURSIVE x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x WHERE n < 3000) "
           "SELECT abs(CASE WHEN n = 1500 THEN -9223372036854775807 - 1 ELSE n END) FROM x";
}

void TestData::cursorFailureIsAnError()
{
    QFETCH(QString, sql);
    QString err;
    QVERIFY(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), QStringLiteral("SALE1000001")}}, &err));
    auto c = RowCursor::withKeys(db(), sql, {}, &err);
    // The cursor may be refused at once, leaving err set, or fail during next(); either way an
    // error must come out.
    if (c) {
        int rows = 0;
        while (c->next())
            ++rows;
        // Stepping stops at the failure, so the overflowing row and those after it never come back
        // as results.
        QVERIFY2(rows < 1500, qPrintable(QString::number(rows)));
        QVERIFY(c->failed());
        err = c->error();
    }
    QVERIFY(!err.isEmpty());
}

void TestData::schemaVersionIsCurrent()
{
    QString err;
    // The stored version must equal the version this code defines.
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
}

// Each row name gives the length that is refused and the fitting value is one shorter: 15 P's fit
// and 16 are refused. The Thai row shows that limits count characters, not UTF-8 bytes: five Thai
// characters, fifteen bytes, fit.
void TestData::tooLongValueRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("fits");
    QTest::addColumn<QString>("tooLong");
    QTest::newRow("document number of 12 characters") << s(Table::Invoice) << s(Field::INV_NO)
                                                       << QStringLiteral("SALE1000001") << QStringLiteral("SALE10000012");
    QTest::newRow("Thai customer code of 6 characters") << s(Table::Customer) << s(Field::CUST_NO)
                                                        << QStringLiteral("กขคงจ") << QStringLiteral("กขคงจฉ");
    QTest::newRow("product code of 16 characters") << s(Table::Order1) << s(Field::PRO_NO)
                                                   << QString(15, QLatin1Char('P')) << QString(16, QLatin1Char('P'));
    QTest::newRow("one-character mode of 2") << s(Table::Quotation) << s(Field::INV_TYPE) << QStringLiteral("9")
                                             << QStringLiteral("99");
    QTest::newRow("settings prefix of 5") << s(Table::Orvansys) << s(Field::PREFIX1) << QStringLiteral("ABCD")
                                          << QStringLiteral("ABCDE");
    QTest::newRow("password hash of 129") << s(Table::market) << s(Field::PWD_HASH) << QString(128, QLatin1Char('h'))
                                          << QString(129, QLatin1Char('h'));
}

void TestData::tooLongValueRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, fits);
    QFETCH(QString, tooLong);
    QString err;
    // Counted first because some tables already hold a seeded row.
    const int before = count(db(), table);
    QVERIFY2(insertRow(db(), table, {{field, fits}}, &err), qPrintable(err));
    err.clear();
    QVERIFY(!insertRow(db(), table, {{field, tooLong}}, &err));
    QVERIFY(!err.isEmpty());
    // Exactly one row more: only the fitting insert added a row.
    QCOMPARE(count(db(), table), before + 1);
    // Nothing is cut silently: the stored value is the full one that fitted.
    QCOMPARE(column(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :v").arg(field, table), {{"v", fits}}),
             QStringList{fits});
}

// One row per header table on INV_NO, plus the key field of each code table.
void TestData::duplicateKeyRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    for (const QString &t : headerTables())
        QTest::newRow(qPrintable(t + QStringLiteral(" number"))) << t << s(Field::INV_NO) << QStringLiteral("SALE1000001");
    QTest::newRow("Finance1 contract") << s(Table::Finance1) << s(Field::INV_NO) << QStringLiteral("HPSL6000001");
    QTest::newRow("customer code") << s(Table::Customer) << s(Field::CUST_NO) << QStringLiteral("C0001");
    QTest::newRow("supplier code") << s(Table::Supply) << s(Field::CUST_NO) << QStringLiteral("S0001");
    QTest::newRow("salesperson code") << s(Table::Sale) << s(Field::SALE_NO) << QStringLiteral("E01");
    QTest::newRow("product code") << s(Table::Product) << s(Field::PRO_NO) << QStringLiteral("8850000000001");
    QTest::newRow("user name") << s(Table::market) << s(Field::USRNAME) << QStringLiteral("admin");
}

void TestData::duplicateKeyRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QString err;
    // The user table is seeded with the admin row, whose name is that row's value, so inserting it
    // first would already fail; the other tables hold no 'admin' and get their first copy inserted
    // here.
    const bool seeded = count(db(), QStringLiteral("%1 WHERE %2 = 'admin'").arg(table, field)) > 0;
    if (!seeded)
        QVERIFY2(insertRow(db(), table, {{field, value}}, &err), qPrintable(err));
    // The second copy is refused, and exactly one row with the value remains.
    QVERIFY(!insertRow(db(), table, {{field, value}}, &err));
    QCOMPARE(column(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :v").arg(field, table), {{"v", value}}).size(), 1);
}

// Keys are unique per table, so one code may be both a customer and a supplier.
void TestData::sameCodeInCustomerAndSupply()
{
    QString err;
    QVERIFY2(insertRow(db(), s(Table::Customer), {{s(Field::CUST_NO), "A0001"}}, &err), qPrintable(err));
    QVERIFY2(insertRow(db(), s(Table::Supply), {{s(Field::CUST_NO), "A0001"}}, &err), qPrintable(err));
    // Lines of one document share its number.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(insertRow(db(), s(Table::Invoice1), {{s(Field::INV_NO), "SALE1000001"}}, &err), qPrintable(err));
}

// Leaving a text field out and binding a null QString must both store empty text.
void TestData::blankTextsAreEmptyNotNull_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("field left out") << QVariantMap{{s(Field::INV_NO), "SALE1000001"}};
    QTest::newRow("null text bound") << QVariantMap{{s(Field::INV_NO), "SALE1000001"}, {s(Field::P_BILL), QString()}};
}

void TestData::blankTextsAreEmptyNotNull()
{
    QFETCH(QVariantMap, values);
    QString err;
    QVERIFY2(insertRow(db(), s(Table::Invoice), values, &err), qPrintable(err));
    // P_BILL is matched with = '' rather than IS NULL, and the numeric TOTAL and FG_OK must read
    // 0.
    QCOMPARE(column(db(), QStringLiteral("SELECT INV_NO FROM Invoice WHERE P_BILL = :b AND TOTAL = 0 AND FG_OK = 0"),
                    {{"b", QStringLiteral("")}}),
             QStringList{"SALE1000001"});
}

// Keys are eight digits in year, month, day order; the expected stored dates come in key order.
void TestData::dateRange_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("expected");
    const QStringList january{"01/01/2549", "15/01/2549", "31/01/2549"};
    QTest::newRow("January 2549 of sales") << s(Table::Invoice) << "25490101" << "25490131" << january;
    QTest::newRow("January 2549 of purchases") << s(Table::Order0) << "25490101" << "25490131" << january;
    // The range crosses the year end, which text order of dd/mm/yyyy would get wrong.
    QTest::newRow("across the year end") << s(Table::Invoice) << "25481231" << "25490101"
                                         << QStringList{"31/12/2548", "01/01/2549"};
    QTest::newRow("one day") << s(Table::Invoice) << "25500115" << "25500115" << QStringList{"15/01/2550"};
}

void TestData::dateRange()
{
    QFETCH(QString, table);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);
    // The last value, spaces around the slashes, is a blank date that no range may return.
    const QStringList dates{"01/02/2548", "31/12/2548", "01/01/2549", "15/01/2549", "31/01/2549",
                            "01/02/2549", "15/01/2550", "  /  /    "};
    QString err;
    for (int i = 0; i < dates.size(); ++i)
        QVERIFY2(insertRow(db(), table,
                           {{s(Field::INV_NO), QStringLiteral("SALE1%1").arg(i, 6, 10, QLatin1Char('0'))},
                            {s(Field::INV_DATE), dates.at(i)}},
                           &err),
                 qPrintable(err));
    const QString key = Dialect::dateKey(s(Field::INV_DATE));
    // Ordered by the key alias, so results come in date order while the first column holds the
    // stored text.
    const QStringList got = column(db(),
                                   QStringLiteral("SELECT INV_DATE, %1 AS FInv_Date FROM %2 WHERE %1 BETWEEN :mBegin AND "
                                                  ":mEnd ORDER BY FInv_Date")
                                       .arg(key, table),
                                   {{"mBegin", begin}, {"mEnd", end}});
    QCOMPARE(got, expected);
}

void TestData::dateSort_data()
{
    // Rows go in in stored order and must come back in date order.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("year end before new year") << QStringList{"01/01/2549", "31/12/2548"}
                                              << QStringList{"31/12/2548", "01/01/2549"};
    // As text these would sort 01/01/2550, 01/02/2548, 02/01/2549, 10/12/2548; the key orders by
    // year, then month, then day.
    QTest::newRow("days and months that sort wrongly as text")
        << QStringList{"02/01/2549", "01/02/2548", "10/12/2548", "01/01/2550"}
        << QStringList{"01/02/2548", "10/12/2548", "02/01/2549", "01/01/2550"};
}

void TestData::dateSort()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, sorted);
    QString err;
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY2(insertRow(db(), s(Table::finance2),
                           {{s(Field::FIN_NO), "HPSL6000001"}, {s(Field::FIN_COUNT), i}, {s(Field::FIN_DATE), stored.at(i)}},
                           &err),
                 qPrintable(err));
    QCOMPARE(column(db(), QStringLiteral("SELECT FIN_DATE, %1 AS FDue_Date FROM finance2 ORDER BY FDue_Date")
                              .arg(Dialect::dateKey(s(Field::FIN_DATE)))),
             sorted);
}

// The column name is the function upper-cased, " OF ", then the column as typed: sum and price
// give "SUM OF price". The sum is 100 + 50.25 + 25.25 = 175.5, and the count of three non-empty
// P_BILL values is 3.
void TestData::aggregateColumnNames_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::newRow("sum of price") << "sum" << "price" << "SUM OF price" << 175.5;
    QTest::newRow("count of p_Bill") << "count" << "p_Bill" << "COUNT OF p_Bill" << 3.0;
}

void TestData::aggregateColumnNames()
{
    QFETCH(QString, function);
    QFETCH(QString, column);
    QFETCH(QString, name);
    QFETCH(double, value);
    QCOMPARE(Sql::aggregateName(function, column), name);
    QString err;
    for (double price : {100.0, 50.25, 25.25})
        QVERIFY2(insertRow(db(), s(Table::Invoice1),
                           {{s(Field::INV_NO), "SALE1000001"}, {s(Field::PRICE), price}, {s(Field::P_BILL), "0490110001"}},
                           &err),
                 qPrintable(err));
    // The aggregate expression must carry that name as its result column, read back from the
    // record.
    auto q = Sql::run(db(), QStringLiteral("SELECT INV_NO, %1 FROM Invoice1 GROUP BY INV_NO").arg(Sql::aggregate(function, column)),
                      {}, &err);
    QVERIFY2(q, qPrintable(err));
    QVERIFY(q->next());
    const QSqlRecord rec = q->record();
    QCOMPARE(rec.fieldName(1), name);
    QCOMPARE(rec.value(name).toDouble(), value);
}

// One line fails on a length limit, the other on an unknown column.
void TestData::failedLineLeavesNoHeader_data()
{
    QTest::addColumn<QVariantMap>("badLine");
    QTest::newRow("line product code too long")
        << QVariantMap{{s(Field::INV_NO), "SALE1000001"}, {s(Field::PRO_NO), QString(16, QLatin1Char('X'))}};
    QTest::newRow("line names a field that does not exist")
        << QVariantMap{{s(Field::INV_NO), "SALE1000001"}, {QStringLiteral("NO_SUCH"), 1}};
}

void TestData::failedLineLeavesNoHeader()
{
    QFETCH(QVariantMap, badLine);
    QString err;
    {
        // The key given to begin is locked by the transaction, as locksTakeTheirKeyAsWritten
        // checks.
        Transaction tx(m_db.connection());
        QVERIFY2(tx.begin(&err, QStringLiteral("SALE1")), qPrintable(err));
        QVERIFY2(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), "SALE1000001"}, {s(Field::TOTAL), 100.0}}, &err),
                 qPrintable(err));
        // The header and one good line go in before the bad line.
        QVERIFY2(insertRow(db(), s(Table::Invoice1), {{s(Field::INV_NO), "SALE1000001"}, {s(Field::PRO_NO), "P1"}}, &err),
                 qPrintable(err));
        QVERIFY(!insertRow(db(), s(Table::Invoice1), badLine, &err));
        // The saving code returns here; the guard rolls back.
    }
    // The header and the good line are both gone with the rollback.
    QCOMPARE(count(db(), s(Table::Invoice)), 0);
    QCOMPARE(count(db(), s(Table::Invoice1)), 0);
    // The connection is usable again afterwards.
    QVERIFY2(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), "SALE1000001"}}, &err), qPrintable(err));
}

void TestData::committedDocumentIsKept()
{
    QString err;
    Transaction tx(m_db.connection());
    QVERIFY2(tx.begin(&err, QStringLiteral("SVAT2")), qPrintable(err));
    QVERIFY(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), "SVAT2000001"}}, &err));
    QVERIFY(insertRow(db(), s(Table::Invoice1), {{s(Field::INV_NO), "SVAT2000001"}}, &err));
    // After commit the transaction is no longer active, so leaving the scope does not roll the
    // rows back.
    QVERIFY2(tx.commit(&err), qPrintable(err));
    QVERIFY(!tx.isActive());
    QCOMPARE(count(db(), s(Table::Invoice)), 1);
    QCOMPARE(count(db(), s(Table::Invoice1)), 1);
}

// Keys with a quote, a backslash and Thai letters show whether keys are passed as values without
// breaking the statement.
void TestData::locksTakeTheirKeyAsWritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("a code") << "stock:P001";
    QTest::newRow("a quote") << "stock:O'Neil";
    QTest::newRow("a backslash") << "stock:A\\B";
    QTest::newRow("Thai") << "stock:สินค้า";
}

// The head's lock and the products' locks name the key as given: while one
// transaction holds them, another connection cannot take the same keys.
void TestData::locksTakeTheirKeyAsWritten()
{
    QFETCH(QString, key);
    QString err;
    Transaction tx(m_db.connection());
    QVERIFY2(tx.begin(&err, key), qPrintable(err));
    // Two lock calls add three more keys to the one taken by begin.
    QVERIFY2(tx.lock({key + QStringLiteral("-a"), key + QStringLiteral("-b")}, &err), qPrintable(err));
    QVERIFY2(tx.lock({key + QStringLiteral("-c")}, &err), qPrintable(err));
    if (m_db.engine() != Engine::Postgres)
        return;  // one writer at a time already
    // A second connection, and so a separate session from the one holding the locks.
    auto other = Connection::open(QStringLiteral("ref_cust"), &err);
    QVERIFY2(other, qPrintable(err));
    for (const QString &k : QStringList{key, key + "-a", key + "-b", key + "-c"}) {
        // pg_try_advisory_xact_lock returns false when another session holds a lock on that value,
        // so each false shows that the open transaction locked hashtext of the exact key text.
        const auto free = Sql::scalar(other->db(), QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(:k))"),
                                      {{QStringLiteral("k"), k}}, &err);
        QVERIFY2(free, qPrintable(err));
        QVERIFY2(!free->toBool(), qPrintable(k));
    }
}

// startsWith picks likeStartsWith over likeContains; expected names come in PRO_NAME order.
void TestData::likeEscaping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("startsWith");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("percent sign is literal") << "%" << false << QStringList{"ลด 50% ทันที"};
    QTest::newRow("underscore is literal") << "a_b" << false << QStringList{"a_b"};
    QTest::newRow("backslash is literal") << "\\" << false << QStringList{"back\\slash"};
    QTest::newRow("Thai text contained") << "ทันที" << false << QStringList{"ลด 50 ทันที", "ลด 50% ทันที"};
    QTest::newRow("starts with") << "ลด 50" << true << QStringList{"ลด 50 ทันที", "ลด 50% ทันที"};
    QTest::newRow("letter case matters") << "A_B" << false << QStringList{};
}

void TestData::likeEscaping()
{
    QFETCH(QString, typed);
    QFETCH(bool, startsWith);
    QFETCH(QStringList, expected);
    QString err;
    // Literal names come with near misses: "axb" would match "a_b" if the underscore stayed a
    // wildcard, "ลด 50 ทันที" would match "%" if the percent sign did, and "backslash" holds no
    // backslash.
    const QStringList names{"ลด 50% ทันที", "ลด 50 ทันที", "a_b", "axb", "back\\slash", "backslash"};
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(insertRow(db(), s(Table::Product), {{s(Field::PRO_NO), QString::number(i)}, {s(Field::PRO_NAME), names.at(i)}},
                           &err),
                 qPrintable(err));
    // The pattern is bound as a value; Dialect::like builds the comparison around the :p
    // placeholder.
    const QString pattern = startsWith ? Dialect::likeStartsWith(typed) : Dialect::likeContains(typed);
    QCOMPARE(column(db(),
                    QStringLiteral("SELECT PRO_NAME FROM Product WHERE %1 ORDER BY PRO_NAME")
                        .arg(Dialect::like(s(Field::PRO_NAME), QStringLiteral(":p"))),
                    {{"p", pattern}}),
             expected);
}

void TestData::highestUnderPrefix()
{
    QString err;
    // SALE_000099 sorts above SALE1000010 as text but does not start with SALE1, and SVAT2000077
    // has another prefix, so the highest under SALE1 is SALE1000010.
    for (const char *no : {"SALE1000009", "SALE1000010", "SVAT2000077", "SALE_000099"})
        QVERIFY(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), s(no)}}, &err));
    // The statement takes the prefix pattern through the :prefix placeholder.
    const QString sql = Dialect::highestUnderPrefix(s(Table::Invoice), s(Field::INV_NO));
    QCOMPARE(column(db(), sql, {{"prefix", Dialect::likeStartsWith("SALE1")}}), QStringList{"SALE1000010"});
    // A prefix with no numbers under it yields one row whose value reads as a null text.
    QCOMPARE(column(db(), sql, {{"prefix", Dialect::likeStartsWith("BUYS3")}}), QStringList{QString()});
}

void TestData::finance1InField()
{
    QString err;
    QVERIFY2(insertRow(db(), s(Table::Finance1),
                       {{s(Field::INV_NO), "HPSL6000001"}, {s(Field::IN), 1250.5}, {s(Field::STK_POST), 5}}, &err),
             qPrintable(err));
    // Statements write the column as Field::IN_SQL while the result record names it Field::IN, the
    // name of an SQL keyword; 1250.5 + 100 = 1350.5.
    QVERIFY2(Sql::exec(db(), QStringLiteral("UPDATE Finance1 SET %1 = %1 + :add WHERE INV_NO = :no").arg(s(Field::IN_SQL)),
                       {{"add", 100.0}, {"no", "HPSL6000001"}}, &err),
             qPrintable(err));
    auto q = Sql::run(db(), QStringLiteral("SELECT %1 FROM Finance1").arg(s(Field::IN_SQL)), {}, &err);
    QVERIFY2(q, qPrintable(err));
    QVERIFY(q->next());
    QCOMPARE(q->record().value(s(Field::IN)).toDouble(), 1350.5);
}

void TestData::twoConnectionsKeepTheirOwn()
{
    QString err;
    // Opening by the same name twice yields two connections with distinct names.
    auto first = Connection::open(QStringLiteral("ref_cust"), &err);
    QVERIFY2(first, qPrintable(err));
    {
        auto second = Connection::open(QStringLiteral("ref_cust"), &err);
        QVERIFY2(second, qPrintable(err));
        QVERIFY(first->name() != second->name());
        // The row is written through the second connection, which closes when its scope ends.
        QVERIFY(insertRow(second->db(), s(Table::Customer), {{s(Field::CUST_NO), "C0001"}}, &err));
    }
    // The first connection stays open and sees the row the second one wrote.
    QVERIFY(first->db().isOpen());
    QCOMPARE(column(first->db(), QStringLiteral("SELECT CUST_NO FROM Customer")), QStringList{"C0001"});
}

void TestData::movedConnectionStaysOpen()
{
    QString err;
    auto opened = Connection::open(QStringLiteral("Light"), &err);
    QVERIFY2(opened, qPrintable(err));
    const QString name = opened->name();
    // Moving out and then destroying the emptied optional must not close the database the moved-to
    // Connection uses.
    Connection moved = std::move(*opened);
    opened.reset();
    QCOMPARE(moved.name(), name);
    QVERIFY(moved.db().isOpen());
    // The seeded user row shows the moved connection still reads.
    QCOMPARE(count(moved.db(), s(Table::market)), 1);
}

void TestData::initialRecords()
{
    QString err;
    auto q = Sql::run(db(), QStringLiteral("SELECT * FROM Orvansys"), {}, &err);
    QVERIFY2(q, qPrintable(err));
    QVERIFY(q->next());
    const QSqlRecord r = q->record();
    QSet<QString> prefixes;
    // The eight numbered prefixes, with no fifth one, must each have four characters, all differ,
    // and avoid the three reserved values.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        const QString p = r.value(QStringLiteral("PREFIX%1").arg(i)).toString();
        QCOMPARE(p.size(), 4);
        QVERIFY2(p != QLatin1String("TORD") && p != QLatin1String("TQUO") && p != QLatin1String("TEMP"), qPrintable(p));
        prefixes.insert(p);
    }
    QCOMPARE(prefixes.size(), 8);
    // Line, view and print-day settings start at "0", the port at "1".
    for (const char *f : {Field::LINE1, Field::LINE2, Field::LINE3, Field::LINE4, Field::LINE5, Field::VIEW1, Field::PRINT_DAY})
        QCOMPARE(r.value(s(f)).toString(), QStringLiteral("0"));
    QCOMPARE(r.value(s(Field::COM_PORT)).toString(), QStringLiteral("1"));
    // Margins a printer can print within, not the paper's edge.
    QCOMPARE(r.value(s(Field::PRN_TOP)).toDouble(), 10.0);
    QCOMPARE(r.value(s(Field::PRN_LEFT)).toDouble(), 10.0);
    QVERIFY(!q->next());
    // Each of the four seeded tables holds exactly one row.
    QCOMPARE(count(db(), s(Table::Orvansys)), 1);
    QCOMPARE(count(db(), s(Table::scale)), 1);
    QCOMPARE(count(db(), s(Table::Que)), 1);
    QCOMPARE(count(db(), s(Table::market)), 1);
}

void TestData::priceLevelsStartAtLevelOne_data()
{
    QTest::addColumn<double>("quantity");
    QTest::newRow("one unit") << 1.0;
    QTest::newRow("a fraction") << 0.5;
    QTest::newRow("nothing yet") << 0.0;
    QTest::newRow("a large order") << 100000.0;
}

void TestData::priceLevelsStartAtLevelOne()
{
    QFETCH(double, quantity);
    QString err;
    auto q = Sql::run(db(), QStringLiteral("SELECT * FROM scale"), {}, &err);
    QVERIFY2(q && q->next(), qPrintable(err));
    int level = 0;
    // Picks the highest n from 5 down to 1 whose SCALEn the quantity reaches. Level 1 for every
    // row requires SCALE1 to be at most 0, for the quantity 0.0, and SCALE2 to SCALE5 all above
    // 100000, for the large order.
    for (int n = 5; n >= 1 && level == 0; --n)
        if (quantity >= q->record().value(QStringLiteral("SCALE%1").arg(n)).toDouble())
            level = n;
    QCOMPARE(level, 1);
}

void TestData::adminPasswordHashed()
{
    QString err;
    auto q = Sql::run(db(), QStringLiteral("SELECT * FROM market WHERE USRNAME = :u"), {{"u", "admin"}}, &err);
    QVERIFY2(q && q->next(), qPrintable(err));
    const QSqlRecord r = q->record();
    // The old password field stays blank; only the hash holds the password.
    QCOMPARE(r.value(s(Field::PASSWD)).toString(), QString());
    QCOMPARE(r.value(s(Field::AC1)).toInt(), 1);
    QCOMPARE(r.value(s(Field::NAME)).toString(), QStringLiteral("ผู้ดูแลระบบ"));
    const QString hash = r.value(s(Field::PWD_HASH)).toString();
    // An Argon2id hash: verify accepts the seeded password, refuses a near one, and an empty hash
    // verifies nothing.
    QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(PasswordHash::verify(hash, QStringLiteral("9640")));
    QVERIFY(!PasswordHash::verify(hash, QStringLiteral("9641")));
    QVERIFY(!PasswordHash::verify(QString(), QStringLiteral("9640")));
}

// Resolution order: the VELM30 variable if not empty, else the alias file's first line if not
// blank, else the default file under XDG_DATA_HOME. A postgresql URI selects PostgreSQL and a path
// selects SQLite.
void TestData::aliasResolution_data()
{
    QTest::addColumn<QString>("env");        // null: unset
    QTest::addColumn<QString>("aliasFile");  // null: no file
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("location");   // "DEFAULT" for the default path
    QTest::addColumn<int>("source");
    using S = AliasTarget::Source;
    const int sqlite = int(Engine::Sqlite), pg = int(Engine::Postgres);
    QTest::newRow("environment SQLite path") << "/srv/shop/velm30.db" << QString() << sqlite << "/srv/shop/velm30.db"
                                             << int(S::Environment);
    QTest::newRow("environment PostgreSQL URI")
        << "postgresql://shop@10.0.0.5:5432/velm30" << QString() << pg << "postgresql://shop@10.0.0.5:5432/velm30"
        << int(S::Environment);
    QTest::newRow("environment wins over alias file") << "/a.db" << "/b.db\n" << sqlite << "/a.db" << int(S::Environment);
    // Lines after the first hold device mappings and do not change the target.
    QTest::newRow("alias file first line") << QString() << "postgresql://shop@server/velm30\nCOM1=/dev/ttyUSB0\n" << pg
                                           << "postgresql://shop@server/velm30" << int(S::AliasFile);
    // A leading ~ is expanded to the home folder.
    QTest::newRow("alias file with home path") << QString() << "~/data/velm30.db" << sqlite
                                               << QDir::homePath() + "/data/velm30.db" << int(S::AliasFile);
    QTest::newRow("empty alias file gives the default") << QString() << "\n" << sqlite << "DEFAULT" << int(S::Default);
    QTest::newRow("nothing gives the default") << QString() << QString() << sqlite << "DEFAULT" << int(S::Default);
    QTest::newRow("empty environment is ignored") << "" << QString() << sqlite << "DEFAULT" << int(S::Default);
}

void TestData::aliasResolution()
{
    QFETCH(QString, env);
    QFETCH(QString, aliasFile);
    QFETCH(int, engine);
    QFETCH(QString, location);
    QFETCH(int, source);
    QTemporaryDir home;
    // Config and data homes point into a temporary folder, so real files are untouched and the
    // default path is known.
    EnvGuard velm30("VELM30"), config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME");
    config.set(home.filePath("config"));
    data.set(home.filePath("data"));
    velm30.set(env);
    if (!aliasFile.isNull()) {
        QVERIFY(QDir().mkpath(home.filePath("config/velmora")));
        QFile f(home.filePath("config/velmora/velm30.alias"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aliasFile.toUtf8());
    }
    // The alias file path is built from XDG_CONFIG_HOME.
    QCOMPARE(aliasFilePath(), home.filePath("config/velmora/velm30.alias"));
    const AliasTarget t = resolveAlias();
    QCOMPARE(int(t.engine), engine);
    // DEFAULT stands for the database file under XDG_DATA_HOME.
    QCOMPARE(t.location, location == QLatin1String("DEFAULT") ? home.filePath("data/velmora/velm30.db") : location);
    QCOMPARE(int(t.source), source);
}

void TestData::deviceMappings()
{
    QTemporaryDir home;
    EnvGuard config("XDG_CONFIG_HOME");
    // The config home is the temporary folder itself here, so the alias file sits one level below
    // it.
    config.set(home.path());
    // Without an alias file, port n maps to ttyS numbered n - 1.
    QCOMPARE(serialDevice(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(serialDevice(2), QStringLiteral("/dev/ttyS1"));
    QVERIFY(QDir().mkpath(home.filePath("velmora")));
    QFile f(home.filePath("velmora/velm30.alias"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Mapping keys match without regard to case and with spaces around "=", a line starting with #
    // is skipped, and the first line is the database, not a mapping.
    f.write("/srv/velm30.db\ncom1 = /dev/ttyUSB0\n# a note\nCOM2=/dev/ttyACM0\n");
    f.close();
    const QMap<QString, QString> expected{{"COM1", "/dev/ttyUSB0"}, {"COM2", "/dev/ttyACM0"}};
    // Keys come back upper-cased.
    QCOMPARE(Data::deviceMappings(), expected);
    QCOMPARE(serialDevice(1), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(serialDevice(2), QStringLiteral("/dev/ttyACM0"));
}

void TestData::defaultDatabaseCreatedOnFirstUse()
{
    QTemporaryDir home;
    EnvGuard velm30("VELM30"), config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME");
    // VELM30 is removed and no alias file exists, so opening falls back to the default file, which
    // does not exist yet.
    velm30.set(QString());
    config.set(home.filePath("config"));
    data.set(home.filePath("data"));
    QString err;
    {
        // The first open creates the file with the full schema, WAL journaling and the seeded user
        // row.
        auto c = Connection::open(QStringLiteral("first"), &err);
        QVERIFY2(c, qPrintable(err));
        QCOMPARE(c->engine(), Engine::Sqlite);
        QCOMPARE(c->target().location, home.filePath("data/velmora/velm30.db"));
        QCOMPARE(compareSchema(c->db(), Engine::Sqlite), QStringList());
        QCOMPARE(column(c->db(), QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"});
        QCOMPARE(count(c->db(), s(Table::market)), 1);
        QVERIFY(insertRow(c->db(), s(Table::Customer), {{s(Field::CUST_NO), "C0001"}}, &err));
    }
    // The second use opens the same file and keeps what was stored.
    auto again = Connection::open(QStringLiteral("second"), &err);
    QVERIFY2(again, qPrintable(err));
    QCOMPARE(count(again->db(), s(Table::Customer)), 1);
    QCOMPARE(count(again->db(), s(Table::market)), 1);
}

// reasonStart is the expected reason after the common head; $TMP stands for the test's temporary
// folder and is replaced before use.
void TestData::unopenableAlias_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("prepare");  // "", "readonly", "garbage", "empty"
    QTest::addColumn<QString>("reasonStart");
    QTest::newRow("missing folder") << "$TMP/no/such/folder/velm30.db" << "" << Messages::folderMissing("$TMP/no/such/folder");
    QTest::newRow("missing file") << "$TMP/velm30.db" << "" << Messages::fileMissing("$TMP/velm30.db");
    QTest::newRow("read-only file") << "$TMP/velm30.db" << "readonly" << Messages::fileReadOnly("$TMP/velm30.db");
    QTest::newRow("not a database") << "$TMP/velm30.db" << "garbage" << Messages::notADatabase(QString());
    QTest::newRow("database without tables") << "$TMP/velm30.db" << "empty" << Messages::noTables();
    QTest::newRow("PostgreSQL down") << "postgresql://velmora@127.0.0.1:1/velm30" << ""
                                     << Messages::serverUnreachable("127.0.0.1", 1);
    QTest::newRow("malformed URI") << "postgresql://velmora@127.0.0.1:notaport/velm30" << "" << Messages::badAddress();
}

void TestData::unopenableAlias()
{
    QFETCH(QString, location);
    QFETCH(QString, prepare);
    QFETCH(QString, reasonStart);
    QTemporaryDir dir;
    location.replace("$TMP", dir.path());
    reasonStart.replace("$TMP", dir.path());
    const QString file = dir.filePath("velm30.db");
    // The readonly and empty rows first get a real database file holding only an unrelated table,
    // opened without requiring the schema and allowed to create the file.
    if (prepare == QLatin1String("readonly") || prepare == QLatin1String("empty")) {
        QString err;
        auto c = Connection::open(targetFor(file, AliasTarget::Source::Environment), "prep", &err,
                                  {.requireSchema = false, .createFile = true});
        QVERIFY2(c, qPrintable(err));
        QVERIFY(Sql::exec(c->db(), "CREATE TABLE other (x INTEGER)", {}, &err));
    }
    if (prepare == QLatin1String("readonly"))
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (prepare == QLatin1String("garbage")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a database file.
        f.write(QByteArray(4096, 'x'));
    }
    EnvGuard velm30("VELM30");
    // The alias comes from the environment, which takes precedence over the alias file.
    velm30.set(location);
    QString err;
    QVERIFY(!Connection::open(QStringLiteral("TRef_Cust"), &err));
    // openFailed with an empty reason gives the common head; the message must be that head
    // followed by the row's reason.
    const QString head = Messages::openFailed(resolveAlias().display(), QString());
    QVERIFY2(err.startsWith(head + reasonStart), qPrintable(err));
    QVERIFY(err.startsWith(QStringLiteral("ไม่สามารถเปิดฐานข้อมูล velm30 (")));
    // A failed open must not leave a connection registered under its name.
    QVERIFY(!QSqlDatabase::connectionNames().join(',').contains("TRef_Cust"));
}

void TestData::newerSchemaRefused()
{
    QString err;
    // One version past the current one makes opening refuse; the version is then set back to the
    // current one.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = :v"), {{"v", kSchemaVersion + 1}}, &err));
    QVERIFY(!Connection::open(QStringLiteral("newer"), &err));
    QVERIFY2(err.contains(QStringLiteral("รุ่นใหม่กว่า")), qPrintable(err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = :v"), {{"v", kSchemaVersion}}, &err));
}

void TestData::upgradeAddsIndex_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("table");
    // before is the last version without the index.
    QTest::addColumn<int>("before"); // the version that lacked it
    QTest::newRow("due-date key") << "invoice_due_date_key" << "Invoice" << 1;
    QTest::newRow("receipt number") << "finance2_tax_no" << "finance2" << 2;
    QTest::newRow("receipt-date key") << "finance2_tax_date_key" << "finance2" << 3;
}

// A database left at an older version, before the index existed, gains it
// and the current version.
void TestData::upgradeAddsIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, table);
    QFETCH(int, before);
    QString err;
    // Dropping the index and setting back the stored version recreates a database of that version;
    // compareSchema must report the gap before upgradeSchema closes it.
    QVERIFY2(Sql::exec(db(), QStringLiteral("DROP INDEX %1").arg(index), {}, &err), qPrintable(err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = :v"), {{"v", before}}, &err));
    QVERIFY(compareSchema(db(), m_db.engine()).contains(QStringLiteral("%1: index %2 missing").arg(table, index)));
    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
}

void TestData::upgradeAddsBranchFieldsKeepingRows()
{
    QString err;
    // A database in use at version 4: rows in every table the step changes.
    QVERIFY2(insertRow(db(), s(Table::Customer), {{"CUST_NO", "C0001"}, {"CUST_NAME", "บริษัท หนึ่ง จำกัด"},
                                                  {"CUST_CARD", "0105553000121"}}, &err), qPrintable(err));
    QVERIFY(insertRow(db(), s(Table::Customer), {{"CUST_NO", "C0002"}, {"CUST_NAME", "คุณสอง"}}, &err));
    QVERIFY(insertRow(db(), s(Table::Supply), {{"CUST_NO", "S0001"}, {"CUST_NAME", "ผู้ขายหนึ่ง"}}, &err));
    QVERIFY(insertRow(db(), s(Table::Invoice), {{"INV_NO", "SALE2000001"}, {"CUST_NO", "C0001"}}, &err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE Orvansys SET OF_NAME = 'ร้านเดิม', OF_TAXID = '0105553000121'"), {},
                      &err));
    const int settingsRows = count(db(), s(Table::Orvansys));
    for (const auto &[table, field] : {std::pair{"Customer", "CUST_BRANCH"}, std::pair{"Supply", "CUST_BRANCH"},
                                       std::pair{"Orvansys", "OF_BRANCH"}, std::pair{"Orvansys", "TAX_COPY"},
                                       // and the fields of the later step, which version 4 lacks as well
                                       std::pair{"Orvansys", "PROMPTPAY"}, std::pair{"Orvansys", "EIR_MAX"},
                                       std::pair{"Orvansys", "BACKUP_DIR"}, std::pair{"Orvansys", "BACKUP_KEEP"}})
        QVERIFY2(Sql::exec(db(), QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(table),
                                                                                    QLatin1String(field)), {}, &err),
                 qPrintable(err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = 4"), {}, &err));
    QVERIFY(compareSchema(db(), m_db.engine()).contains(QStringLiteral("Customer.CUST_BRANCH: field missing")));

    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
    // Row counts and stored values survive the upgrade, and the added branch fields start as empty
    // text.
    QCOMPARE(count(db(), s(Table::Customer)), 2);
    QCOMPARE(count(db(), s(Table::Supply)), 1);
    QCOMPARE(count(db(), s(Table::Invoice)), 1);
    QCOMPARE(count(db(), s(Table::Orvansys)), settingsRows);
    auto q = Sql::run(db(), QStringLiteral("SELECT CUST_NAME, CUST_CARD, CUST_BRANCH FROM Customer WHERE CUST_NO = 'C0001'"),
                      {}, &err);
    QVERIFY2(q && q->next(), qPrintable(err));
    QCOMPARE(q->value(0).toString(), QStringLiteral("บริษัท หนึ่ง จำกัด"));
    QCOMPARE(q->value(1).toString(), QStringLiteral("0105553000121"));
    QCOMPARE(q->value(2).toString(), QString());
    auto o = Sql::run(db(), QStringLiteral("SELECT OF_NAME, OF_BRANCH FROM Orvansys"), {}, &err);
    QVERIFY(o && o->next());
    QCOMPARE(o->value(0).toString(), QStringLiteral("ร้านเดิม"));
    QCOMPARE(o->value(1).toString(), QString());
    // The new fields take five digits and refuse more.
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE Customer SET CUST_BRANCH = '00001' WHERE CUST_NO = 'C0002'"), {}, &err));
    QVERIFY(!Sql::exec(db(), QStringLiteral("UPDATE Customer SET CUST_BRANCH = '000001' WHERE CUST_NO = 'C0002'"), {}, &err));
    // Running the steps again changes nothing.
    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    // A second run of upgradeSchema on a current database leaves the schema as defined.
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
}

void TestData::upgradeAddsPaymentSettings()
{
    QString err;
    // A database left at version 5, before the two settings fields existed,
    // with its settings record filled in.
    QVERIFY(Sql::exec(db(), QStringLiteral("DELETE FROM Orvansys"), {}, &err));
    // Only OF_NAME is set, so the added fields show their defaults after the upgrade.
    QVERIFY2(insertRow(db(), s(Table::Orvansys), {{s(Field::OF_NAME), QStringLiteral("ร้านเดิม")}}, &err), qPrintable(err));
    // (and the fields of the later step, which version 5 lacks as well)
    for (const char *field : {Field::PROMPTPAY, Field::EIR_MAX, Field::BACKUP_DIR, Field::BACKUP_KEEP})
        QVERIFY2(Sql::exec(db(), QStringLiteral("ALTER TABLE Orvansys DROP COLUMN %1").arg(s(field)), {}, &err),
                 qPrintable(err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = 5"), {}, &err));
    QVERIFY(compareSchema(db(), m_db.engine()).contains(QStringLiteral("Orvansys.PROMPTPAY: field missing")));
    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
    const auto name = Sql::scalar(db(), QStringLiteral("SELECT OF_NAME FROM Orvansys"), {}, &err);
    QVERIFY2(name, qPrintable(err));
    QCOMPARE(name->toString(), QStringLiteral("ร้านเดิม"));
    const auto ceiling = Sql::scalar(db(), QStringLiteral("SELECT EIR_MAX FROM Orvansys"), {}, &err);
    QVERIFY2(ceiling, qPrintable(err));
    // The ceiling field added by the upgrade starts at 0.
    QCOMPARE(ceiling->toDouble(), 0.0);
}

void TestData::upgradeAddsBackupSettings()
{
    QString err;
    // A database left at version 8: its settings record keeps fourteen backups.
    for (const char *field : {Field::BACKUP_DIR, Field::BACKUP_KEEP})
        QVERIFY2(Sql::exec(db(), QStringLiteral("ALTER TABLE Orvansys DROP COLUMN %1").arg(s(field)), {}, &err),
                 qPrintable(err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = 8"), {}, &err));
    QVERIFY(compareSchema(db(), m_db.engine()).contains(QStringLiteral("Orvansys.BACKUP_DIR: field missing")));
    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
    const auto keep = Sql::scalar(db(), QStringLiteral("SELECT BACKUP_KEEP FROM Orvansys"), {}, &err);
    QVERIFY2(keep, qPrintable(err));
    // The upgrade gives the existing settings record 14 as BACKUP_KEEP.
    QCOMPARE(keep->toInt(), 14);
}

void TestData::upgradeWidensStockIndexes()
{
    QString err;
    // A database left at version 9: its stock indexes lack the quantity.
    QVERIFY2(Sql::exec(db(), QStringLiteral("DROP INDEX invoice1_stock"), {}, &err), qPrintable(err));
    // Recreated in its version 9 form, without PRO_QTY.
    QVERIFY2(Sql::exec(db(), QStringLiteral("CREATE INDEX invoice1_stock ON Invoice1 (PRO_NO, STK_POST)"), {}, &err),
             qPrintable(err));
    // A line row that must survive the index rebuild.
    QVERIFY(insertRow(db(), s(Table::Invoice1), {{s(Field::INV_NO), "SALE1000001"}, {s(Field::PRO_NO), "P001"}}, &err));
    QVERIFY(Sql::exec(db(), QStringLiteral("UPDATE velmora_schema SET VERSION = 9"), {}, &err));
    // Reads the index's stored definition from the engine's catalog, upper-cased; empty text if it
    // is missing.
    const auto definition = [&] {
        const QString sql = m_db.engine() == Engine::Postgres
                                ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = 'invoice1_stock'")
                                : QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'invoice1_stock'");
        return Sql::scalar(db(), sql, {}, &err).value_or(QVariant()).toString().toUpper();
    };
    QVERIFY(!definition().contains(QStringLiteral("PRO_QTY")));
    QVERIFY2(upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(schemaVersion(db(), &err), std::optional<int>(kSchemaVersion));
    // After the upgrade the index includes PRO_QTY and the line is still there.
    QVERIFY2(definition().contains(QStringLiteral("PRO_QTY")), qPrintable(definition()));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
    QCOMPARE(count(db(), s(Table::Invoice1)), 1);
}

void TestData::maintenanceOnEveryTable()
{
    QString err;
    // A freshly reset database has no integrity problems.
    QCOMPARE(Maintenance::integrityProblems(m_db.connection()), QStringList());
    const QStringList names = Maintenance::tableNames(m_db.connection(), &err);
    // One name per defined table.
    QCOMPARE(names.size(), int(tables().size()));
    // A row is present so compaction and reindexing run over data.
    QVERIFY(insertRow(db(), s(Table::Invoice), {{s(Field::INV_NO), "SALE1000001"}}, &err));
    for (const QString &t : names) {
        QVERIFY2(Maintenance::compactTable(m_db.connection(), t, &err), qPrintable(err));
        QVERIFY2(Maintenance::reindexTable(m_db.connection(), t, &err), qPrintable(err));
    }
    QCOMPARE(count(db(), s(Table::Invoice)), 1);
    QVERIFY2(Maintenance::compactDatabase(m_db.connection(), &err), qPrintable(err));
    QCOMPARE(count(db(), s(Table::Invoice)), 1);
    // The file's copy went to disk; the saves after it keep their undo
    // pages in memory again.
    if (m_db.engine() == Engine::Sqlite)
        QCOMPARE(Sql::scalar(db(), QStringLiteral("PRAGMA temp_store"), {}, &err).value_or(QVariant()).toInt(), 2);
    // A table name carrying a second statement is refused, and compareSchema afterwards shows that
    // no table was dropped.
    QVERIFY(!Maintenance::reindexTable(m_db.connection(), QStringLiteral("Invoice; DROP TABLE Sale"), &err));
    QCOMPARE(compareSchema(db(), m_db.engine()), QStringList());
}

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
