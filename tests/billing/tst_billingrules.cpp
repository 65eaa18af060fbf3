/*
 * Unit tests for the billing rules that turn note data into text and printed pages: date and key
 * formatting, filter checks, captions, amount rounding, payment parsing, and the content and
 * layout of billing notes, receipts and reports. Shared fixtures build one note with three
 * documents and one business settings record. Form tests pass these through a content builder and
 * then a page builder, and check the pages by text lookup and vertical position. Dates are
 * day/month/year in the Buddhist era, so 2543 is the calendar year 2000.
 */
#include "billing/billingforms.h"
#include "common/promptpaycheck.h"
#include "billing/billingrules.h"
#include "billing/messages.h"
#include "text/messages.h"
#include "text/promptpay.h"
#include "text/thaitext.h"

#include <QTest>

using namespace Billing;
using Text::Money;

namespace {

// Dereferences the parse result without a check, so callers must pass text that parses as money;
// every fixture uses plain decimal literals.
Money baht(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Builds a note whose row amount, 1250.5, equals the sum of its three documents (1000 + 200.25 +
// 50.25), so form totals and the row agree.
Note threeDocuments()
{
    Note n;
    n.row = NoteRow{QStringLiteral("04205100012"), QStringLiteral("00012"), QStringLiteral("ร้านสมศักดิ์การค้า"), 3,
                    baht("1250.5")};
    // Index i gives invoice SALE1000001 to SALE1000003, invoice date 0(i+1)/04/2542 and due date
    // 0(i+3)/05/2542, so the due dates are 03/05, 04/05 and 05/05.
    const char *amounts[] = {"1000", "200.25", "50.25"};
    for (int i = 0; i < 3; ++i) {
        NoteDocument d;
        d.invNo = QStringLiteral("SALE100000%1").arg(i + 1);
        d.invDate = QStringLiteral("0%1/04/2542").arg(i + 1);
        d.dueDate = QStringLiteral("0%1/05/2542").arg(i + 3);
        d.amount = baht(amounts[i]);
        // The total is summed from the documents rather than copied from the row, and tests that
        // append documents keep it consistent the same way.
        n.total += d.amount;
        n.documents << d;
    }
    n.party = PartyInfo{QStringLiteral("ร้านสมศักดิ์การค้า"), QStringLiteral("12 ถนนสุขุมวิท"), QString(),
                        QStringLiteral("กรุงเทพฯ"), QStringLiteral("10110")};
    return n;
}

Data::BusinessSettings settings()
{
    Data::BusinessSettings s;
    // Blanks at both ends of the name let the note test check that only the leading ones are
    // dropped from the printed company name.
    s.name = QStringLiteral("  บริษัท เวลโมรา จำกัด ");
    s.address1 = QStringLiteral("99 ถนนพระราม 4");
    s.province = QStringLiteral("กรุงเทพฯ");
    s.zip = QStringLiteral("10500");
    s.tel = QStringLiteral("02-123-4567");
    return s;
}

// Returns the top of the text item that matches exactly, or -1 when the page has no such text;
// callers compare tops to check vertical order and offsets.
double topOf(const Printing::Page &page, const QString &text)
{
    const Printing::TextItem *t = page.findText(text);
    return t ? t->box.top() : -1;
}

} // namespace

class TestBillingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a start date and the expected last day of its month; February follows leap
    // years (2543 is 2000, 2544 is 2001), and an impossible or blank date yields an empty result.
    void toDate_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("february of a leap year 2543") << "15/02/2543" << "29/02/2543";
        QTest::newRow("february of 2544") << "15/02/2544" << "28/02/2544";
        QTest::newRow("thirty-day month") << "01/04/2542" << "30/04/2542";
        QTest::newRow("december") << "31/12/2542" << "31/12/2542";
        QTest::newRow("not a date") << "31/02/2543" << "";
        QTest::newRow("empty date") << "  /  /    " << "";
    }
    void toDate()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(toDateFor(from), to);
    }

    void keyParts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dashed");
        QTest::addColumn<QString>("party");
        // Keys split into groups of 1-2-2-1-5 characters, and the last five are the party code,
        // letters allowed; a shorter key prints only the groups it fills and has no party.
        QTest::newRow("delivery note of 00012 due May 2542") << "04205100012" << "0-42-05-1-00012" << "00012";
        QTest::newRow("letters in the party code") << "04312400A7B" << "0-43-12-4-00A7B" << "00A7B";
        QTest::newRow("short key prints what it has") << "04205" << "0-42-05" << "";
    }
    void keyParts()
    {
        QFETCH(QString, key);
        QFETCH(QString, dashed);
        QFETCH(QString, party);
        QCOMPARE(dashedKey(key), dashed);
        QCOMPARE(keyParty(key), party);
    }

    void documentNumberByPosition()
    {
        // Document numbers split by position into 4, 1 and 6 characters whatever the characters
        // are, so "AB9X2000007" becomes "AB9X-2-000007".
        QCOMPARE(dashedDocumentNumber(QStringLiteral("SALE1000123")), QStringLiteral("SALE-1-000123"));
        QCOMPARE(dashedDocumentNumber(QStringLiteral("AB9X2000007")), QStringLiteral("AB9X-2-000007"));
    }

    void filterRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // A reversed range is reported against the from field; a one-day range with equal dates is
        // accepted, shown by an empty expected message and field -1.
        QTest::newRow("from after to") << "15/03/2543" << "14/03/2543" << Tx::RangeReversed << int(FilterField::FromDate);
        QTest::newRow("from not a date") << "30/02/2543" << "31/03/2543" << Tx::BadFromDate << int(FilterField::FromDate);
        QTest::newRow("to incomplete") << "01/03/2543" << "31/03/25" << Tx::BadToDate << int(FilterField::ToDate);
        QTest::newRow("one day") << "01/03/2543" << "01/03/2543" << QString() << -1;
    }
    void filterRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(int, field);
        NoteFilter f;
        f.fromDate = from;
        f.toDate = to;
        const auto e = checkFilter(f);
        // The message column also serves as the expectation flag: an empty message means
        // checkFilter must return no error.
        QCOMPARE(e.has_value(), !message.isEmpty());
        if (e) {
            QCOMPARE(e->message, message);
            QCOMPARE(int(e->field), field);
        }
    }

    void periodCaption_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("caption");
        // Side 1 with an explicit month and year gets a month caption. Side 0 uses the date range
        // and gets a month caption only when the range covers the whole month (01 to 31 May);
        // otherwise the caption shows the due dates as typed.
        QTest::newRow("received bills of december 2542") << 1 << "" << "" << 12 << 2542 << "เดือน ธันวาคม พ.ศ. 2542";
        QTest::newRow("whole month of sales") << 0 << "01/05/2542" << "31/05/2542" << 0 << 0 << "เดือน พฤษภาคม พ.ศ. 2542";
        QTest::newRow("part of a month") << 0 << "15/02/2543" << "29/02/2543" << 0 << 0
                                         << "ครบชำระวันที่ 15/02/2543 ถึงวันที่ 29/02/2543";
    }
    void periodCaption()
    {
        QFETCH(int, side);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, caption);
        NoteFilter f;
        f.side = Side(side);
        f.fromDate = from;
        f.toDate = to;
        f.month = month;
        f.year = year;
        QCOMPARE(Billing::periodCaption(f), caption);
    }

    // Pins the month name returned for the text "13", which lies outside the twelve months.
    void monthNameOfOtherText() { QCOMPARE(monthName(QStringLiteral("13")), QStringLiteral("ธันวาคม")); }

    void amountRoundedAsShown_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("billed");
        // Rounding is half up at two decimals and the plain text drops trailing zeros, so 10.0049
        // bills as "10" and 10.005 as "10.01".
        QTest::newRow("half satang up") << 10.005 << "10.01";
        QTest::newRow("below half") << 10.0049 << "10";
        QTest::newRow("four decimals") << 1234.5678 << "1234.57";
    }
    void amountRoundedAsShown()
    {
        QFETCH(double, stored);
        QFETCH(QString, billed);
        QCOMPARE(billedAmount(stored).toPlainText(), billed);
    }

    void paymentReading_data()
    {
        // Column order matches PaymentTexts: cash, cheque, bank, branch, cheque number, cheque
        // date; an empty date mask counts as blank.
        QTest::addColumn<QStringList>("typed"); // cash, cheque, bank, branch, cheque no, date
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("cash");
        QTest::newRow("blank boxes") << QStringList{"", "", "", "", "", "  /  /    "} << int(PaymentField::None) << "0";
        // Thousands separators are accepted, and the stored cash prints as 1250.5 in plain text.
        QTest::newRow("cash with separators") << QStringList{"1,250.50", "", "", "", "", ""} << int(PaymentField::None)
                                              << "1250.5";
        QTest::newRow("cash not a number") << QStringList{"12a", "", "", "", "", ""} << int(PaymentField::Cash) << "";
        QTest::newRow("negative cheque") << QStringList{"", "-5", "", "", "", ""} << int(PaymentField::Cheque) << "";
        // A cheque number of eight digits is refused; the last row has seven digits, so only the
        // impossible day 32 makes it fail.
        QTest::newRow("cheque number too long") << QStringList{"", "", "", "", "12345678", ""}
                                                << int(PaymentField::ChequeNo) << "";
        QTest::newRow("cheque date not a date") << QStringList{"", "100", "กสิกรไทย", "สีลม", "1234567", "32/01/2543"}
                                                << int(PaymentField::ChequeDate) << "";
    }
    void paymentReading()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, field);
        QFETCH(QString, cash);
        const PaymentReading r = readPayment(PaymentTexts{typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]});
        QCOMPARE(int(r.field), field);
        // A record exists exactly when no field is flagged, and every refusal carries a message.
        QCOMPARE(r.record.has_value(), field == int(PaymentField::None));
        if (r.record)
            QCOMPARE(r.record->cash.toPlainText(), cash);
        else
            QVERIFY(!r.message.isEmpty());
    }

    void contactLine_data()
    {
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("line");
        // Each present part adds a leading space and its label; a fax of one blank is left out,
        // and blanks around the telephone number are trimmed.
        QTest::newRow("telephone only") << "02-111" << " " << "" << " Tel. 02-111";
        QTest::newRow("fax only") << "" << "02-222" << "" << " Fax. 02-222";
        QTest::newRow("all three") << " 02-111 " << "02-222" << "a@b.th" << " Tel. 02-111 Fax. 02-222 Email : a@b.th";
    }
    void contactLine()
    {
        QFETCH(QString, tel);
        QFETCH(QString, fax);
        QFETCH(QString, email);
        QFETCH(QString, line);
        Data::BusinessSettings s;
        s.tel = tel;
        s.fax = fax;
        s.email = email;
        QCOMPARE(companyContactLine(s), line);
    }

    void billingNotePrintsLinesAndWords()
    {
        // Checks content before layout: the number is the dashed key, the address joins address1,
        // province and zip with spaces, and the words are the baht text of the two-decimal total
        // in angle brackets.
        const NoteFormContent c = billingNoteContent(threeDocuments(), settings());
        QCOMPARE(c.number, QStringLiteral("0-42-05-1-00012"));
        QCOMPARE(c.companyName, QStringLiteral("บริษัท เวลโมรา จำกัด "));
        QCOMPARE(c.companyAddress, QStringLiteral("99 ถนนพระราม 4 กรุงเทพฯ 10500"));
        QCOMPARE(c.total, QStringLiteral("1,250.50"));
        QCOMPARE(c.words, QLatin1Char('<') + Text::BahtText(QStringLiteral("1250.50")) + QLatin1Char('>'));
        const QList<Printing::Page> pages = notePages(c);
        QCOMPARE(pages.size(), 1);
        const Printing::Page &p = pages.first();
        // Every heading and label, the dashed number of the third document and the amount of the
        // second must appear on the single page.
        for (const QString &t : {Tx::NoteTitle, QStringLiteral("0-42-05-1-00012"), QStringLiteral("ร้านสมศักดิ์การค้า"),
                                 Tx::ColNoteDoc, Tx::ColOrdered, Tx::ColDueDate, Tx::ColValue, QStringLiteral("1,250.50"),
                                 Tx::SignBillReceiver, Tx::SignBiller, Tx::Appointment, QStringLiteral("SALE-1-000003"),
                                 QStringLiteral("200.25")})
            QVERIFY2(p.hasText(t), qPrintable(t));
        // Running numbers 1 to 3, one line each, top to bottom.
        QVERIFY(topOf(p, "1") < topOf(p, "2"));
        // The three documents print running numbers in order down the page, and no fourth number
        // appears.
        QVERIFY(topOf(p, "2") < topOf(p, "3"));
        QVERIFY(!p.hasText("4"));
        QVERIFY(p.hasText(c.words));
    }

    void billingNotePrintsPromptPay_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("extraDocuments");
        QTest::addColumn<bool>("printed");
        // Rows cover a mobile number, a thirteen-digit tax id, a note with 60 extra documents to
        // force several pages, and an empty id for which nothing PromptPay-related is printed.
        QTest::newRow("mobile number") << "0812345678" << 0 << true;
        QTest::newRow("tax id") << "0105536000313" << 0 << true;
        QTest::newRow("footer on every page of a long note") << "0812345678" << 60 << true;
        QTest::newRow("no promptpay id") << "" << 0 << false;
    }
    void billingNotePrintsPromptPay()
    {
        QFETCH(QString, id);
        QFETCH(int, extraDocuments);
        QFETCH(bool, printed);
        Note note = threeDocuments();
        for (int i = 0; i < extraDocuments; ++i) {
            NoteDocument d = note.documents.first();
            // Extra invoices are numbered from SALE1000100 upward, zero padded to six digits, so
            // they never repeat the three fixture numbers.
            d.invNo = QStringLiteral("SALE1%1").arg(100 + i, 6, 10, QLatin1Char('0'));
            note.documents << d;
            note.total += d.amount;
        }
        Data::BusinessSettings s = settings();
        s.promptPay = id;
        const NoteFormContent c = billingNoteContent(note, s);
        const QList<Printing::Page> pages = notePages(c);
        const QString amount = formAmountText(note.total) + QStringLiteral(" บาท");
        // When an id is set, every page, not only the last, must carry exactly one QR code with
        // the scan prompt and the amount. Other items must stay off the code, and each page must
        // fit within the paper height.
        for (const Printing::Page &p : pages) {
            QCOMPARE(p.count<Printing::BarcodeItem>(), printed ? 1 : 0);
            QCOMPARE(p.hasText(Text::Messages::PromptPayScan), printed);
            QCOMPARE(p.hasText(amount), printed);
            QCOMPARE(PromptPayCheck::itemsOverQr(p), QStringList());
            QVERIFY(p.bounds().bottom() <= p.setup.paper.sizeMm().height());
        }
        if (!printed) {
            QVERIFY(!c.promptPay);
            return;
        }
        // The expected payload is built from the same id and total; the QR decoded from the last
        // page must match it.
        const QString payload = Text::PromptPay::payload(id, note.total).value();
        QCOMPARE(c.promptPay->payload, payload);
        QCOMPARE(PromptPayCheck::decodedQr(pages.last()), QStringList{payload});
    }

    void receiptFollowsPrinterOffsets()
    {
        Data::BusinessSettings s = settings();
        const QList<Printing::Page> plain = notePages(receiptContent(threeDocuments(), s));
        // Moving the printer top by 25 must shift the receipt title and note by exactly 25. The
        // billing note built from the same settings keeps its title at the height of the unshifted
        // receipt title.
        s.prnTop = 25;
        const NoteFormContent moved = receiptContent(threeDocuments(), s);
        // The party address joins address1, province and zip with single spaces; the blank field
        // between them adds nothing.
        QCOMPARE(moved.partyAddress, QStringLiteral("12 ถนนสุขุมวิท กรุงเทพฯ 10110"));
        const QList<Printing::Page> down = notePages(moved);
        QCOMPARE(topOf(down.first(), Tx::ReceiptTitle) - topOf(plain.first(), Tx::ReceiptTitle), 25.0);
        QCOMPARE(topOf(down.first(), Tx::ReceiptNote) - topOf(plain.first(), Tx::ReceiptNote), 25.0);
        QVERIFY(down.first().hasText(Tx::MoneyFrom));
        QVERIFY(down.first().hasText(Tx::ColReceiptDoc));
        // The billing note keeps its own margins.
        QCOMPARE(topOf(notePages(billingNoteContent(threeDocuments(), s)).first(), Tx::NoteTitle),
                 topOf(plain.first(), Tx::ReceiptTitle));
    }

    void reportTakesTheChosenPeriod()
    {
        NoteList list;
        list.rows << NoteRow{"04212300007", "00007", "ห้างหุ้นส่วน ทองดี", 2, baht("10.01")}
                  << NoteRow{"04212300003", "00003", "ร้าน ใจดี", 1, baht("5")};
        list.total = baht("15.01");
        NoteFilter f;
        // Purchases with month 12 and year 2542 selects the received-bills title and a month
        // caption, as in the caption test.
        f.side = Side::Purchases;
        f.month = 12;
        f.year = 2542;
        const ReportContent c = reportContent(list, f);
        QCOMPARE(c.title, Tx::ReceivedReportTitle);
        QCOMPARE(c.period, QStringLiteral("เดือน ธันวาคม พ.ศ. 2542"));
        const QList<Printing::Page> pages = reportPages(c);
        QCOMPARE(pages.size(), 1);
        // Checks the dashed key, a document count, a party name, the grand total, the total label
        // and the page number on the single page.
        for (const QString &t : {Tx::ReceivedReportTitle, c.period, QStringLiteral("0-42-12-3-00007"), QStringLiteral("2"),
                                 QStringLiteral("ร้าน ใจดี"), QStringLiteral("15.01"), Tx::ReportTotal,
                                 QString(Tx::Page + QStringLiteral(" 1"))})
            QVERIFY2(pages.first().hasText(t), qPrintable(t));
    }
};

QTEST_MAIN(TestBillingRules)
#include "tst_billingrules.moc"
