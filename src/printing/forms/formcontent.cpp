/*
 * Turns a loaded document into FormContent, the texts and flags one form prints, and leaves
 * positions to the layout. buildContent finds the form's family, then fills in order the company
 * block, titles, party and document boxes, line rows, totals, note, payment block and signatures.
 * It then strips captions and frames for pre-printed stationery, and only after that decides on
 * tax IDs and the PromptPay block. Amounts come from computeAmounts on the same lines, under the
 * rule taxRuleFor gives for the family and print mode.
 */
#include "printing/forms/formcontent.h"

#include "printing/forms/formamounts.h"
#include "printing/forms/formtexts.h"
#include "text/documentmoney.h"
#include "text/money.h"
#include "text/taxid.h"
#include "text/thaitext.h"

#include <QRegularExpression>

#include <algorithm>

namespace Forms {

namespace {

using Text::Money;

// AmountPattern serves quantities, line amounts and most totals. BilingualPattern, one digit
// narrower, serves unit prices on every form and the totals of the bilingual forms.
const QString AmountPattern = QStringLiteral("###,###,##0.00");
const QString BilingualPattern = QStringLiteral("##,###,##0.00");

enum class Family {
    Reference, // TPrnDO8, TPrnDO9, TPrnDOSpecial, TPrn_RR
    Bilingual, // TPrnDO2, TPrnDO1
    Half,      // TPrnDO9s, TPrnDO4s
    Order,     // TPrnORD3
    Quotation, // TPrnQUO3
};

// Any form not named in the switch falls to Reference.
Family familyOf(FormId form)
{
    switch (form) {
    case FormId::DO2:
    case FormId::DO1: return Family::Bilingual;
    case FormId::DO9s:
    case FormId::DO4s: return Family::Half;
    case FormId::ORD3: return Family::Order;
    case FormId::QUO3: return Family::Quotation;
    default: return Family::Reference;
    }
}

// On these forms ATTRIB and ATTRIB2 print as rows of their own under the name. On the others
// ATTRIB is appended to the name and ATTRIB2 is not printed.
bool detailRowsOf(FormId form)
{
    return form == FormId::DO8 || form == FormId::DO9 || form == FormId::DOSpecial
        || form == FormId::RR || form == FormId::ORD3 || form == FormId::QUO3;
}

bool filled(const QString &text) { return !text.trimmed().isEmpty(); }

// Parts joined as given, each left out when its field is empty.
QString joinParts(std::initializer_list<std::pair<QString, QString>> parts)
{
    return Text::JoinFilled(parts).trimmed();
}

QString rateText(double rate) { return Text::PlainNumber(rate); }

struct Titles { QString title, subtitle; };

Titles titlesOf(FormId form, int printMode, int kind)
{
    // Kind 0 is the document set, which gets no title; buildContent also treats it as pre-printed
    // paper.
    if (kind == 0)
        return {};
    switch (familyOf(form)) {
    case Family::Order: return {Tx::OrderTitle, Tx::OrderSubtitle};
    case Family::Quotation: return {Tx::QuotationTitle, Tx::QuotationSubtitle};
    case Family::Half:
        // Half forms in modes 3 and 4 print the order title whatever the kind. Modes 1 and 2 split
        // by kind: kind 1 gets the delivery or tax-invoice title, and any other kind gets the
        // receipt one.
        if (printMode == 3 || printMode == 4)
            return {Tx::OrderTitle, {}};
        if (printMode == 1)
            return {kind == 1 ? Tx::DeliveryTitle : Tx::ReceiptTitle, {}};
        if (printMode == 2)
            return {kind == 1 ? Tx::TaxInvoiceTitle : Tx::ReceiptTaxInvoiceTitle, {}};
        return {};
    case Family::Bilingual:
        if (printMode == 1)
            return kind == 1 ? Titles{Tx::TempDeliveryTitle, Tx::TempDeliverySubtitle}
                             : Titles{Tx::ReceiptTitle, Tx::ReceiptSubtitle};
        if (printMode == 2)
            return kind == 1 ? Titles{Tx::TaxInvoiceAndTitle, Tx::TaxInvoiceSubtitle}
                             : Titles{Tx::ReceiptTaxInvoiceTitle, Tx::ReceiptTaxInvoiceSubtitle};
        return {};
    case Family::Reference:
        // RR prints no title in any mode. DOSpecial differs from the other reference forms only in
        // titling a kind-1, mode-1 document as a booking.
        if (form == FormId::RR)
            return {};
        if (printMode == 1) {
            if (kind == 1)
                return form == FormId::DOSpecial ? Titles{Tx::BookingTitle, {}}
                                                 : Titles{Tx::DeliveryTitle, Tx::DeliverySubtitle};
            return {Tx::ReceiptTitle, Tx::ReceiptSubtitle};
        }
        if (printMode == 2)
            return kind == 1 ? Titles{Tx::TaxInvoiceTitle, Tx::TaxInvoiceSubtitle}
                             : Titles{Tx::ReceiptTaxInvoiceTitle, Tx::ReceiptTaxInvoiceSubtitle};
        return {};
    }
    return {};
}

// Only the leading columns differ by form: RR starts with both line number and code, and every
// other form starts with one of them. Name, quantity, unit and unit price follow, DOSpecial and RR
// have no discount column, and every form ends with the amount.
QList<ColumnHeading> columnsOf(FormId form)
{
    QList<ColumnHeading> c;
    switch (form) {
    case FormId::DO9s: c << ColumnHeading{Column::Code, Tx::ColCodeShort, {}}; break;
    case FormId::DO4s: c << ColumnHeading{Column::LineNo, Tx::ColLineNoShort, {}}; break;
    case FormId::DO9: c << ColumnHeading{Column::LineNo, Tx::ColLineNo, {}}; break;
    case FormId::DO2: c << ColumnHeading{Column::Code, Tx::ColCode, Tx::ColCodeEnglish}; break;
    case FormId::DO1: c << ColumnHeading{Column::LineNo, Tx::ColLineNoBilingual, Tx::ColLineNoEnglish}; break;
    case FormId::DOSpecial: c << ColumnHeading{Column::LineNo, Tx::ColLineNo, {}}; break;
    case FormId::RR:
        c << ColumnHeading{Column::LineNo, Tx::ColLineNo, {}} << ColumnHeading{Column::Code, Tx::ColCode, {}};
        break;
    default: c << ColumnHeading{Column::Code, Tx::ColCode, {}}; break;
    }
    c << ColumnHeading{Column::Name, Tx::ColName, {}} << ColumnHeading{Column::Qty, Tx::ColQty, {}}
      << ColumnHeading{Column::Unit, Tx::ColUnit, {}}
      << ColumnHeading{Column::UnitPrice, Tx::ColUnitPrice, {}};
    if (form != FormId::DOSpecial && form != FormId::RR)
        c << ColumnHeading{Column::Discount, Tx::ColDiscount, {}};
    c << ColumnHeading{Column::Amount, Tx::ColAmount, {}};
    return c;
}

QList<LineRow> lineRowsOf(FormId form, QList<LineData> lines)
{
    // lines is taken by value, so this sorts a copy. stable_sort keeps lines with equal AUTO in
    // the order they were handed in.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LineData &a, const LineData &b) { return a.autoNo < b.autoNo; });
    const bool details = detailRowsOf(form);
    // The line amounts add up to the sum printed under them.
    QList<Text::Money> held;
    Text::Money sum;
    for (const LineData &l : lines) {
        held << Text::heldOf(l.price);
        sum += held.last();
    }
    // Each line's held amount is passed to allocate together with the shown total, and row i later
    // takes allocation i. Both loops walk the same sorted list, so the indexes match.
    const QList<Text::Money> amounts = Text::allocate(held, Text::shown(sum));
    QList<LineRow> rows;
    rows.reserve(lines.size());
    int number = 0;
    for (const LineData &l : lines) {
        LineRow r;
        // number is incremented before use here, so below it also serves as the one-based index
        // into amounts.
        r.lineNo = QString::number(++number);
        r.code = l.proNo.trimmed();
        if (details) {
            r.name = l.proName.trimmed();
            if (filled(l.attrib2))
                r.details << l.attrib.trimmed() << l.attrib2.trimmed();
            else if (filled(l.attrib))
                r.details << l.attrib.trimmed();
        } else {
            // For example, name "Pipe" with ATTRIB "2 in" gives "Pipe 2 in"; ATTRIB2 is not
            // printed on these forms.
            r.name = filled(l.attrib) ? l.proName.trimmed() + QLatin1Char(' ') + l.attrib.trimmed()
                                      : l.proName.trimmed();
        }
        r.qty = Text::FormatDouble(l.proQty, AmountPattern);
        r.unit = l.proUnit.trimmed();
        // The discount cell is a plain number; no percent sign is added to it.
        r.unitPrice = Text::FormatDouble(l.unitPrice, BilingualPattern);
        r.discount = Text::PlainNumber(l.discount);
        r.amount = Text::FormatNumber(amounts.at(number - 1), AmountPattern);
        rows << r;
    }
    return rows;
}

} // namespace

const TotalRow *FormContent::total(TotalRole role) const
{
    // The first row with the role wins, and the result is null when the form has no such row. The
    // pointer points into totals, so it holds only while that list is left unchanged.
    for (const TotalRow &row : totals)
        if (row.role == role)
            return &row;
    return nullptr;
}

// For example, "SALE1000123" gives "SALE-1-000123" and "SALE1" gives "SALE-1". Four characters or
// fewer come back trimmed but unsplit.
QString splitDocumentNumber(const QString &invNo)
{
    const QString n = invNo.trimmed();
    if (n.size() <= 4)
        return n;
    if (n.size() == 5)
        return n.left(4) + QLatin1Char('-') + n.mid(4, 1);
    return n.left(4) + QLatin1Char('-') + n.mid(4, 1) + QLatin1Char('-') + n.mid(5);
}

FormMargins formMargins(FormId form, double prnTop, double prnLeft)
{
    // Offsets outside the ranges the settings window offers are held at its
    // limits; a bottom margin below zero would push the footer off the sheet.
    const double top = std::clamp(prnTop, 0.0, 50.0);
    const double left = std::clamp(prnLeft, 0.0, 30.0);
    double bottom;
    switch (familyOf(form)) {
    // Half forms keep top plus bottom at 22 and most other forms at 12.5, while the bilingual
    // forms use a fixed 9.9. A half form with top 8 gets bottom 14; with top 30 it gets 22 − 30 =
    // −8, which is raised to 0.
    case Family::Half: bottom = 22.0 - top; break;
    case Family::Bilingual: bottom = 9.9; break;
    default: bottom = 12.5 - top; break;
    }
    return FormMargins{top, left, std::max(0.0, bottom)};
}

FormContent buildContent(FormId form, const DocumentData &data, int printMode, int kind)
{
    const Family family = familyOf(form);
    const Data::BusinessSettings &s = data.settings;
    const HeaderData &h = data.header;
    const PartyData &p = data.party;
    const bool half = family == Family::Half;
    const bool bilingual = family == Family::Bilingual;
    const bool vat = printMode == 2 || printMode == 4;

    FormContent c;
    c.form = form;
    c.paper = half ? Paper::HalfLetter : Paper::Letter;
    c.margins = formMargins(form, s.prnTop, s.prnLeft);
    c.wideLogoStep = bilingual;

    // Company block.
    const bool strictLogo = family == Family::Order || family == Family::Quotation;
    // Order and quotation forms show the logo only when line4 is exactly "1". The others show it
    // unless line4 is exactly "0", so an empty line4 shows the logo on those forms but hides it on
    // the stricter two.
    const bool logoOn = strictLogo ? s.line4 == QLatin1String("1") : s.line4 != QLatin1String("0");
    if (logoOn)
        c.logo = s.logo;
    c.companyName = s.name.trimmed();
    c.companyAddress = joinParts({{QString(), s.address1}, {QStringLiteral(" "), s.address2},
                                  {QStringLiteral(" "), s.province}, {QStringLiteral(" "), s.zip}});
    c.companyContacts = joinParts({{Tx::TelLead, s.tel}, {Tx::FaxLead, s.fax}, {Tx::EmailLead, s.email}});
    if (filled(s.taxId))
        c.companyTaxId = Tx::TaxIdCaption + s.taxId.trimmed();

    const Titles t = titlesOf(form, printMode, kind);
    c.title = t.title;
    c.subtitle = t.subtitle;

    // Party box.
    c.partyCodeCaption = Tx::CustomerCode;
    c.partyNameCaption = Tx::CustomerName;
    if (family == Family::Order) {
        c.partyCodeCaption = Tx::SupplierCode;
        c.partyNameCaption = Tx::Supplier;
    } else if (family == Family::Quotation) {
        c.partyCodeCaption = Tx::BuyerCode;
        c.partyNameCaption = Tx::Buyer;
    } else if (half && (printMode == 3 || printMode == 4)) {
        c.partyNameCaption = Tx::Supplier;
    }
    c.partyCode = h.custNo.trimmed();
    c.partyName = h.custName.trimmed();
    c.addressCaption = Tx::Address;
    // Bilingual forms put the whole address and the phone on one line. Quotations split the street
    // from province and phone, and print neither zip nor fax. The others put province, zip, phone
    // and fax on the second line.
    if (bilingual) {
        c.partyAddress << joinParts({{QString(), p.add1}, {QStringLiteral(" "), p.add2},
                                     {QStringLiteral(" "), p.add4}, {QStringLiteral(" "), p.zip},
                                     {Tx::TelLead, p.tel}});
    } else if (family == Family::Quotation) {
        c.partyAddress << joinParts({{QString(), p.add1}, {QStringLiteral(" "), p.add2}})
                       << joinParts({{QString(), p.add4}, {Tx::TelLead, p.tel}});
    } else {
        c.partyAddress << joinParts({{QString(), p.add1}, {QStringLiteral(" "), p.add2}})
                       << joinParts({{QStringLiteral(" "), p.add4}, {QStringLiteral(" "), p.zip},
                                     {Tx::TelLead, p.tel}, {Tx::FaxLead, p.fax}});
    }
    c.refCaption = Tx::Reference;
    c.ref = h.refOrder.trimmed();

    // Document box.
    c.dateCaption = Tx::Date;
    c.date = h.invDate.trimmed();
    c.numberCaption = Tx::Number;
    c.number = splitDocumentNumber(h.invNo);
    c.staffCaption = Tx::Salesperson;
    c.staff = h.saleNo.trimmed();
    c.termCaption = Tx::Term;
    c.term = h.custCre.trimmed();
    c.dueCaption = Tx::DueDate;
    // The due date prints unless printDay is exactly "0"; its caption stays either way.
    if (s.printDay != QLatin1String("0"))
        c.due = h.dueDate.trimmed();

    c.columns = columnsOf(form);
    c.lines = lineRowsOf(form, data.lines);

    // Amounts.
    const TaxRule rule = taxRuleFor(family == Family::Quotation, family == Family::Order, printMode);
    const auto amounts = computeAmounts(data.lines, h.custDisc, h.taxRate, rule);
    c.amountsValid = amounts.has_value();
    // When computeAmounts gives nothing, amountsValid turns false and the figures below are
    // formatted from a default-built FormAmounts.
    const FormAmounts a = amounts.value_or(FormAmounts{});
    const QString pattern = bilingual ? BilingualPattern : AmountPattern;
    auto money = [&](Money m) { return Text::FormatNumber(m, pattern); };
    // This is the test computeAmounts uses for the discount, so a discount rate never shows beside
    // an amount that was not taken.
    const bool discountOn = h.custDisc > 0 && rule != TaxRule::PerLine;

    TotalRow sum{TotalRole::Sum, Tx::SumCaption, {}, {}, {}, money(a.sum)};
    TotalRow discount{TotalRole::Discount, Tx::DiscountCaption, {}, {}, {}, {}};
    TotalRow after{TotalRole::AfterDiscount, Tx::AfterDiscountCaption, {}, {}, {}, money(a.afterDiscount)};
    TotalRow taxRate{TotalRole::TaxRate, {}, {}, {}, {}, {}};
    TotalRow tax{TotalRole::Tax, {}, {}, {}, {}, {}};
    TotalRow grand{TotalRole::Grand, Tx::GrandCaption, {}, {}, {}, money(a.grand)};
    if (discountOn) {
        discount.rate = rateText(h.custDisc);
        discount.percent = QStringLiteral("%");
        discount.amount = money(a.discount);
    }

    switch (family) {
    case Family::Bilingual:
        // Bilingual forms fill the discount and tax amounts whatever the rule. Only the VAT modes
        // add the rate row and the tax caption.
        discount.amount = money(a.discount);
        tax.amount = money(a.tax);
        if (vat) {
            taxRate.caption = Tx::TaxRateCaption;
            taxRate.english = Tx::TaxRateEnglish;
            taxRate.rate = rateText(h.taxRate);
            taxRate.percent = QStringLiteral("%");
            tax.caption = Tx::TaxBilingualCaption;
        }
        break;
    case Family::Half:
        // Without a discount, half forms blank the discount and after-discount rows but keep them
        // in the list, so the rows below hold their places.
        if (!discountOn)
            discount = TotalRow{TotalRole::Discount, {}, {}, {}, {}, {}},
            after = TotalRow{TotalRole::AfterDiscount, {}, {}, {}, {}, {}};
        if (h.taxRate > 0) {
            tax.caption = Tx::TaxCaption;
            tax.rate = rateText(h.taxRate);
            tax.percent = vat ? QStringLiteral("%") : QString();
            tax.amount = money(a.tax);
        }
        break;
    case Family::Order:
        break;
    case Family::Quotation:
        if (h.taxRate > 0) {
            tax.caption = Tx::TaxCaption;
            // The rate is a fixed 7 to match the SevenPercent rule, which taxes at 7 whatever rate
            // the header holds.
            tax.rate = QStringLiteral("7");
            tax.percent = QStringLiteral("%");
            tax.amount = money(a.tax);
        }
        break;
    case Family::Reference:
        if (vat) {
            tax.caption = Tx::TaxCaption;
            tax.rate = rateText(h.taxRate);
            tax.percent = QStringLiteral("%");
            tax.amount = money(a.tax);
        }
        break;
    }
    // The rows run sum, discount, after discount, the bilingual rate row, tax and grand total, and
    // the footer prints them top to bottom in this order.
    c.totals = {sum, discount, after};
    if (bilingual)
        c.totals << taxRate;
    c.totals << tax << grand;

    if (!half) {
        // The grand total is formatted without thousands separators for BahtText, so 1234.5
        // becomes "1234.50"; half forms print no words.
        const QString figure = Text::FormatNumber(a.grand, u"########0.00");
        c.words = QLatin1Char('<') + Text::BahtText(figure) + QLatin1Char('>');
    }

    // Note, payment block and signatures.
    c.note = family == Family::Order ? Tx::OrderNote
        : family == Family::Quotation ? Tx::QuotationNote : Tx::ReceivedNote;
    // Kind 2 counts as a receipt on every family except order and quotation, which get neither the
    // payment block nor the collector signature.
    const bool receipt = kind == 2 && family != Family::Order && family != Family::Quotation;
    if (receipt)
        c.payment = Tx::paymentBlock();
    switch (family) {
    case Family::Order:
        c.signatures = {{Tx::SignOrderer, {}}, {Tx::SignApprover, {}}, {Tx::SignManager, {}}};
        break;
    case Family::Quotation:
        c.signatures = {{Tx::SignQuoter, {}}, {Tx::SignApprover, {}}};
        break;
    case Family::Half:
        if (receipt)
            c.signatures = {{Tx::SignCollector, {}}, {Tx::SignReceiver, {}}};
        else
            c.signatures = {{Tx::SignSender, {}}, {Tx::SignReceiver, {}}};
        break;
    case Family::Bilingual:
        // The collector slot is always present so the other signatures keep their places; without
        // a receipt it has neither caption nor line.
        c.signatures = {{Tx::SignReceiver, Tx::SignReceiverEnglish},
                        {Tx::SignSender, Tx::SignSenderEnglish},
                        {receipt ? Tx::SignCollector : QString(), receipt ? Tx::SignCollectorEnglish : QString(), receipt},
                        {Tx::SignManager, {}}};
        break;
    case Family::Reference:
        c.signatures = {{Tx::SignReceiver, {}}, {Tx::SignSender, {}},
                        {receipt ? Tx::SignCollector : QString(), {}, receipt},
                        {Tx::SignManager, {}}};
        break;
    }

    // Stationery: pre-printed forms and the document set print data only.
    const bool documentSet = kind == 0;
    // line1 set to "0" selects pre-printed stationery, and the document set counts as pre-printed
    // whatever line1 holds.
    const bool preprinted = s.line1 == QLatin1String("0") || documentSet;
    // Bilingual pre-printed paper keeps the box, column and total captions and the signature
    // lines; only the frames, the note and the signature captions go.
    if (bilingual) {
        if (preprinted) {
            c.frames = false;
            c.note.clear();
            for (Signature &sig : c.signatures)
                sig.caption.clear(), sig.english.clear();
        }
    } else if (preprinted || form == FormId::RR) {
        c.frames = false;
        for (QString *caption : {&c.partyCodeCaption, &c.partyNameCaption, &c.addressCaption,
                                 &c.refCaption, &c.dateCaption, &c.numberCaption,
                                 &c.staffCaption, &c.termCaption, &c.dueCaption})
            caption->clear();
        for (ColumnHeading &col : c.columns)
            col.heading.clear(), col.english.clear();
        for (TotalRow &row : c.totals)
            row.caption.clear(), row.english.clear(), row.percent.clear();
        c.note.clear();
        c.payment.clear();
        for (Signature &sig : c.signatures)
            sig.caption.clear(), sig.english.clear(), sig.line = false;
    }
    // The document set also loses the payment block on bilingual forms, which the branch above
    // leaves in place.
    if (documentSet)
        c.payment.clear();

    // A full tax invoice names both parties' tax IDs and head office or branch.
    if (isFullTaxInvoice(c, printMode, kind)) {
        if (filled(s.taxId) && filled(s.branch))
            c.companyTaxId += QStringLiteral("  ") + Text::BranchText(s.branch);
        const QString card = h.custCard.trimmed();
        // A blank CUST_CARD still prints the caption, followed by the missing-ID text.
        c.partyTaxId = Tx::PartyTaxIdCaption + (card.isEmpty() ? Tx::PartyTaxIdMissing : card);
        if (filled(p.branch))
            c.partyTaxId += QStringLiteral("  ") + Text::BranchText(p.branch);
    }
    const QString term = h.custCre.trimmed();
    // Any term other than empty or the cash term counts as credit.
    const bool credit = !term.isEmpty() && term != Tx::CashTerm;
    // The QR needs a valid grand total, so it is left out when the amounts failed. Only mode 2
    // with kind 1 ever gets one.
    if (printMode == 2 && kind == 1 && credit && c.amountsValid)
        c.promptPay = Printing::promptPayBlock(s.promptPay, a.grand);
    return c;
}

bool isFullTaxInvoice(const FormContent &content, int printMode, int kind)
{
    // Order and quotation forms never count, nor does any form whose frames were cleared for
    // stationery.
    return printMode == 2 && (kind == 1 || kind == 2) && content.frames
        && content.form != FormId::ORD3 && content.form != FormId::QUO3;
}

QList<FormContent> originalAndCopy(const FormContent &content)
{
    // Each of the two is a full copy of content and differs only in copyMark.
    FormContent original = content;
    original.copyMark = Tx::OriginalMark;
    FormContent copy = content;
    copy.copyMark = Tx::CopyMark;
    return {original, copy};
}

} // namespace Forms
