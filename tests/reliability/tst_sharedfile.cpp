#include "common/testdb.h"
#include "widgets/filedialog.h"
#include "documents/fixtures.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/hpfixtures.h"
#include "workload.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace Fixtures;

// One database file shared with other programs that read it, back it up and
// write it, while this program's windows open and close their connections
// and show file dialogs on its folder: every save is in the file at once, as
// another program sees it, and the program never loses its hold on the file.
class TestSharedFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init()
    {
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        QVERIFY(HpFixtures::registers(m_db.connection().db()));
    }
    void savesVisibleWhileOthersWork_data();
    void savesVisibleWhileOthersWork();

private:
    QString saver() const { return QCoreApplication::applicationDirPath() + "/saver"; }
    // What another program counts right now (it opens, reads and closes).
    int countElsewhere(const QString &sql);
    bool run(const QString &program, const QStringList &args);
    void happen(const QString &event, int round);
    void checkHoldOnFile();
    TestDb m_db;
};

int TestSharedFile::countElsewhere(const QString &sql)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(saver(), {"count", sql});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

bool TestSharedFile::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TestSharedFile::happen(const QString &event, int round)
{
    const QString folder = m_db.engine() == Data::Engine::Sqlite ? QFileInfo(m_db.location()).absolutePath()
                                                                  : QDir::tempPath();
    if (event == QLatin1String("file dialog")) {
        // The save dialog of a backup or a PDF, open on the database's folder.
        std::unique_ptr<QFileDialog> d(Widgets::FileDialog::create(nullptr, Widgets::FileDialog::Purpose::Save,
                                                                QStringLiteral("บันทึก"), folder + "/copy.pdf"));
        d->setViewMode(QFileDialog::Detail);
        d->show();
        auto *model = d->findChild<QFileSystemModel *>();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(folder)) > 0, 10000);
        const QModelIndex root = model->index(folder);
        for (int r = 0; r < model->rowCount(root); ++r)
            for (int c = 0; c < model->columnCount(root); ++c) {
                model->data(model->index(r, c, root), Qt::DisplayRole);
                model->data(model->index(r, c, root), Qt::DecorationRole);
            }
        QTest::qWait(300);
        // And the provider asked directly, as a list asks it for every row.
        if (m_db.engine() == Data::Engine::Sqlite)
            for (const char *suffix : {"", "-wal", "-shm"}) {
                const QFileInfo fi(m_db.location() + suffix);
                Widgets::FileDialog::iconProvider().icon(fi);
                Widgets::FileDialog::iconProvider().type(fi);
            }
    } else if (event == QLatin1String("window")) {
        QString error;
        auto window = Data::Connection::open(QStringLiteral("TRef_Cust"), &error);
        QVERIFY2(window, qPrintable(error));
        QVERIFY(count(window->db(), "SELECT count(*) FROM Customer") > 0);
    } else if (event == QLatin1String("backup")) {
        const QString file = QDir::temp().filePath(QStringLiteral("velmora-shared-%1-%2.backup")
                                                        .arg(QCoreApplication::applicationPid())
                                                        .arg(round));
        QFile::remove(file);
        QVERIFY(run(QStringLiteral(VELMORA_ADMIN), {"backup", file}));
        QFile::remove(file);
    } else if (event == QLatin1String("write")) {
        QVERIFY(run(saver(), {"documents", "1"}));
    }
    // Another program reads last and closes: with nobody else holding the
    // file it would tidy the -wal file away.
    QVERIFY(countElsewhere("SELECT count(*) FROM Customer") > 0);
}

void TestSharedFile::checkHoldOnFile()
{
#ifdef Q_OS_LINUX
    if (m_db.engine() != Data::Engine::Sqlite)
        return;
    // No handle of this process may point at a removed -wal or -shm file.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(m_db.location()))
            QVERIFY2(!target.endsWith(QLatin1String(" (deleted)")), qPrintable(target));
    }
    // And the process still holds its shared lock on the database file.
    QFile locks(QStringLiteral("/proc/locks"));
    QVERIFY(locks.open(QIODevice::ReadOnly));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(m_db.location()).constData(), &st) == 0);
    const QString inode = QString::number(qulonglong(st.st_ino));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    bool held = false;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
        held = held || (f.size() > 5 && f.at(4) == pid && f.at(5).endsWith(QLatin1Char(':') + inode));
    }
    QVERIFY2(held, "no lock of this process on the database file");
#endif
}

void TestSharedFile::savesVisibleWhileOthersWork_data()
{
    QTest::addColumn<QStringList>("events");  // what happens before each save, in turn
    QTest::newRow("file dialogs on the database folder") << QStringList{"file dialog", "file dialog"};
    QTest::newRow("windows opening and closing their connections") << QStringList{"window", "window", "window"};
    QTest::newRow("other programs back up and write") << QStringList{"backup", "write", "backup"};
    QTest::newRow("all of it in turn") << QStringList{"window", "file dialog", "backup", "write", "window"};
}

void TestSharedFile::savesVisibleWhileOthersWork()
{
    QFETCH(QStringList, events);
    QString error;
    // The payment window, open throughout.
    auto payments = Data::Connection::open(QStringLiteral("Finance2"), &error);
    QVERIFY2(payments, qPrintable(error));
    HirePurchase::ContractRepository contracts(payments->db(), payments->engine());
    HirePurchase::PaymentRepository pay(payments->db(), payments->engine());
    const QString receipts = QStringLiteral("SELECT count(*) FROM finance2 WHERE TAX_NO <> ''");
    for (int round = 0; round < events.size(); ++round) {
        happen(events.at(round), round);
        if (QTest::currentTestFailed())
            return;
        const auto saved = contracts.save("HPVT7", testContract(), QStringLiteral("HPVT7000001"));
        QCOMPARE(saved.status, HirePurchase::SaveStatus::Saved);
        QVERIFY2(payFirstInstallment(pay, saved.number, &error), qPrintable(error));
        QCOMPARE(countElsewhere(receipts), round + 1);
        checkHoldOnFile();
    }
}

QTEST_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
