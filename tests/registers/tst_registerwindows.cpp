/*
 * Widget tests for the customer, supplier, salesperson and product register windows and the
 * price-level window. They drive each window through add, edit, save, cancel, search, printing and
 * export the way a user would, then check the stored rows. Each test runs against a database reset
 * in init(). A ScriptedPrompt collects the messages and questions shown and supplies queued
 * answers, and the page shower installed once in initTestCase records every printed page in
 * m_shown. The helpers in the anonymous namespace map a kind string to its window, table
 * definition, change kind and a record that passes the save checks, so data-driven tests repeat
 * one body for every register.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "common/xlsxread.h"
#include "data/appstate.h"
#include "data/sql.h"
#include "printing/excelexport.h"
#include "printing/pagesink.h"
#include "registers/messages.h"
#include "registers/registerstore.h"
#include "registers/tfscale.h"
#include "registers/tref_cust.h"
#include "registers/tref_part.h"
#include "registers/tref_sale.h"
#include "registers/tref_supply.h"
#include "text/messages.h"

#include "data/schema.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Registers;

namespace {

// Looks up an edit box by object name; the tests pass field names such as CUST_NO. Returns null if
// no QLineEdit of that name exists.
QLineEdit *box(QWidget *w, const char *field)
{
    return w->findChild<QLineEdit *>(QString::fromLatin1(field));
}

// Sends a Return key click to the widget, which is how the tests press Enter in a box or on a
// focused button.
void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// The register windows by kind, for rows that hold for all of them.
RegisterWindow *makeRegister(const QString &kind, App::AppState &state)
{
    // Any other string, including "product", gives the product window. The caller owns the result,
    // as the tests do with unique_ptr.
    if (kind == "customer")
        return new TRef_Cust(state);
    if (kind == "supplier")
        return new TRef_Supply(state);
    if (kind == "salesperson")
        return new TRef_Sale(state);
    return new TRef_Part(state);
}

// Returns the table definition that goes with makeRegister's window for the same kind, with the
// same fall-through to products.
const RegisterTableDef &tableOf(const QString &kind)
{
    if (kind == "customer")
        return customerTable();
    if (kind == "supplier")
        return supplierTable();
    if (kind == "salesperson")
        return salespersonTable();
    return productTable();
}

// Maps a kind to the value AppState::registerChanged carries, so changesAnnounced can check which
// register was announced.
App::RegisterKind registerKindOf(const QString &kind)
{
    if (kind == "customer")
        return App::RegisterKind::Customer;
    if (kind == "supplier")
        return App::RegisterKind::Supplier;
    if (kind == "salesperson")
        return App::RegisterKind::Salesperson;
    return App::RegisterKind::Product;
}

// A record that every register's save test accepts.
Record validRecord(const QString &kind, const QString &code, const QString &name)
{
    // Key and name fields differ per table (PRO_NO for products, CUST_NO for customers and
    // suppliers), so both are taken from the definition.
    const RegisterTableDef &def = tableOf(kind);
    // Products start from newProduct()'s defaults; the other kinds start from an empty record.
    Record r = kind == "product" ? newProduct() : Record{};
    r.set(def.keyField, code);
    r.set(def.nameField, name);
    // Customers and suppliers get a credit term that the credit check accepts, the same cash term
    // as customerCreditCheck's first row.
    if (kind == "customer" || kind == "supplier")
        r.set("CUST_CRE", QStringLiteral("สด"));
    return r;
}

// Adds one data row per register kind, named after the kind, for tests whose body holds for all
// four windows.
void addKinds()
{
    QTest::addColumn<QString>("kind");
    for (const char *k : {"customer", "supplier", "salesperson", "product"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

// One captured preview: the title the window passed and the pages its source produced.
struct Shown
{
    QString title;
    QList<Printing::Page> pages;
};

} // namespace

// The fields hold the test database, the single AppState every window in the run is built on, and
// the previews captured by the page shower.
class TestRegisterWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests: prepares m_db and replaces the window page shower. The pages a
    // window would show are then collected and recorded in m_shown under their title.
    void initTestCase()
    {
        VELMORA_START_TESTDB(m_db);
        RegisterWindow::setPageShower([this](const Printing::PageSource &source, const QString &title, QWidget *) {
            Printing::PageCollector c;
            // producePages runs at once, so the pages exist by the time the button click returns
            // and the test can inspect them.
            source.producePages(c);
            m_shown.append({title, c.pages});
        });
    }
    // Runs before each test. The database goes back to its starting state, and the test fails with
    // the database error if it cannot. Earlier previews are dropped so m_shown.size() counts only
    // this test's prints.
    void init()
    {
        QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
        m_shown.clear();
    }

    void customerCreditCheck_data();
    void customerCreditCheck();
    void duplicateSeenInSameWindow();
    void newProductBlankLevels();
    void levelCopyOnlyWhileAdding();
    void onHandShown();
    void labelsFromThisWindow();
    void ean13Refusals_data();
    void ean13Refusals();
    void customerSearch();
    void supplierSearchFollowsTyping();
    void envelopeOfCurrentCustomer();
    void priceLevelsIncomplete();
    void boxesTakeFieldWidths_data() { addKinds(); }
    void boxesTakeFieldWidths();
    void searchPanelGoneWhileEditing_data();
    void searchPanelGoneWhileEditing();
    void editStartsFromStoredRecord_data() { addKinds(); }
    void editStartsFromStoredRecord();
    void focusOnAddAfterSave_data();
    void focusOnAddAfterSave();
    void changesAnnounced_data() { addKinds(); }
    void changesAnnounced();
    void priceLevelsAnnounced();
    void partyBranchAndTaxId_data();
    void partyBranchAndTaxId();
    void registerToExcel_data();
    void registerToExcel();
    void searchListsWholeTable_data();
    void searchListsWholeTable();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();

private:
    // The test database connection, used by RegisterStore and raw SQL checks that bypass the
    // windows.
    QSqlDatabase db() { return m_db.connection().db(); }
    // One AppState shared by every window in every test; changesAnnounced and priceLevelsAnnounced
    // spy on its registerChanged signal.
    App::AppState m_state;
    TestDb m_db;
    QList<Shown> m_shown;
};

// Each row gives the code, the credit term typed into the combo's edit text, and the one expected
// message, or empty when the save must go through.
void TestRegisterWindows::customerCreditCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash accepted") << "A0001" << QStringLiteral("สด") << QString();
    QTest::newRow("listed term accepted") << "A0001" << QStringLiteral("30 ว.") << QString();
    QTest::newRow("empty credit refused") << "A0001" << QString() << Messages::creditTermInvalid();
    QTest::newRow("full words refused") << "A0001" << QStringLiteral("30 วัน") << Messages::creditTermInvalid();
    // With both code and credit missing, only the code message appears, so the code is checked
    // first and the save stops there.
    QTest::newRow("empty code refused first") << "" << QString() << Messages::noCustomerCode();
}

void TestRegisterWindows::customerCreditCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, credit);
    QFETCH(QString, message);
    // The prompt collects every message the window shows while it lives, and the test compares the
    // whole list.
    ScriptedPrompt prompt;
    TRef_Cust w(m_state);
    w.show();
    w.addRecord();
    QCOMPARE(w.mode(), RegisterWindow::Mode::Inserting);
    box(&w, "CUST_NO")->setText(code);
    box(&w, "CUST_NAME")->setText(QStringLiteral("สมชาย"));
    w.findChild<QComboBox *>("CUST_CRE")->setEditText(credit);
    // A refused save keeps the window in Inserting with nothing stored. An accepted one returns to
    // Browse on the stored record, with the term kept exactly as typed.
    w.saveRecord();
    if (message.isEmpty()) {
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('|')));
        QCOMPARE(w.mode(), RegisterWindow::Mode::Browse);
        QCOMPARE(w.currentRecord()->text("CUST_CRE"), credit);
    } else {
        QCOMPARE(prompt.messages, QStringList{message});
        QCOMPARE(w.mode(), RegisterWindow::Mode::Inserting);
        // first() on an empty customer table yields no record, which proves the refused save wrote
        // nothing.
        QVERIFY(!RegisterStore(db(), customerTable()).first().record);
    }
}

void TestRegisterWindows::duplicateSeenInSameWindow()
{
    ScriptedPrompt prompt;
    TRef_Cust w(m_state);
    w.show();
    w.addRecord();
    box(&w, "CUST_NO")->setText("A0001");
    w.findChild<QComboBox *>("CUST_CRE")->setEditText(QStringLiteral("สด"));
    w.saveRecord();
    QCOMPARE(w.mode(), RegisterWindow::Mode::Browse);

    // The duplicate is found against the record this same window saved just before, first on Enter
    // in the code box and then again at Save.
    w.addRecord();
    box(&w, "CUST_NO")->setText("A0001");
    enter(box(&w, "CUST_NO"));
    QCOMPARE(prompt.messages, QStringList{Messages::duplicateCode()});
    // Saving without Enter is refused the same way.
    w.findChild<QComboBox *>("CUST_CRE")->setEditText(QStringLiteral("สด"));
    w.saveRecord();
    QCOMPARE(prompt.messages.size(), 2);
    QCOMPARE(prompt.messages.last(), Messages::duplicateCode());
    QCOMPARE(w.mode(), RegisterWindow::Mode::Inserting);

    box(&w, "CUST_NO")->setText("A0002");
    enter(box(&w, "CUST_NO"));
    // A fresh code raises no further message, so the count stays at 2.
    QCOMPARE(prompt.messages.size(), 2);
}

void TestRegisterWindows::newProductBlankLevels()
{
    ScriptedPrompt prompt;
    TRef_Part w(m_state);
    w.show();
    // With no products stored, the on-hand figure reads 0 rather than blank.
    QCOMPARE(w.onHandText(), QStringLiteral("0"));
    w.addRecord();
    // A new product's boxes start with TAX_RATE 7 and CUT_STOCK 1, and the code box accepts at
    // most 13 characters.
    QCOMPARE(box(&w, "TAX_RATE")->text(), QStringLiteral("7"));
    QCOMPARE(box(&w, "CUT_STOCK")->text(), QStringLiteral("1"));
    QCOMPARE(box(&w, "PRO_NO")->maxLength(), 13);
    box(&w, "PRO_NO")->setText("P001");
    box(&w, "PRO_SPRICE")->setText("120");   // no Enter: levels 2-5 stay blank on screen
    box(&w, "PRO_SP3")->setText("110");
    // Traced: base price 120, level 3 typed as 110, other levels left blank on screen. The stored
    // row has 120 in levels 2 and 5 and 110 in level 3, so blank levels take the base price at
    // save while a typed level is kept.
    w.saveRecord();
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('|')));
    const Record r = *RegisterStore(db(), productTable()).byCode("P001").record;
    QCOMPARE(r.number("PRO_SP2"), 120.0);
    QCOMPARE(r.number("PRO_SP3"), 110.0);
    QCOMPARE(r.number("PRO_SP5"), 120.0);
    QCOMPARE(r.number("PRO_TOTAL"), 0.0);
}

void TestRegisterWindows::levelCopyOnlyWhileAdding()
{
    ScriptedPrompt prompt;
    TRef_Part w(m_state);
    w.show();
    w.addRecord();
    box(&w, "PRO_NO")->setText("P001");
    box(&w, "PRO_SPRICE")->setText("120");
    // While adding, Enter in the base price box copies it into the other levels, so level 4 shows
    // 120.
    enter(box(&w, "PRO_SPRICE"));
    QCOMPARE(box(&w, "PRO_SP4")->text(), QStringLiteral("120"));
    w.saveRecord();
    w.editRecord();
    box(&w, "PRO_SPRICE")->setText("150");
    // In edit mode the same Enter leaves the levels alone: the base becomes 150 but level 2 keeps
    // 120, and both values are what gets stored.
    enter(box(&w, "PRO_SPRICE"));
    QCOMPARE(box(&w, "PRO_SP2")->text(), QStringLiteral("120"));
    w.saveRecord();
    const Record r = *RegisterStore(db(), productTable()).byCode("P001").record;
    QCOMPARE(r.number("PRO_SPRICE"), 150.0);
    QCOMPARE(r.number("PRO_SP2"), 120.0);
}

void TestRegisterWindows::onHandShown()
{
    RegisterStore products(db(), productTable());
    Record p = newProduct();
    p.set("PRO_NO", "P1");
    p.setNumber("PRO_TOTAL", 10.0);
    p.set("PRO_UNIT", QStringLiteral("ชิ้น"));
    QVERIFY(products.insert(p).ok);
    QString error;
    // Three document rows for P1 carry different STK_POST values. The window must show 11 against
    // the stored PRO_TOTAL of 10, so the on-hand figure is computed from these rows, not read from
    // PRO_TOTAL alone.
    QVERIFY(Data::Sql::exec(db(), "INSERT INTO Order1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES ('X1', 'P1', 5, 2)", {}, &error));
    QVERIFY(Data::Sql::exec(db(), "INSERT INTO Invoice1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES ('X2', 'P1', 3, 1)", {}, &error));
    QVERIFY(Data::Sql::exec(db(), "INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PQTY, STK_POST) VALUES ('X3', 'P1', 1, 5)", {}, &error));
    // The scale table is emptied first so exactly one row of thresholds exists; the captions show
    // each as "x" and its value.
    QVERIFY(Data::Sql::exec(db(), "DELETE FROM scale", {}, &error));
    QVERIFY(Data::Sql::exec(db(), "INSERT INTO scale (SCALE1, SCALE2, SCALE3, SCALE4, SCALE5) VALUES (1, 6, 12, 24, 48)", {}, &error));
    TRef_Part w(m_state);
    w.show();
    QCOMPARE(w.onHandText(), QStringLiteral("11"));
    QCOMPARE(w.thresholdCaptionText(1), QStringLiteral("x 1"));
    QCOMPARE(w.thresholdCaptionText(5), QStringLiteral("x 48"));
}

void TestRegisterWindows::labelsFromThisWindow()
{
    ScriptedPrompt prompt;
    TRef_Part first(m_state);
    first.show();
    first.addRecord();
    box(&first, "PRO_NO")->setText("NEW-1");
    box(&first, "PRO_NAME")->setText(QStringLiteral("สินค้าใหม่"));
    TRef_Part second(m_state);   // opened later: must not lend its boxes
    second.show();
    // The Code 39 button prints from the first window's unsaved boxes, so a code and name that
    // were never stored still appear on the page.
    first.findChild<QPushButton *>("code39Button")->click();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].title, QStringLiteral(" พิมพ์ Barcode"));
    const Printing::Page &page = m_shown[0].pages.at(0);
    // A label page holds 30 barcodes and 30 texts containing the code.
    QCOMPARE(page.count<Printing::BarcodeItem>(), 30);
    QCOMPARE(page.textsWith("NEW-1").size(), 30);
    QVERIFY(page.hasText(QStringLiteral("สินค้าใหม่")));
}

void TestRegisterWindows::ean13Refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("printed");
    // Only 13 digits whose last digit equals the EAN-13 check digit print. For 885099932001 the
    // sum with weights 1 and 3 from the left is 8+24+5+0+9+27+9+9+2+0+0+3 = 96, so the check digit
    // is 10 - 6 = 4. The row ending in 5 is refused and the one ending in 4 prints.
    QTest::newRow("12 characters refused") << "885099932001" << false;
    QTest::newRow("13 with a wrong check digit refused") << "8850999320015" << false;
    QTest::newRow("13 digits with the right check digit printed") << "8850999320014" << true;
}

void TestRegisterWindows::ean13Refusals()
{
    QFETCH(QString, code);
    QFETCH(bool, printed);
    ScriptedPrompt prompt;
    TRef_Part w(m_state);
    w.show();
    w.addRecord();
    box(&w, "PRO_NO")->setText(code);
    w.findChild<QPushButton *>("ean13Button")->click();
    QCOMPARE(m_shown.size(), printed ? 1 : 0);
    if (printed) {
        QCOMPARE(m_shown[0].title, QStringLiteral(" พิมพ์ Barcode EAN 13"));
        QCOMPARE(m_shown[0].pages.at(0).count<Printing::BarcodeItem>(), 30);
    } else {
        // A refusal shows exactly one message that begins with the 13-digit message; more text may
        // follow it.
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages[0].startsWith(Messages::ean13Only13()));
    }
}

void TestRegisterWindows::customerSearch()
{
    RegisterStore store(db(), customerTable());
    for (const auto &[code, name] : QList<QPair<QString, QString>>{{"A0001", QStringLiteral("สมชาย")},
                                                                   {"B0001", QStringLiteral("มานี")},
                                                                   {"C0001", QStringLiteral("ปิติ")}}) {
        Record r;
        r.set("CUST_NO", code);
        r.set("CUST_NAME", name);
        r.set("CUST_CRE", QStringLiteral("สด"));
        QVERIFY(store.insert(r).ok);
    }
    ScriptedPrompt prompt;
    TRef_Cust w(m_state);
    w.show();
    // The window opens on the last code, C0001.
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("C0001"));
    w.findChild<QPushButton *>("searchButton")->click();
    QLineEdit *search = w.findChild<QLineEdit *>("searchBox");
    search->setText(QStringLiteral("สม"));
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("C0001"));   // not while typing
    enter(search);
    // Enter moves to the record whose name matches the typed text.
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("A0001"));
    // A text that matches no name leaves the current record unchanged.
    search->setText(QStringLiteral("ไม่มี"));
    enter(search);
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("A0001"));
    // The focus is on "กลับ" now; the next Enter presses it.
    auto *back = qobject_cast<QPushButton *>(w.focusWidget());
    QVERIFY(back);
    QCOMPARE(back->text(), QStringLiteral("กลับ"));
    // Pressing the back button closes the search panel without moving the record.
    enter(back);
    QVERIFY(!search->isVisible());
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("A0001"));
}

void TestRegisterWindows::supplierSearchFollowsTyping()
{
    RegisterStore store(db(), supplierTable());
    for (const auto &[code, name] : QList<QPair<QString, QString>>{{"S1", QStringLiteral("ขนม")},
                                                                   {"S2", QStringLiteral("กาแฟ")},
                                                                   {"S3", QStringLiteral("ข้าว")}}) {
        Record r;
        r.set("CUST_NO", code);
        r.set("CUST_NAME", name);
        QVERIFY(store.insert(r).ok);
    }
    TRef_Supply w(m_state);
    w.show();
    w.findChild<QPushButton *>("searchButton")->click();
    QLineEdit *search = w.findChild<QLineEdit *>("searchBox");
    // Unlike the customer search, each keystroke moves the record at once, without Enter; the
    // first character lands on S1, the lowest code whose name starts with it.
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("ข"), Qt::NoModifier);
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("S1"));
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("ฮ"), Qt::NoModifier);
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("S3"));   // after every name: the last
    // Enter closes the panel and keeps the record that typing reached.
    enter(search);
    QVERIFY(!search->isVisible());
    QCOMPARE(w.currentRecord()->text("CUST_NO"), QStringLiteral("S3"));
}

void TestRegisterWindows::envelopeOfCurrentCustomer()
{
    QString error;
    // The shop's own name and address are set in the OF_ fields: the name with spaces around it,
    // and the second address line empty.
    QVERIFY(Data::Sql::exec(db(), "UPDATE Orvansys SET OF_NAME = :n, OF_ADD1 = :a1, OF_ADD2 = '', OF_ADD4 = :a4, OF_ZIP = '30000'",
                            {{"n", QStringLiteral(" ร้านเวลโมรา ")}, {"a1", QStringLiteral("12 ถ.มิตรภาพ")},
                             {"a4", QStringLiteral("นครราชสีมา")}},
                            &error));
    Record r;
    r.set("CUST_NO", "A0001");
    r.set("CUST_NAME", QStringLiteral("สมชาย"));
    r.set("CUST_ADD4", QStringLiteral("ขอนแก่น"));
    r.set("CUST_ZIP", "40000");
    QVERIFY(RegisterStore(db(), customerTable()).insert(r).ok);
    ScriptedPrompt prompt;
    TRef_Cust w(m_state);
    w.show();
    // The envelope button prints for the current record, which here is the only customer.
    w.findChild<QPushButton *>("envelopeButton")->click();
    QCOMPARE(m_shown.size(), 1);
    const Printing::Page &page = m_shown[0].pages.at(0);
    // The page shows the name trimmed and the shop's address parts joined by single spaces with
    // the empty line left out, ending in the postcode. The customer's CUST_ADD4 and CUST_ZIP
    // appear on one line.
    QVERIFY(page.hasText(QStringLiteral("ร้านเวลโมรา")));
    QVERIFY(page.hasText(QStringLiteral("12 ถ.มิตรภาพ นครราชสีมา 30000")));
    QVERIFY(page.hasText(QStringLiteral("ขอนแก่น 40000")));
}

void TestRegisterWindows::priceLevelsIncomplete()
{
    QString error;
    QVERIFY(Data::Sql::exec(db(), "DELETE FROM scale", {}, &error));
    ScriptedPrompt prompt;
    Tfscale w(m_state);
    w.show();
    w.editLevels();
    // Thresholds 6, 12, 18, blank, 30: one empty level refuses the save with a single message and
    // leaves editing on.
    for (int level = 1; level <= 5; ++level)
        w.levelBox(level)->setText(level == 4 ? QString() : QString::number(level * 6));
    w.saveLevels();
    QCOMPARE(prompt.messages, QStringList{Messages::priceLevelsIncomplete()});
    QVERIFY(w.isEditing());
    // Filling level 4 lets the save finish, and SCALE4 then holds 24.
    w.levelBox(4)->setText("24");
    w.saveLevels();
    QVERIFY(!w.isEditing());
    QCOMPARE(Data::Sql::scalar(db(), "SELECT SCALE4 FROM scale", {}, &error)->toDouble(), 24.0);
    // A cancelled edit puts back the saved value: level 2 returns to 12 (2 x 6) after 99 was
    // typed.
    w.editLevels();
    w.levelBox(2)->setText("99");
    w.cancelEditing();
    QCOMPARE(w.levelBox(2)->text(), QStringLiteral("12"));
}

void TestRegisterWindows::boxesTakeFieldWidths()
{
    QFETCH(QString, kind);
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    const RegisterTableDef &def = tableOf(kind);
    for (const RegisterFieldDef &f : def.fields) {
        // Every field in the table definition must have an editor in the window, or the test fails
        // naming the field.
        QWidget *e = w->editor(f.name);
        QVERIFY2(e, qPrintable(f.name));
        auto *line = qobject_cast<QLineEdit *>(e);
        // For an editable combo the length limit is on its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(e))
            line = combo->lineEdit();
        const int width = Data::textWidth(def.table, f.name);
        // Editors that are not text boxes, and fields whose schema width is 0, are skipped.
        if (!line || width == 0)
            continue;
        // The product code box keeps its 13 characters, short of the field.
        const int expected = f.name == "PRO_NO" ? 13 : width;
        QVERIFY2(line->maxLength() == expected, qPrintable(QStringLiteral("%1: %2, field %3").arg(f.name).arg(line->maxLength()).arg(width)));
    }
    // Typing past the width stops at it, so nothing is cut at Save.
    ScriptedPrompt prompt;
    w->show();
    w->addRecord();
    QLineEdit *name = qobject_cast<QLineEdit *>(w->editor(def.nameField));
    name->setFocus();
    const int width = Data::textWidth(def.table, def.nameField);
    // Ten more key presses than the name field's width are sent one at a time, as typing would.
    for (int i = 0; i < width + 10; ++i)
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("ก"), Qt::NoModifier);
    QCOMPARE(name->text().size(), width);
}

void TestRegisterWindows::searchPanelGoneWhileEditing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("adding");
    // Each of these three kinds runs once starting an add and once starting an edit.
    for (const char *k : {"customer", "supplier", "product"}) {
        QTest::addRow("%s, add", k) << QString::fromLatin1(k) << true;
        QTest::addRow("%s, edit", k) << QString::fromLatin1(k) << false;
    }
}

void TestRegisterWindows::searchPanelGoneWhileEditing()
{
    QFETCH(QString, kind);
    QFETCH(bool, adding);
    const RegisterTableDef &def = tableOf(kind);
    RegisterStore store(db(), def);
    // Two records whose names start with different letters. The window opens on B1, the last code,
    // which the edit case saves later.
    QVERIFY(store.insert(validRecord(kind, "A1", QStringLiteral("กาแฟ"))).ok);
    QVERIFY(store.insert(validRecord(kind, "B1", QStringLiteral("ขนม"))).ok);
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    w->findChild<QPushButton *>("searchButton")->click();
    QLineEdit *search = w->findChild<QLineEdit *>("searchBox");
    QVERIFY(search->isVisible());
    adding ? w->addRecord() : w->editRecord();
    QVERIFY(!search->isVisible());
    // Whatever is left of the search can neither move the record nor end editing.
    qobject_cast<QLineEdit *>(w->editor(def.nameField))->setText(QStringLiteral("พิมพ์ไว้"));
    // Text matching A1's name, Enter, and a click on the panel's last button would each act on the
    // record if the hidden panel still responded.
    search->setText(QStringLiteral("ก"));
    enter(search);
    search->parentWidget()->findChildren<QPushButton *>().last()->click();
    // Editing must still be on with the typed name intact. In the edit case the save lands on B1
    // and A1 keeps its name, so the record never moved.
    QCOMPARE(w->mode(), adding ? RegisterWindow::Mode::Inserting : RegisterWindow::Mode::Editing);
    QCOMPARE(w->fieldText(def.nameField), QStringLiteral("พิมพ์ไว้"));
    if (!adding) {
        w->saveRecord();
        QCOMPARE(store.byCode("B1").record->text(def.nameField), QStringLiteral("พิมพ์ไว้"));
        QCOMPARE(store.byCode("A1").record->text(def.nameField), QStringLiteral("กาแฟ"));
    }
}

void TestRegisterWindows::editStartsFromStoredRecord()
{
    QFETCH(QString, kind);
    const RegisterTableDef &def = tableOf(kind);
    RegisterStore store(db(), def);
    QVERIFY(store.insert(validRecord(kind, "A1", QStringLiteral("เดิม"))).ok);
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    // The window opens on the only record.
    QCOMPARE(w->fieldText(def.nameField), QStringLiteral("เดิม"));
    // Another user changes it; Edit shows the stored values, not the old screen.
    QVERIFY(store.update("A1", validRecord(kind, "A1", QStringLiteral("ใหม่"))).ok);
    w->editRecord();
    QCOMPARE(w->mode(), RegisterWindow::Mode::Editing);
    QCOMPARE(w->fieldText(def.nameField), QStringLiteral("ใหม่"));
    w->cancelEditing();
    // Deleted meanwhile: no editing of a record that is gone.
    QVERIFY(store.remove("A1").ok);
    w->editRecord();
    QCOMPARE(w->mode(), RegisterWindow::Mode::Browse);
    // Edit on a deleted record stays in Browse, and the window then has no current record.
    QVERIFY(!w->hasRecord());
}

void TestRegisterWindows::focusOnAddAfterSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("save");
    // Each kind runs once ending with Save and once ending with Cancel.
    for (const char *k : {"customer", "supplier", "salesperson", "product"}) {
        QTest::addRow("%s, save", k) << QString::fromLatin1(k) << true;
        QTest::addRow("%s, cancel", k) << QString::fromLatin1(k) << false;
    }
}

void TestRegisterWindows::focusOnAddAfterSave()
{
    QFETCH(QString, kind);
    QFETCH(bool, save);
    const RegisterTableDef &def = tableOf(kind);
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    w->activateWindow();
    // The window must be active, or QApplication::focusWidget() would not report one of its
    // buttons.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->findChild<QPushButton *>("addButton")->click();
    // Only the key, plus the credit term in windows that have a CUST_CRE combo, is filled; that
    // much saves without a message.
    qobject_cast<QLineEdit *>(w->editor(def.keyField))->setText("N1");
    if (auto *credit = w->findChild<QComboBox *>("CUST_CRE"))
        credit->setEditText(QStringLiteral("สด"));
    w->findChild<QPushButton *>(save ? "saveButton" : "cancelButton")->click();
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('|')));
    QCOMPARE(w->mode(), RegisterWindow::Mode::Browse);
    // After either Save or Cancel, keyboard focus goes back to the Add button.
    QCOMPARE(QApplication::focusWidget(), w->findChild<QPushButton *>("addButton"));
}

void TestRegisterWindows::changesAnnounced()
{
    QFETCH(QString, kind);
    const RegisterTableDef &def = tableOf(kind);
    ScriptedPrompt prompt;
    // One yes answer is queued so that a yes/no question, such as the one the delete at the end
    // asks, is answered yes.
    prompt.answers.enqueue(true);
    // The spy records each registerChanged emission with the register kind as its first argument.
    QSignalSpy spy(&m_state, &App::AppState::registerChanged);
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    w->addRecord();
    qobject_cast<QLineEdit *>(w->editor(def.keyField))->setText("N1");
    if (auto *credit = w->findChild<QComboBox *>("CUST_CRE"))
        credit->setEditText(QStringLiteral("สด"));
    w->saveRecord();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<App::RegisterKind>(), registerKindOf(kind));
    // A refused save and a cancelled edit change nothing and say nothing.
    w->addRecord();
    // An empty key makes the save refused, and the cancel that follows ends the add.
    qobject_cast<QLineEdit *>(w->editor(def.keyField))->clear();
    w->saveRecord();
    w->cancelEditing();
    QCOMPARE(spy.size(), 1);
    // Deleting the current record announces a second change of the same kind.
    w->deleteRecord();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).value<App::RegisterKind>(), registerKindOf(kind));
}

void TestRegisterWindows::priceLevelsAnnounced()
{
    ScriptedPrompt prompt;
    QSignalSpy spy(&m_state, &App::AppState::registerChanged);
    Tfscale w(m_state);
    w.show();
    w.editLevels();
    for (int level = 1; level <= 5; ++level)
        w.levelBox(level)->setText(QString::number(level * 6));
    // Saving complete thresholds 6, 12, 18, 24, 30 announces exactly once with the PriceLevels
    // kind.
    w.saveLevels();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<App::RegisterKind>(), App::RegisterKind::PriceLevels);
}

void TestRegisterWindows::partyBranchAndTaxId_data()
{
    // Branch and tax id are checked for the customer and supplier windows only.
    QTest::addColumn<QString>("kind");
    QTest::newRow("customer") << "customer";
    QTest::newRow("supplier") << "supplier";
}

void TestRegisterWindows::partyBranchAndTaxId()
{
    QFETCH(QString, kind);
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    // The focus checks below need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->addRecord();
    box(w.get(), "CUST_NO")->setText(QStringLiteral("B0001"));
    box(w.get(), "CUST_NAME")->setText(QStringLiteral("บริษัท สาขา จำกัด"));
    w->findChild<QComboBox *>("CUST_CRE")->setEditText(QStringLiteral("สด"));
    // A wrong check digit is warned about as the box is left, and the cursor
    // stays on the number; the next Enter goes on to the branch box.
    QLineEdit *card = box(w.get(), "CUST_CARD");
    card->setFocus();
    card->setText(QStringLiteral("0105553000120"));
    enter(card);
    QCOMPARE(QApplication::focusWidget(), card);
    QCOMPARE(prompt.messages, QStringList{Text::Messages::TaxIdWrong});
    enter(card);
    QCOMPARE(QApplication::focusWidget(), box(w.get(), "CUST_BRANCH"));
    QCOMPARE(prompt.messages.size(), 1);

    // A branch of 1 is refused at save with one message, and the window stays in Inserting.
    box(w.get(), "CUST_BRANCH")->setText(QStringLiteral("1"));
    // clear() empties the collected messages so each step is compared on its own.
    prompt.clear();
    w->saveRecord();
    QCOMPARE(prompt.messages, QStringList{Text::Messages::BranchWrong});
    QCOMPARE(w->mode(), RegisterWindow::Mode::Inserting);

    // With a card number that passes and a branch of 00001, the save goes through and both are
    // stored as typed, leading zeros included.
    card->setText(QStringLiteral("0105553000121"));
    box(w.get(), "CUST_BRANCH")->setText(QStringLiteral("00001"));
    prompt.clear();
    w->saveRecord();
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('|')));
    QCOMPARE(w->mode(), RegisterWindow::Mode::Browse);
    const Fetched stored = RegisterStore(db(), tableOf(kind)).byCode(QStringLiteral("B0001"));
    QVERIFY(stored.record);
    QCOMPARE(stored.record->text("CUST_BRANCH"), QStringLiteral("00001"));
    QCOMPARE(stored.record->text("CUST_CARD"), QStringLiteral("0105553000121"));
}

void TestRegisterWindows::registerToExcel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("codeCaption");
    QTest::addColumn<bool>("writable");
    QTest::newRow("customers") << "customer" << "รหัสลูกค้า" << true;
    QTest::newRow("products") << "product" << "รหัสสินค้า" << true;
    // The supplier row exports to a path inside a folder that does not exist, so the export must
    // report failure.
    QTest::newRow("a folder that does not exist") << "supplier" << "รหัสผู้ขาย" << false;
}

void TestRegisterWindows::registerToExcel()
{
    QFETCH(QString, kind);
    QFETCH(QString, codeCaption);
    QFETCH(bool, writable);
    RegisterStore store(db(), tableOf(kind));
    // Codes are inserted K3, K2, K1, the reverse of code order.
    for (int i = 3; i >= 1; --i)
        QVERIFY(store.insert(validRecord(kind, QStringLiteral("K%1").arg(i), QStringLiteral("ชื่อที่ %1").arg(i))).ok);
    QTemporaryDir dir;
    // The returned name has no extension, and the file read later is this name plus .xlsx, so the
    // export adds the extension itself.
    const QString file = writable ? dir.filePath(QStringLiteral("list")) : QStringLiteral("/nonexistent/list.xlsx");
    QString proposed;
    // The asker receives the proposed name and returns the chosen file. It is reset to empty right
    // after the click so later tests are unaffected.
    Printing::ExcelExport::setFileAsker([&](QWidget *, const QString &p) {
        proposed = p;
        return file;
    });
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    w->show();
    auto *excel = w->findChild<QPushButton *>("excelButton");
    QVERIFY(excel && excel->isEnabled());
    excel->click();
    Printing::ExcelExport::setFileAsker({});
    QVERIFY(proposed.endsWith(QStringLiteral(".xlsx")));
    // Success and failure each give exactly one message; on failure it contains the failure text
    // and not the success text.
    QCOMPARE(prompt.messages.size(), 1);
    if (!writable) {
        QVERIFY2(prompt.messages.first().contains(QStringLiteral("ไม่สำเร็จ")), qPrintable(prompt.messages.first()));
        QVERIFY(!prompt.messages.first().contains(QStringLiteral("เรียบร้อย")));
        return;
    }
    QVERIFY(prompt.messages.first().contains(QStringLiteral("เรียบร้อย")));
    const auto rows = XlsxRead::sheetRows(XlsxRead::member(file + QStringLiteral(".xlsx"),
                                                           QStringLiteral("xl/worksheets/sheet1.xml")));
    // One caption row and three data rows, with the kind's code caption in the first cell of the
    // caption row.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).value(0).text, codeCaption);
    // In code order, whatever order they were added in.
    QCOMPARE(rows.at(1).value(0).text, QStringLiteral("K1"));
    // Row 3, column 1 holds K3's name, so the name column follows code order too.
    QCOMPARE(rows.at(3).value(1).text, QStringLiteral("ชื่อที่ 3"));
    // Editing: the export waits for the record to be saved.
    w->addRecord();
    QVERIFY(!excel->isEnabled());
}

void TestRegisterWindows::searchListsWholeTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    for (const char *k : {"customer", "supplier", "product"}) {
        QTest::addRow("%s, default size", k) << QString::fromLatin1(k) << QSize();
        QTest::addRow("%s, 1024x600", k) << QString::fromLatin1(k) << QSize(1024, 600);
    }
}

void TestRegisterWindows::searchListsWholeTable()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    const RegisterTableDef &def = tableOf(kind);
    RegisterStore store(db(), def);
    QVERIFY(db().transaction());
    for (int i = 0; i < 120; ++i) {
        // Codes and names are zero-padded to three digits, K000 to K119, so text order is the same
        // as number order.
        Record r = validRecord(kind, QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("ห้างหุ้นส่วนจำกัด ทดสอบ %1").arg(i, 3, 10, QLatin1Char('0')));
        if (kind == "customer") {
            // Customers also get phone and card values, which widen those columns.
            r.set("CUST_TEL", QStringLiteral("0-2000-3030, 08-1234-5678"));
            r.set("CUST_CARD", QStringLiteral("1234567890123"));
        }
        QVERIFY(store.insert(r).ok);
    }
    QVERIFY(db().commit());
    ScriptedPrompt prompt;
    std::unique_ptr<RegisterWindow> w(makeRegister(kind, m_state));
    if (size.isValid())
        w->resize(size);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // From the first record, 60 steps forward reach K060, which must be the selected row 60 in the
    // grid.
    w->firstRecord();
    for (int i = 0; i < 60; ++i)
        w->nextRecord();
    w->findChild<QPushButton *>("searchButton")->click();
    // Events are processed so the grid is laid out before it is measured.
    QCoreApplication::processEvents();
    auto *grid = w->findChild<QTableView *>("searchGrid");
    QVERIFY(grid && grid->isVisible());
    // Every record, not a window of them around the current one.
    QCOMPARE(grid->model()->rowCount(), 120);
    QCOMPARE(grid->selectionModel()->selectedRows().value(0).row(), 60);
    // A list, not two rows of one.
    const int shown = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    QVERIFY2(shown >= 8, qPrintable(QString::number(shown)));
    // Every column in sight and at least as wide as its caption.
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QString what = QStringLiteral("column %1: at %2 size %3 of %4, hint %5")
                                 .arg(c).arg(header->sectionViewportPosition(c)).arg(header->sectionSize(c))
                                 .arg(grid->viewport()->width()).arg(header->sectionSizeHint(c));
        // Each column must end inside the viewport and be no narrower than its header's size hint.
        QVERIFY2(header->sectionViewportPosition(c) + header->sectionSize(c) <= grid->viewport()->width(), qPrintable(what));
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(what));
    }
}

void TestRegisterWindows::closeAsksBeforeDroppingEntry_data()
{
    QTest::addColumn<QString>("window");  // "customer" or "levels"
    QTest::addColumn<QString>("typed");   // the credit term, or the fourth threshold
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");  // what the table holds afterwards
    QTest::addColumn<QString>("message");
    using A = Prompt::Answer;
    // Yes saves and closes, No closes without saving, and Cancel keeps the window open with
    // nothing saved.
    QTest::newRow("new customer, Yes saves") << "customer" << QStringLiteral("สด") << int(A::Yes) << true << "A0001"
                                             << QString();
    QTest::newRow("new customer, No discards") << "customer" << QStringLiteral("สด") << int(A::No) << true << ""
                                               << QString();
    QTest::newRow("new customer, Cancel stays") << "customer" << QStringLiteral("สด") << int(A::Cancel) << false << ""
                                                << QString();
    // With an empty credit term the Yes answer tries to save, the save is refused with the credit
    // message, and the window stays open.
    QTest::newRow("refused save keeps the window") << "customer" << QString() << int(A::Yes) << false << ""
                                                   << Messages::creditTermInvalid();
    // Levels start at 6, 12, 15, 18, 30. After typing 24 in level 4, Yes stores 24, while No
    // closes and SCALE4 stays 18.
    QTest::newRow("price levels, Yes saves") << "levels" << "24" << int(A::Yes) << true << "24" << QString();
    QTest::newRow("price levels, No keeps the old") << "levels" << "24" << int(A::No) << true << "18" << QString();
}

void TestRegisterWindows::closeAsksBeforeDroppingEntry()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QString error;
    ScriptedPrompt prompt;
    // The answer is queued for the save question asked when the window is closed.
    prompt.choices.enqueue(Prompt::Answer(answer));
    std::unique_ptr<QWidget> w;
    QString stored;
    if (window == "customer") {
        auto *c = new TRef_Cust(m_state);
        w.reset(c);
        c->show();
        c->addRecord();
        box(c, "CUST_NO")->setText("A0001");
        c->findChild<QComboBox *>("CUST_CRE")->setEditText(typed);
        c->close();
        // A window that stayed open must still be adding, not reset by the close attempt.
        if (c->isVisible())
            QCOMPARE(c->mode(), RegisterWindow::Mode::Inserting);
        // The query finds A0001 only if the close saved the new customer.
        stored = Data::Sql::scalar(db(), "SELECT CUST_NO FROM Customer WHERE CUST_NO = 'A0001'", {}, &error)->toString();
    } else {
        QVERIFY(Data::Sql::exec(db(), "DELETE FROM scale", {}, &error));
        QVERIFY(Data::Sql::exec(db(), "INSERT INTO scale (SCALE1, SCALE2, SCALE3, SCALE4, SCALE5) VALUES (6, 12, 15, 18, 30)",
                                {}, &error));
        auto *l = new Tfscale(m_state);
        w.reset(l);
        l->show();
        l->editLevels();
        l->levelBox(4)->setText(typed);
        l->close();
        // SCALE4 is read as a number and formatted with QString::number, so 24.0 compares equal to
        // "24".
        stored = QString::number(Data::Sql::scalar(db(), "SELECT SCALE4 FROM scale", {}, &error)->toDouble());
    }
    // Every row asks the save question exactly once, whichever answer is given.
    QCOMPARE(prompt.questions, QStringList{Prompt::saveQuestion()});
    // QTEST compares against the row's closed and stored columns.
    QTEST(!w->isVisible(), "closed");
    QTEST(stored, "stored");
    QFETCH(QString, message);
    // No message is expected except the refused save's credit message.
    QCOMPARE(prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
}

// Expands to a main that creates the application object the widgets need and runs every test slot.
QTEST_MAIN(TestRegisterWindows)
#include "tst_registerwindows.moc"
