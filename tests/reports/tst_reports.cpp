/*
 * Regression tests for the report layer: money rounding, the sales and purchase books, the monthly
 * VAT reports, salesperson performance, income against expense, printed forms, CSV and workbook
 * exports. Each test drives a controller (BookController, TaxController, PerformanceController or
 * ProfitController) against one ReportStore over a test database filled once by ReportFixture,
 * then checks the rows, totals and formatted figures. The layout functions are checked by
 * collecting pages in a Printing::PageCollector and searching their texts. The export tests build
 * the same Data::ReportTable in process and through the admin tool run as a separate process, and
 * require both to agree byte for byte or cell for cell. Dates are typed in the Buddhist era, so
 * 2567 is 2024.
 */
#include "common/adminrun.h"
#include "common/testdb.h"
#include "reportcsv.h"
#include "common/xlsxread.h"
#include "reportfixture.h"

#include "data/csvwriter.h"
#include "data/reportexport.h"
#include "printing/pagesink.h"
#include "printing/pdfsink.h"
#include "reports/amounts.h"
#include "reports/bookcontroller.h"
#include "reports/bookform.h"
#include "reports/exports.h"
#include "reports/messages.h"
#include "reports/performancecontroller.h"
#include "reports/performanceform.h"
#include "reports/profitcontroller.h"
#include "reports/reportstore.h"
#include "reports/taxcontroller.h"
#include "reports/taxform.h"
#include "reports/taxrd.h"
#include "text/thaitext.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Reports;
using Text::Money;

namespace {

// Parses a literal into Money for comparisons. The optional is dereferenced unchecked, so the text
// must be a valid amount.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Splits exported CSV text into records on CRLF, the separator the exports use.
QStringList csvLines(const QString &csv)
{
    QStringList lines = csv.split(QStringLiteral("\r\n"));
    // A final CRLF leaves one empty string at the end, so "a\r\nb\r\n" would give three parts;
    // dropping it gives ["a", "b"] and lets the count match heading, rows and totals.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Pairs each document number with its product name, such as "SALE1000001:พัดลม", so two lines of
// one document stay distinct in an order check.
QStringList numbersOf(const QList<BookRow> &rows)
{
    QStringList out;
    for (const BookRow &r : rows)
        out << r.invNo + QLatin1Char(':') + r.proName;
    return out;
}

// Collects one QString member from every row through a pointer to member, for example
// &TaxRow::number, so one helper serves tax, performance and other row types.
template <typename Row>
QStringList numbers(const QList<Row> &rows, QString Row::*field)
{
    QStringList out;
    for (const Row &r : rows)
        out << r.*field;
    return out;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test: all tests share this database and store, so a test that writes
    // to the database changes what later tests read.
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        QString error;
        // The fixture rows are the source of every document number and amount that the tests below
        // expect.
        QVERIFY2(ReportFixture::insert(db(), &error), qPrintable(error));
        // The store is built only after the database has started because it takes the connection
        // from it.
        m_store = std::make_unique<ReportStore>(m_db.connection());
    }

    void amountsRoundPerDocument_data();
    void amountsRoundPerDocument();
    void percentsRoundOnce_data();
    void percentsRoundOnce();
    void bookRowsAndTotals_data();
    void bookRowsAndTotals();
    void emptyPeriodHidesReports();
    void taxReportMonth_data();
    void taxReportMonth();
    void receiptOfVatContract();
    void taxMonthAndYearChecked_data();
    void taxMonthAndYearChecked();
    void taxChoiceBeforeProcessing();
    void performanceRows();
    void performanceScope();
    void performanceDueDate();
    void incomeExpense_data();
    void incomeExpense();
    void profitDates();
    void bookForms();
    void taxFooterOnEveryPage();
    void performanceAndListForms();
    void csvFields_data();
    void csvFields();
    void exportMatchesRows_data();
    void exportMatchesRows();
    void exportRefusals_data();
    void exportRefusals();
    void rdTaxMatchesReference_data();
    void rdTaxMatchesReference();
    void workbookReadBack_data();
    void workbookReadBack();
    void workbookWriteFailure();

private:
    // Bare connection for direct SQL in tests that rewrite fixture rows.
    QSqlDatabase db() { return m_db.connection().db(); }
    // What `velmora-admin report NAME ARGS` writes, read through the same export.
    std::optional<Data::ReportTable> exportedTable(const QString &name, const QStringList &args, QString *error)
    {
        // Looks the export up by name and parses the same option list the command line takes. An
        // unknown name or a bad option ends in nullopt before any table is built. When parsing
        // fails, the reason is in error.
        const QList<Data::ReportExport> all = exports();
        const Data::ReportExport *e = Data::findExport(all, name);
        const auto values = e ? Data::parseExportOptions(*e, args, error) : std::nullopt;
        if (!values)
            return std::nullopt;
        // Builds the table from the live connection, so it reflects any fixture changes made by
        // earlier tests.
        return e->table(m_db.connection(), *values, error);
    }

    // Owns the test database for the whole run.
    TestDb m_db;
    // Created in initTestCase and reused by every test; a test that edits data goes through db()
    // and not through this store.
    std::unique_ptr<ReportStore> m_store;
};

// Each stored amount is rounded to the satang (two decimals), half away from zero. 1.005 is held
// in binary as slightly less than 1.005, yet it must still show 1.01.
void TestReports::amountsRoundPerDocument_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("23.8665 shows 23.87") << 23.8665 << "23.87";
    QTest::newRow("a half rounds away from zero") << 225.495 << "225.50";
    QTest::newRow("negative half") << -0.005 << "-0.01";
    QTest::newRow("binary noise of 1.005") << 1.005 << "1.01";
}

// satang() turns a stored double into Money. Formatting with "0.00" shows the rounded value with
// no thousands separator.
void TestReports::amountsRoundPerDocument()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QCOMPARE(satang(stored).format(u"0.00"), shown);
}

// Each row rounds the product once: lessPercent(250.55, 10) is 250.55 − 25.055 = 225.495, which
// shows 225.50. Rounding the discount to 25.06 first would give 225.49.
void TestReports::percentsRoundOnce_data()
{
    QTest::addColumn<bool>("less");   // amount less rate %, or rate % of amount
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("shown");
    // 340.95 × 7 % = 23.8665, which rounds to 23.87. 0.5 × 7 % = 0.035 goes up to 0.04, and the
    // credit −0.035 goes to −0.04.
    QTest::newRow("VAT of a line") << false << 340.95 << 7.0 << "23.87";
    QTest::newRow("half a satang up") << false << 0.5 << 7.0 << "0.04";
    QTest::newRow("half a satang of a credit") << false << -0.5 << 7.0 << "-0.04";
    // 33.33 × 3.333333333 % is about 1.111, which shows 1.11, so a long rate adds no error of its
    // own.
    QTest::newRow("rate with many decimals") << false << 33.33 << 3.333333333 << "1.11";
    QTest::newRow("ten percent off, a half") << true << 250.55 << 10.0 << "225.50";
    QTest::newRow("nothing off") << true << 100.005 << 0.0 << "100.01";
    // 2e9 less 2.5 % is 2,000,000,000 − 50,000,000 = 1,950,000,000.00, which checks that large
    // amounts keep their satang.
    QTest::newRow("a billion and more") << true << 2e9 << 2.5 << "1950000000.00";
}

// percentOf takes the rate first and the amount second; lessPercent takes them the other way
// round.
void TestReports::percentsRoundOnce()
{
    QFETCH(bool, less);
    QFETCH(double, amount);
    QFETCH(double, rate);
    const Money m = less ? lessPercent(amount, rate) : percentOf(rate, amount);
    QTEST(m.format(u"0.00"), "shown");
}

// Both rows cover May 2567. The sales order is by document, and the lines of SALE1000001 come
// before the VAT invoices.
void TestReports::bookRowsAndTotals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("nets");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("net");
    // The flat-rate sale prints 1,250.55 less 125.06 (125.055 held), 1,125.49:
    // its lines' nets add up to that, the satang taken from the larger line.
    QTest::newRow("sales: flat 10 % nets 90 %, VAT nets amount plus tax whatever its discount")
        << int(BookKind::Sales)
        << QStringList{"SALE1000001:พัดลม", "SALE1000001:ปลั๊กพ่วง", "SALV2000001:หม้อหุงข้าว",
                       "SALV2000002:ลำโพง", "SALV2000002:เมาส์", "SALV2000003:หม้อหุงข้าว"}
        << QStringList{"899.99", "225.50", "364.82", "321.00", "43.82", "364.82"}
        << "2273.40" << "71.61" << "2219.95";
    // Nets 214.00 + 450.00 + 1,070.00 add up to the 1,734.00 total net.
    QTest::newRow("purchases in date order")
        << int(BookKind::Purchases)
        << QStringList{"PURV4000001:เตารีด", "PURE3000001:สายชาร์จ", "PURV4000002:ตู้เย็น"}
        << QStringList{"214.00", "450.00", "1070.00"} << "1700.00" << "84.00" << "1734.00";
}

// The controller takes the kind as text, "1" for sales and "0" for purchases.
void TestReports::bookRowsAndTotals()
{
    QFETCH(int, kind);
    QFETCH(QStringList, order);
    QFETCH(QStringList, nets);
    // Sales totals trace as price 1,250.55 + 3 × 340.95 = 2,273.40, tax 3 × 23.87 = 71.61 (each
    // invoice rounded on its own), and net 1,125.49 + 3 × 364.82 = 2,219.95.
    BookController c(kind == int(BookKind::Sales) ? QStringLiteral("1") : QStringLiteral("0"));
    const RunStatus s = c.process(*m_store, QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567"));
    QVERIFY2(s.done(), qPrintable(s.message));
    const BookResult &r = c.result();
    QCOMPARE(numbersOf(r.rows), order);
    QStringList gotNets;
    for (const BookRow &row : r.rows)
        gotNets << row.lineNet.format(u"0.00");
    QCOMPARE(gotNets, nets);
    QTEST(r.totals.price.format(u"0.00"), "price");
    QTEST(r.totals.tax.format(u"0.00"), "tax");
    QTEST(r.totals.net.format(u"0.00"), "net");
    // The totals kept by the controller must equal a fresh sum over its rows, so the printed and
    // exported totals cannot drift from the lines.
    QCOMPARE(r.totals, bookTotals(r.rows));
    // A period with rows shows the report buttons; emptyPeriodHidesReports covers the empty case.
    QVERIFY(c.reportButtonsVisible());
}

// January 2560 has no documents. The run still succeeds, with no rows and a zero net.
void TestReports::emptyPeriodHidesReports()
{
    BookController c(QStringLiteral("1"));
    QVERIFY(c.process(*m_store, QStringLiteral("01/01/2560"), QStringLiteral("31/01/2560")).done());
    QVERIFY(c.result().rows.isEmpty());
    QCOMPARE(c.result().totals.net.format(u"###,###,##0.00"), QStringLiteral("0.00"));
    // With nothing to print, the report buttons stay hidden.
    QVERIFY(!c.reportButtonsVisible());
    // Day 32 is refused, and the status names the From field so that the form can point at it.
    const RunStatus bad = c.process(*m_store, QStringLiteral("32/01/2560"), QStringLiteral("31/01/2560"));
    QCOMPARE(bad.outcome, RunStatus::Outcome::Refused);
    QCOMPARE(bad.field, RunStatus::Field::From);
}

// Figures are formatted with thousands separators; an empty total is shown as "00.00" and not
// "0.00".
void TestReports::taxReportMonth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("figures"); // total, tax, grand
    QTest::addColumn<QStringList>("cancelled");
    // In May, grand = total + tax, 7,162.85 + 501.41 = 7,664.26, and tax 501.41 = 71.61 on the
    // invoices + 359.80 + 70.00 on the two receipts.
    QTest::newRow("sales descending, then VAT receipts of the month descending too")
        << int(TaxKind::Sales) << "05"
        << QStringList{"SALV2000003", "SALV2000002", "SALV2000001", "RCPT9000002", "RCPT9000001"}
        << QStringList{"7,162.85", "501.41", "7,664.26"} << QStringList{};
    // A cancelled receipt keeps its place in the number order with zero amounts, while flat-rate
    // sales never enter the tax report.
    QTest::newRow("a cancelled receipt in its place, flat-rate ones not")
        << int(TaxKind::Sales) << "08" << QStringList{"RCPT9000007", "RCPT9000006", "RCPT9000005"}
        << QStringList{"10,080.00", "705.60", "10,785.60"} << QStringList{"RCPT9000006"};
    QTest::newRow("a month of one cancelled receipt") << int(TaxKind::Sales) << "09" << QStringList{"RCPT9000008"}
                                                      << QStringList{"00.00", "00.00", "00.00"}
                                                      << QStringList{"RCPT9000008"};
    QTest::newRow("purchases ascending") << int(TaxKind::Purchases) << "05"
                                         << QStringList{"PURV4000001", "PURV4000002"}
                                         << QStringList{"1,200.00", "84.00", "1,284.00"} << QStringList{};
    // A one-digit month is accepted here as well as "06". Only the receipt dated in June appears,
    // not earlier receipts of the same contract.
    QTest::newRow("June: the receipt of its month only") << int(TaxKind::Sales) << "6"
                                                         << QStringList{"RCPT9000003"}
                                                         << QStringList{"5,040.00", "352.80", "5,392.80"} << QStringList{};
    QTest::newRow("empty month shows 00.00") << int(TaxKind::Sales) << "07" << QStringList{}
                                             << QStringList{"00.00", "00.00", "00.00"} << QStringList{};
}

// The controller's date, 1 May 2024, sets only the defaults; the month and year typed below choose
// the report.
void TestReports::taxReportMonth()
{
    QFETCH(int, kind);
    QFETCH(QString, month);
    QFETCH(QStringList, order);
    QFETCH(QStringList, figures);
    TaxController c(TaxKind(kind), QDate(2024, 5, 1));
    c.setMonthText(month);
    c.setYearText(QStringLiteral("2567"));
    // Before processing, the print action is shown but disabled; processing enables it.
    QVERIFY(c.reportVisible());
    QVERIFY(!c.reportEnabled());
    const RunStatus s = c.process(*m_store);
    QVERIFY2(s.done(), qPrintable(s.message));
    QCOMPARE(numbers(c.result().rows, &TaxRow::number), order);
    QStringList cancelled;
    // Cancelled receipts are found by their row name, and each must carry zero in total, tax and
    // grand total.
    for (const TaxRow &r : c.result().rows) {
        if (r.name != cancelledReceiptName())
            continue;
        cancelled << r.number;
        QCOMPARE((QList<Money>{r.total, r.tax, r.sumTotal}), (QList<Money>{Money(), Money(), Money()}));
    }
    QTEST(cancelled, "cancelled");
    QCOMPARE((QStringList{c.totalFigure(), c.taxTotalFigure(), c.grandFigure()}), figures);
    // An empty month prints too: a nil return.
    QVERIFY(c.reportEnabled());
    QVERIFY(c.reportVisible());
}

// Checks the row built for one installment receipt and the per-document rounding of tax totals.
void TestReports::receiptOfVatContract()
{
    // Installment 5,392.80 and a fine of 100.00 at 7 %: the receipt shows VAT
    // 352.80 and 5,499.80 received; the fine carries 7.00 of VAT.
    const TaxRow r = taxRow(InstallmentReceipt{"20/05/2567", "RCPT9000002", "คุณผ่อนภาษี", 5392.80, 100, 7, {}, {}});
    // 352.80 + 7.00 = 359.80 of tax; 5,040.00 + 100.00 = 5,140.00 before tax; 5,392.80 + 107.00 =
    // 5,499.80 received.
    QCOMPARE(r.tax, m("359.80"));
    QCOMPARE(r.sumTotal, m("5499.80"));
    QCOMPARE(r.total, m("5140.00"));
    QVERIFY(r.receipt);
    // Three invoices of 23.8665 VAT are 71.61, as their printed copies add up.
    const TaxRow d = taxRow(TaxDocument{"01/05/2567", "SALV2000001", "x", 340.95, 23.8665, 364.8165, {}, {}, {}});
    QCOMPARE(taxTotals({d, d, d}).tax, m("71.61"));
}

// Month and year are trimmed before checking. The month must be 01 to 12 and the year four
// Buddhist-era digits, so 2024 and 25670 fail.
void TestReports::taxMonthAndYearChecked_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("shownMonth");
    QTest::newRow("5 is padded") << "5" << "2567" << "" << "05";
    QTest::newRow("blanks around") << " 05 " << " 2567 " << "" << "05";
    QTest::newRow("13 is no month") << "13" << "2567" << Messages::badMonth() << "13";
    QTest::newRow("00 is no month") << "00" << "2567" << Messages::badMonth() << "00";
    QTest::newRow("letters") << "พค" << "2567" << Messages::badMonth() << "พค";
    QTest::newRow("two-digit year") << "05" << "67" << Messages::badYear() << "05";
    QTest::newRow("Christian year") << "05" << "2024" << Messages::badYear() << "05";
    QTest::newRow("five digits") << "05" << "25670" << Messages::badYear() << "05";
}

// A valid month is padded to two digits. A refused one is left as typed, so the user sees what was
// rejected.
void TestReports::taxMonthAndYearChecked()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, message);
    TaxController c(TaxKind::Sales, QDate(2024, 5, 1));
    c.setMonthText(month);
    c.setYearText(year);
    const RunStatus s = c.process(*m_store);
    if (message.isEmpty()) {
        QVERIFY(s.done());
        // May 2567 holds three invoices and two receipts, hence five rows.
        QCOMPARE(c.result().rows.size(), 5);
    } else {
        QCOMPARE(s.outcome, RunStatus::Outcome::Refused);
        QCOMPARE(s.message, message);
        // The status names the field that failed, month or year, so that the form can focus it.
        QCOMPARE(s.field, message == Messages::badMonth() ? RunStatus::Field::Month : RunStatus::Field::Year);
        // A refused run leaves the controller unprocessed, which keeps the report disabled.
        QVERIFY(!c.processed());
    }
    QTEST(c.monthText(), "shownMonth");
}

// Defaults come from the date passed in: May 2024 becomes month "05" and year "2567". The year
// list spans at least 2539 to 2568.
void TestReports::taxChoiceBeforeProcessing()
{
    TaxController c(TaxKind::Sales, QDate(2024, 5, 1));
    QCOMPARE(c.monthText(), QStringLiteral("05"));
    QCOMPARE(c.yearText(), QStringLiteral("2567"));
    QVERIFY(c.yearItems().contains(QStringLiteral("2539")) && c.yearItems().contains(QStringLiteral("2568")));
    c.setMonthText(QStringLiteral("06"));
    // Before the first process, changing the month does nothing and returns an empty optional, so
    // no query runs.
    QVERIFY(!c.choiceChanged(*m_store));
    QVERIFY(c.result().rows.isEmpty());
    // June has a single receipt.
    QVERIFY(c.process(*m_store).done());
    QCOMPARE(c.result().rows.size(), 1);
    c.setMonthText(QStringLiteral("05"));
    // After a run, a new month reprocesses at once and returns the status of that run.
    const auto again = c.choiceChanged(*m_store);
    QVERIFY(again && again->done());
    QCOMPARE(c.result().rows.size(), 5);
    QVERIFY(!c.choiceChanged(*m_store)); // same month, nothing to do
}

// The default period runs from the first to the last day of the month containing the given date.
void TestReports::performanceRows()
{
    PerformanceController c(QDate(2024, 5, 20));
    QCOMPARE(c.from(), QStringLiteral("01/05/2567"));
    QCOMPARE(c.to(), QStringLiteral("31/05/2567"));
    QVERIFY(c.processAll(*m_store).done());
    const QList<PerformanceRow> &rows = c.result().rows;
    // Rows go by document number, descending, across sales and contracts.
    QCOMPARE(numbers(rows, &PerformanceRow::invNo),
             (QStringList{"SALV2000003", "SALV2000002", "SALV2000001", "SALE1000001", "HPVA7000001", "HPFL6000001"}));
    QStringList amounts, commissions;
    for (const PerformanceRow &r : rows) {
        amounts << r.amount.format(u"0.00");
        commissions << r.commission.format(u"0.00");
    }
    // The flat-rate sale counts after its 10 % bill discount; 10,000.00 at
    // 2.5 % earns 250.00; no rate and no register row earn nothing.
    QCOMPARE(amounts, (QStringList{"340.95", "340.95", "340.95", "1125.49", "10000.00", "5000.00"}));
    QCOMPARE(commissions, (QStringList{"0.00", "8.52", "0.00", "28.14", "250.00", "0.00"}));
    // The first and third rows have no commission flag, which is why they earn 0.00 even though
    // they match the second row's amount.
    QVERIFY(!rows.at(0).saleCom && !rows.at(2).saleCom);
    QCOMPARE(c.result().totals.amount, m("17148.34"));
    QCOMPARE(c.result().totals.commission, m("286.66"));
    // Names are listed in the order the controller offers them for choosing one salesperson.
    QCOMPARE(c.names(), (QStringList{"สมชาย ใจดี", "วิภา ศรีสุข", "ประเสริฐ มั่นคง"}));
}

// Checks that narrowing to one salesperson needs data and that going back to everybody restores
// all rows.
void TestReports::performanceScope()
{
    PerformanceController c(QDate(2024, 1, 10));
    // Nothing in January: one salesperson cannot be chosen.
    QVERIFY(c.processAll(*m_store).done());
    // With no rows, there are no names to choose from, so the scope change is refused and the
    // scope stays Everybody.
    const RunStatus refused = c.chooseScope(PerformanceScope::OneSalesperson, *m_store);
    QCOMPARE(refused.message, Messages::processAllFirst());
    QCOMPARE(c.scope(), PerformanceScope::Everybody);
    c.setPeriod(QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567"));
    QVERIFY(c.processAll(*m_store).done());
    // Choosing one salesperson shows the name list and filters the six May rows down to three.
    QVERIFY(c.chooseScope(PerformanceScope::OneSalesperson, *m_store).done());
    QVERIFY(c.namesVisible());
    QCOMPARE(numbers(c.result().rows, &PerformanceRow::invNo),
             (QStringList{"SALV2000002", "SALE1000001", "HPVA7000001"}));
    // Choosing the name at index 1 replaces the filter, leaving two other rows.
    QVERIFY(c.chooseName(1, *m_store).done());
    QCOMPARE(numbers(c.result().rows, &PerformanceRow::invNo), (QStringList{"SALV2000001", "HPFL6000001"}));
    QVERIFY(c.chooseScope(PerformanceScope::Everybody, *m_store).done());
    QVERIFY(!c.namesVisible());
    QCOMPARE(c.result().rows.size(), 6);
}

// Switching the basis to the due date reprocesses at once and changes the period caption.
void TestReports::performanceDueDate()
{
    PerformanceController c(QDate(2024, 5, 1));
    QVERIFY(c.chooseBasis(PerformanceBasis::DueDate, *m_store).done());
    QCOMPARE(c.periodCaption(), QStringLiteral("วันที่ครบชำระตั้งแต่"));
    // Documents without a due date are left out; one of April due in May is in.
    QCOMPARE(numbers(c.result().rows, &PerformanceRow::invNo),
             (QStringList{"SALV2000003", "SALE1000002", "SALE1000001", "HPVA7000001"}));
}

// The difference is income minus expense, for example 20,219.95 − 1,734.00 = 18,485.95. A negative
// difference keeps its minus sign and separators.
void TestReports::incomeExpense_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("month: contracts count with their financed total")
        << "01/05/2567" << "31/05/2567" << QStringList{"20,219.95", "1,734.00", "18,485.95"};
    // On 20/05/2567, only the 1,070.00 purchase falls in the period, so the result is −1,070.00.
    QTest::newRow("purchases above sales: minus sign") << "20/05/2567" << "20/05/2567"
                                                       << QStringList{"0.00", "1,070.00", "-1,070.00"};
    QTest::newRow("nothing: 0.00 three times") << "01/01/2560" << "31/01/2560"
                                               << QStringList{"0.00", "0.00", "0.00"};
}

// The default-constructed controller gets its period through the setters only.
void TestReports::incomeExpense()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, figures);
    ProfitController c;
    c.setFrom(from);
    c.setTo(to);
    QVERIFY(c.process(*m_store).done());
    QCOMPARE((QStringList{c.incomeFigure(), c.expenseFigure(), c.differenceFigure()}), figures);
}

void TestReports::profitDates()
{
    // On 10 Feb 2024, the end date defaults to that day.
    ProfitController c(QDate(2024, 2, 10));
    QCOMPARE(c.to(), QStringLiteral("10/02/2567"));
    // Clicking the start box moves the end date to the last day of the month; 2024 is a leap year,
    // so that is 29/02/2567.
    c.startBoxClicked();
    QCOMPARE(c.to(), QStringLiteral("29/02/2567"));
    // Picking a start date sets the end date to the same day, giving a one-day period.
    c.startPicked(QStringLiteral("05/03/2567"));
    QCOMPARE(c.from(), QStringLiteral("05/03/2567"));
    QCOMPARE(c.to(), QStringLiteral("05/03/2567"));
}

// Lays out the May sales book in both forms and checks their texts.
void TestReports::bookForms()
{
    BookController c(QStringLiteral("1"));
    QVERIFY(c.process(*m_store, QStringLiteral("01/05/2567"), QStringLiteral("31/05/2567")).done());
    Printing::PageCollector detailed;
    // Four May sales documents fit on one letter-size page in the detailed form.
    layoutBook(c.result(), BookForm::Detailed, detailed);
    QCOMPARE(detailed.pages.size(), 1);
    const Printing::Page &p = detailed.pages.first();
    QCOMPARE(p.paper(), Printing::Paper::letter());
    for (const char *t : {"รายการขาย-จำหน่าย", "เลขใบสำคัญ", "รายการ", "จำนวน", "เป็นเงิน", "ลดรวม %", "ภาษี",
                          "รวมสุทธิ", "พัดลม", "รวม ", "1,125.49", "รวมทั้งสิ้น", "2,219.95", "หน้า 1"})
        QVERIFY2(p.hasText(QString::fromUtf8(t)), t);
    // Each document closes with its own subtotal, so the four documents give four "รวม " texts.
    QCOMPARE(p.textsWith(QStringLiteral("รวม ")).size(), 4); // one footer per document

    // The summary drops product lines and their caption, repeats the number heading once per
    // document and lists each document number once.
    Printing::PageCollector summary;
    layoutBook(c.result(), BookForm::Summary, summary);
    const Printing::Page &s = summary.pages.first();
    QVERIFY(!s.hasText(QStringLiteral("พัดลม")));
    QVERIFY(!s.hasText(QStringLiteral("รายการ")));
    QCOMPARE(s.textsWith(QStringLiteral("SALV2000002")).size(), 1);
    QCOMPARE(s.textsWith(QStringLiteral("เลขใบสำคัญ")).size(), 4);
    QVERIFY(s.hasText(QStringLiteral("364.82")) && s.hasText(QStringLiteral("15/05/2567")));
}

// Builds 100 identical rows of 100 + 7 = 107 in memory, so no database is used.
void TestReports::taxFooterOnEveryPage()
{
    TaxResult r;
    r.kind = TaxKind::Sales;
    r.month = QStringLiteral("05");
    r.year = QStringLiteral("2567");
    for (int i = 0; i < 100; ++i)
        r.rows.append(taxRow(TaxDocument{"01/05/2567", QStringLiteral("SALV2%1").arg(i, 6, 10, QLatin1Char('0')),
                                         QStringLiteral("ลูกค้า"), 100, 7, 107, {}, {}, {}}));
    r.totals = taxTotals(r.rows);
    Data::BusinessSettings business;
    business.name = QStringLiteral("ร้านทดสอบ");
    business.taxId = QStringLiteral("0105551234567");
    Printing::PageCollector pages;
    layoutTaxReport(r, business, pages);
    // The 100 rows fill exactly three pages.
    QCOMPARE(pages.pages.size(), 3);
    // Every page repeats the month totals 10,000.00, 700.00 and 10,700.00, the business name and
    // tax ID, its own page number and the reference-only note, not just the last page.
    for (const Printing::Page &p : std::as_const(pages.pages)) {
        QVERIFY(p.hasText(QStringLiteral("ยอดรวมทั้งสิ้น : 10,700.00 บาท")));
        QVERIFY(p.hasText(QStringLiteral("10,000.00")) && p.hasText(QStringLiteral("700.00")));
        QVERIFY(p.hasText(QStringLiteral("ร้านทดสอบ")) && p.hasText(QStringLiteral("0105551234567")));
        QVERIFY(p.hasText(QStringLiteral("หน้า %1").arg(p.number)));
        QVERIFY(p.hasText(QStringLiteral("(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)")));
    }
}

// Lays out the May performance report and the salesperson register.
void TestReports::performanceAndListForms()
{
    PerformanceController c(QDate(2024, 5, 1));
    QVERIFY(c.processAll(*m_store).done());
    Printing::PageCollector pages;
    layoutPerformance(c.result(), pages);
    const Printing::Page &p = pages.pages.first();
    for (const char *t : {"ผลงานพนักงานขาย", "วันที่ส่งของ ตั้งแต่วันที่ 01/05/2567 ถึงวันที่  31/05/2567", "หมายเหตุ",
                          "อัตราคอมฯ", "รวมเงินที่ขายสินค้า", "17,148.34", "รวมเงินค่าคอมมิสชั่น", "286.66", "250.00"})
        QVERIFY2(p.hasText(QString::fromUtf8(t)), t);
    // Six signature lines are expected, the same count as the May rows.
    QCOMPARE(p.textsWith(QStringLiteral("____________________________________")).size(), 6);

    // The salespeople are read straight from the store. A null error pointer is passed, and the
    // result is an optional that must be set.
    const auto people = m_store->salespeople(nullptr);
    QVERIFY(people);
    Printing::PageCollector list;
    layoutSalespersonList(*people, list);
    const Printing::Page &l = list.pages.first();
    for (const char *t : {"รายงานทะเบียนพนักงาน", "ที่", "รหัส", "คอมมิสขั่น", "1", "2", "ประเสริฐ มั่นคง",
                          "081-111-1111", "2.5", "หน้า 1"})
        QVERIFY2(l.hasText(QString::fromUtf8(t)), t);
}

// Text fields with a comma or quote are wrapped in quotes with inner quotes doubled. Text starting
// with "=" gets a leading apostrophe so spreadsheets do not run it as a formula.
void TestReports::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain Thai") << "ร้านค้า" << true << "ร้านค้า";
    QTest::newRow("comma quoted") << "ร้าน ก, ข" << true << "\"ร้าน ก, ข\"";
    QTest::newRow("quote doubled") << "ชื่อ \"ดี\"" << true << "\"ชื่อ \"\"ดี\"\"\"";
    QTest::newRow("formula made text") << "=SUM(A1)" << true << "'=SUM(A1)";
    // Fields not marked as text are written as they are, so a negative amount keeps its leading
    // minus and is not taken for a formula.
    QTest::newRow("negative amount kept") << "-1070.00" << false << "-1070.00";
}

void TestReports::csvFields()
{
    QFETCH(QString, text);
    QFETCH(bool, isText);
    QTEST(Data::csvField(text, isText), "field");
}

// Each row names an export with its options, the expected caption line, the first data line and
// the totals line. Amounts are plain, without thousands separators.
void TestReports::exportMatchesRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("totals");
    const QStringList may{"--from", "01/05/2567", "--to", "31/05/2567"};
    QTest::newRow("sales-book") << "sales-book" << may
                                << "เลขใบสำคัญ,วันที่,รายการสินค้า,จำนวน,หน่วยนับ,เป็นเงิน,ลดรวม%,มูลค่าภาษี,รวมสุทธิ"
                                << "SALE1000001,01/05/2567,พัดลม,2,เครื่อง,1000.00,10,0.00,899.99"
                                << "รวม,,,,,2273.40,,71.61,2219.95";
    QTest::newRow("purchase-book") << "purchase-book" << may
                                   << "เลขใบสำคัญ,วันที่,รายการสินค้า,จำนวน,หน่วยนับ,เป็นเงิน,ลดรวม%,มูลค่าภาษี,รวมสุทธิ"
                                   << "PURV4000001,04/05/2567,เตารีด,1,เครื่อง,200.00,0,14.00,214.00"
                                   << "รวม,,,,,1700.00,,84.00,1734.00";
    // The tax month may be given with or without padding, and the options may come in any order.
    QTest::newRow("sales-tax") << "sales-tax" << QStringList{"--month", "5", "--year", "2567"}
                               << "วีนที่,เลขที่,รายการ,มูลค่าสินค้า/บริการ,ภาษีมูลค่าเพิ่ม,ยอดรวม"
                               << "31/05/2567,SALV2000003,ร้านสิ้นเดือน,340.95,23.87,364.82"
                               << "รวม,,,7162.85,501.41,7664.26";
    QTest::newRow("purchase-tax") << "purchase-tax" << QStringList{"--year", "2567", "--month", "05"}
                                  << "วันที่,เลขที่,รายการ,มูลค่าสินค้า/บริการ,ภาษีมูลค่าเพิ่ม,ยอดรวม"
                                  << "04/05/2567,PURV4000001,ผู้ขายหนึ่ง,200.00,14.00,214.00"
                                  << "รวม,,,1200.00,84.00,1284.00";
    // Empty fields stand for blank cells, for example the rate of a row that earns no commission.
    QTest::newRow("salesperson") << "salesperson" << may
                                 << "เลขใบสำคัญ,วันที่ส่งของ,วันครบชำระ, ชื่อพนักงานขาย,จำนวนเงิน,อัตราคอมฯ,เงินค่าคอมฯ,ชื่อลูกค้า,รหัสพนักงานขาย"
                                 << "SALV2000003,31/05/2567,15/05/2567,ประเสริฐ มั่นคง,340.95,,0.00,ร้านสิ้นเดือน,003"
                                 << "รวม,,,,17148.34,,286.66,,";
    QTest::newRow("income-expense") << "income-expense" << may
                                    << "เลขใบสำคัญ,วันที่,รายการขายสินค้า,รายการซื้อสินค้า,รายรับ - รายจ่าย"
                                    << "SALE1000001,01/05/2567,1125.49,,1125.49"
                                    << "รวม,,20219.95,1734.00,18485.95";
}

// Builds the table in process and runs the admin tool as a child process on the same database
// file, then requires identical CSV.
void TestReports::exportMatchesRows()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QString error;
    const auto table = exportedTable(name, args, &error);
    QVERIFY2(table, qPrintable(error));
    const QString expected = csvOf(*table);

    const AdminRun r = runAdmin(m_db.location(), QStringList{"report", name} + args);
    QCOMPARE(r.code, 0);
    // Output starts with the UTF-8 byte order mark EF BB BF, which is skipped before splitting
    // lines.
    QVERIFY(r.bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(r.out, expected);
    const QStringList lines = csvLines(QString::fromUtf8(r.bytes.mid(3)));
    // The lines are the caption line, one per table row and the totals line, hence rowCount + 2.
    QCOMPARE(lines.size(), table->rowCount + 2);
    QTEST(lines.first(), "heading");
    QTEST(lines.at(1), "firstRow");
    QTEST(lines.last(), "totals");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    // Writing to a file with --output must give the same bytes as the standard output, byte order
    // mark included.
    const AdminRun toFile = runAdmin(m_db.location(), QStringList{"report", name} + args + QStringList{"--output", file});
    QCOMPARE(toFile.code, 0);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), r.bytes);
}

// Each refusal is checked by a fragment of its message, so the wording around it can change.
void TestReports::exportRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown report") << QStringList{"report", "stock"} << "ไม่รู้จักรายงาน / unknown report: stock";
    // With no report name, the message must include a usage example.
    QTest::newRow("no name") << QStringList{"report"} << "sales-tax --month MM --year YYYY";
    QTest::newRow("unknown option") << QStringList{"report", "sales-book", "--from", "01/05/2567", "--until", "x"}
                                    << "ไม่รู้จักตัวเลือก --until";
    QTest::newRow("missing option") << QStringList{"report", "sales-book", "--from", "01/05/2567"}
                                    << "ต้องระบุ --to";
    QTest::newRow("not a date") << QStringList{"report", "income-expense", "--from", "2024-05-01", "--to", "31/05/2567"}
                                << "--from \"2024-05-01\" ไม่ใช่วันที่";
    QTest::newRow("not a month") << QStringList{"report", "sales-tax", "--month", "13", "--year", "2567"}
                                 << "--month \"13\" ไม่ใช่เดือน";
    QTest::newRow("Christian year") << QStringList{"report", "purchase-tax", "--month", "5", "--year", "2024"}
                                    << "--year \"2024\" ไม่ใช่ปี พ.ศ.";
    // A start date after the end date is refused before any query.
    QTest::newRow("reversed period") << QStringList{"report", "salesperson", "--from", "31/05/2567", "--to", "01/05/2567"}
                                     << "อยู่หลังวันที่สิ้นสุด";
    QTest::newRow("output without file") << QStringList{"report", "sales-book", "--from", "01/05/2567", "--to",
                                                        "31/05/2567", "--output"}
                                         << "--output ต้องตามด้วยชื่อแฟ้ม";
    QTest::newRow("unknown format") << QStringList{"report", "sales-tax", "--month", "5", "--year", "2567", "--format",
                                                   "ods"}
                                    << "--format ต้องเป็น csv หรือ xlsx";
}

// Bad arguments exit with code 2 and write nothing to the standard output; the reason goes to
// standard error.
void TestReports::exportRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const AdminRun r = runAdmin(m_db.location(), args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
}

// Sales stay in date order with receipts between invoices, and are shown under their own numbers.
// Purchases are shown under the supplier's invoice number.
void TestReports::rdTaxMatchesReference_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("invoiceNumbers"); // as the form names them
    const QStringList sales{"SALV2000001", "RCPT9000001", "SALV2000002", "RCPT9000002", "SALV2000003"};
    QTest::newRow("sales in date order, receipts among them") << int(TaxKind::Sales) << sales << sales;
    QTest::newRow("purchases under the supplier's invoice number, blank where none was typed")
        << int(TaxKind::Purchases) << QStringList{"PURV4000001", "PURV4000002"} << QStringList{"IV6705-0012", ""};
}

// Rewrites fixture rows so one buyer and one seller carry tax IDs and branches, then checks the
// layout against the ordinary tax report.
void TestReports::rdTaxMatchesReference()
{
    QFETCH(int, kind);
    QFETCH(QStringList, order);
    QString error;
    // A buyer and a seller with tax IDs and branches in their registers.
    QVERIFY2(Data::Sql::exec(db(), QStringLiteral("UPDATE Invoice SET CUST_NO = 'C0001', CUST_CARD = '0105553000121' "
                                                  "WHERE INV_NO IN ('SALV2000001', 'HPVA7000001')"), {}, &error),
             qPrintable(error));
    // The reference is stored with a trailing blank and is expected below as "IV6705-0012".
    QVERIFY(Data::Sql::exec(db(), QStringLiteral("UPDATE Order0 SET CUST_NO = 'S0001', CUST_CARD = '1103702071811', "
                                                 "REF_ORDER = 'IV6705-0012 ' WHERE INV_NO = 'PURV4000001'"), {}, &error));
    QVERIFY(Data::Sql::exec(db(), QStringLiteral("DELETE FROM Customer WHERE CUST_NO = 'C0001'"), {}, &error));
    QVERIFY(Data::Sql::exec(db(), QStringLiteral("DELETE FROM Supply WHERE CUST_NO = 'S0001'"), {}, &error));
    QVERIFY(Data::Sql::exec(db(), QStringLiteral("INSERT INTO Customer (CUST_NO, CUST_NAME, CUST_BRANCH) "
                                                 "VALUES ('C0001', 'บริษัท หนึ่ง จำกัด', '00002')"), {}, &error));
    QVERIFY(Data::Sql::exec(db(), QStringLiteral("INSERT INTO Supply (CUST_NO, CUST_NAME, CUST_BRANCH) "
                                                 "VALUES ('S0001', 'ผู้ขายหนึ่ง', '00000')"), {}, &error));

    TaxController c(TaxKind(kind), QDate(2024, 5, 1));
    c.setMonthText(QStringLiteral("05"));
    c.setYearText(QStringLiteral("2567"));
    QVERIFY(c.process(*m_store).done());
    const TaxResult &reference = c.result();
    // The layout is built from the processed reference result, not from the store, so both views
    // share the same rows.
    const RdTaxReport rd = rdTaxReport(reference);

    QStringList numbersRd, numbersReference;
    for (const RdTaxRow &r : rd.rows)
        numbersRd << r.row.number;
    for (const TaxRow &r : reference.rows)
        numbersReference << r.number;
    // Order may differ from the reference, but after sorting, the two must hold the same rows,
    // with equal totals.
    QCOMPARE(numbersRd, order);
    numbersRd.sort();
    numbersReference.sort();
    QCOMPARE(numbersRd, numbersReference);
    QCOMPARE(rd.totals, reference.totals);
    // Sequence numbers run 1, 2, 3 … in the layout's own order.
    for (int i = 0; i < rd.rows.size(); ++i)
        QCOMPARE(rd.rows.at(i).sequence, i + 1);

    Data::BusinessSettings business;
    business.name = QStringLiteral("ร้านทดสอบ");
    business.taxId = QStringLiteral("0105553000121");
    business.branch = QStringLiteral("00000");
    // The table heading names the tax month in Thai and the business tax ID. Branch "00000" is
    // printed as the head office.
    const Data::ReportTable t = rdTaxTable(rd, business);
    QCOMPARE(t.rowCount, int(reference.rows.size()));
    QVERIFY(t.heading.contains(QStringLiteral("เดือนภาษี  พฤษภาคม  ปี  2567")));
    QVERIFY(t.heading.contains(QStringLiteral("เลขประจำตัวผู้เสียภาษีอากร  0105553000121    สำนักงานใหญ่")));
    QCOMPARE(t.totals.at(RdTaxColumn::Total), Data::CellValue(reference.totals.total));
    QCOMPARE(t.totals.at(RdTaxColumn::Tax), Data::CellValue(reference.totals.tax));
    const int first = 0;
    const bool sales = kind == int(TaxKind::Sales);
    // The first row carries the buyer's or seller's tax ID from the updated documents and the
    // branch from the register: "00002" becomes a numbered branch, and "00000" the head office.
    QCOMPARE(t.cell(first, RdTaxColumn::TaxId), Data::CellValue(sales ? QStringLiteral("0105553000121")
                                                                      : QStringLiteral("1103702071811")));
    QCOMPARE(t.cell(first, RdTaxColumn::Branch), Data::CellValue(sales ? QStringLiteral("สาขาที่ 00002")
                                                                       : QStringLiteral("สำนักงานใหญ่")));
    QCOMPARE(t.cell(first, RdTaxColumn::Sequence), Data::CellValue(1.0));

    // The printout keeps every row and closes with the month's totals.
    Printing::PageCollector pages;
    layoutRdTaxReport(rd, business, pages);
    QString printed;
    // All page texts are joined with a separator so one contains() call searches the whole
    // printout.
    for (const Printing::Page &p : pages.pages)
        for (const Printing::TextItem *text : p.texts())
            printed += text->text + QLatin1Char('|');
    QFETCH(QStringList, invoiceNumbers);
    for (int i = 0; i < rd.rows.size(); ++i) {
        QCOMPARE(t.cell(i, RdTaxColumn::Number), Data::CellValue(invoiceNumbers.value(i)));
        QVERIFY2(printed.contains(invoiceNumbers.value(i)), qPrintable(invoiceNumbers.value(i)));
    }
    // A voucher number of our own that is no invoice number is not printed.
    for (const QString &n : std::as_const(order))
        QCOMPARE(printed.contains(n), invoiceNumbers.contains(n));
    QVERIFY(printed.contains(reference.totals.tax.format(u"##,###,##0.00").trimmed()));
    QVERIFY(printed.contains(rdTaxTitle(TaxKind(kind))));

    // When the environment variable names a folder, the pages are also written as a PDF there for
    // viewing. The test fails if that write fails.
    const QString keep = qEnvironmentVariable("VELMORA_FORMS_PDF_DIR");
    if (!keep.isEmpty())
        QVERIFY2(Printing::writePdf(rdTaxPages(rd, business),
                                    QDir(keep).filePath(sales ? QStringLiteral("sales-tax-rd.pdf")
                                                              : QStringLiteral("purchase-tax-rd.pdf")),
                                    rdTaxTitle(TaxKind(kind)), &error),
                 qPrintable(error));
}

// One export in the tax-form columns and one plain book, both written as .xlsx.
void TestReports::workbookReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("sales tax in the Revenue Department's columns")
        << "sales-tax-rd" << QStringList{"--month", "5", "--year", "2567"};
    QTest::newRow("purchase book") << "purchase-book" << QStringList{"--from", "01/05/2567", "--to", "31/05/2567"};
}

// Writes a workbook with the admin tool, reads its first sheet back and compares every exported
// cell with the in-process table.
void TestReports::workbookReadBack()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QString error;
    const auto table = exportedTable(name, args, &error);
    QVERIFY2(table, qPrintable(error));
    QVERIFY(table->rowCount > 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    const AdminRun r = runAdmin(m_db.location(), QStringList{"report", name} + args
                                                     + QStringList{"--format", "xlsx", "--output", file});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(file));
    const QByteArray sheet = XlsxRead::member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(!sheet.isEmpty());
    // The sheet must set column widths, and the styles part must hold the two-decimal number
    // format.
    QVERIFY(sheet.contains("<col "));
    QVERIFY(XlsxRead::member(file, QStringLiteral("xl/styles.xml")).contains("#,##0.00"));
    const auto rows = XlsxRead::sheetRows(sheet);

    // Only columns marked inExport reach the sheet, so sheet column i maps to table column
    // exported[i].
    QList<int> exported;
    for (int c = 0; c < table->columns.size(); ++c)
        if (table->columns.at(c).inExport)
            exported << c;
    // Heading lines, a blank line after them, the captions, the rows, the totals.
    const int top = table->heading.isEmpty() ? 0 : int(table->heading.size()) + 1;
    for (int i = 0; i < table->heading.size(); ++i)
        QCOMPARE(rows.at(i).value(0).text, table->heading.at(i));
    // The sheet ends with the totals row, so it has top + caption row + data rows + totals row.
    QCOMPARE(rows.size(), top + 1 + table->rowCount + 1);
    for (int i = 0; i < exported.size(); ++i)
        QCOMPARE(rows.at(top).value(i).text, table->columns.at(exported.at(i)).caption);
    const auto compareRow = [&](const QList<XlsxRead::Cell> &got, const QList<Data::CellValue> &want, bool totals) {
        for (int i = 0; i < exported.size(); ++i) {
            const Data::ReportColumn &col = table->columns.at(exported.at(i));
            const Data::CellValue v = want.value(exported.at(i));
            const XlsxRead::Cell cell = got.value(i);
            // The totals row's first cell holds the totals word instead of a value.
            if (totals && i == 0) {
                QCOMPARE(cell.text, Data::totalsWord());
            } else if (std::holds_alternative<Text::Money>(v) || std::holds_alternative<double>(v)) {
                QVERIFY2(cell.number, qPrintable(col.caption));
                QCOMPARE(cell.text.toDouble(), Data::cellText(v, col, Data::CellUse::Export).toDouble());
            } else {
                QCOMPARE(cell.text, Data::cellText(v, col, Data::CellUse::Export));
            }
        }
    };
    for (int row = 0; row < table->rowCount; ++row)
        compareRow(rows.at(top + 1 + row), table->rowCells(row), false);
    compareRow(rows.last(), table->totals, true);

    // Without --output the workbook goes to the standard output.
    const AdminRun toStdout = runAdmin(m_db.location(), QStringList{"report", name} + args + QStringList{"--format", "xlsx"});
    QCOMPARE(toStdout.code, 0);
    // An .xlsx file is a ZIP archive, so standard output must begin with the "PK" signature.
    QVERIFY(toStdout.bytes.startsWith("PK"));
}

// The output folder cannot be created, so the run must exit with code 1, print no success message,
// report the failure on standard error and leave no file.
void TestReports::workbookWriteFailure()
{
    // A folder that does not exist: the run fails, says why and claims nothing.
    const AdminRun r = runAdmin(m_db.location(), {"report", "sales-tax", "--month", "5", "--year", "2567", "--format",
                                                  "xlsx", "--output", "/nonexistent/folder/out.xlsx"});
    QCOMPARE(r.code, 1);
    QVERIFY(!r.out.contains(QStringLiteral("เรียบร้อย")));
    QVERIFY2(r.err.contains(QStringLiteral("ไม่สำเร็จ")), qPrintable(r.err));
    QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/folder/out.xlsx")));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
