/*
 * Saves the contract on screen and deletes the one shown. save() checks the form and the processed
 * terms, reporting the basic omissions together and then stopping at the first deeper fault. It
 * then builds a ContractDraft and turns it, with the processed terms, into a Contract for the
 * repository. When the document head has never issued a number, the user is asked for a starting
 * number before saving, and asked again if the repository still needs one. deleteContract()
 * removes the shown contract and then shows the next one, or the prior one when no next one is
 * found.
 */
#include "hire_purchase/financecontroller.h"

#include "hire_purchase/financeboxes.h"
#include "hire_purchase/messages.h"
#include "hire_purchase/schedule.h"

#include "documents/lineentry.h"
#include "documents/messages.h"
#include "documents/numbering.h"
#include "text/messages.h"
#include "text/money.h"
#include "text/numberinput.h"
#include "text/prompt.h"
#include "text/thaitext.h"

namespace HirePurchase {

using namespace FinanceBoxes;

// Saving and deleting a contract.

bool FinanceController::askFirstNumber(std::optional<QString> *number)
{
    const std::optional<QString> answer = Prompt::input(Documents::Messages::firstNumberTitle(),
                                                        Documents::Messages::firstNumberPrompt(),
                                                        Documents::Messages::firstNumberDefault());
    // The messages from firstSequence are shown whether or not it yields a number; no number tells
    // the caller to stop the save.
    const Documents::FirstSequence first = Documents::firstSequence(m_head, answer);
    for (const QString &m : first.messages)
        Prompt::message(m);
    *number = first.number;
    return first.number.has_value();
}

Box FinanceController::save()
{
    if (m_state != State::Entering)
        return Box::None;
    if (const Box bad = commitAll(); bad != Box::None)
        return bad;
    if (m_saleNo.trimmed().isEmpty())
        return refuse(Messages::saveNoSalesperson(), Box::Salesperson);
    m_page = Page::Entry;
    Box focus = Box::None;
    // Every failed check shows its message, but only the first failure chooses the focus, so one
    // pass reports all basic omissions.
    const auto fail = [&](bool failed, const QString &message, Box box) {
        if (!failed)
            return;
        Prompt::message(message);
        if (focus == Box::None)
            focus = box;
    };
    fail(text(Box::CustomerCode).trimmed().isEmpty(), Messages::saveNoCustomer(), Box::CustomerCode);
    fail(m_mode == VatMode && m_headerRate == 0, Messages::saveNoTax(), Box::TaxRate);
    // Terms must be processed for the inputs as they stand; passing this check also means
    // m_processedTerms holds a value for the dereference below.
    fail(!processed(), Messages::saveNotProcessed(), Box::ProcessButton);
    if (focus != Box::None) {
        Q_EMIT changed();
        return focus;
    }

    const ProcessedTerms &p = *m_processedTerms;
    const Terms &t = p.terms;
    if (!Text::IsValidDateText(text(Box::Date)))
        return refuse(Messages::dateInvalid(), Box::Date);
    // The loaded product must match the code now in the box, so a code edited after the search is
    // refused.
    if (!m_product || m_product->code != text(Box::ProductCode).trimmed())
        return refuse(Messages::saveNoProduct(), Box::SearchButton);
    if (m_in.quantity <= 0)
        return refuse(Messages::saveBadQuantity(), Box::Quantity);
    if (currency(m_in.price) <= 0)
        return refuse(Messages::saveBadPrice(), Box::Price);
    // Checked again because the stored terms, not the live inputs, go into the contract.
    if (t.down > t.afterDiscount)
        return refuse(Messages::saveDownTooLarge(), typedBox(Item::Down));
    if (firstDueBeforeContract())
        return refuse(Messages::firstDueBeforeContract(), Box::FirstDue);
    // A contract with installments must finance a positive amount; a count of zero skips the
    // check.
    if (p.count > 0 && t.financed <= 0)
        return refuse(Messages::saveNothingFinanced(), Box::Price);
    // A prefix of any length other than four is refused as a numbering failure before anything is
    // written.
    if (m_prefix.size() != 4)
        return refuse(Documents::Messages::numberingFailed(), Box::SaveButton);

    ContractDraft d;
    d.mode = m_mode;
    d.date = text(Box::Date);
    d.customer = m_customer;
    d.customer.code = text(Box::CustomerCode).trimmed();
    d.saleNo = m_saleNo;
    // If several salespeople share the code, the last match supplies the name; with no match,
    // saleName keeps its default.
    for (const Documents::SalespersonRecord &s : m_salespeople)
        if (s.code == m_saleNo)
            d.saleName = s.name;
    d.reference = text(Box::Reference);
    d.headerRate = m_headerRate;
    d.period = paymentPeriods().at(m_period);
    d.product = *m_product;
    d.attrib = text(Box::Detail1);
    d.attrib2 = text(Box::Detail2);
    d.warrantyTerm = text(Box::Warranty);
    d.unit = text(Box::Unit);
    d.inputs = m_in;
    d.firstDue = text(Box::FirstDue);
    // Built for this save only: a failed save leaves nothing of it behind.
    const Contract c = contractFrom(d, p);

    std::optional<QString> first;
    std::optional<QString> any;
    // A failed lookup is a numbering error; a successful lookup with no number means this head has
    // never issued one.
    if (!m_repo.lastIssued(m_head, &any))
        return refuse(Documents::Messages::numberingFailed(), Box::SaveButton);
    // Answered before the saving transaction starts, never inside it.
    if (!any && !askFirstNumber(&first))
        return Box::SaveButton;
    ContractSaveResult r = m_repo.save(m_head, c, first);
    // Asked once more if the repository still needs a starting number; a declined prompt leaves
    // the status as NeedFirstNumber, and the case below returns to the Save button.
    if (r.status == SaveStatus::NeedFirstNumber && askFirstNumber(&first))
        r = m_repo.save(m_head, c, first);
    switch (r.status) {
    case SaveStatus::Saved:
        break;
    case SaveStatus::NeedFirstNumber:
        return Box::SaveButton;
    case SaveStatus::NumberingFailed:
        return refuse(Documents::Messages::numberingFailed(), Box::SaveButton);
    case SaveStatus::CustomerMissing:
        return refuse(Messages::customerNotFound(), Box::CustomerCode);
    case SaveStatus::ProductMissing:
        return refuse(Messages::saveNoProduct(), Box::SearchButton);
    case SaveStatus::NotEnoughStock:
        // The contract stays on screen, so that the quantity can be lowered.
        return refuse(Documents::Messages::saveNotEnoughStock(r.shortfall->code, r.shortfall->name,
                                                              Documents::plainQuantity(r.shortfall->available),
                                                              Documents::plainQuantity(r.shortfall->wanted)),
                      Box::Quantity);
    case SaveStatus::Failed:
        return refuse(Messages::lockFailed(), Box::SaveButton);
    }
    // Stale settings are applied only after a successful save, before the saved contract is shown.
    if (m_settingsStale)
        applySettings();
    show(r.number);
    return Box::AddButton;
}

bool FinanceController::deleteContract()
{
    if (!buttons().deleteEnabled)
        return false;
    const QString number = currentNumber();
    if (!Prompt::question(Messages::deleteQuestion()))
        return false;
    // Removal is refused when receipts exist for the contract, and the contract stays on screen.
    switch (m_repo.remove(number, Text::TodayText())) {
    case DeleteStatus::ReceiptsIssued:
        Prompt::message(Messages::deleteReceiptsIssued());
        return false;
    case DeleteStatus::Failed:
        Prompt::message(Messages::lockFailed());
        return false;
    case DeleteStatus::Deleted:
        break;
    }
    std::optional<QString> n;
    // The prior contract is looked up only when the next lookup succeeds but finds none; if the
    // next lookup fails, n stays empty.
    if (m_repo.nextAfter(m_head, number, &n) && !n)
        m_repo.priorBefore(m_head, number, &n);
    show(n);
    return true;
}

} // namespace HirePurchase
