/*
 * Tests labelSheet, which lays one code out as a letter-size sheet of 30 barcodes or else returns
 * an error message, and Registers::envelopePage, which places sender and recipient text on an A4
 * page. All checks query the finished Page (all, count, findText, textsWith, textStrings) rather
 * than rendering it. A LabelSheet carries either a page or an error string; sheetRefused compares
 * that string exactly for each bad input.
 */
#include "printing/barcode.h"
#include "printing/messages.h"
#include "registers/envelope.h"
#include "printing/labelsheet.h"

#include <QTest>

using namespace Printing;

class TestPrintouts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetContent_data();
    void sheetContent();
    void sheetRefused_data();
    void sheetRefused();
    void envelopePage();
};

void TestPrintouts::sheetContent_data()
{
    // Each row gives the label kind, the code as typed and the data expected inside every barcode;
    // the lower-case Code 39 row shows the data is upper-cased while the caption keeps the typed
    // text.
    QTest::addColumn<LabelKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("code 39 with letters") << LabelKind::Code39 << "AB-1234" << "AB-1234";
    QTest::newRow("code 39 lower case is encoded upper case, captioned as typed")
        << LabelKind::Code39 << "ab12" << "AB12";
    QTest::newRow("ean-13 with a right check digit") << LabelKind::Ean13 << "8850999320014" << "8850999320014";
}

void TestPrintouts::sheetContent()
{
    QFETCH(LabelKind, kind);
    QFETCH(QString, code);
    QFETCH(QString, encoded);
    const QString name = QStringLiteral("น้ำดื่มตราช้าง 600 มล.");
    const LabelSheet sheet = labelSheet(kind, code, name);
    // A null page means the code was refused; the error text is then printed as the failure
    // message.
    QVERIFY2(sheet.page, qPrintable(sheet.error));
    const Printing::Page &page = *sheet.page;
    QVERIFY(page.paper() == Printing::Paper::letter());
    QCOMPARE(page.setup.margins.left, 10.0);

    const auto barcodes = page.all<Printing::BarcodeItem>();
    // Thirty barcodes with three distinct left edges and ten distinct top edges form three columns
    // by ten rows; edges are rounded to whole units so tiny float differences do not split a
    // column or row.
    QCOMPARE(barcodes.size(), 30);
    QSet<int> lefts, tops;
    for (const Printing::BarcodeItem *b : barcodes) {
        QCOMPARE(b->data(), encoded);
        QCOMPARE(b->symbol->symbology,
                 kind == LabelKind::Code39 ? Printing::Symbology::Code39 : Printing::Symbology::Ean13);
        lefts.insert(qRound(b->box.left()));
        tops.insert(qRound(b->box.top()));
        // Widths are compared in rounded tenths of a unit, so each symbology is expected to have
        // one fixed width on the sheet.
        QCOMPARE(qRound(b->box.width() * 10), kind == LabelKind::Code39 ? 587 : 299);
    }
    QCOMPARE(lefts, (QSet<int>{14, 78, 141}));
    QCOMPARE(tops.size(), 10);
    QCOMPARE(*std::min_element(tops.begin(), tops.end()), 37);
    QCOMPARE(*std::max_element(tops.begin(), tops.end()), 230);

    // Code 39 gets the code as a caption under every barcode; EAN-13 draws its own digits.
    QCOMPARE(page.textsWith(code).size(), kind == LabelKind::Code39 ? 30 : 0);
    // EAN-13 symbols carry their own digit labels; Code 39 symbols carry none, since their
    // captions are separate text items.
    QCOMPARE(barcodes.first()->symbol->labels.isEmpty(), kind == LabelKind::Code39);
    const Printing::TextItem *title = page.findText(name);
    QVERIFY(title);
    // The product name sits above the first barcode row, whose top is 37.
    QVERIFY(title->box.top() < 37);
    QCOMPARE(page.count<Printing::LineItem>(), 9);
}

void TestPrintouts::sheetRefused_data()
{
    QTest::addColumn<LabelKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString only13 = Messages::ean13Only13();
    // Each wrong length gives only the 13-digit message; a bad check digit or non-digits append a
    // second message after a newline; a blank or spaces-only code gives noCodeForLabels, so the
    // code is trimmed before the length check.
    QTest::newRow("ean-13 of 12 digits") << LabelKind::Ean13 << "885099932001" << only13;
    QTest::newRow("ean-13 of 14 digits") << LabelKind::Ean13 << "88509993200145" << only13;
    QTest::newRow("ean-13 wrong check digit")
        << LabelKind::Ean13 << "8850999320015" << only13 + "\n" + Printing::Messages::ean13WrongCheckDigit(4);
    QTest::newRow("ean-13 of 13 letters")
        << LabelKind::Ean13 << "ABCDEFGHIJKLM" << only13 + "\n" + Printing::Messages::ean13NotThirteenDigits();
    QTest::newRow("code 39 of Thai letters") << LabelKind::Code39 << QStringLiteral("กข01")
                                             << Printing::Messages::code39BadCharacters();
    QTest::newRow("code 39 of nothing") << LabelKind::Code39 << "" << Messages::noCodeForLabels();
    QTest::newRow("ean-13 of blanks") << LabelKind::Ean13 << "   " << Messages::noCodeForLabels();
}

void TestPrintouts::sheetRefused()
{
    QFETCH(LabelKind, kind);
    QFETCH(QString, code);
    QFETCH(QString, message);
    // The name plays no part in refusal, so any text will do.
    const LabelSheet sheet = labelSheet(kind, code, "x");
    QVERIFY(!sheet.page);
    QCOMPARE(sheet.error, message);
}

void TestPrintouts::envelopePage()
{
    Registers::EnvelopeContent c;
    c.senderName = QStringLiteral("ร้านเวลโมรา");
    c.senderAddress = QStringLiteral("12 ถ.มิตรภาพ นครราชสีมา 30000");
    c.pleaseSend = QStringLiteral("กรุณาส่ง");
    c.recipient = QStringList{QStringLiteral("สมชาย ใจดี"), QStringLiteral("99 หมู่ 4"), QStringLiteral("ต.บ้านใหม่"),
                              QStringLiteral("ขอนแก่น 40000")};
    const Printing::Page page = Registers::envelopePage(c);
    QVERIFY(page.paper() == Printing::Paper::a4());
    QCOMPARE(page.setup.margins.top, 10.0);
    // Texts are expected in this exact order: sender name, sender address, the please-send line,
    // then the recipient lines.
    QCOMPARE(page.textStrings(), (QStringList{c.senderName, c.senderAddress, c.pleaseSend} + c.recipient));

    const Printing::TextItem *name = page.findText(c.senderName);
    const Printing::TextItem *address = page.findText(c.senderAddress);
    // The address uses a smaller font than the name and starts at or below the name's bottom edge.
    QVERIFY(address->font.pointSize < name->font.pointSize);
    QVERIFY(address->box.top() >= name->box.bottom());
    // The name starts at the top-left margin corner, matching the 10-unit margins.
    QCOMPARE(name->box.topLeft(), QPointF(10, 10));
    const Printing::TextItem *please = page.findText(c.pleaseSend);
    QVERIFY(please->font.bold && please->font.italic);
    // Each recipient line must start at or below the bottom of the one before, so the lines stack
    // without overlapping.
    double previous = please->box.bottom();
    for (const QString &line : c.recipient) {
        const Printing::TextItem *t = page.findText(line);
        QVERIFY(t->box.top() >= previous);
        previous = t->box.bottom();
    }
    // All content must lie inside the page bounds.
    QVERIFY(page.content().contains(page.bounds()));
}

// GUILESS main: these tests build pages but no widgets.
QTEST_GUILESS_MAIN(TestPrintouts)
#include "tst_printouts.moc"
