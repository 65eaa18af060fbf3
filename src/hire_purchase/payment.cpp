/*
 * Holds the calculations behind installment payments: what a schedule row still owes, summary
 * counts, the proposed status, receipt amounts for contract types 6 and 7, and receipt-number
 * rules. checkPayment turns typed entry text into the row to record. All money comparisons go
 * through satang() so float fields compare by whole satang. None of this touches the database;
 * PaymentController and the store call these functions.
 */
#include "hire_purchase/payment.h"

#include "hire_purchase/messages.h"

#include "documents/numbering.h"
#include "text/messages.h"
#include "text/money.h"
#include "text/numberinput.h"
#include "text/thaitext.h"

namespace HirePurchase {
namespace {

// Amounts compared in whole satang: a float field never quite equals its
// typed value.
qint64 satang(double v) { return qRound64(v * 100); }

} // namespace

// Row number 0 is the down payment. It counts as due only while unpaid and still owing, never as
// paid, and its money is left out of paidAmount. For example, a paid down payment, installment 1
// paid 1000 of 1000, and installment 2 unpaid at 1000 give paidCount 1, dueCount 1, paid 1000 and
// due 1000.
PaymentSummary summarize(const QList<PaymentRow> &rows)
{
    // Summed in whole satang: float fields added up drift below the cent
    // and would show one satang short.
    PaymentSummary s;
    qint64 paid = 0;
    qint64 due = 0;
    for (const PaymentRow &r : rows) {
        const qint64 owed = satang(amountOwed(r));
        due += owed;
        if (r.number == 0) {
            if (!r.paid && owed > 0)
                ++s.dueCount;
            continue;
        }
        if (r.paid) {
            ++s.paidCount;
            paid += satang(r.paidAmount);
        } else {
            ++s.dueCount;
        }
    }
    s.paidAmount = double(paid) / 100;
    s.dueAmount = double(due) / 100;
    return s;
}

double amountOwed(const PaymentRow &row)
{
    // A partly paid row owes the difference, and an overpaid one owes 0. For example, due 1500.00
    // with 1000.50 paid owes 499.50.
    const qint64 owed = row.paid ? satang(row.due) - satang(row.paidAmount) : satang(row.due);
    return owed > 0 ? double(owed) / 100 : 0;
}

PayStatus proposedStatus(const PaymentRow &row, double amount, const QString &payDate)
{
    // Short by even one satang means Incomplete, whatever the date. Late needs both dates to
    // parse, with the payment key after the due key.
    if (satang(amount) < satang(row.due))
        return PayStatus::Incomplete;
    const QString paid = Text::DateKey(payDate.trimmed());
    const QString due = Text::DateKey(row.dueDate.trimmed());
    if (!paid.isEmpty() && !due.isEmpty() && paid > due)
        return PayStatus::Late;
    return PayStatus::Normal;
}

double overpayment(const PaymentRow &row, double amount)
{
    const qint64 over = satang(amount) - satang(row.due);
    return over > 0 ? double(over) / 100 : 0;
}

std::optional<double> typedAmount(const QString &text)
{
    // An empty box counts as 0. Unreadable or negative text gives nullopt so the caller can refuse
    // the field.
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
    // Picks the lowest-numbered row still owing, not the first in list order. On equal numbers the
    // earlier row stays.
    for (const PaymentRow &r : rows)
        if (amountOwed(r) > 0 && (!next || r.number < next->number))
            next = r;
    return next;
}

ReceiptAmounts receiptAmounts(int type, double taxRate, double fine, double paid)
{
    ReceiptAmounts a;
    // For type 7 the fine gets tax added and the payment is treated as tax-inclusive. With taxRate
    // 7, a fine of 10 becomes 10.70 and a payment of 107 contains 7 of VAT. This is worked in
    // double, not satang.
    if (type == 7) {
        a.fineDue = fine + fine * taxRate / 100;
        a.vatContained = paid - paid * 100 / (100 + taxRate);
    } else {
        a.fineDue = fine;
    }
    a.totalReceived = paid + a.fineDue;
    return a;
}

double contractAmount(int type, const ContractItem &item)
{
    // Type 7 contract amounts include tax on finTotal; other types use finTotal as is.
    return type == 7 ? item.finTotal * (1 + item.taxRate / 100) : item.finTotal;
}

ReceiptValues receiptValues(const Contract &c, const PaymentRow &row)
{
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
    v.amounts = receiptAmounts(v.type, c.item.taxRate, row.fine, row.paidAmount);
    return v;
}

// The type is the last character of the document head. A number shorter than the head, or a digit
// other than 6 or 7, gives 0.
int contractType(const QString &contractNo)
{
    if (contractNo.size() < Documents::headLength)
        return 0;
    const QChar c = contractNo.at(Documents::headLength - 1);
    return c == u'6' ? 6 : c == u'7' ? 7 : 0;
}

// Type 6 receipts use the prefix8 series ending in 8, and type 7 the prefix9 series ending in 9.
// Any other type has no head.
QString receiptHead(int type, const QString &prefix8, const QString &prefix9)
{
    if (type == 6)
        return prefix8 + QLatin1Char('8');
    if (type == 7)
        return prefix9 + QLatin1Char('9');
    return {};
}

bool isReceiptNumberOf(const QString &head, const QString &number)
{
    // A valid number is the exact head followed only by digits, up to numberLength characters in
    // total.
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
    // Returns a copy of c with a message and field but no row, which is how callers detect
    // refusal.
    const auto refuse = [&c](const QString &message, PaymentField field) {
        c.message = message;
        c.field = field;
        return c;
    };
    PaymentRow r = shown;
    const QString typed = e.receiptNo.trimmed();
    // A number left unchanged from the shown row passes even if it no longer matches the current
    // head.
    if (!typed.isEmpty() && typed != shown.receiptNo && !isReceiptNumberOf(head, typed))
        return refuse(Messages::receiptNumberInvalid(head), PaymentField::ReceiptNo);
    const std::optional<double> fine = typedAmount(e.fine);
    if (!fine)
        return refuse(Text::Messages::NotANumber, PaymentField::Fine);
    const std::optional<double> paid = typedAmount(e.amount);
    if (!paid)
        return refuse(Text::Messages::NotANumber, PaymentField::Amount);
    const QString date = e.payDate.trimmed();
    if (date.size() != 10)
        return refuse(Text::Messages::DateIncomplete, PaymentField::PayDate);
    if (!Text::IsValidDateText(date))
        return refuse(Text::Messages::DateWrong, PaymentField::PayDate);
    // The receipt is dated the day it is issued: money cannot be received later.
    if (Text::DateKey(date) > Text::DateKey(today))
        return refuse(Messages::payDateAfterToday(today), PaymentField::PayDate);
    // The order of the checks above decides which box gets focus when several are wrong.
    r.fine = *fine;
    r.paidAmount = *paid;
    r.payDate = date;
    // Out-of-range choices are clamped, for example 0 to 1 and 5 to 3.
    r.method = QString::number(qBound(1, e.method, 3));
    r.status = QString::number(qBound(1, e.status, 3));
    r.detail = e.detail;
    r.paid = true;
    // The entry is always marked paid. An empty receipt number is passed on as empty for the
    // recording step to handle.
    r.receiptNo = typed;
    c.row = r;
    return c;
}

} // namespace HirePurchase
