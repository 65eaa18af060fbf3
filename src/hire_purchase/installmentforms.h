#pragma once

#include "hire_purchase/installments.h"

#include "printing/pagesink.h"

#include <QList>
#include <QString>

// The printed reports of the installment history and of the outstanding
// installments, on Letter paper.
namespace HirePurchase {

// "ประวัติการซื้อสินค้า ของ : " with the first contract's customer; one
// numbered line per contract with its product.
void layoutContractList(const QList<ContractListRow> &contracts, Printing::PageSink &sink);
// One contract's schedule rows with their payment date and status.
void layoutPaymentTable(const ContractListRow &contract, const QList<PaymentRow> &rows, Printing::PageSink &sink);
// The outstanding installments under the survey date they were selected
// with; each page's foot carries the sum of every row printed so far.
void layoutOutstanding(const OutstandingResult &result, const QString &companyName, Printing::PageSink &sink);

} // namespace HirePurchase
