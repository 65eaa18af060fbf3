/*
 * Checks the register rules that need no database: price levels from quantity thresholds,
 * threshold captions, customer and code refusals, filling and copying level prices, number text,
 * envelope content and the fixed term lists. Each _data slot lists named rows. QTest feeds those
 * rows one at a time to the slot of the same name, which fetches the columns with QFETCH and
 * compares the rule's answer. The helpers in the anonymous namespace build the inputs the rows
 * share.
 */
#include "registers/envelope.h"
#include "registers/messages.h"
#include "registers/pricelevels.h"
#include "registers/rules.h"
#include "registers/termlists.h"

#include <QTest>

using namespace Registers;

namespace {

// Fills scale from position 0 in list order; positions the list doesn't reach keep their default.
PriceThresholds thresholds(std::initializer_list<double> values)
{
    PriceThresholds t;
    int i = 0;
    for (double v : values)
        t.scale[i++] = v;
    return t;
}

// Prices for levels 1 to 5, so a row expecting level 2 expects prices[1], which is 95.0.
const LevelPrices prices = {100.0, 95.0, 90.0, 85.0, 80.0};

// Only the code and the credit term are set, the two fields these tests vary.
Record customer(const QString &code, const QString &credit)
{
    Record r;
    r.set(QStringLiteral("CUST_NO"), code);
    r.set(QStringLiteral("CUST_CRE"), credit);
    return r;
}

} // namespace

class TestRegisterRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void priceForQuantity_data();
    void priceForQuantity();
    void thresholdCaptions_data();
    void thresholdCaptions();
    void creditTermCheck_data();
    void creditTermCheck();
    void emptyCodesRefused();
    void newProductSave_data();
    void newProductSave();
    void levelCopy();
    void numberText_data();
    void numberText();
    void envelope_data();
    void envelope();
    void termLists();
};

// The rows expect levels to be tried from 5 down to 1, and the first threshold the quantity
// reaches wins, where reaching means equal or above. With 1, 10, 5, 20, 40, a quantity of 12
// misses 40 and 20, then reaches 5 and takes level 3. An empty table acts as all zeros, so only a
// negative quantity gets no price.
void TestRegisterRules::priceForQuantity_data()
{
    QTest::addColumn<PriceThresholds>("levels");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("level");   // 0: no price

    const PriceThresholds usual = thresholds({1, 6, 12, 24, 48});
    QTest::newRow("5 below the second threshold takes level 1") << usual << 5.0 << 1;
    QTest::newRow("6 equal to the second threshold takes level 2") << usual << 6.0 << 2;
    QTest::newRow("47.5 just short of level 5 takes level 4") << usual << 47.5 << 4;
    QTest::newRow("100 above every threshold takes level 5") << usual << 100.0 << 5;
    QTest::newRow("0.5 below level 1 proposes nothing") << usual << 0.5 << 0;
    QTest::newRow("0 below level 1 proposes nothing") << usual << 0.0 << 0;
    QTest::newRow("48 exactly takes level 5") << usual << 48.0 << 5;

    const PriceThresholds unordered = thresholds({1, 10, 5, 20, 40});
    QTest::newRow("out of order: 7 takes level 3 tested before level 2") << unordered << 7.0 << 3;
    QTest::newRow("out of order: 12 still takes level 3") << unordered << 12.0 << 3;
    QTest::newRow("out of order: 3 takes level 1") << unordered << 3.0 << 1;

    const PriceThresholds falling = thresholds({48, 24, 12, 6, 1});
    QTest::newRow("falling thresholds: 2 takes level 5") << falling << 2.0 << 5;

    QTest::newRow("empty table: 0 takes level 5") << PriceThresholds{} << 0.0 << 5;
    QTest::newRow("empty table: 3 takes level 5") << PriceThresholds{} << 3.0 << 5;
    QTest::newRow("empty table: a negative quantity proposes nothing") << PriceThresholds{} << -1.0 << 0;
}

// Both entry points are checked on each row: level 0 must give no price, and any other level must
// give prices[level - 1].
void TestRegisterRules::priceForQuantity()
{
    QFETCH(PriceThresholds, levels);
    QFETCH(double, quantity);
    QFETCH(int, level);

    QCOMPARE(levelForQuantity(levels, quantity), level);
    // Qualified because inside this member the bare name finds the slot, not the free function.
    const std::optional<double> price = Registers::priceForQuantity(PriceLevels{levels, prices}, quantity);
    if (level == 0)
        QVERIFY(!price);
    else
        QCOMPARE(price, prices[level - 1]);
}

// Captions use the shortest form of the number: 6 gives "x 6", 1000000 has no exponent, and 0.1 +
// 0.2, held as 0.30000000000000004, must still read "x 0.3".
void TestRegisterRules::thresholdCaptions_data()
{
    QTest::addColumn<std::optional<double>>("threshold");
    QTest::addColumn<QString>("caption");
    QTest::newRow("whole number") << std::optional<double>(6) << QStringLiteral("x 6");
    QTest::newRow("fraction") << std::optional<double>(2.5) << QStringLiteral("x 2.5");
    QTest::newRow("zero") << std::optional<double>(0) << QStringLiteral("x 0");
    QTest::newRow("large") << std::optional<double>(1000000) << QStringLiteral("x 1000000");
    QTest::newRow("stored float noise") << std::optional<double>(0.1 + 0.2) << QStringLiteral("x 0.3");
    QTest::newRow("blank from an empty table") << std::optional<double>() << QStringLiteral("x ");
}

void TestRegisterRules::thresholdCaptions()
{
    QFETCH(std::optional<double>, threshold);
    QFETCH(QString, caption);
    QCOMPARE(thresholdCaption(threshold), caption);
}

// An accepted term must match a listed entry exactly: the trailing blank and missing space rows
// show there is no trimming or respacing.
void TestRegisterRules::creditTermCheck_data()
{
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("message");
    const QString refused = Messages::creditTermInvalid();
    QTest::newRow("cash accepted") << QStringLiteral("สด") << QString();
    QTest::newRow("30 days as listed accepted") << QStringLiteral("30 ว.") << QString();
    QTest::newRow("6 months accepted") << QStringLiteral("6 ด.") << QString();
    QTest::newRow("0 months accepted") << QStringLiteral("0 ด.") << QString();
    QTest::newRow("empty refused") << QString() << refused;
    QTest::newRow("full words refused") << QStringLiteral("30 วัน") << refused;
    QTest::newRow("missing space refused") << QStringLiteral("30ว.") << refused;
    QTest::newRow("trailing blank refused") << QStringLiteral("30 ว. ") << refused;
    QTest::newRow("unlisted number refused") << QStringLiteral("10 ว.") << refused;
    QTest::newRow("warranty years refused") << QStringLiteral("1 ป.") << refused;
}

void TestRegisterRules::creditTermCheck()
{
    QFETCH(QString, credit);
    QFETCH(QString, message);
    const std::optional<Refusal> r = checkCustomer(customer(QStringLiteral("A0001"), credit));
    if (message.isEmpty()) {
        QVERIFY(!r);
    } else {
        QVERIFY(r);
        QCOMPARE(r->message, message);
        QCOMPARE(r->field, QStringLiteral("CUST_CRE"));
    }
}

// Each empty record is refused on its key field. A salesperson with no fields gets the same text
// as a customer, and a fresh newProduct record is refused on PRO_NO.
void TestRegisterRules::emptyCodesRefused()
{
    // The code is tested before the credit term.
    const std::optional<Refusal> c = checkCustomer(customer(QString(), QString()));
    QVERIFY(c);
    QCOMPARE(c->message, QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... "));
    QCOMPARE(c->field, QStringLiteral("CUST_NO"));

    const std::optional<Refusal> s = checkSalesperson(Record{});
    QVERIFY(s);
    QCOMPARE(s->message, QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... "));

    const std::optional<Refusal> p = checkProduct(newProduct());
    QVERIFY(p);
    QCOMPARE(p->message, QStringLiteral("ข้อมูลไม่ครบ ...."));
    QCOMPARE(p->field, QStringLiteral("PRO_NO"));
}

// A new product fills its blank levels from level 1, so 120, blank, 110 becomes 120, 120, 110 with
// 110 kept, and all blanks become 0. An existing product never copies; its blanks simply become 0.
void TestRegisterRules::newProductSave_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QVariantList>("before");  // SPRICE, SP2..SP5; null = blank
    QTest::addColumn<QVariantList>("after");
    const QVariant blank;
    QTest::newRow("new product: skipped levels take level 1")
        << true << QVariantList{120.0, blank, 110.0, blank, blank} << QVariantList{120.0, 120.0, 110.0, 120.0, 120.0};
    QTest::newRow("new product: every price cleared stores 0")
        << true << QVariantList{blank, blank, blank, blank, blank} << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0};
    QTest::newRow("existing product: blank levels become 0")
        << false << QVariantList{120.0, blank, 110.0, blank, blank} << QVariantList{120.0, 0.0, 110.0, 0.0, 0.0};
}

void TestRegisterRules::newProductSave()
{
    QFETCH(bool, isNew);
    QFETCH(QVariantList, before);
    QFETCH(QVariantList, after);
    const QString fields[] = {"PRO_SPRICE", "PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5"};
    Record r;
    r.set("PRO_NO", "A1");
    for (int i = 0; i < 5; ++i)
        r.setNumber(fields[i], before[i].isNull() ? std::nullopt : std::optional<double>(before[i].toDouble()));
    completeProductForSave(r, isNew);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(r.number(fields[i]), after[i].toDouble());
    // Reorder level, buying price and stock total must also be 0, though they are never set here.
    QCOMPARE(r.number("PRO_RORDER"), 0.0);
    QCOMPARE(r.number("PRO_BPRICE"), 0.0);
    QCOMPARE(r.number("PRO_TOTAL"), 0.0);
}

// newProduct starts with tax rate 7, CUT_STOCK "1", level 1 at 0 and level 2 blank. The copy
// reports true when level 1 is filled; with level 1 blank it reports false and levels 2 to 5 keep
// 120.
void TestRegisterRules::levelCopy()
{
    Record r = newProduct();
    QCOMPARE(r.number("TAX_RATE"), 7.0);
    QCOMPARE(r.text("CUT_STOCK"), QStringLiteral("1"));
    QCOMPARE(r.number("PRO_SPRICE"), 0.0);
    QVERIFY(!r.number("PRO_SP2"));
    r.setNumber("PRO_SPRICE", 120.0);
    QVERIFY(copyLevelOnePrice(r));
    for (const char *f : {"PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5"})
        QCOMPARE(r.number(f), 120.0);
    r.setNumber("PRO_SPRICE", std::nullopt);
    QVERIFY(!copyLevelOnePrice(r));
    QCOMPARE(r.number("PRO_SP2"), 120.0);
}

// Blanks are trimmed and commas dropped, so "1,200.50" reads 1200.5; blank text is accepted with
// no value.
void TestRegisterRules::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("plain") << "120" << true << QVariant(120.0);
    QTest::newRow("decimals and blanks") << " 2.5 " << true << QVariant(2.5);
    QTest::newRow("thousands separators") << "1,200.50" << true << QVariant(1200.5);
    QTest::newRow("blank is no value") << "" << true << QVariant();
    QTest::newRow("letters refused") << "12a" << false << QVariant();
    QTest::newRow("Thai digits refused") << "๑๒" << false << QVariant();
}

void TestRegisterRules::numberText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVariant, value);
    std::optional<double> v;
    QCOMPARE(parseNumberText(text, &v), ok);
    if (ok)
        QCOMPARE(v.has_value() ? QVariant(*v) : QVariant(), value);
}

// The parts join with single spaces; an all-blank second line is left out, so no double space
// remains.
void TestRegisterRules::envelope_data()
{
    QTest::addColumn<QString>("add2");
    QTest::addColumn<QString>("senderAddress");
    QTest::newRow("every part present")
        << QStringLiteral("ต.ในเมือง") << QStringLiteral("12 ถ.มิตรภาพ ต.ในเมือง นครราชสีมา 30000");
    QTest::newRow("blank second line left out with single blanks")
        << QStringLiteral("   ") << QStringLiteral("12 ถ.มิตรภาพ นครราชสีมา 30000");
}

// The sender name loses its outer blanks, and the recipient block ends with province and zip on
// one line. CUST_ADD3 is not set and gets no line.
void TestRegisterRules::envelope()
{
    QFETCH(QString, add2);
    QFETCH(QString, senderAddress);
    Data::BusinessSettings b;
    b.name = QStringLiteral("  ร้านเวลโมรา  ");
    b.address1 = QStringLiteral("12 ถ.มิตรภาพ");
    b.address2 = add2;
    b.province = QStringLiteral("นครราชสีมา");
    b.zip = QStringLiteral("30000");
    Record c;
    c.set("CUST_NAME", QStringLiteral("สมชาย ใจดี"));
    c.set("CUST_ADD1", QStringLiteral("99 หมู่ 4"));
    c.set("CUST_ADD2", QStringLiteral("ต.บ้านใหม่"));
    c.set("CUST_ADD4", QStringLiteral("ขอนแก่น"));
    c.set("CUST_ZIP", QStringLiteral("40000"));
    const EnvelopeContent e = envelopeContent(b, c);
    QCOMPARE(e.senderName, QStringLiteral("ร้านเวลโมรา"));
    QCOMPARE(e.senderAddress, senderAddress);
    QCOMPARE(e.pleaseSend, QStringLiteral("กรุณาส่ง"));
    QCOMPARE(e.recipient, (QStringList{QStringLiteral("สมชาย ใจดี"), QStringLiteral("99 หมู่ 4"),
                                       QStringLiteral("ต.บ้านใหม่"), QStringLiteral("ขอนแก่น 40000")}));
}

// The credit list starts with the cash entry accepted in creditTermCheck; the warranty list opens
// with an empty entry.
void TestRegisterRules::termLists()
{
    QCOMPARE(creditTerms().size(), 16);
    QCOMPARE(creditTerms().first(), QStringLiteral("สด"));
    QCOMPARE(creditTerms().last(), QStringLiteral("6 ด."));
    QCOMPARE(warrantyTerms().size(), 18);
    QVERIFY(warrantyTerms().first().isEmpty());
    QCOMPARE(warrantyTerms().last(), QStringLiteral("5 ป."));
}

// Qt Test main built on a QCoreApplication; the .moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestRegisterRules)
#include "tst_registerrules.moc"
