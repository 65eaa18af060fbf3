/*
 * Turns the shop's saved documents into EtaxDocuments by way of the forms they print. prepareSale
 * works from a sale's form data, and prepareReceipt from a hire-purchase contract and one payment
 * row. Each first refuses what cannot be a tax invoice: the wrong number kind, no valid seller, a
 * bad date or a bad buyer tax ID. It then builds the form content on plain paper and reads the
 * lines and totals back from the printed text, so the XML agrees with the form to the satang. The
 * result holds either a refusal text or the document, a title and a page producer that lays the
 * same content out for the PDF.
 */
#include "etax/etaxsources.h"

#include "etax/etaxmessages.h"
#include "hire_purchase/hpforms.h"
#include "hire_purchase/contractterms.h"
#include "printing/forms/formamounts.h"
#include "printing/forms/formchoice.h"
#include "printing/forms/formcontent.h"
#include "printing/forms/formlayout.h"
#include "printing/forms/formtexts.h"
#include "text/taxid.h"
#include "text/thaitext.h"

#include <algorithm>

namespace Etax {

namespace {

using Text::Decimal;
using Text::Money;

constexpr int VatSaleDigit = 2;

// True when the fifth character is that single digit; for example, digit 2 matches "ABCD2-1".
// Numbers shorter than five characters never match.
bool digitOf(const QString &number, int digit)
{
    return number.size() >= 5 && number.at(4) == QChar(u'0' + digit);
}

EtaxPreparation refuse(const QString &why)
{
    EtaxPreparation p;
    p.refusal = why;
    return p;
}

// The seller from the settings record; nullopt with the reason when the
// record cannot name a seller of a tax invoice.
std::optional<Party> seller(const Data::BusinessSettings &s, QString *why)
{
    // Each field is trimmed before it is checked, so spaces alone count as missing.
    Party p;
    p.name = s.name.trimmed();
    p.taxId = s.taxId.trimmed();
    p.branch = s.branch.trimmed();
    if (p.name.isEmpty()) {
        *why = Messages::sellerNameMissing();
        return std::nullopt;
    }
    if (!Text::IsValidTaxId(p.taxId)) {
        *why = Messages::sellerTaxIdMissing();
        return std::nullopt;
    }
    if (!Text::IsValidBranch(p.branch)) {
        *why = Messages::sellerBranchInvalid();
        return std::nullopt;
    }
    p.lineOne = s.address1.trimmed();
    p.lineTwo = Text::JoinFilled({{QString(), s.address2}, {QStringLiteral(" "), s.province}});
    p.postcode = s.zip.trimmed();
    return p;
}

// A buyer's tax ID is either absent or a valid one: a wrong number on a tax
// invoice is refused rather than sent.
bool checkBuyer(Party &p, QString *why)
{
    // Tax ID and branch are trimmed here, so callers may pass them raw.
    p.taxId = p.taxId.trimmed();
    p.branch = p.branch.trimmed();
    if (!p.taxId.isEmpty() && !Text::IsValidTaxId(p.taxId)) {
        *why = Messages::buyerTaxIdInvalid(p.taxId);
        return false;
    }
    // The branch is checked even when there is no tax ID, so a malformed branch refuses such a
    // buyer too.
    if (!Text::IsValidBranch(p.branch)) {
        *why = Messages::buyerBranchInvalid();
        return false;
    }
    // A branch is kept only beside a tax ID.
    if (p.taxId.isEmpty())
        p.branch.clear();
    return true;
}

std::optional<Decimal> printedNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty())
        return Decimal();
    return Decimal::parse(plain);
}

// A negative amount on any line or in any total refuses the document. Quantity and tax rate are
// not checked.
bool negative(const EtaxDocument &d)
{
    const Money zero;
    for (const Line &l : d.lines)
        if (l.netAmount < zero || l.taxAmount < zero || l.unitPrice < zero || l.discount < zero)
            return true;
    const EtaxTotals &t = d.totals;
    return t.lineTotal < zero || t.allowance < zero || t.taxBasis < zero || t.tax < zero || t.grand < zero;
}

// Form kind 2 for a receipt/tax invoice and 1 for the other two types. The same value selects the
// form and builds its content.
int kindOf(DocType type)
{
    return type == DocType::ReceiptTaxInvoice ? 2 : 1;
}

// The form of a sale as the shop prints it; a form that does not carry the
// full tax invoice (a pre-printed set) gives way to the long plain form.
Forms::FormContent saleContent(const Forms::DocumentData &data, int kind)
{
    const std::optional<Forms::FormChoice> choice =
        Forms::chooseForm(2, kind, data.settings.line5, data.settings.view1);
    if (choice) {
        Forms::FormContent c = Forms::buildContent(choice->form, data, 2, kind);
        // A chosen form is kept only when its content passes isFullTaxInvoice. Otherwise, or when
        // no form is chosen, the DO8 form is built.
        if (Forms::isFullTaxInvoice(c, 2, kind))
            return c;
    }
    return Forms::buildContent(Forms::FormId::DO8, data, 2, kind);
}

} // namespace

std::optional<Money> printedAmount(const QString &text)
{
    const std::optional<Decimal> d = printedNumber(text);
    if (!d)
        return std::nullopt;
    // Rounds half-even to the Money scale. Text that is not a number stays nullopt.
    return Money::fromDecimal(*d, Text::RoundingMode::HalfEven);
}

DocType defaultSaleType(const QString &term)
{
    const QString t = term.trimmed();
    // A blank term or the cash term gives T03. Any other term gives T04.
    return t.isEmpty() || t == Forms::Tx::CashTerm ? DocType::ReceiptTaxInvoice : DocType::DeliveryTaxInvoice;
}

EtaxPreparation prepareSale(const Forms::DocumentData &source, std::optional<DocType> type, const QDateTime &created)
{
    const Forms::HeaderData &h = source.header;
    // The refusal tells a hire-purchase contract number apart from any other number that is not a
    // VAT sale.
    if (!digitOf(h.invNo, VatSaleDigit))
        return refuse(digitOf(h.invNo, HirePurchase::VatMode) || digitOf(h.invNo, HirePurchase::FlatRateMode)
                          ? Messages::contractNotInvoice()
                          : Messages::notVatDocument());
    QString why;
    const std::optional<Party> sellerParty = seller(source.settings, &why);
    if (!sellerParty)
        return refuse(why);
    const QDate date = Text::DateFromText(h.invDate);
    if (!date.isValid())
        return refuse(Messages::dateInvalid(h.invDate));
    if (source.lines.isEmpty())
        return refuse(Messages::noLines());

    EtaxDocument d;
    // A type given in the options wins; otherwise the term in custCre picks one.
    d.type = type.value_or(defaultSaleType(h.custCre));
    d.number = h.invNo.trimmed();
    d.issueDate = date;
    d.created = created;
    d.seller = *sellerParty;
    d.buyer.name = h.custName.trimmed();
    // The tax ID and branch go in untrimmed because checkBuyer trims and validates them.
    d.buyer.taxId = h.custCard;
    d.buyer.branch = source.party.branch;
    d.buyer.lineOne = source.party.add1.trimmed();
    d.buyer.lineTwo = Text::JoinFilled({{QString(), source.party.add2}, {QStringLiteral(" "), source.party.add4}});
    d.buyer.postcode = source.party.zip.trimmed();
    if (!checkBuyer(d.buyer, &why))
        return refuse(why);

    // The e-Tax copy is the full form on plain paper, whatever stationery
    // the shop prints on.
    Forms::DocumentData data = source;
    // Only the copy is changed, so the caller's data keeps its own stationery setting.
    data.settings.line1 = QStringLiteral("1");
    const Forms::FormContent content = saleContent(data, kindOf(d.type));
    if (!content.amountsValid)
        return refuse(Messages::amountOutOfRange());

    QList<Forms::LineData> lines = data.lines;
    // Sorted stably by autoNo, and data line i is paired with content row i. The pairing holds
    // only if the content lists its rows in that order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Forms::LineData &a, const Forms::LineData &b) { return a.autoNo < b.autoNo; });
    // Stops at the shorter list, so surplus rows on either side are dropped.
    for (int i = 0; i < lines.size() && i < content.lines.size(); ++i) {
        const Forms::LineData &l = lines[i];
        const Forms::LineRow &r = content.lines[i];
        Line x;
        x.productCode = r.code;
        x.name = (QStringList{r.name} + r.details).join(QLatin1Char(' ')).trimmed();
        const auto qty = printedNumber(r.qty);
        const auto unitPrice = printedAmount(r.unitPrice);
        const auto net = printedAmount(r.amount);
        // Rate and price come from the stored doubles, not from the printed text, because the tax
        // is worked out from them.
        const auto rate = Decimal::fromDouble(l.taxRate);
        const auto price = Money::fromDouble(l.price);
        if (!qty || !unitPrice || !net || !rate || !price)
            return refuse(Messages::amountOutOfRange());
        x.quantity = *qty;
        x.unitPrice = *unitPrice;
        x.netAmount = *net;
        x.taxRate = *rate;
        // The line's tax as the form works it out, shown to the satang.
        const auto tax = Money::percent(*rate, price->toDecimal(), Text::RoundingMode::HalfEven);
        if (!tax)
            return refuse(Messages::amountOutOfRange());
        x.taxAmount = tax->rounded(2, Text::DisplayRounding);
        // The discount is filled only for a discounted line whose quantity times printed unit
        // price exceeds the printed net. For example, 3 × 100.00 against a net of 270.00 gives a
        // discount of 30.00; otherwise it stays zero.
        if (l.discount > 0) {
            const auto gross = Money::product(x.quantity, x.unitPrice.toDecimal(), Text::RoundingMode::HalfEven);
            if (gross && *gross > x.netAmount)
                x.discount = gross->rounded(2, Text::DisplayRounding) - x.netAmount;
        }
        d.lines.append(x);
    }

    // A total the form does not print reads as blank, which printedNumber turns into a default
    // value rather than a refusal.
    auto total = [&](Forms::TotalRole role) -> std::optional<Money> {
        const Forms::TotalRow *row = content.total(role);
        return printedAmount(row ? row->amount : QString());
    };
    const auto sum = total(Forms::TotalRole::Sum);
    const auto discount = total(Forms::TotalRole::Discount);
    const auto tax = total(Forms::TotalRole::Tax);
    const auto grand = total(Forms::TotalRole::Grand);
    if (!sum || !discount || !tax || !grand)
        return refuse(Messages::amountOutOfRange());
    // Some forms leave the discount rows blank; what the tax is on is what
    // the grand total holds beside it.
    const Money basis = *grand - *tax;
    // With no printed discount and a sum above the basis, the difference becomes the allowance.
    // For example, a sum of 1,000.00, a grand total of 1,016.50 and a tax of 66.50 give a basis of
    // 950.00 and an allowance of 50.00.
    const Money allowance = discount->isZero() && *sum > basis ? *sum - basis : *discount;
    d.totals = EtaxTotals{*sum, allowance, basis, *tax, *grand};
    if (negative(d))
        return refuse(Messages::negativeAmount());

    Prepared p;
    p.document = d;
    p.title = content.title + QLatin1Char(' ') + content.number;
    // The lambda holds its own copy of content, so the PDF is laid out later from the same content
    // the amounts were read from.
    p.pages = std::make_shared<Printing::PageProducer>(
        [content](Printing::PageSink &sink) { Forms::layoutForm(content, sink); });
    EtaxPreparation out;
    out.prepared = std::move(p);
    return out;
}

EtaxPreparation prepareReceipt(const HirePurchase::Contract &contract, const HirePurchase::PaymentRow &row,
                           const Documents::PartyRecord &customer, const QString &branch,
                           const Data::BusinessSettings &settings,
                           const std::optional<HirePurchase::PaymentRow> &next, const QDateTime &created)
{
    // Only a contract whose invoice number marks it as VAT mode can give a tax receipt.
    if (HirePurchase::contractType(contract.header.invNo) != HirePurchase::VatMode)
        return refuse(Messages::notVatReceipt());
    if (const std::optional<QString> why = HirePurchase::receiptRefusal(row))
        return refuse(*why);
    QString why;
    const std::optional<Party> sellerParty = seller(settings, &why);
    if (!sellerParty)
        return refuse(why);
    const QDate date = Text::DateFromText(row.receiptDate);
    if (!date.isValid())
        return refuse(Messages::dateInvalid(row.receiptDate));

    EtaxDocument d;
    d.type = DocType::ReceiptTaxInvoice;
    d.number = row.receiptNo.trimmed();
    d.issueDate = date;
    d.created = created;
    d.seller = *sellerParty;
    // The register's name and tax ID are used when filled; blank ones fall back to the contract's
    // own copy.
    d.buyer.name = customer.name.trimmed().isEmpty() ? contract.header.custName.trimmed() : customer.name.trimmed();
    d.buyer.taxId = customer.card.trimmed().isEmpty() ? contract.header.custCard : customer.card;
    d.buyer.branch = branch;
    d.buyer.lineOne = customer.address1.trimmed();
    d.buyer.lineTwo = Text::JoinFilled({{QString(), customer.address2}, {QStringLiteral(" "), customer.province}});
    d.buyer.postcode = customer.zip.trimmed();
    if (!checkBuyer(d.buyer, &why))
        return refuse(why);

    Data::BusinessSettings plain = settings;
    plain.line1 = QStringLiteral("1");
    const HirePurchase::ReceiptValues values = HirePurchase::receiptValues(contract, row);
    const HirePurchase::ReceiptContent content = HirePurchase::receiptContent(values, customer, plain, next);

    // Row 0 is the down payment and the rest are numbered instalments. The flag picks both the
    // printed amount and the line's name.
    const bool down = row.number == 0;
    const auto paid = printedAmount(down ? content.down : content.installment);
    const auto fine = printedAmount(content.fine);
    const auto vat = printedAmount(content.vat);
    const auto grand = printedAmount(content.total);
    const auto rate = Decimal::fromDouble(contract.item.taxRate);
    // The VAT contained in the payment comes from the receipt values, not from the printed text.
    const auto paidVat = Money::fromDouble(values.amounts.vatContained);
    if (!paid || !fine || !vat || !grand || !rate || !paidVat)
        return refuse(Messages::amountOutOfRange());

    // What was paid carries its VAT inside; the fine's VAT is what the
    // printed VAT holds beyond it, so the lines add up to the form.
    Line installment;
    installment.productCode = contract.item.productCode.trimmed();
    installment.name = (down ? QStringLiteral("เงินดาวน์") : QStringLiteral("ค่างวดที่ %1").arg(row.number))
        + QStringLiteral(" สัญญาเลขที่ ") + contract.header.invNo.trimmed() + QLatin1Char(' ') + content.productText.trimmed();
    installment.quantity = Decimal(1);
    installment.taxRate = *rate;
    installment.taxAmount = paidVat->rounded(2, Text::DisplayRounding);
    // The instalment line is net of its VAT. For example, 1,070.00 paid with 70.00 VAT contained
    // gives a net and unit price of 1,000.00.
    installment.netAmount = *paid - installment.taxAmount;
    installment.unitPrice = installment.netAmount;
    d.lines.append(installment);
    if (!fine->isZero()) {
        Line f;
        f.name = QStringLiteral("ค่าปรับชำระล่าช้า งวดที่ %1").arg(row.number);
        f.quantity = Decimal(1);
        f.taxRate = *rate;
        // For example, a printed VAT of 73.50 less the instalment's 70.00 leaves 3.50, so a fine
        // of 53.50 nets 50.00.
        f.taxAmount = *vat - installment.taxAmount;
        f.netAmount = *fine - f.taxAmount;
        f.unitPrice = f.netAmount;
        d.lines.append(f);
    }
    const Money basis = *grand - *vat;
    // Receipts carry no allowance, so the line total and the tax basis are both the grand total
    // less the VAT.
    d.totals = EtaxTotals{basis, Money(), basis, *vat, *grand};
    // The amounts worked out by subtraction can fall below zero, for instance when the printed VAT
    // is smaller than the instalment's. Such a receipt is refused here.
    if (negative(d))
        return refuse(Messages::negativeAmount());

    Prepared p;
    p.document = d;
    p.title = content.title + QLatin1Char(' ') + content.receiptNo;
    p.pages = std::make_shared<Printing::PageProducer>(
        [content](Printing::PageSink &sink) { HirePurchase::layoutReceipt(content, sink); });
    EtaxPreparation out;
    out.prepared = std::move(p);
    return out;
}

} // namespace Etax
