/*
 * Tests the register import chain: parseCsv turns spreadsheet bytes into rows tagged with their
 * source line, matchHeadings and applyChoices map columns to fields, mappingProblem refuses an
 * unusable mapping, check sorts rows into inserts, updates, skipped lines, refusals and notices,
 * write stores a plan, and writeRefused exports the refused rows. The helper plan() runs parse,
 * match, problem check and check in that order. init resets a TestDb before each test and seeds
 * one product and one customer and supplier, so duplicates and updates are judged against stored
 * rows. commandLine drives the same steps through the admin tool and checks its exit codes.
 */
#include "common/adminrun.h"
#include "common/testdb.h"

#include "data/csvreader.h"
#include "data/sql.h"
#include "registers/messages.h"
#include "registers/registerimport.h"
#include "registers/registerstore.h"
#include "registers/rules.h"
#include "text/messages.h"
#include "text/taxid.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Registers;
namespace Import = Registers::Import;
namespace M = Registers::Messages;

namespace {

// Expected parse result: rows holds each row's fields, lines the 1-based line on which each row
// starts, and separator and encoding what parseCsv should detect.
struct CsvCase
{
    QByteArray bytes;
    QList<QStringList> rows;
    QList<int> lines;
    QChar separator;
    QString encoding;
};

QByteArray utf8(const QString &s) { return s.toUtf8(); }

// Encodes text in the windows-874 code page so the parser can be fed non-UTF-8 Thai bytes.
QByteArray cp874(const QString &s)
{
    QStringEncoder enc("windows-874");
    return enc(s);
}

// Twelve fixed digits plus the check digit TaxIdCheckDigit computes for them, so the result passes
// the ID check.
QString validId()
{
    const QString first12 = QStringLiteral("310010012345");
    return first12 + QString::number(Text::TaxIdCheckDigit(first12));
}

// Replaces the check digit with the next digit modulo 10, e.g. 9 becomes 0, so it always differs
// from the valid one.
QString wrongId()
{
    const QString good = validId();
    return good.left(12) + QString::number((good.right(1).toInt() + 1) % 10);
}

using FieldColumns = QMap<QString, int>;

// Expected outcome of check: inserted and updated codes, skipped line numbers, refusals as line
// and reason, and lines that drew a notice but were still accepted.
struct Expect
{
    QStringList inserted;          // codes, in file order
    QStringList updated;
    QList<int> skipped;
    QList<QPair<int, QString>> refused;   // line, reason
    QList<int> noticed;
};

} // namespace

Q_DECLARE_METATYPE(CsvCase)
Q_DECLARE_METATYPE(Expect)

class TestRegisterImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The database starts once for the whole test case; init then resets it before every test
    // function and data row.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init();

    void readsSpreadsheetFiles_data();
    void readsSpreadsheetFiles();
    void headingsFindFields_data();
    void headingsFindFields();
    void rowsCheckedAsTheWindowChecks_data();
    void rowsCheckedAsTheWindowChecks();
    void updateKeepsUnmappedFields();
    void failureInTheLastRowWritesNothing();
    void refusedRowsReadBack();
    void commandLine();

private:
    Import::Plan plan(Import::Kind kind, const QString &csv, Import::Existing existing, QString *mappingError = nullptr);
    int rowCount(const char *table);
    TestDb m_db;
};

void TestRegisterImport::init()
{
    // Reset first so every test starts from the same two seeded rows.
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    // One record already in each register.
    Record p = newProduct();
    // Product P0001 exists before any import, so import rows with that code, in any case, count as
    // existing.
    p.set("PRO_NO", QStringLiteral("P0001"));
    p.set("PRO_NAME", QStringLiteral("ของเดิม"));
    p.setNumber("PRO_SPRICE", 10.0);
    completeProductForSave(p, true);
    QVERIFY(RegisterStore(m_db.connection().db(), productTable()).insert(p).ok);
    // Customers and suppliers share the CUST_ field names, so the same record is inserted into
    // both tables.
    for (const RegisterTableDef *def : {&customerTable(), &supplierTable()}) {
        Record c;
        c.set("CUST_NO", QStringLiteral("C0001"));
        c.set("CUST_NAME", QStringLiteral("ลูกค้าเดิม"));
        c.set("CUST_TEL", QStringLiteral("021234567"));
        c.set("CUST_CRE", QStringLiteral("30 ว."));
        QVERIFY(RegisterStore(m_db.connection().db(), *def).insert(c).ok);
    }
}

int TestRegisterImport::rowCount(const char *table)
{
    QString error;
    // The table name is pasted into the SQL text; a failed query returns -1 so a count mismatch
    // shows up instead of reading as 0.
    const auto v = Data::Sql::scalar(m_db.connection().db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)),
                                     {}, &error);
    return v ? v->toInt() : -1;
}

Import::Plan TestRegisterImport::plan(Import::Kind kind, const QString &csv, Import::Existing existing,
                                      QString *mappingError)
{
    // The first row is the heading row and the rest are data; a mapping problem returns an empty
    // plan and hands the message back through mappingError when one is given.
    const Data::CsvTable t = Data::parseCsv(csv.toUtf8());
    const Import::Mapping mapping = Import::matchHeadings(kind, t.rows.first().fields);
    if (const auto problem = Import::mappingProblem(kind, mapping)) {
        if (mappingError)
            *mappingError = *problem;
        return {};
    }
    const RegisterStore store(m_db.connection().db(), Import::tableOf(kind));
    // storeLookup lets check see codes already in the register, so it can choose skip or update
    // for them.
    return Import::check(kind, t.rows.mid(1), mapping, existing, Import::storeLookup(store, kind));
}

void TestRegisterImport::readsSpreadsheetFiles_data()
{
    QTest::addColumn<CsvCase>("c");
    const QString thai = QStringLiteral("น้ำปลา");
    // The byte-order mark is dropped and UTF-8 reported; the remaining rows cover other encodings,
    // separators and quoting.
    QTest::newRow("UTF-8 with byte-order mark")
        << CsvCase{"\xEF\xBB\xBF" + utf8(QStringLiteral("รหัสสินค้า,ชื่อสินค้า\r\nA1,") + thai + "\r\n"),
                   {{QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, {QStringLiteral("A1"), thai}},
                   {1, 2}, QLatin1Char(','), QStringLiteral("UTF-8")};
    QTest::newRow("UTF-8 without mark, LF endings, no last line break")
        << CsvCase{utf8(QStringLiteral("a,b\nA1,") + thai), {{"a", "b"}, {QStringLiteral("A1"), thai}}, {1, 2},
                   QLatin1Char(','), QStringLiteral("UTF-8")};
    QTest::newRow("code page 874")
        << CsvCase{cp874(QStringLiteral("a,b\r\nA1,") + thai + "\r\n"), {{"a", "b"}, {QStringLiteral("A1"), thai}},
                   {1, 2}, QLatin1Char(','), QStringLiteral("windows-874")};
    // The semicolon is detected as separator, so "1,5" stays one field, kept as text.
    QTest::newRow("semicolons, commas inside as decimal marks")
        << CsvCase{"a;b;c\r\nA1;1,5;x\r\n", {{"a", "b", "c"}, {"A1", "1,5", "x"}}, {1, 2}, QLatin1Char(';'),
                   QStringLiteral("UTF-8")};
    QTest::newRow("quoted comma, doubled quote, empty quoted field")
        << CsvCase{"a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"\"\r\n", {{"a", "b", "c"}, {"x, y", "say \"hi\"", ""}},
                   {1, 2}, QLatin1Char(','), QStringLiteral("UTF-8")};
    QTest::newRow("line break inside quotes keeps the line count")
        << CsvCase{"a,b\r\nA1,\"first\r\nsecond\"\r\nA2,z\r\n",
                   {{"a", "b"}, {"A1", "first\nsecond"}, {"A2", "z"}}, {1, 2, 4}, QLatin1Char(','),
                   QStringLiteral("UTF-8")};
    QTest::newRow("blank lines left out, their lines counted")
        << CsvCase{"a,b\r\n\r\nA1,x\r\n\r\n", {{"a", "b"}, {"A1", "x"}}, {1, 3}, QLatin1Char(','),
                   QStringLiteral("UTF-8")};
}

void TestRegisterImport::readsSpreadsheetFiles()
{
    QFETCH(CsvCase, c);
    const Data::CsvTable t = Data::parseCsv(c.bytes);
    QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
    QCOMPARE(t.separator, c.separator);
    QCOMPARE(t.encoding, c.encoding);
    QCOMPARE(t.rows.size(), c.rows.size());
    for (qsizetype i = 0; i < t.rows.size(); ++i) {
        QCOMPARE(t.rows.at(i).fields, c.rows.at(i));
        QCOMPARE(t.rows.at(i).line, c.lines.at(i));
    }
}

void TestRegisterImport::headingsFindFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<FieldColumns>("expected");
    QTest::addColumn<bool>("refused");
    // Headings match window captions after trimming and ignoring case, or field names in any case;
    // a heading that matches nothing, like "other", is ignored.
    QTest::newRow("window captions, blanks and case ignored")
        << int(Import::Kind::Products) << QStringList{QStringLiteral(" รหัสสินค้า "), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ราคาขาย")}
        << QStringList{} << FieldColumns{{"PRO_NO", 0}, {"PRO_NAME", 1}, {"PRO_SPRICE", 2}} << false;
    QTest::newRow("field names")
        << int(Import::Kind::Customers) << QStringList{"cust_name", "CUST_NO", "other"} << QStringList{}
        << FieldColumns{{"CUST_NO", 1}, {"CUST_NAME", 0}} << false;
    QTest::newRow("supplier captions")
        << int(Import::Kind::Suppliers) << QStringList{QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย")}
        << QStringList{} << FieldColumns{{"CUST_NO", 0}, {"CUST_NAME", 1}} << false;
    QTest::newRow("nothing matches") << int(Import::Kind::Products) << QStringList{"sku", "title"} << QStringList{}
                                     << FieldColumns{} << true;
    // A choice is FIELD=heading or FIELD=column number counted from 1, so pro_name=2 maps PRO_NAME
    // to index 1; field names in choices ignore case.
    QTest::newRow("chosen by heading and by number")
        << int(Import::Kind::Products) << QStringList{"sku", "title"} << QStringList{"PRO_NO=sku", "pro_name=2"}
        << FieldColumns{{"PRO_NO", 0}, {"PRO_NAME", 1}} << false;
    // The choice applies, but a mapping without the code column is still refused.
    QTest::newRow("no code column") << int(Import::Kind::Products) << QStringList{"title"}
                                    << QStringList{"PRO_NAME=title"} << FieldColumns{{"PRO_NAME", 0}} << true;
}

void TestRegisterImport::headingsFindFields()
{
    QFETCH(int, kind);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, choices);
    QFETCH(FieldColumns, expected);
    QFETCH(bool, refused);
    const auto k = Import::Kind(kind);
    // Headings are matched automatically only when no choices are given; otherwise the choices
    // alone build the mapping.
    Import::Mapping m = choices.isEmpty() ? Import::matchHeadings(k, headings) : Import::Mapping{};
    QString error;
    QVERIFY2(Import::applyChoices(k, headings, choices, &m, &error), qPrintable(error));
    QCOMPARE(m, expected);
    const auto problem = Import::mappingProblem(k, m);
    QCOMPARE(bool(problem), refused);
    // When nothing matched, the refusal lists what a heading may say, both field names and window
    // captions.
    if (problem && m.isEmpty()) {
        // The refusal names what a heading may say.
        QVERIFY(problem->contains(QStringLiteral("PRO_SPRICE")));
        QVERIFY(problem->contains(QStringLiteral("ชื่อสินค้า")));
    }
}

void TestRegisterImport::rowsCheckedAsTheWindowChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<Expect>("expect");

    // Fifty-one characters, one more than the 50 the name field allows in the expected message.
    const QString longName = QString(51, QChar(0x0E01));
    QTest::newRow("products: widths, numbers, duplicates, blank code")
        << int(Import::Kind::Products) << false
        << QStringLiteral("PRO_NO,PRO_NAME,PRO_SPRICE,WARN_TERM\n"
                          "P0002,สินค้าสอง,\"1,250.50\",1 ป.\n"
                          "P00000000000003,ยาวไป,1,\n"
                          "P0004,%1,1,\n"
                          "P0005,ราคาไม่ใช่ตัวเลข,abc,\n"
                          "p0002,ซ้ำในแฟ้ม,1,\n"
                          "p0001,มีในทะเบียนแล้ว,1,\n"
                          ",ไม่มีรหัส,1,\n"
                          "P0006,รับประกันแปลก,1,2 สัปดาห์\n").arg(longName)
        << Expect{{"P0002"}, {}, {7},
                  {{3, M::importTooLong(QStringLiteral("รหัสสินค้า"), 13)},
                   {4, M::importTooLong(QStringLiteral("ชื่อสินค้า"), 50)},
                   {5, M::notANumber(QStringLiteral("ราคาขาย"))},
                   {6, M::importDuplicateInFile(2)},
                   {8, M::productIncomplete()},
                   {9, M::importNotInList(QStringLiteral("เวลารับประกัน"))}},
                  {}};
    // p0001 matches the stored P0001 ignoring case, and the update is reported under the stored
    // code.
    QTest::newRow("products: existing code updated, case ignored")
        << int(Import::Kind::Products) << true << QStringLiteral("PRO_NO,PRO_SPRICE\np0001,12\n")
        << Expect{{}, {"P0001"}, {}, {}, {}};
    QTest::newRow("customers: credit, branch, tax ID warning, width")
        << int(Import::Kind::Customers) << false
        << QStringLiteral("รหัสลูกค้า,ชื่อลูกค้า,เครดิต,สาขาที่,เลขบัตรประชาชน\n"
                          "C0002,สมชาย,30 ว.,00000,%1\n"
                          "C0003,สมหญิง,,,%2\n"
                          "C0004,เครดิตผิด,30 วัน,,\n"
                          "C0005,สาขาผิด,สด,123,\n"
                          "C00006,รหัสยาว,สด,,\n"
                          "C0001,มีแล้ว,สด,,\n").arg(validId(), wrongId())
        << Expect{{"C0002", "C0003"}, {}, {7},
                  {{4, M::creditTermInvalid()}, {5, Text::Messages::BranchWrong},
                   {6, M::importTooLong(QStringLiteral("รหัสลูกค้า"), 5)}},
                  {3}};
    QTest::newRow("suppliers: semicolons, quoted line break, exact-case codes")
        << int(Import::Kind::Suppliers) << false
        << QStringLiteral("รหัสผู้ขาย;ชื่อผู้ขาย;ที่อยู่\n"
                          "S0001;ร้านหนึ่ง;\"12 ถนนหนึ่ง\nแขวงสอง\"\n"
                          "c0001;ตัวเล็กไม่ซ้ำ;\n"
                          "S0001;ซ้ำ;\n")
        << Expect{{"S0001", "c0001"}, {}, {}, {{5, M::importDuplicateInFile(2)}}, {}};
}

void TestRegisterImport::rowsCheckedAsTheWindowChecks()
{
    QFETCH(int, kind);
    QFETCH(bool, update);
    QFETCH(QString, csv);
    QFETCH(Expect, expect);
    const auto k = Import::Kind(kind);
    // Update sends rows with a stored code to updates; Skip lists their lines in skippedLines.
    const Import::Plan p = plan(k, csv, update ? Import::Existing::Update : Import::Existing::Skip);
    const QString key = Import::tableOf(k).keyField;
    QStringList inserted, updated;
    for (const Record &r : p.inserts)
        inserted << r.text(key);
    for (const auto &u : p.updates)
        updated << u.first;
    QCOMPARE(inserted, expect.inserted);
    QCOMPARE(updated, expect.updated);
    QCOMPARE(p.skippedLines, expect.skipped);
    QList<QPair<int, QString>> refused;
    for (const Import::Refused &r : p.refused)
        refused << qMakePair(r.line, r.reason);
    QCOMPARE(refused.size(), expect.refused.size());
    for (qsizetype i = 0; i < refused.size(); ++i) {
        QCOMPARE(refused.at(i).first, expect.refused.at(i).first);
        QCOMPARE(refused.at(i).second, expect.refused.at(i).second);
    }
    QList<int> noticed;
    for (const Import::Notice &n : p.notices)
        noticed << n.line;
    QCOMPARE(noticed, expect.noticed);

    // Written and read back as the register stores them.
    const char *table = k == Import::Kind::Products ? "Product" : k == Import::Kind::Customers ? "Customer" : "Supply";
    // Only inserts change the row count; updates change rows already there.
    const int before = rowCount(table);
    QString error;
    QVERIFY2(Import::write(m_db.connection(), k, p, &error), qPrintable(error));
    QCOMPARE(rowCount(table), before + int(p.inserts.size()));
    const RegisterStore store(m_db.connection().db(), Import::tableOf(k));
    for (const Record &r : p.inserts) {
        const Fetched back = store.byCode(r.text(key));
        QVERIFY(back.record);
        QCOMPARE(back.record->text(Import::tableOf(k).nameField), r.text(Import::tableOf(k).nameField));
    }
    if (k == Import::Kind::Products && !p.inserts.isEmpty()) {
        const Fetched back = store.byCode(QStringLiteral("P0002"));
        // The imported "1,250.50" reads back as 1250.5.
        QCOMPARE(back.record->number("PRO_SPRICE"), std::optional<double>(1250.5));
        // A new product takes the register's starting values and level prices.
        QCOMPARE(back.record->number("PRO_SP5"), std::optional<double>(1250.5));
        QCOMPARE(back.record->number("TAX_RATE"), std::optional<double>(7.0));
        QCOMPARE(back.record->text("CUT_STOCK"), QStringLiteral("1"));
    }
    if (k == Import::Kind::Customers) {
        // A blank credit term is cash; the questionable ID is kept as given.
        const Fetched back = store.byCode(QStringLiteral("C0003"));
        QCOMPARE(back.record->text("CUST_CRE"), QStringLiteral("สด"));
        QCOMPARE(back.record->text("CUST_CARD"), wrongId());
    }
    if (k == Import::Kind::Suppliers)
        QCOMPARE(store.byCode(QStringLiteral("S0001")).record->text("CUST_ADD1"), QStringLiteral("12 ถนนหนึ่ง\nแขวงสอง"));
}

void TestRegisterImport::updateKeepsUnmappedFields()
{
    // Only code and name are mapped, so the update must leave the seeded phone and credit term as
    // they were.
    const Import::Plan p = plan(Import::Kind::Customers, QStringLiteral("CUST_NO,CUST_NAME\nC0001,ชื่อใหม่\n"),
                                Import::Existing::Update);
    QString error;
    QVERIFY2(Import::write(m_db.connection(), Import::Kind::Customers, p, &error), qPrintable(error));
    const Fetched back = RegisterStore(m_db.connection().db(), customerTable()).byCode(QStringLiteral("C0001"));
    QCOMPARE(back.record->text("CUST_NAME"), QStringLiteral("ชื่อใหม่"));
    QCOMPARE(back.record->text("CUST_TEL"), QStringLiteral("021234567"));
    QCOMPARE(back.record->text("CUST_CRE"), QStringLiteral("30 ว."));
}

void TestRegisterImport::failureInTheLastRowWritesNothing()
{
    Import::Plan p = plan(Import::Kind::Products, QStringLiteral("PRO_NO,PRO_NAME\nP0010,หนึ่ง\nP0011,สอง\nP0012,สาม\n"),
                          Import::Existing::Skip);
    QCOMPARE(p.inserts.size(), 3);
    // The engine refuses the last row (a name beyond the field's width, which
    // the checks would have caught).
    p.inserts.last().set("PRO_NAME", QString(60, QLatin1Char('x')));
    // The write must fail as a whole: no rows added, not even the first row P0010, and the error
    // names the failing code P0012.
    const int before = rowCount("Product");
    QString error;
    QVERIFY(!Import::write(m_db.connection(), Import::Kind::Products, p, &error));
    QVERIFY(error.contains(QStringLiteral("P0012")));
    QCOMPARE(rowCount("Product"), before);
    QVERIFY(!RegisterStore(m_db.connection().db(), productTable()).byCode(QStringLiteral("P0010")).record);
}

void TestRegisterImport::refusedRowsReadBack()
{
    const QString csv = QStringLiteral("PRO_NO,PRO_NAME,PRO_SPRICE\n"
                                       "P0020,\"ชื่อ, มีจุลภาค\",abc\n"
                                       "P0021,\"สอง\nบรรทัด\",-5x\n"
                                       "P0022,ดี,5\n");
    const Import::Plan p = plan(Import::Kind::Products, csv, Import::Existing::Skip);
    QCOMPARE(p.refused.size(), 2);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    const QStringList headings{"PRO_NO", "PRO_NAME", "PRO_SPRICE"};
    QVERIFY2(Import::writeRefused(out, headings, p.refused, &error), qPrintable(error));

    const Data::CsvTable back = Data::parseCsv(out.data());
    // The export starts with a UTF-8 byte-order mark.
    QVERIFY(out.data().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(back.rows.size(), 3);
    // The original headings are followed by a line-number column and a reason column; line numbers
    // are written as text, like "2".
    QCOMPARE(back.rows.at(0).fields, (headings + QStringList{M::importLineHeading(), M::importReasonHeading()}));
    QCOMPARE(back.rows.at(1).fields,
             (QStringList{"P0020", QStringLiteral("ชื่อ, มีจุลภาค"), "abc", "2", M::notANumber(QStringLiteral("ราคาขาย"))}));
    QCOMPARE(back.rows.at(2).fields,
             (QStringList{"P0021", QStringLiteral("สอง\nบรรทัด"), "-5x", "3", M::notANumber(QStringLiteral("ราคาขาย"))}));
    // Corrected, the same file imports: the added columns match no field.
    const Import::Mapping m = Import::matchHeadings(Import::Kind::Products, back.rows.at(0).fields);
    QCOMPARE(m.size(), 3);
}

void TestRegisterImport::commandLine()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("parts.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cp874(QStringLiteral("sku;ชื่อ;price\r\nP0030;น้ำปลา;12.50\r\nP0031;;x\r\n")));
    }
    const QStringList base{QStringLiteral("import"), QStringLiteral("products"), file};
    // Unmapped, the headings sku and price match nothing, so the tool exits with code 2 and its
    // error lists acceptable headings such as PRO_SPRICE.
    const AdminRun none = runAdmin(m_db.location(), base);
    QCOMPARE(none.code, 2);
    QVERIFY(none.err.contains(QStringLiteral("PRO_SPRICE")));

    const QStringList map{QStringLiteral("--map"), QStringLiteral("PRO_NO=sku"), QStringLiteral("--map"),
                          QStringLiteral("PRO_NAME=2")};
    // A dry run exits 0 and writes nothing, so P0030 stays absent.
    const AdminRun dry = runAdmin(m_db.location(), base + map + QStringList{QStringLiteral("--dry-run")});
    QCOMPARE(dry.code, 0);
    QVERIFY(!RegisterStore(m_db.connection().db(), productTable()).byCode(QStringLiteral("P0030")).record);

    const QString refused = dir.filePath(QStringLiteral("refused.csv"));
    // With price mapped, P0031 is refused for its price "x": the tool exits 1 yet stores P0030,
    // and the refused file holds a heading row plus one data row.
    const AdminRun run = runAdmin(m_db.location(), base + map + QStringList{QStringLiteral("--map"),
                                                                            QStringLiteral("PRO_SPRICE=price"),
                                                                            QStringLiteral("--refused"), refused});
    QCOMPARE(run.code, 1);
    QVERIFY(run.err.contains(M::notANumber(QStringLiteral("ราคาขาย"))));
    const Fetched p = RegisterStore(m_db.connection().db(), productTable()).byCode(QStringLiteral("P0030"));
    QVERIFY(p.record);
    QCOMPARE(p.record->text("PRO_NAME"), QStringLiteral("น้ำปลา"));
    QCOMPARE(p.record->number("PRO_SPRICE"), std::optional<double>(12.5));
    QCOMPARE(Data::readCsvFile(refused).rows.size(), 2);
}

QTEST_GUILESS_MAIN(TestRegisterImport)
#include "tst_registerimport.moc"
