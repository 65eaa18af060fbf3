/*
 * Runs the TRef_Pos settings window on screen against a test database that is reset for every
 * test. ScriptedPrompt records the messages and questions the window shows and answers questions
 * from its choices queue. Each test starts in browse mode, clicks EditButton to edit, and types
 * with real key events. It then checks the mode, button states, focus, the current PageControl1
 * tab and what SettingsStore loads back. Widgets are found by object name, so the names used here
 * must match the window's own.
 */
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/settingsmessages.h"
#include "data/settingsstore.h"
#include "data/sql.h"
#include "registers/trefpos.h"
#include "text/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Data;
using Registers::TRef_Pos;

namespace {

// Returns null when no widget has that name. Callers dereference the result at once, so a renamed
// widget crashes the test instead of failing it.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    return w->findChild<T *>(name);
}

// Clears the box with select-all and Delete, then sends one key event per character with
// Key_unknown and the character as text. Thai text therefore arrives as typed input that length
// limits and edit handlers see, unlike setText.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Empty when the application has no focus widget.
QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

class TestTRefPos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VELMORA_START_TESTDB(m_db); }
    void init();
    void cleanup() { m_w.reset(); m_prompt.reset(); }

    void opensInBrowseState();
    void boxesLimitedToFieldWidths();
    void editState();
    void enterOrder_data();
    void enterOrder();
    void saveRefused_data();
    void saveRefused();
    void backupCountRefused_data();
    void backupCountRefused();
    void saveWritesAndAsksForRestart();
    void paymentSettings();
    void cancelRestores();
    void logoFromClipboard();
    void branchAndTaxId();
    void seriesCheck_data();
    void seriesCheck();
    void screenshots();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();

private:
    QLineEdit *box(const QString &name) { return child<QLineEdit>(m_w.get(), name); }
    QPushButton *button(const char *name) { return child<QPushButton>(m_w.get(), QString::fromLatin1(name)); }
    // Reads the record through a separate SettingsStore, so the result shows what the window wrote
    // and not its own fields. qFatal is used because QVERIFY cannot leave a function that returns
    // a value, so a failed load ends the whole run.
    BusinessSettings stored()
    {
        QString error;
        auto s = SettingsStore(m_db.connection().db()).load(&error);
        if (!s)
            qFatal("%s", qPrintable(error));
        return *s;
    }

    TestDb m_db;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<TRef_Pos> m_w;
};

// A fresh database, prompt and window for every test. Waiting for the window to become active lets
// the focus checks and key events reach it.
void TestTRefPos::init()
{
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    m_prompt = std::make_unique<ScriptedPrompt>();
    m_w = std::make_unique<TRef_Pos>();
    m_w->resize(900, 620);
    m_w->show();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
}

void TestTRefPos::opensInBrowseState()
{
    QCOMPARE(m_w->windowTitle(), QStringLiteral(" ข้อมูลอ้างอิง ระบบ / สถานประกอบการ"));
    auto *tabs = child<QTabWidget>(m_w.get(), "PageControl1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("สถานประกอบการ"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("ระบบ"));
    QCOMPARE(button("EditButton")->text(), QStringLiteral("แ&ก้ไข"));
    QCOMPARE(button("SaveButton")->text(), QStringLiteral("บัน&ทึก"));
    QCOMPARE(button("CancelButton")->text(), QStringLiteral("&ยกเลิก"));
    QCOMPARE(button("CloseButton")->text(), QStringLiteral("เ&ลิก"));
    QVERIFY(button("EditButton")->isEnabled());
    QVERIFY(button("RefreshButton")->isEnabled());
    QVERIFY(button("CloseButton")->isEnabled());
    QVERIFY(!button("CancelButton")->isEnabled());
    QVERIFY(!button("SaveButton")->isEnabled());
    QVERIFY(box("OF_NAME")->isReadOnly());

    const QStringList layouts = SettingsRules::layoutCaptions();
    // Radio button LINE5_v stands for stored value v. saveWritesAndAsksForRestart clicks LINE5_6
    // and expects line5 to be 6.
    for (int v = 0; v < 7; ++v)
        QCOMPARE(child<QRadioButton>(m_w.get(), QStringLiteral("LINE5_%1").arg(v))->text(), layouts[v]);
    QCOMPARE(layouts[3], QStringLiteral("แบบที่  4  กระดาษยาว (ลำดับ) 8.5 * 11 นิ้ว "));
    // On opening, every sample label shows the initial text, whatever prefixes the record holds.
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9})
        QCOMPARE(child<QLabel>(m_w.get(), QStringLiteral("SAMPLE%1").arg(s))->text(), QStringLiteral("-%1-000001").arg(s));
    // The record is shown as stored.
    QCOMPARE(box("PREFIX1")->text(), stored().prefixOf(1));
    QVERIFY(child<QRadioButton>(m_w.get(), "COM_PORT_1")->isChecked());
    QCOMPARE(box("PRN_TOP")->text(), QStringLiteral("10.00"));  // a new database's margin
}

void TestTRefPos::boxesLimitedToFieldWidths()
{
    // Each limit equals the width of the field it is saved to.
    const QList<std::pair<const char *, int>> widths = {
        {"OF_NAME", 80}, {"OF_TAXID", 13}, {"OF_ADD1", 80}, {"OF_ADD2", 80}, {"OF_ADD4", 80}, {"OF_ZIP", 5},
        {"OF_TEL", 25}, {"OF_FAX", 25}, {"OF_EMAIL", 50}, {"APP_AC", 120}, {"PREFIX1", 4}, {"PREFIX9", 4},
    };
    for (const auto &[name, width] : widths)
        QCOMPARE(box(QString::fromLatin1(name))->maxLength(), width);
}

void TestTRefPos::editState()
{
    button("EditButton")->click();
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);
    QVERIFY(!button("EditButton")->isEnabled());
    QVERIFY(!button("CloseButton")->isEnabled());
    QVERIFY(button("CancelButton")->isEnabled());
    QVERIFY(button("SaveButton")->isEnabled());
    QVERIFY(!box("OF_NAME")->isReadOnly());
    // Entering edit mode puts the cursor on the name box.
    QCOMPARE(focusName(), QStringLiteral("OF_NAME"));
}

void TestTRefPos::enterOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    // The order wraps from PROMPTPAY back to OF_NAME.
    QTest::newRow("business tab, round to the name")
        << 0 << QStringList{"OF_NAME", "OF_TAXID", "OF_BRANCH", "OF_ADD1", "OF_ADD2", "OF_ADD4", "OF_ZIP", "OF_TEL",
                            "OF_FAX", "OF_EMAIL", "APP_AC", "PROMPTPAY", "OF_NAME"};
    QTest::newRow("bank account goes to promptpay") << 0 << QStringList{"APP_AC", "PROMPTPAY"};
    QTest::newRow("offsets go to each other") << 1 << QStringList{"PRN_TOP", "PRN_LEFT", "PRN_TOP"};
    // An empty PROMPTPAY passes the Enter check, unlike the wrong ID in paymentSettings, which
    // keeps focus.
    QTest::newRow("empty promptpay goes to the name") << 0 << QStringList{"PROMPTPAY", "OF_NAME"};
    QTest::newRow("rate ceiling goes to the top offset") << 1 << QStringList{"EIR_MAX", "PRN_TOP"};
    QTest::newRow("backup folder and count go to each other") << 2 << QStringList{"BACKUP_DIR", "BACKUP_KEEP", "BACKUP_DIR"};
}

void TestTRefPos::enterOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(tab);
    button("EditButton")->click();
    box(order.first())->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever widget has focus, so each step follows the window's own move
        // and not the expected name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), order[i]);
    }
}

void TestTRefPos::saveRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Every row's field is on page 1, which saveRefused expects to be brought forward.
    const QString pm = SettingsMessages::prefixNotFour();
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9})
        QTest::addRow("PREFIX%d of three characters", s) << QString("PREFIX%1").arg(s) << "ABC" << pm;
    QTest::newRow("empty PREFIX6") << "PREFIX6" << "" << pm;
    QTest::newRow("top offset above 50.00") << "PRN_TOP" << "50.5" << SettingsMessages::prnTopOutOfRange();
    QTest::newRow("top offset not a number") << "PRN_TOP" << "abc" << SettingsMessages::prnTopOutOfRange();
    QTest::newRow("left offset above 30.00") << "PRN_LEFT" << "31" << SettingsMessages::prnLeftOutOfRange();
    QTest::newRow("negative left offset") << "PRN_LEFT" << "-2" << SettingsMessages::prnLeftOutOfRange();
}

void TestTRefPos::saveRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    const BusinessSettings before = stored();
    button("EditButton")->click();
    // The name is changed too, so a save that should have been refused would show in
    // stored().name.
    typeInto(box("OF_NAME"), QStringLiteral("ร้านใหม่"));
    // Page 0 is made current so the refusal has to switch to page 1 itself. Focus then moves to
    // OF_NAME so the bad box is left before saving.
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(0);
    typeInto(box(field), text);
    box("OF_NAME")->setFocus();
    button("SaveButton")->click();
    // Exactly one message: the refusal shows only the first failing field.
    QCOMPARE(m_prompt->messages, QStringList{message});
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);
    QCOMPARE(focusName(), field);
    QCOMPARE(child<QTabWidget>(m_w.get(), "PageControl1")->currentIndex(), 1);
    QCOMPARE(stored().name, before.name);
}

void TestTRefPos::backupCountRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no backup kept") << "0";
    QTest::newRow("not a number") << "x";
}

// BACKUP_KEEP sits on page 2. Both zero and non-numeric text are refused with the same message.
void TestTRefPos::backupCountRefused()
{
    QFETCH(QString, text);
    button("EditButton")->click();
    typeInto(box("BACKUP_KEEP"), text);
    box("OF_NAME")->setFocus();
    button("SaveButton")->click();
    QCOMPARE(m_prompt->messages, QStringList{SettingsMessages::backupKeepOutOfRange()});
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);
    QCOMPARE(focusName(), QStringLiteral("BACKUP_KEEP"));
    QCOMPARE(child<QTabWidget>(m_w.get(), "PageControl1")->currentIndex(), 2);
}

void TestTRefPos::saveWritesAndAsksForRestart()
{
    button("EditButton")->click();
    typeInto(box("OF_NAME"), QStringLiteral("ร้านสมใจการค้า"));
    typeInto(box("OF_TAXID"), QStringLiteral("0105551234567"));
    typeInto(box("PREFIX2"), QStringLiteral("SV02"));
    typeInto(box("PREFIX9"), QStringLiteral("รับผ"));
    // 50 is the inclusive top limit, and PREFIX9 is given four Thai letters.
    typeInto(box("PRN_TOP"), QStringLiteral("50"));
    typeInto(box("PRN_LEFT"), QStringLiteral("12.5"));
    child<QRadioButton>(m_w.get(), "LINE5_6")->click();
    child<QRadioButton>(m_w.get(), "COM_PORT_2")->click();
    child<QRadioButton>(m_w.get(), "VIEW1_1")->click();
    child<QRadioButton>(m_w.get(), "PRINT_DAY_1")->click();
    child<QRadioButton>(m_w.get(), "LINE1_1")->click();
    child<QRadioButton>(m_w.get(), "LINE4_1")->click();
    QSignalSpy saved(m_w.get(), &TRef_Pos::settingsSaved);
    button("SaveButton")->click();
    // Open windows take the change up: no restart is asked for.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(m_prompt->messages, QStringList{SettingsMessages::savedTakesEffect()});
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Browse);
    QVERIFY(button("EditButton")->isEnabled());
    QVERIFY(!button("SaveButton")->isEnabled());

    const BusinessSettings s = stored();
    QCOMPARE(s.name, QStringLiteral("ร้านสมใจการค้า"));
    QCOMPARE(s.taxId, QStringLiteral("0105551234567"));
    QCOMPARE(s.prefixOf(2), QStringLiteral("SV02"));
    QCOMPARE(s.prefixOf(9), QStringLiteral("รับผ"));
    QCOMPARE(s.prnTop, 50.0);
    QCOMPARE(s.prnLeft, 12.5);
    QCOMPARE(s.line5, QStringLiteral("6"));
    QCOMPARE(s.comPort, QStringLiteral("2"));
    QCOMPARE(s.view1, QStringLiteral("1"));
    QCOMPARE(s.printDay, QStringLiteral("1"));
    QCOMPARE(s.line1, QStringLiteral("1"));
    QCOMPARE(s.line4, QStringLiteral("1"));
    // After a save, the offset box is shown again with two decimals: 12.5 becomes 12.50.
    QCOMPARE(box("PRN_LEFT")->text(), QStringLiteral("12.50"));

    // Refresh shows what another copy of the program wrote since.
    QString error;
    // Writes behind the window's back, so only Refresh can bring the new number into the box.
    QVERIFY2(Sql::exec(m_db.connection().db(), QStringLiteral("UPDATE Orvansys SET OF_TEL = :t"), {{"t", "02-999-9999"}}, &error),
             qPrintable(error));
    button("RefreshButton")->click();
    QCOMPARE(box("OF_TEL")->text(), QStringLiteral("02-999-9999"));
}

void TestTRefPos::cancelRestores()
{
    const QString name = box("OF_NAME")->text();
    button("EditButton")->click();
    // Refresh is disabled while editing, so typed entries cannot be overwritten from the database.
    QVERIFY(!button("RefreshButton")->isEnabled());
    typeInto(box("OF_NAME"), QStringLiteral("ชื่อที่ยกเลิก"));
    child<QRadioButton>(m_w.get(), "LINE5_3")->click();
    button("CancelButton")->click();
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Browse);
    QCOMPARE(box("OF_NAME")->text(), name);
    // The layout choice returns to the fresh record's line5 value of 0 as well as the text.
    QVERIFY(child<QRadioButton>(m_w.get(), "LINE5_0")->isChecked());
    QCOMPARE(stored().name, name);
}

void TestTRefPos::logoFromClipboard()
{
    // A solid fill of one color lets a single pixel stand for the whole image after the PNG round
    // trip.
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x60, 0xa0));
    // This replaces the contents of the system clipboard.
    QApplication::clipboard()->setImage(logo);
    auto *picture = child<QLabel>(m_w.get(), "OF_LOGO");

    // Not editing: the click changes nothing.
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(picture->pixmap().isNull());

    button("EditButton")->click();
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(!picture->pixmap().isNull());
    button("SaveButton")->click();
    const QByteArray bytes = stored().logo;
    // The logo is stored as PNG data of the same size and color as the clipboard image.
    QVERIFY(bytes.startsWith("\x89PNG"));
    QImage back;
    QVERIFY(back.loadFromData(bytes, "PNG"));
    QCOMPARE(back.size(), logo.size());
    QCOMPARE(back.pixelColor(5, 5), logo.pixelColor(5, 5));

    // Without a picture on the clipboard the user is told so and the logo stays.
    button("EditButton")->click();
    QApplication::clipboard()->setText(QStringLiteral("ข้อความ"));
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(m_prompt->messages.last(), SettingsMessages::noPictureOnClipboard());
    button("SaveButton")->click();
    QCOMPARE(stored().logo, bytes);
}

// Enter in any prefix box refreshes SAMPLE1 alone; the other sample labels keep their initial
// text. In the filled row, the highest INV_NO by string order is SV022000002 (HF... < SA... <
// SV...).
void TestTRefPos::seriesCheck_data()
{
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QString>("enterIn");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("que");

    QTest::newRow("empty Invoice, Enter in PREFIX1 shows the head") << QStringList() << "PREFIX1" << "SA011" << "SA011100000";
    QTest::newRow("Enter in PREFIX8 changes the PREFIX1 sample") << QStringList() << "PREFIX8" << "SA011" << "SA011100000";
    QTest::newRow("filled Invoice, Enter in PREFIX6 gives the highest number")
        << QStringList{"SA011000004", "SV022000002", "HF066000001"} << "PREFIX6" << "SV022000002" << "SV022000002";
    QTest::newRow("filled Invoice without the series") << QStringList{"SV022000002"} << "PREFIX1" << "SA011" << "SA011100000";
}

void TestTRefPos::seriesCheck()
{
    QFETCH(QStringList, invoices);
    QFETCH(QString, enterIn);
    QFETCH(QString, sample);
    QFETCH(QString, que);

    QString error;
    for (const QString &no : invoices)
        QVERIFY2(Sql::exec(m_db.connection().db(), QStringLiteral("INSERT INTO Invoice (INV_NO, INV_TYPE) VALUES (:n, :t)"),
                           {{"n", no}, {"t", no.mid(4, 1)}}, &error),
                 qPrintable(error));
    // The prefixes are on page 1, which must be current before their boxes can take focus.
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(1);
    button("EditButton")->click();
    typeInto(box("PREFIX1"), QStringLiteral("SA01"));
    box(enterIn)->setFocus();
    QTest::keyClick(box(enterIn), Qt::Key_Return);
    QCOMPARE(child<QLabel>(m_w.get(), "SAMPLE1")->text(), sample);
    QCOMPARE(child<QLabel>(m_w.get(), "SAMPLE8")->text(), QStringLiteral("-8-000001"));
    QCOMPARE(child<QLabel>(m_w.get(), "SAMPLE6")->text(), QStringLiteral("-6-000001"));
    // The "?" fallback makes a missing Que value fail rather than match.
    QCOMPARE(SettingsStore(m_db.connection().db()).queInvN(&error).value_or("?"), que);
    // A check that succeeds shows no message.
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestTRefPos::branchAndTaxId()
{
    button("EditButton")->click();
    // A wrong check digit is warned about once when the box is left, and kept.
    typeInto(box("OF_TAXID"), QStringLiteral("0105551234568"));
    // Enter leaves the box, which triggers the check-digit warning and keeps focus on OF_TAXID.
    QTest::keyClick(box("OF_TAXID"), Qt::Key_Return);
    // After the warning the next keys go to the number warned about.
    QCOMPARE(focusName(), QStringLiteral("OF_TAXID"));
    QCOMPARE(m_prompt->messages, QStringList{Text::Messages::TaxIdWrong});
    // A second Enter on the unchanged number moves on without a second warning, and leaving by a
    // focus change does not warn again either.
    QTest::keyClick(box("OF_TAXID"), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("OF_BRANCH"));
    QCOMPARE(m_prompt->messages.size(), 1);
    box("OF_ADD1")->setFocus();
    QCOMPARE(m_prompt->messages.size(), 1);
    QCOMPARE(box("OF_TAXID")->text(), QStringLiteral("0105551234568"));

    typeInto(box("OF_BRANCH"), QStringLiteral("12"));
    // Clearing the recorded messages lets the following check see only what the save shows.
    m_prompt->clear();
    button("SaveButton")->click();
    QCOMPARE(m_prompt->messages, QStringList{Text::Messages::BranchWrong});
    QCOMPARE(focusName(), QStringLiteral("OF_BRANCH"));
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);

    typeInto(box("OF_TAXID"), QStringLiteral("0105551234567"));
    // Once the branch is five digits, BranchText shows it, and this time the save succeeds.
    typeInto(box("OF_BRANCH"), QStringLiteral("00012"));
    QCOMPARE(child<QLabel>(m_w.get(), "BranchText")->text(), QStringLiteral("สาขาที่ 00012"));
    child<QRadioButton>(m_w.get(), "TAX_COPY_1")->click();
    m_prompt->clear();
    button("SaveButton")->click();
    QCOMPARE(m_prompt->messages, QStringList{SettingsMessages::savedTakesEffect()});
    const BusinessSettings s = stored();
    QCOMPARE(s.taxId, QStringLiteral("0105551234567"));
    QCOMPARE(s.branch, QStringLiteral("00012"));
    // TAX_COPY_1 is saved as the string 1, matching the value in the radio button's name.
    QCOMPARE(s.taxCopy, QStringLiteral("1"));
}

void TestTRefPos::paymentSettings()
{
    button("EditButton")->click();
    // A wrong ID is refused as soon as Enter confirms it, and the box keeps it.
    typeInto(box("PROMPTPAY"), QStringLiteral("0212345678"));
    QTest::keyClick(box("PROMPTPAY"), Qt::Key_Return);
    QCOMPARE(m_prompt->messages, QStringList{Text::Messages::PromptPayIdWrong});
    QCOMPARE(focusName(), QStringLiteral("PROMPTPAY"));
    QCOMPARE(box("PROMPTPAY")->text(), QStringLiteral("0212345678"));
    // Saving refuses it too, on the business tab.
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(1);
    button("SaveButton")->click();
    QCOMPARE(m_prompt->messages.size(), 2);
    QCOMPARE(child<QTabWidget>(m_w.get(), "PageControl1")->currentIndex(), 0);
    QCOMPARE(focusName(), QStringLiteral("PROMPTPAY"));
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);

    typeInto(box("PROMPTPAY"), QStringLiteral("081-234-5678"));
    QTest::keyClick(box("PROMPTPAY"), Qt::Key_Return);
    // A valid PromptPay ID lets Enter move on, wrapping to OF_NAME as in enterOrder.
    QCOMPARE(focusName(), QStringLiteral("OF_NAME"));
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(1);
    typeInto(box("EIR_MAX"), QStringLiteral("23"));
    button("SaveButton")->click();
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Browse);
    QCOMPARE(stored().promptPay, QStringLiteral("0812345678"));
    QCOMPARE(stored().rateCeiling, 23.0);
    QCOMPARE(box("PROMPTPAY")->text(), QStringLiteral("0812345678"));
    // After the save, the boxes show the stored forms: digits only, and the ceiling with two
    // decimals.
    QCOMPARE(box("EIR_MAX")->text(), QStringLiteral("23.00"));
}

void TestTRefPos::screenshots()
{
    // Pictures are written only when VELMORA_SHOTS names a folder. Otherwise the test just drives
    // the window and checks it is still editing.
    const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        // The painter must finish, at the end of this block, before the image is put on the
        // clipboard.
        QPainter p(&logo);
        p.setPen(Qt::darkBlue);
        p.drawRect(2, 2, 115, 55);
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
    }
    QApplication::clipboard()->setImage(logo);
    button("EditButton")->click();
    typeInto(box("OF_NAME"), QStringLiteral("ร้านสมใจการค้า จำกัด"));
    typeInto(box("PROMPTPAY"), QStringLiteral("0812345678"));
    typeInto(box("EIR_MAX"), QStringLiteral("23.00"));
    QTest::mouseClick(child<QLabel>(m_w.get(), "OF_LOGO"), Qt::LeftButton);
    if (!dir.isEmpty())
        m_w->grab().save(dir + QStringLiteral("/trefpos-business.png"));
    child<QTabWidget>(m_w.get(), "PageControl1")->setCurrentIndex(1);
    if (!dir.isEmpty())
        m_w->grab().save(dir + QStringLiteral("/trefpos-system.png"));
    QCOMPARE(m_w->mode(), TRef_Pos::Mode::Edit);
}

void TestTRefPos::closeAsksBeforeDroppingEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Answers are carried as int in the data column. Yes saves and closes, No closes without
    // saving, and Cancel keeps the window open and editing.
    QTest::newRow("Yes saves") << int(Prompt::Answer::Yes) << true << true;
    QTest::newRow("No discards") << int(Prompt::Answer::No) << true << false;
    QTest::newRow("Cancel stays editing") << int(Prompt::Answer::Cancel) << false << false;
}

void TestTRefPos::closeAsksBeforeDroppingEntry()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    const QString before = stored().name;
    button("EditButton")->click();
    box("OF_NAME")->setText(QStringLiteral("ร้านปิดหน้าต่าง"));
    // The answer is queued before close() so the save question finds it.
    m_prompt->choices.enqueue(Prompt::Answer(answer));
    m_w->close();
    QCOMPARE(m_prompt->questions.value(0), Prompt::saveQuestion());
    QTEST(!m_w->isVisible(), "closed");
    // A closed window is back in browse mode, whatever the answer was.
    QCOMPARE(m_w->mode(), m_w->isVisible() ? TRef_Pos::Mode::Edit : TRef_Pos::Mode::Browse);
    QCOMPARE(stored().name, saved ? QStringLiteral("ร้านปิดหน้าต่าง") : before);
}

// QTEST_MAIN rather than the GUI-less version, because these tests create widgets and use the
// clipboard.
QTEST_MAIN(TestTRefPos)
#include "tst_trefpos.moc"
