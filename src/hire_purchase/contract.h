#pragma once

#include "hire_purchase/schedule.h"
#include "hire_purchase/contractterms.h"

#include "documents/document.h"
#include "documents/records.h"

#include <QList>
#include <QString>

namespace HirePurchase {

// The contract's row in Invoice, the header table it shares with the cash and
// credit documents (DUE_DATE and P_BILL stay empty).
using ContractHeader = Documents::HeaderValues;

// The contract's one row in Finance1: the goods and the terms.
struct ContractItem
{
    QString invNo;
    QString productCode;   // FIN_PNO
    QString productName;   // FIN_PNAME
    QString attrib;
    QString attrib2;
    QString warrantyTerm;  // WARN_TERM
    QString unit;          // FIN_UNIT
    QString cutStock;
    double price = 0;         // FIN_PRICE
    double quantity = 1;      // FIN_PQTY
    double taxRate = 0;
    double downRate = 0;      // DAWN_RATE
    double down = 0;          // DAWN
    double interestRate = 0;  // IN_RATE
    double interest = 0;      // IN
    int count = 6;            // FIN_COUNT
    QString firstDue;         // FIN_BEGIN
    double installment = 0;   // FIN_PRICEC
    double finTotal = 0;      // FIN_TOTAL
    double stockMark = 5;     // STK_POST

    bool operator==(const ContractItem &) const = default;
};

// A schedule row as stored, with the receipt it may carry.
struct ScheduleEntry
{
    ScheduleRow row;
    QString receiptNo;  // TAX_NO

    bool operator==(const ScheduleEntry &) const = default;
};

struct Contract
{
    ContractHeader header;
    ContractItem item;
    QList<ScheduleEntry> schedule;
};

// The number a contract carries until it is filed.
inline QString placeholderNumber() { return QStringLiteral("TEMPx000000"); }

// The stock-posting mark of a filed contract's item.
constexpr double HirePurchaseStockMark = 5;

// What a contract is filed from: the boxes of the window as entered.
struct ContractDraft
{
    int mode = FlatRateMode;
    QString date;
    Documents::PartyRecord customer;
    QString saleNo;
    QString saleName;
    QString reference;
    double headerRate = 0;
    QString period;
    Documents::ProductRecord product;
    QString attrib;
    QString attrib2;
    QString warrantyTerm;
    QString unit;
    TermInputs inputs;
    QString firstDue;
};

// The three kinds of rows of a contract under a placeholder number, from the
// draft and the terms Process gave it.
Contract contractFrom(const ContractDraft &draft, const ProcessedTerms &processed);

// The arithmetic's inputs from a stored contract (for "ดูรายละเอียด" and the
// contract forms).
TermInputs termInputsOf(const Contract &contract, int mode);

} // namespace HirePurchase
