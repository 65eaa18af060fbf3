#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/maintenance.h"
#include "data/rowcursor.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/statementlimit.h"
#include "data/transaction.h"
#include "documents/fixtures.h"
#include "documents/messages.h"
#include "hire_purchase/hpfixtures.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/paymentcontroller.h"
#include "registers/stockstore.h"
#include "reports/customerreportstore.h"
#include "reports/productreportstore.h"
#include "reports/reportstore.h"
#include "serverproxy.h"
#include "workload.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQueryModel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>
#include <csignal>

using namespace Fixtures;
using Documents::DocumentController;
using Documents::DocumentRepository;

namespace {

// One window of the program: its own connection, repository and controller,
// with the lists a sale fills while it is entered.
struct Counter
{
    std::optional<Data::Connection> conn;
    std::unique_ptr<DocumentRepository> repo;
    std::unique_ptr<DocumentController> c;
    QSqlQueryModel products;
    QSqlQueryModel parties;

    bool open(const Data::AliasTarget &target, int mode = 1)
    {
        QString error;
        conn = Data::Connection::open(target, QStringLiteral("Light"), &error, {});
        if (!conn) {
            qWarning().noquote() << error;
            return false;
        }
        repo = std::make_unique<DocumentRepository>(conn->db(), conn->engine());
        c = std::make_unique<DocumentController>(mode, 1, *repo);
        return c->activate();
    }
    // Party, salesperson and a line of the product, as the clerk types them.
    bool enterSale(const QString &product, const QString &quantity)
    {
        if (!c->add() || c->enterPartyCode(QStringLiteral("00012")) != Documents::PartyCodeResult::Found)
            return false;
        c->setSalesperson(QStringLiteral("001"));
        return repo->fillProductModel(products, false) && repo->fillPartyModel(parties, c->mode(), false)
            && addLine(product, quantity);
    }
    bool addLine(const QString &product, const QString &quantity)
    {
        if (!c->beginNewLine())
            return false;
        c->lineEntry().codeText = product;
        if (!c->lookupProduct())
            return false;
        c->lineEntry().quantityText = quantity;
        return c->acceptLine();
    }
    // Nothing may keep a read open between two user actions (SQLite; other
    // engines answer -1).
    int unfinished() const { return Data::RowCursor::unfinishedStatements(conn->db()); }
};

} // namespace

// Workstations saving at once, and a workstation killed in the middle of a
// save, for every kind of save the saver program knows.
class TestReliability : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(HpFixtures::registers(m_db.connection().db()));
        m_prompt.clear();
        m_prompt.answers.clear();
        m_prompt.inputAnswers.clear();
        // A first number for every head, as the clerk would answer.
        for (int i = 0; i < 8; ++i)
            m_prompt.inputAnswers.enqueue(QStringLiteral("000001"));
        Data::Transaction::setBusyLimitMs(15000);
        Data::StatementLimit::setMilliseconds(20000);
    }
    void fourWorkstationsOneHead_data();
    void fourWorkstationsOneHead();
    void killedWhileSaving_data();
    void killedWhileSaving();
    void openSaleSurvivesOtherWrites_data();
    void openSaleSurvivesOtherWrites();
    void twoProgramsSaveOpenSales_data();
    void twoProgramsSaveOpenSales();
    void lastUnitsSoldAtOnce_data();
    void lastUnitsSoldAtOnce();
    void contractAndSaleRaceForLastUnits_data();
    void contractAndSaleRaceForLastUnits();
    void oneDocumentSameProductTwice();
    void saveRefusedForStockKeepsDocument();
    void stockBetweenSavesFollowsOtherWriters_data();
    void stockBetweenSavesFollowsOtherWriters();
    void tenthsSoldToTheLast();
    void busyDatabaseWaitedOut_data();
    void busyDatabaseWaitedOut();
    void serverGoneUnderOpenSale_data();
    void serverGoneUnderOpenSale();
    void serverGoneUnderReport_data();
    void serverGoneUnderReport();
    void paymentWindowAfterServerGone_data();
    void paymentWindowAfterServerGone();
    void contractSavedAfterServerGone_data();
    void contractSavedAfterServerGone();
    void twoWorkstationsEditOneDocument_data();
    void twoWorkstationsEditOneDocument();

private:
    QString saver() const { return QCoreApplication::applicationDirPath() + "/saver"; }
    // The exit codes, in order, of savers started with `runs`, each told to
    // save a moment ahead, the n-th `apartMs` × n after the first.
    QList<int> racedExitCodes(const QList<QStringList> &runs, int apartMs);
    void checkConsistent();
    // A process of the program saving on the same database: started, ready,
    // told to save, its answer read.
    QString askCounter(QProcess &p, const QString &command);
    TestDb m_db;
    ScriptedPrompt m_prompt;
};

// What must hold after any interruption, whatever was being saved.
void TestReliability::checkConsistent()
{
    const QSqlDatabase db = m_db.connection().db();
    QCOMPARE(Data::Maintenance::integrityProblems(m_db.connection()), QStringList());
    const QStringList headers = Data::headerTables();
    const QStringList lines = Data::lineTables();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const QString orphans = QStringLiteral("SELECT count(*) FROM %1 l WHERE NOT EXISTS "
                                               "(SELECT 1 FROM %2 h WHERE h.INV_NO = l.INV_NO)")
                                    .arg(lines.at(i), headers.at(i));
        QCOMPARE(count(db, orphans), 0);
        for (const QString &t : {headers.at(i), lines.at(i)})
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE INV_NO LIKE 'TEMP%'").arg(t)), 0);
    }
    // Sale documents are written with three lines each.
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice h WHERE h.INV_TYPE = '1' AND "
                       "(SELECT count(*) FROM Invoice1 l WHERE l.INV_NO = h.INV_NO) <> 3"), 0);
    // Contracts: one goods-and-terms row, the whole schedule, no stray rows.
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice h WHERE h.INV_TYPE IN ('6', '7') AND "
                       "(SELECT count(*) FROM Finance1 f WHERE f.INV_NO = h.INV_NO) <> 1"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Finance1 f WHERE "
                       "(SELECT count(*) FROM finance2 s WHERE s.FIN_NO = f.INV_NO) <> f.FIN_COUNT + 1"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Finance1 f WHERE NOT EXISTS (SELECT 1 FROM Invoice h WHERE h.INV_NO = f.INV_NO)"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM finance2 s WHERE NOT EXISTS (SELECT 1 FROM Invoice h WHERE h.INV_NO = s.FIN_NO)"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Finance1 WHERE INV_NO LIKE 'TEMP%'"), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM finance2 WHERE FIN_NO LIKE 'TEMP%' OR TAX_NO LIKE 'TEMP%'"), 0);
    // Receipts: no number used twice.
    QCOMPARE(count(db, "SELECT count(*) - count(DISTINCT TAX_NO) FROM finance2 WHERE TAX_NO <> ''"), 0);
}

void TestReliability::fourWorkstationsOneHead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("each");
    QTest::addColumn<QString>("numbers");  // every number the kind files, one per row
    QTest::addColumn<QString>("head");
    QTest::newRow("sale documents") << "documents" << 250 << "SELECT INV_NO AS NUM FROM Invoice" << "SALE1";
    QTest::newRow("hire-purchase contracts") << "contracts" << 100
                                             << "SELECT INV_NO AS NUM FROM Invoice WHERE INV_TYPE = '7'" << "HPVT7";
    QTest::newRow("installment receipts") << "receipts" << 100
                                          << "SELECT TAX_NO AS NUM FROM finance2 WHERE TAX_NO <> ''" << "HPRV9";
}

void TestReliability::fourWorkstationsOneHead()
{
    QFETCH(QString, kind);
    QFETCH(int, each);
    QFETCH(QString, numbers);
    QFETCH(QString, head);
    QList<QProcess *> procs;
    for (int i = 0; i < 4; ++i) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(saver(), {kind, QString::number(each)});
        procs.append(p);
    }
    for (QProcess *p : procs) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    const QSqlDatabase db = m_db.connection().db();
    const QString all = QStringLiteral("(%1) n").arg(numbers);
    // Unique and without gaps: the numbers run from 1 to their count.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(all)), 4 * each);
    QCOMPARE(count(db, QStringLiteral("SELECT count(DISTINCT NUM) FROM %1").arg(all)), 4 * each);
    QString error;
    const auto first = Data::Sql::scalar(db, QStringLiteral("SELECT min(NUM) FROM %1").arg(all), {}, &error);
    const auto last = Data::Sql::scalar(db, QStringLiteral("SELECT max(NUM) FROM %1").arg(all), {}, &error);
    QVERIFY2(first && last, qPrintable(error));
    QCOMPARE(first->toString(), head + QStringLiteral("000001"));
    QCOMPARE(last->toString(), head + QStringLiteral("%1").arg(4 * each, 6, 10, QLatin1Char('0')));
    checkConsistent();
}

void TestReliability::killedWhileSaving_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("saved");  // counts what was filed
    QTest::newRow("sale documents") << "documents" << "SELECT count(*) FROM Invoice";
    QTest::newRow("hire-purchase contracts") << "contracts" << "SELECT count(*) FROM Finance1";
    QTest::newRow("installment receipts") << "receipts" << "SELECT count(*) FROM finance2 WHERE TAX_NO <> ''";
}

void TestReliability::killedWhileSaving()
{
    QFETCH(QString, kind);
    QFETCH(QString, saved);
    QRandomGenerator random(20);
    for (int round = 0; round < 20; ++round) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(saver(), {kind, "0"});
        QVERIFY(p.waitForStarted());
        QTest::qWait(80 + int(random.bounded(200)));
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
    }
    QVERIFY(count(m_db.connection().db(), saved) > 0);
    checkConsistent();
}

QString TestReliability::askCounter(QProcess &p, const QString &command)
{
    p.write(command.toUtf8() + '\n');
    if (!p.waitForReadyRead(60000))
        return QStringLiteral("no answer");
    QString line = QString::fromUtf8(p.readLine()).trimmed();
    while (line.isEmpty() && p.waitForReadyRead(60000))
        line = QString::fromUtf8(p.readLine()).trimmed();
    return line;
}

void TestReliability::openSaleSurvivesOtherWrites_data()
{
    QTest::addColumn<QString>("writer");  // what writes while the sale is open
    QTest::newRow("another window adds a product") << "window product";
    QTest::newRow("another window files a contract") << "window contract";
    QTest::newRow("another window files a payment") << "window payment";
    QTest::newRow("another program files a contract") << "program contracts";
    QTest::newRow("another program files a payment") << "program receipts";
}

// A sale entered with its lists filled, then anything written elsewhere:
// the sale is still saved.
void TestReliability::openSaleSurvivesOtherWrites()
{
    QFETCH(QString, writer);
    const QSqlDatabase db = m_db.connection().db();
    // More products than a list reads at once.
    for (int i = 0; i < 300; ++i)
        QVERIFY(addProduct(db, QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')), "สินค้ารายการยาว", 10, 5, 1));
    Counter sale;
    QVERIFY(sale.open(m_db.target()));
    QVERIFY(sale.enterSale("P001", "1"));
    QVERIFY(sale.unfinished() <= 0);

    const QString where = writer.section(' ', 0, 0);
    const QString what = writer.section(' ', 1, 1);
    if (where == QLatin1String("program")) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(saver(), {what, "1"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    } else {
        QString error;
        auto other = Data::Connection::open(m_db.target(), QStringLiteral("other"), &error, {});
        QVERIFY2(other, qPrintable(error));
        if (what == QLatin1String("product")) {
            QVERIFY(addProduct(other->db(), "N001", "สินค้าใหม่", 10, 5, 1));
        } else {
            HirePurchase::ContractRepository contracts(other->db(), other->engine());
            const auto r = contracts.save("HPVT7", testContract(), QStringLiteral("HPVT7000001"));
            QCOMPARE(r.status, HirePurchase::SaveStatus::Saved);
            if (what == QLatin1String("payment")) {
                HirePurchase::PaymentRepository payments(other->db(), other->engine());
                QVERIFY2(payFirstInstallment(payments, r.number, &error), qPrintable(error));
            }
        }
    }
    QVERIFY2(sale.c->save().saved, qPrintable(m_prompt.messages.join('|')));
    QVERIFY(sale.unfinished() <= 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Invoice1 WHERE PRO_NO = 'P001'"), 1);
}

void TestReliability::twoProgramsSaveOpenSales_data()
{
    QTest::addColumn<QString>("first");   // mode, product, quantity
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondAnswer");  // start of the second program's answer
    QTest::newRow("cash and VAT sales of different products") << "1 P001 2" << "2 P002 1" << "saved";
    QTest::newRow("two cash sales under one head") << "1 P001 2" << "1 P001 3" << "saved";
    QTest::newRow("second refused only for stock") << "1 P001 8" << "2 P001 8" << "refused";
}

// Two programs on one database, each with a sale open in its window, saving
// one after the other.
void TestReliability::twoProgramsSaveOpenSales()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, secondAnswer);
    QProcess a, b;
    for (auto [p, args] : {std::pair{&a, first}, std::pair{&b, second}}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(saver(), QStringList{"counter"} + args.split(' '));
        QVERIFY(p->waitForReadyRead(60000));
        QCOMPARE(QString::fromUtf8(p->readLine()).trimmed(), QString("ready"));
    }
    QVERIFY(askCounter(a, "save").startsWith("saved "));
    const QString answer = askCounter(b, "save");
    QVERIFY2(answer.startsWith(secondAnswer), qPrintable(answer));
    if (secondAnswer == QLatin1String("refused"))
        QVERIFY2(answer.contains("P001"), qPrintable(answer));
    for (QProcess *p : {&a, &b}) {
        p->write("quit\n");
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 0);
    }
    QString error;
    const auto left = Registers::StockStore(m_db.connection().db()).onHand("P001", &error);
    QVERIFY2(left, qPrintable(error));
    QVERIFY(*left >= 0);
}

namespace {

void addMomentsApart()
{
    QTest::addColumn<int>("apartMs");
    QTest::newRow("at the same moment") << 0;
    QTest::newRow("a moment apart") << 300;
}

} // namespace

QList<int> TestReliability::racedExitCodes(const QList<QStringList> &runs, int apartMs)
{
    const qint64 at = QDateTime::currentMSecsSinceEpoch() + 3000;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const QStringList &args : runs) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(saver(), args + QStringList{QString::number(at + qint64(procs.size()) * apartMs)});
        procs.push_back(std::move(p));
    }
    QList<int> codes;
    for (const auto &p : procs)
        codes.append(p->waitForFinished(60000) ? p->exitCode() : -1);
    std::sort(codes.begin(), codes.end());
    return codes;
}

void TestReliability::lastUnitsSoldAtOnce_data()
{
    addMomentsApart();
}

// Two workstations sell the last 8 of 10 units: one is refused, naming the
// product, and on-hand never goes below zero.
void TestReliability::lastUnitsSoldAtOnce()
{
    QFETCH(int, apartMs);
    QCOMPARE(racedExitCodes({{"sell", "P001", "8"}, {"sell", "P001", "8"}}, apartMs), (QList<int>{0, 3}));
    QString error;
    QCOMPARE(Registers::StockStore(m_db.connection().db()).onHand("P001", &error).value_or(-99), 2.0);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice"), 1);
}

void TestReliability::contractAndSaleRaceForLastUnits_data()
{
    addMomentsApart();
}

// A hire-purchase contract and a sale each take 4 of the 5 units of P030:
// one is refused, naming the product, and on hand never goes below zero.
void TestReliability::contractAndSaleRaceForLastUnits()
{
    QFETCH(int, apartMs);
    QCOMPARE(racedExitCodes({{"contract", "P030", "4"}, {"sell", "P030", "4"}}, apartMs), (QList<int>{0, 3}));
    QString error;
    QCOMPARE(Registers::StockStore(m_db.connection().db()).onHand("P030", &error).value_or(-99), 1.0);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice"), 1);
}

// The line panel counts the document's own earlier lines, and the save
// counts every line of the product.
void TestReliability::oneDocumentSameProductTwice()
{
    Counter w;
    QVERIFY(w.open(m_db.target()));
    QVERIFY(w.enterSale("P001", "6"));
    QVERIFY(w.c->beginNewLine());
    w.c->lineEntry().codeText = "P001";
    QVERIFY(w.c->lookupProduct());
    QCOMPARE(w.c->lineEntry().onHandText, QString("4"));
    w.c->lineEntry().quantityText = "6";
    QVERIFY(!w.c->acceptLine());
    QCOMPARE(m_prompt.messages.last(), Documents::Messages::notEnoughStock());
    w.c->cancelLine();

    // The same document filed as a whole: the repository refuses 6 + 6 of 10.
    Documents::HeaderValues h = w.c->document().header();
    Documents::Document d = Documents::Document::fresh(h);
    d.appendLine(w.c->document().line(0));
    d.appendLine(w.c->document().line(0));
    const Documents::SaveResult r = w.repo->save(w.c->mode(), w.c->head(), d, QStringLiteral("SALE1000001"));
    QCOMPARE(r.status, Documents::SaveStatus::NotEnoughStock);
    QCOMPARE(r.shortfall->code, QString("P001"));
    QCOMPARE(r.shortfall->available, 10.0);
    QCOMPARE(r.shortfall->wanted, 12.0);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice"), 0);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice1"), 0);
}

// Another workstation sold meanwhile: Save refuses, names the product and
// keeps the document on screen; lowered, it is saved.
void TestReliability::saveRefusedForStockKeepsDocument()
{
    Counter a, b;
    QVERIFY(a.open(m_db.target()));
    QVERIFY(b.open(m_db.target()));
    QVERIFY(a.enterSale("P001", "8"));
    QVERIFY(b.enterSale("P001", "5"));
    QVERIFY(b.c->save().saved);
    m_prompt.clear();
    const Documents::SaveOutcome refused = a.c->save();
    QVERIFY(!refused.saved);
    QCOMPARE(refused.focus, Documents::SaveField::Lines);
    QCOMPARE(m_prompt.messages,
             QStringList{Documents::Messages::saveNotEnoughStock("P001", "สบู่หอม", "5", "8")});
    QCOMPARE(a.c->action(), Documents::Action::Add);
    QCOMPARE(a.c->document().lineCount(), 1);
    QVERIFY(a.c->beginEditLine(0));
    a.c->lineEntry().quantityText = "5";
    QVERIFY(a.c->acceptLine());
    QVERIFY(a.c->save().saved);
    QString error;
    QCOMPARE(Registers::StockStore(m_db.connection().db()).onHand("P001", &error).value_or(-99), 0.0);
}

namespace {

// A sale of `quantity` of the counter's first line filed through the
// repository alone, past the line panel's own check.
Documents::SaveResult fileSale(Counter &w, double quantity)
{
    Documents::LineValues l = w.c->document().line(0);
    l.proQty = quantity;
    Documents::Document d = Documents::Document::fresh(w.c->document().header());
    d.appendLine(l);
    return w.repo->save(w.c->mode(), w.c->head(), d, QStringLiteral("SALE1000001"));
}

// Two counters, each with a sale of `quantity` of P001 on screen.
bool twoCounters(const Data::AliasTarget &target, Counter &a, Counter &b, const QString &quantity)
{
    return a.open(target) && b.open(target) && a.enterSale("P001", quantity) && b.enterSale("P001", quantity);
}

bool run(const QSqlDatabase &db, const QString &sql)
{
    QString error;
    const bool ok = Data::Sql::exec(db, sql, {}, &error);
    if (!ok)
        qWarning().noquote() << error;
    return ok;
}

} // namespace

void TestReliability::stockBetweenSavesFollowsOtherWriters_data()
{
    QTest::addColumn<bool>("firstSale");    // a sale of 1 before, or only the line entered
    QTest::addColumn<QString>("between");
    QTest::addColumn<double>("last");       // the quantity of the last sale
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("available");  // on hand the refusal names
    QTest::newRow("nothing between") << true << "" << 10.0 << false << 9.0;
    QTest::newRow("another workstation sold") << true << "sold elsewhere" << 5.0 << false << 4.0;
    QTest::newRow("this connection lowered the product") << true << "lowered here" << 5.0 << false << 4.0;
    QTest::newRow("this connection received") << true << "received here" << 15.0 << false << 14.0;
    QTest::newRow("received, then sold to the last") << true << "received here" << 14.0 << true << 0.0;
    QTest::newRow("a refused save between") << true << "refused here" << 9.0 << true << 0.0;
    QTest::newRow("a refused save, then too many") << true << "refused here" << 10.0 << false << 9.0;
    QTest::newRow("entered, too many") << false << "" << 11.0 << false << 10.0;
    QTest::newRow("entered, sold to the last") << false << "" << 10.0 << true << 0.0;
    QTest::newRow("entered, another workstation sold") << false << "sold elsewhere" << 6.0 << false << 5.0;
    QTest::newRow("entered, this connection lowered it") << false << "lowered here" << 6.0 << false << 5.0;
}

// A counter saving sale after sale of one product of 10 on hand, or its
// first sale after the line was entered: each save counts what every writer
// did since the last figure this counter read.
void TestReliability::stockBetweenSavesFollowsOtherWriters()
{
    QFETCH(bool, firstSale);
    QFETCH(QString, between);
    QFETCH(double, last);
    QFETCH(bool, saved);
    QFETCH(double, available);
    Counter a, b;
    QVERIFY(twoCounters(m_db.target(), a, b, "1"));
    if (firstSale)
        QCOMPARE(fileSale(a, 1).status, Documents::SaveStatus::Saved);
    const QSqlDatabase here = a.conn->db();
    if (between == "sold elsewhere") {
        QCOMPARE(fileSale(b, 5).status, Documents::SaveStatus::Saved);
    } else if (between == "lowered here") {
        QVERIFY(run(here, "UPDATE Product SET PRO_TOTAL = PRO_TOTAL - 5 WHERE PRO_NO = 'P001'"));
    } else if (between == "received here") {
        QVERIFY(run(here, "INSERT INTO Order1 (INV_NO, PRO_NO, PRO_QTY, CUT_STOCK, STK_POST) "
                          "VALUES ('BUY0000001', 'P001', 5, '1', 2)"));
    } else if (between == "refused here") {
        const Documents::SaveResult r = fileSale(a, 20);
        QCOMPARE(r.status, Documents::SaveStatus::NotEnoughStock);
        QCOMPARE(r.shortfall->available, 9.0);
    }
    const Documents::SaveResult r = fileSale(a, last);
    QCOMPARE(r.status, saved ? Documents::SaveStatus::Saved : Documents::SaveStatus::NotEnoughStock);
    QString error;
    if (saved)
        QCOMPARE(Registers::StockStore(m_db.connection().db()).onHand("P001", &error).value_or(-99), available);
    else
        QCOMPARE(r.shortfall->available, available);
}

// Tenths add up to the last unit however their doubles sum: 0.3 on hand,
// sold as 0.1 and 0.2, leaves exactly nothing.
void TestReliability::tenthsSoldToTheLast()
{
    QVERIFY(run(m_db.connection().db(), "UPDATE Product SET PRO_TOTAL = 0.3 WHERE PRO_NO = 'P001'"));
    Counter a, b;
    QVERIFY(twoCounters(m_db.target(), a, b, "0.1"));
    QCOMPARE(fileSale(a, 0.1).status, Documents::SaveStatus::Saved);
    // Counted afresh on another connection, and on the one that saved before.
    QCOMPARE(fileSale(b, 0.2).status, Documents::SaveStatus::Saved);
    const Documents::SaveResult more = fileSale(a, 0.0001);
    QCOMPARE(more.status, Documents::SaveStatus::NotEnoughStock);
    QCOMPARE(more.shortfall->available, 0.0);
}

void TestReliability::busyDatabaseWaitedOut_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<int>("waitMs");  // how long the engine waits for a lock; 0: the program's setting
    QTest::addColumn<bool>("saved");
    QTest::newRow("lock released while the save waits: saved") << 700 << 0 << true;
    QTest::newRow("lock held past the wait: reported, sale kept") << 3000 << 400 << false;
}

// Another workstation holds the write lock while the clerk saves.
void TestReliability::busyDatabaseWaitedOut()
{
    QFETCH(int, heldMs);
    QFETCH(int, waitMs);
    QFETCH(bool, saved);
    Counter w;
    QVERIFY(w.open(m_db.target()));
    QVERIFY(w.enterSale("P001", "1"));
    QString error;
    if (waitMs > 0)
        QVERIFY(Data::Maintenance::setLockTimeout(*w.conn, waitMs, &error));
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(saver(), {"hold", QString::number(heldMs)});
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(QString::fromUtf8(holder.readLine()).trimmed(), QString("holding"));
    m_prompt.clear();
    QCOMPARE(w.c->save().saved, saved);
    if (!saved) {
        QCOMPARE(m_prompt.messages, QStringList{Documents::Messages::saveFailed()});
        QCOMPARE(w.c->action(), Documents::Action::Add);
        QVERIFY(holder.waitForFinished(30000));
        QVERIFY2(w.c->save().saved, qPrintable(m_prompt.messages.join('|')));
    }
    QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice"), 1);
}

namespace {

// The test server behind a relay that a test takes away; the statement
// limit short, so that a lost server shows in good time.
struct RelayedServer
{
    explicit RelayedServer(const QString &location) : url(location), proxy(url.host(), quint16(url.port(5432))) {}
    bool start()
    {
        if (!proxy.start())
            return false;
        url.setPort(proxy.port());
        Data::StatementLimit::setMilliseconds(1500);
        return true;
    }
    Data::AliasTarget target() const
    {
        return Data::targetFor(url.toString(), Data::AliasTarget::Source::Environment);
    }

    QUrl url;
    ServerProxy proxy;
};

// The two ways a server goes away (ServerProxy::away), a row each.
void addWaysAway()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("server stopped and started again") << "restart";
    QTest::newRow("server stops answering") << "pause";
}

} // namespace

void TestReliability::serverGoneUnderOpenSale_data()
{
    addWaysAway();
}

// Through a relay that stands in for the server going away: the save says so
// in Thai, the sale stays, and once the server is back it is saved.
void TestReliability::serverGoneUnderOpenSale()
{
    QFETCH(QString, how);
    if (m_db.engine() != Data::Engine::Postgres)
        QSKIP("no server between the program and an SQLite file");
    RelayedServer server(m_db.location());
    QVERIFY(server.start());
    Counter w;
    QVERIFY(w.open(server.target()));
    QVERIFY(w.enterSale("P001", "1"));
    m_prompt.clear();
    QElapsedTimer took;
    took.start();
    QVERIFY(!server.proxy.away(how, [&] { return w.c->save().saved; }));
    // Well within the connection timeout: the program answered, it did not hang.
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(m_prompt.messages, QStringList{Documents::Messages::saveUnreachable()});
    QCOMPARE(w.c->action(), Documents::Action::Add);
    QCOMPARE(w.c->document().lineCount(), 1);
    QVERIFY2(w.c->save().saved, qPrintable(m_prompt.messages.join('|')));
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Invoice1 WHERE PRO_NO = 'P001'"), 1);
    // Browsing works again too.
    QVERIFY(w.c->moveFirst());
}

void TestReliability::serverGoneUnderReport_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("report");
    for (const char *how : {"restart", "pause"})
        for (const char *report : {"customers", "best sellers", "sales book"})
            QTest::addRow("%s, %s", how, report) << QString::fromLatin1(how) << QString::fromLatin1(report);
}

// A report read through the relay: while the server is gone the read fails
// in good time instead of hanging, and once it is back the next read opens
// the connection again and succeeds.
void TestReliability::serverGoneUnderReport()
{
    QFETCH(QString, how);
    QFETCH(QString, report);
    if (m_db.engine() != Data::Engine::Postgres)
        QSKIP("no server between the program and an SQLite file");
    RelayedServer server(m_db.location());
    QVERIFY(server.start());
    QString error;
    const auto conn = Data::Connection::open(server.target(),
                                             QStringLiteral("Reports"), &error, {});
    QVERIFY2(conn, qPrintable(error));
    const auto read = [&] {
        error.clear();
        if (report == QLatin1String("customers")) {
            Reports::CustomerSelection all;
            all.all = true;
            return Reports::CustomerReportStore(*conn).customers(all, &error).has_value();
        }
        if (report == QLatin1String("best sellers"))
            return Reports::ProductReportStore(*conn)
                .ranking(Reports::RankingKind::Sold, Reports::RankingBy::Quantity, &error)
                .has_value();
        return Reports::ReportStore(*conn)
            .book(Reports::BookKind::Sales, QStringLiteral("01/01/2500"), QStringLiteral("31/12/2600"), {}, &error)
            .has_value();
    };
    QVERIFY2(read(), qPrintable(error));
    QElapsedTimer took;
    took.start();
    QVERIFY(!server.proxy.away(how, [&] { return read(); }));
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!error.isEmpty());
    QVERIFY2(read(), qPrintable(error));
}

void TestReliability::paymentWindowAfterServerGone_data()
{
    addWaysAway();
}

// The payment window reads as the document window does: a read while the
// server is gone answers with a message within the time limit, and once the
// server is back the window reads and records again.
void TestReliability::paymentWindowAfterServerGone()
{
    QFETCH(QString, how);
    if (m_db.engine() != Data::Engine::Postgres)
        QSKIP("no server between the program and an SQLite file");
    HirePurchase::ContractRepository contracts(m_db.connection().db(), m_db.engine());
    const HirePurchase::ContractSaveResult filed = contracts.save("HPVT7", testContract(), QStringLiteral("HPVT7000001"));
    QCOMPARE(filed.status, HirePurchase::SaveStatus::Saved);
    RelayedServer server(m_db.location());
    QVERIFY(server.start());
    QString error;
    auto conn = Data::Connection::open(server.target(),
                                       QStringLiteral("Light"), &error, {});
    QVERIFY2(conn, qPrintable(error));
    HirePurchase::PaymentRepository repo(conn->db(), conn->engine());
    HirePurchase::PaymentController c(7, repo);
    QVERIFY(c.activate(QString()));
    QCOMPARE(c.rows().size(), 7);
    m_prompt.clear();
    QElapsedTimer took;
    took.start();
    QVERIFY(!server.proxy.away(how, [&] { return c.refresh(); }));
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(m_prompt.messages, QStringList{HirePurchase::Messages::readFailed()});
    QVERIFY(c.refresh());
    QCOMPARE(c.rows().size(), 7);
    c.setCurrentRow(1);
    QCOMPARE(c.startRecording(), HirePurchase::PayBox::Fine);
    QCOMPARE(c.save(), HirePurchase::PayBox::None);
    QCOMPARE(c.rows().at(1).receiptNo, QString("HPRV9000001"));
}

void TestReliability::contractSavedAfterServerGone_data()
{
    addWaysAway();
}

// The contract save keeps its statements prepared on the connection: a save
// while the server is gone fails in good time, and once it is back the next
// save prepares them again on the new session and files the next number.
void TestReliability::contractSavedAfterServerGone()
{
    QFETCH(QString, how);
    if (m_db.engine() != Data::Engine::Postgres)
        QSKIP("no server between the program and an SQLite file");
    RelayedServer server(m_db.location());
    QVERIFY(server.start());
    QString error;
    auto conn = Data::Connection::open(server.target(),
                                       QStringLiteral("Contracts"), &error, {});
    QVERIFY2(conn, qPrintable(error));
    HirePurchase::ContractRepository contracts(conn->db(), conn->engine());
    HirePurchase::Contract c = testContract();
    c.item.cutStock = QStringLiteral("1");  // the stock check and its lock too
    QCOMPARE(contracts.save("HPVT7", c, QStringLiteral("HPVT7000001")).status, HirePurchase::SaveStatus::Saved);
    QElapsedTimer took;
    took.start();
    QVERIFY(server.proxy.away(how, [&] { return contracts.save("HPVT7", c, std::nullopt).status; })
            != HirePurchase::SaveStatus::Saved);
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    const HirePurchase::ContractSaveResult again = contracts.save("HPVT7", c, std::nullopt);
    QVERIFY2(again.status == HirePurchase::SaveStatus::Saved, qPrintable(again.error));
    QCOMPARE(again.number, QString("HPVT7000002"));
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM Finance1"), 2);
    QCOMPARE(count(m_db.connection().db(), "SELECT count(*) FROM finance2"), 2 * int(c.schedule.size()));
}

void TestReliability::twoWorkstationsEditOneDocument_data()
{
    QTest::addColumn<bool>("reapply");
    QTest::newRow("change re-applied on what is stored now") << true;
    QTest::newRow("stored document shown instead") << false;
}

// Two counters edit one document; the second learns what the first stored
// and may put its own change on top of it.
void TestReliability::twoWorkstationsEditOneDocument()
{
    QFETCH(bool, reapply);
    Counter a, b;
    QVERIFY(a.open(m_db.target()));
    QVERIFY(a.enterSale("P001", "1"));
    QVERIFY(a.addLine("P002", "1"));
    QVERIFY(a.c->save().saved);
    const QString number = a.c->currentNumber();
    QVERIFY(b.open(m_db.target()));
    QVERIFY(b.c->showDocument(number));

    QVERIFY(a.c->edit());
    a.c->setReference("แก้ที่เครื่องหนึ่ง");
    QVERIFY(a.c->save().saved);

    QVERIFY(b.c->edit());
    QVERIFY(b.c->beginEditLine(0));
    b.c->lineEntry().quantityText = "3";
    QVERIFY(b.c->acceptLine());
    m_prompt.clear();
    m_prompt.answers.enqueue(reapply);
    QVERIFY(!b.c->save().saved);
    QCOMPARE(m_prompt.questions.size(), 1);
    QVERIFY2(m_prompt.questions.first().contains(number), qPrintable(m_prompt.questions.first()));
    QVERIFY(m_prompt.questions.first().contains(QStringLiteral("เครื่องอื่น")));
    QString error;
    if (reapply) {
        QCOMPARE(b.c->action(), Documents::Action::Edit);
        QCOMPARE(b.c->document().header().refOrder, QString("แก้ที่เครื่องหนึ่ง"));
        QCOMPARE(b.c->document().line(0).proQty, 3.0);
        QVERIFY2(b.c->save().saved, qPrintable(m_prompt.messages.join('|')));
        QCOMPARE(Data::Sql::scalar(m_db.connection().db(), "SELECT PRO_QTY FROM Invoice1 WHERE PRO_NO = 'P001'", {},
                                   &error)->toDouble(), 3.0);
    } else {
        QCOMPARE(b.c->action(), Documents::Action::Normal);
        QCOMPARE(b.c->document().line(0).proQty, 1.0);
    }
    QCOMPARE(Data::Sql::scalar(m_db.connection().db(), "SELECT REF_ORDER FROM Invoice", {}, &error)->toString(),
             QString("แก้ที่เครื่องหนึ่ง"));
    QCOMPARE(b.c->document().header().refOrder, QString("แก้ที่เครื่องหนึ่ง"));
}

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
