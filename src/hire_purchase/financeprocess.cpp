/*
 * Turns the typed terms into processed hire-purchase terms and decides whether they may go on to
 * Save. process() commits every box, checks the installment count and the first due date, derives
 * the amounts from the current percentages and runs processTerms. Each refusal goes through
 * refuse(), which shows the message, emits changed() and returns the box to focus. On success the
 * result is stored with a snapshot of the inputs. processed() later compares a fresh snapshot with
 * that stored one, so a change to any gathered input makes the terms count as unprocessed again.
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

// Process: the terms worked out from what is typed, and what it refuses.

FinanceController::Snapshot FinanceController::snapshot() const
{
    // processed() compares a fresh snapshot with the stored one, so only values gathered here can
    // make stored terms go stale.
    return {m_in, m_choices, m_period, text(Box::FirstDue), text(Box::Count), text(Box::ProductCode), m_headerRate};
}

bool FinanceController::processed() const
{
    if (m_state != State::Entering || !m_processedTerms)
        return false;
    // A term box edited but not yet committed counts as unprocessed even when its committed value
    // still matches the snapshot.
    for (int i = 0; i < BoxCount; ++i)
        if (m_dirty[i] && isTermBox(Box(i)))
            return false;
    return m_processedAt == snapshot();
}

Box FinanceController::refuse(const QString &message, Box focus)
{
    Prompt::message(message);
    Q_EMIT changed();
    return focus;
}

Box FinanceController::process()
{
    if (m_state != State::Entering)
        return Box::None;
    if (const Box bad = commitAll(); bad != Box::None)
        return bad;
    // Cleared first, so any refusal below leaves the contract unprocessed and Save refuses it.
    m_processedTerms.reset();
    const std::optional<int> n = readInstallmentCount(text(Box::Count));
    // Text that reads as a decimal but gives no count gets the range message; text that is no
    // number at all gets the not-a-number message.
    if (!n)
        return refuse(Text::ReadDecimal(text(Box::Count)) ? Messages::countOutOfRange() : Text::Messages::NotANumber,
                      Box::Count);
    const QString first = text(Box::FirstDue);
    // Any trimmed length other than ten is reported as incomplete before the date's content is
    // checked.
    if (first.trimmed().size() != 10)
        return refuse(Text::Messages::DateIncomplete, Box::FirstDue);
    if (!Text::IsValidDateText(first))
        return refuse(Text::Messages::DateWrong, Box::FirstDue);
    if (firstDueBeforeContract())
        return refuse(Messages::firstDueBeforeContract(), Box::FirstDue);

    m_in.count = *n;
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    // Amounts follow their percentages as they stand now, whatever was last
    // confirmed with Enter.
    deriveAmounts(m_in, m_choices);
    showAmounts();
    const std::optional<ProcessedTerms> p = processTerms(m_in);
    // No processed terms means a cash sale, which is refused; the computed terms are still shown,
    // and focus goes to the down payment if one was typed, otherwise to the interest.
    if (!p) {
        m_terms = computeTerms(m_in);
        m_detailFilled = true;
        return refuse(Messages::cashSaleRefused(), currency(m_in.down) > 0 ? typedBox(Item::Down) : typedBox(Item::Interest));
    }
    // What Save would refuse is refused here, before any total is shown.
    if (p->terms.down > p->terms.afterDiscount) {
        m_terms = p->terms;
        return refuse(Messages::saveDownTooLarge(), typedBox(Item::Down));
    }
    m_processedTerms = p;
    m_processedAt = snapshot();
    m_terms = p->terms;
    m_detailFilled = true;
    m_termsView = TermsView::Detail;
    showAmounts();
    Q_EMIT changed();
    // Asked with the terms on screen, so the buyer's figures can be read out.
    const EffectiveRate rate = effectiveRate();
    // Declining the question drops the processed terms, so Save will refuse until process() is run
    // again.
    if (rate.exceeds(m_rateCeiling)
        && !Prompt::question(Messages::rateAboveCeiling(rate.text(), ratePercentText(m_rateCeiling / 100)))) {
        m_processedTerms.reset();
        showAmounts();
        Q_EMIT changed();
        return typedBox(Item::Interest);
    }
    return Box::SaveButton;
}

bool FinanceController::firstDueBeforeContract() const
{
    const QString first = Text::DateKey(text(Box::FirstDue).trimmed());
    const QString date = Text::DateKey(text(Box::Date).trimmed());
    // The check passes when either date gives an empty key; otherwise the keys are compared as
    // strings.
    return !first.isEmpty() && !date.isEmpty() && first < date;
}

EffectiveRate FinanceController::effectiveRate() const
{
    // A contract being browsed is rated from its stored record; while entering, the rate comes
    // from the on-screen dates and the chosen payment period.
    if (m_state == State::Browsing && m_contract)
        return HirePurchase::effectiveRateOf(*m_contract, m_terms);
    return HirePurchase::effectiveRateOf(m_terms, text(Box::Date), text(Box::FirstDue), paymentPeriods().value(m_period));
}

} // namespace HirePurchase
