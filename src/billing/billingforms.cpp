/*
 * Builds the billing note, its receipt and the note-list report as page models in two steps. The
 * content functions first turn a Note or NoteList, with the business settings, into plain texts
 * (NoteFormContent, ReportContent). layoutNote and layoutReport then place those texts as bands on
 * Letter pages through a BandedReport that writes to a PageSink. Each layout has a page header, a
 * column header, one detail band per line and either a page footer or a summary. notePages and
 * reportPages run a layout into a collector and return every page it produced.
 */
#include "billing/billingforms.h"

#include "billing/billingrules.h"
#include "billing/messages.h"
#include "printing/bandedreport.h"
#include "text/thaitext.h"

namespace Billing {

namespace {

using Printing::Band;
using Printing::BandContext;
using Printing::Font;

// A text made only of blanks counts as empty.
bool filled(const QString &s) { return !s.trimmed().isEmpty(); }


// Lines are numbered from 1 in the documents' order, with dashed document numbers, trimmed dates
// and formatted amounts.
QList<FormLine> formLines(const QList<NoteDocument> &documents)
{
    QList<FormLine> lines;
    int n = 0;
    for (const NoteDocument &d : documents)
        lines << FormLine{QString::number(++n), dashedDocumentNumber(d.invNo), d.invDate.trimmed(),
                          d.dueDate.trimmed(), formAmountText(d.amount)};
    return lines;
}

// Fills what the note and the receipt share. The lines, total and words come from all the note's
// documents, and receiptContent replaces them when it has a collection.
NoteFormContent commonContent(const Note &note, const Data::BusinessSettings &s)
{
    NoteFormContent c;
    c.number = dashedKey(note.row.key);
    c.companyName = companyNameLine(s);
    c.companyAddress = companyAddressLine(s);
    c.companyContacts = companyContactLine(s);
    c.lines = formLines(note.documents);
    c.total = formAmountText(note.total);
    c.words = amountInWords(note.total);
    return c;
}

constexpr double Margin = 12;
// Row is the height of one text line and of each detail band.
constexpr double Row = 7;

const Font body = Font::body(11);
const Font bold = Font::body(11, true);
const Font small = Font::body(10);

// Column left edges and widths of the note and receipt.
struct Col { double x, w; Qt::Alignment align; };
// The five columns are number 14, document 60, date 30 and due date 30, with the amount taking
// whatever is left from 134 onward. For example, a width of 190 gives the amount a width of 56.
QList<Col> noteColumns(double width)
{
    const double fixed = 14 + 60 + 30 + 30;
    return {{0, 14, Qt::AlignCenter}, {14, 60, Qt::AlignLeft | Qt::AlignVCenter},
            {74, 30, Qt::AlignCenter}, {104, 30, Qt::AlignCenter},
            {fixed, width - fixed, Qt::AlignRight | Qt::AlignVCenter}};
}

// Here the name column takes the remaining space instead of the amount. With a width of 190, the
// name runs from 86 to 154, a width of 68, and the amount fills the last 36.
QList<Col> reportColumns(double width)
{
    const double fixed = 14 + 42 + 30;
    const double amount = 36;
    return {{0, 14, Qt::AlignCenter}, {14, 42, Qt::AlignLeft | Qt::AlignVCenter},
            {56, 30, Qt::AlignCenter}, {fixed, width - fixed - amount, Qt::AlignLeft | Qt::AlignVCenter},
            {width - amount, amount, Qt::AlignRight | Qt::AlignVCenter}};
}

// Each text is inset 1.5 on both sides of its column. Texts beyond the column count are dropped,
// and heading texts are always centred.
void rowTexts(Band &band, const QList<Col> &cols, const QStringList &texts, double y, double h, const Font &font,
              bool headings)
{
    for (int i = 0; i < cols.size() && i < texts.size(); ++i) {
        const Col &c = cols.at(i);
        const Qt::Alignment a = headings ? Qt::AlignCenter : c.align;
        band.addText(QRectF(c.x + 1.5, y, c.w - 3, h), texts.at(i), font, a);
    }
}

// A frame surrounds the heading row, and separators are drawn at every column's left edge except
// the first, which the frame already draws.
Band headingBand(const QList<Col> &cols, const QStringList &headings, double width)
{
    Band b(Row + 2);
    b.addFrame(QRectF(0, 0.5, width, Row + 1), 0.3);
    for (int i = 1; i < cols.size(); ++i)
        b.addLine(QLineF(cols.at(i).x, 0.5, cols.at(i).x, Row + 1.5), 0.2);
    rowTexts(b, cols, headings, 1, Row, bold, true);
    return b;
}

// The number and date take a 66-wide block at the right, and the company block fills the left up
// to it. Below the rule, a receipt names who the money came from and their address. A billing note
// instead names the party billed and then the company billing it.
Band noteHeader(const NoteFormContent &c, double width)
{
    Band b(62);
    b.addText(QRectF(0, 0, width, 11), c.title, Font::heading(20), Qt::AlignCenter);
    const double right = width - 66;
    b.addText(QRectF(right, 13, 14, Row), Tx::Number, body);
    b.addText(QRectF(right + 14, 13, 52, Row), c.number, bold);
    b.addText(QRectF(right, 20, 14, Row), Tx::Date, body);
    b.addText(QRectF(right + 14, 20, 52, Row), c.date, body);
    b.addHorizontalLine(right + 14, width, 26, 0.2, Printing::LineStyle::Dotted);
    b.addText(QRectF(0, 13, right - 4, Row), c.companyName, Font::body(13, true));
    b.addText(QRectF(0, 20, 14, Row), Tx::Address, body);
    b.addParagraph(QRectF(14, 20.5, right - 18, 2 * Row - 1), c.companyAddress, small);
    b.addText(QRectF(0, 33, 14, Row), Tx::Tel, body);
    b.addText(QRectF(14, 33, width - 14, Row), c.companyContacts, small);
    b.addHorizontalLine(0, width, 41.5, 0.3);
    if (c.receipt) {
        b.addText(QRectF(0, 42.5, 30, Row), Tx::MoneyFrom, body);
        b.addText(QRectF(30, 42.5, width - 30, Row), c.partyName, bold);
        b.addText(QRectF(0, 49, 30, Row), Tx::Address, body);
        b.addText(QRectF(30, 49, width - 30, Row), c.partyAddress, body);
        b.addText(QRectF(0, 55, width, Row), Tx::AsPerDocuments, body);
    } else {
        b.addText(QRectF(0, 42.5, 30, Row), Tx::Company, body);
        b.addText(QRectF(30, 42.5, width - 30, Row), c.partyName, bold);
        b.addText(QRectF(0, 49, 30, Row), Tx::BillFrom, body);
        b.addText(QRectF(30, 49, width - 30, Row), c.companyName, bold);
        b.addText(QRectF(0, 55, width, Row), Tx::ForPayment, body);
    }
    return b;
}

// The amount in words takes a two-line paragraph on the left, and the total at the right gets a
// double underline 0.8 apart. The caller sets the band height so its own lines fit.
Band totalsRows(const NoteFormContent &c, double width, double height)
{
    Band b(height);
    b.addHorizontalLine(0, width, 0.5, 0.3);
    b.addParagraph(QRectF(0, 2, width - 80, 2 * Row), c.words, body);
    b.addText(QRectF(width - 78, 2, 20, Row), Tx::NoteTotal, bold);
    b.addText(QRectF(width - 58, 2, 44, Row), c.total, bold, Qt::AlignRight | Qt::AlignVCenter);
    b.addText(QRectF(width - 12, 2, 12, Row), Tx::Baht, body, Qt::AlignRight | Qt::AlignVCenter);
    b.addHorizontalLine(width - 58, width - 14, 9.5, 0.2);
    b.addHorizontalLine(width - 58, width - 14, 10.3, 0.2);
    return b;
}

void signature(Band &b, double x, double w, double y, const QString &caption)
{
    b.addHorizontalLine(x, x + w, y, 0.2, Printing::LineStyle::Dotted);
    b.addText(QRectF(x, y + 1, w, Row), caption, body, Qt::AlignCenter);
}

// The QR stands between the two signatures, under the appointment line.
constexpr double QrTop = 26;

// Without a QR the footer is 44 tall. With one it grows to QrTop plus the QR's height plus 2, so
// the code is not cut off below the signatures. The QR is centred across the width.
Band noteFooter(const NoteFormContent &c, double width)
{
    const Printing::PromptPaySize qr;
    Band b = totalsRows(c, width, c.promptPay ? QrTop + qr.height() + 2 : 44);
    b.addText(QRectF(0, 18, 28, Row), Tx::Appointment, body);
    b.addHorizontalLine(28, 90, 24, 0.2, Printing::LineStyle::Dotted);
    signature(b, 4, 60, 36, Tx::SignBillReceiver);
    signature(b, width - 64, 60, 36, Tx::SignBiller);
    if (c.promptPay)
        Printing::placePromptPay(b, *c.promptPay, QPointF((width - qr.width) / 2, QrTop), qr);
    return b;
}

// The footer is a fixed 76 tall. Cash, bank, card and the amount go in the left half, and cheque,
// branch and cheque date in the right. The card box is never ticked.
Band receiptFooter(const NoteFormContent &c, double width)
{
    Band b = totalsRows(c, width, 76);
    const double half = width / 2;
    // A caption, the recorded value (if any) and the dotted line under it.
    auto blank = [&](double x, double y, double w, const QString &caption, double captionW,
                     const QString &value = QString(), Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        b.addText(QRectF(x, y, captionW, Row), caption, body);
        // A blank value leaves only the caption and its dotted line, so the receipt can be filled
        // in by hand.
        if (!value.isEmpty())
            b.addText(QRectF(x + captionW + 1, y - 0.5, w - captionW - 2, Row), value, bold, align);
        b.addHorizontalLine(x + captionW, x + w, y + Row - 1, 0.2, Printing::LineStyle::Dotted);
    };
    auto box = [&](double x, double y, bool ticked) {
        b.addFrame(QRectF(x, y, 4, 4), 0.2);
        // The tick is drawn as two strokes inside the 4 by 4 box.
        if (ticked) {
            b.addLine(QLineF(x + 0.7, y + 2.2, x + 1.7, y + 3.3), 0.4);
            b.addLine(QLineF(x + 1.7, y + 3.3, x + 3.4, y + 0.6), 0.4);
        }
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    box(0, 17.5, c.byCash);
    blank(6, 16, half - 10, Tx::PayCash, 16, c.cashAmount, right);
    box(half, 17.5, c.byCheque);
    blank(half + 6, 16, half - 6, Tx::PayCheque, 46, c.chequeNo);
    blank(6, 23, half - 10, Tx::PayBank, 16, c.bank);
    box(0, 31.5, false);
    blank(half + 6, 23, half - 6, Tx::PayBranch, 12, c.branch);
    blank(6, 30, half - 10, Tx::PayCard, 20);
    blank(half + 6, 30, half - 6, Tx::PayDated, 16, c.chequeDate);
    blank(6, 37, half - 24, Tx::PayAmount, 20, c.paidAmount, right);
    b.addText(QRectF(half - 16, 37, 12, Row), Tx::Baht, body);
    signature(b, 4, 60, 56, Tx::SignCollector);
    signature(b, width - 64, 60, 56, Tx::SignManager);
    b.addParagraph(QRectF(0, 66, width, 2 * Row), Tx::ReceiptNote, small);
    return b;
}

} // namespace

QString companyNameLine(const Data::BusinessSettings &s)
{
    return s.name.trimmed() + QLatin1Char(' ');
}

// Follows the same pattern as receiptAddress, with the first address line first and then each
// filled part after a blank.
QString companyAddressLine(const Data::BusinessSettings &s)
{
    return s.address1.trimmed() + Text::JoinFilled({{QStringLiteral(" "), s.address2}, {QStringLiteral(" "), s.province},
                                          {QStringLiteral(" "), s.zip}});
}

QString companyContactLine(const Data::BusinessSettings &s)
{
    return Text::JoinFilled({{Tx::TelLead, s.tel}, {Tx::FaxLead, s.fax}, {Tx::EmailLead, s.email}});
}

QString receiptAddress(const PartyInfo &p)
{
    return p.add1.trimmed() + Text::JoinFilled({{QStringLiteral(" "), p.add2}, {QStringLiteral(" "), p.add4},
                   {QStringLiteral(" "), p.zip}});
}

NoteFormContent billingNoteContent(const Note &note, const Data::BusinessSettings &settings, const QString &date)
{
    NoteFormContent c = commonContent(note, settings);
    c.title = Tx::NoteTitle;
    c.date = date;
    // The register's name is used when it is not blank, otherwise the name the note row carries.
    c.partyName = filled(note.party.name) ? note.party.name.trimmed() : note.row.partyName.trimmed();
    // The QR block is built from the shop's PromptPay setting and the note's total.
    c.promptPay = Printing::promptPayBlock(settings.promptPay, note.total);
    return c;
}

NoteFormContent receiptContent(const Note &note, const Data::BusinessSettings &settings,
                               const Collection *collection, const QString &date)
{
    NoteFormContent c = commonContent(note, settings);
    c.receipt = true;
    c.title = Tx::ReceiptTitle;
    // Without a collection the receipt lists all of the note's documents and keeps the shared
    // content.
    const QList<NoteDocument> &documents = collection ? collection->documents : note.documents;
    c.date = date;
    if (collection) {
        c.lines = formLines(documents);
        c.total = formAmountText(collection->total);
        c.words = amountInWords(collection->total);
        const PaymentRecord &p = collection->payment;
        // The recorded collection day replaces the date argument, so a reprint keeps the day the
        // money came in.
        if (!p.recorded.trimmed().isEmpty())
            c.date = p.recorded.trimmed();
        c.byCash = !p.cash.isZero();
        c.byCheque = !p.cheque.isZero();
        if (c.byCash)
            c.cashAmount = formAmountText(p.cash);
        c.chequeNo = p.chequeNo.trimmed();
        c.bank = p.bank.trimmed();
        c.branch = p.branch.trimmed();
        c.chequeDate = p.chequeDate.trimmed();
        // For example, cash 0 and cheque 1500 tick only the cheque box, leave the cash amount
        // blank and show 1500 as the paid amount. With both amounts at zero, everything stays
        // blank.
        if (c.byCash || c.byCheque)
            c.paidAmount = formAmountText(p.cash + p.cheque);
    }
    // The name on the tax invoices it settles, whatever the register says now.
    c.partyName = note.row.partyName.trimmed();
    // The first document with a filled name wins, and the note row's name is used only when none
    // has one.
    for (const NoteDocument &d : documents)
        if (filled(d.partyName)) {
            c.partyName = d.partyName.trimmed();
            break;
        }
    c.partyAddress = receiptAddress(note.party);
    // The printer offsets are copied for the receipt only, since noteSetup applies them only
    // there.
    c.top = settings.prnTop;
    c.left = settings.prnLeft;
    return c;
}

ReportContent reportContent(const NoteList &list, const NoteFilter &filter)
{
    ReportContent c;
    // Sales use the billing report title and purchases the received-bills title.
    c.title = filter.side == Side::Sales ? Tx::BillingReportTitle : Tx::ReceivedReportTitle;
    c.period = periodCaption(filter);
    int n = 0;
    for (const NoteRow &r : list.rows)
        c.rows << ReportLine{QString::number(++n), dashedKey(r.key), QString::number(r.documents),
                             r.partyName.trimmed(), formAmountText(r.amount)};
    c.total = formAmountText(list.total);
    return c;
}

Printing::PageSetup noteSetup(const NoteFormContent &c)
{
    Printing::PageSetup setup;
    setup.paper = Printing::Paper::letter();
    setup.margins = Printing::Margins{Margin, Margin, Margin, Margin};
    // Only the receipt is shifted by the clamped top and left offsets; the billing note prints at
    // the plain margins.
    if (c.receipt)
        setup.offsets = Printing::PageOffsets::clamped(c.top, c.left);
    return setup;
}

void layoutNote(const NoteFormContent &c, Printing::PageSink &sink)
{
    Printing::ReportLayout layout;
    layout.setup = noteSetup(c);
    const double width = layout.setup.contentRect().width();
    const QList<Col> cols = noteColumns(width);
    // The band lambdas capture the content and width by copy, so they do not depend on c after
    // this call returns.
    layout.pageHeader = [c, width](const BandContext &) { return noteHeader(c, width); };
    const QStringList headings{Tx::ColNo, c.receipt ? Tx::ColReceiptDoc : Tx::ColNoteDoc, Tx::ColOrdered,
                               Tx::ColDueDate, Tx::ColValue};
    layout.columnHeader = [cols, headings, width](const BandContext &) { return headingBand(cols, headings, width); };
    // The receipt's footer follows its lines, so the printer offsets move the
    // whole receipt; pinned to the page bottom it could not move down.
    if (!c.receipt)
        layout.pageFooter = [c, width](const BandContext &) { return noteFooter(c, width); };
    Printing::BandedReport report(layout, sink);
    for (const FormLine &l : c.lines) {
        Band b(Row);
        rowTexts(b, cols, {l.no, l.invNo, l.date, l.due, l.amount}, 0, Row, body, false);
        report.addDetail(b);
    }
    // The receipt's payment footer is added as a summary after its last line.
    if (c.receipt)
        report.addSummary([c, width](const BandContext &) { return receiptFooter(c, width); });
    // finish comes after every detail and summary has been added.
    report.finish();
}

void layoutReport(const ReportContent &c, Printing::PageSink &sink)
{
    Printing::ReportLayout layout;
    layout.setup.paper = Printing::Paper::letter();
    layout.setup.margins = Printing::Margins{Margin, Margin, Margin, Margin};
    const double width = layout.setup.contentRect().width();
    const QList<Col> cols = reportColumns(width);
    layout.pageHeader = [c, width](const BandContext &) {
        Band b(20);
        b.addText(QRectF(0, 0, width, 10), c.title, Font::heading(18), Qt::AlignCenter);
        b.addText(QRectF(0, 11, width, Row), c.period, bold, Qt::AlignCenter);
        return b;
    };
    const QStringList headings{Tx::ColNo, Tx::ColReportKey, Tx::ColReportCount, Tx::ColReportName,
                               Tx::ColReportAmount};
    layout.columnHeader = [cols, headings, width](const BandContext &) { return headingBand(cols, headings, width); };
    // Every page gets its number at the lower right from the band context.
    layout.pageFooter = [width](const BandContext &ctx) {
        Band b(10);
        b.addText(QRectF(width - 40, 2, 40, Row), Tx::Page + QLatin1Char(' ') + QString::number(ctx.pageNumber),
                  small, Qt::AlignRight | Qt::AlignVCenter);
        return b;
    };
    Printing::BandedReport report(layout, sink);
    for (const ReportLine &l : c.rows) {
        Band b(Row);
        rowTexts(b, cols, {l.no, l.key, l.count, l.name, l.amount}, 0, Row, body, false);
        report.addDetail(b);
    }
    // The total label ends 2 before the amount column, and the total itself sits inside that
    // column above a double underline.
    report.addSummary([c, cols, width](const BandContext &) {
        Band b(Row + 4);
        b.addHorizontalLine(0, width, 0.5, 0.3);
        const Col &amount = cols.last();
        b.addText(QRectF(amount.x - 40, 1.5, 38, Row), Tx::ReportTotal, bold, Qt::AlignRight | Qt::AlignVCenter);
        b.addText(QRectF(amount.x + 1.5, 1.5, amount.w - 3, Row), c.total, bold, Qt::AlignRight | Qt::AlignVCenter);
        b.addHorizontalLine(amount.x, width, Row + 2.5, 0.2);
        b.addHorizontalLine(amount.x, width, Row + 3.3, 0.2);
        return b;
    });
    report.finish();
}

// The collector gathers every page the layout produces.
QList<Printing::Page> notePages(const NoteFormContent &content)
{
    Printing::PageCollector pages;
    layoutNote(content, pages);
    return pages.pages;
}

QList<Printing::Page> reportPages(const ReportContent &content)
{
    Printing::PageCollector pages;
    layoutReport(content, pages);
    return pages.pages;
}

} // namespace Billing
