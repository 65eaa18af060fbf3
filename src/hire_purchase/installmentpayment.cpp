/*
 * Turns a contract's schedule rows and the payment panel's typed text into figures: totals paid
 * and owed, the next row owing, a proposed status, receipt amounts and a checked payment row.
 * Amounts are turned into Text::Money values of what is shown before they are compared or summed,
 * and back to double only on return, so totals agree with the printed figures. contractType reads
 * the type digit from a contract number, and receiptHead turns that digit into a receipt head.
 * isReceiptNumberOf and checkPayment then use the head to accept a typed receipt number.
 */
#include "hire_purchase/installmentpayment.h"

#include "hire_purchase/messages.h"

#include "documents/numbering.h"
#include "text/messages.h"
#include "text/documentmoney.h"
#include "text/money.h"
#include "text/numberinput.h"
#include "text/thaitext.h"

namespace HirePurchase {
namespace {

using Text::Money;

// What a row still owes as the schedule and the receipts print it.
Money owedOf(const PaymentRow &row)
{
    // An overpaid row gives a negative figure here, which the next line clamps to zero: due
    // 1000.00 and paid 1200.00 gives -200.00, so 0 is owed.
    const Money owed = row.paid ? Text::shownOf(row.due) - Text::shownOf(row.paidAmount) : Text::shownOf(row.due);
    return owed > Money() ? owed : Money();
}

} // namespace

PaymentSummary summarize(const QList<PaymentRow> &rows)
{
    // Made of the figures each row prints: float fields added up drift
    // below the cent and would show one satang short.
    PaymentSummary s;
    Money paid;
    Money due;
    for (const PaymentRow &r : rows) {
        const Money owed = owedOf(r);
        due += owed;
        // The down payment adds what it owes to due above, but it never enters paidCount or the
        // paid total. It is counted as due only while unpaid and owing.
        if (r.number == 0) {
            if (!r.paid && owed > Money())
                ++s.dueCount;
            continue;
        }
        // A short payment counts as paid while its shortfall has already gone into due. For
        // example, due 1000 and paid 600 gives one paid row, 600 paid and 400 due.
        if (r.paid) {
            ++s.paidCount;
            paid += Text::shownOf(r.paidAmount);
        } else {
            ++s.dueCount;
        }
    }
    s.paidAmount = paid.toDouble();
    s.dueAmount = due.toDouble();
    return s;
}

double amountOwed(const PaymentRow &row)
{
    return owedOf(row).toDouble();
}

double installmentsAmount(const QList<PaymentRow> &rows)
{
    Money sum;
    // When no row has a number above zero (a cash sale), the second loop sums every row instead. A
    // single row 0 of 5000 gives 5000.
    bool installments = false;
    for (const PaymentRow &r : rows)
        if (r.number > 0) {
            sum += Text::shownOf(r.due);
            installments = true;
        }
    if (!installments)
        for (const PaymentRow &r : rows)
            sum += Text::shownOf(r.due);
    return sum.toDouble();
}

PayStatus proposedStatus(const PaymentRow &row, double amount, const QString &payDate)
{
    // The shortfall test comes before the date, so a short payment made late is still Incomplete.
    if (Text::shownOf(amount) < Text::shownOf(row.due))
        return PayStatus::Incomplete;
    const QString paid = Text::DateKey(payDate.trimmed());
    const QString due = Text::DateKey(row.dueDate.trimmed());
    // A date key that comes out empty on either side makes the payment Normal rather than Late.
    if (!paid.isEmpty() && !due.isEmpty() && paid > due)
        return PayStatus::Late;
    return PayStatus::Normal;
}

double overpayment(const PaymentRow &row, double amount)
{
    const Money over = Text::shownOf(amount) - Text::shownOf(row.due);
    return over > Money() ? over.toDouble() : 0;
}

std::optional<double> typedAmount(const QString &text)
{
    // A blank box reads as zero, not as an error.
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<Text::Money> m = Text::ReadMoney(text.trimmed());
    if (!m || m->toDouble() < 0)
        return std::nullopt;
    return m->toDouble();
}

std::optional<PaymentRow> nextOwed(const QList<PaymentRow> &rows)
{
    std::optional<PaymentRow> next;
    // Takes the lowest installment number among rows still owing, whatever order the list is in.
    // On equal numbers the first row found is kept.
    for (const PaymentRow &r : rows)
        if (amountOwed(r) > 0 && (!next || r.number < next->number))
            next = r;
    return next;
}

ReceiptAmounts receiptAmounts(int type, double taxRate, double fine, double paid)
{
    // Each figure as the receipt prints it, the total and the VAT line made
    // of the printed figures, so that the paper adds up and the cashier, the
    // receipt and the tax report name the same amounts.
    const Money paidShown = Text::shownOf(paid);
    const Money fineShown = Text::shownOf(fine);
    Money fineDue = fineShown;
    Money contained;
    // Only type 7 carries VAT. The VAT inside the payment is the payment less its net. At 7%, 1070
    // paid gives 1070 × 100 / 107 = 1000 net, so 70 is contained.
    if (type == 7) {
        const Money held = Text::heldOf(fine);
        fineDue = Text::shown(held + Text::percentOf(Text::exactOf(taxRate), held));
        contained = Text::shownOf(paid - paid * 100 / (100 + taxRate));
    }
    ReceiptAmounts a;
    a.fineDue = fineDue.toDouble();
    a.vatContained = contained.toDouble();
    // The VAT line is the VAT inside the payment plus the VAT added to the fine, which is fineDue
    // less the fine as shown. For type 6 both parts are zero.
    a.vat = (contained + fineDue - fineShown).toDouble();
    a.totalReceived = (paidShown + fineDue).toDouble();
    return a;
}

ReceiptValues receiptValues(const Contract &c, const PaymentRow &row)
{
    // customerBranch is not filled here and stays empty.
    ReceiptValues v;
    v.contractNo = c.header.invNo;
    v.type = contractType(v.contractNo);
    v.productCode = c.item.productCode;
    v.productName = c.item.productName;
    v.attrib2 = c.item.attrib2;
    v.goodsValue = c.item.price * c.item.quantity;
    v.installment = c.item.installment;
    v.customerCard = c.header.custCard.trimmed();
    v.row = row;
    // The type comes from the contract number, not from the item; the row's own fine and paid
    // amount feed the receipt figures.
    v.amounts = receiptAmounts(v.type, c.item.taxRate, row.fine, row.paidAmount);
    return v;
}

int contractType(const QString &contractNo)
{
    // The type digit is the last character of the head; a number shorter than the head gives type
    // 0.
    if (contractNo.size() < Documents::headLength)
        return 0;
    const QChar c = contractNo.at(Documents::headLength - 1);
    return c == u'6' ? 6 : c == u'7' ? 7 : 0;
}

QString receiptHead(int type, const QString &prefix8, const QString &prefix9)
{
    if (type == 6)
        return prefix8 + QLatin1Char('8');
    if (type == 7)
        return prefix9 + QLatin1Char('9');
    // Types other than 6 and 7 get an empty head.
    return {};
}

bool isReceiptNumberOf(const QString &head, const QString &number)
{
    // The number must have the exact receipt length and start with the head. Every character after
    // the head must then be an ASCII digit.
    if (head.size() != Documents::headLength || number.size() != Documents::numberLength || !number.startsWith(head))
        return false;
    for (int i = head.size(); i < number.size(); ++i)
        if (number.at(i) < u'0' || number.at(i) > u'9')
            return false;
    return true;
}

PaymentCheck checkPayment(const PaymentRow &shown, const PaymentEntry &e, const QString &head, const QString &today)
{
    PaymentCheck c;
    // A refused check returns with no row set, so an absent row is what marks refusal.
    const auto refuse = [&c](const QString &message, PaymentField field) {
        c.message = message;
        c.field = field;
        return c;
    };
    PaymentRow r = shown;
    const QString typed = e.receiptNo.trimmed();
    // A blank receipt number or one unchanged from the shown row skips the head check. A blank
    // entry also clears the row's receipt number below.
    if (!typed.isEmpty() && typed != shown.receiptNo && !isReceiptNumberOf(head, typed))
        return refuse(Messages::receiptNumberInvalid(head), PaymentField::ReceiptNo);
    // Fields are checked in panel order, so the message and the focused field name the first bad
    // one.
    const std::optional<double> fine = typedAmount(e.fine);
    if (!fine)
        return refuse(Text::Messages::NotANumber, PaymentField::Fine);
    const std::optional<double> paid = typedAmount(e.amount);
    if (!paid)
        return refuse(Text::Messages::NotANumber, PaymentField::Amount);
    const QString date = e.payDate.trimmed();
    // A date of the wrong length gets its own message before the calendar check.
    if (date.size() != 10)
        return refuse(Text::Messages::DateIncomplete, PaymentField::PayDate);
    if (!Text::IsValidDateText(date))
        return refuse(Text::Messages::DateWrong, PaymentField::PayDate);
    // The receipt is dated the day it is issued: money cannot be received later.
    if (Text::DateKey(date) > Text::DateKey(today))
        return refuse(Messages::payDateAfterToday(today), PaymentField::PayDate);
    r.fine = *fine;
    r.paidAmount = *paid;
    r.payDate = date;
    // Out-of-range choices are pulled into 1..3: 0 becomes "1" and 5 becomes "3".
    r.method = QString::number(qBound(1, e.method, 3));
    r.status = QString::number(qBound(1, e.status, 3));
    r.detail = e.detail;
    // Accepting the panel marks the row paid whatever the amount, even zero.
    r.paid = true;
    r.receiptNo = typed;
    c.row = r;
    return c;
}

} // namespace HirePurchase
