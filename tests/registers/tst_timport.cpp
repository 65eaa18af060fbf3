/*
 * Tests the register import window TImport against a throwaway database and CSV files written to a
 * temporary folder. Each row writes a file, opens it in the window, picks a code column, presses
 * the check button and inspects the plan and the preview and refused tables. One test then saves
 * the refused rows and imports with a scripted yes or no. The other measures the checked window's
 * layout. Settings are cleared and the database reset before every row, so a remembered column
 * mapping can only come from an earlier import in the same row.
 */
#include "common/layoutcheck.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"

#include "data/csvreader.h"
#include "registers/messages.h"
#include "registers/registerstore.h"
#include "registers/timport.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Registers;
namespace M = Registers::Messages;

class TestTImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init()
    {
        // Without this, a column mapping remembered by one row would be chosen in the next.
        QSettings().clear();
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    }
    // Drops the chooser installed by a row, so the next row does not inherit its captured
    // references.
    void cleanup() { TImport::setFileChooser({}); }

    void confirmWritesAndMappingIsRemembered_data();
    void confirmWritesAndMappingIsRemembered();
    void fitsTheSmallScreen_data();
    void fitsTheSmallScreen();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    TestDb m_db;
    QTemporaryDir m_dir;
};

void TestTImport::initTestCase()
{
    // The remembered columns go to a folder of this test, never the user's.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    // These names and the config folder set above decide where QSettings keeps its file, so they
    // must be set before any QSettings is built.
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timport"));
    VELMORA_START_TESTDB(m_db);
}

// Truncates any earlier file of that name. A failed open or short write only warns and still
// returns the path, so the following openFile check is what fails.
QString TestTImport::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qWarning() << "cannot write" << path;
    return path;
}

void TestTImport::confirmWritesAndMappingIsRemembered_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed: written") << true;
    QTest::newRow("not confirmed: nothing written") << false;
}

void TestTImport::confirmWritesAndMappingIsRemembered()
{
    QFETCH(bool, confirm);
    ScriptedPrompt prompt;
    const QString file = writeFile(QStringLiteral("parts.csv"),
                                   QStringLiteral("sku,ชื่อสินค้า,ราคาขาย\nP0100,น้ำดื่ม,7\nP0101,ราคาผิด,เจ็ด\nP0102,ขนม,12\n").toUtf8());
    TImport w(Import::Kind::Products);
    QVERIFY(w.openFile(file));
    // The headings found the name and the price; the code column is chosen.
    QCOMPARE(w.columnBox(QStringLiteral("PRO_NAME"))->currentText(), QStringLiteral("ชื่อสินค้า"));
    // The code box starts at index 0. Index 1, set below, picks the sku column, and the second
    // window reads that back as its text.
    QCOMPARE(w.columnBox(QStringLiteral("PRO_NO"))->currentIndex(), 0);
    QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("preview"))->rowCount(), 3);
    // numbered by their lines in the file, the heading being line 1
    QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("preview"))->verticalHeaderItem(0)->text(), QStringLiteral("2"));
    w.columnBox(QStringLiteral("PRO_NO"))->setCurrentIndex(1);
    w.findChild<QPushButton *>(QStringLiteral("checkButton"))->click();
    // Two of the three rows become inserts, and the refused one is labelled by its file line, 3.
    QCOMPARE(w.plan().inserts.size(), 2);
    QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("refused"))->rowCount(), 1);
    QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("refused"))->item(0, 0)->text(), QStringLiteral("3"));

    // The refused row saved as CSV.
    const QString refused = m_dir.filePath(QStringLiteral("refused.csv"));
    QString suggested;
    // Stands in for the file dialog. It records the proposed path and returns the refused path
    // only when asked to save.
    TImport::setFileChooser([&](QWidget *, bool save, const QString &, const QString &proposed) {
        suggested = proposed;
        return save ? refused : QString();
    });
    w.findChild<QPushButton *>(QStringLiteral("saveRefusedButton"))->click();
    // Proposed beside the file read, named after it.
    QCOMPARE(suggested, m_dir.filePath(QStringLiteral("parts-ไม่ผ่าน.csv")));
    const Data::CsvTable back = Data::readCsvFile(refused);
    // The saved file holds the heading plus the one refused row, so row 1 is that row and field 1
    // its name.
    QCOMPARE(back.rows.size(), 2);
    QCOMPARE(back.rows.at(1).fields.value(1), QStringLiteral("ราคาผิด"));

    // The single queued answer replies to the import question, which must name two rows.
    prompt.answers.enqueue(confirm);
    w.findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    QCOMPARE(prompt.questions, QStringList{M::importQuestion(2)});
    const RegisterStore store(m_db.connection().db(), productTable());
    QCOMPARE(bool(store.byCode(QStringLiteral("P0100")).record), confirm);
    QCOMPARE(bool(store.byCode(QStringLiteral("P0102")).record), confirm);
    if (confirm)
        QVERIFY(prompt.messages.contains(M::importDone(2)));

    // The next import of this register starts from the columns chosen.
    TImport again(Import::Kind::Products);
    // Whether or not the import was confirmed, a fresh window on the same file restores sku for
    // the code field.
    QVERIFY(again.openFile(file));
    QCOMPARE(again.columnBox(QStringLiteral("PRO_NO"))->currentText(), QStringLiteral("sku"));
}

void TestTImport::fitsTheSmallScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("products") << int(Import::Kind::Products);
    QTest::newRow("customers") << int(Import::Kind::Customers);
    QTest::newRow("suppliers") << int(Import::Kind::Suppliers);
}

// Every field's column choice, the preview and the refused rows within
// 1024x600, nothing cut, once a file is checked.
void TestTImport::fitsTheSmallScreen()
{
    QFETCH(int, kind);
    ScriptedPrompt prompt;
    const QString file = writeFile(QStringLiteral("list.csv"),
                                   QStringLiteral("รหัส,ชื่อ,ราคาขาย\n,ไม่มีรหัส,7\nX1,ชื่อ,12\n").toUtf8());
    TImport w{Import::Kind(kind)};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(file));
    // Products name their code field PRO_NO, while customers and suppliers use CUST_NO.
    w.columnBox(kind == int(Import::Kind::Products) ? QStringLiteral("PRO_NO") : QStringLiteral("CUST_NO"))
        ->setCurrentIndex(1);
    w.findChild<QPushButton *>(QStringLiteral("checkButton"))->click();
    // The first data row has an empty code, so there is a refused row and its table is included in
    // the layout check.
    QVERIFY(!w.plan().refused.isEmpty());
    VELMORA_CHECK_LAYOUT(&w, QStringLiteral("checked"));
}

QTEST_MAIN(TestTImport)
#include "tst_timport.moc"
