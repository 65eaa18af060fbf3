/*
 * Exercises the database-backed register code against a test database. RegisterStore adds,
 * changes, removes, looks up and steps through register rows in code or name order. StockStore
 * works out on-hand quantities from pending document lines, RegisterListModel pages through a
 * whole register, and ScaleStore keeps the price-level thresholds. initTestCase opens the database
 * once, and init resets it before each test function and each data row, so no test sees another's
 * rows. Pending lines are written with raw SQL through addLine, and several tests change rows
 * directly with Data::Sql to reach states the stores are not asked to produce, such as a NULL
 * stock total or a customer with no name.
 */
#include "common/testdb.h"
#include "data/sql.h"
#include "registers/registerlist.h"
#include "registers/registerstore.h"
#include "registers/rules.h"
#include "registers/scalestore.h"
#include "registers/stockstore.h"

#include <QTest>

using namespace Registers;

namespace {

// One pending document line; mark goes into STK_POST and decides whether and how the line counts
// toward stock.
struct Line
{
    const char *table;   // Order1, Invoice1 or Finance1
    const char *code;
    double qty;
    double mark;
};

// Starts from the newProduct defaults; passing nullopt for total stores a blank PRO_TOTAL.
Record makeProduct(const QString &code, const QString &name, std::optional<double> total = 0.0)
{
    Record r = newProduct();
    r.set("PRO_NO", code);
    r.set("PRO_NAME", name);
    r.setNumber("PRO_TOTAL", total);
    return r;
}

// Used for customers and suppliers alike, both keyed by CUST_NO here, with the cash credit term
// the rules accept.
Record makeParty(const QString &code, const QString &name)
{
    Record r;
    r.set("CUST_NO", code);
    r.set("CUST_NAME", name);
    r.set("CUST_CRE", QStringLiteral("สด"));
    return r;
}

} // namespace

class TestRegisterStores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init() { QVERIFY2(m_db.reset(), qPrintable(m_db.error())); }

    void onHand_data();
    void onHand();
    void onHandList();
    void duplicateRefused_data();
    void duplicateRefused();
    void duplicateCheckSeesNewRows();
    void productCodeIgnoringCase();
    void navigationAndSeek();
    void wholeListByPages_data();
    void wholeListByPages();
    void closedConnectionOpenedAgain();
    void thaiNameOrder();
    void prefixSearch();
    void newProductStoresLevelPrices();
    void updateKeepsUnshownFields();
    void priceLevelRecord();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    void addLine(const Line &l, int n);
    TestDb m_db;
};

// Finance1 names its code and quantity columns FIN_PNO and FIN_PQTY, while the other tables use
// PRO_NO and PRO_QTY. n gives each line its own document number, zero-padded to eight digits: n =
// 3 gives DOC00000003.
void TestRegisterStores::addLine(const Line &l, int n)
{
    QString error;
    const QString table = QString::fromLatin1(l.table);
    const bool fin = table == QLatin1String("Finance1");
    const QString sql = fin
        ? QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PQTY, STK_POST) VALUES (:no, :code, :qty, :mark)")
        : QStringLiteral("INSERT INTO %1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES (:no, :code, :qty, :mark)").arg(table);
    QVERIFY2(Data::Sql::exec(db(), sql,
                             {{"no", QStringLiteral("DOC%1").arg(n, 8, 10, QLatin1Char('0'))},
                              {"code", QString::fromLatin1(l.code)}, {"qty", l.qty}, {"mark", l.mark}},
                             &error),
             qPrintable(error));
}

// Worked sums: 10 + 5 purchased - 3 sold - 1 on hire purchase = 11, and 2.5 + 4 - 1 - 0.5 = 5. The
// rows expect Order1 lines to add when marked 2, Invoice1 lines to subtract when marked 1 and
// Finance1 lines to subtract when marked 5. Every other mark tried here is ignored.
void TestRegisterStores::onHand_data()
{
    QTest::addColumn<QVariant>("stored");   // PRO_TOTAL; invalid = no product row
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<double>("expected");

    QTest::newRow("no pending lines shows the stored quantity") << QVariant(10.0) << QList<Line>{} << 10.0;
    QTest::newRow("purchase 5, sale 3, hire purchase 1 on 10 gives 11")
        << QVariant(10.0)
        << QList<Line>{{"Order1", "P1", 5, 2}, {"Invoice1", "P1", 3, 1}, {"Finance1", "P1", 1, 5}} << 11.0;
    QTest::newRow("marks 0, 3 and 4 are ignored")
        << QVariant(10.0)
        << QList<Line>{{"Order1", "P1", 7, 0}, {"Invoice1", "P1", 7, 3}, {"Invoice1", "P1", 7, 4},
                       {"Order1", "P1", 7, 1}, {"Invoice1", "P1", 7, 2}, {"Finance1", "P1", 7, 1}}
        << 10.0;
    QTest::newRow("several lines of each kind add up")
        << QVariant(0.0)
        << QList<Line>{{"Order1", "P1", 2.5, 2}, {"Order1", "P1", 4, 2}, {"Invoice1", "P1", 1, 1},
                       {"Invoice1", "P1", 0.5, 1}}
        << 5.0;
    // A line for P10 must not count for P1, so codes match whole, not by prefix.
    QTest::newRow("other products' lines do not count")
        << QVariant(3.0) << QList<Line>{{"Order1", "P2", 9, 2}, {"Invoice1", "P10", 9, 1}} << 3.0;
    // A NULL total counts as 0, and the result may go below 0: 0 - 2 = -2.
    QTest::newRow("blank stored quantity counts 0")
        << QVariant() << QList<Line>{{"Invoice1", "P1", 2, 1}} << -2.0;
}

// The same expected figure must come from the single read, the read for a list of codes and the
// read of every product.
void TestRegisterStores::onHand()
{
    QFETCH(QVariant, stored);
    QFETCH(QList<Line>, lines);
    QFETCH(double, expected);

    RegisterStore products(db(), productTable());
    // An invalid stored value inserts 0 here, and the UPDATE below then blanks it.
    QVERIFY(products.insert(makeProduct("P1", QStringLiteral("สินค้าหนึ่ง"),
                                        stored.isValid() ? std::optional<double>(stored.toDouble()) : 0.0)).ok);
    if (!stored.isValid()) {
        QString error;
        // The UPDATE needs no WHERE only because P1 is the sole product at this point; P2 is added
        // after.
        QVERIFY(Data::Sql::exec(db(), "UPDATE Product SET PRO_TOTAL = NULL", {}, &error));
    }
    QVERIFY(products.insert(makeProduct("P2", QStringLiteral("สินค้าสอง"), 0.0)).ok);
    int n = 0;
    for (const Line &l : lines)
        addLine(l, ++n);

    StockStore stock(db());
    QString error;
    const std::optional<double> one = stock.onHand("P1", &error);
    QVERIFY2(one, qPrintable(error));
    QCOMPARE(*one, expected);

    const auto list = stock.onHandFor({"P1", "P2", "NOSUCH"}, &error);
    QVERIFY2(list, qPrintable(error));
    QCOMPARE(list->value("P1"), expected);
    // An unknown code is left out of the map rather than given 0.
    QVERIFY(!list->contains("NOSUCH"));

    const auto all = stock.onHandAll(&error);
    QVERIFY2(all, qPrintable(error));
    QCOMPARE(all->size(), 2);
    QCOMPARE(all->at(0).code, QStringLiteral("P1"));
    QCOMPARE(all->at(0).onHand, expected);
}

// Each product C0000 to C0449 stores its own number as its total. So C0100 stays 100, C0449
// becomes 449 - 49 = 400, and C0000 becomes 0 + 1 = 1.
void TestRegisterStores::onHandList()
{
    RegisterStore products(db(), productTable());
    for (int i = 0; i < 450; ++i)   // more than one batch of codes
        QVERIFY(products.insert(makeProduct(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), "x", i)).ok);
    addLine({"Invoice1", "C0449", 49, 1}, 1);
    addLine({"Order1", "C0000", 1, 2}, 2);
    StockStore stock(db());
    QString error;
    QStringList codes;
    for (int i = 0; i < 450; ++i)
        codes << QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
    const auto some = stock.onHandFor(codes, &error);
    QVERIFY2(some, qPrintable(error));
    QCOMPARE(some->size(), 450);
    QCOMPARE(some->value("C0449"), 400.0);
    QCOMPARE(some->value("C0000"), 1.0);
    QCOMPARE(some->value("C0100"), 100.0);
    // A single read of an unknown code gives 0, unlike the list read, which leaves it out.
    QCOMPARE(stock.onHand("NOSUCH", &error), 0.0);
}

void TestRegisterStores::duplicateRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("customer") << "Customer";
    QTest::newRow("supplier") << "Supply";
    QTest::newRow("salesperson") << "Sale";
    QTest::newRow("product") << "Product";
}

// The second insert with the same key is refused and flagged as a duplicate rather than as a plain
// failure.
void TestRegisterStores::duplicateRefused()
{
    QFETCH(QString, table);
    const RegisterTableDef &def = table == "Customer" ? customerTable()
        : table == "Supply"                   ? supplierTable()
        : table == "Sale"                     ? salespersonTable()
                                              : productTable();
    RegisterStore store(db(), def);
    Record r;
    r.set(def.keyField, "A0001");
    r.set(def.nameField, QStringLiteral("สมชาย"));
    QVERIFY(store.insert(r).ok);
    r.set(def.nameField, QStringLiteral("สมหญิง"));
    const Written second = store.insert(r);
    QVERIFY(!second.ok);
    QVERIFY(second.duplicate);

    // Renaming another record onto a taken code is refused by the key too.
    Record other = r;
    other.set(def.keyField, "B0002");
    QVERIFY(store.insert(other).ok);
    // r still carries key A0001, so this tries to move B0002 onto it; both rows must keep their
    // names afterwards.
    const Written renamed = store.update("B0002", r);
    QVERIFY(!renamed.ok);
    QVERIFY(renamed.duplicate);
    QCOMPARE(store.byCode("B0002").record->text(def.nameField), QStringLiteral("สมหญิง"));
    QCOMPARE(store.byCode("A0001").record->text(def.nameField), QStringLiteral("สมชาย"));
}

// The first check returns false, and the second returns true after another store adds the row, so
// the answer must reflect rows added in between.
void TestRegisterStores::duplicateCheckSeesNewRows()
{
    RegisterStore store(db(), customerTable());
    QString error;
    QCOMPARE(store.codeTaken("A0001", false, &error), false);
    // Another window (or this one) adds the code; the next check sees it.
    RegisterStore other(db(), customerTable());
    QVERIFY(other.insert(makeParty("A0001", QStringLiteral("สมชาย"))).ok);
    QCOMPARE(store.codeTaken("A0001", false, &error), true);
    QCOMPARE(store.codeTaken("a0001", false, &error), false);  // customers: exact
}

// With the ignore-case flag set, "abc" matches "ABC" but "ab" and "abcd" don't, because the whole
// code is compared, not a prefix.
void TestRegisterStores::productCodeIgnoringCase()
{
    RegisterStore store(db(), productTable());
    QVERIFY(store.insert(makeProduct("ABC", "x")).ok);
    QString error;
    QCOMPARE(store.codeTaken("abc", true, &error), true);
    QCOMPARE(store.codeTaken("ab", true, &error), false);
    QCOMPARE(store.codeTaken("abcd", true, &error), false);
    QCOMPARE(store.byCodeIgnoringCase("aBc").record->text("PRO_NO"), QStringLiteral("ABC"));
}

// An empty table gives no record without failing, so callers can tell empty from error. Code order
// ignores insertion order, and stepping past either end gives no record.
void TestRegisterStores::navigationAndSeek()
{
    RegisterStore store(db(), supplierTable());
    QVERIFY(store.first().record == std::nullopt);
    QVERIFY(!store.first().failed());
    const QList<QPair<QString, QString>> rows = {{"S03", QStringLiteral("ข้าวหอม")}, {"S01", QStringLiteral("กาแฟ")},
                                                 {"S02", QStringLiteral("ขนม")}, {"S04", QStringLiteral("กาแฟ")}};
    for (const auto &[code, name] : rows)
        QVERIFY(store.insert(makeParty(code, name)).ok);

    using O = RegisterStore::Order;
    QCOMPARE(store.last().record->text("CUST_NO"), QStringLiteral("S04"));
    QCOMPARE(store.first().record->text("CUST_NO"), QStringLiteral("S01"));
    QCOMPARE(store.next(*store.first().record).record->text("CUST_NO"), QStringLiteral("S02"));
    QVERIFY(!store.next(*store.last().record).record);
    QVERIFY(!store.prior(*store.first().record).record);

    // Name order, equal names broken by code.
    QStringList byName;
    for (auto r = store.first(O::Name).record; r; r = store.next(*r, O::Name).record)
        byName << r->text("CUST_NO");
    // S01 and S04 share a name, so the code decides the order and S01 comes first.
    QCOMPARE(byName, (QStringList{"S01", "S04", "S02", "S03"}));
    QCOMPARE(store.prior(*store.byCode("S02").record, O::Name).record->text("CUST_NO"), QStringLiteral("S04"));

    // Seek returns the first row at or after the text in the chosen order. The tied pair's shared
    // prefix lands on S01, the lower code.
    QCOMPARE(store.seek(O::Name, QStringLiteral("ข")).record->text("CUST_NO"), QStringLiteral("S02"));
    QCOMPARE(store.seek(O::Name, QStringLiteral("กา")).record->text("CUST_NO"), QStringLiteral("S01"));
    // After every name: the last supplier.
    QCOMPARE(store.seek(O::Name, QStringLiteral("ฮฮฮ")).record->text("CUST_NO"), QStringLiteral("S03"));
    // S025 falls between S02 and S03 in code order, so the seek lands on S03 rather than failing.
    QCOMPARE(store.seek(O::Code, "S025").record->text("CUST_NO"), QStringLiteral("S03"));

    // The two counts are the rows before and after the anchor. S04 is second in name order, so one
    // row precedes it and only two follow, and four rows come back with the anchor included.
    const Rows grid = store.around(O::Name, *store.byCode("S04").record, 1, 5);
    QVERIFY(grid.error.isEmpty());
    QStringList gridCodes;
    for (const Record &r : grid.rows)
        gridCodes << r.text("CUST_NO");
    QCOMPARE(gridCodes, (QStringList{"S01", "S04", "S02", "S03"}));
}

// Customer i is named with 999 - i, so C000 gets 999 and C449 gets 550. Every number has three
// digits, so text order matches number order and name order reverses code order.
void TestRegisterStores::wholeListByPages_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("firstKeys");
    QTest::newRow("code order") << int(RegisterStore::Order::Code) << QStringList{"C000", "C001", "C002"};
    // Names run backwards against the codes.
    QTest::newRow("name order") << int(RegisterStore::Order::Name) << QStringList{"C449", "C448", "C447"};
}

void TestRegisterStores::wholeListByPages()
{
    QFETCH(int, order);
    QFETCH(QStringList, firstKeys);
    const auto o = RegisterStore::Order(order);
    RegisterStore store(db(), customerTable());
    QString error;
    // All 450 inserts go in one transaction, which is committed before the list reads.
    QVERIFY(db().transaction());
    for (int i = 0; i < 450; ++i)
        QVERIFY(store.insert(makeParty(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                                       QStringLiteral("ลูกค้า %1").arg(999 - i)))
                    .ok);
    QVERIFY(db().commit());
    // A record without a name is listed by code only, as stepping by name skips it.
    QVERIFY(Data::Sql::exec(db(), "INSERT INTO Customer (CUST_NO, CUST_NAME) VALUES ('Z', NULL)", {}, &error));

    RegisterListModel list({"CUST_NO", "CUST_NAME"}, {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    QVERIFY(list.reload(&store, o).isEmpty());
    // The nameless row Z counts only in code order, where it sorts after C449.
    const int expected = o == RegisterStore::Order::Code ? 451 : 450;
    QCOMPARE(list.rowCount(), expected);
    QCOMPARE(list.columnCount(), 2);
    QCOMPARE(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ชื่อ"));
    for (int i = 0; i < firstKeys.size(); ++i)
        QCOMPARE(list.keyAt(i), firstKeys[i]);
    // Rows on both sides of a page boundary and the last row.
    for (int row : {199, 200, 449}) {
        const QString key = list.keyAt(row);
        QVERIFY2(!key.isEmpty(), qPrintable(QString::number(row)));
        // rowOf must give back the row that keyAt read.
        QCOMPARE(list.rowOf(*store.byCode(key).record), row);
        QCOMPARE(list.data(list.index(row, 0)).toString(), key);
    }
    // Z sits last in code order, at row 450, and is missing from the name order, which gives -1.
    QCOMPARE(list.rowOf(*store.byCode("Z").record), o == RegisterStore::Order::Code ? 450 : -1);
    QCOMPARE(list.data(list.index(expected, 0)), QVariant());

    // Read around a record in the middle, the pages beside its own are read
    // on from their edges and hold the same rows.
    QStringList keys;
    for (int row = 0; row < expected; ++row)
        keys << list.keyAt(row);
    RegisterListModel around({"CUST_NO", "CUST_NAME"}, {});
    // Row numbers must match the full read exactly, not only the rows next to the anchor.
    QVERIFY(around.reload(&store, o, *store.byCode(keys[250]).record).isEmpty());
    QCOMPARE(around.rowOf(*store.byCode(keys[250]).record), 250);
    for (int row : {250, 200, 399, 199, 0, 400, 449, expected - 1})
        QCOMPARE(around.keyAt(row), keys[row]);
}

// A dropped connection is opened again before the register reads.
void TestRegisterStores::closedConnectionOpenedAgain()
{
    // Each read below follows a close() and must still succeed, leaving the connection open at the
    // end.
    RegisterStore store(db(), customerTable());
    QVERIFY(store.insert(makeParty("A0001", QStringLiteral("สมชาย ใจดี"))).ok);
    QVERIFY(store.insert(makeParty("A0002", QStringLiteral("สมหญิง"))).ok);
    using O = RegisterStore::Order;
    db().close();
    QCOMPARE(store.first(O::Name).record->text("CUST_NO"), QStringLiteral("A0001"));
    db().close();
    QString error;
    QCOMPARE(store.count(O::Name, &error), std::optional<int>(2));
    db().close();
    // Of the two customers only A0002 comes after A0001, so following leaves out the anchor and
    // returns one row.
    const Rows rows = store.following(O::Code, *store.byCode("A0001").record, 5);
    QVERIFY2(rows.error.isEmpty(), qPrintable(rows.error));
    QCOMPARE(rows.rows.size(), 1);
    QVERIFY(db().isOpen());
}

// Names step, page and seek in Thai dictionary order: a leading vowel เ แ โ
// ใ ไ sorts by the consonant after it, tone marks only break ties, and the
// pages read on from a record agree with the order.
void TestRegisterStores::thaiNameOrder()
{
    const QStringList thai{QStringLiteral("กา"),   QStringLiteral("ก่า"),  QStringLiteral("เกษม"), QStringLiteral("แก้ว"),
                           QStringLiteral("โกศล"), QStringLiteral("ไก่"),  QStringLiteral("ขนม"),  QStringLiteral("ใจดี"),
                           QStringLiteral("มาก"),  QStringLiteral("เมฆ"), QStringLiteral("ไม้"),  QStringLiteral("เฮง")};
    RegisterStore store(db(), customerTable());
    QHash<QString, QString> codeOf;
    for (qsizetype i = 0; i < thai.size(); ++i) {
        // As 5 and 12 share no factor, (i * 5) % 12 visits every name once, in the scrambled order
        // 0, 5, 10, 3, 8, 1 and so on. Codes T00 to T11 follow insertion, so code order can't pass
        // for name order.
        const QString &name = thai.at((i * 5) % thai.size());
        const QString code = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        codeOf.insert(name, code);
        QVERIFY(store.insert(makeParty(code, name)).ok);
    }
    using O = RegisterStore::Order;
    QStringList stepped;
    for (auto r = store.first(O::Name).record; r; r = store.next(*r, O::Name).record)
        stepped << r->text("CUST_NAME");
    QCOMPARE(stepped, thai);
    QStringList back;
    for (auto r = store.last(O::Name).record; r; r = store.prior(*r, O::Name).record)
        back.prepend(r->text("CUST_NAME"));
    QCOMPARE(back, thai);

    // The first name at or after the text, in the same order.
    QCOMPARE(store.seek(O::Name, QStringLiteral("ค")).record->text("CUST_NAME"), QStringLiteral("ใจดี"));
    QCOMPARE(store.seek(O::Name, QStringLiteral("เก")).record->text("CUST_NAME"), QStringLiteral("เกษม"));

    // Pages read on from a record in the middle, before and after it.
    const Record anchor = *store.byCode(codeOf.value(QStringLiteral("ไก่"))).record;
    QString error;
    QCOMPARE(store.position(O::Name, anchor, &error), std::optional<int>(int(thai.indexOf(QStringLiteral("ไก่")))));
    const Rows grid = store.around(O::Name, anchor, 3, 3);
    QVERIFY2(grid.error.isEmpty(), qPrintable(grid.error));
    QStringList names;
    for (const Record &r : grid.rows)
        names << r.text("CUST_NAME");
    QCOMPARE(names, thai.mid(thai.indexOf(QStringLiteral("ไก่")) - 3, 7));
    RegisterListModel list({"CUST_NO", "CUST_NAME"}, {});
    // The list is loaded around the anchor, yet it must give every row the key of that name's
    // place in the order.
    QVERIFY(list.reload(&store, O::Name, anchor).isEmpty());
    for (int row = 0; row < thai.size(); ++row)
        QCOMPARE(list.keyAt(row), codeOf.value(thai.at(row)));
    QCOMPARE(list.rowOf(anchor), int(thai.indexOf(QStringLiteral("ไก่"))));
}

// Prefix search on a named field compares letter case. byCodeIgnoringCase works for customers even
// though their codeTaken check is exact.
void TestRegisterStores::prefixSearch()
{
    RegisterStore store(db(), customerTable());
    QVERIFY(store.insert(makeParty("A0001", QStringLiteral("สมชาย ใจดี"))).ok);
    QVERIFY(store.insert(makeParty("B0001", "Somsak")).ok);
    QCOMPARE(store.firstWithPrefix("CUST_NAME", QStringLiteral("สม")).record->text("CUST_NO"), QStringLiteral("A0001"));
    QCOMPARE(store.firstWithPrefix("CUST_NAME", "Som").record->text("CUST_NO"), QStringLiteral("B0001"));
    QVERIFY(!store.firstWithPrefix("CUST_NAME", "som").record);   // letter case counts
    QVERIFY(!store.firstWithPrefix("CUST_NAME", QStringLiteral("มา")).record);
    QCOMPARE(store.byCodeIgnoringCase("a0001").record->text("CUST_NO"), QStringLiteral("A0001"));
}

// The blank total and reorder level come back as 0, levels 2 to 5 come back as the level 1 price,
// and the newProduct defaults survive the round trip through the table.
void TestRegisterStores::newProductStoresLevelPrices()
{
    RegisterStore store(db(), productTable());
    Record r = makeProduct("N1", "x", std::nullopt);
    r.setNumber("PRO_SPRICE", 120.0);
    r.setNumber("PRO_RORDER", std::nullopt);
    completeProductForSave(r, true);
    QVERIFY(store.insert(r).ok);
    const Record back = *store.byCode("N1").record;
    for (const char *f : {"PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5"})
        QCOMPARE(back.number(f), 120.0);
    QCOMPARE(back.number("PRO_TOTAL"), 0.0);
    QCOMPARE(back.number("PRO_RORDER"), 0.0);
    QCOMPARE(back.number("TAX_RATE"), 7.0);
    QCOMPARE(back.text("CUT_STOCK"), QStringLiteral("1"));
}

// PRO_PACK is set straight in the table, so the record read back carries a field this test never
// touches. After the update that field must be kept, and the stored total of 42 must survive even
// though the record carried 0.
void TestRegisterStores::updateKeepsUnshownFields()
{
    RegisterStore store(db(), productTable());
    QVERIFY(store.insert(makeProduct("U1", "x", 42.0)).ok);
    QString error;
    QVERIFY(Data::Sql::exec(db(), "UPDATE Product SET PRO_PACK = 'box' WHERE PRO_NO = 'U1'", {}, &error));
    Record r = *store.byCode("U1").record;
    r.set("PRO_NAME", QStringLiteral("ชื่อใหม่"));
    r.setNumber("PRO_TOTAL", 0.0);   // the window never edits it
    QVERIFY(store.update("U1", r).ok);
    const Record back = *store.byCode("U1").record;
    QCOMPARE(back.text("PRO_NAME"), QStringLiteral("ชื่อใหม่"));
    QCOMPARE(back.number("PRO_TOTAL"), 42.0);
    QCOMPARE(back.text("PRO_PACK"), QStringLiteral("box"));
    QVERIFY(store.remove("U1").ok);
    QVERIFY(!store.byCode("U1").record);
}

// The table is emptied first, so reading must give an all-blank scale rather than an error.
void TestRegisterStores::priceLevelRecord()
{
    QString error;
    QVERIFY(Data::Sql::exec(db(), "DELETE FROM scale", {}, &error));
    ScaleStore scale(db());
    auto empty = scale.read(&error);
    QVERIFY2(empty, qPrintable(error));
    for (const auto &s : empty->scale)
        QVERIFY(!s);
    QVERIFY2(scale.write({1, 6, 12, 24, 48}, &error), qPrintable(error));
    // A second write replaces the first, so the table still holds one row.
    QVERIFY2(scale.write({1, 10, 5, 20, 40}, &error), qPrintable(error));
    QCOMPARE(Data::Sql::scalar(db(), "SELECT COUNT(*) FROM scale", {}, &error)->toInt(), 1);
    const auto t = scale.read(&error);
    // value counts levels from 1, and the out-of-order thresholds come back as written, not
    // sorted.
    QCOMPARE(t->value(2), 10.0);
    QCOMPARE(t->value(3), 5.0);
    QCOMPARE(t->value(5), 40.0);
}

QTEST_GUILESS_MAIN(TestRegisterStores)
#include "tst_registerstores.moc"
