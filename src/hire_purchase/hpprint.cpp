/*
 * Gathers what a contract printout needs from the repository, wraps each form's content and layout
 * into a page source, and hands it to the preview or to an installed shower. Content is built when
 * the FormPages is made, while layout runs only when the page source is asked for pages. A shower
 * set through setFormShower replaces the preview for every later showForm call.
 */
#include "hire_purchase/hpprint.h"

#include "hire_purchase/contractrepository.h"

#include "data/settingsstore.h"
#include "printing/printpreview.h"

namespace HirePurchase {

namespace {

FormShower &shower()
{
    // A function-local static holds the installed shower for the whole process; an empty function
    // means the preview is used.
    static FormShower s;
    return s;
}

template <typename Content>
std::shared_ptr<Printing::PageSource> producer(Content content, void (*layout)(const Content &, Printing::PageSink &))
{
    // The lambda holds its own copy of the content, so the pages can be laid out after the
    // caller's data is gone.
    return std::make_shared<Printing::PageProducer>([content, layout](Printing::PageSink &sink) { layout(content, sink); });
}

} // namespace

std::optional<ContractPrintData> loadPrintData(ContractRepository &repo, const Contract &contract, QString *error)
{
    ContractPrintData d;
    d.contract = contract;
    std::optional<Documents::PartyRecord> customer;
    // A failed lookup is an error, while a lookup that succeeds with no row means the customer is
    // no longer registered.
    if (!repo.findCustomer(contract.header.custNo, &customer)) {
        *error = repo.lastError();
        return std::nullopt;
    }
    // A customer since removed from the register still prints with the
    // name the contract holds.
    if (customer)
        d.customer = *customer;
    else
        d.customer.name = contract.header.custName;
    // The branch is read only for a registered customer; otherwise it stays empty.
    if (customer && !repo.customerBranch(contract.header.custNo, &d.customerBranch)) {
        *error = repo.lastError();
        return std::nullopt;
    }
    // SettingsStore::load writes its own error text, so nothing is copied from repo here.
    const std::optional<Data::BusinessSettings> settings = Data::SettingsStore(repo.db()).load(error);
    if (!settings)
        return std::nullopt;
    d.settings = *settings;
    return d;
}

FormPages contractFormPages(ContractForm form, const ContractPrintData &data)
{
    const QString number = data.contract.header.invNo;
    switch (form) {
    case ContractForm::SaleContract:
        return {producer(saleContractContent(data), &layoutSaleContract), QStringLiteral("สัญญา (1)"), number};
    case ContractForm::HirePurchaseContract:
        return {producer(hireContractContent(data), &layoutHireContract), QStringLiteral("สัญญา (2)"), number};
    case ContractForm::Schedule:
        // Schedule breaks out to the final return, which also serves any value the switch does not
        // list.
        break;
    }
    return {producer(scheduleContent(data), &layoutSchedule), QStringLiteral("ตารางการผ่อน"), number};
}

FormPages paymentFormPages(PaymentForm form, const ContractPrintData &data, const ReceiptValues &values,
                           const QList<PaymentRow> &rows, const QString &today)
{
    if (form == PaymentForm::Receipt) {
        ReceiptValues v = values;
        // The receipt takes the branch loaded with the customer row, replacing whatever the passed
        // values held.
        v.customerBranch = data.customerBranch;
        return {producer(receiptContent(v, data.customer, data.settings, nextOwed(rows)), &layoutReceipt),
                QStringLiteral("ใบเสร็จรับเงิน"), values.row.receiptNo};
    }
    return {producer(reminderContent(data.contract, values.row, data.settings, today), &layoutReminder),
            QStringLiteral("ใบเตือนชำระหนี้"), values.contractNo};
}

void setFormShower(FormShower s)
{
    shower() = std::move(s);
}

void showForm(const FormPages &pages, QWidget *parent)
{
    if (shower())
        shower()(pages, parent);
    else
        Printing::previewPages(*pages.source, pages.title, parent, pages.fileName);
}

} // namespace HirePurchase
