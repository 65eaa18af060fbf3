/*
 * Checks the installment queries that sit below the hire-purchase windows: the outstanding report
 * from InstallmentStore, its controller, the history controller, the page layouts and the
 * command-line exports. Each test starts from fresh fixtures holding one VAT contract and one
 * flat-rate contract for the same customer. Data-driven cases first alter single finance2 rows
 * through update(), so each case shows how one stored status, payment or price changes what is
 * listed and what it owes. Results are compared as strings built by keys(), so a case must list
 * exactly the expected rows in the expected order.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/csvwriter.h"
#include "hire_purchase/hpexports.h"
#include "hire_purchase/installmenthistorycontroller.h"
#include "hire_purchase/installmentforms.h"
#include "printing/pdfsink.h"
#include "hire_purchase/installmentstore.h"
#include "hire_purchase/outstandingcontroller.h"
#include "hpfixtures.h"
#include "payfixtures.h"
#include "text/messages.h"

#include <QBuffer>
#include <QTest>

using namespace HirePurchase;
using Fixtures::exec;

namespace {

// Contract HPVT7000001: row 0 3,210.00 on 15/01/2551, rows 1-6 of 5,392.80
// from 31/01/2551 monthly (29/02, 31/03, ...). The flat twin HPFL6000001
// has the same dates, 3,000.00 down and 5,040.00 a month.
const QString Vat = QStringLiteral("HPVT7000001");
const QString Flat = QStringLiteral("HPFL6000001");

// Flattens a report into one string per row, with owed to two decimals; the VAT down payment
// becomes its contract number followed by "/0=3210.00". Comparing the lists checks both membership
// and order.
QStringList keys(const OutstandingResult &r)
{
    QStringList out;
    for (const OutstandingRow &row : r.rows)
        out << row.row.contractNo + QLatin1Char('/') + QString::number(row.row.number) + QLatin1Char('=')
                + QString::number(row.owed, 'f', 2);
    return out;
}

} // namespace

class TestInstallments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init();
    void outstanding_data();
    void outstanding();
    void outstandingOrder();
    void surveyDateKept();
    void history();
    void exportsWriteTheWindowRows();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    // The SET text is spliced into the statement as SQL, while the contract number and installment
    // count are bound as values. The result is whether the statement ran.
    bool update(const QString &no, int count, const QString &set)
    {
        return exec(db(), QStringLiteral("UPDATE finance2 SET %1 WHERE FIN_NO = :no AND FIN_COUNT = :c").arg(set),
                    {{"no", no}, {"c", count}});
    }
    // On a failed query the error is printed and an empty result is returned, so the comparisons
    // that follow fail with the reason in the log.
    OutstandingResult run(const QString &date, OutstandingType type = OutstandingType::Both,
                          OutstandingOrder order = OutstandingOrder::Contract)
    {
        QString error;
        const auto r = InstallmentStore(db(), m_db.engine()).outstanding({date, type, order}, &error);
        if (!r)
            qWarning().noquote() << error;
        return r.value_or(OutstandingResult{});
    }

    TestDb m_db;
    ScriptedPrompt m_prompt;
};

void TestInstallments::init()
{
    QVERIFY2(HpFixtures::fresh(m_db, m_prompt), qPrintable(m_db.error()));
    ContractRepository repo(db(), m_db.engine());
    QCOMPARE(PayFixtures::file(repo, "HPVT7"), Vat);
    QCOMPARE(PayFixtures::file(repo, "HPFL6"), Flat);
    QVERIFY(Fixtures::exec(db(), QStringLiteral("UPDATE Finance1 SET FIN_PNAME = 'โทรทัศน์สี 32 นิ้ว'")));
}

void TestInstallments::outstanding_data()
{
    // Each setup entry has the form "contract/count:SET clause", and entries are separated by
    // semicolons, so a SET clause cannot itself contain a semicolon.
    QTest::addColumn<QString>("setup");   // finance2 changes: "no/count:SET ..."
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    // A row is listed only when its due date falls strictly before the survey date. Row 0 is due
    // earlier and shows; row 1 is due on the survey date itself and does not.
    QTest::newRow("due the day before is listed, due on the day is not")
        << "" << "31/01/2551" << int(OutstandingType::Vat) << QStringList{Vat + "/0=3210.00"};
    QTest::newRow("the day after lists the first installment")
        << "" << "01/02/2551" << int(OutstandingType::Vat) << QStringList{Vat + "/0=3210.00", Vat + "/1=5392.80"};
    // Status '1' with the full amount drops row 0. Status '2' with 1,000 paid leaves 5,392.80 −
    // 1,000 = 4,392.80 owed. Status '3' paid in full drops row 2, and the unpaid row 3 is listed
    // whole.
    QTest::newRow("paid normally is not listed, an incomplete one with its shortfall")
        << Vat + "/0:FIN_FG1 = '1', PAY = '1', PAY_PRICE = 3210;" + Vat
               + "/1:FIN_FG1 = '2', PAY = '1', PAY_PRICE = 1000;" + Vat + "/2:FIN_FG1 = '3', PAY = '1', PAY_PRICE = 5392.80"
        << "01/04/2551" << int(OutstandingType::Vat) << QStringList{Vat + "/1=4392.80", Vat + "/3=5392.80"};
    QTest::newRow("incomplete but paid in full owes nothing")
        << Vat + "/0:FIN_FG1 = '2', PAY = '1', PAY_PRICE = 3210" << "01/02/2551" << int(OutstandingType::Vat)
        << QStringList{Vat + "/1=5392.80"};
    // Whatever the status, owed is the installment less what was paid, so a short payment marked
    // normal or late still shows its shortfall, for example 5,392.80 − 5,000 = 392.80.
    QTest::newRow("a short payment left as normal is listed with its shortfall")
        << Vat + "/1:FIN_FG1 = '1', PAY = '1', PAY_PRICE = 1000" << "01/02/2551" << int(OutstandingType::Vat)
        << QStringList{Vat + "/0=3210.00", Vat + "/1=4392.80"};
    QTest::newRow("a short payment marked late is listed with its shortfall")
        << Vat + "/1:FIN_FG1 = '3', PAY = '1', PAY_PRICE = 5000" << "01/02/2551" << int(OutstandingType::Vat)
        << QStringList{Vat + "/0=3210.00", Vat + "/1=392.80"};
    QTest::newRow("a status stored as NULL is blank")
        << Vat + "/0:FIN_FG1 = NULL" << "31/01/2551" << int(OutstandingType::Vat) << QStringList{Vat + "/0=3210.00"};
    // With a zero down payment, row 0 owes nothing and is left out even though it is past due.
    QTest::newRow("no down payment: row 0 never listed")
        << Vat + "/0:FIN_PRICE = 0" << "01/02/2551" << int(OutstandingType::Vat) << QStringList{Vat + "/1=5392.80"};
    QTest::newRow("flat-rate only") << "" << "31/01/2551" << int(OutstandingType::FlatRate)
                                    << QStringList{Flat + "/0=3000.00"};
    // In the default contract order the flat-rate contract comes before the VAT one.
    QTest::newRow("both types together") << "" << "31/01/2551" << int(OutstandingType::Both)
                                         << QStringList{Flat + "/0=3000.00", Vat + "/0=3210.00"};
    // A survey date in the following year is past every due date, so all seven VAT rows are
    // listed.
    QTest::newRow("across the year end")
        << "" << "01/01/2552" << int(OutstandingType::Vat)
        << QStringList{Vat + "/0=3210.00", Vat + "/1=5392.80", Vat + "/2=5392.80", Vat + "/3=5392.80",
                       Vat + "/4=5392.80", Vat + "/5=5392.80", Vat + "/6=5392.80"};
}

void TestInstallments::outstanding()
{
    QFETCH(QString, setup);
    QFETCH(QString, date);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    // Each setup change is applied before the query, so a failed update fails the case here
    // instead of producing a misleading listing.
    for (const QString &change : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString target = change.section(QLatin1Char(':'), 0, 0);
        QVERIFY(update(target.section(QLatin1Char('/'), 0, 0), target.section(QLatin1Char('/'), 1).toInt(),
                       change.section(QLatin1Char(':'), 1)));
    }
    const OutstandingResult r = run(date, OutstandingType(type));
    QCOMPARE(keys(r), expected);
    double sum = 0;
    for (const OutstandingRow &row : r.rows)
        sum += row.owed;
    // The report total must equal the rows' owed amounts summed and shown to two decimals, and the
    // result's choice must echo the survey date it ran with.
    QCOMPARE(r.total.format(u"0.00"), QString::number(sum, 'f', 2));
    QCOMPARE(r.choice.surveyDate, date);
}

void TestInstallments::outstandingOrder()
{
    // A second customer whose name sorts first.
    QVERIFY(exec(db(), "UPDATE Invoice SET CUST_NAME = 'ก ไก่' WHERE INV_NO = :no", {{"no", Vat}}));
    // Sorted by name, the renamed VAT customer comes first even though its contract number sorts
    // after the flat-rate one.
    const OutstandingResult byName = run("01/02/2551", OutstandingType::Both, OutstandingOrder::Name);
    QCOMPARE(keys(byName).first(), Vat + "/0=3210.00");
    // By due date the rows interleave across contracts: both down payments come before both first
    // installments.
    const OutstandingResult byDate = run("01/02/2551", OutstandingType::Both, OutstandingOrder::DueDate);
    QCOMPARE(keys(byDate),
             (QStringList{Flat + "/0=3000.00", Vat + "/0=3210.00", Flat + "/1=5040.00", Vat + "/1=5392.80"}));
}

void TestInstallments::surveyDateKept()
{
    const InstallmentStore store(db(), m_db.engine());
    // The controller's default type lists the flat-rate contract: down payment and installment 1
    // give 3,000.00 + 5,040.00 = 8,040.00.
    OutstandingController c(store);
    c.setSurveyDate("01/02/2551");
    QVERIFY(c.run());
    QCOMPARE(c.count(), 2);
    QCOMPARE(c.totalText(), QStringLiteral("8,040.00"));
    // Changing the type runs again with the same date.
    QVERIFY(c.chooseType(OutstandingType::Vat));
    QCOMPARE(c.choice().surveyDate, QStringLiteral("01/02/2551"));
    // Under VAT the same date again gives two rows, the down payment and installment 1.
    QCOMPARE(c.count(), 2);
    // The printout states the date the rows were selected with.
    Printing::PageCollector pages;
    // The layout receives only the result and a company name, so the survey date it prints comes
    // from the result's choice. The total printed is 3,210.00 + 5,392.80 = 8,602.80.
    layoutOutstanding(c.result(), "บริษัท เวลโมรา จำกัด", pages);
    QVERIFY(pages.pages.first().hasText(QStringLiteral(" สำรวจวันที่ 01/02/2551")));
    QVERIFY(pages.pages.first().hasText(QStringLiteral("ประเภทใบกำกับภาษี")));
    QVERIFY(pages.pages.first().hasText(QStringLiteral("8,602.80")));
    // A date that is no date is refused and the last rows stay.
    c.setSurveyDate("32/01/2551");
    // A failed run reports DateWrong through the prompt and keeps the previous result, so count
    // stays 2.
    QVERIFY(!c.run());
    QCOMPARE(m_prompt.messages, QStringList{Text::Messages::DateWrong});
    QCOMPARE(c.count(), 2);
}

void TestInstallments::history()
{
    const InstallmentStore store(db(), m_db.engine());
    // HistoryKey decides what the search text is matched against: the customer name here, the
    // contract number below.
    InstallmentHistoryController byName(HistoryKey::CustomerName, store);
    byName.setSearchText("ร้านสมศักดิ์การค้า");
    QVERIFY(byName.search());
    QCOMPARE(byName.results().size(), 2);
    QCOMPARE(byName.results().at(0).invNo, Flat);
    QCOMPARE(byName.results().at(1).productName, QStringLiteral("โทรทัศน์สี 32 นิ้ว"));
    // Seven schedule rows, the down payment and six installments, for the contract the search
    // selects.
    QCOMPARE(byName.installments().size(), 7);
    // Exact: one blank more finds nothing.
    byName.setSearchText("ร้านสมศักดิ์การค้า ");
    QVERIFY(byName.search());
    QVERIFY(byName.results().isEmpty());
    QVERIFY(byName.installments().isEmpty());

    // Installment 1 of the VAT contract becomes a 1,000.00 partial payment with status '2' and a
    // pay date. Its history row then shows the incomplete status text, while row 2 stays blank.
    QVERIFY(update(Vat, 1, "FIN_FG1 = '2', PAY = '1', PAY_PRICE = 1000, PAY_DATE = '02/02/2551'"));
    InstallmentHistoryController byNumber(HistoryKey::ContractNumber, store);
    QVERIFY(byNumber.listAll());
    QCOMPARE(byNumber.all().size(), 2);
    // pickFromAll(1) takes the second entry of the full list, here the VAT contract, copies its
    // number into the search text and searches.
    QVERIFY(byNumber.pickFromAll(1));
    QCOMPARE(byNumber.searchText(), Vat);
    QCOMPARE(byNumber.results().size(), 1);
    const QList<PaymentRow> rows = byNumber.installments();
    QCOMPARE(rows.at(1).payDate, QStringLiteral("02/02/2551"));
    QCOMPARE(paymentStatusText(rows.at(1).status), QStringLiteral("ไม่ครบจำนวน"));
    // An unpaid row has an empty status, which maps to an empty text.
    QCOMPARE(paymentStatusText(rows.at(2).status), QString());
    QVERIFY(rows.at(2).payDate.trimmed().isEmpty());

    byName.setSearchText("ร้านสมศักดิ์การค้า");
    QVERIFY(byName.search());
    Printing::PageCollector list;
    layoutContractList(byName.results(), list);
    QVERIFY(list.pages.first().hasText(QStringLiteral("ประวัติการซื้อสินค้า ของ : ร้านสมศักดิ์การค้า")));
    QCOMPARE(list.pages.first().textsWith(QStringLiteral("โทรทัศน์สี 32 นิ้ว")).size(), 2);
    Printing::PageCollector table;
    // The payment table is laid out from the contract found by number and the rows read above, so
    // installment 1 shows its 4,392.80 shortfall.
    layoutPaymentTable(byNumber.results().first(), rows, table);
    QVERIFY(table.pages.first().hasText(QStringLiteral("ไม่ครบจำนวน")));
    // What each row still owes, by the rule every collection screen uses.
    QVERIFY(table.pages.first().hasText(QStringLiteral("ค้างชำระ")));
    QVERIFY(table.pages.first().hasText(QStringLiteral("4,392.80")));
    // Everything drawn must fit inside the page's content rectangle, widened by 0.01 on each side
    // to absorb rounding.
    QVERIFY(table.pages.first().content().adjusted(-0.01, -0.01, 0.01, 0.01).contains(table.pages.first().bounds()));
    // A PDF of the table is written only when the screenshot directory variable is set.
    if (const QString dir = qEnvironmentVariable("VELMORA_SHOTS"); !dir.isEmpty())
        Printing::writePdf(Printing::PageList(table.pages), dir + QStringLiteral("/payment-table.pdf"));
    QVERIFY(table.pages.first().hasText(QStringLiteral("หมายเหตุ        งวดที่ 0 = เงินดาวน์")));
}

void TestInstallments::exportsWriteTheWindowRows()
{
    // The export must reflect the same partial payment the windows show: installment 1 of the VAT
    // contract owes 4,392.80.
    QVERIFY(update(Vat, 1, "FIN_FG1 = '2', PAY = '1', PAY_PRICE = 1000"));
    const QList<Data::ReportExport> list = HirePurchase::exports();
    const Data::ReportExport *outstanding = Data::findExport(list, "outstanding");
    QVERIFY(outstanding);
    QString error;
    // Only the date is given, so the type option takes its default "all" and lists four rows: both
    // down payments and both first installments.
    const auto values = Data::parseExportOptions(*outstanding, {"--date", "01/02/2551"}, &error);
    QVERIFY2(values, qPrintable(error));
    QCOMPARE(values->value("type"), QStringLiteral("all"));
    const auto table = outstanding->table(m_db.connection(), *values, &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->rowCount, 4);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(Data::writeCsv(out, *table, &error));
    const QString csv = QString::fromUtf8(out.data());
    // The header and one row are matched as CSV text; amounts are written without thousands
    // separators.
    QVERIFY(csv.contains(QStringLiteral("เลขที่สัญญา,งวดที่,ชื่อลูกค้า,กำหนดชำระ,จำนวนเงิน")));
    QVERIFY(csv.contains(QStringLiteral("HPVT7000001,1,ร้านสมศักดิ์การค้า,31/01/2551,4392.80")));
    // A type value outside the accepted ones is refused while the options are parsed.
    QVERIFY(!Data::parseExportOptions(*outstanding, {"--date", "01/02/2551", "--type", "8"}, &error));

    const Data::ReportExport *installments = Data::findExport(list, "installments");
    QVERIFY(installments);
    const auto v2 = Data::parseExportOptions(*installments, {"--contract", Vat}, &error);
    QVERIFY2(v2, qPrintable(error));
    const auto t2 = installments->table(m_db.connection(), *v2, &error);
    QVERIFY2(t2, qPrintable(error));
    QCOMPARE(t2->rowCount, 7);
    QBuffer out2;
    out2.open(QIODevice::WriteOnly);
    QVERIFY(Data::writeCsv(out2, *t2, &error));
    // Installment 1 in the installments export gives, in order, its number, due amount and due
    // date, an empty pay date (none was set above) and the incomplete status text.
    QVERIFY(QString::fromUtf8(out2.data()).contains(QStringLiteral("1,5392.80,31/01/2551,,ไม่ครบจำนวน")));
}

QTEST_MAIN(TestInstallments)
#include "tst_installments.moc"
