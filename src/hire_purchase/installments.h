#pragma once

#include "hire_purchase/installmentpayment.h"

#include "data/reporttable.h"
#include "text/money.h"

#include <QList>
#include <QString>

// The installment history of contracts and the installments outstanding at
// a survey date: their rows, the columns the windows, the printouts and the
// export share, and the rules that pick the rows.
namespace HirePurchase {

// One hire-purchase contract with its goods, as the history lists it.
struct ContractListRow
{
    QString invNo;
    QString invDate;
    QString custNo;
    QString custName;
    double sumTotal = 0;
    QString productName;  // FIN_PNAME
    int count = 0;        // FIN_COUNT

    bool operator==(const ContractListRow &) const = default;
};

// FIN_FG1 as the history shows it: "ปกติ", "ไม่ครบจำนวน", "ล่าช้า" or blank.
QString paymentStatusText(const QString &status);

Data::ColumnSet<ContractListRow> contractListColumns();
// A contract's schedule rows as the payment table shows them.
Data::ColumnSet<PaymentRow> installmentColumns();
Data::ReportTable installmentTable(const QList<PaymentRow> &rows);

enum class OutstandingType { FlatRate, Vat, Both };
enum class OutstandingOrder { DueDate, Name, Contract };

struct OutstandingChoice
{
    QString surveyDate;  // dd/mm/yyyy, Buddhist era
    OutstandingType type = OutstandingType::FlatRate;
    OutstandingOrder order = OutstandingOrder::DueDate;
};

// The first and last type digit of a choice.
QString firstTypeDigit(OutstandingType type);
QString lastTypeDigit(OutstandingType type);
// "ประเภทใบส่งของ", "ประเภทใบกำกับภาษี", "ประเภทใบส่งของและใบกำกับภาษี"
QString outstandingTypeCaption(OutstandingType type);

struct OutstandingRow
{
    PaymentRow row;
    QString custNo;
    QString custName;
    double owed = 0;  // what is still owed on the installment

    bool operator==(const OutstandingRow &) const = default;
};

// Whether a schedule row is outstanding at the survey key (yyyymmdd): due
// strictly before it and still owing something.
bool isOutstanding(const PaymentRow &row, const QString &surveyKey);
// Rows in the chosen order; equal keys keep contract and installment order.
void sortOutstanding(QList<OutstandingRow> &rows, OutstandingOrder order);

struct OutstandingResult
{
    OutstandingChoice choice;  // what the rows were selected with
    QList<OutstandingRow> rows;
    Text::Money total;
};

// Sums what is owed, in ten-thousandths.
OutstandingResult outstandingResult(const OutstandingChoice &choice, QList<OutstandingRow> rows);

Data::ColumnSet<OutstandingRow> outstandingColumns();
Data::ReportTable outstandingTable(const OutstandingResult &result);

} // namespace HirePurchase
