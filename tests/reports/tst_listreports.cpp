/*
 * Exercises the list-style reports against one test database, filled once by ProductFixture in
 * initTestCase. It covers customer selection, CSV, labels and documents, reorder points, rankings,
 * movements, product searches, valuation and cost analysis, trade histories, the registered
 * command-line exports and reading after a dropped connection. The three report stores are built
 * once over the shared connection and used by every test, so a test that adds rows deletes them
 * again. Controllers are driven step by step, each call returning a RunStatus checked with done().
 * rowsOf and totalsOf flatten their tables to export text, and pageTexts flattens printouts to
 * plain strings.
 */
#include "common/adminrun.h"
#include "common/testdb.h"
#include "reportcsv.h"
#include "productfixture.h"

#include "data/csvwriter.h"
#include "data/reportexport.h"
#include "data/sql.h"
#include "printing/pagesink.h"
#include "reports/customerlistcontroller.h"
#include "reports/customerreportstore.h"
#include "reports/tradehistorycontroller.h"
#include "reports/historyreportstore.h"
#include "reports/listform.h"
#include "reports/listmessages.h"
#include "reports/movementcontroller.h"
#include "reports/productreportstore.h"
#include "reports/productsearchcontroller.h"
#include "reports/registerexports.h"
#include "reports/reportstore.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Reports;

namespace {

// Each row's export cells joined with "|", then the totals row.
QStringList rowsOf(const Data::ReportTable &t)
{
    // Columns whose inExport is false are skipped, so the cells in the expected strings count
    // exported columns only.
    QStringList out;
    for (int r = 0; r < t.rowCount; ++r) {
        QStringList cells;
        for (int c = 0; c < t.columns.size(); ++c)
            if (t.columns.at(c).inExport)
                cells << Data::cellText(t.cell(r, c), t.columns.at(c), Data::CellUse::Export);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Unlike rowsOf, no column is skipped and inExport is not checked, so indices such as at(2) or
// mid(4) count every column of the totals.
QStringList totalsOf(const Data::ReportTable &t)
{
    QStringList cells;
    for (int c = 0; c < t.totals.size(); ++c)
        cells << Data::cellText(t.totals.at(c), t.columns.at(c), Data::CellUse::Export);
    return cells;
}

QStringList codes(const QList<CustomerRecord> &rows)
{
    QStringList out;
    for (const CustomerRecord &r : rows)
        out << r.code;
    return out;
}

// Collects every page the producer makes, then lists each text item in page order. Positions are
// dropped, so tests can only check which texts appear.
QStringList pageTexts(const Printing::PageProducer &pages)
{
    Printing::PageCollector c;
    pages.producePages(c);
    QStringList out;
    for (const Printing::Page &p : c.pages)
        for (const Printing::TextItem *t : p.texts())
            out << t->text;
    return out;
}

} // namespace

class TestListReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The fixture rows are inserted before the stores are made, and every test reads those same
    // rows.
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        QString error;
        QVERIFY2(ProductFixture::insert(m_db.connection().db(), &error), qPrintable(error));
        m_customers = std::make_unique<CustomerReportStore>(m_db.connection());
        m_products = std::make_unique<ProductReportStore>(m_db.connection());
        m_histories = std::make_unique<HistoryReportStore>(m_db.connection());
    }

    // Each slot ending in _data supplies the rows QTest runs its partner slot with, once per row.
    void customerSelection_data();
    void customerSelection();
    void customerCsvBytes();
    void rangeButtonsTakePickRows_data();
    void rangeButtonsTakePickRows();
    void customerCsvRefusals();
    void customerLabelsTwoAcross();
    void customerDocuments();
    void longReadsStop_data();
    void longReadsStop();
    void reorderPoint();
    void ranking_data();
    void ranking();
    void movements_data();
    void movements();
    void movementFilter();
    void productSearch_data();
    void productSearch();
    void productListAndValuation();
    void costAnalysis();
    void historyByParty_data();
    void historyByParty();
    void historyNameFound_data();
    void historyNameFound();
    void historyByProduct();
    void historyPrintouts();
    void exportsMatchStore_data();
    void exportsMatchStore();
    void closedConnectionOpenedAgain_data();
    void closedConnectionOpenedAgain();

private:
    // Declared first, so it outlives the three stores that are built over its connection; members
    // are destroyed in reverse order.
    TestDb m_db;
    std::unique_ptr<CustomerReportStore> m_customers;
    std::unique_ptr<ProductReportStore> m_products;
    std::unique_ptr<HistoryReportStore> m_histories;
};

void TestListReports::customerSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("expected");
    // Start and end given high to low still select from C0002 to C0020, in ascending code order.
    QTest::newRow("reversed code range is turned round") << int(CustomerKey::Code) << "C0020" << "C0002"
                                                        << QStringList{"C0002", "C0003", "C0010", "C0011", "C0020"};
    QTest::newRow("name prefix, name order, two of one name")
        << int(CustomerKey::Name) << "" << "สม" << QStringList{"C0001", "C0002", "C0020"};
    // With no prefix, the rows come in name order, not code order.
    QTest::newRow("empty name prefix takes every named customer")
        << int(CustomerKey::Name) << "" << "" << QStringList{"C0011", "C0010", "C0003", "C0001", "C0002", "C0020"};
    // The prefix is matched literally, so % and _ do not act as pattern characters.
    QTest::newRow("% in the prefix is a percent sign") << int(CustomerKey::Name) << "" << "100%" << QStringList{"C0010"};
    QTest::newRow("_ in the prefix is an underscore") << int(CustomerKey::Name) << "" << "100% ลูกค้า_"
                                                      << QStringList{"C0010"};
    QTest::newRow("province prefix") << int(CustomerKey::Province) << "" << "กรุง" << QStringList{"C0010", "C0001"};
    // A reversed range on a one-letter field is turned round too, from "1" to "2".
    QTest::newRow("one-letter field range") << int(CustomerKey::Add5) << "2" << "1"
                                            << QStringList{"C0001", "C0003", "C0002", "C0020"};
    QTest::newRow("grade range") << int(CustomerKey::Grade) << "B" << "B" << QStringList{"C0002", "C0020"};
}

// setKey alone shows every customer, as the caption says; select() switches the caption to the
// selected view and fills the table with exactly the selection.
void TestListReports::customerSelection()
{
    QFETCH(int, key);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);
    CustomerListController c;
    QVERIFY(c.setKey(*m_customers, CustomerKey(key)).done());
    QVERIFY(!c.showingSelection());
    QCOMPARE(c.caption(), QStringLiteral("รายงานลูกค้า  แสดงข้อมูลทั้งหมด"));
    c.setStart(start);
    c.setEnd(end);
    QVERIFY(c.select(*m_customers).done());
    QCOMPARE(codes(c.selection()), expected);
    QCOMPARE(c.caption(), QStringLiteral("รายงานลูกค้า  แสดงเฉพาะข้อมูลที่เลือก"));
    QCOMPARE(c.table().rowCount, expected.size());
}

void TestListReports::rangeButtonsTakePickRows_data()
{
    QTest::addColumn<bool>("selectionShown");
    QTest::addColumn<QString>("start");
    // The selection is C0010 to C0020, and showPicks() returns the grid to the pick list in code
    // order, where row 2 is C0003.
    QTest::newRow("pick list shown: the highlighted pick row") << false << "C0003";
    // The grid's row 2 is another customer in the selection: nothing is taken.
    QTest::newRow("selection shown: the start box stays") << true << "C0010";
}

// "เริ่มต้น" and "สิ้นสุด" take a pick-list row only while the grid shows
// the pick list.
void TestListReports::rangeButtonsTakePickRows()
{
    QFETCH(bool, selectionShown);
    QFETCH(QString, start);
    CustomerListController c;
    QVERIFY(c.setKey(*m_customers, CustomerKey::Code).done());
    c.setStart(QStringLiteral("C0010"));
    c.setEnd(QStringLiteral("C0020"));
    QVERIFY(c.select(*m_customers).done());
    if (!selectionShown)
        c.showPicks();
    c.takeStart(2);
    QCOMPARE(c.start(), start);
    QVERIFY(c.takeEnd(*m_customers, 0).done());
    // In the pick list row 0 is C0001, which takeEnd takes; while the selection is shown, the end
    // stays C0020.
    QCOMPARE(c.end(), selectionShown ? QStringLiteral("C0020") : QStringLiteral("C0001"));
}

// takeStart(0) and takeEnd(store, 1) set C0001 to C0002 from the pick list, and takeEnd reruns the
// selection.
void TestListReports::customerCsvBytes()
{
    CustomerListController c;
    QVERIFY(c.setKey(*m_customers, CustomerKey::Code).done());
    // The pick list gives the range ends, as the two buttons take them.
    c.takeStart(0);
    QCOMPARE(c.start(), QStringLiteral("C0001"));
    QVERIFY(c.takeEnd(*m_customers, 1).done());
    QCOMPARE(codes(c.selection()), (QStringList{"C0001", "C0002"}));

    // The file already there is longer than the export, so comparing the exact bytes also shows it
    // was truncated, not overwritten in place.
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("customer.csv")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older, longer file that is replaced\r\n");
    old.close();
    const RunStatus status = c.exportCsv(dir.path());
    QVERIFY(status.done());
    QCOMPARE(status.message, Messages::csvWritten());
    QFile f(dir.filePath(QStringLiteral("customer.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // สมชาย ใจดี in code page 874; a comma and quotes make a field quoted.
    const QByteArray name("\xCA\xC1\xAA\xD2\xC2 \xE3\xA8\xB4\xD5");
    // Each row ends in CRLF, and quotes inside a quoted field are doubled: 081 "x" becomes "081
    // ""x""".
    QCOMPARE(f.readAll(), QByteArray("C0001," + name + ",\"02-111,222\"\r\nC0002," + name + ",\"081 \"\"x\"\"\"\r\n"));
}

void TestListReports::customerCsvRefusals()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customer.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    QString error;
    // The shop name holds a character that code page 874 cannot encode. The save must fail, name
    // the customer code C9 in its message and leave the existing file as it was.
    CustomerRecord r{QStringLiteral("C9"), QStringLiteral("ร้าน 😀"), {}, {}, {}, {}, {}, {}, {}};
    QVERIFY(!saveCustomerCsv(path, {r}, &error));
    QVERIFY(error.contains(QStringLiteral("C9")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));

    // A folder that does not exist gives Failed, with a message that is neither empty nor the
    // success message.
    CustomerListController c;
    const RunStatus status = c.exportCsv(dir.filePath(QStringLiteral("no/such/folder")));
    QCOMPARE(status.outcome, RunStatus::Outcome::Failed);
    QVERIFY(status.message != Messages::csvWritten());
    QVERIFY(!status.message.isEmpty());
}

void TestListReports::customerLabelsTwoAcross()
{
    const QList<CustomerRecord> three{
        {"1", "ก", "บ้าน 1 ", " ถนน ", " จังหวัด ", "", " 10000 ", "", ""},
        {"2", "ข", "", "", "", "", "", "", ""},
        {"3", "ค", "", "", "", "", "", "", ""}};
    // The first address field keeps its trailing space, the second comes back trimmed, and the
    // province and postcode come back trimmed and joined by two spaces.
    QCOMPARE(customerLabelLines(three.first()),
             (QStringList{"ก", "บ้าน 1 ", "ถนน", QStringLiteral("จังหวัด  10000")}));
    // Three labels fit on one page two across: the first two share a top with the second to the
    // right, and the third starts a new row under the first.
    Printing::PageCollector c;
    layoutCustomerLabels(three, c);
    QCOMPARE(c.pages.size(), 1);
    const auto heads = c.pages.first().textsWith(QStringLiteral("กรุณาส่ง"));
    QCOMPARE(heads.size(), 3);
    QCOMPARE(heads.at(0)->box.top(), heads.at(1)->box.top());
    QVERIFY(heads.at(1)->box.left() > heads.at(0)->box.left());
    QVERIFY(heads.at(2)->box.top() > heads.at(0)->box.top());
    QCOMPARE(heads.at(2)->box.left(), heads.at(0)->box.left());

    // The list printout shows the two address fields joined into one text.
    const QStringList list = pageTexts(customerListPages(three));
    QVERIFY(list.contains(QStringLiteral("รายงานข้อมูลลูกค้า")));
    QVERIFY(list.contains(QStringLiteral("บ้าน 1 ถนน")));
}

void TestListReports::customerDocuments()
{
    QString error;
    const auto all = m_customers->customerDocuments(std::nullopt, &error);
    QVERIFY2(all, qPrintable(error));
    // One row per document, in customer-code order.
    QCOMPARE(all->size(), 6);
    // The document with no customer number sorts first. C0001's two documents follow at indexes 1
    // and 2, so its name is found at 1.
    QCOMPARE(all->at(0).custNo, QString());
    QCOMPARE(findCustomerNamePrefix(*all, QStringLiteral("สมชาย ใจดี")), 1);
    QCOMPARE(all->at(1).invNo, QStringLiteral("SALE1000001"));
    QCOMPARE(all->at(2).invNo, QStringLiteral("SALV2000002"));
    QCOMPARE(findCustomerNamePrefix(*all, QStringLiteral("คุณ")), 4);
    // The find helpers return a row index, or -1 when no row matches.
    QCOMPARE(findCustomerCodeFrom(*all, QStringLiteral("C0002")), 3);
    QCOMPARE(findCustomerNamePrefix(*all, QStringLiteral("ไม่มี")), -1);
    // Passing a customer code keeps only that customer's documents.
    const auto one = m_customers->customerDocuments(QStringLiteral("C0001"), &error);
    QVERIFY(one);
    QCOMPARE(one->size(), 2);
}

void TestListReports::longReadsStop_data()
{
    QTest::addColumn<bool>("history"); // else the customer search's headers
    QTest::addColumn<bool>("stop");
    QTest::newRow("customer search read to the end") << false << false;
    QTest::newRow("customer search stopped") << false << true;
    QTest::newRow("history of everybody read to the end") << true << false;
    QTest::newRow("history of everybody stopped") << true << true;
}

// Reads that grow with the years ask the progress box whether to go on; a
// stop gives no result and no error.
void TestListReports::longReadsStop()
{
    QFETCH(bool, history);
    QFETCH(bool, stop);
    const QSqlDatabase db = m_db.connection().db();
    QString error;
    // The 2400 inserts run in one transaction. Their codes run from SALE1500000 to SALE1501199,
    // which the LIKE 'SALE15%' deletes below match.
    QVERIFY2(Data::Sql::exec(db, "BEGIN", {}, &error), qPrintable(error));
    for (int i = 0; i < 1200; ++i) {
        const QString no = QStringLiteral("SALE1%1").arg(500000 + i);
        QVERIFY2(Data::Sql::exec(db, "INSERT INTO Invoice (INV_NO, INV_DATE, CUST_NO, CUST_NAME) VALUES (:n, "
                                     "'01/01/2568', 'C0001', 'สมชาย ใจดี')", {{"n", no}}, &error), qPrintable(error));
        QVERIFY2(Data::Sql::exec(db, "INSERT INTO Invoice1 (INV_NO, PRO_NO, PRO_QTY, PRICE, TAX_RATE, STK_POST) "
                                     "VALUES (:n, 'A002', 1, 150, 0, 1)", {{"n", no}}, &error), qPrintable(error));
    }
    QVERIFY2(Data::Sql::exec(db, "COMMIT", {}, &error), qPrintable(error));
    int asked = 0;
    // Counts each question and answers it with !stop, so a stopping read is told to stop the first
    // time it asks.
    const Data::Progress progress = [&](int) { ++asked; return !stop; };
    int rows = -1;
    if (history) {
        HistoryQuery q;
        q.kind = HistoryKind::Sold;
        const auto r = m_histories->history(q, &error, progress);
        if (r)
            rows = int(r->rows.size());
    } else {
        const auto r = m_customers->customerDocuments(std::nullopt, &error, progress);
        if (r)
            rows = int(r->size());
    }
    // The deletes come before the checks: a failing QCOMPARE or QVERIFY returns from the test at
    // once, which would otherwise leave 1200 extra sales for later tests.
    QVERIFY(Data::Sql::exec(db, "DELETE FROM Invoice1 WHERE INV_NO LIKE 'SALE15%'", {}, &error));
    QVERIFY(Data::Sql::exec(db, "DELETE FROM Invoice WHERE INV_NO LIKE 'SALE15%'", {}, &error));
    QVERIFY(asked > 0);
    // A stop must return no result (rows stays -1) and leave error empty, which tells a stop apart
    // from a failure. asked of exactly 1 shows the read ended at its first question.
    if (stop) {
        QCOMPARE(rows, -1);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(asked, 1);
    } else {
        // At least 1200, since the fixture's own sales come on top of the added ones.
        QVERIFY(rows >= 1200);
    }
}

void TestListReports::reorderPoint()
{
    QString error;
    const auto rows = m_products->reorder(ProductOrder::Code, &error);
    QVERIFY2(rows, qPrintable(error));
    // A003 has 5 of 5 (not listed); B001 4.5 of 5; S001, not stock-tracked,
    // sold without stock, -2 of 0.
    QCOMPARE(rowsOf(reorderTable(*rows)), (QStringList{"B001|ท่อ|5.00|4.50", "S001|ค่าบริการ|0.00|-2.00"}));
    const auto byName = m_products->reorder(ProductOrder::Name, &error);
    QVERIFY(byName);
    // By name, ค่าบริการ sorts before ท่อ, so S001 comes first.
    QCOMPARE(byName->first().code, QStringLiteral("S001"));
}

void TestListReports::ranking_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("by");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("total");
    // Flat-rate lines count after the bill discount, VAT lines before tax;
    // the free-text line is ranked under its name.
    QTest::newRow("sold by quantity")
        << int(RankingKind::Sold) << int(RankingBy::Quantity)
        << QStringList{"A002|pump|450.00|4.00|2", "A001|พัดลม|1800.00|3.00|2", "S001|ค่าบริการ|540.00|2.00|1",
                       "|ค่าขนส่ง|45.00|1.00|1", "A003|pump 50%_off|30.00|1.00|1"}
        << "2865.00";
    QTest::newRow("sold by value")
        << int(RankingKind::Sold) << int(RankingBy::Value)
        << QStringList{"A001|พัดลม|1800.00|3.00|2", "S001|ค่าบริการ|540.00|2.00|1", "A002|pump|450.00|4.00|2",
                       "|ค่าขนส่ง|45.00|1.00|1", "A003|pump 50%_off|30.00|1.00|1"}
        << "2865.00";
    // The bought value total is 4900 + 500 + 90 = 5490.
    QTest::newRow("bought by quantity")
        << int(RankingKind::Bought) << int(RankingBy::Quantity)
        << QStringList{"A001|พัดลม|4900.00|11.00|2", "A002|pump|500.00|5.00|1", "B001|ท่อ|90.00|2.00|1"} << "5490.00";
}

void TestListReports::ranking()
{
    QFETCH(int, kind);
    QFETCH(int, by);
    QFETCH(QStringList, expected);
    QFETCH(QString, total);
    QString error;
    const auto r = m_products->ranking(RankingKind(kind), RankingBy(by), &error);
    QVERIFY2(r, qPrintable(error));
    const Data::ReportTable t = rankingTable(*r);
    QCOMPARE(rowsOf(t), expected);
    // Column 2 of the totals is the value column.
    QCOMPARE(totalsOf(t).at(2), total);
    // The printout heading names the count of sales or of purchases depending on the kind.
    const QStringList printed = pageTexts(listPages(rankingPrintout(RankingKind(kind)), t));
    QVERIFY(printed.contains(kind == int(RankingKind::Sold) ? QStringLiteral("จำนวนครั้งที่ขาย")
                                                            : QStringLiteral("จำนวนครั้งที่ซื้อ")));
    QVERIFY(printed.contains(QStringLiteral("รวม")));
}

void TestListReports::movements_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("totals");  // quantity, tax, net
    // Columns are code, name, document, date, quantity, amount, rate and net. Quantity 1 + 3 + 1 +
    // 2 + 2 = 9; tax is the net over the amount on the two 7 % lines of SALV2000001, 63 + 21 = 84;
    // net is 963 + 321 + 150 + 900 + 540 = 2874.
    QTest::newRow("sold in May, newest first")
        << int(MovementKind::Sold) << int(MovementOrder::Date)
        << QStringList{"A001|พัดลม|SALV2000001|20/05/2567|1.00|900.00|7|963.00",
                       "A002|pump|SALV2000001|20/05/2567|3.00|300.00|7|321.00",
                       "A002|pump|SALE1000002|07/05/2567|1.00|150.00|7|150.00",
                       "A001|พัดลม|SALE1000001|05/05/2567|2.00|1000.00|7|900.00",
                       "S001|ค่าบริการ|SALE1000001|05/05/2567|2.00|600.00|0|540.00"}
        << QStringList{"9.00", "84.00", "2874.00"};
    // Codes run from high to low. Quantity 2 + 5 + 1 + 10 = 18; tax 35 + 28 = 63; net 90 + 535 +
    // 428 + 4500 = 5553.
    QTest::newRow("bought in May by code, highest first")
        << int(MovementKind::Bought) << int(MovementOrder::Code)
        << QStringList{"B001|ท่อ|PURE3000001|03/05/2567|2.00|100.00|0|90.00",
                       "A002|pump|PURV4000001|15/05/2567|5.00|500.00|7|535.00",
                       "A001|พัดลม|PURV4000001|15/05/2567|1.00|400.00|7|428.00",
                       "A001|พัดลม|PURE3000001|03/05/2567|10.00|5000.00|0|4500.00"}
        << QStringList{"18.00", "63.00", "5553.00"};
}

void TestListReports::movements()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, totals);
    MovementController c;
    // The printout is off until process() has run, even with a period, kind and order set.
    c.setPeriod(QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567"));
    QVERIFY(!c.report1Enabled());
    QVERIFY(c.setKind(*m_products, MovementKind(kind)).done());
    QVERIFY(c.setOrder(*m_products, MovementOrder(order)).done());
    QVERIFY(!c.processed());
    QVERIFY(c.process(*m_products).done());
    QCOMPARE(rowsOf(c.table()), expected);
    QCOMPARE((QStringList{c.totals().qty.format(u"0.00"), c.totals().tax.format(u"0.00"), c.totals().net.format(u"0.00")}),
             totals);
    QVERIFY(c.report1Enabled());
    // The grouped printout is on only for orders other than by date.
    QCOMPARE(c.groupedEnabled(), order != int(MovementOrder::Date));
    const QStringList printed = pageTexts(c.report1());
    QVERIFY(printed.contains(movementKindText(MovementKind(kind)) + QStringLiteral(" ระหว่างวันที่ 01/05/2567 ถึงวันที่ 31/05/2567")));
    QVERIFY(printed.contains(QStringLiteral("สถานะ  0:ยังไม่ดำเนินการ  1:รับเงินแล้ว  2:รอเรียกเก็บ")));
    QVERIFY(printed.contains(QStringLiteral("ภาษี")));
}

void TestListReports::movementFilter()
{
    MovementController c;
    c.setPeriod(QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567"));
    QVERIFY(c.setKind(*m_products, MovementKind::Sold).done());
    // Turning the filter on is refused until a cell has given a condition, and a Net cell gives
    // none.
    QVERIFY(!c.setFilterOn(true));  // no condition yet
    QVERIFY(c.process(*m_products).done());
    QVERIFY(!c.chooseCell(0, MovementColumn::Net));
    QVERIFY(c.chooseCell(0, MovementColumn::Code));
    QVERIFY(c.filterOn());
    QCOMPARE(c.conditionCaption(), QStringLiteral("รหัสสินค้า ="));
    QCOMPARE(c.conditionText(), QStringLiteral("A001"));
    QCOMPARE(c.rows().size(), 2);
    // The two A001 lines: 963 + 900 = 1863.
    QCOMPARE(c.totals().net.format(u"0.00"), QStringLiteral("1863.00"));
    QVERIFY(c.groupedEnabled());
    // A rerun for another order keeps the condition.
    QVERIFY(c.setOrder(*m_products, MovementOrder::Name).done());
    QCOMPARE(c.rows().size(), 2);
    // The new condition replaces the code condition rather than adding to it: the two lines of
    // quantity 2 are one A001 line and one S001 line.
    QVERIFY(c.chooseCell(1, MovementColumn::Qty));
    QCOMPARE(c.conditionCaption(), QStringLiteral("จำนวน ="));
    QCOMPARE(c.rows().size(), 2);  // every line of quantity 2
    QVERIFY(c.setFilterOn(false));
    QCOMPARE(c.rows().size(), 5);
    // The grouped printout has a heading for each product and a grand total; the printout without
    // detail shows no document numbers.
    const QStringList grouped = pageTexts(c.report2(true));
    QVERIFY(grouped.contains(QStringLiteral("** พัดลม")));
    QVERIFY(grouped.contains(QStringLiteral("รวมเป็นเงินทั้งสิ้น")));
    QVERIFY(!pageTexts(c.report2(false)).contains(QStringLiteral("SALV2000001")));
}

void TestListReports::productSearch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Results come in name order, with Thai names first, whichever field is searched.
    QTest::addColumn<QStringList>("expected");  // code:on-hand
    QTest::newRow("part of the name") << int(ProductSearchKind::NamePart) << "pump"
                                      << QStringList{"A002:0.00", "A004:0.00", "A003:5.00"};
    QTest::newRow("whole name only") << int(ProductSearchKind::Name) << "pump" << QStringList{"A002:0.00"};
    QTest::newRow("% and _ stand for themselves") << int(ProductSearchKind::NamePart) << "50%_" << QStringList{"A003:5.00"};
    QTest::newRow("letter case counts in a part") << int(ProductSearchKind::NamePart) << "PUMP" << QStringList{};
    QTest::newRow("letter case counts in a name") << int(ProductSearchKind::Name) << "Pump" << QStringList{};
    // Every code holds "00", so all six products match.
    QTest::newRow("part of the code") << int(ProductSearchKind::CodePart) << "00" << QStringList{"S001:-2.00", "B001:4.50",
                                                                                             "A001:15.00", "A002:0.00",
                                                                                             "A004:0.00", "A003:5.00"};
    QTest::newRow("whole code") << int(ProductSearchKind::Code) << "B001" << QStringList{"B001:4.50"};
    QTest::newRow("group") << int(ProductSearchKind::Group) << "SV" << QStringList{"S001:-2.00"};
}

void TestListReports::productSearch()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    ProductSearchController c;
    // Printing stays off until a search has run.
    QVERIFY(!c.printEnabled());
    QVERIFY(c.chooseKind(*m_products, ProductSearchKind(kind), text).done());
    QVERIFY(c.printEnabled());
    QCOMPARE(c.prompt(), productSearchPrompt(ProductSearchKind(kind)));
    QStringList got;
    for (const ProductStock &p : c.rows())
        got << p.code + QLatin1Char(':') + quantity(p.onHand).format(u"0.00");
    QCOMPARE(got, expected);
}

void TestListReports::productListAndValuation()
{
    QString error;
    const auto rows = m_products->productStock(ProductSearchKind::All, QString(), ProductOrder::Code, &error);
    QVERIFY2(rows, qPrintable(error));
    // Products that are not stock-tracked show a blank on-hand.
    QCOMPARE(rowsOf(productListTable(*rows)),
             (QStringList{"A001|พัดลม|เครื่อง|7.00|15.00|G1|1|12.00", "A002|pump|ตัว|7.00|0.00|G1|1|0.00",
                          "A003|pump 50%_off|ตัว|0.00|5.00|G2|1|5.00", "A004|pump 5000|ตัว|7.00||G2|0|0.00",
                          "B001|ท่อ|เส้น|7.00|4.50|G2|1|5.00", "S001|ค่าบริการ|ครั้ง|0.00||SV|0|0.00"}));
    const Data::ReportTable v = valuationTable(*rows);
    // cost × on-hand, whatever the stock flag: 7500 + 0 + 100 + 0 + 225 + 0.
    QCOMPARE(rowsOf(v).first(), QStringLiteral("A001|พัดลม|500.00|15.00|7500.00|800.00"));
    // Column 4 of the valuation totals is the cost × on-hand sum; the printout shows the same
    // figure with a thousands separator.
    QCOMPARE(totalsOf(v).at(4), QStringLiteral("7825.00"));
    ProductSearchController c;
    QVERIFY(c.chooseKind(*m_products, ProductSearchKind::All, QString()).done());
    // Thai dictionary order: Thai names before Latin ones.
    QCOMPARE(c.cellText(0, 1), QStringLiteral("ค่าบริการ"));
    // Grid columns differ from the export: column 1 is the name, 3 the code and 6 the group.
    QCOMPARE(c.cellText(0, 6), QStringLiteral("SV"));
    QCOMPARE(c.cellText(0, 3), QStringLiteral("S001"));
    const QStringList printed = pageTexts(c.valuation());
    QVERIFY(printed.contains(QStringLiteral("รวมราคาทุน")));
    QVERIFY(printed.contains(QStringLiteral("7,825.00")));
}

void TestListReports::costAnalysis()
{
    QString error;
    const auto rows = m_products->costAnalysis(ProductOrder::Name, &error);
    QVERIFY2(rows, qPrintable(error));
    // Only stock-tracked products. A001: the flat-rate purchase after its
    // 10 % discount, the VAT sale with its tax and the VAT contract as unit
    // price × quantity with its tax; the line marked 0 counts nowhere.
    const Data::ReportTable t = costTable(*rows, costTotals(*rows));
    // Columns are code, name, bought, sold and their difference in quantity, then bought value,
    // sold value and sold minus bought; for A001 that is 4003 − 4500 = −497.
    QCOMPARE(rowsOf(t), (QStringList{"B001|ท่อ|2.00|0.00|2.00|90.00|0.00|-90.00",
                                     "A001|พัดลม|10.00|5.00|5.00|4500.00|4003.00|-497.00",
                                     "A002|pump|5.00|5.00|0.00|535.00|621.00|86.00",
                                     "A003|pump 50%_off|0.00|1.00|-1.00|0.00|32.10|32.10"}));
    // The last three totals: bought 90 + 4500 + 535 + 0 = 5125, sold 0 + 4003 + 621 + 32.10 =
    // 4656.10, difference −468.90.
    QCOMPARE(totalsOf(t).mid(5), (QStringList{"5125.00", "4656.10", "-468.90"}));
    const QStringList printed = pageTexts(listPages(costPrintout(QStringLiteral("ร้านทดสอบ")), t));
    QVERIFY(printed.contains(QStringLiteral("ทะเบียนสินค้า - ราคาทุน")));
    QVERIFY(printed.contains(QStringLiteral("ร้านทดสอบ")));
    QVERIFY(printed.contains(QStringLiteral("ขายรวม")));
}

void TestListReports::historyByParty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("prefix");   // empty: everybody
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("totals");
    // C0001 by its code: its document under the earlier name stays in, the
    // other customer of the same name stays out.
    QTest::newRow("one customer by code") << int(HistoryKind::Sold) << "สมชาย" << int(HistoryOrder::Date)
                                          << QStringList{"สมชาย ใจดี|พัดลม|SALE1000001|05/05/2567|2.00|900.00",
                                                         "สมชาย ใจดี|ค่าบริการ|SALE1000001|05/05/2567|2.00|540.00",
                                                         "สมชาย ใจเดิม|pump 50%_off|SALV2000002|02/06/2567|1.00|32.10"}
                                          << QStringList{"5.00", "1472.10"};
    QTest::newRow("everybody named, by price") << int(HistoryKind::Sold) << "" << int(HistoryOrder::Price)
                                               << QStringList{"สมชาย ใจเดิม|pump 50%_off|SALV2000002|02/06/2567|1.00|32.10",
                                                              "สมชาย ใจดี|pump|SALV2000001|20/05/2567|3.00|321.00",
                                                              "สมชาย ใจดี|ค่าบริการ|SALE1000001|05/05/2567|2.00|540.00",
                                                              "สมชาย ใจดี|พัดลม|SALV2000001|20/05/2567|1.00|963.00",
                                                              "สมชาย ใจดี|พัดลม|SALE1000001|05/05/2567|2.00|900.00"}
                                               << QStringList{"9.00", "2756.10"};
    // The prefix is matched literally, % and _ included.
    QTest::newRow("a supplier whose name holds % and _")
        << int(HistoryKind::Bought) << "ผู้ขาย 10%_" << int(HistoryOrder::Quantity)
        << QStringList{"ผู้ขาย 10%_ดี|ท่อ|PURE3000001|03/05/2567|2.00|90.00",
                       "ผู้ขาย 10%_ดี|พัดลม|PURE3000001|03/05/2567|10.00|4500.00"}
        << QStringList{"12.00", "4590.00"};
}

void TestListReports::historyByParty()
{
    QFETCH(int, kind);
    QFETCH(QString, prefix);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, totals);
    TradeHistoryController c(TradeHistoryController::Key::Party);
    QVERIFY(c.setKind(*m_histories, HistoryKind(kind)).done());
    c.setOrder(HistoryOrder(order));
    // An empty prefix stands for everybody; otherwise the first party found by the typed text is
    // chosen.
    if (prefix.isEmpty())
        c.setEverybody(true);
    else
        QVERIFY(c.chooseByText(prefix).done());
    QVERIFY(c.run(*m_histories).done());
    QCOMPARE(rowsOf(c.table()), expected);
    // mid(4) keeps the last two totals, quantity and value.
    QCOMPARE(totalsOf(c.table()).mid(4), totals);
}

void TestListReports::historyNameFound_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    const QStringList names{"คุณผ่อน", "สมชาย ใจดีมาก", "สมชาย ใจดี", "สมศรี"};
    // An exact name wins over an earlier, longer name that begins with it (index 2, not 1);
    // otherwise the first name holding the text is found.
    QTest::newRow("the exact name before a longer one") << names << "สมชาย ใจดี" << 2;
    QTest::newRow("the beginning of a name") << names << "สมช" << 1;
    QTest::newRow("a part in the middle") << names << "ใจดี" << 1;
    QTest::newRow("the surname alone") << names << "ผ่อน" << 0;
    // The typed text is trimmed, and the comparison ignores letter case; blank text finds nothing.
    QTest::newRow("spaces around are no part of it") << names << " สมศรี " << 3;
    QTest::newRow("letter case aside") << QStringList{"Somchai Co."} << "somchai" << 0;
    QTest::newRow("nothing holds it") << names << "ไม่มีใคร" << -1;
    QTest::newRow("blank finds nobody") << names << "  " << -1;
}

void TestListReports::historyNameFound()
{
    QFETCH(QStringList, names);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QList<RegisterEntry> entries;
    for (const QString &n : names)
        entries.append(RegisterEntry{QStringLiteral("C%1").arg(entries.size()), n});
    QCOMPARE(findEntryByName(entries, typed), found);
}

void TestListReports::historyByProduct()
{
    TradeHistoryController c(TradeHistoryController::Key::Product);
    QVERIFY(c.setKind(*m_histories, HistoryKind::Sold).done());
    // One, but nothing chosen yet: nothing found, without a query.
    QVERIFY(c.run(*m_histories).done());
    QVERIFY(c.nothingFound());
    QVERIFY(c.chooseByText(QStringLiteral("pump")).done());
    QCOMPARE(c.chosen()->code, QStringLiteral("A002"));
    // A prefix that matches nothing keeps the earlier choice.
    const RunStatus refused = c.chooseByText(QStringLiteral("ไม่มีสินค้านี้"));
    QCOMPARE(refused.outcome, RunStatus::Outcome::Refused);
    QCOMPARE(refused.message, Messages::noProductBeginsWith(QStringLiteral("ไม่มีสินค้านี้")));
    QCOMPARE(c.chosen()->code, QStringLiteral("A002"));
    QVERIFY(c.run(*m_histories).done());
    // The line of the document without a name counts here.
    QCOMPARE(rowsOf(c.table()), (QStringList{"A002|pump|SALE1000002|07/05/2567|1.00|150.00",
                                             "A002|pump|SALV2000001|20/05/2567|3.00|321.00"}));
    // Quantity 1 + 3 = 4, value 150 + 321 = 471.
    QCOMPARE(totalsOf(c.table()).mid(4), (QStringList{"4.00", "471.00"}));
    c.setEverybody(true);
    QVERIFY(c.run(*m_histories).done());
    QCOMPARE(c.result().rows.size(), 6);
    // Searching the list by code and by name must land on the same row, B001 ท่อ.
    QCOMPARE(c.findInList(QStringLiteral("B0"), true), c.findInList(QStringLiteral("ท่อ"), false));
}

void TestListReports::historyPrintouts()
{
    TradeHistoryController byProduct(TradeHistoryController::Key::Product);
    QVERIFY(byProduct.setKind(*m_histories, HistoryKind::Bought).done());
    byProduct.setEverybody(true);
    QVERIFY(byProduct.run(*m_histories).done());
    const QStringList p = pageTexts(byProduct.pages());
    QVERIFY(p.contains(QStringLiteral("สินค้าที่ ซื้อ")));
    // The lines are not limited to a period, so the heading names none.
    for (const QString &t : p)
        QVERIFY2(!t.contains(QStringLiteral("ระหว่างวันที่")), qPrintable(t));
    // The same 5,125.00 as the bought total of the cost analysis.
    QVERIFY(p.contains(QStringLiteral("5,125.00")));  // the line marked 0 is not pending

    TradeHistoryController byName(TradeHistoryController::Key::Party);
    QVERIFY(byName.setKind(*m_histories, HistoryKind::Sold).done());
    // A party history with nobody chosen still prints its column headings, and its empty totals
    // print blank.
    QVERIFY(byName.run(*m_histories).done());  // one, none chosen
    const QStringList empty = pageTexts(byName.pages());
    QVERIFY(empty.contains(QStringLiteral("ชื่อลูกค้า")));
    QVERIFY(!empty.contains(QStringLiteral("0.00")));  // a total of nothing prints blank
}

void TestListReports::exportsMatchStore_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow");
    // Each row gives the export's name with its options, the expected row count and the first data
    // row as CSV text.
    QTest::newRow("customers") << QStringList{"customers"} << 6 << "C0001,สมชาย ใจดี,1 ถนนหนึ่ง แขวงสอง,กรุงเทพ ,10100,\"02-111,222\",A";
    QTest::newRow("customer-purchases") << QStringList{"customer-purchases", "--customer", "C0001"} << 2
                                        << "C0001,สมชาย ใจดี,,,05/05/2567,SALE1000001";
    QTest::newRow("bought-sold") << QStringList{"bought-sold", "--from", "01/05/2567", "--to", "31/05/2567", "--kind", "sold"}
                                 << 5 << "A001,พัดลม,SALV2000001,20/05/2567,1.00,900.00,7,963.00";
    QTest::newRow("best-selling by value") << QStringList{"best-selling", "--by", "value"} << 5 << "A001,พัดลม,1800.00,3.00,2";
    QTest::newRow("most-bought by quantity") << QStringList{"most-bought"} << 3 << "A001,พัดลม,4900.00,11.00,2";
    QTest::newRow("reorder-point") << QStringList{"reorder-point"} << 2 << "B001,ท่อ,5.00,4.50";
    QTest::newRow("products") << QStringList{"products"} << 6 << "A001,พัดลม,เครื่อง,7.00,15.00,G1,1,12.00";
    QTest::newRow("cost-analysis") << QStringList{"cost-analysis"} << 4 << "B001,ท่อ,2.00,0.00,2.00,90.00,0.00,-90.00";
    QTest::newRow("history-by-name") << QStringList{"history-by-name", "--name", "สมชาย"} << 3
                                     << "สมชาย ใจดี,พัดลม,SALE1000001,05/05/2567,2.00,900.00";
    QTest::newRow("history-by-product") << QStringList{"history-by-product", "--product", "A002", "--kind", "bought"} << 1
                                        << "A002,pump,PURV4000001,15/05/2567,5.00,535.00";
}

void TestListReports::exportsMatchStore()
{
    QFETCH(QStringList, args);
    QFETCH(int, rows);
    QFETCH(QString, firstRow);
    const QList<Data::ReportExport> all = registerExports();
    const Data::ReportExport *e = Data::findExport(all, args.first());
    QVERIFY(e);
    QString error;
    // Options are parsed from the same arguments the command line gets, so the in-process table
    // and the admin run read alike.
    const auto values = Data::parseExportOptions(*e, args.mid(1), &error);
    QVERIFY2(values, qPrintable(error));
    const auto table = e->table(m_db.connection(), *values, &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->rowCount, rows);

    const AdminRun r = runAdmin(m_db.location(), QStringList{"report"} + args);
    QCOMPARE(r.code, 0);
    // The command-line output must equal the in-process table written by the same CSV writer.
    QCOMPARE(r.out, csvOf(*table));
    const QStringList lines = r.out.mid(1).split(QStringLiteral("\r\n"));
    // The first character of the output is skipped before splitting; lines.at(0) is then the
    // header, and at(1) the first data row.
    QCOMPARE(lines.at(1), firstRow);
}

void TestListReports::closedConnectionOpenedAgain_data()
{
    QTest::addColumn<QString>("report");
    QTest::newRow("customers") << "customers";
    QTest::newRow("products") << "products";
    QTest::newRow("best sellers") << "best sellers";
    QTest::newRow("history parties") << "parties";
    QTest::newRow("sales book") << "book";
}

// A connection that was dropped is opened again before a report reads, for
// statements with bound values and with their keys written in alike.
void TestListReports::closedConnectionOpenedAgain()
{
    QFETCH(QString, report);
    // Returns the number of rows the named report read, or -1 when the read failed; the last case
    // covers "book".
    const auto read = [&](QString *error) -> qsizetype {
        if (report == QLatin1String("customers")) {
            CustomerSelection all;
            all.all = true;
            const auto r = m_customers->customers(all, error);
            return r ? r->size() : -1;
        }
        if (report == QLatin1String("products")) {
            const auto r = m_products->productStock(ProductSearchKind::All, QString(), ProductOrder::Code, error);
            return r ? r->size() : -1;
        }
        if (report == QLatin1String("best sellers")) {
            const auto r = m_products->ranking(RankingKind::Sold, RankingBy::Quantity, error);
            return r ? r->rows.size() : -1;
        }
        if (report == QLatin1String("parties")) {
            const auto r = m_histories->parties(HistoryKind::Sold, error);
            return r ? r->size() : -1;
        }
        const auto r = ReportStore(m_db.connection())
                           .book(BookKind::Sales, QStringLiteral("01/01/2500"), QStringLiteral("31/12/2600"), {}, error);
        return r ? r->rows.size() : -1;
    };
    QString error;
    const qsizetype before = read(&error);
    // Must be above zero, so that an empty read after the close cannot pass as equal.
    QVERIFY2(before > 0, qPrintable(error));
    QSqlDatabase db = m_db.connection().db();
    // QSqlDatabase copies share one connection, so closing this copy closes the connection the
    // stores use.
    db.close();
    QCOMPARE(read(&error), before);
    // The same count and an open connection show the read opened the connection again itself.
    QVERIFY(db.isOpen());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
