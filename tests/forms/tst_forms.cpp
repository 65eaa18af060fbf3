/*
 * Qt Test suite that checks how the forms code turns sample documents into form content and
 * printed pages. Most tests follow one path: a DocumentData from FormFixtures, sometimes edited,
 * goes through buildContent with a form id, print mode and kind to give a FormContent. That
 * content's fields are checked directly, and then formPages turns it into a list of Printing::Page
 * objects whose texts, boxes, lines, pictures and barcodes are checked. chooseForm,
 * splitDocumentNumber and originalAndCopy are also tested on their own, and two tests go on to PDF
 * output through layoutForm. Each data-driven test has a _data slot whose rows QTest feeds one at
 * a time to the slot of the same name.
 */
#include "formfixtures.h"

#include "common/pdftext.h"
#include "common/promptpaycheck.h"

#include "printing/forms/formchoice.h"
#include "printing/forms/formcontent.h"
#include "printing/forms/formlayout.h"
#include "printing/forms/formtexts.h"

#include "printing/pdfsink.h"
#include "printing/textlayout.h"
#include "text/messages.h"
#include "text/promptpay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QTest>

using namespace Forms;
using namespace FormFixtures;

// Both types must be registered as metatypes so QTest::addColumn and QFETCH can hold them in a
// QVariant; the data tables with FormId and optional FormChoice columns depend on this.
Q_DECLARE_METATYPE(Forms::FormId)
Q_DECLARE_METATYPE(std::optional<Forms::FormChoice>)

namespace {

// Print mode 2 gives the VAT sale and every other mode, 5 and 6 included, gives the flat sale, so
// tests that need the purchase order or quotation pick those themselves.
DocumentData saleFor(int printMode) { return printMode == 2 ? vatSale() : flatSale(); }

// Builds the signature captions as a reader sees them: signatures with an empty caption are
// skipped, and an English label, when there is one, follows the Thai caption after " / ". The
// tests compare this list, in order, with their expected rows, so a bilingual caption must match
// as one joined string.
QStringList signatureCaptions(const FormContent &c)
{
    QStringList out;
    for (const Signature &s : c.signatures)
        if (!s.caption.isEmpty())
            out << (s.english.isEmpty() ? s.caption : s.caption + QStringLiteral(" / ") + s.english);
    return out;
}

// Flattens the text strings of all pages in page order, so a test can ask whether a string appears
// anywhere in the document without knowing which page holds it.
QStringList allPageTexts(const QList<Printing::Page> &pages)
{
    QStringList out;
    for (const Printing::Page &p : pages)
        out << p.textStrings();
    return out;
}

// Makes a small 40 by 40 solid-colour PNG in memory, written through a QBuffer over the byte
// array, to serve as the company logo in the settings; the tests only count and locate the picture
// it produces.
QByteArray pngLogo()
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name then runs once per row, and linesInEntryOrder and addresses run once with no
// table.
class TestForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void titles_data();
    void titles();
    void amounts_data();
    void amounts();
    void taxCaption_data();
    void taxCaption();
    void paymentAndSignatures_data();
    void paymentAndSignatures();
    void firstColumn_data();
    void firstColumn();
    void detailRows_data();
    void detailRows();
    void linesInEntryOrder();
    void numberSplit_data();
    void numberSplit();
    void margins_data();
    void margins();
    void stationery_data();
    void stationery();
    void dueDate_data();
    void dueDate();
    void logo_data();
    void logo();
    void addresses();
    void signatureLines_data();
    void signatureLines();
    void longTextsAreNotCut_data();
    void longTextsAreNotCut();
    void halfFormTotals_data();
    void halfFormTotals();
    void pageModel_data();
    void pageModel();
    void longDocumentRepeatsHeaderAndFooter_data();
    void longDocumentRepeatsHeaderAndFooter();
    void pdfPerPaper_data();
    void pdfPerPaper();
    void fullTaxInvoice_data();
    void fullTaxInvoice();
    void originalAndCopy_data();
    void originalAndCopy();
    void promptPay_data();
    void promptPay();
};

// Columns are the print mode, the document kind, the layout setting line5 and the view setting
// view1, and an empty optional means nothing is produced. The rows set out the rules: layouts 0 to
// 5 map to one form each, layout 6 picks by kind, view 1 turns preview into print, and any other
// layout or view gives nothing. Mode 1 with kind 0 and mode 3 give nothing, while modes 5 and 6
// give their own form in preview whatever line5 and view1 say.
void TestForms::choice_data()
{
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line5");
    QTest::addColumn<QString>("view1");
    QTest::addColumn<std::optional<FormChoice>>("expected");

    // Shorthand for an optional that holds one form and output.
    auto pick = [](FormId f, Output o) { return std::optional<FormChoice>(FormChoice{f, o}); };
    const auto P = Output::Preview;
    QTest::newRow("layout 0 short paper codes") << 1 << 1 << "0" << "0" << pick(FormId::DO9s, P);
    QTest::newRow("layout 1 long paper codes") << 2 << 2 << "1" << "0" << pick(FormId::DO8, P);
    QTest::newRow("layout 2 short paper numbered") << 1 << 2 << "2" << "0" << pick(FormId::DO4s, P);
    QTest::newRow("layout 3 long paper numbered") << 2 << 1 << "3" << "0" << pick(FormId::DO9, P);
    QTest::newRow("layout 4 bilingual codes") << 2 << 0 << "4" << "0" << pick(FormId::DO2, P);
    QTest::newRow("layout 5 bilingual numbered") << 1 << 1 << "5" << "0" << pick(FormId::DO1, P);
    QTest::newRow("layout 6 first button special") << 2 << 1 << "6" << "0" << pick(FormId::DOSpecial, P);
    QTest::newRow("layout 6 receipt button reference form") << 2 << 2 << "6" << "0" << pick(FormId::DO8, P);
    QTest::newRow("layout 6 document set") << 2 << 0 << "6" << "0" << pick(FormId::RR, P);
    QTest::newRow("view 1 prints straight away") << 1 << 1 << "1" << "1" << pick(FormId::DO8, Output::Print);
    QTest::newRow("unknown view does nothing") << 1 << 1 << "1" << "2" << std::optional<FormChoice>();
    QTest::newRow("unknown layout does nothing") << 1 << 1 << "7" << "0" << std::optional<FormChoice>();
    QTest::newRow("mode 1 has no document set") << 1 << 0 << "1" << "0" << std::optional<FormChoice>();
    QTest::newRow("purchases print nothing") << 3 << 1 << "1" << "0" << std::optional<FormChoice>();
    QTest::newRow("purchase order always previewed") << 5 << 1 << "9" << "1" << pick(FormId::ORD3, P);
    // The quotation row leaves both settings empty and still expects a preview, since mode 6
    // ignores them.
    QTest::newRow("quotation always previewed") << 6 << 1 << "" << "" << pick(FormId::QUO3, P);
}

void TestForms::choice()
{
    QFETCH(int, printMode);
    QFETCH(int, kind);
    QFETCH(QString, line5);
    QFETCH(QString, view1);
    QFETCH(std::optional<FormChoice>, expected);
    const auto got = chooseForm(printMode, kind, line5, view1);
    // The has_value comparison comes first, so the dereferences below only run when both sides
    // hold a choice.
    QCOMPARE(got.has_value(), expected.has_value());
    if (got) {
        QCOMPARE(formClassName(got->form), formClassName(expected->form));
        QCOMPARE(got->output, expected->output);
    }
}

// Each row gives the Thai title and English subtitle expected for a form, print mode and kind, and
// an empty string means the form prints none. Kind 0, the document set, leaves both empty. The
// half-page forms DO9s and DO4s never carry a subtitle, and DOSpecial lacks one only on its mode
// 1, kind 1 booking form.
void TestForms::titles_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("DO8 delivery order") << FormId::DO8 << 1 << 1 << "ใบส่งของ" << "DELIVERY ORDER";
    QTest::newRow("DO8 receipt") << FormId::DO8 << 1 << 2 << "ใบเสร็จรับเงิน" << "RECEIPT";
    QTest::newRow("DO8 tax invoice") << FormId::DO8 << 2 << 1 << "ใบส่งสินค้า/ใบกำกับภาษี" << "TAX INVOICE";
    QTest::newRow("DO8 receipt tax invoice") << FormId::DO8 << 2 << 2 << "ใบเสร็จรับเงิน/ใบกำกับภาษี" << "RECEIPT/TAX INVOICE";
    QTest::newRow("DO8 document set no title") << FormId::DO8 << 2 << 0 << "" << "";
    QTest::newRow("DO9 tax invoice") << FormId::DO9 << 2 << 1 << "ใบส่งสินค้า/ใบกำกับภาษี" << "TAX INVOICE";
    QTest::newRow("DO9 receipt") << FormId::DO9 << 1 << 2 << "ใบเสร็จรับเงิน" << "RECEIPT";
    QTest::newRow("DO2 temporary delivery") << FormId::DO2 << 1 << 1 << "ใบส่งของชั่วคราว" << "TEMP DELIVERY ORDER";
    QTest::newRow("DO2 receipt") << FormId::DO2 << 1 << 2 << "ใบเสร็จรับเงิน" << "RECEIPT";
    QTest::newRow("DO1 tax invoice") << FormId::DO1 << 2 << 1 << "ใบส่งสินค้าและใบกำกับภาษี" << "TAX INVOICE";
    QTest::newRow("DO1 receipt tax invoice") << FormId::DO1 << 2 << 2 << "ใบเสร็จรับเงิน/ใบกำกับภาษี" << "RECEIPT/TAX INVOICE";
    QTest::newRow("DO1 document set") << FormId::DO1 << 2 << 0 << "" << "";
    QTest::newRow("DO9s delivery no subtitle") << FormId::DO9s << 1 << 1 << "ใบส่งของ" << "";
    QTest::newRow("DO9s receipt no subtitle") << FormId::DO9s << 1 << 2 << "ใบเสร็จรับเงิน" << "";
    QTest::newRow("DO4s tax invoice") << FormId::DO4s << 2 << 1 << "ใบส่งสินค้า/ใบกำกับภาษี" << "";
    QTest::newRow("DO4s receipt tax invoice") << FormId::DO4s << 2 << 2 << "ใบเสร็จรับเงิน/ใบกำกับภาษี" << "";
    QTest::newRow("DO4s document set") << FormId::DO4s << 2 << 0 << "" << "";
    QTest::newRow("DO9s purchase") << FormId::DO9s << 3 << 1 << "ใบสั่งซื้อ" << "";
    QTest::newRow("special booking no subtitle") << FormId::DOSpecial << 1 << 1 << "ใบสั่งจองสินค้า" << "";
    QTest::newRow("special receipt") << FormId::DOSpecial << 1 << 2 << "ใบเสร็จรับเงิน" << "RECEIPT";
    QTest::newRow("special tax invoice") << FormId::DOSpecial << 2 << 1 << "ใบส่งสินค้า/ใบกำกับภาษี" << "TAX INVOICE";
    QTest::newRow("special receipt tax invoice") << FormId::DOSpecial << 2 << 2 << "ใบเสร็จรับเงิน/ใบกำกับภาษี" << "RECEIPT/TAX INVOICE";
    QTest::newRow("RR document set has no title") << FormId::RR << 2 << 0 << "" << "";
    QTest::newRow("purchase order") << FormId::ORD3 << 5 << 1 << "ใบสั่งซื้อ" << "ORDER";
    QTest::newRow("quotation") << FormId::QUO3 << 6 << 1 << "ใบเสนอราคา" << "Quotation";
}

void TestForms::titles()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    // The sample document follows the print mode, so the VAT rows get the VAT sale.
    const FormContent c = buildContent(form, saleFor(printMode), printMode, kind);
    QCOMPARE(c.title, title);
    QCOMPARE(c.subtitle, subtitle);
    const QStringList texts = allPageTexts(formPages(c));
    // Empty titles are not searched for, since an absent title has no text to find on the page.
    if (!title.isEmpty())
        QVERIFY(texts.contains(title));
    if (!subtitle.isEmpty())
        QVERIFY(texts.contains(subtitle));
}

// Amounts are the strings the form prints. Flat sale: a sum of 369.50 less a 4 percent bill
// discount of 14.78 gives 354.72, which is also the grand total because no tax is added. VAT sale:
// 340.95 with no discount, 7 percent tax of 23.8665 rounded to 23.87, and a grand total of 364.82.
// An empty string means the cell is left blank, while DO2 and DO1 print 0.00 instead. The
// half-page forms print no amount in words, and DO4s leaves the after-discount cell blank when
// there is no discount.
void TestForms::amounts_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("grand");
    QTest::addColumn<QString>("words");

    // Expected amount-in-words lines for the two grand totals 354.72 and 364.82, in angle brackets
    // as the form prints them.
    const QString flatWords = QStringLiteral("< สามร้อยห้าสิบสี่บาท เจ็ดสิบสองสตางค์ >");
    const QString vatWords = QStringLiteral("< สามร้อยหกสิบสี่บาท แปดสิบสองสตางค์ >");
    QTest::newRow("DO8 flat sale with bill discount") << FormId::DO8 << 1 << "369.50" << "14.78" << "354.72" << "" << "354.72" << flatWords;
    QTest::newRow("DO8 vat sale") << FormId::DO8 << 2 << "340.95" << "" << "340.95" << "23.87" << "364.82" << vatWords;
    QTest::newRow("DO9 vat sale") << FormId::DO9 << 2 << "340.95" << "" << "340.95" << "23.87" << "364.82" << vatWords;
    QTest::newRow("DO2 flat sale shows zero tax") << FormId::DO2 << 1 << "369.50" << "14.78" << "354.72" << "0.00" << "354.72" << flatWords;
    QTest::newRow("DO1 vat sale shows zero discount") << FormId::DO1 << 2 << "340.95" << "0.00" << "340.95" << "23.87" << "364.82" << vatWords;
    QTest::newRow("special vat sale") << FormId::DOSpecial << 2 << "340.95" << "" << "340.95" << "23.87" << "364.82" << vatWords;
    QTest::newRow("RR vat document set") << FormId::RR << 2 << "340.95" << "" << "340.95" << "23.87" << "364.82" << vatWords;
    QTest::newRow("DO9s flat sale has no words") << FormId::DO9s << 1 << "369.50" << "14.78" << "354.72" << "" << "354.72" << "";
    QTest::newRow("DO4s vat sale has no words") << FormId::DO4s << 2 << "340.95" << "" << "" << "23.87" << "364.82" << "";
}

void TestForms::amounts()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(QString, sum);
    QFETCH(QString, discount);
    QFETCH(QString, after);
    QFETCH(QString, tax);
    QFETCH(QString, grand);
    QFETCH(QString, words);
    // RR is a document set, so it is built with kind 0 while every other form here uses kind 1.
    const int kind = form == FormId::RR ? 0 : 1;
    const FormContent c = buildContent(form, saleFor(printMode), printMode, kind);
    // The totals below dereference the pointer from total() without a null check, so these rows
    // expect a row for every role on every form.
    QVERIFY(c.amountsValid);
    QCOMPARE(c.total(TotalRole::Sum)->amount, sum);
    QCOMPARE(c.total(TotalRole::Discount)->amount, discount);
    QCOMPARE(c.total(TotalRole::AfterDiscount)->amount, after);
    QCOMPARE(c.total(TotalRole::Tax)->amount, tax);
    QCOMPARE(c.total(TotalRole::Grand)->amount, grand);
    QCOMPARE(c.words, words);
    const QStringList texts = allPageTexts(formPages(c));
    // Only the grand total is searched for on the pages; the other amounts are checked on the
    // content alone.
    QVERIFY(texts.contains(grand));
    if (!words.isEmpty())
        QVERIFY(texts.contains(words));
}

// On flat sales every listed form has an empty tax caption, and so does the purchase order. DO2
// spaces its caption more widely and leaves rate and percent out of the tax row, because the
// bilingual forms carry the rate in a separate tax-rate row that is checked below.
void TestForms::taxCaption_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("percent");

    QTest::newRow("DO8 flat sale has no tax caption") << FormId::DO8 << 1 << "" << "" << "";
    QTest::newRow("DO8 vat sale") << FormId::DO8 << 2 << "ภาษี [VAT]" << "7" << "%";
    QTest::newRow("DO9 vat sale") << FormId::DO9 << 2 << "ภาษี [VAT]" << "7" << "%";
    QTest::newRow("special vat sale") << FormId::DOSpecial << 2 << "ภาษี [VAT]" << "7" << "%";
    QTest::newRow("DO2 vat sale") << FormId::DO2 << 2 << "ภาษี  [ VAT ]" << "" << "";
    QTest::newRow("DO2 flat sale") << FormId::DO2 << 1 << "" << "" << "";
    QTest::newRow("DO9s vat sale") << FormId::DO9s << 2 << "ภาษี [VAT]" << "7" << "%";
    QTest::newRow("DO9s flat sale without rate") << FormId::DO9s << 1 << "" << "" << "";
    QTest::newRow("purchase order never taxes") << FormId::ORD3 << 5 << "" << "" << "";
}

void TestForms::taxCaption()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(QString, caption);
    QFETCH(QString, rate);
    QFETCH(QString, percent);
    // The purchase order form gets its own sample document; the other forms follow the print mode.
    const DocumentData d = form == FormId::ORD3 ? purchaseOrder() : saleFor(printMode);
    const FormContent c = buildContent(form, d, printMode, 1);
    const TotalRow *tax = c.total(TotalRole::Tax);
    QCOMPARE(tax->caption, caption);
    QCOMPARE(tax->rate, rate);
    QCOMPARE(tax->percent, percent);
    // DO2 and DO1 are the bilingual forms. Their TaxRate row holds a caption, an English label and
    // the rate 7 on VAT sales, and is empty on flat sales.
    const bool bilingual = form == FormId::DO2 || form == FormId::DO1;
    if (bilingual) {
        const TotalRow *taxRate = c.total(TotalRole::TaxRate);
        QCOMPARE(taxRate->caption, printMode == 2 ? QStringLiteral("อัตราภาษี") : QString());
        QCOMPARE(taxRate->english, printMode == 2 ? QStringLiteral("TAX RATE") : QString());
        QCOMPARE(taxRate->rate, printMode == 2 ? QStringLiteral("7") : QString());
    }
}

// payment says whether the payment block is printed, and the rows tie it to kind 2 (receipts).
// signatures lists the expected captions in order, joined as signatureCaptions joins them. On the
// long forms a receipt adds the receiver of money between sender and manager, the half-page forms
// have two signatures in their own order, and document sets have none.
void TestForms::paymentAndSignatures_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("payment");
    QTest::addColumn<QStringList>("signatures");

    const QStringList delivery{"ผู้รับของ", "ผู้ส่งของ", "ผู้จัดการ"};
    const QStringList receipt{"ผู้รับของ", "ผู้ส่งของ", "ผู้รับเงิน", "ผู้จัดการ"};
    QTest::newRow("DO8 delivery order without receiver of money") << FormId::DO8 << 1 << 1 << false << delivery;
    QTest::newRow("DO8 receipt with payment block") << FormId::DO8 << 1 << 2 << true << receipt;
    QTest::newRow("DO8 tax invoice") << FormId::DO8 << 2 << 1 << false << delivery;
    QTest::newRow("DO8 receipt tax invoice") << FormId::DO8 << 2 << 2 << true << receipt;
    QTest::newRow("DO8 document set prints neither") << FormId::DO8 << 2 << 0 << false << QStringList();
    QTest::newRow("DO9 receipt") << FormId::DO9 << 2 << 2 << true << receipt;
    QTest::newRow("special receipt") << FormId::DOSpecial << 1 << 2 << true << receipt;
    QTest::newRow("DO2 delivery in two languages") << FormId::DO2 << 1 << 1 << false
        << QStringList{"ผู้รับของ / RECEIVER", "ผู้ส่งของ / SENDER", "ผู้จัดการ"};
    QTest::newRow("DO1 receipt in two languages") << FormId::DO1 << 2 << 2 << true
        << QStringList{"ผู้รับของ / RECEIVER", "ผู้ส่งของ / SENDER", "ผู้รับเงิน / COLLECTION", "ผู้จัดการ"};
    QTest::newRow("DO9s delivery") << FormId::DO9s << 1 << 1 << false << QStringList{"ผู้ส่งของ", "ผู้รับของ"};
    QTest::newRow("DO4s receipt") << FormId::DO4s << 2 << 2 << true << QStringList{"ผู้รับเงิน", "ผู้รับของ"};
    QTest::newRow("RR has no captions") << FormId::RR << 2 << 0 << false << QStringList();
    QTest::newRow("purchase order") << FormId::ORD3 << 5 << 1 << false << QStringList{"ผู้สั่งซื้อ", "ผู้อนุมัติ", "ผู้จัดการ"};
    QTest::newRow("quotation") << FormId::QUO3 << 6 << 1 << false << QStringList{"ผู้เสนอราคา", "ผู้อนุมัติ"};
}

void TestForms::paymentAndSignatures()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(int, kind);
    QFETCH(bool, payment);
    QFETCH(QStringList, signatures);
    const FormContent c = buildContent(form, saleFor(printMode), printMode, kind);
    // The payment block is a list of strings; when it is there, its first entry is the heading and
    // it has five entries in all.
    QCOMPARE(!c.payment.isEmpty(), payment);
    if (payment) {
        QCOMPARE(c.payment.first(), QStringLiteral("ชำระเงินโดย"));
        QCOMPARE(c.payment.size(), 5);
    }
    QCOMPARE(signatureCaptions(c), signatures);
    const QStringList texts = allPageTexts(formPages(c));
    // One payment option must appear on the pages exactly when the block is expected, so a block
    // that is in the content but never reaches the page fails here.
    QCOMPARE(texts.contains(QStringLiteral("(  ) เงินสด")), payment);
    for (const QString &s : signatures)
        QVERIFY2(texts.contains(s), qPrintable(s));
}

// Forms whose first column is a code show the flat sale's codes P001 and P002, and numbered forms
// show 1 and 2. Only DOSpecial drops the discount column, and it has no code column at all.
void TestForms::firstColumn_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("firstCells");
    QTest::addColumn<bool>("discountColumn");

    const QStringList codes{"P001", "P002"};
    const QStringList numbers{"1", "2"};
    QTest::newRow("DO8 product code") << FormId::DO8 << "รหัสสินค้า" << "" << codes << true;
    QTest::newRow("DO9 line number") << FormId::DO9 << "ลำดับที่" << "" << numbers << true;
    QTest::newRow("DO9s short code heading") << FormId::DO9s << "รหัส" << "" << codes << true;
    QTest::newRow("DO4s numbered") << FormId::DO4s << "ลำดับ" << "" << numbers << true;
    QTest::newRow("DO2 code in two languages") << FormId::DO2 << "รหัสสินค้า" << "PRODUCT_CODE" << codes << true;
    QTest::newRow("DO1 number in two languages") << FormId::DO1 << "ที่" << "NO." << numbers << true;
    QTest::newRow("special numbered without code or discount") << FormId::DOSpecial << "ลำดับที่" << "" << numbers << false;
    QTest::newRow("purchase order code") << FormId::ORD3 << "รหัสสินค้า" << "" << codes << true;
    QTest::newRow("quotation code") << FormId::QUO3 << "รหัสสินค้า" << "" << codes << true;
}

void TestForms::firstColumn()
{
    QFETCH(FormId, form);
    QFETCH(QString, heading);
    QFETCH(QString, english);
    QFETCH(QStringList, firstCells);
    QFETCH(bool, discountColumn);
    // The quotation is built in mode 6 and every other form in mode 1, always from the flat sale.
    const FormContent c = buildContent(form, flatSale(), form == FormId::QUO3 ? 6 : 1, 1);
    QCOMPARE(c.columns.first().heading, heading);
    QCOMPARE(c.columns.first().english, english);
    QStringList cells;
    for (const LineRow &r : c.lines)
        cells << (c.columns.first().column == Column::LineNo ? r.lineNo : r.code);
    QCOMPARE(cells, firstCells);
    bool hasDiscount = false, hasCode = false;
    for (const ColumnHeading &h : c.columns)
        hasDiscount = hasDiscount || h.column == Column::Discount, hasCode = hasCode || h.column == Column::Code;
    QCOMPARE(hasDiscount, discountColumn);
    if (form == FormId::DOSpecial)
        QVERIFY(!hasCode);
    // The heading and the cells are searched for on the first page only, which holds both lines of
    // the flat sale.
    const Printing::Page page = formPages(c).first();
    QVERIFY(page.hasText(heading));
    for (const QString &cell : firstCells)
        QVERIFY(page.hasText(cell));
}

// attrib and attrib2 are written into the first line of the flat sale. On the long forms each
// detail gets its own row under the name, and a lone attrib2 still takes a third row behind an
// empty first detail. On DO9s, DO4s and DO2 the attrib is appended to the name after a space,
// attrib2 is not shown and no detail rows follow; the DO1 row, with only attrib2, gets none
// either.
void TestForms::detailRows_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("attrib");
    QTest::addColumn<QString>("attrib2");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("details");

    QTest::newRow("DO8 plain line one row") << FormId::DO8 << "" << "" << "พัดลมตั้งพื้น" << QStringList();
    QTest::newRow("DO8 serial number two rows") << FormId::DO8 << "SN 4411" << "" << "พัดลมตั้งพื้น" << QStringList{"SN 4411"};
    QTest::newRow("DO8 both details three rows") << FormId::DO8 << "SN 4411" << "สีขาว" << "พัดลมตั้งพื้น" << QStringList{"SN 4411", "สีขาว"};
    QTest::newRow("DO8 second detail alone still three rows") << FormId::DO8 << "" << "สีขาว" << "พัดลมตั้งพื้น" << QStringList{"", "สีขาว"};
    QTest::newRow("DO9 both details") << FormId::DO9 << "SN 1" << "รุ่น A" << "พัดลมตั้งพื้น" << QStringList{"SN 1", "รุ่น A"};
    QTest::newRow("special both details") << FormId::DOSpecial << "SN 1" << "รุ่น A" << "พัดลมตั้งพื้น" << QStringList{"SN 1", "รุ่น A"};
    QTest::newRow("RR both details") << FormId::RR << "SN 1" << "รุ่น A" << "พัดลมตั้งพื้น" << QStringList{"SN 1", "รุ่น A"};
    QTest::newRow("purchase order details") << FormId::ORD3 << "SN 1" << "" << "พัดลมตั้งพื้น" << QStringList{"SN 1"};
    QTest::newRow("DO9s serial in the name cell") << FormId::DO9s << "SN 4411" << "สีขาว" << "พัดลมตั้งพื้น SN 4411" << QStringList();
    QTest::newRow("DO4s serial in the name cell") << FormId::DO4s << "SN 4411" << "" << "พัดลมตั้งพื้น SN 4411" << QStringList();
    QTest::newRow("DO2 serial in the name cell") << FormId::DO2 << "SN 4411" << "สีขาว" << "พัดลมตั้งพื้น SN 4411" << QStringList();
    QTest::newRow("DO1 no serial") << FormId::DO1 << "" << "สีขาว" << "พัดลมตั้งพื้น" << QStringList();
}

void TestForms::detailRows()
{
    QFETCH(FormId, form);
    QFETCH(QString, attrib);
    QFETCH(QString, attrib2);
    QFETCH(QString, name);
    QFETCH(QStringList, details);
    DocumentData d = flatSale();
    d.lines.first().attrib = attrib;
    d.lines.first().attrib2 = attrib2;
    // RR needs VAT mode 2 and kind 0 as a document set; every other form is a flat-sale delivery
    // order.
    const FormContent c = buildContent(form, d, form == FormId::RR ? 2 : 1, form == FormId::RR ? 0 : 1);
    QCOMPARE(c.lines.first().name, name);
    QCOMPARE(c.lines.first().details, details);

    // The band grows a row per detail: the second line starts that much lower.
    const Printing::Page page = formPages(c).first();
    const auto *first = page.findText(c.lines.at(0).amount);
    const auto *second = page.findText(c.lines.at(1).amount);
    QVERIFY(first && second);
    // Measures the line pitch in rows: the distance between the two amount cells divided by one
    // amount's height. With two details, for example, the second amount sits three rows lower, so
    // the rounded quotient is 3.
    const double rows = (second->box.top() - first->box.top()) / first->box.height();
    QCOMPARE(qRound(rows), 1 + int(details.size()));
    // Empty details take a row but have no text to search for.
    for (const QString &detail : details)
        if (!detail.isEmpty())
            QVERIFY(page.hasText(detail));
}

void TestForms::linesInEntryOrder()
{
    DocumentData d = flatSale();
    std::swap(d.lines[0], d.lines[1]); // as an engine may return them
    // The content must come back with P001, line number 1, first, even though the input list now
    // starts with P002.
    const FormContent c = buildContent(FormId::DO9, d, 1, 1);
    QCOMPARE(c.lines.at(0).code, QStringLiteral("P001"));
    QCOMPARE(c.lines.at(0).lineNo, QStringLiteral("1"));
    QCOMPARE(c.lines.at(1).code, QStringLiteral("P002"));
    // The order holds on paper too: the first product's name is printed above the second's.
    const Printing::Page page = formPages(c).first();
    QVERIFY(page.findText(QStringLiteral("พัดลมตั้งพื้น"))->box.top()
            < page.findText(QStringLiteral("ปลั๊กพ่วง"))->box.top());
}

// The rows show the split: four letters, one digit, then the remaining digits, joined with
// hyphens, with a trailing space from a padded field dropped first.
void TestForms::numberSplit_data()
{
    QTest::addColumn<QString>("invNo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sale number") << "SALE1000123" << "SALE-1-000123";
    QTest::newRow("purchase order number") << "TORD5000007" << "TORD-5-000007";
    QTest::newRow("padded field") << "SALE2000045 " << "SALE-2-000045";
}

void TestForms::numberSplit()
{
    QFETCH(QString, invNo);
    QFETCH(QString, shown);
    // Checked first as a plain function, then as it reaches the DO8 content and its first page.
    QCOMPARE(splitDocumentNumber(invNo), shown);
    DocumentData d = flatSale();
    d.header.invNo = invNo;
    const FormContent c = buildContent(FormId::DO8, d, 1, 1);
    QCOMPARE(c.number, shown);
    QVERIFY(formPages(c).first().hasText(shown));
}

// prnTop is the user's top offset in millimetres, and top and bottom are the expected margins. On
// the long forms the bottom starts at 12.5 and shrinks by the top offset but never goes below
// zero: 5 gives 7.5 and 20 gives 0. The offset is held between 0 and 50, so 80 becomes 50 and -4
// becomes 0 with a bottom of 12.5. Half-page forms start from 22, so top 5 gives 17 and top 30
// gives 0, and DO2 keeps a fixed bottom of 9.9.
void TestForms::margins_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<double>("prnTop");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    QTest::newRow("long form top 5 bottom 7.5") << FormId::DO8 << 5.0 << 5.0 << 7.5;
    QTest::newRow("long form top 0") << FormId::DO9 << 0.0 << 0.0 << 12.5;
    QTest::newRow("long form large top keeps bottom at zero") << FormId::DO8 << 20.0 << 20.0 << 0.0;
    QTest::newRow("offset beyond range held at 50") << FormId::QUO3 << 80.0 << 50.0 << 0.0;
    QTest::newRow("negative offset held at 0") << FormId::ORD3 << -4.0 << 0.0 << 12.5;
    QTest::newRow("half form top 5") << FormId::DO9s << 5.0 << 5.0 << 17.0;
    QTest::newRow("half form top 30 bottom zero") << FormId::DO4s << 30.0 << 30.0 << 0.0;
    QTest::newRow("bilingual form fixed bottom") << FormId::DO2 << 5.0 << 5.0 << 9.9;
}

void TestForms::margins()
{
    QFETCH(FormId, form);
    QFETCH(double, prnTop);
    QFETCH(double, top);
    QFETCH(double, bottom);
    DocumentData d = flatSale();
    d.settings.prnTop = prnTop;
    // A fixed left offset of 3 checks that prnLeft moves the content's left edge by exactly that
    // much.
    d.settings.prnLeft = 3;
    // The quotation and purchase order get their own print modes but are still built from the flat
    // sale.
    const FormContent c = buildContent(form, d, form == FormId::QUO3 ? 6 : form == FormId::ORD3 ? 5 : 1, 1);
    QCOMPARE(c.margins.top, top);
    QCOMPARE(c.margins.bottom, bottom);
    const Printing::Page page = formPages(c).first();
    const QRectF content = page.content();
    QCOMPARE(content.top(), top);
    QCOMPARE(content.left(), 3.0);
    // The bottom margin on the page is the paper height less the content bottom, compared with a
    // small tolerance for floating-point subtraction.
    QVERIFY(qAbs(page.paper().sizeMm().height() - content.bottom() - bottom) < 1e-9);
}

// line1 picks the paper: 1 is plain paper and 0 is pre-printed stationery. DO8 on plain paper
// draws frames and prints captions and a title. On pre-printed paper DO8 and DO9s drop frames and
// captions but keep the title, and DO2 keeps its captions as well. A document set, RR included,
// prints no frames, no captions and no title.
void TestForms::stationery_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<bool>("title");

    QTest::newRow("DO8 plain paper") << FormId::DO8 << "1" << 2 << true << true << true;
    QTest::newRow("DO8 pre-printed") << FormId::DO8 << "0" << 2 << false << false << true;
    QTest::newRow("DO8 document set on plain paper") << FormId::DO8 << "1" << 0 << false << false << false;
    QTest::newRow("DO9s pre-printed") << FormId::DO9s << "0" << 1 << false << false << true;
    QTest::newRow("DO2 pre-printed keeps captions") << FormId::DO2 << "0" << 1 << false << true << true;
    QTest::newRow("RR has no fixed captions") << FormId::RR << "1" << 0 << false << false << false;
}

void TestForms::stationery()
{
    QFETCH(FormId, form);
    QFETCH(QString, line1);
    QFETCH(int, kind);
    QFETCH(bool, frames);
    QFETCH(bool, captions);
    QFETCH(bool, title);
    DocumentData d = vatSale();
    d.settings.line1 = line1;
    // Always VAT mode 2, so every row prints the seller's tax id line checked below.
    const FormContent c = buildContent(form, d, 2, kind);
    QCOMPARE(c.frames, frames);
    // Three captions stand for the whole set: the date caption, the first column heading and the
    // grand-total caption must be all present or all absent.
    QCOMPARE(!c.dateCaption.isEmpty(), captions);
    QCOMPARE(!c.columns.first().heading.isEmpty(), captions);
    QCOMPARE(!c.total(TotalRole::Grand)->caption.isEmpty(), captions);
    QCOMPARE(!c.title.isEmpty(), title);

    const Printing::Page page = formPages(c).first();
    QCOMPARE(page.count<Printing::FrameItem>() > 0, frames);
    QCOMPARE(page.hasText(QStringLiteral("เลขที่")), captions);
    QCOMPARE(page.hasText(QStringLiteral("รวมเงินทั้งสิ้น")), captions);
    // Company block, data and amounts are always there.
    QVERIFY(page.hasText(d.settings.name));
    QVERIFY(page.hasText(QStringLiteral("SALE-2-000045")));
    QVERIFY(page.hasText(QStringLiteral("ร้านสมใจการค้า")));
    QVERIFY(page.hasText(QStringLiteral("364.82")));
    QVERIFY(page.hasText(QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567")));
    // On pre-printed DO8 the acknowledgement note counts as a caption and must not be printed.
    if (form == FormId::DO8 && !captions)
        QVERIFY(!page.hasText(QStringLiteral("** ได้รับสินค้าตามรายการข้างบนนี้แล้ว")));
}

// printDay 1 prints the sample's due date; 0 blanks the date while the caption stays.
void TestForms::dueDate_data()
{
    QTest::addColumn<QString>("printDay");
    QTest::addColumn<QString>("due");
    QTest::newRow("due date printed") << "1" << "14/04/2567";
    QTest::newRow("due date left out, caption kept") << "0" << "";
}

void TestForms::dueDate()
{
    QFETCH(QString, printDay);
    QFETCH(QString, due);
    DocumentData d = flatSale();
    d.settings.printDay = printDay;
    const FormContent c = buildContent(FormId::DO8, d, 1, 1);
    QCOMPARE(c.due, due);
    QCOMPARE(c.dueCaption, QStringLiteral("วันครบกำหนด"));
    const Printing::Page page = formPages(c).first();
    QVERIFY(page.hasText(QStringLiteral("วันครบกำหนด")));
    // The date itself appears on the page only when the content holds one.
    QCOMPARE(page.hasText(QStringLiteral("14/04/2567")), !due.isEmpty());
}

// line4 switches the logo. DO8 hides it only for "0", so an empty setting still shows it, while
// the purchase order shows it only for "1".
void TestForms::logo_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("line4");
    QTest::addColumn<bool>("shown");
    QTest::newRow("DO8 logo on") << FormId::DO8 << "1" << true;
    QTest::newRow("DO8 logo off") << FormId::DO8 << "0" << false;
    QTest::newRow("DO8 any value but 0 shows it") << FormId::DO8 << "" << true;
    QTest::newRow("purchase order needs 1") << FormId::ORD3 << "" << false;
    QTest::newRow("quotation logo on") << FormId::QUO3 << "1" << true;
    QTest::newRow("DO2 logo on") << FormId::DO2 << "1" << true;
}

void TestForms::logo()
{
    QFETCH(FormId, form);
    QFETCH(QString, line4);
    QFETCH(bool, shown);
    DocumentData d = flatSale();
    d.settings.line4 = line4;
    // Every row has logo bytes, so line4 alone decides whether a picture is drawn.
    d.settings.logo = pngLogo();
    const FormContent c = buildContent(form, d, 1, 1);
    const Printing::Page page = formPages(c).first();
    QCOMPARE(page.count<Printing::PictureItem>(), shown ? 1 : 0);
    const auto *name = page.findText(d.settings.name);
    QVERIFY(name);
    // The company name moves right of the picture.
    QCOMPARE(name->box.left() > page.content().left() + 15, shown);
    // Nothing runs through the picture, and no field moves for it: on
    // pre-printed paper the fields have fixed spots.
    for (const Printing::PictureItem *pic : page.all<Printing::PictureItem>())
        for (const Printing::TextItem *t : page.texts())
            QVERIFY2(!t->box.intersects(pic->box), qPrintable(t->text));
    // The same document is built again without logo bytes, giving the position each field has when
    // no picture is drawn.
    d.settings.logo.clear();
    const Printing::Page without = formPages(buildContent(form, d, 1, 1)).first();
    // The document number, party name and first line amount must start at the same point with and
    // without the logo; both lookups use the first build's strings.
    for (const QString &field : {c.number, c.partyName, c.lines.first().amount})
        QCOMPARE(page.findText(field)->box.topLeft(), without.findText(field)->box.topLeft());
}

// lines is the number of dotted lines expected on the first page: four for a receipt and three for
// a delivery form, one per signature. DO8 on pre-printed paper has none, while the bilingual forms
// keep theirs.
void TestForms::signatureLines_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lines");

    QTest::newRow("DO8 plain paper") << FormId::DO8 << "1" << 2 << 4;
    QTest::newRow("DO8 pre-printed has none") << FormId::DO8 << "0" << 2 << 0;
    QTest::newRow("DO2 pre-printed keeps the lines") << FormId::DO2 << "0" << 1 << 3;
    QTest::newRow("DO1 pre-printed receipt keeps the lines") << FormId::DO1 << "0" << 2 << 4;
}

// Signature lines are the footer's only dotted lines.
void TestForms::signatureLines()
{
    QFETCH(FormId, form);
    QFETCH(QString, line1);
    QFETCH(int, kind);
    QFETCH(int, lines);
    DocumentData d = vatSale();
    d.settings.line1 = line1;
    const Printing::Page page = formPages(buildContent(form, d, 2, kind)).first();
    int dotted = 0;
    for (const Printing::LineItem *l : page.all<Printing::LineItem>())
        dotted += l->style == Printing::LineStyle::Dotted ? 1 : 0;
    QCOMPARE(dotted, lines);
}

// The rows cover receipts, tax invoices and a document set, so the payment block, the tax rows and
// the document set layout all meet long text.
void TestForms::longTextsAreNotCut_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");

    QTest::newRow("DO8 receipt tax invoice") << FormId::DO8 << 2 << 2;
    QTest::newRow("special receipt") << FormId::DOSpecial << 1 << 2;
    QTest::newRow("special tax invoice") << FormId::DOSpecial << 2 << 1;
    QTest::newRow("RR document set") << FormId::RR << 2 << 0;
    QTest::newRow("DO2 receipt") << FormId::DO2 << 2 << 2;
    QTest::newRow("DO4s receipt") << FormId::DO4s << 1 << 2;
}

// A long name wraps in its cell, pushing the rows under it down; other
// fields and the payment block fit their boxes.
void TestForms::longTextsAreNotCut()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(int, kind);
    DocumentData d = saleFor(printMode);
    // The first line gets a very long product name, a serial and seven-digit prices, and the party
    // a long name and address, to push the cells past their usual widths.
    const QString name = QStringLiteral("เครื่องปั่นน้ำผลไม้ไฟฟ้าอเนกประสงค์ความเร็วสูงพร้อมโถแก้วทนความร้อนและใบมีดสแตนเลส");
    d.lines.first().proName = name;
    d.lines.first().attrib = QStringLiteral("SN 4411-2567");
    d.lines.first().unitPrice = 1234567.25;
    d.lines.first().price = 2469134.5;
    d.header.custName = QStringLiteral("ห้างหุ้นส่วนจำกัด ทวีทรัพย์ค้าวัสดุก่อสร้างและเครื่องมือช่าง");
    d.party.add1 = QStringLiteral("88/12 หมู่ 4 ถนนเพชรเกษม ตำบลอ้อมน้อย อำเภอกระทุ่มแบน");
    const FormContent c = buildContent(form, d, printMode, kind);
    const Printing::Page page = formPages(c).first();

    // Text items that do not wrap must fit their box: the measured width of the text in its font
    // may not exceed the box width, allowing 1e-6 for rounding.
    for (const Printing::TextItem *t : page.texts()) {
        if (!t->wordWrap)
            QVERIFY2(Printing::textWidthMm(t->text, t->font) <= t->box.width() + 1e-6, qPrintable(t->text));
    }
    // The name comes back whole, in more than one row, and the detail row
    // and the next line follow under it.
    const Printing::TextItem *amount = page.findText(c.lines.at(0).amount);
    const Printing::TextItem *next = page.findText(c.lines.at(1).amount);
    QVERIFY(amount && next);
    QString joined;
    int nameRows = 0;
    for (const Printing::TextItem *t : page.texts()) {
        // A name row is any text item whose top lies in the first line's band, from its amount row
        // down to just above the next line's amount, and whose left edge matches the name's first
        // part.
        if (t->box.top() >= amount->box.top() - 1e-6 && t->box.top() < next->box.top() - 1e-6
            && t->box.left() == page.findTextContaining(QStringLiteral("เครื่องปั่น"))->box.left()) {
            joined += t->text;
            ++nameRows;
        }
    }
    QVERIFY(nameRows > 1);
    // Spaces are removed on both sides, so row breaks at spaces do not affect the comparison of
    // the rebuilt name.
    QCOMPARE(joined.remove(QLatin1Char(' ')), QString(c.lines.first().name).remove(QLatin1Char(' ')));
    const int rows = nameRows + int(c.lines.first().details.size());
    // The band must be as many rows tall as the name rows plus the detail rows: three name rows
    // and one detail put the next amount four rows lower.
    QCOMPARE(qRound((next->box.top() - amount->box.top()) / amount->box.height()), rows);
}

void TestForms::addresses()
{
    DocumentData d = flatSale();
    d.settings.fax.clear();
    // With the company fax cleared, the company contacts line holds only phone and email.
    FormContent c = buildContent(FormId::DO8, d, 1, 1);
    QCOMPARE(c.companyAddress, QStringLiteral("99 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110"));
    QCOMPARE(c.companyContacts, QStringLiteral("Tel. 02-123-4567 Email : shop@example.com"));
    // DO8 splits the party address over two lines and puts the party's phone and fax on the
    // second.
    QCOMPARE(c.partyAddress, (QStringList{QStringLiteral("12/3 ถนนพหลโยธิน แขวงจตุจักร"),
                                          QStringLiteral("กรุงเทพฯ 10900 Tel. 081-234-5678 Fax. 02-999-0000")}));
    c = buildContent(FormId::DO2, d, 1, 1);
    // DO2 puts the party address on one line and leaves the party's fax out.
    QCOMPARE(c.partyAddress, QStringList{QStringLiteral("12/3 ถนนพหลโยธิน แขวงจตุจักร กรุงเทพฯ 10900 Tel. 081-234-5678")});
    // The quotation names the party as buyer and leaves the note as a bare prefix; the purchase
    // order below names the party as seller and adds its delivery request to the note.
    c = buildContent(FormId::QUO3, quotation(0), 6, 1);
    QCOMPARE(c.partyAddress, (QStringList{QStringLiteral("12/3 ถนนพหลโยธิน แขวงจตุจักร"),
                                          QStringLiteral("กรุงเทพฯ Tel. 081-234-5678")}));
    QCOMPARE(c.partyNameCaption, QStringLiteral("ผู้ซื้อ"));
    QCOMPARE(c.partyCodeCaption, QStringLiteral("รหัสผู้ซื้อ"));
    QCOMPARE(c.note, QStringLiteral("** "));
    c = buildContent(FormId::ORD3, purchaseOrder(), 5, 1);
    QCOMPARE(c.partyNameCaption, QStringLiteral("ผู้ขาย"));
    QCOMPARE(c.partyCodeCaption, QStringLiteral("รหัสผู้ขาย"));
    QCOMPARE(c.note, QStringLiteral("** โปรดจัดส่งสินค้าตามรายการข้างต้น"));
    // Without a company tax id the company tax id field is simply empty, while a party with no id
    // shows a dash, as fullTaxInvoice checks.
    d.settings.taxId.clear();
    c = buildContent(FormId::DO8, d, 1, 1);
    QCOMPARE(c.companyTaxId, QString());
}

// custDisc replaces the header's bill discount on DO9s. The rows expect the discount and
// after-discount rows only when it is non-zero, and the tax row only on a VAT sale.
void TestForms::halfFormTotals_data()
{
    QTest::addColumn<int>("printMode");
    QTest::addColumn<double>("custDisc");
    QTest::addColumn<bool>("discountRow");
    QTest::addColumn<bool>("taxRow");
    QTest::newRow("flat sale without discount prints neither") << 1 << 0.0 << false << false;
    QTest::newRow("flat sale with discount") << 1 << 4.0 << true << false;
    QTest::newRow("vat sale prints tax") << 2 << 0.0 << false << true;
}

void TestForms::halfFormTotals()
{
    QFETCH(int, printMode);
    QFETCH(double, custDisc);
    QFETCH(bool, discountRow);
    QFETCH(bool, taxRow);
    DocumentData d = saleFor(printMode);
    d.header.custDisc = custDisc;
    const FormContent c = buildContent(FormId::DO9s, d, printMode, 1);
    QCOMPARE(!c.total(TotalRole::Discount)->caption.isEmpty(), discountRow);
    QCOMPARE(!c.total(TotalRole::AfterDiscount)->amount.isEmpty(), discountRow);
    QCOMPARE(!c.total(TotalRole::Tax)->caption.isEmpty(), taxRow);
    // Half-page forms never print the amount in words, and their company contacts start with the
    // phone.
    QVERIFY(c.words.isEmpty());
    QVERIFY(c.companyContacts.startsWith(QStringLiteral("Tel. ")));
    const Printing::Page page = formPages(c).first();
    // The paper is half letter: 215.9 by 139.7 mm, which is 8.5 by 5.5 inches.
    QCOMPARE(page.paper().sizeMm(), QSizeF(215.9, 139.7));
    QCOMPARE(page.hasText(QStringLiteral("ภาษี [VAT]")), taxRow);
    QCOMPARE(page.hasText(QStringLiteral("ส่วนลด")), discountRow);
}

// Quotation at 7 percent with no discount: 369.50 plus 25.87 tax (25.865 rounded) gives 395.37.
// Purchase order: 489.50 less 19.58 (4 percent) gives 469.92, with an amount in words and no VAT
// line. absent lists texts that must not appear anywhere, such as the receiver of money and the
// payment heading on a quotation.
void TestForms::pageModel_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("quotation with tax rate taxes seven percent")
        << FormId::QUO3 << 6 << QStringList{"ใบเสนอราคา", "Quotation", "ผู้เสนอราคา", "ภาษี [VAT]", "25.87", "395.37"}
        << QStringList{"ผู้รับเงิน", "ผู้จัดการ", "ชำระเงินโดย"};
    QTest::newRow("purchase order of three lines")
        << FormId::ORD3 << 5
        << QStringList{"ใบสั่งซื้อ", "ORDER", "ผู้สั่งซื้อ", "489.50", "19.58", "469.92",
                       "< สี่ร้อยหกสิบเก้าบาท เก้าสิบสองสตางค์ >", "TORD-5-000007"}
        << QStringList{"ภาษี [VAT]", "ผู้รับเงิน"};
}

void TestForms::pageModel()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    DocumentData d = form == FormId::ORD3 ? purchaseOrder() : quotation(7);
    if (form == FormId::QUO3) {
        // Clearing the quotation's discount makes the tax base the full 369.50, which the expected
        // 25.87 and 395.37 rely on.
        d.header.custDisc = 0;
    }
    const FormContent c = buildContent(form, d, printMode, 1);
    const QStringList texts = allPageTexts(formPages(c));
    for (const QString &t : present)
        QVERIFY2(texts.contains(t), qPrintable(t));
    for (const QString &t : absent)
        QVERIFY2(!texts.contains(t), qPrintable(t));
}

// Both line counts must fill more than one page, since the test requires several pages.
void TestForms::longDocumentRepeatsHeaderAndFooter_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("lines");
    QTest::newRow("DO8 sixty lines") << FormId::DO8 << 60;
    QTest::newRow("DO9s twenty lines") << FormId::DO9s << 20;
}

void TestForms::longDocumentRepeatsHeaderAndFooter()
{
    QFETCH(FormId, form);
    QFETCH(int, lines);
    DocumentData d = vatSale();
    d.lines.clear();
    // Replaces the lines with codes P000, P001 and so on, zero padded to three digits, and names
    // numbered from 1.
    for (int i = 0; i < lines; ++i)
        d.lines << line(i + 1, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("สินค้า %1").arg(i + 1), 1, 10, 0, 7, 10);
    const FormContent c = buildContent(form, d, 2, 1);
    const QList<Printing::Page> pages = formPages(c);
    QVERIFY(pages.size() > 1);
    const QString grand = c.total(TotalRole::Grand)->amount;
    int printedLines = 0;
    for (const Printing::Page &p : pages) {
        QVERIFY(p.hasText(c.title));
        QVERIFY(p.hasText(QStringLiteral("SALE-2-000045")));
        // The title, the number and the grand total are expected on every page, so the header and
        // footer must repeat instead of printing only on the first and last pages.
        QVERIFY(p.hasText(grand));
        for (const LineRow &r : c.lines)
            printedLines += p.hasText(r.code) ? 1 : 0;
        // Nothing runs into the bottom margin.
        QVERIFY(p.bounds().bottom() <= p.content().bottom() + 1e-6);
    }
    QCOMPARE(printedLines, lines);
}

// file names the PDF kept for each row when the directory variable is set; its prefix names the
// paper, letter or the short half page.
void TestForms::pdfPerPaper_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("letter receipt tax invoice") << FormId::DO8 << 2 << 2 << "letter-do8.pdf";
    QTest::newRow("letter numbered tax invoice") << FormId::DO9 << 2 << 1 << "letter-do9.pdf";
    QTest::newRow("short form receipt") << FormId::DO4s << 1 << 2 << "short-do4s.pdf";
    QTest::newRow("short form tax invoice") << FormId::DO9s << 2 << 1 << "short-do9s.pdf";
    QTest::newRow("letter bilingual tax invoice") << FormId::DO2 << 2 << 1 << "letter-do2.pdf";
    QTest::newRow("letter bilingual numbered receipt") << FormId::DO1 << 1 << 2 << "letter-do1.pdf";
    QTest::newRow("special layout tax invoice") << FormId::DOSpecial << 2 << 1 << "letter-special.pdf";
    QTest::newRow("multi-part stationery") << FormId::RR << 2 << 0 << "letter-rr.pdf";
    QTest::newRow("purchase order") << FormId::ORD3 << 5 << 1 << "letter-ord3.pdf";
    QTest::newRow("quotation") << FormId::QUO3 << 6 << 1 << "letter-quo3.pdf";
}

// Every form reaches a PDF whose text layer gives back each text as printed
// (tone marks, sara am and all); VELMORA_FORMS_PDF_DIR keeps the files for a
// person to look at.
void TestForms::pdfPerPaper()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(int, kind);
    QFETCH(QString, file);
    // Modes 5 and 6 take the purchase order and the quotation at rate 0; other modes follow
    // saleFor.
    DocumentData d = printMode == 5 ? purchaseOrder() : printMode == 6 ? quotation(0) : saleFor(printMode);
    // Details with tone marks and a logo put hard Thai text and a picture on every form.
    d.lines.first().attrib = QStringLiteral("SN 4411-2567");
    d.lines.first().attrib2 = QStringLiteral("สีขาว รุ่นตั้งพื้น ผู้ใหญ่ใช้น้ำ");
    d.settings.line4 = QStringLiteral("1");
    d.settings.logo = pngLogo();
    const FormContent c = buildContent(form, d, printMode, kind);
    // PageCollector gathers the pages that layoutForm emits, so they can be passed on as a list.
    Printing::PageCollector pages;
    layoutForm(c, pages);
    QVERIFY(!pages.pages.isEmpty());
    // Any text not recovered from the PDF text layer comes back in missing, and the failure
    // message joins those texts with |.
    const QStringList missing = textsMissingFromPdf(pages.pages, file);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('|'))));
}

// full says whether the form becomes a full tax invoice with seller and buyer tax lines, which the
// rows expect on plain paper (line1 "1") for the listed forms. DO8 on pre-printed paper, a kind 0
// document set and RR stay as they were, without those lines.
void TestForms::fullTaxInvoice_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<bool>("full");
    QTest::newRow("DO8 tax invoice, plain paper") << FormId::DO8 << 1 << "1" << true;
    QTest::newRow("DO9 receipt and tax invoice, plain paper") << FormId::DO9 << 2 << "1" << true;
    QTest::newRow("DO2 bilingual, plain paper") << FormId::DO2 << 1 << "1" << true;
    QTest::newRow("DO9s half letter, plain paper") << FormId::DO9s << 1 << "1" << true;
    QTest::newRow("DOSpecial, plain paper") << FormId::DOSpecial << 1 << "1" << true;
    QTest::newRow("DO8 on pre-printed stationery stays as it was") << FormId::DO8 << 1 << "0" << false;
    QTest::newRow("document set stays as it was") << FormId::DO8 << 0 << "1" << false;
    QTest::newRow("RR stationery stays as it was") << FormId::RR << 1 << "1" << false;
}

void TestForms::fullTaxInvoice()
{
    QFETCH(FormId, form);
    QFETCH(int, kind);
    QFETCH(QString, line1);
    QFETCH(bool, full);
    DocumentData d = vatSale();
    d.settings.line1 = line1;
    // Seller branch 00003 and buyer branch 00000 show both ways of printing a branch: a numbered
    // branch for the seller and, for 00000, the head-office wording for the buyer.
    d.settings.branch = QStringLiteral("00003");
    d.header.custCard = QStringLiteral("1103702071811");
    d.party.branch = QStringLiteral("00000");
    const FormContent c = buildContent(form, d, 2, kind);
    const QStringList texts = allPageTexts(formPages(c));
    // Matches by substring, because tax lines and addresses are parts of longer printed strings.
    const auto has = [&](const QString &part) {
        for (const QString &t : texts)
            if (t.contains(part))
                return true;
        return false;
    };
    const QString sellerTax = QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105551234567  สาขาที่ 00003");
    const QString buyerTax = QStringLiteral("เลขประจำตัวผู้เสียภาษีของผู้ซื้อ  1103702071811  สำนักงานใหญ่");
    QCOMPARE(has(sellerTax), full);
    QCOMPARE(has(buyerTax), full);
    if (!full)
        return;
    // Every item a full tax invoice must carry: the words "tax invoice", the
    // seller's and the buyer's name, address, tax ID and branch, the number,
    // the date, the goods with quantity and value, and the VAT apart.
    QVERIFY(has(QStringLiteral("ใบกำกับภาษี")));
    for (const QString &t : {d.settings.name, QStringLiteral("99 ถนนสุขุมวิท"), d.header.custName,
                             QStringLiteral("12/3 ถนนพหลโยธิน"), QStringLiteral("SALE-2-000045"),
                             QStringLiteral("15/03/2567"), QStringLiteral("หม้อหุงข้าว"), QStringLiteral("กาต้มน้ำ"),
                             QStringLiteral("300.00"), QStringLiteral("23.87"), QStringLiteral("364.82")})
        QVERIFY2(has(t), qPrintable(t));
    // Here total() is null-checked before its amount is read.
    QVERIFY(c.total(TotalRole::Tax) && !c.total(TotalRole::Tax)->amount.isEmpty());

    // A party without a tax ID shows that it has none rather than nothing.
    d.header.custCard.clear();
    d.party.branch.clear();
    // With both the buyer's card number and branch cleared, a dash follows the caption.
    QCOMPARE(buildContent(form, d, 2, kind).partyTaxId, QStringLiteral("เลขประจำตัวผู้เสียภาษีของผู้ซื้อ  -"));
}

// The file names are only used when the directory variable is set.
void TestForms::originalAndCopy_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<QString>("file");
    QTest::newRow("DO8") << FormId::DO8 << "full-tax-invoice-do8.pdf";
    QTest::newRow("DO2 bilingual") << FormId::DO2 << "full-tax-invoice-do2.pdf";
    QTest::newRow("DO9s half letter") << FormId::DO9s << "full-tax-invoice-do9s.pdf";
}

void TestForms::originalAndCopy()
{
    QFETCH(FormId, form);
    QFETCH(QString, file);
    DocumentData d = vatSale();
    d.header.custCard = QStringLiteral("1103702071811");
    d.party.branch = QStringLiteral("00000");
    d.settings.branch = QStringLiteral("00003");
    const FormContent c = buildContent(form, d, 2, 1);
    // Two contents come back, the original first and the copy second, and each is laid out as a
    // whole form.
    const QList<FormContent> both = Forms::originalAndCopy(c);
    QCOMPARE(both.size(), 2);
    const QStringList original = allPageTexts(formPages(both.at(0)));
    const QStringList copy = allPageTexts(formPages(both.at(1)));
    // The original carries its own mark and not the copy mark, and the copy carries the copy mark.
    QVERIFY(original.contains(QStringLiteral("ต้นฉบับ")));
    QVERIFY(!original.contains(QStringLiteral("สำเนา")));
    QVERIFY(copy.contains(QStringLiteral("สำเนา")));
    // Apart from the mark the copy is the original.
    QStringList a = original, b = copy;
    // removeAll drops each mark from its list, so the remaining texts must match exactly and in
    // the same order.
    a.removeAll(QStringLiteral("ต้นฉบับ"));
    b.removeAll(QStringLiteral("สำเนา"));
    QCOMPARE(a, b);
    // A form printed alone carries no mark.
    QVERIFY(!allPageTexts(formPages(c)).contains(QStringLiteral("สำเนา")));

    // Writing the PDF is optional: with the variable unset the test ends after the text checks.
    const QString keep = qEnvironmentVariable("VELMORA_FORMS_PDF_DIR");
    if (keep.isEmpty())
        return;
    QString error;
    // PageProducer wraps a callback that lays out the original and then the copy into the same
    // sink, so both land in one PDF named after the row, titled with the form's title; any write
    // error becomes the failure message.
    QVERIFY2(Printing::writePdf(Printing::PageProducer([&](Printing::PageSink &s) {
                                    for (const FormContent &one : both)
                                        layoutForm(one, s);
                                }),
                                QDir(keep).filePath(file), c.title, &error),
             qPrintable(error));
}

// printed says whether a PromptPay QR block should appear. The rows expect it on every credit VAT
// tax invoice form listed, whether the id is a phone number or a 13-digit tax id. A cash term, a
// kind 2 receipt, a document set, a flat-rate sale or an empty id each give none.
void TestForms::promptPay_data()
{
    QTest::addColumn<FormId>("form");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("promptPayId");
    QTest::addColumn<bool>("printed");

    const QString id = QStringLiteral("0812345678");
    QTest::newRow("credit tax invoice, long form") << FormId::DO8 << 2 << 1 << "30 ว." << id << true;
    QTest::newRow("credit tax invoice, numbered long form") << FormId::DO9 << 2 << 1 << "30 ว." << id << true;
    QTest::newRow("credit tax invoice, half page") << FormId::DO9s << 2 << 1 << "1 ด." << id << true;
    QTest::newRow("credit tax invoice, numbered half page") << FormId::DO4s << 2 << 1 << "1 ด." << id << true;
    QTest::newRow("credit tax invoice, bilingual") << FormId::DO2 << 2 << 1 << "30 ว." << id << true;
    QTest::newRow("credit tax invoice, bilingual numbered") << FormId::DO1 << 2 << 1 << "30 ว." << id << true;
    QTest::newRow("credit tax invoice, layout 7") << FormId::DOSpecial << 2 << 1 << "30 ว." << id << true;
    QTest::newRow("tax id as promptpay") << FormId::DO8 << 2 << 1 << "30 ว." << "0105536000313" << true;
    QTest::newRow("cash tax invoice is paid at the counter") << FormId::DO8 << 2 << 1 << "สด" << id << false;
    QTest::newRow("receipt is already paid") << FormId::DO8 << 2 << 2 << "30 ว." << id << false;
    QTest::newRow("document set") << FormId::RR << 2 << 0 << "30 ว." << id << false;
    QTest::newRow("flat-rate delivery order") << FormId::DO8 << 1 << 1 << "30 ว." << id << false;
    QTest::newRow("no promptpay id") << FormId::DO8 << 2 << 1 << "30 ว." << "" << false;
}

void TestForms::promptPay()
{
    QFETCH(FormId, form);
    QFETCH(int, printMode);
    QFETCH(int, kind);
    QFETCH(QString, term);
    QFETCH(QString, promptPayId);
    QFETCH(bool, printed);

    DocumentData d = saleFor(printMode);
    // custCre holds the credit term, so a cash term is enough to turn the block off.
    d.header.custCre = term;
    d.settings.promptPay = promptPayId;
    const FormContent c = buildContent(form, d, printMode, kind);
    const QList<Printing::Page> pages = formPages(c);
    // The same document without an id is the baseline: the block must not change the page count,
    // and when it is not printed the first page must match it text for text and hold no barcode.
    DocumentData without = d;
    without.settings.promptPay.clear();
    const QList<Printing::Page> before = formPages(buildContent(form, without, printMode, kind));
    QCOMPARE(pages.size(), before.size());
    if (!printed) {
        QVERIFY(!c.promptPay);
        QCOMPARE(pages.first().textStrings(), before.first().textStrings());
        QCOMPARE(pages.first().count<Printing::BarcodeItem>(), 0);
        return;
    }
    // The grand total of the VAT sale, 364.82, as the payload carries it.
    const QString payload = Text::PromptPay::payload(promptPayId, Text::Money::parse(QStringLiteral("364.82"))).value();
    QVERIFY(c.promptPay);
    QCOMPARE(c.promptPay->payload, payload);
    const Printing::Page &page = pages.first();
    QCOMPARE(page.count<Printing::BarcodeItem>(), 1);
    QVERIFY(page.hasText(QStringLiteral("364.82 บาท")));
    QVERIFY(page.hasText(Text::Messages::PromptPayScan));
    // PromptPayCheck::itemsOverQr must report nothing for this page.
    QCOMPARE(PromptPayCheck::itemsOverQr(page), QStringList());
    // Everything the form printed before is still there, and nothing left the paper.
    for (const QString &t : before.first().textStrings())
        QVERIFY2(page.hasText(t), qPrintable(t));
    QVERIFY(page.setup.paper.sizeMm().height() >= page.bounds().bottom());
    // Decoding the printed QR must return exactly the one expected payload.
    QCOMPARE(PromptPayCheck::decodedQr(page), QStringList{payload});
}

// QTEST_MAIN supplies main(), which creates the application object and runs every test slot of
// TestForms; the moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
