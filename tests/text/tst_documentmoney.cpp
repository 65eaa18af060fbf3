/*
 * Checks the document money rules end to end: lines built with Text::lineMoney feed
 * Text::documentTotals, whose held totals at four decimals go through Text::printedTotals to the
 * two-decimal figures a document prints. The same printed figures must come back when the held
 * totals are stored as doubles and read with printedTotalsOf or spread over lines with
 * lineFigures. Data-driven slots pair a _data table of text literals with a body that parses them,
 * so every literal must be one that parses. Further slots cover allocate, exact comparison of
 * stored doubles, Thai name order, change due, and agreement of the quick heldOf and shownOf paths
 * with the Decimal route.
 */
#include "text/documentmoney.h"
#include "text/thaiorder.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

using Text::Decimal;
using Text::Money;

namespace {

// Parse a literal and unwrap the optional in one step; rows pass only text that parses, so no
// empty result is handled here.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
Decimal d(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }
// Shows an amount with exactly two decimals, the printed form every expected figure in these
// tables uses.
QString two(Money v) { return v.format(u"0.00"); }

// One invoice line as text: quantity, unit price, line discount and tax rate, each parsed to a
// Decimal with d() when the row runs.
struct LineCase
{
    const char *qty, *price, *discount, *rate;
};

} // namespace

// Registers LineCase with Qt's metatype system so a QList<LineCase> can be a QTest data column.
Q_DECLARE_METATYPE(LineCase)

class TstDocumentMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void halfSatang_data();
    void halfSatang();
    void allocation_data();
    void allocation();
    void linesAddUpToTheDocument_data();
    void linesAddUpToTheDocument();
    void exactComparison_data();
    void exactComparison();
    void thaiDictionaryOrder();
    void changeFromPrintedTotal();
    void storedDoublesRoundAsTheirDigits();
};

void TstDocumentMoney::halfSatang_data()
{
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QList<LineCase>>("lines");
    QTest::addColumn<QString>("billDiscount");
    QTest::addColumn<QString>("heldTax");
    QTest::addColumn<QString>("heldSum");
    QTest::addColumn<QStringList>("printed"); // net, tax, discount, total
    const LineCase vatLine{"1", "10.05", "0", "7"};
    // 10.05 at 7 % gives a tax of 0.7035 per line; three lines hold 2.1105, and 30.15 + 2.1105 =
    // 32.2605, which prints 32.26.
    QTest::newRow("three VAT lines of 10.05 hold 2.1105 and print 2.11")
        << true << QList<LineCase>{vatLine, vatLine, vatLine} << "0" << "2.1105" << "32.2605"
        << QStringList{"30.15", "2.11", "0.00", "32.26"};
    // 1,350.50 × 7 % = 94.535 exactly; the held half-satang prints upward to 94.54, and the total
    // 1,445.035 to 1,445.04.
    QTest::newRow("cash sale of 1,350.50 holds 94.535 and prints 94.54")
        << true << QList<LineCase>{{"1", "1350.50", "0", "7"}} << "0" << "94.535" << "1445.035"
        << QStringList{"1350.50", "94.54", "0.00", "1445.04"};
    // Net 10.005 + 0.5 = 10.505 prints 10.51 and tax 0.005 prints 0.01; the printed total is 10.51
    // + 0.01 = 10.52, not the held 10.51 printed on its own.
    QTest::newRow("two half-satang parts print a total of their printed figures")
        << true << QList<LineCase>{{"1", "10.005", "0", "0"}, {"1", "0.5", "0", "1"}} << "0" << "0.005" << "10.51"
        << QStringList{"10.51", "0.01", "0.00", "10.52"};
    // Without VAT a 10 % bill discount of 250.55 is 25.055, printed 25.06; the total is 250.55 −
    // 25.06 = 225.49, although the held sum 225.495 alone would print 225.50.
    QTest::newRow("flat-rate bill discount of half a satang")
        << false << QList<LineCase>{{"1", "250.55", "0", "7"}} << "10" << "0" << "225.495"
        << QStringList{"250.55", "0.00", "25.06", "225.49"};
    QTest::newRow("line discount leaves a half, held to even")
        << false << QList<LineCase>{{"3", "0.35", "5", "0"}} << "0" << "0" << "0.9975"
        << QStringList{"1.00", "0.00", "0.00", "1.00"};
    // 0.5 × 0.0003 = 0.00015 lies half way between two ten-thousandths and is held as the even
    // 0.0002; every printed figure then rounds to 0.00.
    QTest::newRow("held amounts halve to even: 0.5 × 0.0003")
        << true << QList<LineCase>{{"0.5", "0.0003", "0", "0"}} << "0" << "0" << "0.0002"
        << QStringList{"0.00", "0.00", "0.00", "0.00"};
    // −1 × 0.05 at 10 % holds a tax of −0.005 and a sum of −0.055; halves print away from zero, so
    // −0.01 and −0.06.
    QTest::newRow("a credit line of a negative half")
        << true << QList<LineCase>{{"-1", "0.05", "0", "10"}} << "0" << "-0.005" << "-0.055"
        << QStringList{"-0.05", "-0.01", "0.00", "-0.06"};
    // With VAT the 5 % bill discount, 17.0475, prints as 17.05, but the sum is 340.95 + 23.8665 =
    // 364.8165 with nothing taken off.
    QTest::newRow("VAT bill discount shown, never subtracted")
        << true << QList<LineCase>{{"1", "340.95", "0", "7"}} << "5" << "23.8665" << "364.8165"
        << QStringList{"340.95", "23.87", "17.05", "364.82"};
}

void TstDocumentMoney::halfSatang()
{
    QFETCH(bool, vat);
    QFETCH(QList<LineCase>, lines);
    QFETCH(QString, billDiscount);
    QFETCH(QStringList, printed);
    QList<Text::LineMoney> money;
    // Every line of a row gets the document's VAT flag.
    for (const LineCase &l : lines)
        money << Text::lineMoney(d(l.qty), d(l.price), d(l.discount), d(l.rate), vat);
    // The bill discount column is a percentage, as the 10 % flat-rate row shows; "0" gives none.
    const Text::HeldTotals held = Text::documentTotals(money, vat, *Decimal::parse(billDiscount));
    QTEST(held.tax.toPlainText(), "heldTax");
    QTEST(held.sum.toPlainText(), "heldSum");
    const Text::PrintedTotals p = Text::printedTotals(held, vat);
    QCOMPARE((QStringList{two(p.net), two(p.tax), two(p.discount), two(p.total)}), printed);
    // Read back from the header's floating-point fields, the figures are the same.
    const Text::StoredHeader stored{vat, false, held.net.toDouble(), held.tax.toDouble(), held.discount.toDouble(),
                                    held.sum.toDouble(), billDiscount.toDouble()};
    QCOMPARE(Text::printedTotalsOf(stored), p);
}

void TstDocumentMoney::allocation_data()
{
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("shown");
    // 0.7035 prints 0.70 each, 2.10 in all; the 0.01 still needed to reach 2.11 goes to the first
    // of the equally large lines.
    QTest::newRow("three taxes of 0.7035 print 2.11: the first gets the satang")
        << QStringList{"0.7035", "0.7035", "0.7035"} << "2.11" << QStringList{"0.71", "0.70", "0.70"};
    // 225.495 prints 225.50, so 225.50 + 900.00 overshoots 1,125.49 by 0.01 and the larger 900
    // line drops to 899.99.
    QTest::newRow("the largest line takes the difference")
        << QStringList{"225.495", "900"} << "1125.49" << QStringList{"225.50", "899.99"};
    QTest::newRow("nothing to move") << QStringList{"21", "2.8665"} << "23.87" << QStringList{"21.00", "2.87"};
    // −5.005 prints −5.01 and 1.0 prints 1.00, summing to −4.01; the 0.01 goes to −5.005 because
    // its magnitude is the largest, giving −5.00.
    QTest::newRow("largest by magnitude, a credit")
        << QStringList{"-5.005", "1.0"} << "-4.00" << QStringList{"-5.00", "1.00"};
    // An empty list gives an empty result.
    QTest::newRow("no lines") << QStringList{} << "0" << QStringList{};
}

void TstDocumentMoney::allocation()
{
    QFETCH(QStringList, held);
    QFETCH(QString, target);
    QList<Money> in;
    for (const QString &h : held)
        in << *Money::parse(h);
    QStringList out;
    // allocate is expected to return one printed amount per input, in input order, summing to the
    // target.
    for (Money v : Text::allocate(in, *Money::parse(target)))
        out << two(v);
    QTEST(out, "shown");
}

void TstDocumentMoney::linesAddUpToTheDocument_data()
{
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<double>("custDisc");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("taxes");
    QTest::addColumn<QStringList>("nets");
    // The printed tax 2.11 is shared as 0.71, 0.70, 0.70, so the line nets add up to the printed
    // total 32.26.
    QTest::newRow("VAT lines of 10.05: their taxes add up to the printed 2.11")
        << true << QList<double>{10.05, 10.05, 10.05} << 0.0 << QStringList{"10.05", "10.05", "10.05"}
        << QStringList{"0.71", "0.70", "0.70"} << QStringList{"10.76", "10.75", "10.75"};
    // Amounts stay before the discount; the 10 % discount of 1,250.55 prints 125.06, and the nets
    // 899.99 + 225.50 make the printed 1,125.49.
    QTest::newRow("flat-rate lines after a 10 % bill discount add up to the printed total")
        << false << QList<double>{1000, 250.55} << 10.0 << QStringList{"1000.00", "250.55"}
        << QStringList{"0.00", "0.00"} << QStringList{"899.99", "225.50"};
}

void TstDocumentMoney::linesAddUpToTheDocument()
{
    QFETCH(bool, vat);
    QFETCH(QList<double>, prices);
    QFETCH(double, custDisc);
    QList<Text::LineMoney> money;
    QList<Text::StoredLine> stored;
    // Each price becomes one line of quantity 1, no line discount and a 7 % rate, built once as
    // exact money and once as the double-valued StoredLine read back from storage.
    for (double p : prices) {
        money << Text::lineMoney(Decimal(1), *Decimal::fromDouble(p), Decimal(), Decimal(7), vat);
        stored << Text::StoredLine{p, 7};
    }
    const Text::HeldTotals held = Text::documentTotals(money, vat, *Decimal::fromDouble(custDisc));
    // The header carries the held totals as doubles and the bill discount as the percentage the
    // row gives.
    const Text::StoredHeader header{vat, false, held.net.toDouble(), held.tax.toDouble(), held.discount.toDouble(),
                                    held.sum.toDouble(), custDisc};
    // lineFigures spreads the printed document totals back over the stored lines.
    const QList<Text::LineFigures> f = Text::lineFigures(header, stored);
    QStringList amounts, taxes, nets;
    Money a, t, n;
    for (const Text::LineFigures &l : f) {
        amounts << two(l.amount);
        taxes << two(l.tax);
        nets << two(l.net);
        a += l.amount;
        t += l.tax;
        n += l.net;
    }
    QTEST(amounts, "amounts");
    QTEST(taxes, "taxes");
    QTEST(nets, "nets");
    // The running sums must equal the printed net, tax and total exactly, so no satang is lost or
    // gained across lines.
    const Text::PrintedTotals p = Text::printedTotals(held, vat);
    QCOMPARE(a, p.net);
    QCOMPARE(t, p.tax);
    QCOMPARE(n, p.total);
}

void TstDocumentMoney::exactComparison_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("sign");
    // Thirty additions of 0.1 in binary floating point drift away from 3, and thirty subtractions
    // from 10 drift away from 7, so a plain == would fail; compareUnits must still find them
    // equal.
    double tenths = 0;
    for (int i = 0; i < 30; ++i)
        tenths += 0.1;
    double left = 10;
    for (int i = 0; i < 30; ++i)
        left -= 0.1;
    QTest::newRow("thirty tenths are exactly 3") << tenths << 3.0 << 0;
    QTest::newRow("10 less thirty tenths is exactly 7") << left << 7.0 << 0;
    // A difference of one ten-thousandth is still seen, with the sign of a − b.
    QTest::newRow("a ten-thousandth below") << 6.9999 << 7.0 << -1;
    QTest::newRow("a ten-thousandth above") << 7.0001 << 7.0 << 1;
}

void TstDocumentMoney::exactComparison()
{
    QFETCH(double, a);
    QFETCH(double, b);
    // The expected sign is −1, 0 or 1 for a below, equal to or above b.
    QTEST(Text::compareUnits(a, b), "sign");
}

void TstDocumentMoney::thaiDictionaryOrder()
{
    // The order ICU's Thai collation gives (PyICU, th_TH): a leading vowel
    // sorts by the consonant after it, tone marks only break ties.
    const QStringList expected{
        QStringLiteral("กก"),      QStringLiteral("กระทะไฟฟ้า ไทยเจริญ"), QStringLiteral("กระทะไฟฟ้า มงคล"),
        QStringLiteral("กา"),      QStringLiteral("ก่า"),                 QStringLiteral("ก้า"),
        QStringLiteral("เกษม"),    QStringLiteral("แก้ว"),                QStringLiteral("โกศล"),
        QStringLiteral("ไก่"),      QStringLiteral("ขนม"),                 QStringLiteral("ใจดี"),
        QStringLiteral("มาก"),     QStringLiteral("เมฆ"),                 QStringLiteral("ไม้"),
        QStringLiteral("ฮาร์ด"),    QStringLiteral("เฮง")};
    // Reversing and then swapping two entries scrambles the list so the sort has real work to do;
    // nameLess must restore the expected order.
    QStringList names = expected;
    std::reverse(names.begin(), names.end());
    std::swap(names[3], names[9]);
    std::sort(names.begin(), names.end(), Text::nameLess);
    QCOMPARE(names, expected);
}

void TstDocumentMoney::changeFromPrintedTotal()
{
    // A cash sale of 1,350.50 plus VAT holds 1,445.035 and prints 1,445.04:
    // of 1,500.00 the customer is owed 54.96.
    const Text::LineMoney line = Text::lineMoney(Decimal(1), d("1350.50"), Decimal(), Decimal(7), true);
    const Text::PrintedTotals p = Text::printedTotals(Text::documentTotals({line}, true, Decimal()), true);
    QCOMPARE(Text::changeDue(m("1500"), p.total), m("54.96"));
}

void TstDocumentMoney::storedDoublesRoundAsTheirDigits()
{
    // Amounts read from the database are held and shown as their shortest
    // digits round, also on the quick paths the reports take: halves of a
    // unit or a satang, their neighbours one step of the double away, binary
    // noise, and arbitrary amounts.
    QList<double> values{0.1 + 0.2, 94.535, -94.535, 225.49995, 2.1105, 1445.035, 5392.8 - 5392.8 * 100 / 107,
                         999999.995, -0.005, 9999999.99995, 12345678.125, 0};
    // A fixed seed keeps the 20,000 rounds, and any failure they find, the same on every run.
    std::mt19937_64 random(29);
    for (int i = 0; i < 20000; ++i) {
        // scale is a power of ten from 1 to 10,000,000.
        const double scale = std::pow(10.0, double(random() % 8));
        // half is a whole multiple of 0.00005 in [−50, 50] on odd rounds and of 0.005 in [−5,000,
        // 5,000] on even rounds, so its digits sit on a half or a whole step of the fourth or
        // second decimal.
        const double half = (double(random() % 2000001) - 1000000.0) * (i % 2 ? 0.00005 : 0.005);
        // Each round adds four values: half moved to another magnitude, the doubles just above and
        // just below half, and a uniform value within ±scale.
        for (double v : {half * scale / 100, std::nextafter(half, 1e300), std::nextafter(half, -1e300),
                         std::uniform_real_distribution<double>(-scale, scale)(random)})
            values.append(v);
    }
    for (double v : std::as_const(values)) {
        // The reference route: the double's shortest digits, rounded by HeldRounding to Money, and
        // for display first rounded to two decimals with ShownRounding.
        const Decimal digits = *Decimal::fromDouble(v);
        const Money held = *Money::fromDecimal(digits, Text::HeldRounding);
        const Money shown = *Money::fromDecimal(digits.rounded(2, Text::ShownRounding), Text::ShownRounding);
        // heldOf and shownOf must match the reference for every value; the message prints v to 17
        // significant digits so the exact double can be recovered.
        if (Text::heldOf(v) != held || Text::shownOf(v) != shown)
            QFAIL(qPrintable(QStringLiteral("%1: held %2 for %3, shown %4 for %5")
                                 .arg(QString::number(v, 'g', 17), Text::heldOf(v).format(u"0.0000"),
                                      held.format(u"0.0000"), two(Text::shownOf(v)), two(shown))));
    }
}

QTEST_GUILESS_MAIN(TstDocumentMoney)
#include "tst_documentmoney.moc"
