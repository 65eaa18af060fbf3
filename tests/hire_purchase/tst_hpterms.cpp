/*
 * Unit tests, using Qt Test, for hire-purchase term calculation, installment-count parsing,
 * schedule due dates and the payment-period list. Data-driven slots build TermInputs with
 * inputs(), optionally pass them through entered(), then check the results of processTerms,
 * computeTerms, deriveAmounts, readInstallmentCount, buildSchedule and periodIndex against
 * hand-worked numbers. Money results are compared exactly with EXACT, and shown() checks the
 * two-decimal text the user sees. Each _data slot fills the table that the slot of the same name
 * reads with QFETCH.
 */
#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"
#include "text/money.h"

#include <QTest>

using namespace HirePurchase;

namespace {

// Doubles compared to the last bit, not within QCOMPARE's tolerance.
#define EXACT(actual, expected)                                                                        \
    QVERIFY2(double(actual) == double(expected),                                                       \
             qPrintable(QString("%1 is %2, expected %3").arg(#actual).arg(double(actual), 0, 'g', 17) \
                            .arg(double(expected), 0, 'g', 17)))

// Formats with grouping and two decimals, so the test checks displayed rounding separately from
// the exact stored double.
QString shown(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }

// Argument order is mode, price, quantity, then the discount, down and interest percentages, the
// installment count and the tax rate; amounts are left at their defaults.
TermInputs inputs(int mode, double price, double qty, double d, double w, double i, int n, double r)
{
    TermInputs in;
    in.mode = mode;
    in.price = price;
    in.quantity = qty;
    in.discountRate = d;
    in.downRate = w;
    in.interestRate = i;
    in.count = n;
    in.taxRate = r;
    return in;
}

// Enter in the discount, down-payment and interest percentages, in that order.
TermInputs entered(TermInputs in)
{
    // Each call stands for one confirmation, and later calls see the amounts set by earlier ones.
    // Three calls therefore let down payment and interest settle on the discounted principal.
    recomputeWhileEntering(in);
    recomputeWhileEntering(in);
    recomputeWhileEntering(in);
    return in;
}

} // namespace

// Needed so TermInputs can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(HirePurchase::TermInputs)

class TstHpTerms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workedTerms_data();
    void workedTerms();
    void recomputeOrder();
    void deriveFromPercentages_data();
    void deriveFromPercentages();
    void cashSale_data();
    void cashSale();
    void installmentCount_data();
    void installmentCount();
    void schedule_data();
    void schedule();
    void periods();
};

void TstHpTerms::workedTerms_data()
{
    QTest::addColumn<TermInputs>("in");
    QTest::addColumn<QList<double>>("expected");  // W, I, T, V, E, X, C, W′, TOTAL
    QTest::addColumn<QStringList>("display");     // C and E as shown
    // Worked: down is 10% of 30000, so 3000; interest is 12% of 27000, so 3240; financed is 30240;
    // installment is 30240/6 = 5040, with 7% tax of 352.8; down due with tax is 3210.
    QTest::newRow("mode 7: 10% down, 12% interest, 6 installments")
        << entered(inputs(7, 30000, 1, 0, 10, 12, 6, 7))
        << QList<double>{3000, 3240, 30240, 2116.8, 5040, 352.8, 5392.8, 3210, 30000}
        << QStringList{"5,392.80", "5,040.00"};
    // Expects 10000/3 bit-exact, so installments are not rounded before storing; only display
    // rounds to 3,333.33.
    QTest::newRow("mode 6: thirds stay unrounded")
        << entered(inputs(6, 10000, 1, 0, 0, 0, 3, 0))
        << QList<double>{0, 0, 10000, 0, 10000.0 / 3, 0, 10000.0 / 3, 0, 10000}
        << QStringList{"3,333.33", "3,333.33"};
    // Same figures as the first mode 7 row, but VAT and installment tax are zero and down due
    // stays 3000.
    QTest::newRow("mode 6 never taxes, whatever the rate")
        << entered(inputs(6, 30000, 1, 0, 10, 12, 6, 7))
        << QList<double>{3000, 3240, 30240, 0, 5040, 0, 5040, 3000, 30000}
        << QStringList{"5,040.00", "5,040.00"};
    // Price 2×1000 less 10% gives 1800; down is 20% of 1800, so 360; interest is 5% of 1440, so
    // 72; the total stored is the discounted 1800.
    QTest::newRow("discount then down payment on the price after it")
        << entered(inputs(7, 1000, 2, 10, 20, 5, 4, 7))
        << QList<double>{360, 72, 1512, 105.84, 378, 26.46, 404.46, 385.2, 1800}
        << QStringList{"404.46", "378.00"};
    // Not passed through entered(); 99.99995 at four decimals becomes 100, which then flows
    // unchanged into every amount.
    QTest::newRow("money inputs taken at four decimals")
        << [] { TermInputs in = inputs(6, 99.99995, 1, 0, 0, 0, 1, 0); return in; }()
        << QList<double>{0, 0, 100, 0, 100, 0, 100, 0, 100}
        << QStringList{"100.00", "100.00"};
}

void TstHpTerms::workedTerms()
{
    QFETCH(TermInputs, in);
    QFETCH(QList<double>, expected);
    QFETCH(QStringList, display);
    // An empty optional means the inputs were refused, so the slot stops at the next check.
    const std::optional<ProcessedTerms> p = processTerms(in);
    QVERIFY(p);
    const Terms &t = p->terms;
    EXACT(currency(in.down), expected[0]);
    EXACT(currency(in.interest), expected[1]);
    EXACT(t.financed, expected[2]);
    EXACT(t.vat, expected[3]);
    EXACT(t.installment, expected[4]);
    EXACT(t.installmentTax, expected[5]);
    EXACT(t.installmentWithTax, expected[6]);
    EXACT(t.downDue, expected[7]);
    EXACT(p->total, expected[8]);
    // These checks tie the stored summary fields of ProcessedTerms to the computed Terms they must
    // mirror.
    EXACT(p->tax, t.vat);
    EXACT(p->sumTotal, t.financed);
    EXACT(p->finTotal, t.financed);
    EXACT(p->installment, t.installmentWithTax);
    QCOMPARE(shown(t.installmentWithTax), display[0]);
    QCOMPARE(shown(t.installment), display[1]);
}

void TstHpTerms::recomputeOrder()
{
    // Down payment confirmed at 10% of 30,000, then a discount amount typed:
    // the down payment keeps its old amount until a percentage is confirmed.
    TermInputs in = inputs(7, 30000, 1, 0, 10, 0, 6, 7);
    recomputeWhileEntering(in);
    QCOMPARE(in.down, 3000.0);
    in.discount = 1000;
    // Principal is 30000 minus the typed 1000 discount minus the still-old 3000 down.
    QCOMPARE(computeTerms(in).principal, 26000.0);
    // Step 2 takes the discount as it stands; step 4 the principal of step 1.
    in.interestRate = 10;
    // This call returns terms computed from the state before it updated down and interest, hence
    // 26000.
    const Terms first = recomputeWhileEntering(in);
    QCOMPARE(first.principal, 26000.0);
    // Down is now 10% of 29000, but interest used the old principal: 10% of 26000.
    QCOMPARE(in.down, 2900.0);
    QCOMPARE(in.interest, 2600.0);
    // The next confirmation settles the interest on the new principal.
    recomputeWhileEntering(in);
    // 10% of 29000 − 2900 = 26100.
    QCOMPARE(in.interest, 2610.0);
    // A percentage wins over its amount only when it is above zero.
    TermInputs typed = inputs(6, 500, 1, 0, 0, 0, 2, 0);
    typed.down = 50;
    recomputeWhileEntering(typed);
    QCOMPARE(typed.down, 50.0);
}

void TstHpTerms::deriveFromPercentages_data()
{
    QTest::addColumn<TermInputs>("in");
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QList<double>>("amounts");  // D, W, I
    // Confirmed at 30000 with 5% discount, 10% down and 12% interest, then repriced, so stored
    // amounts are stale.
    const TermInputs stale = [] {
        // Confirmed on a price of 30,000, then the price became 20,000.
        TermInputs in = entered(inputs(7, 30000, 1, 5, 10, 12, 6, 7));
        in.price = 20000;
        return in;
    }();
    // 5% of 20000 is 1000; 10% of 19000 is 1900; 12% of 17100 is 2052.
    QTest::newRow("price changed after Enter: all three follow")
        << stale << Choices{} << QList<double>{1000, 1900, 2052};
    TermInputs typedDown = stale;
    typedDown.downRate = 0;
    typedDown.down = 5000;
    // The Baht choice keeps down at 5000, so interest is 12% of 19000 − 5000 = 14000.
    QTest::newRow("a typed down payment stands, interest on what is left")
        << typedDown << Choices{AmountChoice::Percent, AmountChoice::Baht, AmountChoice::Percent}
        << QList<double>{1000, 5000, 1680};
    TermInputs zero = stale;
    zero.price = 0;
    QTest::newRow("no goods value: no amounts") << zero << Choices{} << QList<double>{0, 0, 0};
}

void TstHpTerms::deriveFromPercentages()
{
    QFETCH(TermInputs, in);
    QFETCH(Choices, choices);
    QFETCH(QList<double>, amounts);
    deriveAmounts(in, choices);
    QCOMPARE(in.discount, amounts[0]);
    QCOMPARE(in.down, amounts[1]);
    QCOMPARE(in.interest, amounts[2]);
}

void TstHpTerms::cashSale_data()
{
    QTest::addColumn<TermInputs>("in");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<double>>("stored");  // TOTAL, TAX, SUM_TOTAL, FIN_TOTAL, FIN_PRICEC
    QTest::newRow("mode 7 without down payment or interest")
        << inputs(7, 1000, 2, 0, 0, 0, 0, 7) << true << QList<double>{2000, 140, 2140, 2000, 0};
    QTest::newRow("mode 6") << inputs(6, 1000, 1, 0, 0, 0, 0, 7) << true << QList<double>{1000, 0, 1000, 1000, 0};
    TermInputs down = inputs(7, 1000, 1, 0, 0, 0, 0, 7);
    down.down = 100;
    // A cash sale with any down payment or interest amount is refused, even one as small as
    // 0.0001.
    QTest::newRow("down payment refused") << down << false << QList<double>{};
    TermInputs interest = inputs(6, 1000, 1, 0, 0, 0, 0, 0);
    interest.interest = 0.0001;
    QTest::newRow("interest refused") << interest << false << QList<double>{};
}

void TstHpTerms::cashSale()
{
    QFETCH(TermInputs, in);
    QFETCH(bool, accepted);
    QFETCH(QList<double>, stored);
    const std::optional<ProcessedTerms> p = processTerms(in);
    QCOMPARE(p.has_value(), accepted);
    if (!p)
        return;
    // Cash sales always report a count of zero.
    QCOMPARE(p->count, 0);
    QCOMPARE(p->total, stored[0]);
    QCOMPARE(p->tax, stored[1]);
    QCOMPARE(p->sumTotal, stored[2]);
    QCOMPARE(p->finTotal, stored[3]);
    QCOMPARE(p->installment, stored[4]);
    QCOMPARE(p->terms.installmentWithTax, 0.0);
}

void TstHpTerms::installmentCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");  // -1: refused
    QTest::newRow("six") << "6" << 6;
    QTest::newRow("none, a cash sale") << "0" << 0;
    QTest::newRow("the most") << "360" << 360;
    // Thai numerals are accepted as digits.
    QTest::newRow("Thai digits") << "๑๒" << 12;
    QTest::newRow("blanks around") << " 24 " << 24;
    // The accepted range is 0 to 360 whole installments; anything else yields an empty optional.
    QTest::newRow("too many") << "361" << -1;
    QTest::newRow("a fraction") << "2.5" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("not a number") << "หก" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstHpTerms::installmentCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    const std::optional<int> n = readInstallmentCount(text);
    QCOMPARE(n.value_or(-1), count);
}

void TstHpTerms::schedule_data()
{
    QTest::addColumn<QString>("contractDate");
    QTest::addColumn<QString>("firstDue");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("dates");  // rows 0..n
    // Each due date keeps the first due day of month, clamped to the month's length: 31 becomes 29
    // in a leap February, then goes back to 31 in March.
    QTest::newRow("monthly from the 31st across a leap February")
        << "15/01/2551" << "31/01/2551" << "1 ด."
        << QStringList{"15/01/2551", "31/01/2551", "29/02/2551", "31/03/2551", "30/04/2551"};
    QTest::newRow("monthly from the 31st across a common February")
        << "10/01/2552" << "31/01/2552" << "1 ด."
        << QStringList{"10/01/2552", "31/01/2552", "28/02/2552", "31/03/2552", "30/04/2552", "31/05/2552"};
    QTest::newRow("two months over the year change")
        << "01/11/2551" << "15/11/2551" << "2 ด." << QStringList{"01/11/2551", "15/11/2551", "15/01/2552", "15/03/2552"};
    QTest::newRow("30 days across a leap February")
        << "01/01/2551" << "01/02/2551" << "30 ว." << QStringList{"01/01/2551", "01/02/2551", "02/03/2551"};
    QTest::newRow("cash with one installment") << "05/06/2551" << "05/06/2551" << "สด"
                                               << QStringList{"05/06/2551", "05/06/2551"};
    // A zero-length period repeats the first due date for every installment.
    QTest::newRow("0 months keeps every date") << "05/06/2551" << "20/06/2551" << "0 ด."
                                               << QStringList{"05/06/2551", "20/06/2551", "20/06/2551", "20/06/2551"};
    QTest::newRow("six months from the 30th of August")
        << "01/08/2551" << "30/08/2551" << "6 ด." << QStringList{"01/08/2551", "30/08/2551", "28/02/2552", "30/08/2552"};
    // Day periods roll over month and year ends.
    QTest::newRow("one day") << "30/12/2551" << "31/12/2551" << "1 ว." << QStringList{"30/12/2551", "31/12/2551", "01/01/2552"};
}

void TstHpTerms::schedule()
{
    QFETCH(QString, contractDate);
    QFETCH(QString, firstDue);
    QFETCH(QString, period);
    QFETCH(QStringList, dates);
    // Row 0 is the contract date itself, so n installments give n+1 rows.
    const int n = int(dates.size()) - 1;
    // Row 0 must carry the down amount due, 3210, and every later row the installment, 5392.8.
    const QList<ScheduleRow> rows = buildSchedule(contractDate, firstDue, period, n, 3210, 5392.8);
    QCOMPARE(rows.size(), dates.size());
    for (int k = 0; k <= n; ++k) {
        QCOMPARE(rows[k].number, k);
        QCOMPARE(rows[k].dueDate, dates[k]);
        QCOMPARE(rows[k].amount, k == 0 ? 3210.0 : 5392.8);
    }
}

void TstHpTerms::periods()
{
    // The period list has 18 entries, and the default one is one month.
    QCOMPARE(paymentPeriods().size(), 18);
    QCOMPARE(paymentPeriods().at(DefaultPeriodIndex), QString("1 ด."));
    QCOMPARE(periodIndex("120 ว."), 10);
    QCOMPARE(periodIndex("6 ด."), 17);
    // Unknown or empty period text maps to the cash period index rather than failing.
    QCOMPARE(periodIndex("9 ด."), CashPeriodIndex);
    QCOMPARE(periodIndex(""), CashPeriodIndex);
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TstHpTerms)
#include "tst_hpterms.moc"
