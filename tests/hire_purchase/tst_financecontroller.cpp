/*
 * Tests of FinanceController, the controller behind the hire-purchase contract window, run against
 * a test database. Each test opens a window for mode 7 (with VAT) or mode 6 (without) through the
 * fixtures' open(). It enters a contract box by box and then calls process(), which derives the
 * terms, before save(), which numbers the contract and files its header in Invoice, its goods row
 * in Finance1 and its schedule in finance2, cutting stock where the product is tracked. Most
 * controller calls return the box that takes focus next, and the tests assert on that box. A
 * scripted prompt answers questions and input requests from queues and records every message, so
 * the tests can check both what the user was asked and what was refused. Processing must come
 * before saving, and any edit made after processing undoes it.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "documents/messages.h"
#include "hire_purchase/messages.h"
#include "hpfixtures.h"
#include "registers/stockstore.h"
#include "text/messages.h"

#include <QDate>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace HirePurchase;
using namespace HpFixtures;
using Fixtures::addHeader;
using Fixtures::count;
using Fixtures::exec;

// Registers Box with Qt's meta-type system, which QTest::addColumn<Box> and QFETCH need to carry
// Box values in data rows.
Q_DECLARE_METATYPE(HirePurchase::Box)

using Typed = QList<QPair<HirePurchase::Box, QString>>;

// QTest runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name. initTestCase runs once, and init runs before every test.
class TestFinanceController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Starts the test database once for the whole run; m_db is then shared by every test.
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    // The database and the scripted prompt are both passed to fresh() before each test. The tests
    // rely on starting with nothing filed, so the first contract of a head is numbered 000001 and
    // no earlier messages are left over. If this fails, the database error is printed.
    void init() { QVERIFY2(fresh(m_db, m_prompt), qPrintable(m_db.error())); }

    // The slots follow a contract's life: entry, processing, saving and numbering, refusals,
    // stock, deletion, browsing, the rate ceiling and the settings.
    void enterOrder();
    void enterOrderWithAmounts();
    void savedAndReadBack();
    void longScheduleFiledWhole_data();
    void longScheduleFiledWhole();
    void numberingFirstAnswer_data();
    void numberingFirstAnswer();
    void numberingRefused_data();
    void numberingRefused();
    void twoSaversOneHead();
    void failedSaveLeavesNothing();
    void changeAfterProcess_data();
    void changeAfterProcess();
    void processRederivesAmounts();
    void processRefusals_data();
    void processRefusals();
    void cashSaleFiled_data();
    void cashSaleFiled();
    void saveRefusals_data();
    void saveRefusals();
    void customerReadAgainAtSave();
    void productRemovedBeforeSave();
    void oneRatePerContract_data();
    void oneRatePerContract();
    void cashPeriod();
    void stockWarning_data();
    void stockWarning();
    void soldMeanwhileKeepsContract();
    void deleteByLevel_data();
    void deleteByLevel();
    void deleteFollowsLevelChange();
    void deleteRefusedWithReceipt();
    void deletedNumberNeverIssuedAgain_data();
    void deletedNumberNeverIssuedAgain();
    void browsing();
    void badNumberKeepsFocus_data();
    void badNumberKeepsFocus();
    void rateCeiling_data();
    void rateCeiling();
    void effectiveRateOfStoredContract();
    void settingsTakeEffectWithoutRestart_data();
    void settingsTakeEffectWithoutRestart();

private:
    // Every SQL check goes through the test connection's database, so it sees what the controller
    // committed.
    QSqlDatabase db() { return m_db.connection().db(); }
    // Level 1 is the default user level, and deleteByLevel shows it is the only level in 0 to 5
    // that may delete.
    Window window(int mode, int level = 1) { return open(db(), m_db.engine(), mode, level); }
    // Returns the first value as text. When the query fails it returns the error text instead, so
    // a bad query shows up as a mismatch that carries the error.
    QString scalar(const QString &sql, const Data::Sql::Binds &binds = {})
    {
        QString error;
        const auto v = Data::Sql::scalar(db(), sql, binds, &error);
        return v ? v->toString() : error;
    }
    // Returns -1 when the stock store gives no count. No expected on-hand figure in these tests is
    // negative, so a lookup failure always fails the comparison.
    double onHand(const QString &code)
    {
        QString error;
        return Registers::StockStore(db()).onHand(code, &error).value_or(-1);
    }
    // Saves the worked example as the first contract of mode 7.
    QString saveExample(Window &w)
    {
        // Fills the header from the fixtures, then the worked example's terms, which leave it
        // processed.
        startContract(*w.c);
        exampleTerms(*w.c);
        // The queued empty answer is for the first-number request the save makes under a head with
        // nothing filed yet.
        m_prompt.inputAnswers.enqueue(std::nullopt);  // Cancel gives the default
        // Focus on the Add button is the sign of a filed contract; any other box means the save
        // was refused, and an empty number is returned.
        const Box focus = w.c->save();
        return focus == Box::AddButton ? w.c->currentNumber() : QString();
    }

    // Shared by every test; init() resets it before each one.
    TestDb m_db;
    // Holds the queued answers and the recorded messages, questions and input requests for the
    // current test.
    ScriptedPrompt m_prompt;
};

// Walks the entry order of a new mode 7 contract and checks that no message is raised anywhere
// along the way.
void TestFinanceController::enterOrder()
{
    Window w = window(7);
    FinanceController &c = *w.c;
    // add() focuses the customer code and fills the placeholder number, six installments, the 7 %
    // VAT rate and the default period.
    QCOMPARE(c.add(), Box::CustomerCode);
    QCOMPARE(c.text(Box::Number), QString("TEMPx000000"));
    QCOMPARE(c.text(Box::Count), QString("6"));
    QCOMPARE(c.text(Box::TaxRate), QString("7.00"));
    QCOMPARE(c.periodIndex(), DefaultPeriodIndex);
    QCOMPARE(typeEnter(c, Box::CustomerCode, "00012"), Box::Salesperson);
    // A known customer code fills the read-only name box when Enter is pressed.
    QCOMPARE(c.text(Box::CustomerName), QString("ร้านสมศักดิ์การค้า"));
    c.setSalesperson("001");
    QCOMPARE(c.enter(Box::Salesperson), Box::ProductCode);
    // A code that names no product opens the list; one that does takes it at once.
    QCOMPARE(typeEnter(c, Box::ProductCode, "P03"), Box::None);
    QCOMPARE(c.page(), Page::ProductSearch);
    QCOMPARE(c.backToEntry(Box::ProductCode), Box::ProductCode);
    QCOMPARE(typeEnter(c, Box::ProductCode, "P030"), Box::Detail1);
    QCOMPARE(c.page(), Page::Entry);
    QCOMPARE(c.text(Box::Price), QString("30,000.00"));
    QCOMPARE(c.stockBalanceText(), QString("5"));
    // The Enter order through the terms boxes, from the first detail line to the Process button;
    // each enter() must return the next box in the list.
    const QList<Box> order{Box::Detail1, Box::Detail2, Box::Warranty, Box::Price, Box::Quantity,
                           Box::DiscountRate, Box::DownRate, Box::InterestRate, Box::Period,
                           Box::Count, Box::FirstDue, Box::ProcessButton};
    for (int i = 0; i + 1 < order.size(); ++i)
        QCOMPARE(c.enter(order[i]), order[i + 1]);
    // The read-only customer boxes walk their own order, on to the date.
    const QList<Box> customer{Box::CustomerName, Box::Address1, Box::Address2, Box::Province, Box::Zip,
                              Box::Tel, Box::Fax, Box::Card, Box::Birth, Box::Date};
    for (int i = 0; i + 1 < customer.size(); ++i)
        QCOMPARE(c.enter(customer[i]), customer[i + 1]);
    // The header closes a loop: Date goes to the VAT rate, then the reference, then back to the
    // salesperson.
    QCOMPARE(c.enter(Box::Date), Box::TaxRate);
    QCOMPARE(c.enter(Box::TaxRate), Box::Reference);
    QCOMPARE(c.enter(Box::Reference), Box::Salesperson);
    // Re-editing after processing returns to the quantity.
    QCOMPARE(c.reEdit(), Box::Quantity);
    QVERIFY(m_prompt.messages.isEmpty());
}

// Mode 6 has no VAT rate to edit, so Enter on the date skips straight to the reference.
void TestFinanceController::enterOrderWithAmounts()
{
    Window w = window(6);
    FinanceController &c = *w.c;
    startContract(c);
    QVERIFY(!c.isEditable(Box::TaxRate));
    QCOMPARE(c.enter(Box::Date), Box::Reference);
    // Leaving the percentage box derives the amount without moving focus: 10 % of 30,000.00 is
    // 3,000.00.
    c.edit(Box::DownRate, "10");
    QVERIFY(c.leave(Box::DownRate) == Box::None);
    QCOMPARE(c.text(Box::DownAmount), QString("3,000.00"));
    // Picking บาท clears both boxes of the item and goes to the amount.
    QCOMPARE(c.choose(Box::DownChoice, 1, true), Box::DownAmount);
    QCOMPARE(c.text(Box::DownRate), QString("0.00"));
    QCOMPARE(c.text(Box::DownAmount), QString("0.00"));
    QVERIFY(!c.isEditable(Box::DownRate));
    QVERIFY(c.isEditable(Box::DownAmount));
    // With the down payment taken in baht, Enter on the discount rate goes to the down amount,
    // since the down rate box is no longer editable.
    QCOMPARE(c.enter(Box::DiscountRate), Box::DownAmount);
    QCOMPARE(typeEnter(c, Box::DownAmount, "2500"), Box::InterestRate);
    // An unconfirmed choice moves nothing; only a confirmed one sends focus to the amount box.
    QCOMPARE(c.choose(Box::InterestChoice, 1, false), Box::None);  // stepped through with the arrows
    QCOMPARE(c.choose(Box::InterestChoice, 1, true), Box::InterestAmount);
    // A typed "1,000" is accepted and shown again with two decimals.
    QCOMPARE(typeEnter(c, Box::InterestAmount, "1,000"), Box::Period);
    QCOMPARE(c.text(Box::InterestAmount), QString("1,000.00"));
    // Picking a period goes on to the installment count.
    QCOMPARE(c.choose(Box::Period, periodIndex("30 ว."), true), Box::Count);
    // Enter on the unit goes to the discount rate.
    QCOMPARE(c.enter(Box::Unit), Box::DiscountRate);
    QCOMPARE(c.choose(Box::DiscountChoice, 1, true), Box::DiscountAmount);
    QCOMPARE(typeEnter(c, Box::DiscountAmount, "500"), Box::DownAmount);
    QCOMPARE(c.process(), Box::SaveButton);
    QCOMPARE(c.termsView(), TermsView::Detail);
    // Financed is price less discount and down payment, plus interest: 30,000 − 500 − 2,500 +
    // 1,000 = 28,000.
    QCOMPARE(c.terms().financed, 30000.0 - 500 - 2500 + 1000);
}

// Files the worked example and reads every stored field back, then checks that the next contract
// continues the numbering.
void TestFinanceController::savedAndReadBack()
{
    Window w = window(7);
    // The seeded stock of P030 before anything is sold.
    QCOMPARE(onHand("P030"), 5.0);
    startContract(*w.c);
    w.c->edit(Box::Detail2, "SN-778");
    w.c->edit(Box::Reference, "PO-12");
    QCOMPARE(exampleTerms(*w.c), Box::SaveButton);
    // (27,000 + 3,240) / 6 = 5,040.00 per installment before VAT, and 5,040 × 1.07 = 5,392.80.
    QCOMPARE(w.c->text(Box::Installment), QString("5,392.80"));
    // The first number under the head is asked once; the answer "000041" follows the head HPVT7.
    m_prompt.inputAnswers.enqueue(QString("000041"));
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(m_prompt.inputs, QStringList{Documents::Messages::firstNumberPrompt()});
    // A filed contract leaves the window browsing it.
    QCOMPARE(w.c->state(), State::Browsing);
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000041"));
    QVERIFY(m_prompt.messages.isEmpty());

    // Read back through a second connection's repository.
    ContractRepository other(db(), m_db.engine());
    std::optional<Contract> c;
    QVERIFY(other.load("HPVT7000041", &c));
    QVERIFY(c);
    const ContractHeader &h = c->header;
    QCOMPARE(h.invType, QString("7"));
    QCOMPARE(h.invDate, QString("15/01/2551"));
    QCOMPARE(h.custNo, QString("00012"));
    QCOMPARE(h.custName, QString("ร้านสมศักดิ์การค้า"));
    QCOMPARE(h.custCard, QString("3100100012349"));
    QCOMPARE(h.custCre, QString("1 ด."));
    QCOMPARE(h.saleNo, QString("001"));
    QCOMPARE(h.saleName, QString("สมชาย ใจดี"));
    QCOMPARE(h.refOrder, QString("PO-12"));
    QCOMPARE(h.taxRate, 7.0);
    // total is the price, sumTotal is 30,000 − 3,000 + 3,240 = 30,240, and tax is 7 % of that,
    // 2,116.80.
    QVERIFY(h.total == 30000 && h.tax == 2116.8 && h.sumTotal == 30240);
    QCOMPARE(h.fgOk, 0);
    QCOMPARE(h.fgBill, 0);
    const ContractItem &i = c->item;
    QCOMPARE(i.productCode, QString("P030"));
    QCOMPARE(i.productName, QString("โทรทัศน์สี 32 นิ้ว"));
    QCOMPARE(i.attrib2, QString("SN-778"));
    QCOMPARE(i.unit, QString("ชิ้น"));
    QCOMPARE(i.cutStock, QString("1"));
    QVERIFY(i.price == 30000 && i.quantity == 1 && i.taxRate == 7);
    // Down is 10 % of 30,000 = 3,000, and interest is 12 % of the 27,000 left = 3,240.
    QVERIFY(i.downRate == 10 && i.down == 3000 && i.interestRate == 12 && i.interest == 3240);
    QCOMPARE(i.count, 6);
    QCOMPARE(i.firstDue, QString("31/01/2551"));
    // finTotal is the six installments before VAT: 6 × 5,040 = 30,240.
    QVERIFY(i.installment == 5392.8 && i.finTotal == 30240);
    // The stored mark equals the on-hand count read before the save, 5.
    QCOMPARE(i.stockMark, 5.0);
    // Row 0, the down payment, falls on the contract date; rows 1 to 6 fall on month ends from the
    // first due date. 2551 is a leap year, so February ends on the 29th.
    const QStringList dates{"15/01/2551", "31/01/2551", "29/02/2551", "31/03/2551", "30/04/2551", "31/05/2551", "30/06/2551"};
    QCOMPARE(c->schedule.size(), 7);
    for (int k = 0; k < 7; ++k) {
        QCOMPARE(c->schedule[k].row.number, k);
        QCOMPARE(c->schedule[k].row.dueDate, dates[k]);
        // Row 0 asks for the down payment with VAT, 3,000 × 1.07 = 3,210; every other row asks for
        // the installment with VAT.
        QVERIFY(c->schedule[k].row.amount == (k == 0 ? 3210 : 5392.8));
        QVERIFY(c->schedule[k].receiptNo.isEmpty());
    }
    // Filing cuts one unit.
    QCOMPARE(onHand("P030"), 4.0);

    // The next one continues the sequence without asking.
    m_prompt.clear();
    startContract(*w.c);
    exampleTerms(*w.c);
    QCOMPARE(w.c->save(), Box::AddButton);
    QVERIFY(m_prompt.inputs.isEmpty());
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000042"));
    QCOMPARE(onHand("P030"), 3.0);
}

// Each row is a count of installments; every contract gets one schedule row more than its count.
void TestFinanceController::longScheduleFiledWhole_data()
{
    QTest::addColumn<int>("count");
    // The rows go in by the statement-full: either side of a full one.
    QTest::newRow("31 installments") << 31;
    QTest::newRow("32 installments") << 32;
    QTest::newRow("48 installments") << 48;
}

// Files a long monthly schedule and checks that every row came back, numbered in order and dated
// month by month.
void TestFinanceController::longScheduleFiledWhole()
{
    QFETCH(int, count);
    Window w = window(7);
    startContract(*w.c);
    typeEnter(*w.c, Box::DownRate, "10");
    typeEnter(*w.c, Box::InterestRate, "12");
    w.c->choose(Box::Period, DefaultPeriodIndex, true);
    // The count is typed after the rates so the terms cover exactly this many installments.
    typeEnter(*w.c, Box::Count, QString::number(count));
    typeEnter(*w.c, Box::FirstDue, "31/01/2551");
    QCOMPARE(w.c->process(), Box::SaveButton);
    m_prompt.inputAnswers.enqueue(QString("000001"));
    QCOMPARE(w.c->save(), Box::AddButton);
    QVERIFY2(m_prompt.messages.isEmpty(), qPrintable(m_prompt.messages.join('|')));

    ContractRepository other(db(), m_db.engine());
    std::optional<Contract> c;
    QVERIFY(other.load("HPVT7000001", &c));
    QVERIFY(c);
    // One row per installment, plus row 0 for the down payment.
    QCOMPARE(c->schedule.size(), count + 1);
    QDate previous;
    for (int k = 0; k <= count; ++k) {
        const ScheduleRow &row = c->schedule[k].row;
        QCOMPARE(row.number, k);
        QVERIFY(row.amount > 0);
        // Only row 0 and the last row may differ from the item's installment.
        QVERIFY(k == 0 || k == count || row.amount == c->item.installment);
        // Due dates run on month by month: none lost or out of place.
        const QStringList dmy = row.dueDate.split('/');
        QCOMPARE(dmy.size(), 3);
        // Stored years are in the Buddhist era: 2551 − 543 = 2008. QDate rejects an impossible
        // day, so a malformed date fails isValid.
        const QDate due(dmy[2].toInt() - 543, dmy[1].toInt(), dmy[0].toInt());
        // Each due date must be strictly later than the one before.
        QVERIFY2(due.isValid() && (k == 0 || due > previous), qPrintable(row.dueDate));
        previous = due;
    }
}

// The number given to the first contract of a head, with or without an earlier contract under that
// head or another.
void TestFinanceController::numberingFirstAnswer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("existing");  // a contract already filed, or empty
    QTest::addColumn<QString>("expected");
    // With nothing filed under HPSL6, the first number comes out as 000001.
    QTest::newRow("first of mode 6") << 6 << "" << "HPSL6000001";
    // An existing HPVT7000099 is continued without asking: HPVT7000100.
    QTest::newRow("after HPVT7000099") << 7 << "HPVT7000099" << "HPVT7000100";
    // A contract under HPSL6 does not count toward HPVT7, which starts at 000001 and asks.
    QTest::newRow("other heads do not count") << 7 << "HPSL6000500" << "HPVT7000001";
}

void TestFinanceController::numberingFirstAnswer()
{
    QFETCH(int, mode);
    QFETCH(QString, existing);
    QFETCH(QString, expected);
    if (!existing.isEmpty())
        QVERIFY(Fixtures::addHeader(db(), "Invoice", existing));
    Window w = window(mode);
    startContract(*w.c);
    exampleTerms(*w.c);
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(w.c->currentNumber(), expected);
    // An input request is expected only when no contract yet exists under this mode's head.
    QCOMPARE(m_prompt.inputs.size(), existing.startsWith(mode == 7 ? "HPVT7" : "HPSL6") ? 0 : 1);
}

// Answers and settings under which numbering refuses; each row lists the messages the prompt must
// show, in order.
void TestFinanceController::numberingRefused_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    const QString notSix = Documents::Messages::firstNotSix();
    const QString notDigits = Documents::Messages::firstNotDigits();
    const QString failed = Documents::Messages::numberingFailed();
    QTest::newRow("five digits") << "HPVT" << "" << "00107" << QStringList{notSix};
    QTest::newRow("a letter") << "HPVT" << "" << "0a0107" << QStringList{notDigits};
    // "0a017" is both not all digits and not six long: two messages, the digits one first.
    QTest::newRow("both") << "HPVT" << "" << "0a017" << QStringList{notDigits, notSix};
    // Thai digits are refused as not digits.
    QTest::newRow("Thai digits are not ASCII") << "HPVT" << "" << "๐๐๐๐๐๑" << QStringList{notDigits};
    // A three-letter prefix makes numbering fail even with a valid answer.
    QTest::newRow("prefix of three characters") << "HPV" << "" << "000001" << QStringList{failed};
    // 999999 is the last six-digit number, so no next one exists under this head.
    QTest::newRow("sequence used up") << "HPVT" << "HPVT7999999" << "" << QStringList{failed};
}

// Sets the mode 7 prefix, files an optional existing contract, then checks that a refused
// numbering files nothing and leaves the contract processed on screen.
void TestFinanceController::numberingRefused()
{
    QFETCH(QString, prefix);
    QFETCH(QString, existing);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    QVERIFY(Fixtures::setPrefix(db(), 7, prefix));
    if (!existing.isEmpty())
        QVERIFY(Fixtures::addHeader(db(), "Invoice", existing));
    Window w = window(7);
    startContract(*w.c);
    exampleTerms(*w.c);
    m_prompt.inputAnswers.enqueue(answer);
    // Focus staying on the Save button means the contract was not filed.
    QCOMPARE(w.c->save(), Box::SaveButton);
    QCOMPARE(m_prompt.messages, messages);
    QCOMPARE(w.c->state(), State::Entering);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 0);
    // Only the optional contract filed by the test itself may be in Invoice.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), existing.isEmpty() ? 0 : 1);
}

// Two saver processes, each started with the arguments "contracts" and "40", file under one head
// at the same time; the checks expect 80 contracts between them.
void TestFinanceController::twoSaversOneHead()
{
    const QString saver = QCoreApplication::applicationDirPath() + "/saver";
    QList<QProcess *> procs;
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess(this);
        // The savers' error output goes to this test's output, so their failures are visible.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(saver, {"contracts", "40"});
        procs.append(p);
    }
    for (QProcess *p : procs) {
        // Allows each process up to two minutes.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 80);
    // As many distinct numbers as rows means no number was issued twice.
    QCOMPARE(count(db(), "SELECT count(DISTINCT INV_NO) FROM Invoice"), 80);
    // The highest number equal to the count means none was skipped.
    QCOMPARE(scalar("SELECT max(INV_NO) FROM Invoice"), QString("HPVT7000080"));
    // Every goods row belongs to a filed header.
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1 f WHERE EXISTS (SELECT 1 FROM Invoice h WHERE h.INV_NO = f.INV_NO)"), 80);
    // Seven schedule rows each: row 0 and six installments.
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 80 * 7);
    // No header has other than seven schedule rows.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice h WHERE (SELECT count(*) FROM finance2 s WHERE s.FIN_NO = h.INV_NO) <> 7"), 0);
}

// A save that fails partway must leave no trace and keep the contract ready to save again.
void TestFinanceController::failedSaveLeavesNothing()
{
    Window w = window(7);
    QCOMPARE(saveExample(w), QString("HPVT7000001"));
    // A stray goods row under the next number makes the save fail halfway.
    QVERIFY(exec(db(), "INSERT INTO Finance1 (INV_NO, FIN_PNO) VALUES ('HPVT7000002', 'X')"));
    startContract(*w.c);
    exampleTerms(*w.c);
    m_prompt.clear();
    // The save is refused with the lock message and focus stays on Save.
    QCOMPARE(w.c->save(), Box::SaveButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::lockFailed()});
    QCOMPARE(w.c->state(), State::Entering);
    // Still processed, so Save can be pressed again without processing again.
    QVERIFY(w.c->processed());
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice WHERE INV_NO <> 'HPVT7000001'"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE FIN_NO <> 'HPVT7000001'"), 0);
    // No rows under a placeholder TEMP number are left behind.
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice WHERE INV_NO LIKE 'TEMP%'"), 0);
    // Saved again once the way is clear, with its schedule built once.
    QVERIFY(exec(db(), "DELETE FROM Finance1 WHERE FIN_PNO = 'X'"));
    // Once the stray row is gone, the same contract takes the number the failed save could not.
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000002"));
    // Seven rows exactly, so the failed attempt added none to them.
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE FIN_NO = 'HPVT7000002'"), 7);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE FIN_NO LIKE 'TEMP%'"), 0);
}

// Each row names a box whose change after processing must undo it; an empty text means the box is
// changed by choosing.
void TestFinanceController::changeAfterProcess_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");  // empty: a choice or the period
    QTest::newRow("price") << Box::Price << "29000";
    QTest::newRow("quantity") << Box::Quantity << "2";
    QTest::newRow("discount percent") << Box::DiscountRate << "5";
    QTest::newRow("down payment percent") << Box::DownRate << "20";
    QTest::newRow("interest percent") << Box::InterestRate << "10";
    QTest::newRow("installments") << Box::Count << "12";
    QTest::newRow("first due date") << Box::FirstDue << "15/02/2551";
    QTest::newRow("header VAT rate") << Box::TaxRate << "10";
    QTest::newRow("period") << Box::Period << "";
    QTest::newRow("down payment choice") << Box::DownChoice << "";
}

// Any change to a term after processing, even one typed and not confirmed, must make Save refuse
// and send focus back to Process.
void TestFinanceController::changeAfterProcess()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    Window w = window(7);
    startContract(*w.c);
    QCOMPARE(exampleTerms(*w.c), Box::SaveButton);
    QVERIFY(w.c->processed());
    // The period and down-payment choice are changed without confirming; the other boxes are only
    // edited.
    if (box == Box::Period)
        w.c->choose(box, periodIndex("2 ด."), false);
    else if (box == Box::DownChoice)
        w.c->choose(box, 1, false);
    else
        w.c->edit(box, text);  // typed, not even confirmed
    QVERIFY(!w.c->processed());
    // Save refuses, sends focus to Process, shows one message and files nothing.
    QCOMPARE(w.c->save(), Box::ProcessButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::saveNotProcessed()});
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
}

// Process derives every amount again from the current percentages and price, not from amounts
// confirmed earlier.
void TestFinanceController::processRederivesAmounts()
{
    Window w = window(7);
    startContract(*w.c);
    typeEnter(*w.c, Box::DiscountRate, "5");
    typeEnter(*w.c, Box::DownRate, "10");
    typeEnter(*w.c, Box::InterestRate, "12");
    // The price changes after the percentages were confirmed.
    typeEnter(*w.c, Box::Price, "20000");
    // Before processing the down amount still reflects the old price: 10 % of (30,000 − 5 %) =
    // 2,850.
    QCOMPARE(w.c->text(Box::DownAmount), QString("2,850.00"));
    QCOMPARE(w.c->process(), Box::SaveButton);
    QCOMPARE(w.c->text(Box::DiscountAmount), QString("1,000.00"));
    // Derived again from 20,000: discount 1,000, down 10 % of 19,000 = 1,900, interest 12 % of
    // 17,100 = 2,052.
    QCOMPARE(w.c->text(Box::DownAmount), QString("1,900.00"));
    QCOMPARE(w.c->text(Box::InterestAmount), QString("2,052.00"));
    QCOMPARE(w.c->terms().financed, 20000.0 - 1000 - 1900 + 2052);
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(scalar("SELECT DISCOUNT FROM Invoice").toDouble(), 1000.0);
    QCOMPARE(scalar("SELECT DAWN FROM Finance1").toDouble(), 1900.0);
    // The column name IN is quoted because IN is an SQL keyword.
    QCOMPARE(scalar("SELECT \"IN\" FROM Finance1").toDouble(), 2052.0);
}

// Entries that Process refuses, with the message and the box it focuses.
void TestFinanceController::processRefusals_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Box>("focus");
    QTest::newRow("installments not a number") << Box::Count << "หก" << Text::Messages::NotANumber << Box::Count;
    // Counts run from 0 to 360 whole installments, so 361, 400, −1 and 2.5 are all out of range.
    QTest::newRow("more than 360 installments") << Box::Count << "361" << Messages::countOutOfRange() << Box::Count;
    QTest::newRow("400 installments") << Box::Count << "400" << Messages::countOutOfRange() << Box::Count;
    QTest::newRow("fewer than no installments") << Box::Count << "-1" << Messages::countOutOfRange() << Box::Count;
    QTest::newRow("part of an installment") << Box::Count << "2.5" << Messages::countOutOfRange() << Box::Count;
    QTest::newRow("down payment above 100 %") << Box::DownRate << "150" << Messages::saveDownTooLarge() << Box::DownRate;
    QTest::newRow("first due date before the contract date")
        << Box::FirstDue << "14/01/2551" << Messages::firstDueBeforeContract() << Box::FirstDue;
    QTest::newRow("first due date short") << Box::FirstDue << "1/2/2551" << Text::Messages::DateIncomplete << Box::FirstDue;
    QTest::newRow("first due date not a date") << Box::FirstDue << "30/02/2551" << Text::Messages::DateWrong << Box::FirstDue;
    // A count of 0 with the example's 10 % down payment is refused, with focus on the down rate.
    QTest::newRow("cash sale with a down payment") << Box::Count << "0" << Messages::cashSaleRefused() << Box::DownRate;
}

// Each bad entry is only edited, not confirmed. Process must refuse it with exactly one message
// and stay unprocessed, so Save then points to Process.
void TestFinanceController::processRefusals()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(Box, focus);
    Window w = window(7);
    startContract(*w.c);
    QCOMPARE(exampleTerms(*w.c), Box::SaveButton);
    w.c->edit(box, text);
    QCOMPARE(w.c->process(), focus);
    QCOMPARE(m_prompt.messages, QStringList{message});
    QVERIFY(!w.c->processed());
    QCOMPARE(w.c->save(), Box::ProcessButton);
}

// Cash sales of two units: 60,000 before VAT, plus 7 % = 4,200 in mode 7 and no tax in mode 6.
void TestFinanceController::cashSaleFiled_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("sumTotal");
    QTest::newRow("mode 7") << 7 << 4200.0 << 64200.0;
    QTest::newRow("mode 6") << 6 << 0.0 << 60000.0;
    // Row 0 asks for the whole amount, so it is receipted like a down payment.
}

// A count of 0 files a cash sale with a single schedule row dated on the contract date.
void TestFinanceController::cashSaleFiled()
{
    QFETCH(int, mode);
    QFETCH(double, tax);
    QFETCH(double, sumTotal);
    Window w = window(mode);
    startContract(*w.c);
    typeEnter(*w.c, Box::Quantity, "2");
    // The terms are not filled in, so there is no down payment or interest to refuse.
    typeEnter(*w.c, Box::Count, "0");
    QCOMPARE(w.c->process(), Box::SaveButton);
    QVERIFY(w.c->noInstallments());
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(scalar("SELECT TOTAL FROM Invoice").toDouble(), 60000.0);
    QCOMPARE(scalar("SELECT TAX FROM Invoice").toDouble(), tax);
    QCOMPARE(scalar("SELECT SUM_TOTAL FROM Invoice").toDouble(), sumTotal);
    // No installment amount, while the goods row keeps the unit price.
    QCOMPARE(scalar("SELECT FIN_PRICEC FROM Finance1").toDouble(), 0.0);
    QCOMPARE(scalar("SELECT FIN_PRICE FROM Finance1").toDouble(), 30000.0);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 1);
    QCOMPARE(scalar("SELECT FIN_DATE FROM finance2 WHERE FIN_COUNT = 0"), QString("15/01/2551"));
    // Compared in satang after rounding, so floating-point noise in the stored amount does not
    // fail the test.
    QCOMPARE(qRound64(scalar("SELECT FIN_PRICE FROM finance2 WHERE FIN_COUNT = 0").toDouble() * 100), qRound64(sumTotal * 100));
}

// Entries that pass Process but are refused at Save; atProcess marks the rows Process already
// refuses.
void TestFinanceController::saveRefusals_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Box>("focus");
    QTest::addColumn<bool>("atProcess");  // Process already refuses it, with the same message
    QTest::newRow("no quantity") << Typed{{Box::Quantity, "0"}} << Messages::saveBadQuantity() << Box::Quantity << false;
    QTest::newRow("no price") << Typed{{Box::Price, "0"}} << Messages::saveBadPrice() << Box::Price << false;
    // A 50 % discount leaves 15,000, and a 20,000 down amount exceeds it.
    QTest::newRow("down payment above the price after discount")
        << Typed{{Box::DownRate, "0"}, {Box::DiscountRate, "50"}, {Box::DownChoice, "1"}, {Box::DownAmount, "20000"}}
        << Messages::saveDownTooLarge() << Box::DownAmount << true;
    // A 100 % discount with no down payment or interest leaves nothing financed; focus goes to the
    // price.
    QTest::newRow("nothing financed")
        << Typed{{Box::DownRate, "0"}, {Box::InterestRate, "0"}, {Box::DiscountRate, "100"}}
        << Messages::saveNothingFinanced() << Box::Price << false;
    QTest::newRow("VAT rate cleared") << Typed{{Box::TaxRate, "0"}} << Messages::saveNoTax() << Box::TaxRate << false;
    QTest::newRow("customer cleared")
        << Typed{{Box::CustomerCode, ""}} << Messages::saveNoCustomer() << Box::CustomerCode << false;
    // Editing the code without choosing a product leaves none, so focus goes to the search button.
    QTest::newRow("no product chosen for the code")
        << Typed{{Box::ProductCode, "P001"}} << Messages::saveNoProduct() << Box::SearchButton << false;
}

// Applies each row's entries after the example terms, then checks where the refusal happens, its
// message and that nothing is filed.
void TestFinanceController::saveRefusals()
{
    QFETCH(Typed, typed);
    QFETCH(QString, message);
    QFETCH(Box, focus);
    QFETCH(bool, atProcess);
    Window w = window(7);
    startContract(*w.c);
    QCOMPARE(exampleTerms(*w.c), Box::SaveButton);
    // The down-payment choice is picked and confirmed; the customer and product codes are only
    // edited, so Enter does no lookup; the other boxes are typed and confirmed.
    for (const auto &[box, text] : typed) {
        if (box == Box::DownChoice)
            w.c->choose(box, text.toInt(), true);
        else if (box == Box::CustomerCode || box == Box::ProductCode)
            w.c->edit(box, text);
        else
            typeEnter(*w.c, box, text);
    }
    m_prompt.clear();
    if (atProcess) {
        QCOMPARE(w.c->process(), focus);
        QCOMPARE(m_prompt.messages, QStringList{message});
        QCOMPARE(w.c->save(), Box::ProcessButton);
        QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
        return;
    }
    QCOMPARE(w.c->process(), Box::SaveButton);
    QCOMPARE(w.c->save(), focus);
    // Only the last message is compared: the save's refusal.
    QCOMPARE(m_prompt.messages.last(), message);
    QCOMPARE(w.c->state(), State::Entering);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
}

// The customer is read from the register again at save, so changes made during entry are filed,
// and a removed customer is refused.
void TestFinanceController::customerReadAgainAtSave()
{
    Window w = window(7);
    startContract(*w.c);
    exampleTerms(*w.c);
    // The register changes while the contract is being entered.
    QVERIFY(exec(db(), "UPDATE Customer SET CUST_NAME = 'ร้านสมศักดิ์ใหม่', CUST_CARD = '3100100099999', "
                       "CUST_BIRTH = '01/02/2520' WHERE CUST_NO = '00012'"));
    // The new name, card and birth date are filed, not those shown when the code was entered.
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(scalar("SELECT CUST_NAME FROM Invoice"), QString("ร้านสมศักดิ์ใหม่"));
    QCOMPARE(scalar("SELECT CUST_CARD FROM Invoice"), QString("3100100099999"));
    QCOMPARE(scalar("SELECT CUST_BIRTH FROM Invoice"), QString("01/02/2520"));

    // A code that no longer names a customer is refused.
    startContract(*w.c);
    exampleTerms(*w.c);
    QVERIFY(exec(db(), "DELETE FROM Customer WHERE CUST_NO = '00012'"));
    m_prompt.clear();
    // Focus returns to the customer code, and only the first contract is filed.
    QCOMPARE(w.c->save(), Box::CustomerCode);
    QCOMPARE(m_prompt.messages, QStringList{Messages::customerNotFound()});
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 1);
}

// The product is looked up again at save: one removed from the register
// meanwhile is refused and nothing is filed.
void TestFinanceController::productRemovedBeforeSave()
{
    Window w = window(7);
    startContract(*w.c);
    exampleTerms(*w.c);
    QVERIFY(exec(db(), "DELETE FROM Product WHERE PRO_NO = 'P030'"));
    m_prompt.clear();
    // Focus goes to the search button so another product can be picked.
    QCOMPARE(w.c->save(), Box::SearchButton);
    QCOMPARE(m_prompt.messages, QStringList{Messages::saveNoProduct()});
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), 0);
}

// Mode 7 files one VAT rate, the product's or a typed one, on both the header and the goods row;
// mode 6 never taxes.
void TestFinanceController::oneRatePerContract_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("headerRate");  // typed after the product; empty: as given
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("tax");
    // 7 % of 30,240 = 2,116.80; 10 % gives 3,024.00.
    QTest::newRow("mode 7 at the product's 7%") << 7 << "" << 7.0 << 2116.8;
    QTest::newRow("mode 7 at a typed 10%") << 7 << "10" << 10.0 << 3024.0;
    QTest::newRow("mode 6 never taxes") << 6 << "" << 0.0 << 0.0;
}

void TestFinanceController::oneRatePerContract()
{
    QFETCH(int, mode);
    QFETCH(QString, headerRate);
    QFETCH(double, rate);
    QFETCH(double, tax);
    Window w = window(mode);
    startContract(*w.c);
    // A header rate typed after the product replaces the product's rate.
    if (!headerRate.isEmpty())
        typeEnter(*w.c, Box::TaxRate, headerRate);
    exampleTerms(*w.c);
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(scalar("SELECT TAX_RATE FROM Invoice").toDouble(), rate);
    QCOMPARE(scalar("SELECT TAX_RATE FROM Finance1").toDouble(), rate);
    QVERIFY(scalar("SELECT TAX FROM Invoice").toDouble() == tax);
    // The installment with VAT: 5,040 plus the rate, so 5,392.80 at 7 %.
    const double c = 5040 + 5040 * rate / 100;
    QVERIFY(scalar("SELECT FIN_PRICEC FROM Finance1").toDouble() == c);
    // Row 0 holds the 3,000 down payment plus the same rate.
    QVERIFY(scalar("SELECT FIN_PRICE FROM finance2 WHERE FIN_COUNT = 0").toDouble() == 3000 + 3000 * rate / 100);
}

// Picking the cash period makes one installment due on the contract date.
void TestFinanceController::cashPeriod()
{
    Window w = window(6);
    startContract(*w.c);
    // Focus skips the count and goes to the first due date, which is set to the contract date.
    QCOMPARE(w.c->choose(Box::Period, CashPeriodIndex, true), Box::FirstDue);
    QCOMPARE(w.c->text(Box::Count), QString("1"));
    QCOMPARE(w.c->text(Box::FirstDue), QString("15/01/2551"));
    QCOMPARE(w.c->process(), Box::SaveButton);
    QCOMPARE(w.c->save(), Box::AddButton);
    QCOMPARE(scalar("SELECT CUST_CRE FROM Invoice"), QString("สด"));
    // Both row 0 and the single installment fall on the contract date.
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2 WHERE FIN_DATE = '15/01/2551'"), 2);
}

// The quantity against the stock on hand: the messages when it is confirmed, the next focus, the
// balance shown and what Save says.
void TestFinanceController::stockWarning_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Box>("next");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("refusal");  // what Save says; empty: saved
    QTest::newRow("within stock") << "P030" << "5" << QStringList{} << Box::DiscountRate << "5" << QString();
    // Six of five warns, names the balance and sends focus to the search button.
    QTest::newRow("above stock: warned, and Save refuses")
        << "P030" << "6" << QStringList{Messages::notEnoughStock("โทรทัศน์สี 32 นิ้ว", "5")} << Box::SearchButton << "5"
        << Documents::Messages::saveNotEnoughStock("P030", "โทรทัศน์สี 32 นิ้ว", "5", "6");
    // An untracked product shows a note in place of a balance and accepts any quantity.
    QTest::newRow("stock not tracked")
        << "P003" << "50" << QStringList{} << Box::DiscountRate << "ไม่ตัด STOCK" << QString();
}

// Checks the warning when the quantity is confirmed and the stock is counted again at save.
void TestFinanceController::stockWarning()
{
    QFETCH(QString, product);
    QFETCH(QString, quantity);
    QFETCH(QStringList, messages);
    QFETCH(Box, next);
    QFETCH(QString, balance);
    QFETCH(QString, refusal);
    Window w = window(7);
    // Starts the contract with the row's product in place of the default.
    startContract(*w.c, product);
    QCOMPARE(w.c->stockBalanceText(), balance);
    QCOMPARE(typeEnter(*w.c, Box::Quantity, quantity), next);
    QCOMPARE(m_prompt.messages, messages);
    // Leaving the box afterwards says nothing more.
    QCOMPARE(w.c->leave(Box::Quantity), Box::None);
    QCOMPARE(m_prompt.messages, messages);
    exampleTerms(*w.c);
    if (refusal.isEmpty()) {
        QCOMPARE(w.c->save(), Box::AddButton);
        return;
    }
    // Save counts the stock again under the product's lock: the contract
    // stays on screen with the quantity to lower, and nothing is filed.
    m_prompt.clear();
    // Queued for the first-number request the save makes, since nothing is filed under this head
    // yet.
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(w.c->save(), Box::Quantity);
    QCOMPARE(m_prompt.messages, QStringList{refusal});
    QCOMPARE(w.c->state(), State::Entering);
    QCOMPARE(w.c->text(Box::Quantity), quantity);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 0);
    // The refused save left the stock at 5.
    QCOMPARE(onHand(product), 5.0);
}

// Another workstation sold some of the units after the product was chosen:
// Save refuses, naming the product, and keeps the contract; lowered, it is
// saved and on hand is zero.
void TestFinanceController::soldMeanwhileKeepsContract()
{
    Window w = window(7);
    startContract(*w.c);
    // Four of the five units are entered.
    typeEnter(*w.c, Box::Quantity, "4");
    exampleTerms(*w.c);
    QVERIFY(addHeader(db(), "Invoice", "SALE1000001"));
    // Another sale posts three units of the same product, so only two remain for this contract.
    QVERIFY(exec(db(), "INSERT INTO Invoice1 (INV_NO, PRO_NO, PRO_NAME, CUT_STOCK, PRO_QTY, UNIT_PRICE, PRICE, STK_POST) "
                       "VALUES ('SALE1000001', 'P030', 'โทรทัศน์สี 32 นิ้ว', '1', 3, 30000, 90000, 1)"));
    m_prompt.clear();
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(w.c->save(), Box::Quantity);
    QCOMPARE(m_prompt.messages,
             QStringList{Documents::Messages::saveNotEnoughStock("P030", "โทรทัศน์สี 32 นิ้ว", "2", "4")});
    QCOMPARE(w.c->state(), State::Entering);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), 0);
    // Lowering the quantity undoes processing, so Process is run again before saving.
    typeEnter(*w.c, Box::Quantity, "2");
    QCOMPARE(w.c->process(), Box::SaveButton);
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(w.c->save(), Box::AddButton);
    // 5 − 3 − 2 leaves none on hand.
    QCOMPARE(onHand("P030"), 0.0);
}

// Tries deletion under each user level from 0 to 5.
void TestFinanceController::deleteByLevel_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 5; ++level)
        QTest::newRow(qPrintable(QString("level %1").arg(level))) << level;
}

// Deleting a filed contract is offered, asked and done only at level 1; it removes all three
// tables' rows and puts the unit back.
void TestFinanceController::deleteByLevel()
{
    QFETCH(int, level);
    {
        Window first = window(7);
        QVERIFY(!saveExample(first).isEmpty());
    }
    QCOMPARE(onHand("P030"), 4.0);
    Window w = window(7, level);
    QCOMPARE(w.c->buttons().deleteVisible, level == 1);
    // The Yes answer is queued whether or not the question is asked.
    m_prompt.answers.enqueue(true);
    QCOMPARE(w.c->deleteContract(), level == 1);
    QCOMPARE(m_prompt.questions.size(), level == 1 ? 1 : 0);
    if (level == 1)
        QCOMPARE(m_prompt.questions.first(), Messages::deleteQuestion());
    const int left = level == 1 ? 0 : 1;
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), left);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), left);
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), left * 7);
    // Deleting the contract returns the unit to stock.
    QCOMPARE(onHand("P030"), level == 1 ? 5.0 : 4.0);
    QCOMPARE(w.c->hasContract(), level != 1);
}

// The delete button follows a level change at once, and is off while a contract is being entered.
void TestFinanceController::deleteFollowsLevelChange()
{
    Window w = window(7, 1);
    QVERIFY(!saveExample(w).isEmpty());
    QVERIFY(w.c->buttons().deleteEnabled);
    QSignalSpy changed(w.c.get(), &FinanceController::changed);
    // Changing the level emits changed once, so the view can redraw the buttons.
    w.c->setUserLevel(3);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!w.c->buttons().deleteVisible);
    QVERIFY(!w.c->deleteContract());
    w.c->setUserLevel(1);
    QVERIFY(w.c->buttons().deleteVisible);
    // No delete while entering, nor without a contract.
    w.c->add();
    QVERIFY(!w.c->buttons().deleteEnabled);
    // Abandoning the entry returns to the filed contract, and delete is enabled again.
    w.c->dontSave();
    QVERIFY(w.c->buttons().deleteEnabled);
}

// A schedule row carrying a receipt number blocks deletion; a paid row without one does not.
void TestFinanceController::deleteRefusedWithReceipt()
{
    Window w = window(7);
    const QString number = saveExample(w);
    // Marks row 0 as paid under a receipt number.
    QVERIFY(exec(db(), "UPDATE finance2 SET TAX_NO = 'HPRV9000001', PAY = '1' WHERE FIN_COUNT = 0"));
    m_prompt.answers.enqueue(true);
    QVERIFY(!w.c->deleteContract());
    QCOMPARE(m_prompt.messages, QStringList{Messages::deleteReceiptsIssued()});
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 7);
    QCOMPARE(count(db(), "SELECT count(*) FROM Finance1"), 1);
    // The refused delete leaves the window on the same contract.
    QCOMPARE(w.c->currentNumber(), number);
    // A paid row without a receipt goes with the contract.
    QVERIFY(exec(db(), "UPDATE finance2 SET TAX_NO = '' WHERE FIN_COUNT = 0"));
    m_prompt.answers.enqueue(true);
    QVERIFY(w.c->deleteContract());
    QCOMPARE(count(db(), "SELECT count(*) FROM finance2"), 0);
}

// Which contract is deleted, and where; the number must never be issued again.
void TestFinanceController::deletedNumberNeverIssuedAgain_data()
{
    QTest::addColumn<int>("filed");
    QTest::addColumn<bool>("elsewhere");  // deleted on a second workstation
    QTest::newRow("newest deleted on the same workstation") << 2 << false;
    QTest::newRow("newest deleted on a second workstation") << 2 << true;
    // With a single contract deleted, the head has no contracts left, and yet no first number is
    // asked.
    QTest::newRow("the only contract deleted elsewhere, no first number asked again") << 1 << true;
}

// Files contracts, deletes the newest from this window or from a second connection, and checks
// that both windows number past it.
void TestFinanceController::deletedNumberNeverIssuedAgain()
{
    QFETCH(int, filed);
    QFETCH(bool, elsewhere);
    Window here = window(7);
    QCOMPARE(saveExample(here), QString("HPVT7000001"));
    for (int k = 2; k <= filed; ++k) {
        startContract(*here.c);
        exampleTerms(*here.c);
        QCOMPARE(here.c->save(), Box::AddButton);
    }
    // The single digit appended fits, since filed + 2 stays below 10 in these rows.
    const QString newest = QString("HPVT700000%1").arg(filed);
    QString error;
    // A second named connection with its own window stands for another workstation.
    std::optional<Data::Connection> second = Data::Connection::open(QStringLiteral("workstation2"), &error);
    QVERIFY2(second, qPrintable(error));
    Window there = open(second->db(), second->engine(), 7);
    Window &deleter = elsewhere ? there : here;
    if (!elsewhere)
        QVERIFY(here.c->showContract(newest));
    // The second window opens on the newest contract of its head.
    QCOMPARE(deleter.c->currentNumber(), newest);
    m_prompt.answers.enqueue(true);
    QVERIFY(deleter.c->deleteContract());
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), filed - 1);
    // The deletion is recorded in Cancel with the number, the contract date and the total
    // 30,240.00 as text.
    QCOMPARE(scalar("SELECT CANC_NO FROM Cancel"), newest);
    QCOMPARE(scalar("SELECT INV_DATE FROM Cancel"), QString("15/01/2551"));
    QCOMPARE(scalar("SELECT CANC_NAME FROM Cancel"), QString("30240.00"));

    // Neither workstation gives the number again, nor asks for a first one.
    m_prompt.clear();
    startContract(*here.c);
    exampleTerms(*here.c);
    QCOMPARE(here.c->save(), Box::AddButton);
    // Both windows carry on past the deleted number: filed + 1 here, filed + 2 there.
    QCOMPARE(here.c->currentNumber(), QString("HPVT700000%1").arg(filed + 1));
    startContract(*there.c);
    exampleTerms(*there.c);
    QCOMPARE(there.c->save(), Box::AddButton);
    QCOMPARE(there.c->currentNumber(), QString("HPVT700000%1").arg(filed + 2));
    QVERIFY(m_prompt.inputs.isEmpty());
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice WHERE INV_NO = :no", {{"no", newest}}), 0);
}

// Browsing lists only contracts under the window's current head, in number order, and follows
// prefix changes in the settings.
void TestFinanceController::browsing()
{
    QVERIFY(Fixtures::addHeader(db(), "Invoice", "HPVT7000001"));
    QVERIFY(Fixtures::addHeader(db(), "Invoice", "HPVT7000002"));
    // One contract under another head, kept for the prefix change below.
    QVERIFY(Fixtures::addHeader(db(), "Invoice", "OLD17000003"));
    QVERIFY(Fixtures::addHeader(db(), "Invoice", "HPSL6000009"));
    QVERIFY(exec(db(), "UPDATE Invoice SET CUST_CRE = '9 ด.' WHERE INV_NO = 'HPVT7000001'"));
    QVERIFY(exec(db(), "UPDATE Invoice SET CUST_CRE = '2 ด.' WHERE INV_NO = 'HPVT7000002'"));
    Window w = window(7);
    QSignalSpy current(w.c.get(), &FinanceController::currentContractChanged);
    // The window opens on the newest contract of its head, with its stored period selected.
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000002"));
    QCOMPARE(w.c->periodIndex(), periodIndex("2 ด."));
    QVERIFY(w.c->movePrior());
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000001"));
    QCOMPARE(w.c->periodIndex(), CashPeriodIndex);  // an unknown stored period shows as "สด"
    // The spy was made after the window opened, so only the move is counted.
    QCOMPARE(current.size(), 1);
    QCOMPARE(current.last().first().toString(), QString("HPVT7000001"));
    QVERIFY(!w.c->movePrior());
    QVERIFY(w.c->moveLast());
    QVERIFY(!w.c->moveNext());
    // A number under another head is not found and says so.
    QVERIFY(!w.c->findContract("HPSL6000009"));
    QCOMPARE(m_prompt.messages, QStringList{Messages::contractNotFound()});
    QVERIFY(w.c->findContract("HPVT7000001"));
    QCOMPARE(w.c->currentNumber(), QString("HPVT7000001"));
    // The detail page fills only when asked.
    QVERIFY(!w.c->detailFilled());
    w.c->viewDetail();
    QVERIFY(w.c->detailFilled());
    QCOMPARE(w.c->termsView(), TermsView::Detail);

    // A prefix changed in the settings: only its contracts are listed.
    QVERIFY(Fixtures::setPrefix(db(), 7, "OLD1"));
    // A head is prefix plus mode, so OLD1 lists only OLD17000003.
    Window renamed = window(7);
    QCOMPARE(renamed.c->currentNumber(), QString("OLD17000003"));
    QVERIFY(!renamed.c->movePrior());
    QVERIFY(Fixtures::setPrefix(db(), 7, "NEW1"));
    Window fresh = window(7);
    QVERIFY(!fresh.c->hasContract());
    // With no contract, printing and deleting are off and the detail view does nothing.
    QVERIFY(!fresh.c->buttons().print);
    QVERIFY(!fresh.c->buttons().deleteEnabled);
    QCOMPARE(fresh.c->viewDetail(), Box::None);
    QVERIFY(!fresh.c->detailFilled());
}

// Texts that are not numbers in a numeric box.
void TestFinanceController::badNumberKeepsFocus_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("price") << Box::Price << "12x";
    // A comma before the decimals is not read as a number.
    QTest::newRow("quantity") << Box::Quantity << "1,5";
    QTest::newRow("negative down payment") << Box::DownRate << "-5";
    QTest::newRow("interest amount") << Box::InterestAmount << "ห้าร้อย";
    QTest::newRow("VAT rate") << Box::TaxRate << "7%";
}

// A bad number keeps focus on its box through Enter, leaving, Process and Save, keeps the text as
// typed, and files nothing.
void TestFinanceController::badNumberKeepsFocus()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    Window w = window(7);
    startContract(*w.c);
    // The interest amount box is editable only after the amount choice is picked.
    if (box == Box::InterestAmount)
        w.c->choose(Box::InterestChoice, 1, true);
    QCOMPARE(typeEnter(*w.c, box, text), box);
    QCOMPARE(m_prompt.messages, QStringList{Text::Messages::NotANumber});
    QCOMPARE(w.c->leave(box), box);
    QCOMPARE(w.c->text(box), text);
    QCOMPARE(w.c->process(), box);
    QCOMPARE(w.c->save(), box);
    QCOMPARE(count(db(), "SELECT count(*) FROM Invoice"), 0);
}

// The settings' ceiling on the effective rate; 0 means none. The data says whether the user is
// asked, what they answer and where focus goes.
void TestFinanceController::rateCeiling_data()
{
    QTest::addColumn<double>("ceiling");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<Box>("focus");

    // Worked example 1 from the 31st runs at 47.05 % a year.
    QTest::newRow("no ceiling set") << 0.0 << false << false << Box::SaveButton;
    QTest::newRow("under the ceiling") << 50.0 << false << false << Box::SaveButton;
    QTest::newRow("above it, kept with Yes") << 23.0 << true << true << Box::SaveButton;
    QTest::newRow("above it, No goes back to the interest") << 23.0 << true << false << Box::InterestRate;
}

// A rate above the ceiling is put to the user during processing: Yes keeps it, No returns to the
// interest rate unprocessed.
void TestFinanceController::rateCeiling()
{
    QFETCH(double, ceiling);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    QFETCH(Box, focus);

    // The ceiling is set in the settings table before the window opens.
    QVERIFY(exec(db(), QStringLiteral("UPDATE Orvansys SET EIR_MAX = :c"), {{"c", ceiling}}));
    Window w = window(7);
    startContract(*w.c);
    // The queued answer is used only when the question is asked.
    m_prompt.answers.enqueue(answer);
    // The example's terms end with process(), so the returned focus is the processing result.
    QCOMPARE(exampleTerms(*w.c), focus);
    QCOMPARE(w.c->effectiveRate().text(), QStringLiteral("47.05 %"));
    if (!asked) {
        QVERIFY(m_prompt.questions.isEmpty());
    } else {
        // The question shows the rate as printed and the ceiling with two decimals.
        QCOMPARE(m_prompt.questions,
                 QStringList{Messages::rateAboveCeiling(QStringLiteral("47.05 %"), QStringLiteral("23.00"))});
    }
    // Only a kept rate leaves the contract processed and savable.
    QCOMPARE(w.c->processed(), focus == Box::SaveButton);
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(w.c->save() == Box::AddButton, focus == Box::SaveButton);
}

// The effective rate of a filed contract is worked out from its stored schedule once the detail
// view is shown.
void TestFinanceController::effectiveRateOfStoredContract()
{
    Window w = window(7);
    const QString number = saveExample(w);
    QVERIFY(!number.isEmpty());
    w.c->viewDetail();
    const EffectiveRate r = w.c->effectiveRate();
    QCOMPARE(r.text(), QStringLiteral("47.05 %"));
    // Six installment rows; the down payment row is not among them.
    QCOMPARE(r.schedule.size(), 6);
    QCOMPARE(r.schedule.first().dueDate, QStringLiteral("31/01/2551"));
    QCOMPARE(r.schedule.last().dueDate, QStringLiteral("30/06/2551"));
}

// Generates a main without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestFinanceController)
#include "tst_financecontroller.moc"

void TestFinanceController::settingsTakeEffectWithoutRestart_data()
{
    QTest::addColumn<bool>("entering");  // a contract is being entered when they change
    QTest::newRow("browsing: at once") << false;
    QTest::newRow("entering: the contract keeps its head, the next takes the new one") << true;
}

// The settings window saved a new prefix: the open window numbers by it
// without a restart.
void TestFinanceController::settingsTakeEffectWithoutRestart()
{
    QFETCH(bool, entering);
    Window w = window(7);
    // The head is the mode 7 prefix followed by the mode.
    QCOMPARE(w.c->head(), QString("HPVT7"));
    if (entering) {
        startContract(*w.c);
        exampleTerms(*w.c);
    }
    QVERIFY(exec(db(), "UPDATE Orvansys SET PREFIX7 = 'SHOP'"));
    // Tells the open window that the settings were saved.
    w.c->settingsChanged();
    if (entering) {
        // The contract being entered keeps the head it started with and is filed under it.
        QCOMPARE(w.c->head(), QString("HPVT7"));
        m_prompt.inputAnswers.enqueue(std::nullopt);
        QCOMPARE(w.c->save(), Box::AddButton);
        QCOMPARE(w.c->currentNumber(), QString("HPVT7000001"));
    }
    // From here on the window numbers under the new head.
    QCOMPARE(w.c->head(), QString("SHOP7"));
    startContract(*w.c);
    exampleTerms(*w.c);
    m_prompt.inputAnswers.enqueue(std::nullopt);
    QCOMPARE(w.c->save(), Box::AddButton);
    // A new head starts its own sequence at 000001.
    QCOMPARE(w.c->currentNumber(), QString("SHOP7000001"));
}
