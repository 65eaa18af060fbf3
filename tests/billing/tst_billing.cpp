/*
 * Drives the billing controller with no widgets, against a test database reset before every test.
 * Each test writes header rows through the fixtures, then calls open(), which pairs a sales or
 * purchase module with a store and a controller dated to a chosen day. It then chooses, processes,
 * edits and saves as the window's buttons would. Results are read from the controller's note list
 * and current note, from the form and report builders, and straight from the Invoice, Order0,
 * pbill and pbill1 tables. A scripted prompt records messages and questions and hands out answers
 * a test queues.
 */
#include "billing/billingcontroller.h"
#include "billing/billingdemo.h"
#include "billing/billingforms.h"
#include "billing/messages.h"
#include "billing/tdatbill.h"
#include "billing/tdatrbill.h"
#include "billingfixtures.h"
#include "common/adminrun.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/schema.h"
#include "documents/demodata.h"

#include <QTest>

#include <memory>

using namespace Billing;
using namespace BillingFixtures;

namespace {

// Members are destroyed in reverse order, so the controller, which holds references to the module
// and store, goes first.
struct Window
{
    std::unique_ptr<BillingModule> module;
    std::unique_ptr<BillingStore> store;
    std::unique_ptr<BillingController> c;
};

// One "key:count" text per list row, e.g. 04205100012:2, so whole lists compare in one QCOMPARE.
QStringList keys(const NoteList &list)
{
    QStringList out;
    for (const NoteRow &r : list.rows)
        out << QStringLiteral("%1:%2").arg(r.key).arg(r.documents);
    return out;
}

// A null note gives an empty list instead of failing.
QStringList numbers(const Note *note)
{
    QStringList out;
    if (note)
        for (const NoteDocument &d : note->documents)
            out << d.invNo;
    return out;
}

} // namespace

class TestBilling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(parties(db()));
        // Clears both the recorded texts and any unused queued answers, so one test's leftovers
        // never answer another's questions.
        m_prompt.clear();
        m_prompt.answers.clear();
    }

    void groupsByKey_data();
    void groupsByKey();
    void excludedFromNoteButCounted();
    void statusSetOnWholeNote();
    void refusedWriteChangesNothing();
    void paymentRecordKept();
    void receivedBillsByMonth();
    void receivedBillsPaidTogether();
    void totalsAgreeAndStartAfresh();
    void nameFromRegister();
    void noStateListsOpenNotes();
    void collectionsKeepTheirPayments();
    void receiptOfItsCollection_data();
    void receiptOfItsCollection();
    void recordsBeforeCollectionsStayReadable();
    void dueRangeReachesNextMonth();
    void badRangeRefused();
    void buttonsFollowTheNote();
    void reportPeriodFromChoices();
    void closeWhileEditingAsks_data();
    void closeWhileEditingAsks();
    void twoWindowsOnOneModule();
    void demoSpreadsStates();
    void exportListsTheWindowsNotes_data();
    void exportListsTheWindowsNotes();

private:
    QSqlDatabase db() { return m_db.connection().db(); }
    // The controller takes a Gregorian QDate while documents carry Buddhist-era years. With the
    // default 10 May 1999, receivedBillsByMonth sees year 2542. activate runs here so each window
    // starts as on opening.
    Window open(Side side, const QDate &today = QDate(1999, 5, 10))
    {
        Window w;
        w.module = side == Side::Sales ? std::unique_ptr<BillingModule>(std::make_unique<TDATBILL>())
                                       : std::unique_ptr<BillingModule>(std::make_unique<TDATrBill>());
        w.store = std::make_unique<BillingStore>(db(), m_db.engine());
        w.c = std::make_unique<BillingController>(*w.module, *w.store, today);
        w.c->activate();
        return w;
    }
    // The grouping fixture: customer 00012, delivery notes due 3 and 28 May
    // and 2 June 2542, a tax invoice due in May.
    bool grouping()
    {
        // The delivery notes land in keys 04205100012 (two documents, 100 + 250.5 = 350.5) and
        // 04206100012 (80). The tax invoice has its own key, 04205200012.
        return addDoc(db(), "Invoice", {"SALE1000001", "03/05/2542", 100})
            && addDoc(db(), "Invoice", {"SALE1000002", "28/05/2542", 250.5})
            && addDoc(db(), "Invoice", {"SALE1000003", "02/06/2542", 80})
            && addDoc(db(), "Invoice", {"SALE2000001", "15/05/2542", 107});
    }

    TestDb m_db;
    ScriptedPrompt m_prompt;
};

// Each row pairs admin command arguments with the expected exit code and output. Successful rows
// expect one line per note plus a total, e.g. 350.50 + 80.00 = 430.50 for the delivery notes.
// Refused rows expect exit code 2.
void TestBilling::exportListsTheWindowsNotes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines"); // the whole CSV, or the start of the error
    const QString heading = QStringLiteral("ชื่อลูกค้า,เลขใบวางบิล,จำนวนใบส่งของ,รวมเงิน,รหัส");
    QTest::newRow("delivery notes")
        << QStringList{"billing", "--from", "01/05/2542", "--to", "30/06/2542", "--type", "1", "--status", "0"} << 0
        << QStringList{heading, "ร้านสมศักดิ์การค้า,04205100012,2,350.50,00012", "ร้านสมศักดิ์การค้า,04206100012,1,80.00,00012",
                       "รวม,,,430.50,"};
    QTest::newRow("tax invoices")
        << QStringList{"billing", "--from", "01/05/2542", "--to", "31/05/2542", "--type", "2", "--status", "0"} << 0
        << QStringList{heading, "ร้านสมศักดิ์การค้า,04205200012,1,107.00,00012", "รวม,,,107.00,"};
    QTest::newRow("nothing collected yet")
        << QStringList{"billing", "--from", "01/05/2542", "--to", "31/05/2542", "--type", "1", "--status", "1"} << 0
        << QStringList{heading, "รวม,,,0.00,"};
    QTest::newRow("received bills of a month")
        << QStringList{"received-bills", "--month", "5", "--year", "2542", "--type", "1"} << 0
        << QStringList{"เลขใบวางบิล,จำนวนใบส่งของ,ชื่อผู้ขาย,รวมเงิน,รหัส",
                       "04205300007,1,ห้างหุ้นส่วน ทองดี การค้า,100.00,00007", "รวม,,,100.00,"};
    QTest::newRow("not a type")
        << QStringList{"billing", "--from", "01/05/2542", "--to", "31/05/2542", "--type", "3", "--status", "0"} << 2
        << QStringList{"--type \"3\" ไม่ใช่ค่าที่ใช้ได้ ต้องเป็น 1|2"};
    QTest::newRow("no state") << QStringList{"billing", "--from", "01/05/2542", "--to", "31/05/2542", "--type", "1"}
                              << 2 << QStringList{"รายงาน billing ต้องระบุ --status"};
}

// The export writes what the window lists for the same choices.
void TestBilling::exportListsTheWindowsNotes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    QVERIFY(grouping());
    // A supplier document, so the received-bills row has a note and the billing rows show that
    // purchases stay out of the sales lists.
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000001", "03/05/2542", 100, 0, 0, "00007"}));
    const AdminRun r = runAdmin(m_db.location(), QStringList{QStringLiteral("report")} + args);
    QCOMPARE(r.code, code);
    if (code != 0) {
        // On a refusal only the error stream is checked, and only that it contains the expected
        // start.
        QVERIFY2(r.err.contains(lines.first()), qPrintable(r.err));
        return;
    }
    // The leading bytes are checked on the raw output. The text is compared after splitting on
    // CRLF, with empty pieces dropped so the final line break adds no row.
    QVERIFY(r.bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(r.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines);
}

// The to date is fixed at 30/06/2542 by the test. Rows differ in from date and kind and expect the
// listed key:count rows.
void TestBilling::groupsByKey_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("delivery notes of May and June")
        << "01/05/2542" << int(DocKind::Delivery) << QStringList{"04205100012:2", "04206100012:1"};
    QTest::newRow("tax invoice in its own key") << "01/05/2542" << int(DocKind::TaxInvoice) << QStringList{"04205200012:1"};
}

void TestBilling::groupsByKey()
{
    QFETCH(QString, from);
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    QVERIFY(grouping());
    Window w = open(Side::Sales);
    w.c->setFromDate(from);
    w.c->setToDate("30/06/2542");
    w.c->setKind(DocKind(kind));
    w.c->setStatus(0);
    // Processing makes the first listed note current, so note() below is the May delivery note.
    QVERIFY(w.c->process());
    QCOMPARE(keys(w.c->notes()), rows);
    if (DocKind(kind) == DocKind::Delivery) {
        QCOMPARE(numbers(w.c->note()), (QStringList{"SALE1000001", "SALE1000002"}));
        QCOMPARE(w.c->note()->total.toPlainText(), QStringLiteral("350.5"));
    }
}

// All four documents share one key, due in May with FG_OK 0.
void TestBilling::excludedFromNoteButCounted()
{
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "03/05/2542", 100}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "10/05/2542", 40, 0, 1}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000003", "12/05/2542", 60, 0, QVariant()}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000004", "13/05/2542", 5, 0, 2}));
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    QCOMPARE(keys(w.c->notes()), QStringList{"04205100012:4"});
    // The list row counts and sums every document of the key: 100 + 40 + 60 + 5 = 205. The note
    // leaves out FG_BILL 1, giving 165.
    QCOMPARE(w.c->notes().rows.first().amount.toPlainText(), QStringLiteral("205"));
    // FG_BILL 1 is out; empty (NULL) and other values are in.
    QCOMPARE(numbers(w.c->note()), (QStringList{"SALE1000001", "SALE1000003", "SALE1000004"}));
    QCOMPARE(w.c->note()->total.toPlainText(), QStringLiteral("165"));
    // An empty payment is accepted when the status is set to 1. The saved status reaches only the
    // note's documents, so the excluded one keeps 0.
    QVERIFY(w.c->edit());
    w.c->chooseStatus(1);
    QVERIFY(w.c->save({}).saved);
    QCOMPARE(status(db(), "Invoice", "SALE1000002"), 0);
    QCOMPARE(status(db(), "Invoice", "SALE1000003"), 1);
}

// Five documents due 2 to 6 May, keyed as in keyOf.
void TestBilling::statusSetOnWholeNote()
{
    for (int i = 1; i <= 5; ++i)
        QVERIFY(addDoc(db(), "Invoice", {QStringLiteral("SALE100000%1").arg(i), QStringLiteral("0%1/05/2542").arg(i + 1)}));
    // Same key: one due after the chosen range, one cash sale already paid.
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000006", "28/05/2542"}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000007", "04/05/2542", 900, 1}));
    Window w = open(Side::Sales);
    w.c->setFromDate("01/05/2542");
    w.c->setToDate("20/05/2542");
    w.c->setStatus(0);
    QCOMPARE(keys(w.c->notes()), QStringList{"04205100012:5"});
    QCOMPARE(w.c->note()->documents.size(), 5);
    QCOMPARE(billingNoteContent(*w.c->note(), {}).lines.size(), 5);
    QCOMPARE(w.c->note()->total.toPlainText(), QStringLiteral("500"));
    // A single document is highlighted, yet the save below sets all five, and afterwards the
    // highlight returns to the first document.
    w.c->selectDocument(3);
    QVERIFY(w.c->edit());
    QCOMPARE(w.c->shownStatus(), 0);
    w.c->chooseStatus(1);
    QVERIFY(w.c->save({}).saved);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(status(db(), "Invoice", QStringLiteral("SALE100000%1").arg(i)), 1);
    // Outside the chosen range, so untouched. SALE1000007 keeps its 1 because status 0 never
    // listed it.
    QCOMPARE(status(db(), "Invoice", "SALE1000006"), 0);
    QCOMPARE(status(db(), "Invoice", "SALE1000007"), 1);
    QCOMPARE(w.c->currentDocument(), 0);
    QCOMPARE(w.c->shownStatus(), 1);
}

void TestBilling::refusedWriteChangesNothing()
{
    for (int i = 1; i <= 3; ++i)
        QVERIFY(addDoc(db(), "Invoice", {QStringLiteral("SALE100000%1").arg(i), "10/05/2542"}));
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    QCOMPARE(w.c->note()->documents.size(), 3);
    // Another workstation re-keys the last document meanwhile.
    QVERIFY(Fixtures::exec(db(), "UPDATE Invoice SET P_BILL = '04206100012' WHERE INV_NO = 'SALE1000003'"));
    QVERIFY(w.c->edit());
    w.c->chooseStatus(2);
    // The six texts are cash, cheque, bank, branch, cheque number and cheque date, in that order.
    const PaymentSaveOutcome out = w.c->save({"500", "", "", "", "", ""});
    // The save is refused as a whole: no document status changes and no pbill row is written, as
    // the checks below show.
    QVERIFY(!out.saved);
    QCOMPARE(w.c->state(), BillingState::Editing);
    QCOMPARE(m_prompt.messages.last(), Tx::SaveFailed.arg(Tx::DocumentChanged.arg("SALE1000003")));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(status(db(), "Invoice", QStringLiteral("SALE100000%1").arg(i)), 0);
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill").toInt(), 0);
}

// The inner block closes the first window before the second opens, so the second reads only what
// was stored.
void TestBilling::paymentRecordKept()
{
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "10/05/2542", 1250.5}));
    {
        Window w = open(Side::Sales);
        w.c->setStatus(0);
        QVERIFY(w.c->edit());
        w.c->chooseStatus(1);
        // A refused box keeps the note in editing and names the box.
        PaymentSaveOutcome out = w.c->save({"abc", "", "", "", "", ""});
        QVERIFY(!out.saved);
        QCOMPARE(out.field, PaymentField::Cash);
        QCOMPARE(m_prompt.messages.last(), Tx::BadCash);
        // Grouped digits such as 1,000 are accepted and stored as 1000. The record's date is the
        // controller's today, 10/05/2542, not the cheque date.
        out = w.c->save({"250.50", "1,000", "กสิกรไทย", "สีลม", "0012345", "15/05/2542"});
        QVERIFY(out.saved);
    }
    Window w = open(Side::Sales);
    w.c->setStatus(1);
    QVERIFY(w.c->shownCollection());
    const PaymentRecord &p = w.c->shownCollection()->payment;
    QCOMPARE(p.cash.toPlainText(), QStringLiteral("250.5"));
    QCOMPARE(p.cheque.toPlainText(), QStringLiteral("1000"));
    QCOMPARE(p.bank, QStringLiteral("กสิกรไทย"));
    QCOMPARE(p.branch, QStringLiteral("สีลม"));
    QCOMPARE(p.chequeNo, QStringLiteral("0012345"));
    QCOMPARE(p.chequeDate, QStringLiteral("15/05/2542"));
    QCOMPARE(p.recorded, QStringLiteral("10/05/2542"));
    // The stored amount shows as 250.5, but paymentTexts gives it two decimals for the entry
    // boxes.
    QCOMPARE(paymentTexts(p).cash, QStringLiteral("250.50"));
    // Saved again: the one record changes, no second one appears.
    QVERIFY(w.c->edit());
    QVERIFY(w.c->save({"", "1,250.50", "กสิกรไทย", "สีลม", "0012345", "15/05/2542"}).saved);
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill WHERE P_BILL = '04205100012'").toInt(), 1);
    // The cash box was left empty, so M_PRICE reads 0 after the re-save.
    QCOMPARE(value(db(), "SELECT M_PRICE FROM pbill").toDouble(), 0.0);
    QCOMPARE(value(db(), "SELECT P_COUNT FROM pbill").toInt(), 1);
    QCOMPARE(value(db(), "SELECT CUST_NO FROM pbill").toString(), QStringLiteral("00012"));
}

// BUYY3000002 is due in April and BUYY3000003 in 2543, so only BUYY3000001 matches May 2542
// delivery notes. BUYY4000001 is the tax invoice.
void TestBilling::receivedBillsByMonth()
{
    const QString s = QStringLiteral("00007");
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000001", "03/05/2542", 100, 0, 0, s}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000002", "20/04/2542", 100, 0, 0, s}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000003", "20/05/2543", 100, 0, 0, s}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY4000001", "21/05/2542", 100, 0, 0, s}));
    Window w = open(Side::Purchases);
    QCOMPARE(w.c->choices().month, 5);
    QCOMPARE(w.c->choices().year, 2542);
    w.c->setYear(2543); // nothing refreshes before the first "ประมวลผล"
    QVERIFY(!w.c->processed());
    w.c->setYear(2542);
    // After the first processing, each later choice refreshes the list at once, as the kind and
    // year changes below show.
    QVERIFY(w.c->process());
    QCOMPARE(keys(w.c->notes()), QStringList{"04205300007:1"});
    QCOMPARE(w.c->notes().rows.first().partyName, QStringLiteral("ห้างหุ้นส่วน ทองดี การค้า"));
    w.c->setKind(DocKind::TaxInvoice);
    QCOMPARE(keys(w.c->notes()), QStringList{"04205400007:1"});
    w.c->setKind(DocKind::Delivery);
    w.c->setYear(2543);
    QCOMPARE(keys(w.c->notes()), QStringList{"04305300007:1"});
    // Month 13 is refused with a message instead of being listed.
    w.c->setMonth(13);
    QCOMPARE(m_prompt.messages.last(), Tx::BadMonth);
}

void TestBilling::receivedBillsPaidTogether()
{
    const QString s = QStringLiteral("00007");
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000001", "03/05/2542", 100, 0, 0, s}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000002", "29/05/2542", 100, 2, 0, s}));
    QVERIFY(addDoc(db(), "Order0", {"BUYY3000003", "30/05/2542", 100, 0, 1, s}));
    // The purchase window is processed with the month it opens on.
    Window w = open(Side::Purchases);
    QVERIFY(w.c->process());
    // The row counts all three documents, but FG_BILL 1 keeps BUYY3000003 out of the note.
    // BUYY3000002 is in although its FG_OK is 2.
    QCOMPARE(keys(w.c->notes()), QStringList{"04205300007:3"});
    QCOMPARE(numbers(w.c->note()), (QStringList{"BUYY3000001", "BUYY3000002"}));
    // The purchase side offers no receipt or billing note, only the report.
    QVERIFY(!w.c->buttons().receipt);
    QVERIFY(!w.c->buttons().note);
    QVERIFY(w.c->buttons().report);
    QVERIFY(w.c->edit());
    w.c->chooseStatus(1);
    QVERIFY(w.c->save({}).saved);
    QCOMPARE(status(db(), "Order0", "BUYY3000001"), 1);
    // The save sets the whole note to 1, including the document that stood at 2.
    QCOMPARE(status(db(), "Order0", "BUYY3000002"), 1);
    QCOMPARE(status(db(), "Order0", "BUYY3000003"), 0);
}

void TestBilling::totalsAgreeAndStartAfresh()
{
    // Each 10.005 counts as 10.01, so the expected 20.02 is two rounded amounts added, not a
    // rounded sum. The tax invoice's 0.125 shows as 0.13.
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "10/05/2542", 10.005}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "11/05/2542", 10.005}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE2000001", "11/05/2542", 0.125}));
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    QCOMPARE(w.c->notes().total.toPlainText(), QStringLiteral("20.02"));
    QCOMPARE(w.c->note()->total, w.c->notes().rows.first().amount);
    // Two processings in a row leave the same total: each one rebuilds the list instead of adding
    // to it.
    QVERIFY(w.c->process());
    QVERIFY(w.c->process());
    QCOMPARE(w.c->notes().total.toPlainText(), QStringLiteral("20.02"));
    const ReportContent report = reportContent(w.c->notes(), w.c->module().filter);
    QCOMPARE(report.total, QStringLiteral("20.02"));
    QCOMPARE(report.rows.first().amount, QStringLiteral("20.02"));
    w.c->setKind(DocKind::TaxInvoice);
    QCOMPARE(w.c->notes().total.toPlainText(), QStringLiteral("0.13"));
}

void TestBilling::nameFromRegister()
{
    // The same customer named two ways, plus a party that parties() never adds to the register.
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "10/05/2542", 100, 0, 0, "00012", "ร้านสมศักดิ์"}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "11/05/2542", 100, 0, 0, "00012", "ร้านสมศักดิ์การค้า"}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000003", "11/05/2542", 100, 0, 0, "00099", "ลูกค้าที่ถูกลบ"}));
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    // Descending by name; a party missing from the register keeps the documents' name.
    QCOMPARE(keys(w.c->notes()), (QStringList{"04205100099:1", "04205100012:2"}));
    QCOMPARE(w.c->notes().rows.at(0).partyName, QStringLiteral("ลูกค้าที่ถูกลบ"));
    QCOMPARE(w.c->notes().rows.at(1).partyName, QStringLiteral("ร้านสมศักดิ์การค้า"));
}

// With no state chosen the notes still to be dealt with (state 0) are listed,
// as "ยังไม่ดำเนินการ" lists them.
void TestBilling::noStateListsOpenNotes()
{
    QVERIFY(grouping());
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000004", "20/05/2542", 60, 1}));
    Window w = open(Side::Sales);
    // Status 0 is set first to record the expected list; clearing the choice must then list the
    // same notes with no message.
    w.c->setStatus(0);
    const QStringList open0 = keys(w.c->notes());
    QVERIFY(!open0.isEmpty());
    w.c->setStatus(std::nullopt);
    QVERIFY(w.c->process());
    QCOMPARE(keys(w.c->notes()), open0);
    QVERIFY(m_prompt.messages.isEmpty());
    QCOMPARE(numbers(w.c->note()), (QStringList{"SALE1000001", "SALE1000002"}));
}

// Part of a month collected by cheque, the rest later in cash: each
// collection keeps its own record, and each document shows the one that
// settled it.
void TestBilling::collectionsKeepTheirPayments()
{
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "05/05/2542", 100}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "25/05/2542", 250.5}));
    {
        // Window dated 12 May with the range ending on 10 May, so only SALE1000001 is collected,
        // by cheque.
        Window w = open(Side::Sales, QDate(1999, 5, 12));
        w.c->setFromDate("01/05/2542");
        w.c->setToDate("10/05/2542");
        w.c->setStatus(0);
        QCOMPARE(numbers(w.c->note()), QStringList{"SALE1000001"});
        QVERIFY(w.c->edit());
        w.c->chooseStatus(1);
        QVERIFY(w.c->save({"", "100", "กสิกรไทย", "สีลม", "0012345", "12/05/2542"}).saved);
    }
    {
        // Window dated 28 May; its default to date reaches the 25 May document.
        Window w = open(Side::Sales, QDate(1999, 5, 28));
        w.c->setFromDate("01/05/2542");
        w.c->setStatus(0);
        QCOMPARE(numbers(w.c->note()), QStringList{"SALE1000002"});
        // The unpaid part shows no earlier cheque.
        QVERIFY(!w.c->shownCollection());
        QVERIFY(w.c->edit());
        w.c->chooseStatus(1);
        QVERIFY(w.c->save({"250.50", "", "", "", "", ""}).saved);
        QCOMPARE(w.c->shownCollection()->payment.cash.toPlainText(), QStringLiteral("250.5"));
    }
    // The two collections are numbered 1 and 2 within the key, each dated by its window's today.
    // pbill1 links each document to its collection.
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill WHERE P_BILL = '04205100012'").toInt(), 2);
    QCOMPARE(value(db(), "SELECT CHE_NO FROM pbill WHERE P_BILL = '04205100012' AND P_NO = 1").toString(),
             QStringLiteral("0012345"));
    QCOMPARE(value(db(), "SELECT P_DATE FROM pbill WHERE P_NO = 1").toString(), QStringLiteral("12/05/2542"));
    QCOMPARE(value(db(), "SELECT P_DATE FROM pbill WHERE P_NO = 2").toString(), QStringLiteral("28/05/2542"));
    QCOMPARE(value(db(), "SELECT INV_NO FROM pbill1 WHERE P_NO = 2").toString(), QStringLiteral("SALE1000002"));

    Window w = open(Side::Sales);
    w.c->setFromDate("01/05/2542");
    w.c->setStatus(1);
    QCOMPARE(numbers(w.c->note()), (QStringList{"SALE1000001", "SALE1000002"}));
    QCOMPARE(w.c->note()->collections.size(), 2);
    QCOMPARE(w.c->shownCollection()->payment.chequeNo, QStringLiteral("0012345"));
    QVERIFY(w.c->shownCollection()->payment.cash.isZero());
    // Highlighting the second document shows the collection that settled it instead of the first
    // one's cheque.
    w.c->selectDocument(1);
    QCOMPARE(w.c->shownCollection()->payment.cash.toPlainText(), QStringLiteral("250.5"));
    QVERIFY(w.c->shownCollection()->payment.chequeNo.isEmpty());
    // Saved again as a whole, the note becomes one collection; the earlier
    // records stay on file.
    QVERIFY(w.c->edit());
    // The third record gets P_NO 3. The two earlier records are kept, but the note now shows one
    // collection covering both documents.
    QVERIFY(w.c->save({"350.50", "", "", "", "", ""}).saved);
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill WHERE P_BILL = '04205100012'").toInt(), 3);
    QCOMPARE(w.c->note()->collections.size(), 1);
    QCOMPARE(w.c->shownCollection()->documents.size(), 2);
    // And saved once more, that collection changes in place.
    QVERIFY(w.c->edit());
    // The update lands on record 3 and the count stays at 3.
    QVERIFY(w.c->save({"", "350.50", "ออมสิน", "", "7654321", ""}).saved);
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill WHERE P_BILL = '04205100012'").toInt(), 3);
    QCOMPARE(value(db(), "SELECT CHE_NO FROM pbill WHERE P_NO = 3").toString(), QStringLiteral("7654321"));
}

void TestBilling::receiptOfItsCollection_data()
{
    // The six typed texts go to save() in this order.
    QTest::addColumn<QStringList>("typed");   // cash, cheque, bank, branch, cheque no., cheque date
    QTest::addColumn<bool>("renamed");        // the register's name changed after the sale
    QTest::addColumn<QStringList>("printed"); // texts the receipt must carry
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("cheque with bank, branch, number and date")
        << QStringList{"", "100", "กสิกรไทย", "สีลม", "0012345", "15/05/2542"} << false
        << QStringList{"12/05/2542", "กสิกรไทย", "สีลม", "0012345", "15/05/2542", "100.00", "SALE-1-000001"}
        << QStringList{"SALE-1-000002"};
    QTest::newRow("cash") << QStringList{"100", "", "", "", "", ""} << false
                          << QStringList{"12/05/2542", "100.00", "SALE-1-000001"} << QStringList{"0012345"};
    QTest::newRow("customer renamed after the sale")
        << QStringList{"100", "", "", "", "", ""} << true << QStringList{"ร้านสมศักดิ์การค้า"}
        << QStringList{"บริษัท สมศักดิ์ จำกัด"};
}

// The receipt prints the collection's own record: its documents, payment
// and day, and the party as the documents name it.
void TestBilling::receiptOfItsCollection()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, renamed);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "05/05/2542", 100}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "25/05/2542", 250.5}));
    if (renamed)
        QVERIFY(Fixtures::exec(db(), "UPDATE Customer SET CUST_NAME = 'บริษัท สมศักดิ์ จำกัด' WHERE CUST_NO = '00012'"));
    {
        // Dated 12 May with the range ending 10 May, so the collection covers SALE1000001 only and
        // SALE1000002 stays open.
        Window w = open(Side::Sales, QDate(1999, 5, 12));
        w.c->setFromDate("01/05/2542");
        w.c->setToDate("10/05/2542");
        w.c->setStatus(0);
        QVERIFY(w.c->edit());
        w.c->chooseStatus(1);
        QVERIFY(w.c->save({typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]}).saved);
    }
    // Reopened on 2 June with status 1; only the collected document is listed, and todayText
    // supplies the print date.
    Window w = open(Side::Sales, QDate(1999, 6, 2));
    w.c->setFromDate("01/05/2542");
    w.c->setStatus(1);
    const auto settings = w.c->settings();
    QVERIFY(settings);
    // The receipt is built from the shown collection, so its total is that collection's 100.00.
    // SALE1000002 must not appear on it.
    const NoteFormContent c = receiptContent(*w.c->note(), *settings, w.c->shownCollection(), w.c->todayText());
    QCOMPARE(c.total, QStringLiteral("100.00"));
    const QList<Printing::Page> pages = notePages(c);
    QCOMPARE(pages.size(), 1);
    for (const QString &t : printed)
        QVERIFY2(pages.first().hasText(t), qPrintable(t));
    for (const QString &t : absent)
        QVERIFY2(!pages.first().hasText(t), qPrintable(t));
    // Payment marks follow which box was typed: cash for the first text, cheque for the second.
    QCOMPARE(c.byCash, !typed[0].isEmpty());
    QCOMPARE(c.byCheque, !typed[1].isEmpty());
    // The billing note is dated the day it is printed.
    const NoteFormContent note = billingNoteContent(*w.c->note(), *settings, w.c->todayText());
    QVERIFY(notePages(note).first().hasText(QStringLiteral("02/06/2542")));
}

// A payment record written when there was one per key becomes the key's
// first collection, settling the documents that had been dealt with.
void TestBilling::recordsBeforeCollectionsStayReadable()
{
    // SALE1000001 was already settled (FG_OK 1). SALE1000002 is open.
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "05/05/2542", 100, 1}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000002", "25/05/2542", 250.5}));
    QString err;
    // The statements below rebuild the older layout: no pbill1 table and no P_NO column, with one
    // payment record written in the old form.
    QVERIFY2(Fixtures::exec(db(), "DROP TABLE pbill1"), "drop");
    QVERIFY(Data::Sql::exec(db(), "ALTER TABLE pbill DROP COLUMN P_NO", {}, &err));
    // (and the backup settings of a later step, which version 6 lacks as well)
    QVERIFY(Data::Sql::exec(db(), "ALTER TABLE Orvansys DROP COLUMN BACKUP_DIR", {}, &err));
    QVERIFY(Data::Sql::exec(db(), "ALTER TABLE Orvansys DROP COLUMN BACKUP_KEEP", {}, &err));
    QVERIFY(Fixtures::exec(db(), "INSERT INTO pbill (P_BILL, P_DATE, P_COUNT, P_SUMTOTAL, CUST_NO, CUST_NAME, C_PRICE, "
                                 "BANK, BRANCH, CHE_NO, C_DATE, M_PRICE) VALUES ('04205100012', '12/05/2542', 1, 100, "
                                 "'00012', 'ร้านสมศักดิ์การค้า', 100, 'กสิกรไทย', 'สีลม', '0012345', '15/05/2542', 0)"));
    QVERIFY(Data::Sql::exec(db(), "UPDATE velmora_schema SET VERSION = 6", {}, &err));
    // The upgrade must bring the schema back to the current one, which compareSchema reports as an
    // empty list of differences.
    QVERIFY2(Data::upgradeSchema(db(), m_db.engine(), &err), qPrintable(err));
    QCOMPARE(Data::compareSchema(db(), m_db.engine()), QStringList());

    Window w = open(Side::Sales);
    w.c->setFromDate("01/05/2542");
    w.c->setStatus(1);
    QCOMPARE(numbers(w.c->note()), QStringList{"SALE1000001"});
    QVERIFY(w.c->shownCollection());
    QCOMPARE(w.c->shownCollection()->payment.chequeNo, QStringLiteral("0012345"));
    QCOMPARE(w.c->shownCollection()->payment.recorded, QStringLiteral("12/05/2542"));
    w.c->setStatus(0);
    QCOMPARE(numbers(w.c->note()), QStringList{"SALE1000002"});
    QVERIFY(!w.c->shownCollection());
    // A later collection of the key is the second.
    QVERIFY(w.c->edit());
    w.c->chooseStatus(1);
    QVERIFY(w.c->save({"250.50", "", "", "", "", ""}).saved);
    // The old record became collection 1, so the new collection of the key is numbered 2.
    QCOMPARE(value(db(), "SELECT P_NO FROM pbill1 WHERE INV_NO = 'SALE1000002'").toInt(), 2);
    QCOMPARE(value(db(), "SELECT CHE_NO FROM pbill WHERE P_NO = 1").toString(), QStringLiteral("0012345"));
}

// A 30-day sale made on the last day of the month is due next month: the
// range the window opens with takes it in.
void TestBilling::dueRangeReachesNextMonth()
{
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "30/06/2542", 100}));
    // With today on 31 May the window opens on the first of the month through the end of the next
    // month.
    Window w = open(Side::Sales, QDate(1999, 5, 31));
    QCOMPARE(w.c->choices().fromDate, QStringLiteral("01/05/2542"));
    QCOMPARE(w.c->choices().toDate, QStringLiteral("30/06/2542"));
    QVERIFY(w.c->process());
    QCOMPARE(keys(w.c->notes()), QStringList{"04206100012:1"});
}

void TestBilling::badRangeRefused()
{
    QVERIFY(grouping());
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    const QStringList before = keys(w.c->notes());
    w.c->setFromDate("15/06/2542");
    // A from date still before the to date leaves the to date alone.
    QCOMPARE(w.c->choices().toDate, QStringLiteral("30/06/2542"));
    w.c->setToDate("01/06/2542");
    // A reversed range is refused, the from-date field is named, and the list from before stays as
    // it was.
    QVERIFY(!w.c->process());
    QCOMPARE(m_prompt.messages.last(), Tx::RangeReversed);
    QCOMPARE(w.c->refusedField(), FilterField::FromDate);
    QCOMPARE(keys(w.c->notes()), before);
    // A date without leading zeros is refused as a bad from date.
    w.c->setFromDate("1/6/2542");
    QVERIFY(!w.c->process());
    QCOMPARE(m_prompt.messages.last(), Tx::BadFromDate);
}

void TestBilling::buttonsFollowTheNote()
{
    QVERIFY(addDoc(db(), "Invoice", {"SALE1000001", "10/05/2542", 100, 0, 1}));
    QVERIFY(addDoc(db(), "Invoice", {"SALE2000001", "10/05/2542", 100}));
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    // The only document of the note is kept out of notes: nothing to print or edit.
    QCOMPARE(keys(w.c->notes()), QStringList{"04205100012:1"});
    QVERIFY(w.c->note()->documents.isEmpty());
    BillingButtons b = w.c->buttons();
    QVERIFY(!b.receipt && !b.note && !b.edit);
    QVERIFY(b.report);
    QVERIFY(!w.c->edit());
    w.c->setKind(DocKind::TaxInvoice);
    b = w.c->buttons();
    QVERIFY(b.receipt && b.note && b.edit && b.report);
    QCOMPARE(w.c->caption(), Tx::SalesCaption + Tx::KindTaxInvoiceCaption);
    QVERIFY(w.c->edit());
    b = w.c->buttons();
    // While editing, only save, cancel and payment stay enabled.
    QVERIFY(!b.choices && !b.lists && !b.receipt && !b.edit && b.save && b.cancel && b.payment);
    w.c->setKind(DocKind::Delivery); // ignored while editing
    QCOMPARE(w.c->choices().kind, DocKind::TaxInvoice);
    // Cancelling writes nothing: the tax invoice keeps FG_OK 0.
    w.c->cancel();
    QCOMPARE(w.c->state(), BillingState::Browse);
    QCOMPARE(status(db(), "Invoice", "SALE2000001"), 0);
}

void TestBilling::reportPeriodFromChoices()
{
    QVERIFY(grouping());
    Window w = open(Side::Sales);
    w.c->setFromDate("01/05/2542");
    w.c->setToDate("30/06/2542");
    w.c->setStatus(0);
    QCOMPARE(w.c->notes().rows.size(), 2);
    // The second row is highlighted and another from date typed, but neither is processed.
    QVERIFY(w.c->selectRow(1));
    // The caption follows the processed choices, not the highlighted row or
    // choices typed since.
    w.c->setFromDate("01/09/2542");
    const ReportContent r = reportContent(w.c->notes(), w.c->module().filter);
    QCOMPARE(r.period, QStringLiteral("ครบชำระวันที่ 01/05/2542 ถึงวันที่ 30/06/2542"));
}

void TestBilling::closeWhileEditingAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("stored");   // FG_OK of the note's first document afterwards
    QTest::addColumn<int>("focus");    // PaymentField the refused close goes back to
    // Each row queues one answer to the save question, types a cash text, and states whether the
    // window may close, what the first document holds afterwards, and which field keeps focus.
    QTest::newRow("Cancel keeps the window editing") << int(Prompt::Answer::Cancel) << "500" << false << 0
                                                     << int(PaymentField::None);
    QTest::newRow("No throws the entry away") << int(Prompt::Answer::No) << "500" << true << 0 << int(PaymentField::None);
    QTest::newRow("Yes saves what is typed") << int(Prompt::Answer::Yes) << "500" << true << 1 << int(PaymentField::None);
    QTest::newRow("Yes with a refused box stays on it") << int(Prompt::Answer::Yes) << "abc" << false << 0
                                                        << int(PaymentField::Cash);
}

void TestBilling::closeWhileEditingAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, cash);
    QFETCH(bool, closes);
    QVERIFY(grouping());
    Window w = open(Side::Sales);
    w.c->setStatus(0);
    // Outside editing, closing is allowed without a question.
    QVERIFY(w.c->mayClose({}));
    QVERIFY(m_prompt.questions.isEmpty());
    QVERIFY(w.c->edit());
    w.c->chooseStatus(1);
    m_prompt.choices.enqueue(Prompt::Answer(answer));
    PaymentField focus = PaymentField::None;
    // While editing, closing asks exactly one save question; the answer decides whether the typed
    // payment is saved, dropped or kept for editing.
    QCOMPARE(w.c->mayClose({cash, "", "", "", "", ""}, &focus), closes);
    QCOMPARE(m_prompt.questions, QStringList{Prompt::saveQuestion()});
    QCOMPARE(w.c->state(), closes ? BillingState::Browse : BillingState::Editing);
    QTEST(int(focus), "focus");
    // Only the answer Yes with valid cash writes status 1.
    QTEST(status(db(), "Invoice", "SALE1000001"), "stored");
}

// Two controllers on one module and store, as two windows share them. module.list is read directly
// to see which controller filled it last.
void TestBilling::twoWindowsOnOneModule()
{
    QVERIFY(grouping());
    TDATBILL module;
    BillingStore store(db(), m_db.engine());
    auto a = std::make_unique<BillingController>(module, store, QDate(1999, 5, 10));
    a->activate();
    a->setStatus(0);
    QVERIFY(a->edit());
    {
        BillingController b(module, store, QDate(1999, 5, 10));
        b.activate();
        b.setKind(DocKind::TaxInvoice);
        b.setStatus(0);
        // The second controller's processing replaces the module's list with its tax-invoice note.
        QCOMPARE(module.list.rows.first().key, QStringLiteral("04205200012"));
        // The first window's note and typing are its own.
        a->chooseStatus(2);
        QVERIFY(a->save({"10", "", "", "", "", ""}).saved);
        QCOMPARE(status(db(), "Invoice", "SALE1000002"), 2);
        // Saving from the first controller puts its own list back into the module.
        QCOMPARE(module.list.rows.first().key, QStringLiteral("04205100012"));
        a.reset();
        // Destroying a controller empties the module's list, and the other controller refills it
        // by processing again.
        QVERIFY(module.list.rows.isEmpty());
        b.process();
        QCOMPARE(module.list.rows.first().key, QStringLiteral("04205200012"));
    }
    QVERIFY(module.list.rows.isEmpty());
}

void TestBilling::demoSpreadsStates()
{
    QVERIFY(m_db.reset());
    Documents::DemoOptions o;
    o.documents = 400;
    o.products = 30;
    o.customers = 12;
    o.suppliers = 4;
    // Fills 400 documents, 30 products, 12 customers and 4 suppliers, then spreads billing states
    // over them with the same seed.
    const Documents::DemoResult filled = Documents::fillDemo(db(), m_db.engine(), o);
    QVERIFY2(filled.ok, qPrintable(filled.error));
    const DemoStatesResult r = fillDemoStates(db(), m_db.engine(), o.firstYear, 5, o.seed);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.collected > r.waiting);
    QVERIFY(r.waiting > 0);
    QVERIFY(r.untouched > 0);
    // Each collected or waiting note has one pbill row; untouched notes have none.
    QCOMPARE(value(db(), "SELECT count(*) FROM pbill").toInt(), r.collected + r.waiting);
    QVERIFY(value(db(), "SELECT count(*) FROM pbill WHERE C_PRICE > 0 AND BANK <> ''").toInt() > 0);
    QVERIFY(value(db(), "SELECT count(*) FROM Invoice WHERE FG_OK = 2").toInt() > 0);
    // Purchases on terms other than 'สด' must also appear as collected.
    QVERIFY(value(db(), "SELECT count(*) FROM Order0 WHERE FG_OK = 1 AND CUST_CRE <> 'สด'").toInt() > 0);
    QVERIFY(m_prompt.messages.isEmpty());
}

// No QApplication with widgets is needed: the tests drive controllers and content builders only.
QTEST_GUILESS_MAIN(TestBilling)
#include "tst_billing.moc"
