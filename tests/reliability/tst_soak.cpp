#include "billing/billingrules.h"
#include "billing/billingstore.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/dialect.h"
#include "documents/fixtures.h"
#include "documents/totals.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/paymentcontroller.h"
#include "hire_purchase/paymentrepository.h"
#include "registers/stockstore.h"
#include "reports/amounts.h"
#include "reports/reportstore.h"
#include "text/thaitext.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

using namespace Documents;
using namespace Fixtures;

namespace {

constexpr int kProducts = 30;

QString productCode(int i) { return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')); }

// What the test itself filed, to compare the stored state with.
struct Filed
{
    int mode = 0;
    QString custNo;
    QString dueDate;
    int fgOk = 0;
    int fgBill = 0;
    std::map<QString, double> quantities;  // per product code
};

// A contract the test filed and what it then received on it.
struct FiledContract
{
    QString number;
    QString product;
    double taxRate = 0;
    QString custName;
    int paidRows = 0;
};

// Output VAT of one month as the sales tax report must add it up.
struct MonthTax
{
    Text::Money total, tax;
};

} // namespace

// A long run of documents through the document window's controller: sales
// and purchases under both tax regimes, edits, documents marked billed
// through the repository and notes collected through the billing store;
// hire-purchase contracts of both kinds with installments received through
// the payment window's controller. After it, stock, the billing notes'
// totals, the monthly tax sums and the sales tax report must agree with sums
// taken straight from the lines and the receipts. The number of documents
// is VELMORA_SOAK_DOCUMENTS (default 3000); bigger runs are manual.
class TestSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void documentsEditsAndBillingAgree();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    bool fileNew(DocumentController &c, int mode, int i, QRandomGenerator &random, Filed *filed);
    void collectNotes(std::map<QString, Filed> &filed);
    void checkStock(const std::map<QString, Filed> &filed);
    void checkAmountsFromLines();
    void checkBillingAndTax(const std::map<QString, Filed> &filed);
    bool fileContract(HirePurchase::ContractRepository &repo, int i, QRandomGenerator &random);
    void receiveInstallments(QRandomGenerator &random);
    void checkSalesTaxReport(const std::map<QString, Filed> &filed);

    TestDb m_db;
    QList<FiledContract> m_contracts;
    std::map<QString, MonthTax> m_receiptTax;  // yyyymm of the receipt date
    ScriptedPrompt m_prompt;
    std::map<QString, double> m_carried;
    std::map<QString, Totals> m_fromLines;  // per document, from its lines
};

void TestSoak::initTestCase()
{
    VELMORA_START_TESTDB(m_db);
    QVERIFY(addParty(db(), "Customer", "00012", "ร้านสมศักดิ์การค้า", "30 ว."));
    QVERIFY(addParty(db(), "Customer", "00020", "บริษัท ทองดี จำกัด", "สด"));
    QVERIFY(addParty(db(), "Customer", "00030", "ห้างหุ้นส่วน มั่นคง", "1 ด."));
    QVERIFY(addParty(db(), "Supply", "00012", "บริษัท ค้าส่งไทย จำกัด", "สด"));
    QVERIFY(addParty(db(), "Supply", "00040", "โรงงานสยาม", "2 ด."));
    QVERIFY(addSalesperson(db(), "001", "สมชาย ใจดี"));
    for (int i = 1; i <= kProducts; ++i) {
        // Enough stock that no sale is refused; prices with odd satang.
        const double carried = 100000 + i;
        QVERIFY(addProduct(db(), productCode(i), QStringLiteral("สินค้า %1").arg(i), 10.25 * i + 0.33, 7.5 * i,
                           carried, "1", i % 3 == 0 ? 0 : 7));
        m_carried[productCode(i)] = carried;
    }
}

bool TestSoak::fileNew(DocumentController &c, int mode, int i, QRandomGenerator &random, Filed *filed)
{
    const bool purchase = mode == 3 || mode == 4;
    const QStringList parties = purchase ? QStringList{"00012", "00040"} : QStringList{"00012", "00020", "00030"};
    if (!c.add())
        return false;
    filed->mode = mode;
    filed->custNo = parties.at(i % parties.size());
    if (c.enterPartyCode(filed->custNo) != PartyCodeResult::Found)
        return false;
    c.setSalesperson("001");
    const QString date = QStringLiteral("%1/%2/2568").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + (i / 7) % 12, 2, 10, QLatin1Char('0'));
    if (!c.dateEntered(date))
        return false;
    const int lines = 1 + int(random.bounded(4));
    for (int l = 0; l < lines; ++l) {
        const QString code = productCode(1 + int(random.bounded(kProducts)));
        const int qty = 1 + int(random.bounded(5));
        if (!c.beginNewLine())
            return false;
        c.lineEntry().codeText = code;
        if (!c.lookupProduct())
            return false;
        c.lineEntry().quantityText = QString::number(qty);
        c.quantityConfirmed();
        if (!c.acceptLine())
            return false;
        filed->quantities[code] += qty;
    }
    return true;
}

void TestSoak::documentsEditsAndBillingAgree()
{
    const int total = qEnvironmentVariableIntValue("VELMORA_SOAK_DOCUMENTS") > 0
        ? qEnvironmentVariableIntValue("VELMORA_SOAK_DOCUMENTS")
        : 3000;
    DocumentRepository repo(db(), m_db.engine());
    std::map<int, std::unique_ptr<DocumentController>> windows;
    for (int mode : {1, 2, 3, 4}) {
        windows[mode] = std::make_unique<DocumentController>(mode, 1, repo);
        QVERIFY(windows[mode]->activate());
    }
    QRandomGenerator random(2026);
    HirePurchase::ContractRepository contracts(db(), m_db.engine());
    std::map<QString, Filed> filed;
    int edits = 0, billingChanges = 0;
    for (int i = 0; i < total; ++i) {
        if (i % 20 == 5)
            QVERIFY(fileContract(contracts, i, random));
        const int pick = i % 10;
        const int mode = pick < 4 ? 1 : pick < 7 ? 2 : pick < 9 ? 4 : 3;
        DocumentController &c = *windows[mode];
        Filed f;
        QVERIFY2(fileNew(c, mode, i, random, &f), qPrintable(m_prompt.messages.join('|')));
        QVERIFY2(c.save().saved, qPrintable(m_prompt.messages.join('|')));
        const QString number = c.currentNumber();
        f.dueDate = c.document().header().dueDate;
        f.fgOk = c.document().header().fgOk;

        if (i % 10 == 3) {
            // An edit: the first line's quantity typed again in the grid.
            QVERIFY(c.edit());
            const LineValues first = c.document().line(0);
            const int qty = 1 + int(random.bounded(9));
            QVERIFY(c.setCell(0, 3, QString::number(qty)));
            QVERIFY2(c.save().saved, qPrintable(m_prompt.messages.join('|')));
            f.quantities[first.proNo] += qty - first.proQty;
            ++edits;
        }
        if (i % 7 == 2) {
            // Billing: billed and awaiting payment, or paid, as the billing
            // windows file it through the repository.
            std::optional<Document> doc;
            QVERIFY(repo.load(c.mode(), number, &doc) && doc);
            const bool paid = i % 2 == 0;
            doc->header().fgOk = paid ? 1 : 2;
            doc->header().fgBill = paid ? 0 : 1;
            const SaveResult r = repo.save(c.mode(), c.head(), *doc, std::nullopt);
            QVERIFY2(r.status == SaveStatus::Saved, qPrintable(r.error));
            f.fgOk = doc->header().fgOk;
            f.fgBill = doc->header().fgBill;
            ++billingChanges;
        }
        filed[number] = f;
    }
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));
    QCOMPARE(int(filed.size()), total);
    QVERIFY(edits > 0 && billingChanges > 0);

    receiveInstallments(random);
    QVERIFY(!m_contracts.isEmpty() && !m_receiptTax.empty());

    collectNotes(filed);
    checkStock(filed);
    checkAmountsFromLines();
    checkBillingAndTax(filed);
    checkSalesTaxReport(filed);
}

// A contract of either kind on a random product, dated in the run's year,
// as the hire-purchase window's Process makes it.
bool TestSoak::fileContract(HirePurchase::ContractRepository &repo, int i, QRandomGenerator &random)
{
    using namespace HirePurchase;
    const bool vat = (i / 20) % 2 == 0;
    FiledContract f;
    f.product = productCode(1 + int(random.bounded(kProducts)));
    f.taxRate = vat ? 7 : 0;
    f.custName = QStringLiteral("ร้านสมศักดิ์การค้า");
    TermInputs in;
    in.mode = vat ? VatMode : FlatRateMode;
    in.price = 5000 + 37.25 * int(random.bounded(400));
    in.downRate = 10;
    in.interestRate = 1 + int(random.bounded(15));
    in.taxRate = f.taxRate;
    in.count = 3 + int(random.bounded(10));
    deriveAmounts(in, Choices{});
    const auto terms = processTerms(in);
    if (!terms)
        return false;
    const QDate date(2025, 1 + (i / 20) % 6, 1 + i % 28);
    ContractDraft d;
    d.mode = in.mode;
    d.date = Text::ThaiDate(date);
    d.customer.code = QStringLiteral("00012");
    d.customer.name = f.custName;
    d.saleNo = QStringLiteral("001");
    d.headerRate = f.taxRate;
    d.period = QStringLiteral("1 ด.");
    d.product.code = f.product;
    d.inputs = in;
    d.firstDue = Text::ThaiDate(date.addMonths(1));
    const QString head = vat ? QStringLiteral("HPVT7") : QStringLiteral("HPFR6");
    const HirePurchase::ContractSaveResult r = repo.save(head, contractFrom(d, *terms), head + QStringLiteral("000001"));
    if (r.status != HirePurchase::SaveStatus::Saved)
        return false;
    f.number = r.number;
    m_contracts << f;
    return true;
}

// Installments paid on their due dates through the payment window's
// controller, some with a fine, some short, a few receipts voided; the
// receipts of VAT contracts are what the sales tax report adds to its month.
void TestSoak::receiveInstallments(QRandomGenerator &random)
{
    using namespace HirePurchase;
    PaymentRepository repo(db(), m_db.engine());
    PaymentController windows[2] = {PaymentController(6, repo), PaymentController(7, repo)};
    for (PaymentController &w : windows)
        QVERIFY(w.activate(QString()));
    for (FiledContract &f : m_contracts) {
        PaymentController &w = windows[f.taxRate > 0 ? 1 : 0];
        QVERIFY(w.showContract(f.number));
        const int rows = int(w.rows().size());
        const int upTo = int(random.bounded(rows));
        for (int row = 0; row <= upTo; ++row) {
            w.setCurrentRow(row);
            const PaymentRow due = *w.row();
            if (due.due <= 0)
                continue;
            const bool late = random.bounded(5) == 0;
            const bool shortPaid = !late && random.bounded(8) == 0;
            const double fine = late ? 50.0 * (1 + random.bounded(3)) : 0;
            const double paid = shortPaid ? std::round(due.due / 2) : due.due;
            w.setToday(due.dueDate);
            w.startRecording();
            w.edit(PayBox::Fine, Text::FormatDouble(fine, u"0.00"));
            w.edit(PayBox::Amount, Text::FormatDouble(paid, u"0.00"));
            w.edit(PayBox::PayDate, due.dueDate);
            w.choose(PayBox::Method, int(PayMethod::Cash));
            w.choose(PayBox::Status, int(late ? PayStatus::Late : shortPaid ? PayStatus::Incomplete : PayStatus::Normal));
            w.save();
            QVERIFY2(w.state() == PayState::Browsing && w.row() && w.row()->paid, qPrintable(m_prompt.messages.join('|')));
            if (random.bounded(30) == 0) {
                m_prompt.answers.enqueue(true);
                QVERIFY(w.cancelReceipt());
                continue;
            }
            ++f.paidRows;
            if (f.taxRate > 0) {
                // Each amount as the receipt prints it: the VAT contained in
                // what was paid plus the VAT on the fine, of the amounts as
                // stored (typed to the satang).
                const PaymentRow &stored = *w.row();
                const ReceiptAmounts a = receiptAmounts(7, f.taxRate, stored.fine, stored.paidAmount);
                const Text::Money vat = Reports::satang(a.vatContained) + Reports::satang(a.fineDue)
                    - Reports::satang(stored.fine);
                MonthTax &m = m_receiptTax[Text::DateKey(w.row()->receiptDate).left(6)];
                m.tax += vat;
                m.total += Reports::satang(a.totalReceived) - vat;
            }
        }
    }
}

// The sales tax report of each month of the run: the VAT sales documents
// from their lines plus the receipts received on VAT contracts.
void TestSoak::checkSalesTaxReport(const std::map<QString, Filed> &filed)
{
    std::map<QString, MonthTax> expected = m_receiptTax;
    QString error;
    for (const auto &[number, f] : filed) {
        if (f.mode != 2)
            continue;
        auto q = Data::Sql::run(db(), QStringLiteral("SELECT INV_DATE FROM Invoice WHERE INV_NO = :no"), {{"no", number}},
                                &error);
        QVERIFY2(q && q->next(), qPrintable(error));
        MonthTax &m = expected[Text::DateKey(q->value(0).toString()).left(6)];
        m.total += Reports::satang(toStored(m_fromLines[number].net));
        m.tax += Reports::satang(toStored(m_fromLines[number].tax));
    }
    const Reports::ReportStore store(m_db.connection());
    for (const auto &[month, sums] : expected) {
        const auto report = store.taxReport(Reports::TaxKind::Sales, month.mid(4, 2), month.left(4), {}, &error);
        QVERIFY2(report, qPrintable(error));
        QCOMPARE(report->totals.tax, sums.tax);
        QCOMPARE(report->totals.total, sums.total);
    }
}

namespace {

// Every note of one kind: sales by payment state over all due dates,
// purchases month by month.
QList<Billing::NoteFilter> noteFilters(Billing::Side side, Billing::DocKind kind)
{
    QList<Billing::NoteFilter> out;
    Billing::NoteFilter f;
    f.side = side;
    f.kind = kind;
    if (side == Billing::Side::Sales) {
        f.fromDate = QStringLiteral("01/01/2500");
        f.toDate = QStringLiteral("31/12/2600");
        for (int status : {0, 1, 2}) {
            f.status = status;
            out << f;
        }
    } else {
        for (int year : {2568, 2569})
            for (int month = 1; month <= 12; ++month) {
                f.year = year;
                f.month = month;
                out << f;
            }
    }
    return out;
}

constexpr Billing::Side kSides[] = {Billing::Side::Sales, Billing::Side::Purchases};
constexpr Billing::DocKind kKinds[] = {Billing::DocKind::Delivery, Billing::DocKind::TaxInvoice};

} // namespace

// Collection as the billing windows record it: every third note is saved as
// paid or awaiting payment, with its payment record.
void TestSoak::collectNotes(std::map<QString, Filed> &filed)
{
    Billing::BillingStore store(db(), m_db.engine());
    QString error;
    int saved = 0;
    for (const Billing::Side side : kSides)
        for (const Billing::DocKind kind : kKinds)
            for (const Billing::NoteFilter &f : noteFilters(side, kind)) {
                if (f.status && *f.status != 0)
                    continue;
                const auto list = store.loadNotes(f, &error);
                QVERIFY2(list, qPrintable(error));
                for (qsizetype i = 0; i < list->rows.size(); i += 3) {
                    const auto note = store.loadNote(f, list->rows.at(i), &error);
                    QVERIFY2(note, qPrintable(error));
                    const int status = i % 2 == 0 ? 1 : 2;
                    Billing::PaymentRecord payment;
                    payment.cash = note->total;
                    QVERIFY2(store.saveNote(side, *note, status, payment, QStringLiteral("15/06/2568"), &error),
                             qPrintable(error));
                    for (const Billing::NoteDocument &d : note->documents)
                        filed[d.invNo].fgOk = status;
                    ++saved;
                }
            }
    QVERIFY(saved > 10);
}

void TestSoak::checkStock(const std::map<QString, Filed> &filed)
{
    std::map<QString, double> expected = m_carried;
    for (const auto &[number, f] : filed)
        for (const auto &[code, qty] : f.quantities)
            expected[code] += (f.mode == 1 || f.mode == 2) ? -qty : qty;
    for (const FiledContract &c : m_contracts)
        expected[c.product] -= 1;
    QString error;
    const auto rows = Registers::StockStore(db()).onHandAll(&error);
    QVERIFY2(rows, qPrintable(error));
    QCOMPARE(int(rows->size()), kProducts);
    for (const Registers::OnHandRow &r : *rows) {
        QCOMPARE(r.onHand, expected[r.code]);
        // Straight from the lines, without the store's grouped statement.
        const auto direct = Data::Sql::scalar(
            db(),
            "SELECT (SELECT PRO_TOTAL FROM Product WHERE PRO_NO = :p)"
            " + COALESCE((SELECT SUM(PRO_QTY) FROM Order1 WHERE PRO_NO = :p AND STK_POST = 2), 0)"
            " - COALESCE((SELECT SUM(PRO_QTY) FROM Invoice1 WHERE PRO_NO = :p AND STK_POST = 1), 0)"
            " - COALESCE((SELECT SUM(FIN_PQTY) FROM Finance1 WHERE FIN_PNO = :p AND STK_POST = 5), 0)",
            {{"p", r.code}}, &error);
        QVERIFY2(direct, qPrintable(error));
        QCOMPARE(direct->toDouble(), expected[r.code]);
    }
}

// Every header's amounts are what its own lines add up to.
void TestSoak::checkAmountsFromLines()
{
    for (const int mode : {1, 2, 3, 4}) {
        const ModeInfo &info = *modeInfo(mode);
        QString error;
        std::map<QString, QList<LineValues>> lines;
        auto q = Data::Sql::run(db(),
                                QStringLiteral("SELECT l.INV_NO, l.PRO_QTY, l.UNIT_PRICE, l.DISCOUNT, l.TAX_RATE, l.PRICE "
                                               "FROM %1 l JOIN %2 h ON h.INV_NO = l.INV_NO WHERE h.INV_TYPE = :t")
                                    .arg(info.lineTable, info.headerTable),
                                {{"t", QString(info.digit)}}, &error);
        QVERIFY2(q, qPrintable(error));
        while (q->next()) {
            LineValues l;
            l.proQty = q->value(1).toDouble();
            l.unitPrice = q->value(2).toDouble();
            l.discount = q->value(3).toDouble();
            l.taxRate = q->value(4).toDouble();
            l.price = q->value(5).toDouble();
            QCOMPARE(l.price, linePrice(l.proQty, l.unitPrice, l.discount));
            lines[q->value(0).toString()].append(l);
        }
        auto headers = Data::Sql::run(db(),
                                      QStringLiteral("SELECT INV_NO, TOTAL, TAX, SUM_TOTAL FROM %1 WHERE INV_TYPE = :t")
                                          .arg(info.headerTable),
                                      {{"t", QString(info.digit)}}, &error);
        QVERIFY2(headers, qPrintable(error));
        // Read after the lines: one result at a time per connection.
        int n = 0;
        while (headers->next()) {
            const Totals t = computeTotals(lines[headers->value(0).toString()], info.regime, 0);
            m_fromLines[headers->value(0).toString()] = t;
            QCOMPARE(fromStored(headers->value(1).toDouble()), t.net);
            QCOMPARE(fromStored(headers->value(2).toDouble()), t.tax);
            QCOMPARE(fromStored(headers->value(3).toDouble()), t.sum);
            ++n;
        }
        QVERIFY(n > 0);
    }
}

// Billing notes group documents by billing key; the tax reports add up a
// month by the date key. Both, taken as those windows take them, must equal
// the same sums of what the lines add up to.
void TestSoak::checkBillingAndTax(const std::map<QString, Filed> &filed)
{
    std::map<QString, std::pair<qint64, qint64>> month;  // mode digit + yyyymm -> net, tax
    QString error;
    for (const auto &[number, f] : filed) {
        const ModeInfo &info = *modeInfo(f.mode);
        auto q = Data::Sql::run(db(),
                                QStringLiteral("SELECT P_BILL, FG_OK, FG_BILL, INV_DATE FROM %1 WHERE INV_NO = :no")
                                    .arg(info.headerTable),
                                {{"no", number}}, &error);
        QVERIFY2(q && q->next(), qPrintable(error));
        QCOMPARE(q->value(0).toString(), billingKey(f.dueDate, number.left(5), f.custNo));
        QCOMPARE(q->value(1).toInt(), f.fgOk);
        QCOMPARE(q->value(2).toInt(), f.fgBill);
        QVERIFY2(m_fromLines.count(number), qPrintable(number + QString::number(f.mode)));
        const Totals &t = m_fromLines[number];
        const QString date = q->value(3).toString();
        auto &m = month[QString::number(f.mode) + date.mid(6, 4) + date.mid(3, 2)];
        m.first += t.net;
        m.second += t.tax;
    }
    // The billing windows' notes: each one's amount is what its documents'
    // lines add up to, each document rounded as the note shows it.
    Billing::BillingStore store(db(), m_db.engine());
    for (const Billing::Side side : kSides)
        for (const Billing::DocKind kind : kKinds) {
            const QChar digit = Billing::typeDigit(side, kind);
            for (const Billing::NoteFilter &f : noteFilters(side, kind)) {
                std::map<QString, Text::Money> expected;  // key + party
                for (const auto &[number, doc] : filed) {
                    const QString key = billingKey(doc.dueDate, number.left(5), doc.custNo);
                    const bool listed = key.at(5) == digit
                        && (f.status ? doc.fgOk == *f.status
                                     : key.mid(1, 4) == QStringLiteral("%1%2").arg(f.year % 100, 2, 10, QLatin1Char('0'))
                                                          .arg(f.month, 2, 10, QLatin1Char('0')));
                    if (listed)
                        expected[key + QLatin1Char('|') + doc.custNo] += Billing::billedAmount(toStored(m_fromLines[number].sum));
                }
                const auto list = store.loadNotes(f, &error);
                QVERIFY2(list, qPrintable(error));
                QCOMPARE(list->rows.size(), qsizetype(expected.size()));
                for (const Billing::NoteRow &row : list->rows)
                    QCOMPARE(row.amount, expected[row.key + QLatin1Char('|') + row.partyCode]);
            }
        }
    const QString key = Data::Dialect::dateKey(QStringLiteral("INV_DATE"));
    for (const int mode : {1, 2, 3, 4}) {
        const ModeInfo &info = *modeInfo(mode);
        auto q = Data::Sql::run(db(),
                                QStringLiteral("SELECT substr(%1, 1, 6), SUM(TOTAL), SUM(TAX) FROM %2 WHERE INV_TYPE = :t "
                                               "AND %1 BETWEEN :mBegin AND :mEnd GROUP BY substr(%1, 1, 6)")
                                    .arg(key, info.headerTable),
                                {{"t", QString(info.digit)}, {"mBegin", "25680101"}, {"mEnd", "25681231"}}, &error);
        QVERIFY2(q, qPrintable(error));
        int months = 0;
        while (q->next()) {
            const auto &m = month[QString::number(mode) + q->value(0).toString()];
            QCOMPARE(fromStored(q->value(1).toDouble()), m.first);
            QCOMPARE(fromStored(q->value(2).toDouble()), m.second);
            ++months;
        }
        QCOMPARE(months, 12);
    }
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
