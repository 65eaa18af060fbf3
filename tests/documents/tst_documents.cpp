/*
 * Exercises the Documents library through Qt Test's data-driven slots: each *_data slot builds a
 * table of named rows, and its partner slot fetches one row at a time and compares the library's
 * result with it. The cases cover the per-mode settings table, document number heads and
 * sequences, temporary numbers, money totals held as integers in ten-thousandths, line pricing,
 * billing keys, the line marks kept by Document, stock checks and the change-due display. No state
 * is shared between slots. Every row builds its own inputs, and the only random source is seeded
 * so runs repeat.
 */
#include "documents/document.h"
#include "documents/messages.h"
#include "documents/modes.h"
#include "documents/numbering.h"
#include "documents/lineentry.h"
#include "documents/paymentfigures.h"
#include "documents/totals.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Documents;

// Registers std::optional<QString> with the meta-type system so QTest::addColumn and QFETCH can
// carry it; the numbering rows use an empty optional to mean no last number exists or the prompt
// was cancelled.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Every line gets the fixed product code P1, so rows differ only in quantity, unit price, percent
// discount and tax rate; the rate defaults to 7, so VAT rows tax each line at 7% unless a rate is
// passed.
LineValues makeLine(double qty, double price, double discount, double taxRate = 7)
{
    LineValues l;
    l.proNo = QStringLiteral("P1");
    l.proQty = qty;
    l.unitPrice = price;
    l.discount = discount;
    l.taxRate = taxRate;
    return l;
}

} // namespace

// Qt Test runs each private slot in turn, calling a foo_data slot first and then foo once for each
// row it added.
class TestDocuments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modeTable_data();
    void modeTable();
    void unknownModes();
    void heads_data();
    void heads();
    void next_data();
    void next();
    void first_data();
    void first();
    void temporary();
    void totals_data();
    void totals();
    void price_data();
    void price();
    void billing_data();
    void billing();
    void lineMarks();
    void stockCheck_data();
    void stockCheck();
    void change_data();
    void change();
};

// Expected settings for one mode, compared field by field with ModeInfo in modeTable; the two list
// fields hold three entries, one per print button.
struct ModeRow
{
    QString caption, code, name, ref, staff;
    QStringList print;      // caption of each shown button, "" when not shown
    QList<bool> enabled;    // enabled in browse
    bool billDiscount;
    QString header, lines, party;
    Regime regime;
    int mark;
};
Q_DECLARE_METATYPE(ModeRow)

void TestDocuments::modeTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<ModeRow>("row");
    QTest::newRow("1 flat-rate sale") << 1 << ModeRow{
        "ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER", "รหัสลูกค้า", "ชื่อลูกค้า", "อ้างถึงใบสั่งซื้อ", "พนักงานขาย",
        {"ใบส่งของ", "ใบเสร็จ", "------"}, {true, true, false}, true, "Invoice", "Invoice1", "Customer", Regime::FlatRate, 1};
    // The trailing spaces in the captions of modes 2 and 3 are part of the expected text, because
    // QCOMPARE matches strings exactly.
    QTest::newRow("2 vat sale, trailing space") << 2 << ModeRow{
        "ขายสินค้าโดย ใบกำกับภาษี  TAX INVOICE ", "รหัสลูกค้า", "ชื่อลูกค้า", "อ้างถึงใบสั่งซื้อ", "พนักงานขาย",
        {"ใบส่งสินค้า/กำกับ", "ใบเสร็จ/กำกับ", "เอกสารชุด"}, {true, true, true}, false, "Invoice", "Invoice1", "Customer",
        Regime::Vat, 1};
    QTest::newRow("3 flat-rate purchase, two trailing spaces") << 3 << ModeRow{
        "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  ", "รหัสผู้ขาย", "ชื่อผู้ขาย", "อ้างถึง", "พนักงาน",
        {"", "", ""}, {false, false, false}, true, "Order0", "Order1", "Supply", Regime::FlatRate, 2};
    QTest::newRow("4 vat purchase") << 4 << ModeRow{
        "ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม", "รหัสผู้ขาย", "ชื่อผู้ขาย", "อ้างถึง", "พนักงาน",
        {"", "", ""}, {false, false, false}, false, "Order0", "Order1", "Supply", Regime::Vat, 2};
    QTest::newRow("5 purchase order") << 5 << ModeRow{
        "ใบสั่งซื้อสินค้า", "รหัสผู้ขาย", "ชื่อผู้ขาย", "อ้างถึง", "พนักงาน",
        {"ใบสั่งซื้อ", "", ""}, {true, false, false}, true, "Tmpord", "Tmpord1", "Supply", Regime::FlatRate, 3};
    QTest::newRow("9 quotation") << 9 << ModeRow{
        "ใบเสนอราคา", "รหัสผู้ซื้อ", "ชื่อผู้ซื้อ", "อ้างถึง", "พนักงาน",
        {"ใบเสนอราคา", "", ""}, {true, false, false}, true, "Quotation", "Quotation1", "Customer", Regime::FlatRate, 4};
}

void TestDocuments::modeTable()
{
    QFETCH(int, mode);
    QFETCH(ModeRow, row);
    const ModeInfo *m = modeInfo(mode);
    QVERIFY(m);
    QCOMPARE(m->caption, row.caption);
    QCOMPARE(m->partyCodeLabel, row.code);
    QCOMPARE(m->partyNameLabel, row.name);
    QCOMPARE(m->referenceLabel, row.ref);
    QCOMPARE(m->staffLabel, row.staff);
    // Each mode has three print buttons; a hidden button's caption is not compared, so only shown
    // buttons must match their text.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m->print[i].shown, !row.print[i].isEmpty());
        if (m->print[i].shown)
            QCOMPARE(m->print[i].caption, row.print[i]);
        QCOMPARE(m->print[i].enabledInBrowse, row.enabled[i]);
    }
    QCOMPARE(m->billDiscountShown, row.billDiscount);
    QCOMPARE(m->headerTable, row.header);
    QCOMPARE(m->lineTable, row.lines);
    QCOMPARE(m->partyTable, row.party);
    QCOMPARE(m->regime, row.regime);
    QCOMPARE(m->stockMark, row.mark);
    // The digit is the mode number as a character, e.g. mode 9 gives '9'; numberHead ends its head
    // with it.
    QCOMPARE(m->digit, QChar(u'0' + mode));
}

void TestDocuments::unknownModes()
{
    // Values on each side of the defined modes 1–5 and 9 must all return null.
    for (int mode : {0, 6, 7, 8, 10})
        QVERIFY(!modeInfo(mode));
}

void TestDocuments::heads_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("head");
    const QStringList p{"SALE", "INV-", "BUY-", "PUR-"};
    // Modes 1 to 4 take the prefix at index mode−1 of the list passed to numberHead and append the
    // mode digit; modes 5 and 9 ignore the list and use fixed prefixes.
    QTest::newRow("1 from PREFIX1") << 1 << "SALE1";
    QTest::newRow("2 from PREFIX2") << 2 << "INV-2";
    QTest::newRow("3 from PREFIX3") << 3 << "BUY-3";
    QTest::newRow("4 from PREFIX4") << 4 << "PUR-4";
    QTest::newRow("5 fixed TORD") << 5 << "TORD5";
    QTest::newRow("9 fixed TQUO") << 9 << "TQUO9";
}

void TestDocuments::heads()
{
    QFETCH(int, mode);
    QFETCH(QString, head);
    QCOMPARE(numberHead(*modeInfo(mode), {"SALE", "INV-", "BUY-", "PUR-"}), head);
}

// A valid number is a five-character head plus six decimal digits, eleven in all; the next one
// adds one to the sequence and keeps the zero padding, so SALE1000099 becomes SALE1000100.
void TestDocuments::next_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<std::optional<QString>>("last");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("number");
    const int ok = int(NextNumberStatus::Ok), ask = int(NextNumberStatus::AskFirst), fail = int(NextNumberStatus::Failed);
    QTest::newRow("SALE1000099 gives SALE1000100") << "SALE1" << std::optional<QString>("SALE1000099") << ok << "SALE1000100";
    QTest::newRow("TQUO9001007 gives TQUO9001008") << "TQUO9" << std::optional<QString>("TQUO9001007") << ok << "TQUO9001008";
    // With a valid head and no last number the result is AskFirst, leaving the caller to ask for a
    // starting sequence through firstSequence.
    QTest::newRow("first under head asks") << "TQUO9" << std::optional<QString>() << ask << "";
    QTest::newRow("999998 gives 999999") << "SALE1" << std::optional<QString>("SALE1999998") << ok << "SALE1999999";
    // The sequence does not roll over: 999999 is the last number that can be issued under a head.
    QTest::newRow("999999 refused") << "SALE1" << std::optional<QString>("SALE1999999") << fail << "";
    QTest::newRow("head of four characters") << "SAL1" << std::optional<QString>("SAL1000001") << fail << "";
    // A wrong-length head fails even when no last number exists, so no question is asked for it.
    QTest::newRow("head of four asks nothing") << "SAL1" << std::optional<QString>() << fail << "";
    QTest::newRow("head of six characters") << "SALES1" << std::optional<QString>("SALES100001") << fail << "";
    QTest::newRow("sequence of five digits") << "SALE1" << std::optional<QString>("SALE100099") << fail << "";
    QTest::newRow("sequence of seven digits") << "SALE1" << std::optional<QString>("SALE10000999") << fail << "";
    QTest::newRow("sequence with a letter") << "SALE1" << std::optional<QString>("SALE10A0099") << fail << "";
    QTest::newRow("sequence with a sign") << "SALE1" << std::optional<QString>("SALE1-00099") << fail << "";
    QTest::newRow("sequence with a space") << "SALE1" << std::optional<QString>("SALE1 00099") << fail << "";
    // The last number must begin with the same head; SALE2… under head SALE1 is refused rather
    // than continued.
    QTest::newRow("last of another head") << "SALE1" << std::optional<QString>("SALE2000099") << fail << "";
}

void TestDocuments::next()
{
    QFETCH(QString, head);
    QFETCH(std::optional<QString>, last);
    QFETCH(int, status);
    QFETCH(QString, number);
    const NextNumber n = nextNumber(head, last);
    QCOMPARE(int(n.status), status);
    QCOMPARE(n.number, number);
    // Every successful number is eleven characters long, whatever the head and sequence.
    if (n.status == NextNumberStatus::Ok)
        QCOMPARE(n.number.size(), 11);
}

// Answers to the first-sequence prompt: a cancelled prompt falls back to 000001, six ASCII digits
// are appended to the head, and anything else gives no number plus the messages that explain why.
void TestDocuments::first_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("messages");
    const QString digits = Messages::firstNotDigits(), six = Messages::firstNotSix();
    QTest::newRow("default 000001") << "TQUO9" << std::optional<QString>("000001") << "TQUO9000001" << QStringList();
    QTest::newRow("cancel gives the default") << "TQUO9" << std::optional<QString>() << "TQUO9000001" << QStringList();
    QTest::newRow("001007") << "TQUO9" << std::optional<QString>("001007") << "TQUO9001007" << QStringList();
    QTest::newRow("00107 five characters") << "TQUO9" << std::optional<QString>("00107") << "" << QStringList{six};
    QTest::newRow("0a0107 a letter") << "TQUO9" << std::optional<QString>("0a0107") << "" << QStringList{digits};
    // When both checks fail, the not-digits message comes before the not-six message; an empty
    // answer fails both checks.
    QTest::newRow("0a017 both, in order") << "TQUO9" << std::optional<QString>("0a017") << "" << QStringList{digits, six};
    QTest::newRow("-00001 a sign") << "TQUO9" << std::optional<QString>("-00001") << "" << QStringList{digits};
    QTest::newRow("leading space") << "TQUO9" << std::optional<QString>(" 00001") << "" << QStringList{digits};
    // Only ASCII digits are accepted; Thai numerals are refused even though Unicode counts them as
    // decimal digits.
    QTest::newRow("Thai digits") << "TQUO9" << std::optional<QString>("๐๐๐๐๐๑") << "" << QStringList{digits};
    QTest::newRow("empty answer") << "TQUO9" << std::optional<QString>("") << "" << QStringList{digits, six};
    QTest::newRow("seven digits") << "TQUO9" << std::optional<QString>("0000001") << "" << QStringList{six};
    // A four-character head gives only the numbering-failed message, even though the answer itself
    // is valid.
    QTest::newRow("head of four") << "TQU9" << std::optional<QString>("000001") << ""
                                  << QStringList{Messages::numberingFailed()};
}

void TestDocuments::first()
{
    QFETCH(QString, head);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, number);
    QFETCH(QStringList, messages);
    const FirstSequence f = firstSequence(head, answer);
    QCOMPARE(f.number.value_or(QString()), number);
    QCOMPARE(f.messages, messages);
}

void TestDocuments::temporary()
{
    // The fixed seed makes the 1000 draws the same on every run.
    QRandomGenerator rng(7);
    for (int i = 0; i < 1000; ++i) {
        const QString t = temporaryNumber(rng);
        QVERIFY(t.startsWith("TEMP"));
        QVERIFY(isTemporaryNumber(t));
        bool ok = false;
        const int n = t.mid(4).toInt(&ok);
        QVERIFY(ok && n >= 0 && n <= 999998);
        // The suffix must equal its own decimal form, so it carries no zero padding: TEMP42, never
        // TEMP000042.
        QVERIFY(t.mid(4) == QString::number(n));
    }
}

// Expected values are in ten-thousandths, so 3695000 is 369.50. In the first row 2 × 150 less 10%
// is 270 and 1 × 99.5 is 99.5, giving a net of 369.50; a 4% bill discount is 14.78, leaving
// 354.72.
void TestDocuments::totals_data()
{
    QTest::addColumn<QList<LineValues>>("lines");
    QTest::addColumn<int>("regime");
    QTest::addColumn<double>("billDiscount");
    QTest::addColumn<QList<qint64>>("expected");  // net, tax, discount, sum
    const int flat = int(Regime::FlatRate), vat = int(Regime::Vat);
    QTest::newRow("flat-rate sale with 4% bill discount")
        << QList<LineValues>{makeLine(2, 150, 10), makeLine(1, 99.5, 0)} << flat << 4.0
        << QList<qint64>{3695000, 0, 147800, 3547200};
    // Under VAT, 3 × 100 plus 45.5 less 10% (40.95) nets 340.95, tax at 7% is 23.8665, and the sum
    // is 364.8165.
    QTest::newRow("vat sale at 7%") << QList<LineValues>{makeLine(3, 100, 0), makeLine(1, 45.5, 10)} << vat << 0.0
                                    << QList<qint64>{3409500, 238665, 0, 3648165};
    // Under VAT the bill discount is still computed (5% of 340.95 is 17.0475), but the sum stays
    // net plus tax.
    QTest::newRow("vat bill discount shown, not subtracted")
        << QList<LineValues>{makeLine(3, 100, 0), makeLine(1, 45.5, 10)} << vat << 5.0
        << QList<qint64>{3409500, 238665, 170475, 3648165};
    QTest::newRow("no lines") << QList<LineValues>{} << vat << 0.0 << QList<qint64>{0, 0, 0, 0};
    // Tax follows each line's own rate: three lines of 100 at 0, 10 and 7 percent give 0 + 10 + 7
    // = 17.00.
    QTest::newRow("vat rate 0 adds no tax, rate 10 taxed at 10")
        << QList<LineValues>{makeLine(1, 100, 0, 0), makeLine(1, 100, 0, 10), makeLine(1, 100, 0, 7)} << vat << 0.0
        << QList<qint64>{3000000, 170000, 0, 3170000};
    QTest::newRow("flat-rate ignores line tax rates") << QList<LineValues>{makeLine(1, 100, 0, 7)} << flat << 0.0
                                                      << QList<qint64>{1000000, 0, 0, 1000000};
    QTest::newRow("purchase 10% of 1000 gives 900") << QList<LineValues>{makeLine(10, 100, 0)} << flat << 10.0
                                                    << QList<qint64>{10000000, 0, 1000000, 9000000};
    QTest::newRow("four decimals kept: 1 x 0.0833") << QList<LineValues>{makeLine(1, 0.0833, 0)} << flat << 0.0
                                                   << QList<qint64>{833, 0, 0, 833};
    // The bill discount rounds half to even in ten-thousandths: 2% of 0.0375 is 7.5 units and
    // becomes 8, while 2% of 0.0125 is 2.5 units and becomes 2.
    QTest::newRow("bill discount half rounds up to even") << QList<LineValues>{makeLine(1, 0.0375, 0)} << flat << 2.0
                                                          << QList<qint64>{375, 0, 8, 367};
    QTest::newRow("bill discount half rounds down to even") << QList<LineValues>{makeLine(1, 0.0125, 0)} << flat << 2.0
                                                  << QList<qint64>{125, 0, 2, 123};
}

void TestDocuments::totals()
{
    QFETCH(QList<LineValues>, lines);
    QFETCH(int, regime);
    QFETCH(double, billDiscount);
    QFETCH(QList<qint64>, expected);
    const Totals t = computeTotals(lines, Regime(regime), billDiscount);
    QCOMPARE(t.net, expected[0]);
    QCOMPARE(t.tax, expected[1]);
    QCOMPARE(t.discount, expected[2]);
    QCOMPARE(t.sum, expected[3]);
}

void TestDocuments::price_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("price");
    // 3 × 19.99 is 59.97, and less 10% that is 53.973.
    QTest::newRow("3 x 19.99 less 10% is 53.973") << 3.0 << 19.99 << 10.0 << 53.973;
    QTest::newRow("no discount") << 2.0 << 150.0 << 0.0 << 300.0;
    QTest::newRow("rounded once to four decimals") << 1.0 << 0.33333 << 0.0 << 0.3333;
}

void TestDocuments::price()
{
    QFETCH(double, q);
    QFETCH(double, p);
    QFETCH(double, d);
    QFETCH(double, price);
    // QCOMPARE on doubles compares fuzzily, so a product that is not exactly representable still
    // matches its decimal expectation.
    QCOMPARE(linePrice(q, p, d), price);
}

void TestDocuments::billing_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("invNo");
    QTest::addColumn<QString>("cust");
    QTest::addColumn<QString>("key");
    // In each expected key the day is dropped. The key reads as a leading 0, the last two year
    // digits, the month, the fifth character of the invoice number, then the party code as given:
    // 0 50 03 1 00012.
    QTest::newRow("15/03/2550 mode 1 party 00012") << "15/03/2550" << "SALE1000001" << "00012" << "05003100012";
    QTest::newRow("short party code gives a shorter key") << "31/12/2549" << "INV-2000007" << "A1" << "049122A1";
    QTest::newRow("purchase digit differs") << "15/03/2550" << "BUY-3000001" << "00012" << "05003300012";
}

void TestDocuments::billing()
{
    QFETCH(QString, due);
    QFETCH(QString, invNo);
    QFETCH(QString, cust);
    QFETCH(QString, key);
    QCOMPARE(billingKey(due, invNo, cust), key);
}

void TestDocuments::lineMarks()
{
    // The stored lines carry ids 11 and 12; the appended line c has none.
    LineValues a = makeLine(1, 10, 0);
    a.autoId = 11;
    LineValues b = makeLine(2, 20, 0);
    b.autoId = 12;
    Document d = Document::fromStored(HeaderValues{}, {a, b});
    QCOMPARE(d.lineCount(), 2);
    QVERIFY(!d.hasChanges());

    LineValues c = makeLine(3, 30, 0);
    // appendLine returns the visible index of the new line, here 2 after the two stored lines.
    QCOMPARE(d.appendLine(c), 2);
    LineValues b2 = b;
    b2.proQty = 5;
    d.updateLine(1, b2);
    // Removing visible index 0 hides a but keeps it for filing, so b2 moves from visible index 1
    // to 0 and c from 2 to 1.
    d.removeLine(0);
    QCOMPARE(d.lineCount(), 2);
    QCOMPARE(d.line(0).proQty, 5.0);
    QCOMPARE(d.line(0).autoId, qint64(12));
    QCOMPARE(d.line(1).proQty, 3.0);

    // allLines keeps the stored lines in order, hidden deleted ones included, followed by appended
    // lines; a changed line keeps its stored values in original.
    const QList<DocumentLine> &all = d.allLines();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].mark, LineMark::Deleted);
    QCOMPARE(all[1].mark, LineMark::Changed);
    QCOMPARE(all[1].original.proQty, 2.0);
    QCOMPARE(all[2].mark, LineMark::New);

    // A new line removed again leaves nothing to file; a change undone is no change.
    d.removeLine(1);
    // Visible index 0 is b again, so passing its stored values restores it exactly.
    d.updateLine(0, b);
    // The two entries left are a, still Deleted, and b, while c is gone entirely.
    QCOMPARE(d.allLines().size(), 2);
    QCOMPARE(d.allLines()[1].mark, LineMark::Unchanged);
}

// flag and cut arrive as the strings "1" or "0", and a "0" in either skips the check. Sales (modes
// 1, 2) need the rise next − previous covered by on-hand stock, so editing 5 to 6 with none on
// hand fails. Purchases (modes 3, 4) need any fall previous − next covered, so 10 to 2 removes 8
// with only 5 on hand.
void TestDocuments::stockCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<double>("onHand");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("next");
    QTest::addColumn<bool>("passes");
    QTest::newRow("sale 3 with on-hand 2") << 1 << "1" << "1" << 2.0 << 0.0 << 3.0 << false;
    QTest::newRow("edited sale 5 to 5 with on-hand 0") << 2 << "1" << "1" << 0.0 << 5.0 << 5.0 << true;
    QTest::newRow("edited sale 5 to 6 with on-hand 0") << 2 << "1" << "1" << 0.0 << 5.0 << 6.0 << false;
    QTest::newRow("purchase edit 10 to 2 with on-hand 5") << 3 << "1" << "1" << 5.0 << 10.0 << 2.0 << false;
    QTest::newRow("purchase raising passes with negative stock") << 4 << "1" << "1" << -7.0 << 2.0 << 3.0 << true;
    QTest::newRow("not stock-tracked") << 1 << "1" << "0" << 0.0 << 0.0 << 50.0 << true;
    QTest::newRow("free-text line") << 1 << "0" << "1" << 0.0 << 0.0 << 50.0 << true;
    // Purchase orders and quotations (modes 5 and 9) pass whatever the quantities and stock.
    QTest::newRow("purchase order never fails") << 5 << "1" << "1" << 0.0 << 0.0 << 50.0 << true;
    // On hand summed from doubles: 0.3 - 0.1 is 0.19999999999999998.
    QTest::newRow("sale of the last tenths") << 1 << "1" << "1" << 0.3 - 0.1 << 0.0 << 0.2 << true;
    // The check allows for binary rounding in the on-hand sum but not for a whole ten-thousandth:
    // 0.2 against 0.19999999999999998 passes, while 0.2001 fails.
    QTest::newRow("edited sale up to the last tenths") << 2 << "1" << "1" << 0.3 - 0.1 - 0.1 << 0.1 << 0.2 << true;
    QTest::newRow("purchase cut to the last tenths") << 3 << "1" << "1" << 0.3 - 0.1 << 0.5 << 0.3 << true;
    QTest::newRow("sale a ten-thousandth over") << 1 << "1" << "1" << 0.3 - 0.1 << 0.0 << 0.2001 << false;
    QTest::newRow("quotation never fails") << 9 << "1" << "1" << -3.0 << 0.0 << 50.0 << true;
}

void TestDocuments::stockCheck()
{
    QFETCH(int, mode);
    QFETCH(QString, flag);
    QFETCH(QString, cut);
    QFETCH(double, onHand);
    QFETCH(double, previous);
    QFETCH(double, next);
    QFETCH(bool, passes);
    QCOMPARE(stockCheckPasses(mode, flag, cut, onHand, previous, next), passes);
}

void TestDocuments::change_data()
{
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("shown");
    // The tendered money is text and the total is in ten-thousandths: 3547200 is 354.72, so 400
    // gives 45.28 and 300 gives −54.72; text that does not parse gives no value and an empty
    // display.
    QTest::newRow("400 for 354.72 gives 45.28") << "400" << "45.28";
    QTest::newRow("300 for 354.72 gives -54.72") << "300" << "-54.72";
    QTest::newRow("not a number shows nothing") << "4oo" << "";
}

void TestDocuments::change()
{
    QFETCH(QString, money);
    QFETCH(QString, shown);
    const std::optional<qint64> c = changeDue(money, 3547200);
    QCOMPARE(c ? formatPanelAmount(*c) : QString(), shown);
    // drawerPort gives 2 for "2", while "3" and empty text both give 1.
    QCOMPARE(drawerPort("2"), 2);
    QCOMPARE(drawerPort("3"), 1);
    QCOMPARE(drawerPort(""), 1);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
