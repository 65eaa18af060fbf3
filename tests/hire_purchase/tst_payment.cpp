/*
 * Unit-tests the payment rules used by the collection screens, with no database or GUI: summarize,
 * amountOwed and nextOwed, proposedStatus, receiptAmounts, the receipt-number heads and
 * checkPayment. schedule() builds a schedule in memory, with a down payment in row 0 followed by
 * installments of 5,392.80, and pay() marks a row paid with an amount. Each data row therefore
 * states exactly which rows were paid and how much. The Q_DECLARE_METATYPE lines let these types
 * travel through QTest data columns. Money is compared in whole satang through qRound64(x * 100),
 * so binary rounding of doubles cannot fail a case.
 */
#include "hire_purchase/messages.h"
#include "hire_purchase/installmentpayment.h"

#include "text/messages.h"
#include "text/money.h"

#include <QTest>

using namespace HirePurchase;

Q_DECLARE_METATYPE(HirePurchase::PaymentRow)
Q_DECLARE_METATYPE(HirePurchase::PaymentSummary)
Q_DECLARE_METATYPE(HirePurchase::PaymentEntry)
Q_DECLARE_METATYPE(HirePurchase::PaymentField)
Q_DECLARE_METATYPE(HirePurchase::PayStatus)

namespace {

// Sets only the number and the due amount on a row of the fixed VAT contract; every other field
// keeps its default, so the row starts unpaid with an empty status.
PaymentRow makeRow(int number, double due)
{
    PaymentRow r;
    r.contractNo = QStringLiteral("HPVT7000001");
    r.number = number;
    r.due = due;
    return r;
}

// Row 0 the down payment of 3,000.00, rows 1..n installments of 5,392.80.
QList<PaymentRow> schedule(int n, double down = 3000)
{
    QList<PaymentRow> rows;
    rows.append(makeRow(0, down));
    for (int k = 1; k <= n; ++k)
        rows.append(makeRow(k, 5392.80));
    return rows;
}

// Sets only paid and paidAmount and leaves the status as it was, so the cases show owed amounts
// following the money rather than the status.
void pay(PaymentRow &r, double amount)
{
    r.paid = true;
    r.paidAmount = amount;
}

} // namespace

class TstPayment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void summary_data();
    void summary();
    void owed_data();
    void owed();
    void proposed_data();
    void proposed();
    void receipt_data();
    void receipt();
    void receiptNumber_data();
    void receiptNumber();
    void check_data();
    void check();
};

void TstPayment::summary_data()
{
    QTest::addColumn<QList<PaymentRow>>("rows");
    QTest::addColumn<PaymentSummary>("expected");

    QList<PaymentRow> downOnly = schedule(6);
    pay(downOnly[0], 3000);
    // PaymentSummary holds {paidCount, paidAmount, dueCount, dueAmount}. A paid down payment
    // counts in neither paid figure, and the six unpaid installments are due: 6 × 5,392.80.
    QTest::newRow("down payment only paid") << downOnly << PaymentSummary{0, 0, 6, 6 * 5392.80};

    QList<PaymentRow> partial = schedule(3);
    pay(partial[0], 3000);
    pay(partial[1], 1000);
    // The partly paid installment counts as paid with its 1,000, but its 4,392.80 shortfall is
    // added to the due amount. dueCount counts only the two untouched rows.
    QTest::newRow("incomplete payment keeps its shortfall due")
        << partial << PaymentSummary{1, 1000, 2, 4392.80 + 2 * 5392.80};

    QTest::newRow("unpaid down payment is due") << schedule(2) << PaymentSummary{0, 0, 3, 3000 + 2 * 5392.80};
    // A zero down payment is neither counted nor owed.
    QTest::newRow("no down payment is not counted") << schedule(2, 0) << PaymentSummary{0, 0, 2, 2 * 5392.80};

    QList<PaymentRow> all = schedule(2);
    for (PaymentRow &r : all)
        pay(r, r.due);
    QTest::newRow("fully paid") << all << PaymentSummary{2, 2 * 5392.80, 0, 0};
    QList<PaymentRow> halves = schedule(2);
    for (PaymentRow &r : halves)
        r.due = 194.85;
    pay(halves[0], 194.85);
    pay(halves[1], 97);
    pay(halves[2], 97);
    // All three rows are due 194.85. Row 0 is the down payment, so only rows 1 and 2 count as
    // paid: 97 + 97 = 194.00. Their shortfalls, 97.85 + 97.85 = 195.70, must add up without a
    // stray satang.
    QTest::newRow("shortfalls add up to the cent") << halves << PaymentSummary{2, 194.0, 0, 195.70};
    QTest::newRow("no schedule") << QList<PaymentRow>{} << PaymentSummary{};
    QList<PaymentRow> leftNormal = schedule(2);
    pay(leftNormal[0], 3000);
    pay(leftNormal[1], 1000);
    leftNormal[1].status = QStringLiteral("1");
    QTest::newRow("short payment left as normal keeps its shortfall due")
        << leftNormal << PaymentSummary{1, 1000, 1, 4392.80 + 5392.80};
    QList<PaymentRow> shortDown = schedule(1);
    pay(shortDown[0], 2000);
    // A short down payment still counts in neither paid figure but owes 3,000 − 2,000 = 1,000.
    QTest::newRow("short down payment keeps its shortfall due") << shortDown << PaymentSummary{0, 0, 1, 1000 + 5392.80};
}

void TstPayment::owed_data()
{
    QTest::addColumn<PaymentRow>("row");
    QTest::addColumn<double>("owed");
    const PaymentRow unpaid = makeRow(3, 5392.80);
    QTest::newRow("nothing paid owes the whole installment") << unpaid << 5392.80;
    PaymentRow r = unpaid;
    pay(r, 5392.80);
    r.status = QStringLiteral("1");
    QTest::newRow("paid in full owes nothing") << r << 0.0;
    r.fine = 100;
    // A fine on a fully paid row adds nothing to what is owed.
    QTest::newRow("the fine is received with the payment") << r << 0.0;
    r = unpaid;
    pay(r, 1000);
    for (const char *status : {"1", "2", "3"}) {
        r.status = QString::fromLatin1(status);
        // addRow puts the status into the row name, so each of the three status cases is named
        // separately.
        QTest::addRow("short payment with status %s owes its shortfall", status) << r << 4392.80;
    }
    r = unpaid;
    pay(r, 6000);
    QTest::newRow("paid above the installment owes nothing") << r << 0.0;
    r = unpaid;
    r.paidAmount = 5392.80;
    r.status.clear();
    // paid stays false and the status is blank while paidAmount holds a figure: without the paid
    // flag, the amount is not counted and the whole installment is owed.
    QTest::newRow("a cancelled receipt owes the whole installment again") << r << 5392.80;
}

void TstPayment::owed()
{
    QFETCH(PaymentRow, row);
    QFETCH(double, owed);
    // Compared in satang, because a shortfall such as 5,392.80 − 1,000 is not exact in binary.
    QCOMPARE(qRound64(amountOwed(row) * 100), qRound64(owed * 100));
    // The next installment is the same rule.
    const std::optional<PaymentRow> next = nextOwed({row});
    QCOMPARE(next.has_value(), owed > 0);
}

void TstPayment::proposed_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("payDate");
    QTest::addColumn<PayStatus>("status");
    // The row is due on the date set in proposed(). The full amount paid on or before that date is
    // normal, and after it is late. Any shortfall, even one satang, is incomplete whatever the
    // date, and an overpayment counts as full.
    QTest::newRow("in full on the due date") << 5392.80 << "31/01/2551" << PayStatus::Normal;
    QTest::newRow("in full before the due date") << 5392.80 << "15/01/2551" << PayStatus::Normal;
    QTest::newRow("in full after the due date is late") << 5392.80 << "01/02/2551" << PayStatus::Late;
    QTest::newRow("short is incomplete") << 1000.0 << "31/01/2551" << PayStatus::Incomplete;
    QTest::newRow("short and late is incomplete") << 1000.0 << "01/03/2551" << PayStatus::Incomplete;
    QTest::newRow("short by a satang is incomplete") << 5392.79 << "31/01/2551" << PayStatus::Incomplete;
    QTest::newRow("above the installment is normal") << 6000.0 << "31/01/2551" << PayStatus::Normal;
    // A date with a two-digit year is not yet a full date, so no lateness is proposed.
    QTest::newRow("a date still being typed is not late") << 5392.80 << "01/02/25" << PayStatus::Normal;
}

void TstPayment::proposed()
{
    QFETCH(double, amount);
    QFETCH(QString, payDate);
    QFETCH(PayStatus, status);
    PaymentRow row = makeRow(1, 5392.80);
    row.dueDate = QStringLiteral("31/01/2551");
    QCOMPARE(proposedStatus(row, amount, payDate), status);
}

void TstPayment::summary()
{
    QFETCH(QList<PaymentRow>, rows);
    QFETCH(PaymentSummary, expected);
    const PaymentSummary s = summarize(rows);
    QCOMPARE(s.paidCount, expected.paidCount);
    QCOMPARE(qRound64(s.paidAmount * 100), qRound64(expected.paidAmount * 100));
    QCOMPARE(s.dueCount, expected.dueCount);
    // dueAmount is checked both as the formatted figure and in satang, so a total that is off only
    // in its printed rounding is caught too.
    QCOMPARE(Text::FormatDouble(s.dueAmount, u"###,###,##0.00"), Text::FormatDouble(expected.dueAmount, u"###,###,##0.00"));
    QCOMPARE(qRound64(s.dueAmount * 100), qRound64(expected.dueAmount * 100));
}

void TstPayment::receipt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("fine");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("fineDue");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");

    // Type 7: fineDue is the fine with 7% VAT, 100 → 107.00; the VAT inside the payment is
    // 5,392.80 × 7 / 107 = 352.80; the total is 5,392.80 + 107.00 = 5,499.80. Type 6 adds no VAT:
    // 5,392.80 + 100 = 5,492.80.
    QTest::newRow("type 7 carries VAT on the fine and inside the payment") << 7 << 100.0 << 5392.80 << 107.0 << 352.80 << 5499.80;
    QTest::newRow("type 6 carries none") << 6 << 100.0 << 5392.80 << 100.0 << 0.0 << 5492.80;
    QTest::newRow("type 7 without fine") << 7 << 0.0 << 1070.0 << 0.0 << 70.0 << 1070.0;
    // As the receipt prints them: 107.0535 and 352.803… to the satang, the
    // total made of the printed figures.
    QTest::newRow("type 7 amounts to the satang") << 7 << 100.05 << 5392.85 << 107.05 << 352.80 << 5499.90;
}

void TstPayment::receipt()
{
    QFETCH(int, type);
    QFETCH(double, fine);
    QFETCH(double, paid);
    QFETCH(double, fineDue);
    QFETCH(double, vat);
    QFETCH(double, total);
    // The 7 passed here is the rate behind the 107 and 352.80 figures. Results are compared within
    // 1e-9, so they must already be rounded to the satang.
    const ReceiptAmounts a = receiptAmounts(type, 7, fine, paid);
    QVERIFY(qAbs(a.fineDue - fineDue) < 1e-9);
    QVERIFY(qAbs(a.vatContained - vat) < 1e-9);
    QVERIFY(qAbs(a.totalReceived - total) < 1e-9);
}

void TstPayment::receiptNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // A valid number is the head followed by exactly six ASCII digits. A different head, five
    // digits, a letter in the sequence, or six Thai digits all fail.
    QTest::newRow("head and six digits") << "HPRV9000012" << true;
    QTest::newRow("other head") << "HPRC8000012" << false;
    QTest::newRow("five digits") << "HPRV900001" << false;
    QTest::newRow("letter in the sequence") << "HPRV90000A2" << false;
    QTest::newRow("Thai digits") << QString("HPRV9") + QString(6, QChar(0x0E51)) << false;
}

void TstPayment::receiptNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(isReceiptNumberOf(receiptHead(7, "HPRC", "HPRV"), number), valid);
    // receiptHead picks its prefix by type: type 6 gives the first prefix followed by 8.
    // contractType reads 7 from the VAT contract number.
    QCOMPARE(receiptHead(6, "HPRC", "HPRV"), QString("HPRC8"));
    QCOMPARE(contractType("HPVT7000001"), 7);
}

void TstPayment::check_data()
{
    QTest::addColumn<PaymentEntry>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<PaymentField>("field");

    // The accepted entry has a fine of 100.00, the full installment of 5,392.80, and today as the
    // pay date; each case below changes one field of it.
    const PaymentEntry good{"100.00", "5,392.80", "15/02/2551", 1, "", 3, ""};
    QTest::newRow("accepted") << good << QString() << PaymentField::None;
    PaymentEntry e = good;
    e.amount = "5,39x";
    QTest::newRow("amount not a number") << e << Text::Messages::NotANumber << PaymentField::Amount;
    e = good;
    e.fine = "-10";
    // A negative fine or amount is refused with the same message as text that does not parse, and
    // focus goes to that field.
    QTest::newRow("negative fine") << e << Text::Messages::NotANumber << PaymentField::Fine;
    e = good;
    e.amount = "-1";
    QTest::newRow("negative amount") << e << Text::Messages::NotANumber << PaymentField::Amount;
    e = good;
    e.payDate = "31/02/2551";
    QTest::newRow("date not a date") << e << Text::Messages::DateWrong << PaymentField::PayDate;
    e = good;
    e.payDate = "15/02/25";
    QTest::newRow("date incomplete") << e << Text::Messages::DateIncomplete << PaymentField::PayDate;
    e = good;
    e.payDate = "16/02/2551";
    // A pay date after today is refused whether it is one day or a year ahead, and the message
    // names today.
    QTest::newRow("date after today") << e << Messages::payDateAfterToday("15/02/2551") << PaymentField::PayDate;
    e = good;
    e.payDate = "15/02/2552";
    QTest::newRow("date a year ahead") << e << Messages::payDateAfterToday("15/02/2551") << PaymentField::PayDate;
    e = good;
    e.receiptNo = "HPRC8000001";
    // A typed receipt number must carry the head that is passed to checkPayment.
    QTest::newRow("receipt number of the other head") << e << Messages::receiptNumberInvalid("HPRV9") << PaymentField::ReceiptNo;
}

void TstPayment::check()
{
    QFETCH(PaymentEntry, entry);
    QFETCH(QString, message);
    QFETCH(PaymentField, field);
    const PaymentRow shown = makeRow(1, 5392.80);
    const PaymentCheck c = checkPayment(shown, entry, "HPRV9", "15/02/2551");
    QCOMPARE(c.message, message);
    QCOMPARE(c.field, field);
    // A row comes back exactly when there is no message. The accepted row takes the amount parsed
    // without its comma and the fine, is marked paid, and has status '3'.
    QCOMPARE(c.row.has_value(), message.isEmpty());
    if (c.row) {
        QCOMPARE(c.row->paidAmount, 5392.80);
        QCOMPARE(c.row->fine, 100.0);
        QCOMPARE(c.row->status, QString("3"));
        QVERIFY(c.row->paid);
    }
}

QTEST_GUILESS_MAIN(TstPayment)
#include "tst_payment.moc"
