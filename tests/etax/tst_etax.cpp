/*
 * Tests the e-Tax export end to end against a test database that init() resets and refills with
 * seller details before each test. Each test inserts sales, hire-purchase contracts or installment
 * receipts through SQL, then calls Exporter::exportNumber, the window entry point issueFromWindow,
 * the window buttons or the velmora-admin tool. Every written pair goes through checkPair, which
 * validates the XML against the ETDA schema with xmllint, checks the PDF with qpdf and compares
 * the embedded attachment with the XML beside it. The XML is then flattened by fieldsOf into
 * path-keyed values for field-by-field comparison. Refusals are checked by their message and by
 * the output folder staying empty.
 */
#include "common/adminrun.h"
#include "common/externaltool.h"
#include "common/layoutcheck.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"

#include "data/appstate.h"
#include "data/sql.h"
#include "documents/tmobile.h"
#include "etax/etaxbutton.h"
#include "etax/etaxexport.h"
#include "etax/etaxmessages.h"
#include "hire_purchase/tfinance2.h"
#include "printing/forms/printjob.h"
#include "text/taxid.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Etax;

namespace {

// Every exported XML is validated against this schema; initTestCase fails at once if the file is
// absent, instead of each test failing inside xmllint.
const QString Schema = QStringLiteral(VELMORA_ETDA_DIR "/XMLSchemaV2/ETDA/data/standard/TaxInvoice_CrossIndustryInvoice_2p0.xsd");

// Appends the computed check digit to 12 digits, giving a 13-digit tax ID that the exporter should
// accept as valid.
QString validId(const QString &first12)
{
    return first12 + QString::number(Text::TaxIdCheckDigit(first12));
}

// Built once at start-up; the XML carries each ID followed by a five-digit branch, so SellerId
// becomes SellerId + "00000".
const QString SellerId = validId(QStringLiteral("010555512345"));
const QString BuyerId = validId(QStringLiteral("310990012345"));

// code stays -1 when the tool did not finish in time or did not exit normally, so any nonzero test
// treats both as failure.
struct ToolRun
{
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs a tool located by findTool and collects its exit code and both output streams once it ends.
ToolRun tool(const char *name, const QStringList &args)
{
    QProcess p;
    p.start(findTool(name), args);
    ToolRun r;
    // After 60 seconds the run gives up and returns the default result (code -1, empty output).
    if (!p.waitForFinished(60000))
        return r;
    // A crash yields -1 rather than an exit code, which carries no meaning after an abnormal exit.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, which then fail the attachment comparison in
    // checkPair.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every element's text under its path of local names below the root, in
// document order ("ExchangedDocument/ID").
QMultiMap<QString, QString> fieldsOf(const QByteArray &xml)
{
    // Keys drop the root element, so a document <Root><A><B x="1">t</B></A></Root> yields "A/B@x"
    // = "1" and "A/B" = "t"; whitespace-only text is skipped.
    QMultiMap<QString, QString> fields;
    QXmlStreamReader r(xml);
    QStringList path;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            path << r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                fields.insert(path.mid(1).join(u'/') + QStringLiteral("@") + a.name().toString(), a.value().toString());
        } else if (r.isCharacters() && !r.isWhitespace()) {
            fields.insert(path.mid(1).join(u'/'), r.text().toString());
        } else if (r.isEndElement()) {
            // Pops the element just closed, so siblings that follow get their own path rather than
            // one nested under it.
            path.removeLast();
        }
    }
    return fields;
}

// Repeated line items share one key; reversing puts the first item at index 0, so QStringList
// comparisons follow line order.
QStringList all(const QMultiMap<QString, QString> &f, const QString &key)
{
    QStringList values = f.values(key);
    std::reverse(values.begin(), values.end()); // QMultiMap gives the latest first
    return values;
}

// discount is a percentage of qty × unit, and rate is the VAT percentage stored on the line.
struct LineSpec
{
    QString code;
    QString name;
    double qty = 1;
    double unit = 0;
    double discount = 0;
    double rate = 7;
};

// A VAT sale (or a receipt, when receipt is set) and what its file must be.
struct Case
{
    QString number;
    QString term;
    QString card;
    double billDiscount = 0;
    QList<LineSpec> lines;
    // Left empty, the exporter picks the document type itself; the expected typeCode then reflects
    // its choice for the given term.
    std::optional<DocType> type;
    bool receipt = false;
    // typeCode and buyerScheme are the expected values of ExchangedDocument/TypeCode and the buyer
    // tax registration's schemeID attribute.
    QString typeCode;
    QString buyerScheme;
};

} // namespace

// Required so Case can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Case)

class TestEtax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void files_data();
    void files();
    void workedInvoice();
    void receiptWithAFine();
    void secondFileNeedsAReason();
    void refusals_data();
    void refusals();
    void windowButtonAsksForTheFolderAndTheReason();
    void buttonsBesideThePrintButtons();
    void monthOfDemoData();

private:
    // Logs the database error on failure so a failed QVERIFY(exec(...)) shows why.
    bool exec(const QString &sql, const Data::Sql::Binds &binds = {});
    void addCustomer(const QString &card);
    void addSale(const Case &c);
    void addReceipt();
    // A fresh Exporter per call, bound to the test connection and engine, so no state carries over
    // between exports in one test.
    Exporter exporter() { return Exporter(m_db.connection().db(), m_db.engine()); }
    // Written, valid against the schema, a sound PDF carrying the XML as it
    // stands beside it; the XML's bytes.
    QByteArray checkPair(const Outcome &o);

    // Reset in init before every test function, so each starts from the same data.
    TestDb m_db;
};

bool TestEtax::exec(const QString &sql, const Data::Sql::Binds &binds)
{
    QString error;
    const bool ok = Data::Sql::exec(m_db.connection().db(), sql, binds, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

void TestEtax::initTestCase()
{
    // Requires the schema and both tools up front, so a missing dependency fails the run once
    // here.
    VELMORA_START_TESTDB(m_db);
    QVERIFY2(QFileInfo::exists(Schema),
             qPrintable(QStringLiteral("the e-Tax schemas are missing: ") + QDir::cleanPath(Schema)));
    findTool("xmllint");
    findTool("qpdf");
}

void TestEtax::init()
{
    // Resets the database for each test, then sets the seller's name, tax ID, branch and address,
    // which every exported file carries.
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    // The seller address lines are expected joined in the XML, e.g. OF_ADD2 and OF_ADD4 become one
    // LineTwo separated by a space.
    QVERIFY(exec(QStringLiteral("update Orvansys set OF_NAME = :name, OF_TAXID = :id, OF_BRANCH = '00000', "
                                "OF_ADD1 = :a1, OF_ADD2 = :a2, OF_ADD4 = :a4, OF_ZIP = '10400', LINE1 = '0'"),
                 {{"name", QStringLiteral("บริษัท เวลโมรา จำกัด")}, {"id", SellerId},
                  {"a1", QStringLiteral("99/9 ถนนพหลโยธิน")}, {"a2", QStringLiteral("แขวงสามเสนใน เขตพญาไท")},
                  {"a4", QStringLiteral("กรุงเทพมหานคร")}}));
}

void TestEtax::addCustomer(const QString &card)
{
    // Deleting first lets one test call both addSale and addReceipt, each of which adds the same
    // customer 00012.
    QVERIFY(exec(QStringLiteral("delete from Customer where CUST_NO = '00012'")));
    // Without a card the branch is left null; files then expects the buyer ID "N/A" under scheme
    // OTHR.
    QVERIFY(exec(QStringLiteral("insert into Customer (CUST_NO, CUST_NAME, CUST_CARD, CUST_BRANCH, CUST_ADD1, CUST_ADD2, "
                                "CUST_ADD4, CUST_ZIP) values ('00012', :name, :card, :branch, :a1, :a2, :a4, '50000')"),
                 {{"name", QStringLiteral("ห้างหุ้นส่วนจำกัด สมใจการค้า")}, {"card", card},
                  {"branch", card.isEmpty() ? QString() : QStringLiteral("00003")},
                  {"a1", QStringLiteral("12 ถนนท่าแพ")}, {"a2", QStringLiteral("ตำบลช้างคลาน")},
                  {"a4", QStringLiteral("เชียงใหม่")}}));
}

void TestEtax::addSale(const Case &c)
{
    addCustomer(c.card);
    // Every sale is dated 15/03/2567 in the Buddhist era, which the XML shows as 2024-03-15, and
    // stores INV_TYPE '2' whatever its number.
    QVERIFY(exec(QStringLiteral("insert into Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, "
                                "CUST_CRE, CUST_DISC, TAX_RATE) values (:no, '2', '15/03/2567', '00012', :name, :card, "
                                ":term, :disc, 7)"),
                 {{"no", c.number}, {"name", QStringLiteral("ห้างหุ้นส่วนจำกัด สมใจการค้า")}, {"card", c.card},
                  {"term", c.term}, {"disc", c.billDiscount}}));
    int entry = 0;
    for (const LineSpec &l : c.lines) {
        // PRICE is stored after the line discount: the fan line, 2 × 150 less 10 %, stores 300 −
        // 30 = 270.
        const double gross = l.qty * l.unit;
        QVERIFY(exec(QStringLiteral("insert into Invoice1 (AUTO, INV_NO, PRO_NO, PRO_NAME, PRO_QTY, PRO_UNIT, UNIT_PRICE, "
                                    "DISCOUNT, TAX_RATE, PRICE) values (:auto, :no, :code, :name, :qty, :unit, :price, "
                                    ":disc, :rate, :amount)"),
                     {{"auto", ++entry}, {"no", c.number}, {"code", l.code}, {"name", l.name}, {"qty", l.qty},
                      {"unit", QStringLiteral("ชิ้น")}, {"price", l.unit}, {"disc", l.discount}, {"rate", l.rate},
                      {"amount", gross - gross * l.discount / 100}}));
    }
}

// A VAT contract whose first installment was paid late with a fine of 50
// baht before VAT; the second is still owed.
void TestEtax::addReceipt()
{
    // The contract and installment rows are keyed by HPVT7000001, while the receipt that gets
    // exported is the TAX_NO of the paid installment, HPRV9000001.
    addCustomer(BuyerId);
    QVERIFY(exec(QStringLiteral("insert into Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_CRE, "
                                "TAX_RATE) values ('HPVT7000001', '7', '15/01/2567', '00012', :name, :card, '1 ด.', 7)"),
                 {{"name", QStringLiteral("ห้างหุ้นส่วนจำกัด สมใจการค้า")}, {"card", BuyerId}}));
    // The contract: one item at 30000 over 12 installments of 2675.
    QVERIFY(exec(QStringLiteral("insert into Finance1 (INV_NO, FIN_PNO, FIN_PNAME, FIN_PRICE, FIN_PQTY, FIN_COUNT, "
                                "FIN_PRICEC, TAX_RATE, FIN_TOTAL, FIN_BEGIN) values ('HPVT7000001', 'P030', :name, 30000, 1, "
                                "12, 2675, 7, 30000, '15/02/2567')"),
                 {{"name", QStringLiteral("ตู้เย็น 2 ประตู")}}));
    const QString row = QStringLiteral(
        "insert into finance2 (FIN_NO, TAX_NO, TAX_DATE, FIN_COUNT, FIN_PRICE, PAY_PRICE, FIN_FINE, FIN_DATE, "
        "PAY_DATE, FIN_FG1, FIN_FG2, PAY) values ('HPVT7000001', :tax, :taxDate, :n, 2675, :paid, :fine, :due, "
        ":payDate, :status, '1', :pay)");
    // Installment 1, due 15/02/2567 and paid on 20/02/2567 with the 50 fine; its tax number and
    // tax date make it exportable.
    QVERIFY(exec(row, {{"tax", "HPRV9000001"}, {"taxDate", "20/02/2567"}, {"n", 1}, {"paid", 2675.0}, {"fine", 50.0},
                       {"due", "15/02/2567"}, {"payDate", "20/02/2567"}, {"status", "3"}, {"pay", "1"}}));
    // Installment 2 has an empty TAX_NO, so it has no receipt to export.
    QVERIFY(exec(row, {{"tax", ""}, {"taxDate", ""}, {"n", 2}, {"paid", 0.0}, {"fine", 0.0}, {"due", "15/03/2567"},
                       {"payDate", ""}, {"status", ""}, {"pay", "0"}}));
}

QByteArray TestEtax::checkPair(const Outcome &o)
{
    // A refusal is logged and yields empty bytes, so callers only need to check for an empty
    // result.
    if (!o.written) {
        qWarning("%s", qPrintable(o.refusal));
        return {};
    }
    // Both files must be named after the document number, e.g. SVAT2000001.xml and
    // SVAT2000001.pdf.
    if (QFileInfo(o.xmlPath).fileName() != o.number + QStringLiteral(".xml")
        || QFileInfo(o.pdfPath).fileName() != o.number + QStringLiteral(".pdf"))
        return {};
    // xmllint exits nonzero when the XML breaks the schema; its error text is logged.
    const ToolRun lint = tool("xmllint", {QStringLiteral("--noout"), QStringLiteral("--schema"), Schema, o.xmlPath});
    if (lint.code != 0) {
        qWarning("%s", qPrintable(lint.err));
        return {};
    }
    // qpdf --check reports problems on standard output, which is logged on failure.
    const ToolRun check = tool("qpdf", {QStringLiteral("--check"), o.pdfPath});
    if (check.code != 0) {
        qWarning("%s", check.out.constData());
        return {};
    }
    // qpdf writes the named attachment to standard output; it must match the XML file byte for
    // byte.
    const ToolRun attached = tool("qpdf", {QStringLiteral("--show-attachment=") + o.number + QStringLiteral(".xml"), o.pdfPath});
    const QByteArray xml = fileBytes(o.xmlPath);
    if (attached.code != 0 || attached.out != xml) {
        qWarning("the attachment differs from the XML beside the PDF");
        return {};
    }
    return xml;
}

void TestEtax::files_data()
{
    // Each row sets up one document and states the type code and buyer scheme its file must carry.
    QTest::addColumn<Case>("c");
    const LineSpec fan{QStringLiteral("P001"), QStringLiteral("พัดลมตั้งพื้น"), 2, 150, 10, 7};
    const LineSpec plug{QStringLiteral("P002"), QStringLiteral("ปลั๊กพ่วง"), 1, 99.5, 0, 7};
    // No product code, which exercises a line typed by hand rather than taken from the product
    // list.
    const LineSpec fitting{QString(), QStringLiteral("ค่าติดตั้งนอกสถานที่ (พิมพ์เอง)"), 1, 500, 0, 7};
    // An explicit type overrides the exporter's choice and expects code 388.
    QTest::newRow("tax invoice") << Case{QStringLiteral("SVAT2000001"), QStringLiteral("30 ว."), BuyerId, 0,
                                         {fan, plug}, DocType::TaxInvoice, false, QStringLiteral("388"),
                                         QStringLiteral("TXID")};
    // With no type given, the cash term 'สด' is expected to give T03, and a 5 % bill discount is
    // applied.
    QTest::newRow("receipt/tax invoice with a free-text line and a bill discount")
        << Case{QStringLiteral("SVAT2000002"), QStringLiteral("สด"), BuyerId, 5, {fan, fitting}, std::nullopt, false,
                QStringLiteral("T03"), QStringLiteral("TXID")};
    // With no type and the term '30 ว.' the expected code is T04; the empty card expects scheme
    // OTHR.
    QTest::newRow("delivery note/tax invoice to a buyer without a tax ID")
        << Case{QStringLiteral("SVAT2000003"), QStringLiteral("30 ว."), QString(), 0, {plug}, std::nullopt, false,
                QStringLiteral("T04"), QStringLiteral("OTHR")};
    // number is the installment's tax number, not the contract number; lines and term are unused
    // because addReceipt builds its own data.
    QTest::newRow("VAT installment receipt with a fine")
        << Case{QStringLiteral("HPRV9000001"), {}, BuyerId, 0, {}, std::nullopt, true, QStringLiteral("T03"),
                QStringLiteral("TXID")};
}

void TestEtax::files()
{
    QFETCH(Case, c);
    // receipt decides which set-up runs; for a receipt the other Case fields apart from the
    // expectations are ignored.
    if (c.receipt)
        addReceipt();
    else
        addSale(c);
    QTemporaryDir dir;
    ExportOptions options;
    options.folder = dir.path();
    options.type = c.type;
    // An empty result means refused, misnamed, invalid or with a mismatched attachment; checkPair
    // has already logged why.
    const QByteArray xml = checkPair(exporter().exportNumber(c.number, options));
    QVERIFY(!xml.isEmpty());
    const auto f = fieldsOf(xml);
    QCOMPARE(f.value("ExchangedDocument/TypeCode"), c.typeCode);
    // The document name must agree with the type code through typeName and typeFromCode.
    QCOMPARE(f.value("ExchangedDocument/Name"), typeName(*typeFromCode(c.typeCode)));
    // The scheme is read from the ID element's attribute, which fieldsOf keys with "@".
    QCOMPARE(f.value("SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/"
                     "SpecifiedTaxRegistration/ID@schemeID"),
             c.buyerScheme);
    // The branch as the customer register holds it.
    QCOMPARE(f.value("SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/BuyerTradeParty/"
                     "SpecifiedTaxRegistration/ID"),
             c.card.isEmpty() ? QStringLiteral("N/A") : c.card + QStringLiteral("00003"));
    // Every case, receipts included, is expected in baht.
    QCOMPARE(f.value("SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/InvoiceCurrencyCode"),
             QStringLiteral("THB"));
}

// SVAT2000001 by hand: 2 × 150.00 less 10 % is 270.00 (VAT 18.90), 1 × 99.50
// (VAT 6.965); the form prints 369.50, VAT 25.87 and 395.37.
void TestEtax::workedInvoice()
{
    Case c;
    c.number = QStringLiteral("SVAT2000001");
    c.term = QStringLiteral("30 ว.");
    c.card = BuyerId;
    c.lines = {{QStringLiteral("P001"), QStringLiteral("พัดลมตั้งพื้น"), 2, 150, 10, 7},
               {QStringLiteral("P002"), QStringLiteral("ปลั๊กพ่วง"), 1, 99.5, 0, 7}};
    addSale(c);
    QTemporaryDir dir;
    ExportOptions options;
    options.folder = dir.path();
    // Fixed so CreationDateTime can be compared exactly; the issue date still comes from the sale.
    options.now = QDateTime(QDate(2024, 3, 16), QTime(9, 30, 15));
    const QByteArray xml = checkPair(exporter().exportNumber(c.number, options));
    QVERIFY(!xml.isEmpty());
    const auto f = fieldsOf(xml);
    const QString doc = QStringLiteral("ExchangedDocument/");
    const QString agreement = QStringLiteral("SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/");
    const QString settlement = QStringLiteral("SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/");
    const QString sums = settlement + QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation/");
    const QString line = QStringLiteral("SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/");

    QCOMPARE(f.value(doc + "ID"), c.number);
    QCOMPARE(f.value(doc + "TypeCode"), QStringLiteral("T04"));
    QCOMPARE(f.value(doc + "Name"), QStringLiteral("ใบส่งของ/ใบกำกับภาษี"));
    // 15/03/2567 of the Buddhist era.
    QCOMPARE(f.value(doc + "IssueDateTime"), QStringLiteral("2024-03-15T00:00:00"));
    // Equals options.now, not the sale date.
    QCOMPARE(f.value(doc + "CreationDateTime"), QStringLiteral("2024-03-16T09:30:15"));
    QCOMPARE(f.value(agreement + "SellerTradeParty/Name"), QStringLiteral("บริษัท เวลโมรา จำกัด"));
    // The 13-digit seller ID followed by branch 00000 as init stored it.
    QCOMPARE(f.value(agreement + "SellerTradeParty/SpecifiedTaxRegistration/ID"), SellerId + QStringLiteral("00000"));
    QCOMPARE(f.value(agreement + "SellerTradeParty/PostalTradeAddress/LineTwo"),
             QStringLiteral("แขวงสามเสนใน เขตพญาไท กรุงเทพมหานคร"));
    QCOMPARE(f.value(agreement + "BuyerTradeParty/Name"), QStringLiteral("ห้างหุ้นส่วนจำกัด สมใจการค้า"));
    QCOMPARE(f.value(agreement + "BuyerTradeParty/SpecifiedTaxRegistration/ID"), BuyerId + QStringLiteral("00003"));
    QCOMPARE(f.value(agreement + "BuyerTradeParty/PostalTradeAddress/PostcodeCode"), QStringLiteral("50000"));

    QCOMPARE(all(f, line + "SpecifiedTradeProduct/ID"), (QStringList{"P001", "P002"}));
    QCOMPARE(all(f, line + "SpecifiedTradeProduct/Name"), (QStringList{"พัดลมตั้งพื้น", "ปลั๊กพ่วง"}));
    QCOMPARE(all(f, line + "SpecifiedLineTradeDelivery/BilledQuantity"), (QStringList{"2", "1"}));
    QCOMPARE(all(f, line + "SpecifiedLineTradeAgreement/GrossPriceProductTradePrice/ChargeAmount"),
             (QStringList{"150.00", "99.50"}));
    // Only the fan line has a discount, 10 % of 2 × 150 = 30.00, so the list has one entry rather
    // than one per line.
    QCOMPARE(all(f, line + "SpecifiedLineTradeSettlement/SpecifiedTradeAllowanceCharge/ActualAmount"),
             (QStringList{"30.00"}));
    // Line VAT rounds to two places: 99.50 × 7 % = 6.965 appears as 6.97.
    QCOMPARE(all(f, line + "SpecifiedLineTradeSettlement/ApplicableTradeTax/CalculatedAmount"),
             (QStringList{"18.90", "6.97"}));
    QCOMPARE(all(f, line + "SpecifiedLineTradeSettlement/SpecifiedTradeSettlementLineMonetarySummation/NetLineTotalAmount"),
             (QStringList{"270.00", "99.50"}));

    QCOMPARE(f.value(settlement + "ApplicableTradeTax/CalculatedRate"), QStringLiteral("7"));
    // 270.00 + 99.50 = 369.50 with no bill discount, so the basis equals the line total and the
    // allowance total is 0.00.
    QCOMPARE(f.value(settlement + "ApplicableTradeTax/BasisAmount"), QStringLiteral("369.50"));
    QCOMPARE(f.value(settlement + "ApplicableTradeTax/CalculatedAmount"), QStringLiteral("25.87"));
    QCOMPARE(f.value(sums + "LineTotalAmount"), QStringLiteral("369.50"));
    QCOMPARE(f.value(sums + "AllowanceTotalAmount"), QStringLiteral("0.00"));
    QCOMPARE(f.value(sums + "TaxBasisTotalAmount"), QStringLiteral("369.50"));
    QCOMPARE(f.value(sums + "TaxTotalAmount"), QStringLiteral("25.87"));
    QCOMPARE(f.value(sums + "GrandTotalAmount"), QStringLiteral("395.37"));

    // The PDF names its part of PDF/A and the attachment; both stay readable
    // in the file (metadata is never compressed).
    const QByteArray pdf = fileBytes(dir.filePath(c.number + QStringLiteral(".pdf")));
    // Checked as raw bytes, which works because the existing comment notes these parts stay
    // uncompressed in the file.
    for (const char *expected : {"<pdfaid:part>3</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
                                 "<fx:DocumentType>T04</fx:DocumentType>",
                                 "<fx:DocumentFileName>SVAT2000001.xml</fx:DocumentFileName>",
                                 "/AFRelationship /Source", "/Subtype /text#2fxml"})
        QVERIFY2(pdf.contains(expected), expected);

    // The same figures as the delivery/tax invoice button prints.
    const Forms::Preparation printed = Forms::prepareForm(m_db.connection().db(), Forms::PrintRequest{c.number, 2, 1});
    // The print path must yield a form, otherwise the comparisons below would dereference nothing.
    QVERIFY(printed.form);
    // The printed amounts may carry thousands separators, which the XML never has, so commas are
    // removed before comparing.
    auto printedFigure = [&](Forms::TotalRole role) {
        return QString(printed.form->content.total(role)->amount).remove(u',');
    };
    QCOMPARE(f.value(sums + "LineTotalAmount"), printedFigure(Forms::TotalRole::Sum));
    QCOMPARE(f.value(sums + "TaxTotalAmount"), printedFigure(Forms::TotalRole::Tax));
    QCOMPARE(f.value(sums + "GrandTotalAmount"), printedFigure(Forms::TotalRole::Grand));
}

// 2,675.00 paid with its VAT inside (175.00) and a fine of 50.00 with 3.50
// VAT on it: the receipt prints VAT 178.50 and 2,728.50 received.
void TestEtax::receiptWithAFine()
{
    // The receipt is looked up by its tax number, not by the contract.
    addReceipt();
    QTemporaryDir dir;
    ExportOptions options;
    options.folder = dir.path();
    const QByteArray xml = checkPair(exporter().exportNumber(QStringLiteral("HPRV9000001"), options));
    QVERIFY(!xml.isEmpty());
    const auto f = fieldsOf(xml);
    const QString line = QStringLiteral("SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/");
    const QString settle = line + QStringLiteral("SpecifiedLineTradeSettlement/");
    const QString sums = QStringLiteral("SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/"
                                        "SpecifiedTradeSettlementHeaderMonetarySummation/");
    // The issue date is the installment's TAX_DATE, 20/02/2567, not the contract date.
    QCOMPARE(f.value("ExchangedDocument/IssueDateTime"), QStringLiteral("2024-02-20T00:00:00"));
    QCOMPARE(all(f, line + "SpecifiedTradeProduct/Name"),
             (QStringList{"ค่างวดที่ 1 สัญญาเลขที่ HPVT7000001 ตู้เย็น 2 ประตู", "ค่าปรับชำระล่าช้า งวดที่ 1"}));
    // 2675 includes VAT: 2675 × 7 / 107 = 175.00, leaving 2500.00; the fine line is 50.00 with
    // 3.50 VAT added on top.
    QCOMPARE(all(f, settle + "ApplicableTradeTax/BasisAmount"), (QStringList{"2500.00", "50.00"}));
    QCOMPARE(all(f, settle + "ApplicableTradeTax/CalculatedAmount"), (QStringList{"175.00", "3.50"}));
    // 2500.00 + 50.00.
    QCOMPARE(f.value(sums + "TaxBasisTotalAmount"), QStringLiteral("2550.00"));
    QCOMPARE(f.value(sums + "TaxTotalAmount"), QStringLiteral("178.50"));
    // 2550.00 + 178.50 = 2728.50, matching the total the existing comment gives for the receipt.
    QCOMPARE(f.value(sums + "GrandTotalAmount"), QStringLiteral("2728.50"));
}

void TestEtax::secondFileNeedsAReason()
{
    Case c;
    c.number = QStringLiteral("SVAT2000005");
    c.term = QStringLiteral("สด");
    c.card = BuyerId;
    c.lines = {{QStringLiteral("P002"), QStringLiteral("ปลั๊กพ่วง"), 3, 99.5, 0, 7}};
    addSale(c);
    QTemporaryDir dir;
    ExportOptions options;
    options.folder = dir.path();
    // This time is what the refusal later quotes as the first issue.
    options.now = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    QVERIFY(!checkPair(exporter().exportNumber(c.number, options)).isEmpty());

    QTemporaryDir second;
    options.folder = second.path();
    // A later time in a new, empty folder, so any file the second attempt wrote would show up
    // there.
    options.now = QDateTime(QDate(2024, 3, 20), QTime(11, 0));
    // No reason is set yet, so the repeat export must be refused and flagged as needing one.
    const Outcome refused = exporter().exportNumber(c.number, options);
    QVERIFY(!refused.written);
    QVERIFY(refused.needsReason);
    QCOMPARE(refused.refusal, Messages::alreadyIssued(c.number, QStringLiteral("2024-03-15T10:00:00")));
    // A refusal must leave the folder untouched.
    QVERIFY(QDir(second.path()).isEmpty());

    // With a reason supplied, the same number is written again as a replacement.
    options.reason = QStringLiteral("แก้ที่อยู่ผู้ซื้อ");
    const QByteArray xml = checkPair(exporter().exportNumber(c.number, options));
    QVERIFY(!xml.isEmpty());
    const auto f = fieldsOf(xml);
    QCOMPARE(f.value("ExchangedDocument/Purpose"), options.reason);
    // The replacement's purpose code, with the given reason as its Purpose text.
    QCOMPARE(f.value("ExchangedDocument/PurposeCode"), QStringLiteral("TIVC99"));
    const QString ref = QStringLiteral("SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/AdditionalReferencedDocument/");
    QCOMPARE(f.value(ref + "IssuerAssignedID"), c.number);
    // The referenced document is the first issue: the same number, type code T03 as a cash sale
    // gets, and the sale's own date.
    QCOMPARE(f.value(ref + "ReferenceTypeCode"), QStringLiteral("T03"));
    QCOMPARE(f.value(ref + "IssueDateTime"), QStringLiteral("2024-03-15T00:00:00"));
}

void TestEtax::refusals_data()
{
    // settings is optional SQL run after the sale is added, and card is the buyer's tax ID for
    // that sale.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("refusal");
    // Each row adds a sale whose fifth character of the number differs from the accepted SVAT2
    // numbers, except where settings or card change instead.
    QTest::newRow("cash sale without VAT") << "SALE1000001" << QString() << BuyerId << Messages::notVatDocument();
    QTest::newRow("hire-purchase contract") << "HPVT7000009" << QString() << BuyerId << Messages::contractNotInvoice();
    // Clears the seller's tax ID after init set it.
    QTest::newRow("seller without a tax ID") << "SVAT2000001" << "update Orvansys set OF_TAXID = ''" << BuyerId
                                             << Messages::sellerTaxIdMissing();
    // BuyerId's first 12 digits with a final 0; the row relies on 0 not being their check digit.
    QTest::newRow("buyer tax ID with a wrong check digit")
        << "SVAT2000001" << QString() << QStringLiteral("3109900123450")
        << Messages::buyerTaxIdInvalid(QStringLiteral("3109900123450"));
    // The number asked for is never inserted; refusals adds SVAT2000001 instead so the table is
    // not empty.
    QTest::newRow("no such number") << "SVAT2999999" << QString() << BuyerId << Messages::notFound("SVAT2999999");
}

void TestEtax::refusals()
{
    QFETCH(QString, number);
    QFETCH(QString, settings);
    QFETCH(QString, card);
    QFETCH(QString, refusal);
    Case c;
    // Maps the missing number to an existing sale, so the refusal comes from the lookup and not
    // from an empty table.
    c.number = number == QLatin1String("SVAT2999999") ? QStringLiteral("SVAT2000001") : number;
    c.card = card;
    c.lines = {{QStringLiteral("P002"), QStringLiteral("ปลั๊กพ่วง"), 1, 99.5, 0, 7}};
    addSale(c);
    // Runs after addSale and init, so it overrides their values.
    if (!settings.isEmpty())
        QVERIFY(exec(settings));
    QTemporaryDir dir;
    ExportOptions options;
    options.folder = dir.path();
    const Outcome o = exporter().exportNumber(number, options);
    QVERIFY(!o.written);
    QCOMPARE(o.refusal, refusal);
    // No refusal may leave a partial file behind.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestEtax::windowButtonAsksForTheFolderAndTheReason()
{
    addReceipt();
    QTemporaryDir dir;
    // Replaces the folder dialog; it must be cleared before the test ends because it captures dir
    // by reference.
    setFolderChooser([&](QWidget *, const QString &) { return dir.path(); });
    // Records every message and input prompt, and answers input prompts from inputAnswers.
    ScriptedPrompt prompt;
    const Outcome first = issueFromWindow(QStringLiteral("HPRV9000001"), nullptr);
    QVERIFY2(first.written, qPrintable(first.refusal));
    // A first issue asks nothing and reports the two file names and the folder in native
    // separators.
    QCOMPARE(prompt.messages, QStringList{Messages::written(QStringLiteral("HPRV9000001.pdf"),
                                                            QStringLiteral("HPRV9000001.xml"),
                                                            QDir::toNativeSeparators(dir.path()))});
    prompt.clear();
    // The queued answer is taken as the reason for the repeat issue.
    prompt.inputAnswers.enqueue(QStringLiteral("ใบเสร็จชำรุด"));
    const Outcome second = issueFromWindow(QStringLiteral("HPRV9000001"), nullptr);
    QVERIFY2(second.written, qPrintable(second.refusal));
    // The repeat issue asks once for a reason, with the label naming the number.
    QCOMPARE(prompt.inputs, QStringList{Messages::reasonLabel(QStringLiteral("HPRV9000001"))});
    // The reissued pair must still be complete and valid.
    QVERIFY(!checkPair(second).isEmpty());
    // Cancelled: nothing more is written, nothing is said.
    prompt.clear();
    // No answer is queued this time, which the prompt treats as cancelling the reason.
    const Outcome third = issueFromWindow(QStringLiteral("HPRV9000001"), nullptr);
    QVERIFY(!third.written);
    QVERIFY(prompt.messages.isEmpty());
    // Restores the default chooser so later tests do not reach the destroyed dir.
    setFolderChooser({});
}

// The windows hand the number they show to the hook the program sets; the
// button shows only where a tax invoice can come from.
void TestEtax::buttonsBesideThePrintButtons()
{
    Case c;
    c.number = QStringLiteral("SVAT2000001");
    c.card = BuyerId;
    c.lines = {{QStringLiteral("P002"), QStringLiteral("ปลั๊กพ่วง"), 1, 99.5, 0, 7}};
    addSale(c);
    addReceipt();
    ScriptedPrompt prompt;
    QStringList asked;
    // Records each number handed over instead of exporting, so clicks produce no messages.
    auto hook = [&](const QString &number, QWidget *) { asked << number; };
    // The e-Tax button must be hidden for docMode 1 and shown and enabled for docMode 2.
    for (int mode : {1, 2}) {
        App::AppState state;
        state.setUserLevel(1);
        state.docMode = mode;
        Tmobile w(state);
        w.setEtaxHook(hook);
        w.resize(1000, 680);
        w.show();
        // Both windows are expected to name the button "etax".
        auto *button = w.findChild<QPushButton *>(QStringLiteral("etax"));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), mode == 2);
        if (mode == 2) {
            QVERIFY(button->isEnabled());
            // Checks the layout at several sizes with the button present, so it must not overlap
            // or clip other widgets.
            const QStringList found = LayoutCheck::problemsAtSizes(&w, QStringLiteral("e-Tax"));
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            button->click();
        }
    }
    App::AppState state;
    // Opens the payment window on the contract from addReceipt, whose paid installment carries
    // HPRV9000001.
    state.payMode = QStringLiteral("7");
    state.lastContractNo = QStringLiteral("HPVT7000001");
    HirePurchase::Tfinance2 pay(state);
    pay.setEtaxHook(hook);
    pay.resize(pay.minimumSizeHint().expandedTo(QSize(1100, 640)));
    pay.show();
    // Gives the event loop a moment so the window can load and settle before the button is looked
    // up.
    QTest::qWait(10);
    auto *button = pay.findChild<QPushButton *>(QStringLiteral("etax"));
    QVERIFY(button && button->isVisible() && button->isEnabled());
    const QStringList found = LayoutCheck::problemsAtSizes(&pay, QStringLiteral("e-Tax"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    button->click();
    // One number from the mode 2 sale window and one from the payment window, in click order.
    QCOMPARE(asked, (QStringList{"SVAT2000001", "HPRV9000001"}));
    // The hook takes the place of the export, so nothing is shown to the user.
    QVERIFY(prompt.messages.isEmpty());
}

// One pair per VAT sale and VAT installment receipt of the month, and nothing
// for the rest, through velmora-admin as a user runs it.
void TestEtax::monthOfDemoData()
{
    // Empties the customer table before the demo generator fills the database.
    QVERIFY(exec(QStringLiteral("delete from Customer")));
    // Generates 240 documents and 40 contracts through the admin tool, as a user would run it.
    const AdminRun demo = runAdmin(m_db.location(), {QStringLiteral("demo"), QStringLiteral("--documents"),
                                                     QStringLiteral("240"), QStringLiteral("--contracts"),
                                                     QStringLiteral("40")});
    QVERIFY2(demo.code == 0, qPrintable(demo.err));
    // Reapplies the seller's tax ID and branch after the demo run, since the export refuses
    // without a seller tax ID.
    QVERIFY(exec(QStringLiteral("update Orvansys set OF_TAXID = :id, OF_BRANCH = '00000'"), {{"id", SellerId}}));
    // The month with the most VAT receipts.
    QString error;
    const QSqlDatabase db = m_db.connection().db();
    // substr(…, 4, 7) of a dd/mm/yyyy date gives mm/yyyy, e.g. '20/02/2567' → '02/2567'; ties in
    // the count go to the smaller month string.
    const auto busiest = Data::Sql::scalar(db, QStringLiteral(
        "SELECT substr(TAX_DATE, 4, 7) FROM finance2 WHERE TAX_NO <> '' AND substr(FIN_NO, 5, 1) = '7' "
        "GROUP BY substr(TAX_DATE, 4, 7) ORDER BY count(*) DESC, substr(TAX_DATE, 4, 7) LIMIT 1"), {}, &error);
    QVERIFY2(busiest && busiest->isValid(), qPrintable(error));
    // Split below as left(2) for the month ('02') and mid(3) for the year ('2567').
    const QString monthYear = busiest->toString(); // mm/yyyy, Buddhist era
    auto numbers = [&](const QString &sql) {
        QStringList out;
        // Values are trimmed so padded numbers still match the file names and the tool's output.
        auto q = Data::Sql::run(db, sql, {{"my", monthYear}}, &error);
        while (q && q->next())
            out << q->value(0).toString().trimmed();
        return out;
    };
    // Sales whose number has '2' as its fifth character, plus installment receipts of contracts
    // with '7' there; UNION drops duplicate numbers.
    const QStringList vat = numbers(QStringLiteral(
        "SELECT INV_NO FROM Invoice WHERE substr(INV_DATE, 4, 7) = :my AND substr(INV_NO, 5, 1) = '2' "
        "UNION SELECT TAX_NO FROM finance2 WHERE substr(TAX_DATE, 4, 7) = :my AND TAX_NO <> '' "
        "AND substr(FIN_NO, 5, 1) = '7'"));
    // Everything else of the same month that has a number, expected to be reported as refused.
    const QStringList rest = numbers(QStringLiteral(
        "SELECT INV_NO FROM Invoice WHERE substr(INV_DATE, 4, 7) = :my AND substr(INV_NO, 5, 1) <> '2' "
        "UNION SELECT TAX_NO FROM finance2 WHERE substr(TAX_DATE, 4, 7) = :my AND TAX_NO <> '' "
        "AND substr(FIN_NO, 5, 1) <> '7'"));
    // A month with nothing to export would make the comparisons below pass vacuously.
    QVERIFY(!vat.isEmpty());

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("e-tax"));
    // The month and year are passed as the tool takes them; out does not exist yet, so the tool
    // itself must create it.
    const AdminRun run = runAdmin(m_db.location(), {QStringLiteral("etax"), QStringLiteral("--month"), monthYear.left(2),
                                                    QStringLiteral("--year"), monthYear.mid(3), QStringLiteral("--output"),
                                                    out});
    QVERIFY2(run.code == 0, qPrintable(run.err + run.out));
    QStringList expected;
    for (const QString &no : vat)
        expected << no + QStringLiteral(".pdf") << no + QStringLiteral(".xml");
    // Sorted to match the name-ordered directory listing, so exactly one PDF and one XML per VAT
    // number and no other file may appear.
    expected.sort();
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), expected);
    for (const QString &no : vat)
        QVERIFY2(run.out.contains(QStringLiteral("written: ") + no), qPrintable(no));
    for (const QString &no : rest)
        QVERIFY2(run.out.contains(QStringLiteral("refused: ") + no), qPrintable(no));
    // Every pair is sound, not just present.
    for (const QString &no : vat) {
        // Builds the Outcome the exporter would have returned, so checkPair can validate files
        // written by the separate process.
        Outcome o;
        o.number = no;
        o.written = true;
        o.pdfPath = QDir(out).filePath(no + QStringLiteral(".pdf"));
        o.xmlPath = QDir(out).filePath(no + QStringLiteral(".xml"));
        QVERIFY2(!checkPair(o).isEmpty(), qPrintable(no));
    }
}

QTEST_MAIN(TestEtax)
#include "tst_etax.moc"
