#pragma once

#include "hire_purchase/contract.h"

#include <QList>
#include <QString>

#include <optional>

namespace HirePurchase {

// One schedule row of a contract with what has been paid on it (finance2).
struct PaymentRow
{
    QString contractNo;  // FIN_NO
    int number = 0;      // FIN_COUNT: 0 the down payment
    double due = 0;      // FIN_PRICE
    QString dueDate;     // FIN_DATE
    bool paid = false;   // PAY = "1"
    double paidAmount = 0;  // PAY_PRICE
    QString payDate;     // PAY_DATE
    double fine = 0;     // FIN_FINE, before VAT
    QString status;      // FIN_FG1: "1" normal, "2" incomplete, "3" late
    QString method;      // FIN_FG2: "1" cash, "2" cheque, "3" card
    QString detail;      // FIN_DETAIL
    QString receiptNo;   // TAX_NO
    QString receiptDate; // TAX_DATE

    bool operator==(const PaymentRow &) const = default;
};

struct PaymentSummary
{
    int paidCount = 0;
    double paidAmount = 0;
    int dueCount = 0;
    double dueAmount = 0;

    bool operator==(const PaymentSummary &) const = default;
};

// What is paid and what is still owed. A down payment (row 0) is not counted
// among the installments, but what it still owes is owed; the shortfall of
// any short payment stays owed.
PaymentSummary summarize(const QList<PaymentRow> &rows);

// What is still owed on a schedule row as printed, from the amounts alone: the amount
// due when no payment is recorded, else the amount due less what was paid
// for it. The fine is charged and received with the payment, so it never
// remains owed. The status typed beside a payment does not enter into it:
// a short payment left as "ปกติ" still owes its shortfall.
double amountOwed(const PaymentRow &row);
// The first schedule row, in installment order, with an amount still owed.
std::optional<PaymentRow> nextOwed(const QList<PaymentRow> &rows);

// The amounts a receipt prints, each to the satang.
struct ReceiptAmounts
{
    double fineDue = 0;        // the fine with its VAT
    double vatContained = 0;   // the VAT inside the amount paid
    double vat = 0;            // the VAT line: in the amount paid and on the fine
    double totalReceived = 0;  // the amount paid and the fine due, as printed

    bool operator==(const ReceiptAmounts &) const = default;
};

// Type 7 contracts carry VAT at `taxRate` on the fine and inside the amount
// paid; type 6 contracts carry none.
ReceiptAmounts receiptAmounts(int contractType, double taxRate, double fine, double paidAmount);

// The type digit of a contract number (its fifth character), 0 when none.
int contractType(const QString &contractNo);
// The receipt head of a contract type: PREFIX8 + "8" or PREFIX9 + "9".
QString receiptHead(int contractType, const QString &prefix8, const QString &prefix9);
// The head followed by six ASCII digits.
bool isReceiptNumberOf(const QString &head, const QString &number);

// What a contract is paid off in: its installments as the schedule and the
// receipts print them (a cash sale's only row when it has none).
double installmentsAmount(const QList<PaymentRow> &rows);

// What the receipt form prints for one schedule row.
struct ReceiptValues
{
    QString contractNo;
    int type = 0;
    QString productCode;
    QString productName;
    QString attrib2;
    double goodsValue = 0;   // FIN_PRICE x FIN_PQTY of Finance1
    double installment = 0;  // FIN_PRICEC
    QString customerCard;    // CUST_CARD of the header: the buyer's tax ID
    QString customerBranch;  // CUST_BRANCH of the customer row, when read
    PaymentRow row;
    ReceiptAmounts amounts;
};

ReceiptValues receiptValues(const Contract &contract, const PaymentRow &row);

enum class PayMethod { Cash = 1, Cheque = 2, Card = 3 };
enum class PayStatus { Normal = 1, Incomplete = 2, Late = 3 };

// The status a payment of `amount` on `payDate` proposes for its row: short
// of the amount due is incomplete, paid after the due date is late (a short
// payment says so first, as that is what collections follow), otherwise
// normal. A date that cannot be read is not late.
PayStatus proposedStatus(const PaymentRow &row, double amount, const QString &payDate);
// How much a payment of `amount` exceeds what the row asks (0 when it does
// not), in whole satang as shown.
double overpayment(const PaymentRow &row, double amount);
// Reads a typed amount box: blank is 0; nullopt when it is not a number or
// below zero.
std::optional<double> typedAmount(const QString &text);

// What the payment panel holds as typed, and the row it becomes.
struct PaymentEntry
{
    QString fine;
    QString amount;
    QString payDate;
    int method = 1;  // 1..3
    QString detail;
    int status = 1;  // 1..3
    QString receiptNo;
};

enum class PaymentField { None, ReceiptNo, Fine, Amount, PayDate };

struct PaymentCheck
{
    std::optional<PaymentRow> row;  // set when accepted
    QString message;
    PaymentField field = PaymentField::None;
};

// Reads the panel into the row: amounts and fines must read as numbers not
// below zero, the date must be a date not after `today`, a typed receipt
// number must be one of the head.
PaymentCheck checkPayment(const PaymentRow &shown, const PaymentEntry &entry, const QString &head,
                          const QString &today);

} // namespace HirePurchase
