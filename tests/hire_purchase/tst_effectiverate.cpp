#include "hire_purchase/effectiverate.h"
#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"
#include "text/money.h"

#include <QTest>

#include <cmath>

using namespace HirePurchase;

namespace {

// The terms of a contract from its amounts: principal B (price, no discount
// or down payment), interest I, n installments, VAT rate r.
Terms termsOf(int mode, double price, double down, double interest, int n, double r)
{
    TermInputs in;
    in.mode = mode;
    in.price = price;
    in.down = down;
    in.interest = interest;
    in.count = n;
    in.taxRate = r;
    return computeTerms(in);
}

} // namespace

class TstEffectiveRate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rate_data();
    void rate();
    void daysBetweenDueDates();
    void ceiling_data();
    void ceiling();
    void splitPrintsAsTheForms_data();
    void splitPrintsAsTheForms();
};

void TstEffectiveRate::rate_data()
{
    QTest::addColumn<Terms>("terms");
    QTest::addColumn<QString>("contractDate");
    QTest::addColumn<QString>("firstDue");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("expected");

    // Worked example 1: B = 27,000.00, I = 3,240.00, six monthly installments of
    // 5,040.00 before VAT, the first a month after the contract (2024: 29-day February).
    const Terms example1 = termsOf(VatMode, 30000, 3000, 3240, 6, 7);
    QTest::newRow("worked example 1, first due a month on") << example1 << "15/01/2567" << "15/02/2567" << "1 ด."
                                                           << "40.16 %";
    QTest::newRow("worked example 1, first due on the contract date")
        << example1 << "15/01/2567" << "15/01/2567" << "1 ด." << "57.40 %";
    QTest::newRow("no interest") << termsOf(FlatRateMode, 12000, 0, 0, 12, 0) << "01/01/2567" << "01/02/2567"
                                 << "1 ด." << "0.00 %";
    QTest::newRow("no installments") << termsOf(FlatRateMode, 12000, 0, 0, 0, 0) << "01/01/2567" << "01/01/2567"
                                     << "สด" << "0.00 %";
    // 500 on 10,000 for 30 days: 5 % × 365 / 30.
    QTest::newRow("one installment") << termsOf(FlatRateMode, 10000, 0, 500, 1, 0) << "01/03/2567"
                                     << "31/03/2567" << "1 ด." << "60.83 %";
    QTest::newRow("weekly") << termsOf(FlatRateMode, 10000, 0, 1000, 10, 0) << "01/03/2567" << "08/03/2567"
                            << "7 ว." << "92.37 %";
    QTest::newRow("monthly, a year at 10 % flat") << termsOf(VatMode, 100000, 0, 10000, 12, 7) << "31/01/2567"
                                                  << "29/02/2567" << "1 ด." << "18.15 %";
    QTest::newRow("interest with no time to run") << termsOf(FlatRateMode, 10000, 0, 500, 3, 0) << "01/03/2567"
                                                  << "01/03/2567" << "สด" << "-";
    QTest::newRow("unreadable first due date") << termsOf(FlatRateMode, 10000, 0, 500, 3, 0) << "01/03/2567"
                                               << "31/02/2567" << "1 ด." << "-";
}

void TstEffectiveRate::rate()
{
    QFETCH(Terms, terms);
    QFETCH(QString, contractDate);
    QFETCH(QString, firstDue);
    QFETCH(QString, period);
    QFETCH(QString, expected);

    const EffectiveRate r = effectiveRateOf(terms, contractDate, firstDue, period);
    QCOMPARE(r.text(), expected);
    if (!r.rate) {
        QVERIFY(r.schedule.isEmpty());
        return;
    }
    QCOMPARE(r.schedule.size(), qsizetype(std::max(0, terms.count)));
    double principal = 0;
    double interest = 0;
    for (const InstallmentSplit &s : r.schedule) {
        principal += s.principal;
        interest += s.interest;
        QVERIFY(std::abs(s.principal + s.interest - terms.installment) < 1e-9);
        QCOMPARE(s.vat, terms.installmentTax);
        QCOMPARE(s.total, terms.installmentWithTax);
        QVERIFY2(s.interest >= -1e-9, qPrintable(QString::number(s.interest)));
    }
    if (terms.count > 0) {
        QVERIFY(std::abs(principal - terms.principal) < 1e-6);
        QVERIFY(std::abs(interest - terms.interest) < 1e-6);
        QCOMPARE(r.schedule.last().balance, 0.0);
        // The last split is the one the arithmetic would give anyway: the
        // rate repays the principal exactly.
        const InstallmentSplit &last = r.schedule.last();
        const double before = r.schedule.size() > 1 ? r.schedule[r.schedule.size() - 2].balance : terms.principal;
        QVERIFY(std::abs(last.principal - before) < 1e-9);
    }
}

void TstEffectiveRate::daysBetweenDueDates()
{
    QCOMPARE(daysBetween("15/01/2567", {"15/02/2567", "15/03/2567"}), std::optional<QList<int>>({31, 29}));
    // A due date before the contract date counts as paid on the day.
    QCOMPARE(daysBetween("15/01/2567", {"10/01/2567", "15/02/2567"}), std::optional<QList<int>>({0, 31}));
    QCOMPARE(daysBetween("15/01/2567", {"  /  /    "}), std::nullopt);
}

void TstEffectiveRate::ceiling_data()
{
    QTest::addColumn<double>("rate");  // fraction; NaN: unknown
    QTest::addColumn<double>("ceiling");
    QTest::addColumn<bool>("exceeds");

    QTest::newRow("no ceiling") << 0.40 << 0.0 << false;
    QTest::newRow("above") << 0.2301 << 23.0 << true;
    QTest::newRow("at the ceiling as printed") << 0.230049 << 23.0 << false;
    QTest::newRow("below") << 0.10 << 15.0 << false;
    QTest::newRow("unknown rate with a ceiling") << qQNaN() << 23.0 << true;
}

void TstEffectiveRate::ceiling()
{
    QFETCH(double, rate);
    QFETCH(double, ceiling);
    QFETCH(bool, exceeds);
    EffectiveRate r;
    if (!std::isnan(rate))
        r.rate = rate;
    QCOMPARE(r.exceeds(ceiling), exceeds);
}


void TstEffectiveRate::splitPrintsAsTheForms_data()
{
    QTest::addColumn<double>("interest");
    QTest::addColumn<QString>("vat");
    // Six installments of 1,003.50 and of 1,013.50 before VAT: their 7 % is
    // 70.245 and 70.945, half a satang the printed forms round up.
    QTest::newRow("installment 1,003.50") << 421.0 << "70.25";
    QTest::newRow("installment 1,013.50") << 481.0 << "70.95";
}

// The split's figures are the amounts the forms print: each row's parts add up
// to its printed installment, its VAT is what the installment's receipt shows,
// and the principal parts add up to the principal.
void TstEffectiveRate::splitPrintsAsTheForms()
{
    QFETCH(double, interest);
    QFETCH(QString, vat);
    const Terms t = termsOf(VatMode, 5600, 0, interest, 6, 7);
    const EffectiveRate r = effectiveRateOf(t, QStringLiteral("01/01/2567"), QStringLiteral("01/02/2567"),
                                            QStringLiteral("1 ด."));
    QVERIFY(r.rate);
    const auto money = [](const QString &text) { return Text::Money::parse(QString(text).remove(u',')).value(); };
    const Text::Money installment = money(Text::FormatDouble(t.installmentWithTax, u"0.00"));
    Text::Money principal;
    for (const SplitTexts &s : splitTexts(r.schedule)) {
        QCOMPARE(s.vat, vat);
        QCOMPARE(money(s.principal) + money(s.interest) + money(s.vat), installment);
        principal += money(s.principal);
    }
    QCOMPARE(principal, money(QStringLiteral("5600.00")));
}

QTEST_GUILESS_MAIN(TstEffectiveRate)
#include "tst_effectiverate.moc"
