#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/installmentpayment.h"

#include "data/businesssettings.h"
#include "documents/records.h"
#include "printing/promptpayblock.h"
#include "printing/page.h"
#include "printing/pagesink.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The five hire-purchase printouts as page models: the sale contract, the
// hire-purchase contract, the payment schedule, the installment receipt and
// the payment reminder. Each is content first (plain texts made by one
// function), then a layout onto its paper made by another.
namespace HirePurchase {

struct CompanyBlock
{
    QString name;      // OF_NAME
    QString address;   // OF_ADD1, OF_ADD2, OF_ADD4, OF_ZIP, each followed by a blank
    QString phone;     // " Tel. ..", " Fax. ..", " Email : .."; empty when all are blank
    QString taxId;     // "เลขประจำตัวผู้เสียภาษี  " + OF_TAXID; empty when blank
    QImage logo;       // OF_LOGO; null when there is none
};

struct CustomerLines
{
    QString line1;
    QString line2;
};

// What the contract forms read: the stored contract, its customer row and
// the settings record.
struct ContractPrintData
{
    Contract contract;
    Documents::PartyRecord customer;
    QString customerBranch;  // CUST_BRANCH of the customer row
    Data::BusinessSettings settings;
};

// An amount printed with its words: "###,###,##0.00" and "<...>".
struct WordedAmount
{
    QString amount;
    QString words;
};

// VAT contracts: the VAT on the financed amount and what the buyer pays in
// installments, so the contract agrees with its schedule.
struct VatLines
{
    bool vat = false;
    QString vatRate;
    WordedAmount vatAmount;  // V
    WordedAmount payable;    // T + V
};

// Both rates beside the interest, "12.00 %" each, so buyers can compare
// offers: the flat rate over the whole contract and the effective annual rate.
struct RateLines
{
    QString flatRate;
    QString effectiveRate;
};

struct SaleContractContent : VatLines, RateLines
{
    QString number;          // dashed
    QString date;            // INV_DATE
    CompanyBlock company;
    QString customerName;    // CUST_NAME of the header
    CustomerLines customer;
    QString productName;     // FIN_PNAME
    QString quantity;        // FIN_PQTY and FIN_UNIT
    WordedAmount price;      // A
    WordedAmount down;       // W'
    WordedAmount remaining;  // T
};

struct HireContractContent : VatLines, RateLines
{
    CompanyBlock company;
    QString number;          // dashed
    QString date;            // INV_DATE
    QString card;            // CUST_CARD of the customer row
    QString birth;           // CUST_BIRTH of the customer row
    QString customerName;    // CUST_NAME of the header
    CustomerLines customer;
    QString salesperson;
    QString goods;           // FIN_PNAME immediately followed by ATTRIB2
    QString warranty;        // empty: neither caption nor value
    WordedAmount price;      // A
    WordedAmount down;       // W'
    WordedAmount interest;   // I
    WordedAmount financed;   // T
    QString count;           // n
    QString installment;     // C
    // Clause 2 in the contract's own period (CUST_CRE): the lead before the
    // number of installments, and what follows the first due date; "every
    // day DD of the month" only for a monthly contract.
    QString termsLead;
    QString firstDue;        // FIN_BEGIN
    QString followingDue;
    QString instructions;    // APP_AC
    QString signName;        // CUST_NAME of the customer row
};

struct ScheduleLine
{
    QString number;
    QString amount;
    QString dueDate;
    // The installment split under the effective rate, with the principal
    // still owed after it; empty for the down payment.
    QString principal;
    QString interest;
    QString vat;
    QString balance;
};

struct ScheduleContent
{
    QString customerName;
    QString contractNo;
    QString productName;     // FIN_PNAME + " " + ATTRIB2
    QList<ScheduleLine> lines;
};

struct ReceiptContent
{
    bool fullForm = true;    // LINE1 not "0": captions, frames and the payment box
    QString title;
    QString receiptNo;       // TAX_NO
    QString receiptDate;     // TAX_DATE
    CompanyBlock company;
    bool showLogo = false;   // LINE4 not "0" and a logo stored
    QString productCode;
    QString productText;     // FIN_PNAME + "  " + ATTRIB2
    QString goodsValue;
    QString contractNo;      // dashed
    QString count;
    QString dueDate;
    QString payDate;
    QString customerName;
    CustomerLines customer;
    // A tax invoice (type 7): the buyer's tax ID and branch, as the document
    // forms print them; empty on a type-6 receipt.
    QString buyerTaxId;
    QString down;
    QString installment;
    QString fine;
    QString vat;
    QString total;
    QString totalWords;
    Printing::Margins margins;
    // With a PromptPay ID: the next installment still owed and its QR;
    // neither once the contract is paid off.
    QString nextInstallment;
    std::optional<Printing::PromptPayBlock> promptPay;
};

struct ReminderContent
{
    CompanyBlock company;
    QString contractNo;      // as stored
    QString dateLine;        // "วันที่  " + the day it is printed
    QString customerName;
    QString goods;           // FIN_PNAME + "  " + ATTRIB2
    QString count;
    QString amount;          // what is still owed on the installment
    QString dueDate;
    Printing::Margins margins;
    // The shop's PromptPay QR for the amount owed, when it has an ID.
    std::optional<Printing::PromptPayBlock> promptPay;
};

// Pieces the forms share.
CompanyBlock companyBlock(const Data::BusinessSettings &settings, bool receipt);
CustomerLines customerLines(const Documents::PartyRecord &customer, bool trimmed);
// Characters 1-4, "-", character 5, "-", characters 6-11.
QString dashedContractNumber(const QString &number);
QString formAmount(double value);
// "<" + the amount in Thai words + ">"; the receipt formats with one digit
// less before the point, as its field is narrower.
QString amountWords(double value, bool receipt = false);
// Margins from PRN_TOP and PRN_LEFT: top, left, and 22 - top below, none
// of them below zero.
Printing::Margins settingsMargins(const Data::BusinessSettings &settings);

SaleContractContent saleContractContent(const ContractPrintData &data);
HireContractContent hireContractContent(const ContractPrintData &data);
ScheduleContent scheduleContent(const ContractPrintData &data);

// A receipt is printed only for a row that is paid and carries a receipt
// number; otherwise the Thai message that says why.
std::optional<QString> receiptRefusal(const PaymentRow &row);
// `next` is the row the next-installment line names (see nextOwed).
ReceiptContent receiptContent(const ReceiptValues &values, const Documents::PartyRecord &customer,
                              const Data::BusinessSettings &settings,
                              const std::optional<PaymentRow> &next = std::nullopt);

// A reminder is printed only for an installment still owed and due before
// today (dd/mm/yyyy); otherwise the Thai message that says why.
std::optional<QString> reminderRefusal(const PaymentRow &row, const QString &today);
ReminderContent reminderContent(const Contract &contract, const PaymentRow &row,
                                const Data::BusinessSettings &settings, const QString &today);

Printing::PageSetup saleContractSetup();
Printing::PageSetup hireContractSetup();
Printing::PageSetup scheduleSetup();
Printing::PageSetup slipSetup(const Printing::Margins &margins);

void layoutSaleContract(const SaleContractContent &content, Printing::PageSink &sink);
void layoutHireContract(const HireContractContent &content, Printing::PageSink &sink);
void layoutSchedule(const ScheduleContent &content, Printing::PageSink &sink);
void layoutReceipt(const ReceiptContent &content, Printing::PageSink &sink);
void layoutReminder(const ReminderContent &content, Printing::PageSink &sink);

// All pages at once, for tests.
template <typename Content>
QList<Printing::Page> pagesOf(const Content &content, void (*layout)(const Content &, Printing::PageSink &))
{
    Printing::PageCollector pages;
    layout(content, pages);
    return pages.pages;
}

} // namespace HirePurchase
