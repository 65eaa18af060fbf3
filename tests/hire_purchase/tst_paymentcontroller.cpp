/*
 * Drives PaymentController, the logic behind the installment payment window, through a
 * PaymentRepository on a freshly filled test database. ScriptedPrompt answers questions and input
 * prompts from queues and records what was asked. open() builds a repository and controller for a
 * contract type code, fixes today's date and activates it on an optional last contract. pay()
 * records one row as the panel would and returns the box that should take focus; PayBox::None
 * means the payment was saved. Receipt numbers are a head per type plus a six-digit sequence, and
 * the first receipt of a head asks for a starting number, which is why most tests enqueue an input
 * answer before the first save.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "documents/messages.h"
#include "hire_purchase/hpforms.h"
#include "hire_purchase/installmentstore.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/paymentcontroller.h"
#include "hpfixtures.h"
#include "payfixtures.h"
#include "text/documentmoney.h"
#include "text/messages.h"
#include "text/promptpay.h"

#include <QProcess>
#include <QTest>

using namespace HirePurchase;
using Fixtures::count;
using Fixtures::exec;

namespace {

// The controller's today in every window opened here; pay dates, lateness, reminders and cancel
// dates follow it, not the clock.
const QString Today = QStringLiteral("15/02/2551");

// Members are destroyed in reverse order, so the controller goes before the repository it was
// built on.
struct PayWindow
{
    std::unique_ptr<PaymentRepository> repo;
    std::unique_ptr<PaymentController> c;
};

} // namespace

class TestPaymentController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        QVERIFY2(HpFixtures::fresh(m_db, m_prompt), qPrintable(m_db.error()));
        m_contracts = std::make_unique<ContractRepository>(db(), m_db.engine());
    }

    void opening();
    void summaryAfterPayments();
    void nextInstallmentAsStored();
    void firstReceiptThenNextAcrossContracts();
    void firstAnswerRefused();
    void cancelledNumberNeverIssuedAgain();
    void cancelAsksFirst();
    void keepOrReplaceNumber_data();
    void keepOrReplaceNumber();
    void shortPaymentStaysOwed_data();
    void shortPaymentStaysOwed();
    void overpaymentAsks_data();
    void overpaymentAsks();
    void payDateAndProposedStatus_data();
    void payDateAndProposedStatus();
    void toCollectAsTyped_data();
    void toCollectAsTyped();
    void cashSaleReceipted_data();
    void cashSaleReceipted();
    void typedReceiptNumber();
    void staleRowRefused();
    void refusedWriteKeepsPanel();
    void badInputKeepsFocus();
    void contractsOfAnyPrefix();
    void customReceipt();
    void search();
    void twoPayersOneHead();
    void settingsTakeEffectWithoutRestart_data();
    void settingsTakeEffectWithoutRestart();
    void headerAndSummaryAsPrinted_data();
    void headerAndSummaryAsPrinted();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    // Returns the first column of the query's result as text, or an empty string when the query
    // fails.
    QString scalar(const QString &sql)
    {
        QString error;
        const auto v = Data::Sql::scalar(db(), sql, {}, &error);
        return v ? v->toString() : QString();
    }
    // Today is set before activate, so whatever activate computes already sees the fixed date.
    // last names the contract to show; opening() shows what happens when it is empty or of another
    // type.
    PayWindow open(int code, const QString &last = QString())
    {
        PayWindow w;
        w.repo = std::make_unique<PaymentRepository>(db(), m_db.engine());
        w.c = std::make_unique<PaymentController>(code, *w.repo);
        w.c->setToday(Today);
        w.c->activate(last);
        return w;
    }
    // Records the current row as the panel opens it, with the fine given.
    PayBox pay(PaymentController &c, int row, const QString &fine = "0", const QString &amount = QString())
    {
        c.setCurrentRow(row);
        c.startRecording();
        c.edit(PayBox::Fine, fine);
        // Only a non-null amount is typed, so the default call keeps the amount the panel
        // proposes, which in these tests is the row's due amount.
        if (!amount.isNull())
            c.edit(PayBox::Amount, amount);
        return c.save();
    }

    TestDb m_db;
    ScriptedPrompt m_prompt;
    std::unique_ptr<ContractRepository> m_contracts;
};

void TestPaymentController::opening()
{
    // No contract of the code: an empty list, zeros, nothing to act on.
    PayWindow empty = open(7);
    QVERIFY(empty.c->contracts().isEmpty());
    QCOMPARE(empty.c->summary(), PaymentSummary{});
    QVERIFY(!empty.c->buttons().record);
    QVERIFY(!empty.c->buttons().cancelReceipt);
    QCOMPARE(empty.c->startRecording(), PayBox::None);
    QVERIFY(!empty.c->cancelReceipt());
    QCOMPARE(empty.c->printReceipt(), ReceiptPrint::Nothing);

    // Two VAT contracts, a then b, and one flat-rate contract are filed in that order.
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    const QString b = PayFixtures::file(*m_contracts, "HPVT7");
    const QString flat = PayFixtures::file(*m_contracts, "HPSL6");
    // Without a last contract the window opens on b, the later filed. A last contract of the same
    // code is honoured, while a flat-rate number given to a type-7 window is ignored and a is
    // shown.
    QCOMPARE(open(7).c->contractNo(), b);
    QCOMPARE(open(7, a).c->contractNo(), a);
    QCOMPARE(open(7, flat).c->contractNo(), a);
    PayWindow w6 = open(6);
    QCOMPARE(w6.c->contracts(), QStringList{flat});
    // The type-6 window lists only the flat-rate contract, with its down payment and six
    // installments.
    QCOMPARE(w6.c->rows().size(), 7);
    // Type 7 shows the financed total with VAT.
    PayWindow w7 = open(7, a);
    // amount() is finTotal × 1.07 for type 7 and finTotal for type 6, both compared in satang.
    QCOMPARE(qRound64(w7.c->amount() * 100), qRound64(w7.c->contract()->item.finTotal * 107));
    QCOMPARE(qRound64(w6.c->amount() * 100), qRound64(w6.c->contract()->item.finTotal * 100));
}

void TestPaymentController::summaryAfterPayments()
{
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7, a);
    // c is one installment's due amount, used to express the expected totals.
    const double c = w.c->rows().at(1).due;
    // The answer to the starting-number prompt, which only the first save of the head asks.
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 0), PayBox::None);
    // Paying the down payment changes no paid figure, and the six installments stay due: 6 × c.
    QCOMPARE(w.c->summary(), (PaymentSummary{0, 0, 6, w.c->summary().dueAmount}));
    QCOMPARE(qRound64(w.c->summary().dueAmount * 100), qRound64(6 * c * 100));
    // A 1,000.00 payment on installment 1 counts it as paid, drops dueCount to 5, and leaves its
    // shortfall due: 6c − 1,000.
    QCOMPARE(pay(*w.c, 1, "0", "1,000.00"), PayBox::None);
    const PaymentSummary s = w.c->summary();
    QCOMPARE(s.paidCount, 1);
    QCOMPARE(s.paidAmount, 1000.0);
    QCOMPARE(s.dueCount, 5);
    QCOMPARE(qRound64(s.dueAmount * 100), qRound64((6 * c - 1000) * 100));
    // After a save the controller stays on the saved row and returns to browsing.
    QCOMPARE(w.c->currentRow(), 1);
    QCOMPARE(w.c->state(), PayState::Browsing);
}

void TestPaymentController::nextInstallmentAsStored()
{
    Data::BusinessSettings s;
    // With a PromptPay number in the settings, the receipt carries a QR payload for the next
    // amount owed.
    s.promptPay = QStringLiteral("0812345678");
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    const QString b = PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7, a);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 0), PayBox::None);
    // Installment 1 paid in part and marked incomplete.
    w.c->setCurrentRow(1);
    w.c->startRecording();
    w.c->edit(PayBox::Amount, QStringLiteral("1,000.00"));
    w.c->choose(PayBox::Status, int(PayStatus::Incomplete));
    QCOMPARE(w.c->save(), PayBox::None);
    QCOMPARE(pay(*w.c, 2), PayBox::None);
    // The shortfall of installment 1 comes before installment 3.
    std::optional<PaymentRow> next = nextOwed(w.c->rows());
    QVERIFY(next);
    QCOMPARE(next->number, 1);
    // The shortfall in satang: the due amount less 1,000.00, which is 100000 satang.
    const qint64 shortfall = qRound64(w.c->rows().at(1).due * 100) - 100000;
    QCOMPARE(qRound64(amountOwed(*next) * 100), shortfall);
    // The QR payload must be the one built for exactly that shortfall, and the next-installment
    // line must name installment 1.
    const ReceiptContent c = receiptContent(*w.c->receiptValues(), {}, s, next);
    QVERIFY(c.promptPay);
    QCOMPARE(c.promptPay->payload,
             Text::PromptPay::payload(s.promptPay, Text::Money::fromUnits(shortfall * 100)).value());
    QVERIFY(c.nextInstallment.contains(QStringLiteral("งวดที่ 1 ")));

    // Every installment paid in full: nothing next, no line and no QR.
    QVERIFY(w.c->showContract(b));
    // Pays every row of b in full, the down payment included.
    for (int row = 0; row < w.c->rows().size(); ++row)
        QCOMPARE(pay(*w.c, row), PayBox::None);
    QVERIFY(!nextOwed(w.c->rows()));
    const ReceiptContent last = receiptContent(*w.c->receiptValues(), {}, s, nextOwed(w.c->rows()));
    QVERIFY(!last.promptPay);
    QVERIFY(last.nextInstallment.isEmpty());
}

void TestPaymentController::firstReceiptThenNextAcrossContracts()
{
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    const QString b = PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7, a);
    m_prompt.inputAnswers.enqueue(QString("001007"));
    // The first receipt of the head asks once for a starting number. The answer 001007 makes this
    // receipt HPRV9001007, and the next receipt on any contract of the head continues at 001008
    // without asking again.
    QCOMPARE(pay(*w.c, 1, "100"), PayBox::None);
    QCOMPARE(m_prompt.inputs, QStringList{Documents::Messages::firstNumberPrompt()});
    const PaymentRow r = w.c->rows().at(1);
    QCOMPARE(r.receiptNo, QString("HPRV9001007"));
    QCOMPARE(r.receiptDate, Today);
    QCOMPARE(r.payDate, Today);
    // Paid on 15/02 for 31/01: the panel proposed late.
    QCOMPARE(r.status, QString("3"));
    QCOMPARE(r.method, QString("1"));
    QVERIFY(r.paid);
    QCOMPARE(r.paidAmount, r.due);
    // The receipt values of the paid row: fine 100.00 with VAT.
    const ReceiptValues v = *w.c->receiptValues();
    // The fine of 100 with 7% VAT.
    QCOMPARE(v.amounts.fineDue, 107.0);
    QCOMPARE(v.contractNo, a);
    QCOMPARE(v.type, 7);

    QVERIFY(w.c->showContract(b));
    QCOMPARE(pay(*w.c, 0), PayBox::None);
    QCOMPARE(w.c->rows().at(0).receiptNo, QString("HPRV9001008"));
    QCOMPARE(m_prompt.inputs.size(), 1);
    // Type 6 receipts run under their own head.
    const QString flat = PayFixtures::file(*m_contracts, "HPSL6");
    PayWindow w6 = open(6, flat);
    // std::nullopt answers the starting-number prompt with no number; the type-6 head then starts
    // at 000001 under its own prefix.
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(pay(*w6.c, 1), PayBox::None);
    QCOMPARE(w6.c->rows().at(1).receiptNo, QString("HPRC8000001"));
}

void TestPaymentController::firstAnswerRefused()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("12a"));
    // A starting number containing a letter is refused: a message is shown, focus goes to the save
    // button, the panel stays recording, and nothing is written to finance2.
    QCOMPARE(pay(*w.c, 1), PayBox::SaveButton);
    QVERIFY(!m_prompt.messages.isEmpty());
    QCOMPARE(w.c->state(), PayState::Recording);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE PAY = '1' OR TAX_NO <> ''"), 0);
    // abandon() leaves recording without saving.
    w.c->abandon();
    QCOMPARE(w.c->state(), PayState::Browsing);
}

void TestPaymentController::cancelledNumberNeverIssuedAgain()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 1), PayBox::None);
    // The first answer numbered row 1 000001, so row 2 gets 000002.
    QCOMPARE(pay(*w.c, 2, "50"), PayBox::None);
    QCOMPARE(w.c->rows().at(2).receiptNo, QString("HPRV9000002"));
    // Yes to the confirmation that cancelReceipt asks first, as cancelAsksFirst shows.
    m_prompt.answers.enqueue(true);
    QVERIFY(w.c->cancelReceipt());
    // Cancelling clears every payment field of the row and leaves one paid row; the voided number
    // is written to the Cancel table.
    const PaymentRow r = w.c->rows().at(2);
    QVERIFY(!r.paid);
    QVERIFY(r.receiptNo.isEmpty());
    QVERIFY(r.payDate.isEmpty());
    QCOMPARE(r.paidAmount, 0.0);
    QVERIFY(r.status.isEmpty());
    QVERIFY(r.method.isEmpty());
    QCOMPARE(w.c->summary().paidCount, 1);
    QCOMPARE(scalar("SELECT CANC_NO FROM Cancel"), QString("HPRV9000002"));
    QCOMPARE(scalar("SELECT INV_DATE FROM Cancel"), Today);
    // Recording again gives a new number past the voided one.
    QCOMPARE(pay(*w.c, 2), PayBox::None);
    // The new number follows the highest issued, so the voided 000002 is not handed out again.
    QCOMPARE(w.c->rows().at(2).receiptNo, QString("HPRV9000003"));
    QCOMPARE(m_prompt.inputs.size(), 1);
}

void TestPaymentController::cancelAsksFirst()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 1), PayBox::None);
    // clear() resets what the prompt recorded. With no answer queued, the confirmation is refused,
    // and the row stays paid with nothing written to Cancel.
    m_prompt.clear();
    QVERIFY(!w.c->cancelReceipt());
    QCOMPARE(m_prompt.questions, QStringList{Messages::cancelReceiptQuestion("HPRV9000001")});
    QVERIFY(w.c->rows().at(1).paid);
    QCOMPARE(count(db(), "SELECT count(*) FROM Cancel"), 0);
    // An unpaid row has no receipt to cancel.
    w.c->setCurrentRow(2);
    QVERIFY(!w.c->buttons().cancelReceipt);
}

void TestPaymentController::keepOrReplaceNumber_data()
{
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QString>("amount");  // empty: as the panel opens it
    QTest::addColumn<int>("answer");      // to the keep question; -1 when none is asked
    QTest::addColumn<bool>("reissued");
    // Saving a paid row again unchanged asks whether to keep its number: Yes keeps it as a
    // reprint, and No voids it and issues the next number.
    QTest::newRow("unchanged amount, Yes keeps the number (a reprint)") << "0" << "" << 1 << false;
    QTest::newRow("unchanged amount, No issues a new number") << "0" << "" << 0 << true;
    // A changed fine or amount voids the old receipt without asking, issues a new number, and
    // reports both numbers in a message.
    QTest::newRow("changed fine voids the receipt and issues a new one") << "20" << "" << -1 << true;
    QTest::newRow("changed amount voids the receipt and issues a new one") << "0" << "5,000.00" << -1 << true;
}

void TestPaymentController::keepOrReplaceNumber()
{
    QFETCH(QString, fine);
    QFETCH(QString, amount);
    QFETCH(int, answer);
    QFETCH(bool, reissued);
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 1), PayBox::None);
    const PaymentRow first = w.c->rows().at(1);
    m_prompt.clear();
    // Only the cases that expect the keep question queue an answer.
    if (answer >= 0)
        m_prompt.answers.enqueue(answer == 1);
    // An empty amount becomes a null string, so pay() leaves the panel's amount untouched.
    QCOMPARE(pay(*w.c, 1, fine, amount.isEmpty() ? QString() : amount), PayBox::None);
    QCOMPARE(m_prompt.questions, answer >= 0 ? QStringList{Messages::keepReceiptQuestion()} : QStringList{});
    const PaymentRow now = w.c->rows().at(1);
    QCOMPARE(now.receiptNo, QString(reissued ? "HPRV9000002" : "HPRV9000001"));
    QCOMPARE(qRound64(now.fine * 100), qRound64(fine.toDouble() * 100));
    if (answer < 0)
        QCOMPARE(m_prompt.messages, QStringList{Messages::receiptReissued("HPRV9000001", "HPRV9000002")});
    // The first receipt stays on record as it was issued.
    QCOMPARE(count(db(), "SELECT count(*) FROM Cancel"), reissued ? 1 : 0);
    if (reissued) {
        QCOMPARE(scalar("SELECT CANC_NO FROM Cancel"), QString("HPRV9000001"));
        QCOMPARE(scalar("SELECT CANC_DATE FROM Cancel"), Today);
        QCOMPARE(scalar("SELECT INV_DATE FROM Cancel"), first.receiptDate);
        // The voided receipt's amount and fine are kept on the Cancel row as "amount + fine", and
        // its receipt date is kept beside today's cancel date.
        QCOMPARE(scalar("SELECT CANC_NAME FROM Cancel"), QString("5392.80 + 0.00"));
    }
    // Either way, the sequence moves on from the highest number issued.
    QCOMPARE(pay(*w.c, 2), PayBox::None);
    QCOMPARE(w.c->rows().at(2).receiptNo, QString(reissued ? "HPRV9000003" : "HPRV9000002"));
}

void TestPaymentController::shortPaymentStaysOwed_data()
{
    QTest::addColumn<int>("status");  // picked by the user; 0 leaves the proposal
    QTest::addColumn<QString>("stored");
    // Left alone, a 1,000.00 payment on a larger installment is proposed as incomplete and stored
    // as '2'. A user's pick of normal or late is stored as '1' or '3' instead.
    QTest::newRow("status left as the panel proposes") << 0 << "2";
    QTest::newRow("status forced to normal") << int(PayStatus::Normal) << "1";
    QTest::newRow("status marked late") << int(PayStatus::Late) << "3";
}

void TestPaymentController::shortPaymentStaysOwed()
{
    QFETCH(int, status);
    QFETCH(QString, stored);
    Data::BusinessSettings s;
    s.promptPay = QStringLiteral("0812345678");
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7, a);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 0), PayBox::None);
    w.c->setCurrentRow(1);
    w.c->startRecording();
    w.c->edit(PayBox::Amount, QStringLiteral("1,000.00"));
    if (status > 0)
        w.c->choose(PayBox::Status, status);
    QCOMPARE(w.c->save(), PayBox::None);
    const PaymentRow row = w.c->rows().at(1);
    QCOMPARE(row.status, stored);
    const qint64 due = qRound64(row.due * 100);
    const qint64 shortfall = due - 100000;

    // The summary, the outstanding report and its export, the reminder and
    // the next-installment line all count the same shortfall.
    QCOMPARE(qRound64(w.c->summary().dueAmount * 100), 5 * due + shortfall);
    // The summary's due amount is five untouched installments plus the shortfall: 5 × due + (due −
    // 1,000.00).
    QString error;
    // With today as the survey date the report lists only installment 1: the down payment is paid
    // and installment 2 is not yet past due.
    const auto out = InstallmentStore(db(), m_db.engine()).outstanding({Today, OutstandingType::Vat, OutstandingOrder::Contract}, &error);
    QVERIFY2(out, qPrintable(error));
    QCOMPARE(out->rows.size(), 1);
    QCOMPARE(out->rows.at(0).row.number, 1);
    QCOMPARE(qRound64(out->rows.at(0).owed * 100), shortfall);
    QCOMPARE(qRound64(out->total.toDouble() * 100), shortfall);
    const Data::ReportTable table = outstandingTable(*out);
    QCOMPARE(table.rowCount, 1);
    // An empty refusal means a reminder may be printed for this row, and the reminder shows the
    // shortfall, 4,392.80.
    QVERIFY(!reminderRefusal(row, Today));
    QCOMPARE(reminderContent(*w.c->contract(), row, s, Today).amount, QString("4,392.80"));
    const ReceiptContent receipt = receiptContent(*w.c->receiptValues(), {}, s, nextOwed(w.c->rows()));
    QVERIFY(receipt.nextInstallment.contains(QStringLiteral("งวดที่ 1 ")));
    QVERIFY(receipt.nextInstallment.contains(QStringLiteral("4,392.80")));
    QVERIFY(receipt.promptPay);
    QCOMPARE(receipt.promptPay->payload,
             Text::PromptPay::payload(s.promptPay, Text::Money::fromUnits(shortfall * 100)).value());
}

void TestPaymentController::overpaymentAsks_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("answer");  // -1: no question
    QTest::addColumn<QString>("excess");
    // The question names the excess, the amount less the installment: 53,928.00 − 5,392.80 =
    // 48,535.20 and 5,400.00 − 5,392.80 = 7.20.
    QTest::newRow("ten times the installment, No returns to the amount") << "53,928.00" << 0 << "48,535.20";
    QTest::newRow("above the installment, Yes records it") << "5,400.00" << 1 << "7.20";
    QTest::newRow("exactly the installment asks nothing") << "5,392.80" << -1 << "";
}

void TestPaymentController::overpaymentAsks()
{
    QFETCH(QString, amount);
    QFETCH(int, answer);
    QFETCH(QString, excess);
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    if (answer >= 0)
        m_prompt.answers.enqueue(answer == 1);
    const PayBox focus = pay(*w.c, 1, "0", amount);
    QCOMPARE(m_prompt.questions,
             answer >= 0 ? QStringList{Messages::overpaymentQuestion(excess, "5,392.80")} : QStringList{});
    // No sends focus back to the amount box with the typed amount kept; the panel is still
    // recording and nothing is written.
    if (answer == 0) {
        QCOMPARE(focus, PayBox::Amount);
        QCOMPARE(w.c->state(), PayState::Recording);
        QCOMPARE(w.c->entry().amount, amount);
        QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE PAY = '1' OR TAX_NO <> ''"), 0);
        return;
    }
    QCOMPARE(focus, PayBox::None);
    // Yes records the amount as typed, read here without its comma; remove() changes the fetched
    // copy in place.
    QCOMPARE(w.c->rows().at(1).paidAmount, amount.remove(u',').toDouble());
}

void TestPaymentController::payDateAndProposedStatus_data()
{
    QTest::addColumn<QString>("payDate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<bool>("refused");
    // Installment 1 is due on 31/01/2551; today is 15/02/2551.
    QTest::newRow("paid today, after the due date: late") << Today << "5,392.80" << int(PayStatus::Late) << false;
    QTest::newRow("paid on the due date: normal") << "31/01/2551" << "5,392.80" << int(PayStatus::Normal) << false;
    QTest::newRow("short: incomplete") << "31/01/2551" << "1,000.00" << int(PayStatus::Incomplete) << false;
    // A pay date after today is refused on save with focus on the pay date. Its proposed status is
    // already late, because the date is past the due date.
    QTest::newRow("a pay date after today is refused") << "16/03/2551" << "5,392.80" << int(PayStatus::Late) << true;
}

void TestPaymentController::payDateAndProposedStatus()
{
    QFETCH(QString, payDate);
    QFETCH(QString, amount);
    QFETCH(int, proposed);
    QFETCH(bool, refused);
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    w.c->setCurrentRow(1);
    w.c->startRecording();
    w.c->edit(PayBox::Amount, amount);
    w.c->edit(PayBox::PayDate, payDate);
    // The proposal follows each edit and is available before any save.
    QCOMPARE(w.c->entry().status, proposed);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    if (refused) {
        QCOMPARE(w.c->save(), PayBox::PayDate);
        QCOMPARE(m_prompt.messages, QStringList{Messages::payDateAfterToday(Today)});
        QCOMPARE(w.c->state(), PayState::Recording);
        QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE PAY = '1'"), 0);
        return;
    }
    QCOMPARE(w.c->save(), PayBox::None);
    QCOMPARE(w.c->rows().at(1).status, QString::number(proposed));
    QCOMPARE(w.c->rows().at(1).payDate, payDate);
}

void TestPaymentController::toCollectAsTyped_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QString>("fineShown");  // after Enter in the fine box
    QTest::addColumn<QString>("toCollect");
    // For a VAT contract the total to collect is the installment plus the fine with VAT: 5,392.80
    // + 107.00 = 5,499.80. A flat-rate contract adds the fine as typed, giving 5,492.80, and a
    // fine that does not parse leaves the total empty.
    QTest::newRow("VAT contract: the fine with its VAT") << "HPVT7" << "100" << "100.00" << "5,499.80";
    QTest::newRow("flat-rate contract: the fine as typed") << "HPSL6" << "100" << "100.00" << "5,492.80";
    QTest::newRow("no fine") << "HPVT7" << "" << "" << "5,392.80";
    QTest::newRow("a fine that is no number shows nothing") << "HPVT7" << "1x" << "1x" << "";
}

void TestPaymentController::toCollectAsTyped()
{
    QFETCH(QString, head);
    QFETCH(QString, fine);
    QFETCH(QString, fineShown);
    QFETCH(QString, toCollect);
    const QString number = PayFixtures::file(*m_contracts, head);
    PayWindow w = open(head.endsWith('7') ? 7 : 6, number);
    w.c->setCurrentRow(1);
    w.c->startRecording();
    w.c->edit(PayBox::Amount, QStringLiteral("5,392.80"));
    w.c->edit(PayBox::Fine, fine);
    QCOMPARE(w.c->toCollectText(), toCollect);
    // Enter in the fine box moves to the amount box and rewrites a valid fine with two decimals,
    // leaving an unparsable one as typed; the total to collect is the same before and after.
    QCOMPARE(w.c->enter(PayBox::Fine), PayBox::Amount);
    QCOMPARE(w.c->entry().fine, fineShown);
    QCOMPARE(w.c->toCollectText(), toCollect);
}

void TestPaymentController::cashSaleReceipted_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("vat");
    // A contract filed with a count of 0 is one row for the whole price: 32,100 with 2,100 of VAT
    // on the VAT contract, and 30,000 with none on the flat-rate one.
    QTest::newRow("VAT contract: the whole amount with VAT") << "HPVT7" << 32100.0 << 2100.0;
    QTest::newRow("flat-rate contract") << "HPSL6" << 30000.0 << 0.0;
}

void TestPaymentController::cashSaleReceipted()
{
    QFETCH(QString, head);
    QFETCH(double, whole);
    QFETCH(double, vat);
    const QString number = PayFixtures::file(*m_contracts, head, 0);
    QVERIFY(!number.isEmpty());
    PayWindow w = open(head.endsWith('7') ? 7 : 6, number);
    QCOMPARE(w.c->rows().size(), 1);
    QCOMPARE(qRound64(w.c->rows().at(0).due * 100), qRound64(whole * 100));
    QCOMPARE(qRound64(w.c->summary().dueAmount * 100), qRound64(whole * 100));
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 0), PayBox::None);
    const PaymentRow r = w.c->rows().at(0);
    QVERIFY(!r.receiptNo.isEmpty());
    QCOMPARE(qRound64(r.paidAmount * 100), qRound64(whole * 100));
    QCOMPARE(qRound64(w.c->receiptValues()->amounts.vatContained * 100), qRound64(vat * 100));
    QCOMPARE(w.c->summary().dueAmount, 0.0);
    // Once this cash sale is paid nothing is due, and the receipt form prints.
    QCOMPARE(w.c->printReceipt(), ReceiptPrint::Form);
}

void TestPaymentController::typedReceiptNumber()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    w.c->setCurrentRow(1);
    w.c->startRecording();
    // A typed number under another type's head is refused with focus on the receipt box, and the
    // panel stays recording.
    w.c->edit(PayBox::ReceiptNo, "HPRC8000001");
    QCOMPARE(w.c->save(), PayBox::ReceiptNo);
    QCOMPARE(m_prompt.messages, QStringList{Messages::receiptNumberInvalid("HPRV9")});
    QCOMPARE(w.c->state(), PayState::Recording);
    w.c->edit(PayBox::ReceiptNo, "HPRV9000500");
    m_prompt.answers.enqueue(true);
    QCOMPARE(w.c->save(), PayBox::None);
    QCOMPARE(w.c->rows().at(1).receiptNo, QString("HPRV9000500"));
    // A valid typed number is used as typed, with today as its receipt date.
    QCOMPARE(w.c->rows().at(1).receiptDate, Today);
    // The same number on another row is refused; the next issued follows it.
    w.c->setCurrentRow(2);
    w.c->startRecording();
    w.c->edit(PayBox::ReceiptNo, "HPRV9000500");
    m_prompt.clear();
    m_prompt.answers.enqueue(true);
    // A number already stored on another row is refused with focus on the receipt box. Clearing
    // the box lets the controller issue the next number after the highest, 000501.
    QCOMPARE(w.c->save(), PayBox::ReceiptNo);
    QCOMPARE(m_prompt.messages, QStringList{Messages::receiptNumberTaken()});
    w.c->edit(PayBox::ReceiptNo, QString());
    QCOMPARE(w.c->save(), PayBox::None);
    QCOMPARE(w.c->rows().at(2).receiptNo, QString("HPRV9000501"));
}

void TestPaymentController::staleRowRefused()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    // Two controllers on the same contract, like two open windows, each load their rows before
    // either one saves.
    PayWindow first = open(7);
    PayWindow second = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*first.c, 1, "10"), PayBox::None);
    m_prompt.clear();
    // The second save finds row 1 changed since it was loaded. It shows a message, reloads the row
    // with the first window's fine of 10, writes nothing, and still returns PayBox::None.
    QCOMPARE(pay(*second.c, 1, "99"), PayBox::None);
    QCOMPARE(m_prompt.messages, QStringList{Messages::rowChangedElsewhere()});
    QCOMPARE(second.c->rows().at(1).fine, 10.0);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE TAX_NO <> ''"), 1);
    QCOMPARE(scalar("SELECT FIN_FINE FROM finance2 WHERE FIN_COUNT = 1").toDouble(), 10.0);
}

void TestPaymentController::refusedWriteKeepsPanel()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*w.c, 1), PayBox::None);
    // Without the table of voided numbers neither a replacement nor a
    // cancellation can be written.
    QVERIFY(exec(db(), "ALTER TABLE Cancel RENAME TO cancel_away"));
    m_prompt.clear();
    // Saving the paid row again with a new fine needs a void, so the write fails: a message is
    // shown, focus goes to the save button, and the panel keeps recording with the typed fine
    // while the old receipt stays intact.
    w.c->startRecording();
    w.c->edit(PayBox::Fine, "30");
    QCOMPARE(w.c->save(), PayBox::SaveButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::paymentFailed()});
    QCOMPARE(w.c->state(), PayState::Recording);
    QCOMPARE(w.c->entry().fine, QString("30"));
    QCOMPARE(w.c->rows().at(1).receiptNo, QString("HPRV9000001"));
    w.c->abandon();
    m_prompt.clear();
    m_prompt.answers.enqueue(true);
    QVERIFY(!w.c->cancelReceipt());
    QCOMPARE(m_prompt.messages, QStringList{Messages::cancelFailed()});
    QVERIFY(w.c->rows().at(1).paid);
    // The table is renamed back before the final check that the stored receipt number is
    // untouched.
    QVERIFY(exec(db(), "ALTER TABLE cancel_away RENAME TO Cancel"));
    QCOMPARE(scalar("SELECT TAX_NO FROM finance2 WHERE FIN_COUNT = 1"), QString("HPRV9000001"));
}

void TestPaymentController::badInputKeepsFocus()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    w.c->setCurrentRow(1);
    // Recording starts at the fine box and disables close, navigation and record until it ends.
    QCOMPARE(w.c->startRecording(), PayBox::Fine);
    QVERIFY(!w.c->buttons().close && !w.c->buttons().navigator && !w.c->buttons().record);
    // Each bad field is refused in turn with focus returned to that box. The fields are fixed one
    // at a time, so each save reaches the next check.
    w.c->edit(PayBox::Amount, "12x");
    QCOMPARE(w.c->save(), PayBox::Amount);
    w.c->edit(PayBox::Amount, "100");
    w.c->edit(PayBox::Fine, "-1");
    QCOMPARE(w.c->save(), PayBox::Fine);
    w.c->edit(PayBox::Fine, "0");
    w.c->edit(PayBox::PayDate, "30/02/2551");
    QCOMPARE(w.c->save(), PayBox::PayDate);
    QCOMPARE(m_prompt.messages, (QStringList{Text::Messages::NotANumber, Text::Messages::NotANumber, Text::Messages::DateWrong}));
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE PAY = '1'"), 0);
    // The Enter order of the panel.
    QList<PayBox> order;
    // Walks Enter from the receipt box, collecting the boxes it passes, until it reaches the save
    // button or None.
    for (PayBox b = PayBox::ReceiptNo; b != PayBox::SaveButton && b != PayBox::None; b = w.c->enter(b))
        order.append(b);
    QCOMPARE(order, (QList<PayBox>{PayBox::ReceiptNo, PayBox::Fine, PayBox::Amount, PayBox::PayDate, PayBox::Method,
                                   PayBox::Detail, PayBox::Status}));
}

void TestPaymentController::contractsOfAnyPrefix()
{
    const QString old = PayFixtures::file(*m_contracts, "HPVT7");
    // After the type-7 prefix changes, contracts under both the old and the new prefix are listed,
    // while an Invoice row inserted on its own is not.
    QVERIFY(Fixtures::setPrefix(db(), 7, "NEWV"));
    const QString renewed = PayFixtures::file(*m_contracts, "NEWV7");
    QVERIFY(exec(db(), "INSERT INTO Invoice (INV_NO, CUST_NAME) VALUES ('SVAT7000001', 'x')"));
    PayWindow w = open(7);
    QCOMPARE(w.c->contracts(), (QStringList{old, renewed}));
}

void TestPaymentController::customReceipt()
{
    PayFixtures::file(*m_contracts, "HPVT7");
    // With LINE3 set to '1', printReceipt returns Custom and shows a message instead of printing
    // the form.
    QVERIFY(exec(db(), "UPDATE Orvansys SET LINE3 = '1'"));
    PayWindow w = open(7);
    QCOMPARE(w.c->printReceipt(), ReceiptPrint::Custom);
    QCOMPARE(m_prompt.messages, QStringList{Messages::customReceipt()});
    QVERIFY(exec(db(), "UPDATE Orvansys SET LINE3 = '0'"));
    // refresh() rereads the data after the setting is turned back off.
    QVERIFY(w.c->refresh());
    // The form prints only for a row paid and receipted.
    PayWindow p = open(7);
    m_prompt.clear();
    // With nothing paid on the current row there is no receipt to print, and a message says so.
    QCOMPARE(p.c->printReceipt(), ReceiptPrint::Nothing);
    QCOMPARE(m_prompt.messages, QStringList{Messages::receiptNotIssued()});
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(pay(*p.c, 1), PayBox::None);
    QCOMPARE(p.c->printReceipt(), ReceiptPrint::Form);
    // A reminder only for what is owed and past due (today is 15/02/2551):
    // not for the paid row, nor for installment 2 due on 29/02/2551.
    m_prompt.clear();
    QVERIFY(!p.c->printReminder());
    p.c->setCurrentRow(2);
    QVERIFY(!p.c->printReminder());
    QCOMPARE(m_prompt.messages, (QStringList{Messages::reminderNothingOwed(), Messages::reminderNotDue()}));
    p.c->setCurrentRow(0);
    // The unpaid, past-due down payment is the only row that gets a reminder.
    QVERIFY(p.c->printReminder());
}

void TestPaymentController::search()
{
    const QString a = PayFixtures::file(*m_contracts, "HPVT7");
    const QString b = PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    // Searching fills the box with the current contract number and disables close, record and
    // navigation.
    w.c->openSearch();
    QCOMPARE(w.c->state(), PayState::Searching);
    QCOMPARE(w.c->searchText(), b);
    QVERIFY(!w.c->buttons().close && !w.c->buttons().record && !w.c->buttons().navigator);
    w.c->edit(PayBox::SearchBox, "HPVT7999999");
    w.c->enter(PayBox::SearchBox);
    // An unknown number shows a message and keeps the current contract shown.
    QCOMPARE(m_prompt.messages, QStringList{Messages::paymentNotFound()});
    QCOMPARE(w.c->contractNo(), b);
    w.c->edit(PayBox::SearchBox, a);
    w.c->enter(PayBox::SearchBox);
    QCOMPARE(w.c->contractNo(), a);
    w.c->closeSearch();
    QVERIFY(w.c->buttons().record);
}

void TestPaymentController::twoPayersOneHead()
{
    // Two contracts of 36 installments each, which makes 37 rows apiece with the down payment.
    const QString a = PayFixtures::file(*m_contracts, "HPVT7", 36);
    const QString b = PayFixtures::file(*m_contracts, "HPVT7", 36);
    // A helper program beside the test binary pays the rows of one contract under the given head;
    // two copies run at the same time.
    const QString payer = QCoreApplication::applicationDirPath() + "/hppayer";
    QList<QProcess *> procs;
    for (const QString &n : {a, b}) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(payer, {"HPRV9", n});
        procs.append(p);
    }
    for (QProcess *p : procs) {
        // Each helper has two minutes to finish and must exit with code 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    // 74 rows receipted, 74 distinct numbers, and a highest number of 000074: the two processes
    // drew from one sequence with no duplicate and no gap.
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE TAX_NO <> ''"), 74);
    QCOMPARE(count(db(), "SELECT count(DISTINCT TAX_NO) FROM finance2"), 74);
    QCOMPARE(scalar("SELECT max(TAX_NO) FROM finance2"), QString("HPRV9000074"));
}

QTEST_GUILESS_MAIN(TestPaymentController)
void TestPaymentController::settingsTakeEffectWithoutRestart_data()
{
    QTest::addColumn<bool>("recording");  // a payment is being recorded when they change
    QTest::newRow("browsing: at once") << false;
    QTest::newRow("recording: the payment keeps its head, the next takes the new one") << true;
}

// The settings window saved a new receipt prefix: the open window issues
// receipts under it without a restart.
void TestPaymentController::settingsTakeEffectWithoutRestart()
{
    QFETCH(bool, recording);
    PayFixtures::file(*m_contracts, "HPVT7");
    PayWindow w = open(7);
    // The head shown on the panel is the current type-7 prefix with its digit.
    QCOMPARE(w.c->receiptHeadShown(), QString("HPRV9"));
    if (recording) {
        w.c->setCurrentRow(1);
        QCOMPARE(w.c->startRecording(), PayBox::Fine);
    }
    // The prefix is changed in the database, and the controller is told through settingsChanged().
    QVERIFY(exec(db(), "UPDATE Orvansys SET PREFIX9 = 'SHOP'"));
    w.c->settingsChanged();
    if (recording) {
        // A payment already being recorded keeps the head it started with and is numbered under
        // it. Once it is saved, the panel shows the new head.
        QCOMPARE(w.c->receiptHeadShown(), QString("HPRV9"));
        m_prompt.inputAnswers.enqueue(std::nullopt);
        QCOMPARE(w.c->save(), PayBox::None);
        QCOMPARE(w.c->rows().at(1).receiptNo, QString("HPRV9000001"));
    }
    QCOMPARE(w.c->receiptHeadShown(), QString("SHOP9"));
    // The new head has no numbers yet, so its first receipt asks for a starting number again; no
    // answer starts it at 000001.
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(pay(*w.c, 2), PayBox::None);
    QCOMPARE(w.c->rows().at(2).receiptNo, QString("SHOP9000001"));
}

void TestPaymentController::headerAndSummaryAsPrinted_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("amount");       // the header's amount
    QTest::addColumn<QString>("installment");  // each installment as printed
    // Six installments of 30,240 × 1.07 / 6 = 5,392.80 add up exactly to the header's 32,356.80.
    QTest::newRow("installments in whole satang") << 6 << "32,356.80" << "5,392.80";
    // 30,240 × 1.07 / 11 = 2,941.5272…: eleven printed installments come
    // to three satang more than the financed total with VAT.
    QTest::newRow("installment of a fraction of a satang") << 11 << "32,356.83" << "2,941.53";
}

// The header, the summary and the panel's total show what the schedule and
// the receipts print, so that what the cashier sees adds up to the satang.
void TestPaymentController::headerAndSummaryAsPrinted()
{
    QFETCH(int, count);
    QFETCH(QString, amount);
    QFETCH(QString, installment);
    const QString number = PayFixtures::file(*m_contracts, "HPVT7", count);
    PayWindow w = open(7, number);
    const auto shown = [](double v) { return Text::FormatDouble(v, u"###,###,##0.00"); };
    QCOMPARE(shown(w.c->amount()), amount);
    QCOMPARE(shown(w.c->rows().at(1).due), installment);
    // Nothing paid: the down payment and the installments are owed.
    QCOMPARE(shown(w.c->summary().dueAmount), shown(3210 + w.c->amount()));

    m_prompt.inputAnswers.enqueue(QString("000001"));
    w.c->setCurrentRow(1);
    QCOMPARE(w.c->startRecording(), PayBox::Fine);
    // A fine of 100.05 with VAT is 107.0535, and the receipt shows it as 107.05. The total shown
    // before saving must match the receipt's total.
    w.c->edit(PayBox::Fine, "100.05");
    QCOMPARE(w.c->enter(PayBox::Fine), PayBox::Amount);
    // The proposed amount is the installment as printed, 2,941.53 in the fractional case, not the
    // unrounded figure.
    QCOMPARE(w.c->entry().amount, installment);
    const QString toCollect = w.c->toCollectText();
    QCOMPARE(w.c->save(), PayBox::None);
    Data::BusinessSettings s;
    const ReceiptContent receipt = receiptContent(*w.c->receiptValues(), {}, s, nextOwed(w.c->rows()));
    QCOMPARE(receipt.installment, installment);
    QCOMPARE(toCollect, receipt.total);
    // The receipt adds up: installment and fine make its total.
    const auto figure = [](QString text) { return Text::shownOf(text.remove(u',').toDouble()); };
    // The printed installment and fine must add up exactly to the printed total.
    QCOMPARE(figure(receipt.installment) + figure(receipt.fine), figure(receipt.total));
    const PaymentSummary after = w.c->summary();
    QCOMPARE(shown(after.paidAmount), installment);
    // After one payment, paid plus due must still equal the down payment plus the header amount as
    // printed. In the fractional case: 2,941.53 + (3,210 + 10 × 2,941.53) = 3,210 + 32,356.83.
    QCOMPARE(shown(after.paidAmount + after.dueAmount), shown(3210 + w.c->amount()));
}

#include "tst_paymentcontroller.moc"
