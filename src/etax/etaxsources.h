#pragma once

#include "etax/etaxdocument.h"

#include "data/businesssettings.h"
#include "documents/records.h"
#include "hire_purchase/contract.h"
#include "hire_purchase/installmentpayment.h"
#include "printing/forms/documentdata.h"
#include "printing/pagesink.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// From what the shop has saved to an e-Tax document and the pages of its
// printed form. The amounts are read back from the form's own figures, so
// the XML says what the paper says, to the satang.
namespace Etax {

struct Prepared
{
    EtaxDocument document;
    std::shared_ptr<Printing::PageSource> pages;
    QString title; // the printed form's title and number
};

// A document, or the Thai reason it cannot be one.
struct EtaxPreparation
{
    std::optional<Prepared> prepared;
    QString refusal;
};

// The type a VAT sale is issued as when nobody chooses: paid in cash, a
// receipt/tax invoice; on credit, a delivery note/tax invoice.
DocType defaultSaleType(const QString &term);

// A saved VAT sale document (the sales tables' header, lines, party and
// settings as the forms load them).
EtaxPreparation prepareSale(const Forms::DocumentData &data, std::optional<DocType> type, const QDateTime &created);

// A paid, receipted installment of a VAT hire-purchase contract, issued as a
// receipt/tax invoice. `next` is the row the receipt's next-installment line
// names; `branch` is the customer's branch as the register holds it.
EtaxPreparation prepareReceipt(const HirePurchase::Contract &contract, const HirePurchase::PaymentRow &row,
                           const Documents::PartyRecord &customer, const QString &branch,
                           const Data::BusinessSettings &settings,
                           const std::optional<HirePurchase::PaymentRow> &next, const QDateTime &created);

// A printed figure ("1,234.50"; empty is nothing) as an amount.
std::optional<Text::Money> printedAmount(const QString &text);

} // namespace Etax
