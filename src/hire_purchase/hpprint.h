#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/hpforms.h"
#include "hire_purchase/installmentpayment.h"

#include "printing/pagesink.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace HirePurchase {

class ContractRepository;

enum class ContractForm { SaleContract, HirePurchaseContract, Schedule };
enum class PaymentForm { Receipt, Reminder };

// The customer row and the settings record beside a stored contract;
// std::nullopt with the engine's text when they cannot be read.
std::optional<ContractPrintData> loadPrintData(ContractRepository &repo, const Contract &contract, QString *error);

// A printout ready to show: its pages and its title.
struct FormPages
{
    std::shared_ptr<Printing::PageSource> source;
    QString title;
    QString fileName;
};

FormPages contractFormPages(ContractForm form, const ContractPrintData &data);
// `rows` are the contract's schedule rows as paid so far: the receipt names
// the next one still owed.
FormPages paymentFormPages(PaymentForm form, const ContractPrintData &data, const ReceiptValues &values,
                           const QList<PaymentRow> &rows, const QString &today);

// Where the forms are shown: the preview, unless a shower is set (tests put
// a collector there so that no modal preview opens; an empty one restores
// the preview).
using FormShower = std::function<void(const FormPages &pages, QWidget *parent)>;
void setFormShower(FormShower shower);
void showForm(const FormPages &pages, QWidget *parent);

} // namespace HirePurchase
