#include "common/testdb.h"
#include "data/maintenance.h"
#include "data/schema.h"
#include "documents/fixtures.h"
#include "hire_purchase/hpfixtures.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

using namespace Fixtures;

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
    }
    void fourWorkstationsOneHead_data();
    void fourWorkstationsOneHead();
    void killedWhileSaving_data();
    void killedWhileSaving();

private:
    QString saver() const { return QCoreApplication::applicationDirPath() + "/saver"; }
    void checkConsistent();
    TestDb m_db;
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

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
