/*
 * Exercises the hire-purchase print forms end to end: each test builds content from fixture
 * contracts and payment rows, checks the formatted strings of that content, then lays it out into
 * pages and checks the text, items and geometry on them. The helpers at the top supply a fixed
 * seller and customer, and a contract that is either worked example 1 in VAT mode or its flat-rate
 * twin. They also build paid or unpaid schedule rows and provide page predicates for text
 * presence, containment in the paper and the margins, and PromptPay QR validity. Data-driven tests
 * pair a _data slot that adds rows with a slot that fetches them. The row tag also names the PDF
 * that keep writes when VELMORA_SHOTS is set.
 */
#include "common/promptpaycheck.h"
#include "hire_purchase/hpforms.h"
#include "hire_purchase/installmentforms.h"
#include "hire_purchase/messages.h"
#include "printing/pdfsink.h"
#include "common/pdftext.h"
#include "text/messages.h"
#include "text/money.h"
#include "text/promptpay.h"
#include "text/thaitext.h"
#include "payfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace HirePurchase;

namespace {

Data::BusinessSettings settings()
{
    // Seller fixture shared by every test. A line1 of "1" selects the plain-paper receipt with
    // captions, and a line4 of "0" leaves out the logo, as receiptStationery shows by flipping
    // both. Tests change copies of the result, never this.
    Data::BusinessSettings s;
    s.name = QStringLiteral("บริษัท เวลโมรา จำกัด");
    s.address1 = QStringLiteral("99 ถนนพหลโยธิน");
    s.province = QStringLiteral("กรุงเทพฯ");
    s.zip = QStringLiteral("10400");
    s.tel = QStringLiteral("02-123-4567");
    s.taxId = QStringLiteral("0105551234567");
    s.line1 = QStringLiteral("1");
    s.line4 = QStringLiteral("0");
    return s;
}

Documents::PartyRecord customer()
{
    // Buyer fixture whose name matches the header custName set in example, so tests can find it on
    // the page either way. address2 stays empty, so customerLines gives a one-part first line
    // unless a test sets it.
    Documents::PartyRecord p;
    p.code = QStringLiteral("00012");
    p.name = QStringLiteral("ร้านสมศักดิ์การค้า");
    p.address1 = QStringLiteral("12 หมู่ 3");
    p.province = QStringLiteral("เชียงใหม่");
    p.zip = QStringLiteral("50000");
    return p;
}

const QString PromptPayId = QStringLiteral("0812345678");

// Worked example 1 (mode 7) or its flat-rate twin, filed under a number.
ContractPrintData example(int mode, const QString &period = QStringLiteral("1 ด."),
                          std::optional<Contract> contract = std::nullopt)
{
    // A contract passed in replaces the fixture one, but the invoice number, customer name, period
    // and item text are always overwritten. This lets rates vary count and interest while keeping
    // the same headings. The number prefix follows the mode, so a VAT contract prints as
    // HPVT-7-000001 once dashed.
    ContractPrintData d;
    d.contract = contract.value_or(PayFixtures::contract(mode));
    d.contract.header.invNo = mode == VatMode ? QStringLiteral("HPVT7000001") : QStringLiteral("HPFL6000001");
    d.contract.header.custName = QStringLiteral("ร้านสมศักดิ์การค้า");
    // custCre carries the payment period text, such as "1 ด.", "2 ด." or "30 ว.". hireContract
    // checks that this text chooses the wording of the following-due clause.
    d.contract.header.custCre = period;
    d.contract.item.productName = QStringLiteral("โทรทัศน์สี 32 นิ้ว");
    d.contract.item.unit = QStringLiteral("เครื่อง");
    d.customer = customer();
    d.settings = settings();
    return d;
}

PaymentRow row(int number, double due, const QString &dueDate)
{
    // An unpaid schedule row: only the contract number, installment number, amount due and due
    // date are set, and paid keeps its default. The contract number is the VAT one; receipt
    // overwrites it for the flat-rate case.
    PaymentRow r;
    r.contractNo = QStringLiteral("HPVT7000001");
    r.number = number;
    r.due = due;
    r.dueDate = dueDate;
    return r;
}

PaymentRow paid(PaymentRow r, double amount, const QString &status = QStringLiteral("1"), double fine = 0)
{
    // Marks a copy of the row as paid, with a receipt number and dates. Status "1" is the default;
    // the data use "2" for an incomplete payment and "3" for a late one. The fine is kept apart
    // from amount, so a receipt adds it on top.
    r.paid = true;
    r.paidAmount = amount;
    r.status = status;
    r.fine = fine;
    r.payDate = QStringLiteral("05/04/2551");
    r.receiptNo = QStringLiteral("HPRC9000001");
    r.receiptDate = QStringLiteral("05/04/2551");
    return r;
}

// The schedule rows of a contract with rows 0..lastPaid paid in full.
QList<PaymentRow> rowsPaidTo(const Contract &k, int lastPaid)
{
    // Rows follow the contract's schedule order, with installment 0 as the down payment. With
    // lastPaid 3 on the VAT fixture, rows 0 to 3 are paid at their due amounts and 4 to 6 stay
    // open. Callers then edit single entries to build skipped or short cases.
    QList<PaymentRow> rows;
    for (const ScheduleEntry &e : k.schedule) {
        const PaymentRow r = row(e.row.number, e.row.amount, e.row.dueDate);
        rows << (e.row.number <= lastPaid ? paid(r, r.due) : r);
    }
    return rows;
}

Text::Money money(QString text)
{
    // Strips thousands separators before parsing, so "5,392.80" and "27000" both become Money;
    // value() assumes the text parses. Used to add printed figures back up in schedule and to
    // build the payload amount in checkQr.
    return Text::Money::parse(text.remove(QLatin1Char(','))).value();
}

// The current data row's tag up to any colon, as a file name.
QString dataFileName()
{
    // Example: the tag "monthly: every day of the month" gives "monthly", and "VAT installment 3
    // with fine 100" gives "VAT-installment-3-with-fine-100". Only the part before the first colon
    // counts, so tags that differ only after a colon share a file name.
    return QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(':'), 0, 0).replace(QLatin1Char(' '), QLatin1Char('-'));
}

// With VELMORA_SHOTS set, the pages are written there as a PDF to look at.
void keep(const QList<Printing::Page> &pages, const QString &name)
{
    // An unset or empty variable writes nothing, so ordinary runs leave no files. The name is
    // joined to the directory with a forward slash.
    const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
    if (!dir.isEmpty())
        Printing::writePdf(Printing::PageList(pages), dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

bool onPage(const QList<Printing::Page> &pages, const QString &text)
{
    // True as soon as any page has a matching text, using Page::hasText's matching. Layouts may
    // spill onto later pages, so checks search all of them.
    for (const Printing::Page &p : pages)
        if (p.hasText(text))
            return true;
    return false;
}

// Every item inside the paper.
bool insidePaper(const QList<Printing::Page> &pages)
{
    for (const Printing::Page &p : pages) {
        // The paper rectangle starts at the origin and is sized in millimetres. Item bounds must
        // lie wholly inside it on every page; an empty list passes.
        const QRectF paper(QPointF(0, 0), p.paper().sizeMm());
        if (!paper.contains(p.bounds()))
            return false;
    }
    return true;
}

// Every item inside the margins the page was set up with.
bool insideMargins(const QList<Printing::Page> &pages)
{
    // Widening the content rectangle by 0.01 on every side lets items that sit exactly on a margin
    // edge pass despite tiny floating-point excess.
    for (const Printing::Page &p : pages)
        if (!p.content().adjusted(-0.01, -0.01, 0.01, 0.01).contains(p.bounds()))
            return false;
    return true;
}

// A slip with the PromptPay QR of `id` for `amount`: the QR scans to the payload, sits
// clear of every other item and on the paper, and all the slip printed
// without it is still there.
void checkQr(const QList<Printing::Page> &with, const QList<Printing::Page> &without, const QString &id,
             const QString &amount)
{
    // The slip must fit on one page with exactly one barcode item, the QR.
    QCOMPARE(with.size(), 1);
    const Printing::Page &page = with.first();
    QCOMPARE(page.count<Printing::BarcodeItem>(), 1);
    QVERIFY(page.hasText(amount + QStringLiteral(" บาท")));
    QVERIFY(page.hasText(Text::Messages::PromptPayScan));
    // itemsOverQr lists the items overlapping the QR, so an empty list means nothing covers it.
    QCOMPARE(PromptPayCheck::itemsOverQr(page), QStringList());
    QVERIFY(insidePaper(with));
    // Every text of the slip laid out without a QR must still appear, so adding the QR may move
    // items but never drop one.
    for (const QString &t : without.first().textStrings())
        QVERIFY2(page.hasText(t), qPrintable(t));
    // The expected payload is built from the ID and the amount parsed from the printed figure; for
    // example, "5,392.80" becomes 5392.80. The QR on the page must decode to exactly that one
    // payload.
    const QString payload = Text::PromptPay::payload(id, money(amount)).value();
    QCOMPARE(PromptPayCheck::decodedQr(page), QStringList{payload});
}

} // namespace

// Registers PaymentRow with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(HirePurchase::PaymentRow)

class TestHpForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs each name_data slot to fill a table, then runs the slot of the same name once per
    // row; slots without a _data partner run once.
    void blocks();
    void saleContract();
    void hireContract_data();
    void hireContract();
    void rates_data();
    void rates();
    void schedule();
    void receipt_data();
    void receipt();
    void receiptStationery();
    void receiptTaxIds_data();
    void receiptTaxIds();
    void receiptNextInstallment_data();
    void receiptNextInstallment();
    void receiptRefused_data();
    void receiptRefused();
    void reminder_data();
    void reminder();
    void margins_data();
    void margins();
    void outstandingRunningSum();
    void textLayer_data();
    void textLayer();
};

void TestHpForms::blocks()
{
    // companyBlock's second argument changes the phone's leading space here: false gives " Tel.
    // ..." to follow the address, and true gives it bare. A blank phone, or a tax ID of only
    // spaces, drops its line instead of printing a caption with no value.
    Data::BusinessSettings s = settings();
    CompanyBlock b = companyBlock(s, false);
    // The address joins address1, province and zip with single spaces and ends in a trailing
    // space.
    QCOMPARE(b.address, QStringLiteral("99 ถนนพหลโยธิน กรุงเทพฯ 10400 "));
    QCOMPARE(b.phone, QStringLiteral(" Tel. 02-123-4567"));
    QCOMPARE(b.taxId, QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567"));
    QCOMPARE(companyBlock(s, true).phone, QStringLiteral("Tel. 02-123-4567"));
    s.tel.clear();
    s.taxId = QStringLiteral("   ");
    b = companyBlock(s, false);
    QVERIFY(b.phone.isEmpty());
    QVERIFY(b.taxId.isEmpty());

    // customerLines follows the same flag, so with false line2 starts with a space. When address2
    // is set, it is appended to line1 after a space.
    Documents::PartyRecord p = customer();
    QCOMPARE(customerLines(p, false).line1, QStringLiteral("12 หมู่ 3"));
    QCOMPARE(customerLines(p, false).line2, QStringLiteral(" เชียงใหม่ 50000"));
    QCOMPARE(customerLines(p, true).line2, QStringLiteral("เชียงใหม่ 50000"));
    p.address2 = QStringLiteral("ต.ช้างเผือก");
    QCOMPARE(customerLines(p, false).line1, QStringLiteral("12 หมู่ 3 ต.ช้างเผือก"));
    // Worked case: HPVT7000001 becomes HPVT-7-000001.
    QCOMPARE(dashedContractNumber(QStringLiteral("HPVT7000001")), QStringLiteral("HPVT-7-000001"));
}

void TestHpForms::saleContract()
{
    // Figures for the VAT fixture: price 30,000.00, and a down payment of 3,210.00, which is
    // 3,000.00 plus 7%. The remaining 30,240.00 is six installments of 5,040.00 before VAT. Each
    // amount carries its Thai words wrapped in angle brackets.
    const SaleContractContent c = saleContractContent(example(VatMode));
    QCOMPARE(c.number, QStringLiteral("HPVT-7-000001"));
    QCOMPARE(c.date, QStringLiteral("15/01/2551"));
    QCOMPARE(c.price.amount, QStringLiteral("30,000.00"));
    QCOMPARE(c.price.words, QLatin1Char('<') + Text::BahtText("30000.00") + QLatin1Char('>'));
    QCOMPARE(c.down.amount, QStringLiteral("3,210.00"));
    QCOMPARE(c.down.words, QLatin1Char('<') + Text::BahtText("3210.00") + QLatin1Char('>'));
    QCOMPARE(c.remaining.amount, QStringLiteral("30,240.00"));
    QCOMPARE(c.remaining.words, QLatin1Char('<') + Text::BahtText("30240.00") + QLatin1Char('>'));
    QVERIFY(c.remaining.words.contains(QStringLiteral("สามหมื่น")));
    // The VAT contract states what the installments come to with VAT:
    // six of 5,392.80.
    QVERIFY(c.vat);
    // 2,116.80 is six times the 352.80 VAT inside each installment. 32,356.80 is 30,240.00 plus
    // that VAT, which equals six times 5,392.80.
    QCOMPARE(c.vatAmount.amount, QStringLiteral("2,116.80"));
    QCOMPARE(c.payable.amount, QStringLiteral("32,356.80"));
    QCOMPARE(c.quantity, QStringLiteral("1 เครื่อง"));

    // pagesOf lays the content out with the given layout function; the sale contract must fit on
    // one letter page.
    const QList<Printing::Page> pages = pagesOf(c, &layoutSaleContract);
    keep(pages, "sale-contract");
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().paper(), Printing::Paper::letter());
    for (const QString &t : {QStringLiteral("30,000.00"), c.price.words, QStringLiteral("3,210.00"),
                             QStringLiteral("30,240.00"), QStringLiteral("32,356.80"), QStringLiteral("ร้านสมศักดิ์การค้า"),
                             QStringLiteral("HPVT-7-000001"), QStringLiteral("15/01/2551")})
        QVERIFY2(onPage(pages, t), qPrintable(t));
    QVERIFY(insidePaper(pages));
    // Number and date in the heading, above the first clause.
    const double firstClause = pages.first().findText(QStringLiteral("สัญญาฉบับนี้ทำขึ้นที่"))->box.top();
    // Only vertical order is checked: the bottoms of the heading boxes against the top of the
    // opening clause's box.
    QVERIFY(pages.first().findText(QStringLiteral("HPVT-7-000001"))->box.bottom() <= firstClause);
    QVERIFY(pages.first().findText(QStringLiteral("15/01/2551"))->box.bottom() <= firstClause);

    // The flat-rate twin has no VAT: its down payment is the bare 3,000.00, and the VAT-inclusive
    // total never appears on its pages.
    const SaleContractContent flat = saleContractContent(example(FlatRateMode));
    QVERIFY(!flat.vat);
    QCOMPARE(flat.down.amount, QStringLiteral("3,000.00"));
    QVERIFY(!onPage(pagesOf(flat, &layoutSaleContract), QStringLiteral("32,356.80")));
}

void TestHpForms::hireContract_data()
{
    // Each period code selects a different clause for the installments after the first. A
    // one-month period names a day of the month; the others count months or days from the previous
    // installment.
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("following");
    QTest::newRow("monthly: every day of the month") << "1 ด." << "และครั้งต่อไปทุกวันที่ 31 ของงวดเดือนนั้น ๆ จนครบตามตารางแนบท้ายสัญญา";
    QTest::newRow("two months") << "2 ด." << "และครั้งต่อไปทุก 2 เดือน นับจากงวดก่อน จนครบตามตารางแนบท้ายสัญญา";
    QTest::newRow("thirty days") << "30 ว." << "และครั้งต่อไปทุก 30 วัน นับจากงวดก่อน จนครบตามตารางแนบท้ายสัญญา";
}

void TestHpForms::hireContract()
{
    QFETCH(QString, period);
    QFETCH(QString, following);
    // Only the monthly period puts the monthly wording into the terms lead, so the comparison
    // expects true for "1 ด." and false for the other rows.
    const HireContractContent c = hireContractContent(example(VatMode, period));
    QCOMPARE(c.followingDue, following);
    QCOMPARE(c.termsLead.contains(QStringLiteral("รายงวดเดือน")), period == QStringLiteral("1 ด."));
    QCOMPARE(c.number, QStringLiteral("HPVT-7-000001"));
    // 3,240.00 interest is the 30,240.00 financed less the 27,000.00 principal. Six installments
    // of 5,392.80 come to 32,356.80.
    QCOMPARE(c.count, QStringLiteral("6"));
    QCOMPARE(c.installment, QStringLiteral("5,392.80"));
    QCOMPARE(c.interest.amount, QStringLiteral("3,240.00"));
    QCOMPARE(c.financed.amount, QStringLiteral("30,240.00"));
    QCOMPARE(c.payable.amount, QStringLiteral("32,356.80"));
    const QList<Printing::Page> pages = pagesOf(c, &layoutHireContract);
    keep(pages, QStringLiteral("hire-contract-") + dataFileName());
    QCOMPARE(pages.first().paper(), Printing::Paper::a4());
    QVERIFY(onPage(pages, following));
    QVERIFY(onPage(pages, QStringLiteral("5,392.80")));
    // No warranty: neither caption nor value.
    QVERIFY(!onPage(pages, QStringLiteral("ประกัน ")));
    QVERIFY(insidePaper(pages));

    // The warranty caption and value appear only when the item has a warranty term. The flat-rate
    // twin is used here, with a term set.
    ContractPrintData warranted = example(FlatRateMode, period);
    warranted.contract.item.warrantyTerm = QStringLiteral("1 ป.");
    const QList<Printing::Page> w = pagesOf(hireContractContent(warranted), &layoutHireContract);
    QVERIFY(onPage(w, QStringLiteral("ประกัน ")));
    QVERIFY(onPage(w, QStringLiteral("1 ป.")));
}

void TestHpForms::rates_data()
{
    // Both modes give the same rate figures for 6 installments at 12%. A zero rate, or zero
    // installments, must print 0.00 % for both rates.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("interestRate");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("effective");
    QTest::newRow("worked example 1") << int(VatMode) << 6 << 12.0 << "12.00 %" << "40.16 %";
    QTest::newRow("flat-rate twin") << int(FlatRateMode) << 6 << 12.0 << "12.00 %" << "40.16 %";
    QTest::newRow("no interest") << int(VatMode) << 6 << 0.0 << "0.00 %" << "0.00 %";
    QTest::newRow("no installments") << int(FlatRateMode) << 0 << 0.0 << "0.00 %" << "0.00 %";
}

void TestHpForms::rates()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(double, interestRate);
    QFETCH(QString, flat);
    QFETCH(QString, effective);
    // The first due date a month after the contract, as the worked example has it.
    const ContractPrintData d = example(mode, QStringLiteral("1 ด."),
                                       PayFixtures::contract(mode, count, interestRate, "15/01/2567", "15/02/2567"));
    // d holds a contract built for the row's mode, count and interest, with a first due date one
    // month after the contract date. The sale and hire content made from it must agree on both
    // rates.
    const SaleContractContent sale = saleContractContent(d);
    const HireContractContent hire = hireContractContent(d);
    QCOMPARE(sale.flatRate, flat);
    QCOMPARE(sale.effectiveRate, effective);
    QCOMPARE(hire.flatRate, flat);
    QCOMPARE(hire.effectiveRate, effective);
    const QString tag = dataFileName();
    const QList<Printing::Page> salePages = pagesOf(sale, &layoutSaleContract);
    const QList<Printing::Page> hirePages = pagesOf(hire, &layoutHireContract);
    keep(salePages, QStringLiteral("rates-sale-") + tag);
    keep(hirePages, QStringLiteral("rates-hire-") + tag);
    // Each form must state both rates with their captions on a single page inside the margins. The
    // effective-rate caption is searched for with four leading spaces, as it is laid out.
    for (const QList<Printing::Page> &pages : {salePages, hirePages}) {
        QCOMPARE(pages.size(), 1);
        QVERIFY(onPage(pages, Messages::formFlatRate()));
        QVERIFY(onPage(pages, QStringLiteral("    ") + Messages::formEffectiveRate()));
        QVERIFY(onPage(pages, flat));
        QVERIFY(onPage(pages, effective));
        QVERIFY(insideMargins(pages));
    }
}

void TestHpForms::schedule()
{
    ContractPrintData d = example(VatMode);
    const ScheduleContent c = scheduleContent(d);
    QCOMPARE(c.lines.size(), 7);
    QCOMPARE(c.lines.at(0).amount, QStringLiteral("3,210.00"));
    QCOMPARE(c.lines.at(6).amount, QStringLiteral("5,392.80"));
    const QList<Printing::Page> pages = pagesOf(c, &layoutSchedule);
    keep(pages, "schedule");
    QVERIFY(onPage(pages, QStringLiteral("หมายเหตุ        งวดที่ 0 = เงินดาวน์")));
    QVERIFY(onPage(pages, QStringLiteral("15/01/2551")));
    QVERIFY(insidePaper(pages));

    // Each installment split under the effective rate: the printed principal
    // parts add up to the principal, each row's parts to its installment, and
    // the balance runs down to nothing. The down payment has no split.
    QCOMPARE(c.lines.at(0).principal, QString());
    QCOMPARE(c.lines.at(0).balance, QString());
    // principal accumulates the printed principal parts, so after each row the printed balance
    // must equal 27,000.00 minus the sum so far. After all six, that is 27,000.00 − 27,000.00 =
    // 0.00.
    Text::Money principal;
    for (int k = 1; k < c.lines.size(); ++k) {
        const ScheduleLine &l = c.lines.at(k);
        principal += money(l.principal);
        // The three parts are added as printed, so any rounding in one part must be absorbed
        // within the same row for the sum to hit the installment exactly.
        QCOMPARE(money(l.principal) + money(l.interest) + money(l.vat), money(l.amount));
        // 352.80 is the VAT contained in 5,392.80: 5,392.80 × 7 / 107.
        QCOMPARE(l.vat, QStringLiteral("352.80"));
        QCOMPARE(money(l.balance), money(QStringLiteral("27000")) - principal);
        for (const QString &t : {l.principal, l.interest, l.balance})
            QVERIFY2(onPage(pages, t), qPrintable(t));
    }
    QCOMPARE(principal, money(QStringLiteral("27000")));
    QCOMPARE(c.lines.last().balance, QStringLiteral("0.00"));
    for (const QString &head : {Messages::splitPrincipal(), Messages::splitInterest(), Messages::splitVat(),
                                Messages::splitBalance(), QStringLiteral("หมายเหตุ")})
        QVERIFY2(onPage(pages, head), qPrintable(head));
}

void TestHpForms::receipt_data()
{
    // type is the contract mode as a plain number: 7 for VAT and 6 for flat rate, matching the
    // title check in receipt.
    QTest::addColumn<int>("type");
    QTest::addColumn<PaymentRow>("row");
    QTest::addColumn<QStringList>("expected"); // down, installment, fine, vat, total

    // With VAT at 7%, the 100 fine prints as 107.00. The VAT line is 352.80 from the installment
    // plus 7.00 from the fine, 359.80, and the total is 5,392.80 + 107.00 = 5,499.80.
    QTest::newRow("VAT installment 3 with fine 100")
        << 7 << paid(row(3, 5392.80, "31/03/2551"), 5392.80, "1", 100)
        << QStringList{"0.00", "5,392.80", "107.00", "359.80", "5,499.80"};
    // 352.803… contained in the amount and 107.0535 with the fine: the VAT
    // line is the printed 352.80 and 107.05 − 100.05, as the tax report says.
    QTest::newRow("VAT line made of the printed figures")
        << 7 << paid(row(3, 5392.80, "31/03/2551"), 5392.85, "1", 100.05)
        << QStringList{"0.00", "5,392.85", "107.05", "359.80", "5,499.90"};
    // A down payment of 3,210.00 lands in the down column with its 210.00 VAT (3,210 × 7 / 107),
    // and the installment column stays at 0.00.
    QTest::newRow("VAT down payment") << 7 << paid(row(0, 3210, "15/01/2551"), 3210)
                                      << QStringList{"3,210.00", "0.00", "0.00", "210.00", "3,210.00"};
    // Status "2" prints the 1,070.00 actually paid, not the 5,392.80 due, with 70.00 VAT (1,070 ×
    // 7 / 107).
    QTest::newRow("incomplete payment shows what was paid") << 7 << paid(row(2, 5392.80, "29/02/2551"), 1070, "2")
                                                            << QStringList{"0.00", "1,070.00", "0.00", "70.00", "1,070.00"};
    // Flat rate: the 100 fine prints as is, there is no VAT amount, and the total is 5,040.00 +
    // 100.00 = 5,140.00.
    QTest::newRow("flat-rate installment carries no VAT") << 6 << paid(row(1, 5040, "31/01/2551"), 5040, "3", 100)
                                                          << QStringList{"0.00", "5,040.00", "100.00", "0.00", "5,140.00"};
}

void TestHpForms::receipt()
{
    QFETCH(int, type);
    QFETCH(PaymentRow, row);
    QFETCH(QStringList, expected);
    ContractPrintData d = example(type);
    // Setting the row's contract number to the fixture's makes the flat-rate case carry the HPFL
    // number, which the contractNo comparison checks in dashed form.
    row.contractNo = d.contract.header.invNo;
    // receiptValues works out the figures from the contract and the row. receiptContent then
    // formats them, with the customer and seller, for layout.
    const ReceiptValues v = receiptValues(d.contract, row);
    const ReceiptContent c = receiptContent(v, d.customer, d.settings);
    // All five columns must match as formatted strings, in the order down, installment, fine, VAT,
    // total.
    QCOMPARE((QStringList{c.down, c.installment, c.fine, c.vat, c.total}), expected);
    QCOMPARE(c.title, type == 7 ? QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี") : QStringLiteral("ใบเสร็จรับเงิน"));
    QCOMPARE(c.contractNo, dashedContractNumber(d.contract.header.invNo));
    QVERIFY(c.totalWords.startsWith(QLatin1Char('<')) && c.totalWords.endsWith(QLatin1Char('>')));
    const QList<Printing::Page> pages = pagesOf(c, &layoutReceipt);
    keep(pages, QStringLiteral("receipt-") + dataFileName());
    // Receipts use short-form paper, unlike the letter sale contract and the A4 hire contract.
    QCOMPARE(pages.first().paper(), Printing::Paper::shortForm());
    for (const QString &t : expected)
        QVERIFY2(onPage(pages, t), qPrintable(t));
    QVERIFY(onPage(pages, c.totalWords));
    QVERIFY(insidePaper(pages));
}

void TestHpForms::receiptTaxIds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sellerBranch");
    QTest::addColumn<QString>("buyerCard");
    QTest::addColumn<QString>("buyerBranch");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("buyer");
    // On VAT receipts the seller's tax ID gets a branch suffix: branch 00000 reads as head office,
    // and any other code as that branch number. The buyer's line follows the same rule, and with
    // neither a card number nor a branch it shows a dash.
    const QString id = QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567");
    const QString buyer = QStringLiteral("เลขประจำตัวผู้เสียภาษีของผู้ซื้อ  ");
    QTest::newRow("VAT receipt, both at head office")
        << 7 << "00000" << "3100100012345" << "00000" << id + "  สำนักงานใหญ่"
        << buyer + "3100100012345  สำนักงานใหญ่";
    QTest::newRow("VAT receipt, both at branches")
        << 7 << "00003" << "0105559876543" << "00012" << id + "  สาขาที่ 00003" << buyer + "0105559876543  สาขาที่ 00012";
    QTest::newRow("VAT receipt, buyer without a tax ID or branch")
        << 7 << "00000" << "" << "" << id + "  สำนักงานใหญ่" << buyer + "-";
    // A flat-rate receipt prints the seller's tax ID with no branch suffix and leaves out the
    // buyer line entirely.
    QTest::newRow("flat-rate receipt is no tax invoice") << 6 << "00000" << "3100100012345" << "00000" << id << "";
}

void TestHpForms::receiptTaxIds()
{
    QFETCH(int, type);
    QFETCH(QString, sellerBranch);
    QFETCH(QString, buyerCard);
    QFETCH(QString, buyerBranch);
    QFETCH(QString, seller);
    QFETCH(QString, buyer);
    ContractPrintData d = example(type);
    // The seller branch comes from settings and the buyer's card number from the contract header.
    // The buyer's branch is set on the receipt values after receiptValues, overriding whatever it
    // derived.
    d.settings.branch = sellerBranch;
    d.contract.header.custCard = buyerCard;
    const PaymentRow r = paid(row(3, 5392.80, "31/03/2551"), 5392.80, "1", 100);
    ReceiptValues v = receiptValues(d.contract, r);
    v.customerBranch = buyerBranch;
    const ReceiptContent c = receiptContent(v, d.customer, d.settings);
    QCOMPARE(c.company.taxId, seller);
    QCOMPARE(c.buyerTaxId, buyer);
    const QList<Printing::Page> pages = pagesOf(c, &layoutReceipt);
    keep(pages, QStringLiteral("receipt-taxid-") + dataFileName());
    QVERIFY(onPage(pages, seller));
    // The buyer caption must be on the page exactly when a buyer line is expected.
    QCOMPARE(pages.first().findTextContaining(QStringLiteral("ของผู้ซื้อ")) != nullptr, !buyer.isEmpty());
    if (!buyer.isEmpty())
        QVERIFY(onPage(pages, buyer));
    QVERIFY(onPage(pages, d.customer.name));
    QVERIFY(insidePaper(pages));
    // The name and the buyer's tax ID share a line without overlapping.
    if (!buyer.isEmpty()) {
        const QRectF name = pages.first().findText(d.customer.name)->box;
        const QRectF id = pages.first().findText(buyer)->box;
        QVERIFY(!name.intersects(id));
    }
}

void TestHpForms::receiptStationery()
{
    ContractPrintData d = example(VatMode);
    const PaymentRow r = paid(row(3, 5392.80, "31/03/2551"), 5392.80, "1", 100);
    // Pre-printed paper: the data and the title, no captions.
    d.settings.line1 = QStringLiteral("0");
    // A line1 of "0" switches to pre-printed stationery. The title and figures still print, but
    // the captions and frames are left out.
    const QList<Printing::Page> pre = pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, d.settings),
                                              &layoutReceipt);
    keep(pre, "receipt-preprinted");
    QVERIFY(onPage(pre, QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี")));
    QVERIFY(onPage(pre, QStringLiteral("5,499.80")));
    QVERIFY(!onPage(pre, QStringLiteral("ค่างวด")));
    QVERIFY(!onPage(pre, QStringLiteral("ชำระโดย")));
    QCOMPARE(pre.first().count<Printing::FrameItem>(), 0);
    // Back on plain paper the captions return. This layout is also the reference for the company
    // name's position in the logo check.
    d.settings.line1 = QStringLiteral("1");
    const QList<Printing::Page> plain = pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, d.settings),
                                                &layoutReceipt);
    QVERIFY(onPage(plain, QStringLiteral("ค่างวด")));
    QVERIFY(onPage(plain, QStringLiteral("ชำระโดย")));
    QCOMPARE(plain.first().count<Printing::PictureItem>(), 0);

    // LINE4 other than "0" puts the logo at the company's left and moves
    // the company right.
    QImage logo(40, 30, QImage::Format_RGB32);
    // A 40×30 image, saved as PNG into settings.logo, gives the layout a picture to place.
    logo.fill(Qt::darkBlue);
    QBuffer png(&d.settings.logo);
    png.open(QIODevice::WriteOnly);
    logo.save(&png, "PNG");
    d.settings.line4 = QStringLiteral("1");
    const QList<Printing::Page> withLogo =
        pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, d.settings), &layoutReceipt);
    keep(withLogo, "receipt-logo");
    QCOMPARE(withLogo.first().count<Printing::PictureItem>(), 1);
    // The name is looked up trimmed. With the logo, its left edge must lie further right than on
    // the plain receipt.
    const double nameX = withLogo.first().findText(d.settings.name.trimmed())->box.left();
    QVERIFY(nameX > plain.first().findText(d.settings.name.trimmed())->box.left());
    // Setting line4 back to "0" drops the picture even though the logo data remains in settings.
    d.settings.line4 = QStringLiteral("0");
    QCOMPARE(pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, d.settings), &layoutReceipt)
                 .first().count<Printing::PictureItem>(), 0);
}

void TestHpForms::receiptNextInstallment_data()
{
    QTest::addColumn<QList<PaymentRow>>("rows");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("line");  // empty: neither line nor QR
    QTest::addColumn<QString>("amount");

    // printed is the index of the row the receipt is issued for, which equals its installment
    // number. nextOwed scans the whole list to find what is still owed.
    const Contract k = PayFixtures::contract(VatMode);
    QTest::newRow("installment 3 paid: 4 is next") << rowsPaidTo(k, 3) << 3 << PromptPayId
                                                   << "งวดถัดไป  งวดที่ 4  ครบกำหนด 30/04/2551  จำนวนเงิน 5,392.80 บาท"
                                                   << "5,392.80";
    // Row 3 paid 1,000.00 of 5,392.80 with status "2", leaving a shortfall of 4,392.80. That
    // installment, not row 4, is next.
    QList<PaymentRow> short3 = rowsPaidTo(k, 2);
    short3[3] = paid(short3[3], 1000, "2");
    QTest::newRow("incomplete payment: its shortfall is next")
        << short3 << 3 << PromptPayId << "งวดถัดไป  งวดที่ 3  ครบกำหนด 31/03/2551  จำนวนเงิน 4,392.80 บาท"
        << "4,392.80";
    // Rows 0, 1 and 3 are paid but row 2 is left open, so the earliest unpaid row comes first even
    // though a later one is paid. A different PromptPay ID checks that the QR payload follows the
    // setting.
    QList<PaymentRow> skipped = rowsPaidTo(k, 3);
    skipped[2] = row(2, 5392.80, "29/02/2551");
    QTest::newRow("an earlier installment unpaid comes first")
        << skipped << 3 << "0105536000313" << "งวดถัดไป  งวดที่ 2  ครบกำหนด 29/02/2551  จำนวนเงิน 5,392.80 บาท"
        << "5,392.80";
    // With every installment paid, or with no PromptPay ID, both the line and the QR are left out.
    QTest::newRow("last installment paid: no line, no QR") << rowsPaidTo(k, 6) << 6 << PromptPayId << QString()
                                                          << QString();
    QTest::newRow("no PromptPay ID") << rowsPaidTo(k, 3) << 3 << QString() << QString() << QString();
}

void TestHpForms::receiptNextInstallment()
{
    QFETCH(QList<PaymentRow>, rows);
    QFETCH(int, printed);
    QFETCH(QString, id);
    QFETCH(QString, line);
    QFETCH(QString, amount);
    ContractPrintData d = example(VatMode);
    d.settings.promptPay = id;
    // The receipt values stay the same for both paper kinds; only settings.line1 changes inside
    // the loop.
    const ReceiptValues v = receiptValues(d.contract, rows.at(printed));
    const QString tag = dataFileName();
    // Plain paper and pre-printed paper.
    for (const QString &line1 : {QStringLiteral("1"), QStringLiteral("0")}) {
        d.settings.line1 = line1;
        // nextOwed(rows) is passed only here. The receipt built without it just below is the
        // reference for what must stay unchanged.
        const ReceiptContent c = receiptContent(v, d.customer, d.settings, nextOwed(rows));
        QCOMPARE(c.nextInstallment, line);
        const QList<Printing::Page> pages = pagesOf(c, &layoutReceipt);
        keep(pages, QStringLiteral("receipt-next-") + tag + QStringLiteral("-line1-") + line1);
        // Printed as it was before there was a next-installment line.
        const QList<Printing::Page> before = pagesOf(receiptContent(v, d.customer, d.settings), &layoutReceipt);
        // With no next line, the receipt must match the reference exactly in texts and item count,
        // so the extra argument adds nothing.
        if (line.isEmpty()) {
            QVERIFY(!c.promptPay);
            QCOMPARE(pages.first().textStrings(), before.first().textStrings());
            QCOMPARE(pages.first().items.size(), before.first().items.size());
            continue;
        }
        QVERIFY(pages.first().hasText(line));
        // With a line, checkQr compares against the reference receipt and checks the QR for the
        // next amount.
        checkQr(pages, before, id, amount);
    }
}

void TestHpForms::receiptRefused_data()
{
    QTest::addColumn<PaymentRow>("row");
    QTest::addColumn<bool>("refused");
    // One row is paid but has its receipt number cleared; another has paid, receipt number and
    // status all cleared. Both get the same refusal as an unpaid row; only a paid row with a
    // receipt number gets none.
    PaymentRow noNumber = paid(row(1, 5392.80, "31/01/2551"), 5392.80);
    noNumber.receiptNo.clear();
    PaymentRow cancelled = paid(row(1, 5392.80, "31/01/2551"), 5392.80);
    cancelled.paid = false;
    cancelled.receiptNo.clear();
    cancelled.status.clear();
    QTest::newRow("unpaid") << row(1, 5392.80, "31/01/2551") << true;
    QTest::newRow("paid without a receipt number") << noNumber << true;
    QTest::newRow("receipt cancelled") << cancelled << true;
    QTest::newRow("paid and receipted") << paid(row(1, 5392.80, "31/01/2551"), 5392.80) << false;
}

void TestHpForms::receiptRefused()
{
    QFETCH(PaymentRow, row);
    QFETCH(bool, refused);
    const std::optional<QString> m = receiptRefusal(row);
    QCOMPARE(m.has_value(), refused);
    if (refused)
        QCOMPARE(*m, Messages::receiptNotIssued());
}

void TestHpForms::reminder_data()
{
    QTest::addColumn<PaymentRow>("row");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("amount");
    // today is fixed so that due dates before, on and after it pick the cases. A reminder is
    // refused for a row due on or after today, or for a row with nothing left to pay.
    const QString today = QStringLiteral("15/02/2551");
    QTest::newRow("unpaid and past due") << row(1, 5392.80, "31/01/2551") << QString() << "5,392.80";
    // 1,000.00 paid of 5,392.80 leaves 4,392.80 for the reminder to state.
    QTest::newRow("incomplete: the shortfall") << paid(row(1, 5392.80, "31/01/2551"), 1000, "2") << QString() << "4,392.80";
    QTest::newRow("paid in full") << paid(row(1, 5392.80, "31/01/2551"), 5392.80) << Messages::reminderNothingOwed()
                                  << QString();
    QTest::newRow("paid late") << paid(row(1, 5392.80, "31/01/2551"), 5392.80, "3") << Messages::reminderNothingOwed()
                               << QString();
    QTest::newRow("due today is not yet overdue") << row(2, 5392.80, today) << Messages::reminderNotDue() << QString();
    QTest::newRow("not yet due") << row(3, 5392.80, "31/03/2551") << Messages::reminderNotDue() << QString();
    // A down payment of 0 owes nothing and is refused on that ground, even though its due date has
    // passed.
    QTest::newRow("no down payment owes nothing") << row(0, 0, "15/01/2551") << Messages::reminderNothingOwed()
                                                  << QString();
}

void TestHpForms::reminder()
{
    QFETCH(PaymentRow, row);
    QFETCH(QString, refusal);
    QFETCH(QString, amount);
    const QString today = QStringLiteral("15/02/2551");
    // A refused row stops here; only rows that get no refusal go on to build a reminder.
    const std::optional<QString> m = reminderRefusal(row, today);
    QCOMPARE(m.value_or(QString()), refusal);
    if (!refusal.isEmpty())
        return;
    ContractPrintData d = example(VatMode);
    // Unlike the receipt, the reminder shows the contract number undashed.
    const ReminderContent c = reminderContent(d.contract, row, d.settings, today);
    QCOMPARE(c.amount, amount);
    QCOMPARE(c.dateLine, QStringLiteral("วันที่  15/02/2551"));
    QCOMPARE(c.contractNo, QStringLiteral("HPVT7000001"));
    const QList<Printing::Page> pages = pagesOf(c, &layoutReminder);
    keep(pages, QStringLiteral("reminder-") + dataFileName());
    QVERIFY(onPage(pages, amount));
    QVERIFY(onPage(pages, QStringLiteral("ใบเตือนชำระหนี้")));
    QVERIFY(onPage(pages, QStringLiteral("ฝ่ายเร่งรัดหนี้สิน")));
    QVERIFY(insidePaper(pages));
    // No PromptPay ID: no QR. With one, a QR for the amount the reminder states.
    QVERIFY(!c.promptPay);
    // settings() sets no PromptPay ID, so the first reminder carries no barcode. Setting one adds
    // a QR for the same amount.
    QCOMPARE(pages.first().count<Printing::BarcodeItem>(), 0);
    d.settings.promptPay = PromptPayId;
    const QList<Printing::Page> withQr = pagesOf(reminderContent(d.contract, row, d.settings, today), &layoutReminder);
    keep(withQr, QStringLiteral("reminder-qr-") + dataFileName());
    checkQr(withQr, pages, PromptPayId, amount);
}

void TestHpForms::margins_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("expectedTop");
    QTest::addColumn<double>("expectedBottom");
    // The expected values follow top = max(top, 0) and bottom = max(22 − top, 0). So 5 gives 17,
    // 30 gives 0, and −4 gives top 0 with bottom 22 + 4 = 26. Left and right only have to stay
    // non-negative.
    QTest::newRow("usual") << 5.0 << 3.0 << 5.0 << 17.0;
    QTest::newRow("top beyond 22 mm leaves no bottom margin") << 30.0 << 3.0 << 30.0 << 0.0;
    QTest::newRow("negative offsets") << -4.0 << -2.0 << 0.0 << 26.0;
}

void TestHpForms::margins()
{
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(double, expectedTop);
    QFETCH(double, expectedBottom);
    Data::BusinessSettings s = settings();
    s.prnTop = top;
    s.prnLeft = left;
    const Printing::Margins m = settingsMargins(s);
    QCOMPARE(m.top, expectedTop);
    QCOMPARE(m.bottom, expectedBottom);
    QVERIFY(m.left >= 0 && m.right >= 0);
    ContractPrintData d = example(VatMode);
    d.settings = s;
    const PaymentRow r = paid(row(3, 5392.80, "31/03/2551"), 5392.80, "1", 100);
    const QList<Printing::Page> pages = pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, s), &layoutReceipt);
    keep(pages, QStringLiteral("receipt-margins-") + QString::number(top));
    QVERIFY(insidePaper(pages));
    // effectiveMargins are the margins the page setup actually used. Every side must be
    // non-negative, whatever offsets the settings hold.
    const Printing::Margins used = pages.first().setup.effectiveMargins();
    QVERIFY(used.top >= 0 && used.left >= 0 && used.bottom >= 0 && used.right >= 0);

    // The QR of both slips stays clear of the rest and on the paper at every offset.
    d.settings.promptPay = PromptPayId;
    // For each paper kind, two slips must carry a QR: the receipt for row 3, with row 4 next, and
    // a reminder dated after row 4's due date while it is still open.
    for (const QString &line1 : {QStringLiteral("1"), QStringLiteral("0")}) {
        d.settings.line1 = line1;
        const QList<PaymentRow> rows = rowsPaidTo(d.contract, 3);
        const QList<Printing::Page> receipt =
            pagesOf(receiptContent(receiptValues(d.contract, rows.at(3)), d.customer, d.settings, nextOwed(rows)),
                    &layoutReceipt);
        const QList<Printing::Page> reminder = pagesOf(
            reminderContent(d.contract, rows.at(4), d.settings, QStringLiteral("15/05/2551")), &layoutReminder);
        keep(receipt, QStringLiteral("receipt-qr-margins-") + QString::number(top) + QStringLiteral("-line1-") + line1);
        keep(reminder, QStringLiteral("reminder-qr-margins-") + QString::number(top));
        for (const QList<Printing::Page> &p : {receipt, reminder}) {
            QCOMPARE(p.first().count<Printing::BarcodeItem>(), 1);
            QCOMPARE(PromptPayCheck::itemsOverQr(p.first()), QStringList());
            QVERIFY(insidePaper(p));
        }
    }
}

void TestHpForms::outstandingRunningSum()
{
    // 80 rows of 100.00 over several pages: each page's foot carries the sum
    // of every row printed up to it.
    QList<OutstandingRow> rows;
    // Rows are numbered 1 to 80, all with the same customer and 100 owed, so the running sum is
    // 100 times the number of rows printed so far.
    for (int i = 0; i < 80; ++i) {
        OutstandingRow r;
        r.row = row(i + 1, 100, QStringLiteral("31/01/2551"));
        r.custName = QStringLiteral("ร้านสมศักดิ์การค้า");
        r.owed = 100;
        rows << r;
    }
    // The result is built for one survey date, both outstanding types, ordered by contract.
    const OutstandingResult result =
        outstandingResult({QStringLiteral("01/02/2551"), OutstandingType::Both, OutstandingOrder::Contract}, rows);
    // layoutOutstanding writes into a PageCollector instead of returning pages; its pages list is
    // read afterwards.
    Printing::PageCollector pages;
    layoutOutstanding(result, QStringLiteral("บริษัท เวลโมรา จำกัด"), pages);
    QVERIFY(pages.pages.size() >= 2);
    keep(pages.pages, "outstanding");
    int printed = 0;
    // printed counts the customer-name texts up to and including each page. For example, if 40
    // rows fit on the first page, its foot must show 4,000.00.
    for (const Printing::Page &p : pages.pages) {
        printed += p.textsWith(QStringLiteral("ร้านสมศักดิ์การค้า")).size();
        const QString sum = Text::FormatDouble(printed * 100.0, u"###,###,##0.00");
        QVERIFY2(p.hasText(sum), qPrintable(sum));
        QVERIFY(p.hasText(QStringLiteral(" สำรวจวันที่ 01/02/2551")));
    }
    // Every row is printed exactly once, so the last page's sum is 80 × 100 = 8,000.00.
    QCOMPARE(printed, 80);
    QVERIFY(pages.pages.last().hasText(QStringLiteral("8,000.00")));
}

void TestHpForms::textLayer_data()
{
    // Each form name is both the row tag and the value fetched, so the PDF file name follows it
    // too.
    QTest::addColumn<QString>("form");
    for (const char *form : {"sale contract", "hire contract", "schedule", "receipt", "reminder"})
        QTest::newRow(form) << QString::fromLatin1(form);
}

// Each form's PDF gives back its texts as printed, tone marks and sara am
// included, for searching and copying.
void TestHpForms::textLayer()
{
    QFETCH(QString, form);
    // The same VAT fixture feeds all five forms. The receipt and reminder reuse the rows from the
    // earlier tests.
    const ContractPrintData d = example(VatMode);
    QList<Printing::Page> pages;
    if (form == "sale contract") {
        pages = pagesOf(saleContractContent(d), &layoutSaleContract);
    } else if (form == "hire contract") {
        pages = pagesOf(hireContractContent(d), &layoutHireContract);
    } else if (form == "schedule") {
        pages = pagesOf(scheduleContent(d), &layoutSchedule);
    } else if (form == "receipt") {
        PaymentRow r = paid(row(3, 5392.80, "31/03/2551"), 5392.80, "1", 100);
        r.contractNo = d.contract.header.invNo;
        pages = pagesOf(receiptContent(receiptValues(d.contract, r), d.customer, d.settings), &layoutReceipt);
    } else {
        pages = pagesOf(reminderContent(d.contract, row(1, 5392.80, "31/01/2551"), d.settings, "15/02/2551"),
                        &layoutReminder);
    }
    QVERIFY(!pages.isEmpty());
    // textsMissingFromPdf returns the laid-out texts that the named PDF does not give back. On
    // failure they are shown joined by bars.
    const QStringList missing = textsMissingFromPdf(pages, QStringLiteral("text-") + dataFileName() + QStringLiteral(".pdf"));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('|'))));
}

// QTEST_MAIN supplies main() for the test. The moc include is needed because this source file
// declares a Q_OBJECT class.
QTEST_MAIN(TestHpForms)
#include "tst_hpforms.moc"
