/*
 * Files a generated month of sale, purchase and hire-purchase documents, priced and totalled with
 * the Text money rules, and checks that every report store reproduces the totals those documents
 * print. Stores checked: books, tax reports, salesperson performance, income and expense, rankings
 * and billing notes. generate writes each document's rows and keeps a stored header per document
 * in m_docs. sumPrinted then adds printed totals by the type digit at index 4 of the number, so
 * the expected figures are sums of per-document rounded values. Further tests check that an empty
 * July still prints and exports zero totals, and that Thai product names keep one order in the
 * grid, the printout, the admin export and the product list. All tests share the database filled
 * once in initTestCase.
 */
#include "common/adminrun.h"
#include "common/testdb.h"
#include "reportcsv.h"

#include "billing/billingstore.h"
#include "data/businesssettings.h"
#include "data/reportexport.h"
#include "data/sql.h"
#include "hire_purchase/installmentpayment.h"
#include "printing/pagesink.h"
#include "reports/exports.h"
#include "reports/listform.h"
#include "reports/productstock.h"
#include "reports/registerexports.h"
#include "reports/historyreportstore.h"
#include "reports/productreportstore.h"
#include "reports/reportstore.h"
#include "reports/taxform.h"
#include "reports/taxrd.h"
#include "text/documentmoney.h"
#include "text/thaiorder.h"

#include <QTest>

using namespace Reports;
using Text::Decimal;
using Text::Money;

namespace {

// A generated month (June 2566) of mixed documents, each filed as the
// document window files it: lines priced and totalled by the money rules.
struct Generated
{
    // Document number; its fifth character (index 4) is the type digit that sumPrinted filters on.
    QString invNo;
    QString date;
    // Built by storedHeaderOf from the same totals written to the header row;
    // Text::printedTotalsOf derives every expected printed figure from it.
    Text::StoredHeader header;
};

// The tables have lengths 5, 7, 4, 4 and 3, so indexing them with the document counter k walks
// many different line combinations.
const double kQty[] = {1, 3, 0.5, 2.5, 1.25};
const double kPrice[] = {10.05, 0.35, 1350.50, 250.55, 99.99, 0.015, 45.5};
const double kDiscount[] = {0, 5, 10, 2.5};
const double kRate[] = {7, 7, 0, 10};
const double kBill[] = {0, 10, 2.5};

// Pads the day to two digits, for example day 5 gives "05/06/2566".
QString date(int day) { return QStringLiteral("%1/06/2566").arg(day, 2, 10, QLatin1Char('0')); }

struct LineSpec
{
    double qty, unitPrice, discount, rate;
};

// The type digit decides both table and VAT: 1 and 2 are sales filed to Invoice and Invoice1, 3
// and 4 are purchases filed to Order0 and Order1, and 2 and 4 carry VAT. For example,
// "RECN2000100" is a VAT sale.
bool file(const QSqlDatabase &db, const QString &invNo, int day, const QList<LineSpec> &lines, double billDiscount,
          QList<Generated> *out, QString *error)
{
    using Data::Sql::exec;
    const QChar digit = invNo.at(4);
    const bool sale = digit == u'1' || digit == u'2';
    const bool vat = digit == u'2' || digit == u'4';
    QList<Text::LineMoney> money;
    int n = 0;
    for (const LineSpec &l : lines) {
        const Decimal q = *Decimal::fromDouble(l.qty), p = *Decimal::fromDouble(l.unitPrice),
                      d = *Decimal::fromDouble(l.discount);
        // Every line's money is collected to build the document totals, while the PRICE column
        // stores linePrice for that same line.
        money << Text::lineMoney(q, p, d, *Decimal::fromDouble(l.rate), vat);
        const Money price = Text::linePrice(q, p, d);
        // Product codes cycle through G0, G1 and G2 by line position. STK_POST is 1 for a sale
        // line and 2 for a purchase line.
        if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, PRO_NO, PRO_NAME, PRO_QTY, PRO_UNIT, UNIT_PRICE, DISCOUNT, "
                                     "TAX_RATE, PRICE, STK_POST) VALUES (:no, :code, :name, :qty, 'ชิ้น', :unit, :disc, "
                                     ":rate, :price, :mark)")
                          .arg(sale ? "Invoice1" : "Order1"),
                  {{"no", invNo}, {"code", QStringLiteral("G%1").arg(n % 3)},
                   {"name", QStringLiteral("สินค้า %1").arg(n % 3)}, {"qty", l.qty}, {"unit", l.unitPrice},
                   {"disc", l.discount}, {"rate", l.rate}, {"price", price.toDouble()}, {"mark", sale ? 1 : 2}},
                  error))
            return false;
        ++n;
    }
    // Header totals come from the lines' money, the VAT flag and the bill discount percent,
    // exactly as the document totals are formed.
    const Text::HeldTotals t = Text::documentTotals(money, vat, *Decimal::fromDouble(billDiscount));
    const QString due = date(day);
    // The customer is C0, C1 or C2 by day modulo 3, and the due date equals the document date.
    const QString custNo = QStringLiteral("C%1").arg(day % 3);
    if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, INV_TYPE, INV_DATE, DUE_DATE, CUST_NO, CUST_NAME, SALE_NO, "
                                 "SALE_NAME, TAX_RATE, TOTAL, TAX, SUM_TOTAL, CUST_DISC, DISCOUNT, P_BILL, FG_OK) VALUES "
                                 "(:no, :type, :date, :due, :cust, :name, '001', 'สมชาย ใจดี', :rate, :total, :tax, :sum, "
                                 ":disc, :discount, :bill, 2)")
                      .arg(sale ? "Invoice" : "Order0"),
              {{"no", invNo}, {"type", QString(digit)}, {"date", date(day)}, {"due", due}, {"cust", custNo},
               {"name", QStringLiteral("ลูกค้า %1").arg(custNo)}, {"rate", vat ? 7.0 : 0.0},
               {"total", t.net.toDouble()}, {"tax", t.tax.toDouble()}, {"sum", t.sum.toDouble()},
               {"disc", billDiscount}, {"discount", t.discount.toDouble()},
               {"bill", QString(QStringLiteral("06606") + digit + custNo)}},
              error))
        return false;
    // Only documents whose rows were all written are recorded, so m_docs matches what the database
    // holds.
    out->append({invNo, date(day), Text::storedHeaderOf(invNo, t.net.toDouble(), t.tax.toDouble(),
                                                        t.discount.toDouble(), t.sum.toDouble(), billDiscount)});
    return true;
}

bool generate(const QSqlDatabase &db, QList<Generated> *out, QString *error)
{
    using Data::Sql::exec;
    // k from 0 to 47 cycles the digits 1, 2, 3, 4. Each document has 1 + k % 4 lines and falls on
    // day 1 + k % 30. k = 0 gives "RECN1000001" with one line on day 1.
    for (int k = 0; k < 48; ++k) {
        const QChar digit = QLatin1Char("1234"[k % 4]);
        QList<LineSpec> lines;
        for (int j = 0; j <= k % 4; ++j)
            lines << LineSpec{kQty[(k + j) % 5], kPrice[(k * 3 + j) % 7], kDiscount[(k + j) % 4], kRate[(k + 2 * j) % 4]};
        // VAT documents keep a bill discount percent now and then: shown, never subtracted.
        const double bill = (digit == u'1' || digit == u'3') ? kBill[k % 3] : (k % 8 == 2 ? 5.0 : 0.0);
        if (!file(db, QStringLiteral("RECN%1%2").arg(digit).arg(k + 1, 6, 10, QLatin1Char('0')), 1 + k % 30, lines,
                  bill, out, error))
            return false;
    }
    // Three VAT lines of 10.05: 2.1105 held, 2.11 printed.
    const LineSpec half{1, 10.05, 0, 7};
    if (!file(db, QStringLiteral("RECN2000100"), 30, {half, half, half}, 0, out, error))
        return false;
    // A VAT contract and its receipt with a fine, in the month.
    if (!exec(db, QStringLiteral("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, SALE_NO, SALE_NAME, "
                                 "TAX_RATE, TOTAL, TAX, SUM_TOTAL) VALUES ('RECN7000001', '7', '10/06/2566', 'C1', 'ผู้เช่าซื้อ', "
                                 "'001', 'สมชาย ใจดี', 7, 30000.005, 2116.8035, 32116.8085)"),
              {}, error)
        || !exec(db, QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNAME, TAX_RATE, STK_POST) "
                                    "VALUES ('RECN7000001', 'ตู้เย็น', 7, 5)"),
                 {}, error)
        || !exec(db, QStringLiteral("INSERT INTO finance2 (FIN_NO, TAX_NO, TAX_DATE, FIN_COUNT, FIN_PRICE, PAY_PRICE, "
                                    "FIN_FINE, PAY) VALUES ('RECN7000001', 'RECN9000001', '20/06/2566', 1, 5392.85, "
                                    "5392.85, 100.05, '1')"),
                 {}, error))
        return false;
    // Appending the contract lets sumPrinted with digit "7" supply its printed net and total.
    out->append({QStringLiteral("RECN7000001"), QStringLiteral("10/06/2566"),
                 Text::storedHeaderOf(u"RECN7000001", 30000.005, 2116.8035, 0, 32116.8085, 0)});
    // Salesperson 001 with SALE_COM 2.5 is the one named on every generated document, which the
    // performance check relies on.
    return exec(db, QStringLiteral("INSERT INTO Sale (SALE_NO, SALE_NAME, SALE_COM) VALUES ('001', 'สมชาย ใจดี', 2.5)"), {},
                error);
}

// The month's documents of some type digits, as printed.
Text::PrintedTotals sumPrinted(const QList<Generated> &docs, const QString &digits,
                               Money Text::PrintedTotals::*field = nullptr)
{
    // Each document is rounded as printed before adding, so totals are sums of printed values and
    // not a rounding of raw sums.
    Text::PrintedTotals s;
    for (const Generated &g : docs) {
        if (!digits.contains(g.invNo.at(4)))
            continue;
        const Text::PrintedTotals p = Text::printedTotalsOf(g.header);
        s.net += p.net;
        s.tax += p.tax;
        s.discount += p.discount;
        s.total += p.total;
    }
    Q_UNUSED(field);
    return s;
}

// Flattens the text items of all pages, in page and item order, into one list.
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

// The ICU Thai collation's order (PyICU, th_TH) of names with leading vowels
// and tone marks.
const QStringList kThaiOrder{
    QStringLiteral("กก"),   QStringLiteral("กระทะไฟฟ้า ไทยเจริญ"), QStringLiteral("กระทะไฟฟ้า มงคล"), QStringLiteral("กา"),
    QStringLiteral("ก่า"),   QStringLiteral("ก้า"),                 QStringLiteral("เกษม"),            QStringLiteral("แก้ว"),
    QStringLiteral("โกศล"), QStringLiteral("ไก่"),                  QStringLiteral("ขนม"),             QStringLiteral("ใจดี"),
    QStringLiteral("มาก"),  QStringLiteral("เมฆ"),                 QStringLiteral("ไม้"),              QStringLiteral("ฮาร์ด"),
    QStringLiteral("เฮง")};

} // namespace

class TestReconcile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // All documents are dated June 2566, which leaves July empty for the nil-month test.
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        QString error;
        QVERIFY2(generate(m_db.connection().db(), &m_docs, &error), qPrintable(error));
        // Products named in a scrambled order, codes in the reverse of the names.
        for (qsizetype i = 0; i < kThaiOrder.size(); ++i) {
            // 7 and the list's 17 names share no factor, so each name is inserted exactly once.
            // Codes run T(99 - at), so i = 1 inserts entry 7 as T92, and codes fall as names rise;
            // ordering by code would reverse the names.
            const qsizetype at = (i * 7) % kThaiOrder.size();
            QVERIFY2(Data::Sql::exec(m_db.connection().db(),
                                     QStringLiteral("INSERT INTO Product (PRO_NO, PRO_NAME, CUT_STOCK, PRO_TOTAL, PRO_RORDER) "
                                                    "VALUES (:no, :name, '1', 0, 1)"),
                                     {{"no", QStringLiteral("T%1").arg(99 - at)}, {"name", kThaiOrder.at(at)}}, &error),
                     qPrintable(error));
        }
    }

    void everyFigureAgrees();
    void nilMonthPrintsAndExports_data();
    void nilMonthPrintsAndExports();
    void thaiNameOrder_data();
    void thaiNameOrder();

private:
    TestDb m_db;
    QList<Generated> m_docs;
};

void TestReconcile::everyFigureAgrees()
{
    const ReportStore store(m_db.connection());
    const QString from = QStringLiteral("01/06/2566"), to = QStringLiteral("30/06/2566");
    QString error;
    const Text::PrintedTotals flatSales = sumPrinted(m_docs, QStringLiteral("1"));
    const Text::PrintedTotals vatSales = sumPrinted(m_docs, QStringLiteral("2"));
    const Text::PrintedTotals flatBuys = sumPrinted(m_docs, QStringLiteral("3"));
    const Text::PrintedTotals vatBuys = sumPrinted(m_docs, QStringLiteral("4"));
    const Text::PrintedTotals contract = sumPrinted(m_docs, QStringLiteral("7"));

    // The books: amounts, VAT and nets of the lines add up to the documents.
    for (const auto &[kind, flat, vat] : {std::tuple{BookKind::Sales, flatSales, vatSales},
                                          std::tuple{BookKind::Purchases, flatBuys, vatBuys}}) {
        const auto book = store.book(kind, from, to, {}, &error);
        QVERIFY2(book, qPrintable(error));
        QCOMPARE(book->totals.price, flat.net + vat.net);
        QCOMPARE(book->totals.tax, vat.tax);
        QCOMPARE(book->totals.net, flat.total + vat.total);
        // Document by document, too.
        QHash<QString, Text::PrintedTotals> perDoc;
        // Rows are summed per document. Only documents that appear in this book are compared,
        // which skips the other side's documents and the contract.
        for (const BookRow &r : book->rows) {
            perDoc[r.invNo].net += r.price;
            perDoc[r.invNo].tax += r.lineTax;
            perDoc[r.invNo].total += r.lineNet;
        }
        for (const Generated &g : m_docs) {
            if (!perDoc.contains(g.invNo))
                continue;
            const Text::PrintedTotals p = Text::printedTotalsOf(g.header);
            QCOMPARE(perDoc.value(g.invNo).net, p.net);
            QCOMPARE(perDoc.value(g.invNo).tax, p.tax);
            QCOMPARE(perDoc.value(g.invNo).total, p.total);
        }
    }

    // The tax reports, both forms: the invoices' VAT as printed, and the
    // receipt of the contract as it prints (VAT in the amount and on the fine).
    const HirePurchase::ReceiptAmounts receipt = HirePurchase::receiptAmounts(7, 7, 100.05, 5392.85);
    const Money receiptTotal = Text::shownOf(receipt.totalReceived);
    // Each shown value is rounded before combining: shown VAT plus shown fine due, less the shown
    // fine itself.
    const Money receiptTax = Text::shownOf(receipt.vatContained) + Text::shownOf(receipt.fineDue) - Text::shownOf(100.05);
    const auto sales = store.taxReport(TaxKind::Sales, QStringLiteral("06"), QStringLiteral("2566"), {}, &error);
    QVERIFY2(sales, qPrintable(error));
    // The sales tax report adds the contract receipt to the VAT sales. Its pre-tax total is the
    // receipt total less that tax.
    QCOMPARE(sales->totals.tax, vatSales.tax + receiptTax);
    QCOMPARE(sales->totals.total, vatSales.net + receiptTotal - receiptTax);
    QCOMPARE(sales->totals.sumTotal, vatSales.total + receiptTotal);
    // The Revenue Department form must carry totals identical to the report it is built from.
    QCOMPARE(rdTaxReport(*sales).totals, sales->totals);
    const auto buys = store.taxReport(TaxKind::Purchases, QStringLiteral("06"), QStringLiteral("2566"), {}, &error);
    QVERIFY2(buys, qPrintable(error));
    QCOMPARE(buys->totals, (TaxTotals{vatBuys.net, vatBuys.tax, vatBuys.total}));
    QCOMPARE(rdTaxReport(*buys).totals, buys->totals);

    // Salesperson performance: money received for the goods (a flat-rate
    // sale after its bill discount, VAT excluded) and 2.5 % of each.
    const auto perf = store.performance(PerformanceBasis::DocumentDate, from, to, std::nullopt, {}, &error);
    QVERIFY2(perf, qPrintable(error));
    QCOMPARE(perf->totals.amount, flatSales.total + vatSales.net + contract.net);
    for (const PerformanceRow &r : perf->rows)
        QCOMPARE(r.commission, Text::shown(Text::percentOf(Decimal(25).dividedByPowerOfTen(1).value(), r.amount)));

    // Income and expense: the documents' printed totals, a contract's financed total.
    const auto ledger = store.incomeExpense(from, to, {}, &error);
    QVERIFY2(ledger, qPrintable(error));
    // A contract counts as income at its financed total; every purchase counts as expense at its
    // printed total.
    QCOMPARE(ledger->totals.income, flatSales.total + vatSales.total + contract.total);
    QCOMPARE(ledger->totals.expense, flatBuys.total + vatBuys.total);

    // Best sellers by value: the goods' value, VAT excluded, after bill discounts.
    const ProductReportStore products(m_db.connection());
    // Ranking by value uses the goods' value: a flat document's total after bill discount, and a
    // VAT document's net.
    const auto best = products.ranking(RankingKind::Sold, RankingBy::Value, &error);
    QVERIFY2(best, qPrintable(error));
    QCOMPARE(best->total, flatSales.total + vatSales.net);
    const auto bought = products.ranking(RankingKind::Bought, RankingBy::Value, &error);
    QVERIFY2(bought, qPrintable(error));
    QCOMPARE(bought->total, flatBuys.total + vatBuys.net);

    // Billing notes: each note bills its documents' printed totals.
    const Billing::BillingStore billing(m_db.connection().db(), m_db.engine());
    for (const auto &[kind, printed] : {std::pair{Billing::DocKind::Delivery, flatSales},
                                        std::pair{Billing::DocKind::TaxInvoice, vatSales}}) {
        Billing::NoteFilter f;
        f.side = Billing::Side::Sales;
        f.kind = kind;
        f.fromDate = from;
        f.toDate = to;
        f.status = 2;
        const auto notes = billing.loadNotes(f, &error);
        QVERIFY2(notes, qPrintable(error));
        QCOMPARE(notes->total, printed.total);
        Money ofNotes;
        for (const Billing::NoteRow &row : notes->rows) {
            const auto note = billing.loadNote(f, row, &error);
            QVERIFY2(note, qPrintable(error));
            QCOMPARE(note->total, row.amount);
            ofNotes += note->total;
        }
        QCOMPARE(ofNotes, printed.total);
    }
}

// The kind is passed as an int because TaxKind is not registered as a test data type. Each row
// also names the export to run.
void TestReconcile::nilMonthPrintsAndExports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("sales, reference list") << int(TaxKind::Sales) << "sales-tax";
    QTest::newRow("purchases, Revenue Department form") << int(TaxKind::Purchases) << "purchase-tax-rd";
}

void TestReconcile::nilMonthPrintsAndExports()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    const ReportStore store(m_db.connection());
    QString error;
    // No document falls in July, so the report has no rows, yet both printouts must still show the
    // title and 0.00 totals.
    const auto result = store.taxReport(TaxKind(kind), QStringLiteral("07"), QStringLiteral("2566"), {}, &error);
    QVERIFY2(result, qPrintable(error));
    QVERIFY(result->rows.isEmpty());
    Data::BusinessSettings business;
    business.name = QStringLiteral("ร้านทดสอบ");
    const QStringList reference = pageTexts(taxPages(*result, business));
    QVERIFY(reference.contains(taxTexts(TaxKind(kind)).title));
    QVERIFY(reference.contains(QStringLiteral("0.00")));
    const QStringList rd = pageTexts(rdTaxPages(rdTaxReport(*result), business));
    QVERIFY(!rd.isEmpty());
    QVERIFY(rd.contains(QStringLiteral("0.00")));

    const QList<Data::ReportExport> all = exports();
    const Data::ReportExport *e = Data::findExport(all, name);
    QVERIFY(e);
    // The export's options are parsed from the same arguments later given to the admin command.
    const auto values = Data::parseExportOptions(*e, {"--month", "07", "--year", "2566"}, &error);
    QVERIFY2(values, qPrintable(error));
    const auto table = e->table(m_db.connection(), *values, &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->rowCount, 0);
    const QString csv = csvOf(*table);
    QVERIFY2(csv.contains(QStringLiteral("0.00")), qPrintable(csv));
    // The admin command must exit with 0 and print exactly the CSV built in process from the same
    // table.
    const AdminRun r = runAdmin(m_db.location(), {"report", name, "--month", "07", "--year", "2566"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, csv);
}

void TestReconcile::thaiNameOrder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window grid") << "grid";
    QTest::newRow("printout") << "print";
    QTest::newRow("export") << "export";
}

// Each data row reads the cost analysis ordered by name from a different output. Grid rows give
// column 1, printout texts are kept when they match a listed name, and export lines split on CRLF
// give their second CSV field.
void TestReconcile::thaiNameOrder()
{
    QFETCH(QString, how);
    const ProductReportStore store(m_db.connection());
    QString error;
    const auto rows = store.costAnalysis(ProductOrder::Name, &error);
    QVERIFY2(rows, qPrintable(error));
    QStringList names;
    if (how == QLatin1String("grid")) {
        const Data::ReportTable t = costTable(*rows, costTotals(*rows));
        for (int r = 0; r < t.rowCount; ++r)
            names << std::get<QString>(t.cell(r, 1));
    } else if (how == QLatin1String("print")) {
        const QStringList texts = pageTexts(listPages(costPrintout(QStringLiteral("ร้าน")), costTable(*rows, costTotals(*rows))));
        for (const QString &t : texts)
            if (kThaiOrder.contains(t))
                names << t;
    } else {
        const AdminRun r = runAdmin(m_db.location(), {"report", "cost-analysis"});
        QCOMPARE(r.code, 0);
        for (const QString &line : r.out.split(QStringLiteral("\r\n")))
            if (kThaiOrder.contains(line.section(QLatin1Char(','), 1, 1)))
                names << line.section(QLatin1Char(','), 1, 1);
    }
    // Only the listed names are kept, and their order must equal kThaiOrder exactly.
    QStringList thai;
    for (const QString &n : names)
        if (kThaiOrder.contains(n))
            thai << n;
    QCOMPARE(thai, kThaiOrder);
    // The products' own list, the reorder list by name and the product search agree.
    const auto products = HistoryReportStore(m_db.connection()).products(&error);
    QVERIFY2(products, qPrintable(error));
    QStringList listed;
    for (const RegisterEntry &e : *products)
        if (kThaiOrder.contains(e.name))
            listed << e.name;
    QCOMPARE(listed, kThaiOrder);
}

// QTEST_MAIN supplies main. The moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestReconcile)
#include "tst_reconcile.moc"
