/*
 * Turns a stored contract, its customer row and the business settings into the plain texts of the
 * hire-purchase printouts, leaving page layout to the layout functions. Each contract form
 * recomputes the terms from the contract through termInputsOf and computeTerms, in VAT or
 * flat-rate mode chosen from the invoice number. It then formats those amounts with formAmount and
 * amountWords. The company block, customer lines, dashed contract number and margins come from the
 * same helpers on every form. Receipts and reminders each have a refusal check that returns the
 * message saying why the form cannot be printed.
 */
#include "hire_purchase/hpforms.h"

#include "hire_purchase/effectiverate.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"

#include "printing/forms/formtexts.h"
#include "text/money.h"
#include "text/taxid.h"
#include "text/thaitext.h"

namespace HirePurchase {

namespace {

// Whitespace-only text counts as empty, so a field of blanks adds no caption or separator.
bool filled(const QString &s) { return !s.trimmed().isEmpty(); }

// The grouped figure and its words come from the same value, so the two never disagree.
WordedAmount worded(double value) { return {formAmount(value), amountWords(value)}; }

// A VAT contract states the VAT on what is financed and the sum of its
// installments with VAT.
void fillVat(VatLines &c, int mode, const Terms &t, double rate)
{
    // Any mode other than VatMode leaves vat false and the other lines empty, so the layout can
    // test vat instead of the mode.
    c.vat = mode == VatMode;
    if (!c.vat)
        return;
    c.vatRate = Text::PlainNumber(rate);
    c.vatAmount = worded(t.vat);
    // Example: 10000 financed and 700 VAT print a payable of 10,700.00, the sum of the
    // installments with VAT.
    c.payable = worded(t.financed + t.vat);
}

void fillRates(RateLines &c, const Contract &k, const Terms &t)
{
    // The flat rate gets its " %" here, while the effective rate's text() is used as it comes.
    c.flatRate = ratePercentText(flatRate(t)) + QStringLiteral(" %");
    c.effectiveRate = effectiveRateOf(k, t).text();
}

// A value that Money::fromDouble cannot represent becomes a default Money rather than failing the
// form.
Text::Money moneyOf(double v) { return Text::Money::fromDouble(v).value_or(Text::Money()); }

int modeOf(const Contract &k)
{
    // Only an invoice number that contractType reads as VatMode gives a VAT contract; every other
    // result is treated as flat rate.
    return contractType(k.header.invNo) == VatMode ? VatMode : FlatRateMode;
}

// Clause 2 of the hire-purchase contract in the contract's own period.
void periodClause(const QString &period, const QString &firstDue, HireContractContent &c)
{
    const QString lead = QStringLiteral("ข้อที่ 2.  ผู้ซื้อตกลงชำระราคาสินค้าดังกล่าว ตามข้อ 1. ให้แก่ผู้ขาย");
    const QString tail = QStringLiteral("จนครบตามตารางแนบท้ายสัญญา");
    const QString p = period.trimmed();
    // Only the monthly wording names a day of the month, taken as the first two characters of
    // firstDue.
    if (p == QStringLiteral("1 ด.")) {
        c.termsLead = lead + QStringLiteral("เป็นรายงวดเดือนทั้งสิ้น ");
        c.followingDue = QStringLiteral("และครั้งต่อไปทุกวันที่ ") + firstDue.left(2)
            + QStringLiteral(" ของงวดเดือนนั้น ๆ ") + tail;
        return;
    }
    // Other periods are read as a number and an abbreviated unit separated by blanks; a missing
    // part reads as an empty string through value(), and an unknown unit maps to an empty word.
    const QStringList parts = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString number = parts.value(0);
    const QString unit = parts.value(1) == QStringLiteral("ว.") ? QStringLiteral("วัน")
        : parts.value(1) == QStringLiteral("ด.")                 ? QStringLiteral("เดือน")
        : parts.value(1) == QStringLiteral("ป.")                 ? QStringLiteral("ปี")
                                                                 : QString();
    // An unknown unit or a zero count, which covers cash sales, takes the single-date wording
    // instead of a repeating one.
    if (unit.isEmpty() || number == QLatin1String("0")) {
        // Cash and "0 ด." fall due on one date.
        c.termsLead = lead + QStringLiteral("ทั้งสิ้น ");
        c.followingDue = QStringLiteral("ทุกงวดครบกำหนดในวันเดียวกัน ") + tail;
        return;
    }
    // Example: "3 ด." yields installments of 3 months each in the lead, and every 3 months from
    // the previous installment in the following clause.
    c.termsLead = lead + QStringLiteral("เป็นรายงวด งวดละ ") + number + QLatin1Char(' ') + unit
        + QStringLiteral(" ทั้งสิ้น ");
    c.followingDue = QStringLiteral("และครั้งต่อไปทุก ") + number + QLatin1Char(' ') + unit
        + QStringLiteral(" นับจากงวดก่อน ") + tail;
}

QImage logoOf(const Data::BusinessSettings &s)
{
    QImage image;
    // An empty or unreadable logo leaves a null image, which receiptContent checks before showing
    // a logo.
    if (!s.logo.isEmpty())
        image.loadFromData(s.logo);
    return image;
}

} // namespace

CompanyBlock companyBlock(const Data::BusinessSettings &s, bool receipt)
{
    CompanyBlock b;
    b.name = s.name.trimmed();
    // Blank parts are skipped; each kept part is trimmed and followed by one space, so a non-empty
    // address ends with a blank.
    for (const QString &part : {s.address1, s.address2, s.province, s.zip})
        if (filled(part))
            b.address += part.trimmed() + QLatin1Char(' ');
    b.phone = Text::JoinFilled({{QStringLiteral(" Tel. "), s.tel}, {QStringLiteral(" Fax. "), s.fax},
                      {QStringLiteral(" Email : "), s.email}});
    // On the receipt the leading blank of the first joined caption is dropped, so the line starts
    // at its field's edge.
    if (receipt && b.phone.startsWith(QLatin1Char(' ')))
        b.phone.remove(0, 1);
    // Without a tax ID the field stays empty, and receiptContent relies on that emptiness before
    // appending a branch.
    if (filled(s.taxId))
        b.taxId = QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + s.taxId.trimmed();
    b.logo = logoOf(s);
    return b;
}

CustomerLines customerLines(const Documents::PartyRecord &p, bool trimmed)
{
    CustomerLines l;
    l.line1 = p.address1.trimmed() + Text::JoinFilled({{QStringLiteral(" "), p.address2}});
    l.line2 = Text::JoinFilled({{QStringLiteral(" "), p.province}, {QStringLiteral(" "), p.zip},
                      {QStringLiteral(" Tel. "), p.tel}, {QStringLiteral(" Fax. "), p.fax}});
    // Untrimmed lines keep the leading blank of their first caption, as the contract forms print
    // them.
    if (trimmed) {
        l.line1 = l.line1.trimmed();
        l.line2 = l.line2.trimmed();
    }
    return l;
}

QString dashedContractNumber(const QString &number)
{
    // Example: "12345678901" becomes "1234-5-678901"; a shorter number gives shorter or empty
    // pieces from left and mid, still with both dashes.
    return number.left(4) + QLatin1Char('-') + number.mid(4, 1) + QLatin1Char('-') + number.mid(5, 6);
}

QString formAmount(double value)
{
    // Grouped with two decimals always, e.g. 1234.5 prints 1,234.50.
    return Text::FormatDouble(value, u"###,###,##0.00");
}

QString amountWords(double value, bool receipt)
{
    // The pattern has no grouping, so BahtText reads a plain number.
    const QString digits = Text::FormatDouble(value, receipt ? u"#######0.00" : u"########0.00");
    return QLatin1Char('<') + Text::BahtText(digits) + QLatin1Char('>');
}

Printing::Margins settingsMargins(const Data::BusinessSettings &s)
{
    Printing::Margins m;
    m.top = s.prnTop;
    m.left = s.prnLeft;
    // The settings hold no bottom margin, so it follows from the top: a top of 5 leaves 17 below,
    // and a top above 22 gives a negative figure that nonNegative() keeps from going below zero.
    m.bottom = 22 - s.prnTop;
    // The settings give no right margin; printers cannot print to the edge.
    m.right = 8;
    return m.nonNegative();
}

SaleContractContent saleContractContent(const ContractPrintData &d)
{
    const Contract &k = d.contract;
    const int mode = modeOf(k);
    // The terms are recomputed from the stored contract on each call, so the printed price, down
    // payment and financed amount follow computeTerms.
    const Terms t = computeTerms(termInputsOf(k, mode));
    SaleContractContent c;
    c.number = dashedContractNumber(k.header.invNo);
    c.date = k.header.invDate;
    c.company = companyBlock(d.settings, false);
    c.customerName = k.header.custName.trimmed();
    c.customer = customerLines(d.customer, false);
    c.productName = k.item.productName.trimmed();
    c.quantity = Text::PlainNumber(k.item.quantity) + QLatin1Char(' ') + k.item.unit.trimmed();
    c.price = worded(t.afterDiscount);
    c.down = worded(t.downDue);
    c.remaining = worded(t.financed);
    fillVat(c, mode, t, k.item.taxRate);
    fillRates(c, k, t);
    return c;
}

HireContractContent hireContractContent(const ContractPrintData &d)
{
    const Contract &k = d.contract;
    const int mode = modeOf(k);
    const Terms t = computeTerms(termInputsOf(k, mode));
    HireContractContent c;
    c.company = companyBlock(d.settings, false);
    c.number = dashedContractNumber(k.header.invNo);
    c.date = k.header.invDate;
    c.card = d.customer.card.trimmed();
    c.birth = d.customer.birth.trimmed();
    c.customerName = k.header.custName.trimmed();
    c.customer = customerLines(d.customer, false);
    c.salesperson = k.header.saleName.trimmed();
    // Name and attribute are joined with no separator here, unlike the schedule, receipt and
    // reminder, which put blanks between them.
    c.goods = k.item.productName.trimmed() + k.item.attrib2.trimmed();
    c.warranty = k.item.warrantyTerm.trimmed();
    c.price = worded(t.afterDiscount);
    c.down = worded(t.downDue);
    c.interest = worded(t.interest);
    c.financed = worded(t.financed);
    fillVat(c, mode, t, k.item.taxRate);
    fillRates(c, k, t);
    c.count = QString::number(k.item.count);
    c.installment = formAmount(t.installmentWithTax);
    c.firstDue = k.item.firstDue;
    // Clause 2 follows the header's period text, not the number of installments.
    periodClause(k.header.custCre, k.item.firstDue, c);
    c.instructions = d.settings.bankAccount.trimmed();
    // The signing line prefers the customer register's name and falls back to the name on the
    // contract header.
    c.signName = filled(d.customer.name) ? d.customer.name.trimmed() : c.customerName;
    return c;
}

ScheduleContent scheduleContent(const ContractPrintData &d)
{
    const Contract &k = d.contract;
    ScheduleContent c;
    c.customerName = k.header.custName.trimmed();
    c.contractNo = k.header.invNo;
    c.productName = k.item.productName.trimmed() + QLatin1Char(' ') + k.item.attrib2.trimmed();
    // The effective rate supplies the per-installment split of principal, interest and VAT that
    // the schedule prints.
    const EffectiveRate rate = effectiveRateOf(k, computeTerms(termInputsOf(k, modeOf(k))));
    // Each row's parts add up to the amount the row prints, a stored row that
    // differs from the terms' arithmetic included.
    QList<InstallmentSplit> parts = rate.schedule;
    // Row number n maps to parts[n - 1]; row 0, the down payment, and numbers beyond the split are
    // skipped. Example: stored row 3 with amount 1050 sets parts[2].total to 1050 before
    // splitTexts runs.
    for (const ScheduleEntry &e : k.schedule)
        if (e.row.number > 0 && e.row.number <= parts.size())
            parts[e.row.number - 1].total = e.row.amount;
    const QList<SplitTexts> splits = splitTexts(parts);
    for (const ScheduleEntry &e : k.schedule) {
        ScheduleLine l;
        l.number = QString::number(e.row.number);
        l.amount = formAmount(e.row.amount);
        l.dueDate = e.row.dueDate;
        // The same bounds leave the down payment and any extra stored rows with empty split
        // columns, while their number, amount and due date still print.
        if (e.row.number > 0 && e.row.number <= splits.size()) {
            const SplitTexts &s = splits.at(e.row.number - 1);
            l.principal = s.principal;
            l.interest = s.interest;
            l.vat = s.vat;
            l.balance = s.balance;
        }
        c.lines << l;
    }
    return c;
}

std::optional<QString> receiptRefusal(const PaymentRow &row)
{
    // A receipt number of blanks counts as none.
    if (!row.paid || row.receiptNo.trimmed().isEmpty())
        return Messages::receiptNotIssued();
    return std::nullopt;
}

ReceiptContent receiptContent(const ReceiptValues &v, const Documents::PartyRecord &customer,
                              const Data::BusinessSettings &s, const std::optional<PaymentRow> &next)
{
    const PaymentRow &r = v.row;
    ReceiptContent c;
    // Any LINE1 other than "0", blank included, selects the full form.
    c.fullForm = s.line1.trimmed() != QLatin1String("0");
    // Type VatMode makes the document a receipt and tax invoice; any other type prints the plain
    // receipt title.
    c.title = v.type == VatMode ? QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี") : QStringLiteral("ใบเสร็จรับเงิน");
    c.receiptNo = r.receiptNo;
    c.receiptDate = r.receiptDate;
    c.company = companyBlock(s, true);
    // The logo shows only when LINE4 is not "0" and logoOf produced a non-null image.
    c.showLogo = s.line4.trimmed() != QLatin1String("0") && !c.company.logo.isNull();
    c.productCode = v.productCode.trimmed();
    c.productText = v.productName.trimmed() + QStringLiteral("  ") + v.attrib2.trimmed();
    c.goodsValue = formAmount(v.goodsValue);
    c.contractNo = dashedContractNumber(v.contractNo);
    c.count = QString::number(r.number);
    c.dueDate = r.dueDate;
    c.payDate = r.payDate;
    c.customerName = customer.name.trimmed();
    c.customer = customerLines(customer, true);
    // A full tax invoice names both parties' tax IDs and head office or
    // branch, as the document forms do.
    if (v.type == VatMode) {
        // The seller's branch is appended only when there is a tax ID to attach it to.
        if (!c.company.taxId.isEmpty() && filled(s.branch))
            c.company.taxId += QStringLiteral("  ") + Text::BranchText(s.branch);
        c.buyerTaxId = Forms::Tx::PartyTaxIdCaption
            + (v.customerCard.isEmpty() ? Forms::Tx::PartyTaxIdMissing : v.customerCard);
        if (filled(v.customerBranch))
            c.buyerTaxId += QStringLiteral("  ") + Text::BranchText(v.customerBranch);
    }
    // The installment line shows what was paid, and the tax line the whole
    // VAT received (in the amount paid and on the fine), so the tax invoice
    // states the tax it charged.
    const bool down = r.number == 0;
    c.down = formAmount(down ? r.paidAmount : 0);
    c.installment = formAmount(down ? 0 : r.paidAmount);
    c.fine = formAmount(v.amounts.fineDue);
    c.vat = formAmount(v.amounts.vat);
    c.total = formAmount(v.amounts.totalReceived);
    c.totalWords = amountWords(v.amounts.totalReceived, true);
    c.margins = settingsMargins(s);
    // The next-installment line is set only when promptPayBlock returns a block, so without one
    // the receipt shows neither.
    if (next) {
        c.promptPay = Printing::promptPayBlock(s.promptPay, moneyOf(amountOwed(*next)));
        if (c.promptPay)
            c.nextInstallment = QStringLiteral("งวดถัดไป  งวดที่ ") + QString::number(next->number)
                + QStringLiteral("  ครบกำหนด ") + next->dueDate + QStringLiteral("  จำนวนเงิน ")
                + formAmount(amountOwed(*next)) + QStringLiteral(" บาท");
    }
    return c;
}

std::optional<QString> reminderRefusal(const PaymentRow &row, const QString &today)
{
    // A zero or negative amount owed is refused before the due date is looked at.
    if (amountOwed(row) <= 0)
        return Messages::reminderNothingOwed();
    const QString due = Text::DateKey(row.dueDate);
    // A due date that DateKey cannot read is refused, and the strict comparison also refuses an
    // installment due today.
    if (due.isEmpty() || !(due < Text::DateKey(today)))
        return Messages::reminderNotDue();
    return std::nullopt;
}

ReminderContent reminderContent(const Contract &k, const PaymentRow &row, const Data::BusinessSettings &s,
                                 const QString &today)
{
    ReminderContent c;
    c.company = companyBlock(s, false);
    c.contractNo = k.header.invNo;
    // today is printed as given, with no reformatting.
    c.dateLine = QStringLiteral("วันที่  ") + today;
    c.customerName = k.header.custName.trimmed();
    c.goods = k.item.productName.trimmed() + QStringLiteral("  ") + k.item.attrib2.trimmed();
    c.count = QString::number(row.number);
    c.amount = formAmount(amountOwed(row));
    c.dueDate = row.dueDate;
    c.margins = settingsMargins(s);
    // The QR is asked for the amount still owed on this row, the same figure as the amount line.
    c.promptPay = Printing::promptPayBlock(s.promptPay, moneyOf(amountOwed(row)));
    return c;
}

} // namespace HirePurchase
