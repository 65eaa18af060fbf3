/*
 * Handles the boxes while a contract is typed and picks the next box to focus. edit() marks a box
 * dirty, and commit() parses dirty number boxes into the term inputs. enter(), leave() and
 * choose() walk the Enter order. m_text holds each box's shown text and m_dirty marks typing not
 * yet read back. showAmounts rewrites only clean boxes, so nothing typed is overwritten. Customer
 * and product lookups go through the repository and fill their blocks of boxes; committed rate
 * boxes recompute the terms at once.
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

// The sale window while a contract is typed: the boxes, their Enter order,
// the customer and the product.

Box FinanceController::typedBox(Item item) const
{
    // The item's %/บาท choice decides which of its two boxes takes typing.
    const bool pct = choice(item) == AmountChoice::Percent;
    switch (item) {
    case Item::Discount: return pct ? Box::DiscountRate : Box::DiscountAmount;
    case Item::Down: return pct ? Box::DownRate : Box::DownAmount;
    case Item::Interest: return pct ? Box::InterestRate : Box::InterestAmount;
    }
    return Box::None;
}

void FinanceController::showAmounts()
{
    // Dirty boxes keep what was typed until commit reads them.
    const auto set = [this](Box b, const QString &t) {
        if (!m_dirty[int(b)])
            m_text[int(b)] = t;
    };
    set(Box::Price, money(m_in.price));
    set(Box::Quantity, Text::PlainNumber(m_in.quantity));
    set(Box::TaxRate, percent(m_headerRate));
    set(Box::DiscountRate, percent(m_in.discountRate));
    set(Box::DiscountAmount, discountMoney(m_in.discount));
    set(Box::DownRate, percent(m_in.downRate));
    set(Box::DownAmount, money(m_in.down));
    set(Box::InterestRate, percent(m_in.interestRate));
    set(Box::InterestAmount, money(m_in.interest));
    // The Installment box shows the stored amount while browsing, the processed amount once
    // Process has run, and 0.00 otherwise.
    double installment = 0;
    if (m_state == State::Browsing && m_contract)
        installment = m_contract->item.installment;
    else if (m_processedTerms)
        installment = m_processedTerms->installment;
    m_text[int(Box::Installment)] = money(installment);
}

bool FinanceController::commit(Box box)
{
    const int i = int(box);
    if (!m_dirty[i])
        return true;
    const NumberKind kind = numberKind(box);
    // Non-number boxes have nothing to parse; their text is their value.
    if (kind == NumberKind::None) {
        m_dirty[i] = false;
        return true;
    }
    const QString t = m_text[i].trimmed();
    // A blank box reads as zero.
    std::optional<double> v = 0.0;
    if (!t.isEmpty()) {
        if (kind == NumberKind::Money) {
            const std::optional<Text::Money> m = Text::ReadMoney(t);
            // Money boxes are read through Text::ReadMoney and the others through ReadDouble; if
            // either fails the value is nullopt.
            v = m ? std::optional<double>(m->toDouble()) : std::nullopt;
        } else {
            v = Text::ReadDouble(t);
        }
    }
    // No amount, rate or quantity of a contract is below zero.
    if (!v || *v < 0) {
        // The box stays dirty with its typed text, so the caller can return focus to it.
        Prompt::message(Text::Messages::NotANumber);
        return false;
    }
    switch (box) {
    case Box::Price: m_in.price = *v; break;
    case Box::Quantity: m_in.quantity = *v; break;
    case Box::TaxRate: m_headerRate = *v; break;
    case Box::DiscountRate: m_in.discountRate = *v; break;
    case Box::DiscountAmount: m_in.discount = *v; break;
    case Box::DownRate: m_in.downRate = *v; break;
    case Box::DownAmount: m_in.down = *v; break;
    case Box::InterestRate: m_in.interestRate = *v; break;
    case Box::InterestAmount: m_in.interest = *v; break;
    default: break;
    }
    // One rate per contract: the header's is the one the terms use.
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    // Clearing dirty before showAmounts lets the box be reformatted from its value; for example, a
    // typed "1500" in Price becomes "1,500.00".
    m_dirty[i] = false;
    showAmounts();
    return true;
}

Box FinanceController::commitAll()
{
    // Boxes are committed in enum order, and the first one that cannot be read stops the loop and
    // is returned.
    for (int i = 0; i < BoxCount; ++i)
        if (m_dirty[i] && !commit(Box(i)))
            return Box(i);
    return Box::None;
}

void FinanceController::recompute()
{
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    m_terms = recomputeWhileEntering(m_in);
    // Marking the detail filled lets the detail page show the recomputed terms straight away.
    m_detailFilled = true;
    showAmounts();
}

void FinanceController::clearEntry()
{
    // m_contract is left alone so dontSave can return to the contract browsed before entry.
    m_text.fill(QString());
    m_dirty.fill(false);
    m_customer = {};
    m_product.reset();
    m_onHand = 0;
    m_productLocked = false;
    m_saleNo.clear();
    m_in = TermInputs{};
    m_in.mode = m_mode;
    m_headerRate = 0;
    m_terms = {};
    m_detailFilled = false;
    m_processedTerms.reset();
}

void FinanceController::setCustomer(const Documents::PartyRecord &p)
{
    m_customer = p;
    m_text[int(Box::CustomerCode)] = p.code;
    m_text[int(Box::CustomerName)] = p.name;
    m_text[int(Box::Address1)] = p.address1;
    m_text[int(Box::Address2)] = p.address2;
    m_text[int(Box::Province)] = p.province;
    m_text[int(Box::Zip)] = p.zip;
    m_text[int(Box::Tel)] = p.tel;
    m_text[int(Box::Fax)] = p.fax;
    m_text[int(Box::Card)] = p.card;
    m_text[int(Box::Birth)] = p.birth;
    // The code now comes from the record, so it is no longer treated as typed.
    m_dirty[int(Box::CustomerCode)] = false;
}

void FinanceController::edit(Box box, const QString &text)
{
    // Unchanged text does not mark the box dirty, so its formatted value is not read back again.
    if (m_state != State::Entering || !isEditable(box) || m_text[int(box)] == text)
        return;
    m_text[int(box)] = text;
    m_dirty[int(box)] = true;
}

bool FinanceController::dateLeft()
{
    // Date is not a number box, so commit only clears dirty; the validity check runs on the text.
    commit(Box::Date);
    if (Text::IsValidDateText(text(Box::Date)))
        return true;
    Prompt::message(Messages::dateInvalid());
    return false;
}

Box FinanceController::enterCustomerCode()
{
    const QString code = text(Box::CustomerCode).trimmed();
    m_dirty[int(Box::CustomerCode)] = false;
    // An empty code opens the customer search page and leaves the focus where it is.
    if (code.isEmpty()) {
        m_page = Page::CustomerSearch;
        Q_EMIT changed();
        return Box::None;
    }
    std::optional<Documents::PartyRecord> p;
    if (!m_repo.findCustomer(code, &p)) {
        Prompt::warning(Messages::readFailed());
        return Box::CustomerCode;
    }
    if (!p) {
        Prompt::message(Messages::customerNotFound());
        // An unknown code is cleared so the box is ready for another try.
        m_text[int(Box::CustomerCode)].clear();
        Q_EMIT changed();
        return Box::CustomerCode;
    }
    setCustomer(*p);
    Q_EMIT changed();
    return Box::Salesperson;
}

Box FinanceController::useCustomer(const QString &code)
{
    if (m_state != State::Entering)
        return backToEntry(Box::None);
    if (code.trimmed().isEmpty())
        return backToEntry(Box::CustomerCode);
    m_text[int(Box::CustomerCode)] = code;
    m_dirty[int(Box::CustomerCode)] = true;
    m_page = Page::Entry;
    const Box next = enterCustomerCode();
    return next == Box::None ? Box::CustomerCode : next;
}

Box FinanceController::quantityChecked()
{
    // Only tracked products ("1") are checked. For example, quantity 3 with 2 on hand sends the
    // focus to the search button.
    if (m_product && m_product->cutStock == QLatin1String("1") && m_in.quantity > m_onHand) {
        Prompt::message(Messages::notEnoughStock(m_product->name, Text::PlainNumber(m_onHand)));
        return Box::SearchButton;
    }
    return typedBox(Item::Discount);
}

Box FinanceController::enter(Box box)
{
    // The customer block steps in this order in either state; Birth leads to Date only while
    // entering.
    static const QList<Box> customerOrder{Box::CustomerName, Box::Address1, Box::Address2, Box::Province, Box::Zip,
                                          Box::Tel, Box::Fax, Box::Card, Box::Birth};
    // The customer block leads on to the contract's own boxes.
    if (const int i = customerOrder.indexOf(box); i >= 0)
        return i + 1 < customerOrder.size() ? customerOrder[i + 1] : m_state == State::Entering ? Box::Date : Box::None;
    if (m_state != State::Entering)
        return Box::None;
    Box next = Box::None;
    switch (box) {
    case Box::CustomerCode:
        return enterCustomerCode();
    case Box::Date:
        // The tax rate box is in the order only in VatMode.
        return dateLeft() ? (m_mode == VatMode ? Box::TaxRate : Box::Reference) : Box::Date;
    case Box::TaxRate:
        if (!commit(box))
            return box;
        // The date is checked again on the way past the tax rate.
        next = dateLeft() ? Box::Reference : Box::Date;
        break;
    case Box::Reference:
        commit(box);
        next = Box::Salesperson;
        break;
    case Box::Salesperson:
        next = Box::ProductCode;
        break;
    case Box::ProductCode: {
        commit(box);
        // A code that names a product takes it at once; the list is for the rest.
        const QString code = text(Box::ProductCode).trimmed();
        std::optional<Documents::ProductRecord> p;
        // Both a failed lookup and an unknown code open the search page.
        if (!code.isEmpty() && m_repo.findProduct(code, false, &p) && p)
            return chooseProduct(code, false, false);
        return openProductSearch();
    }
    case Box::Detail1: commit(box); next = Box::Detail2; break;
    case Box::Detail2: commit(box); next = Box::Warranty; break;
    case Box::Warranty: next = Box::Price; break;
    case Box::Price:
        if (!commit(box))
            return box;
        next = Box::Quantity;
        break;
    case Box::Quantity:
        if (!commit(box))
            return box;
        next = quantityChecked();
        break;
    case Box::Unit:
        commit(box);
        next = typedBox(Item::Discount);
        break;
    case Box::DiscountChoice: case Box::DownChoice: case Box::InterestChoice:
        next = typedBox(itemOf(box));
        break;
    case Box::DiscountRate: case Box::DownRate: case Box::InterestRate:
        if (!commit(box))
            return box;
        recompute();
        // Rate boxes recompute the terms on Enter. Each item leads to the next item's typed box,
        // and interest leads to Period.
        next = box == Box::DiscountRate ? typedBox(Item::Down) : box == Box::DownRate ? typedBox(Item::Interest) : Box::Period;
        break;
    case Box::DiscountAmount: case Box::DownAmount: case Box::InterestAmount:
        if (!commit(box))
            return box;
        // Amount boxes do not recompute on Enter.
        next = box == Box::DiscountAmount ? typedBox(Item::Down) : box == Box::DownAmount ? typedBox(Item::Interest) : Box::Period;
        break;
    case Box::Period:
        // Enter on the period list confirms the current period as if it had been picked.
        return choose(Box::Period, m_period, true);
    case Box::Count: commit(box); next = Box::FirstDue; break;
    case Box::FirstDue: commit(box); next = Box::ProcessButton; break;
    default:
        return Box::None;
    }
    // Period, Count and FirstDue sit on the terms page, so that page is brought back in front of
    // the detail.
    if (next == Box::Period || next == Box::Count || next == Box::FirstDue)
        m_termsView = TermsView::Terms;
    Q_EMIT changed();
    return next;
}

Box FinanceController::leave(Box box)
{
    if (m_state != State::Entering)
        return Box::None;
    Box back = Box::None;
    switch (box) {
    case Box::Date:
        // leave() returns the box to refocus when a check fails, or None.
        back = dateLeft() ? Box::None : Box::Date;
        break;
    case Box::TaxRate:
        if (!commit(box))
            back = box;
        else if (!dateLeft())
            back = Box::Date;
        break;
    case Box::DiscountRate: case Box::DownRate: case Box::InterestRate:
        // An untouched rate box is left without a commit, a recompute or changed().
        if (!m_dirty[int(box)])
            return Box::None;
        if (!commit(box))
            back = box;
        else
            recompute();
        break;
    case Box::Quantity:
        if (!m_dirty[int(box)])
            return Box::None;
        if (!commit(box))
            back = box;
        else if (quantityChecked() == Box::SearchButton)
            back = Box::SearchButton;
        break;
    default:
        if (m_dirty[int(box)] && !commit(box))
            back = box;
        break;
    }
    Q_EMIT changed();
    return back;
}

Box FinanceController::choose(Box box, int index, bool moveOn)
{
    if (m_state != State::Entering)
        return Box::None;
    Box next = Box::None;
    if (box == Box::Period) {
        // An index outside the period list is ignored without emitting changed().
        if (index < 0 || index >= paymentPeriods().size())
            return Box::None;
        m_period = index;
        const bool cash = index == CashPeriodIndex;
        if (cash) {
            // A cash period: one installment, due on the contract date.
            m_text[int(Box::Count)] = QStringLiteral("1");
            m_text[int(Box::FirstDue)] = text(Box::Date);
            // The cash texts are set by code, so they are not marked as typed.
            m_dirty[int(Box::Count)] = m_dirty[int(Box::FirstDue)] = false;
        }
        m_termsView = TermsView::Terms;
        // A cash period skips Count, which is already 1.
        next = moveOn ? (cash ? Box::FirstDue : Box::Count) : Box::None;
    } else if (box == Box::DiscountChoice || box == Box::DownChoice || box == Box::InterestChoice) {
        const Item item = itemOf(box);
        // Index 0 is percent and any other index is บาท.
        const AmountChoice c = index == 0 ? AmountChoice::Percent : AmountChoice::Baht;
        if (c != choice(item)) {
            (item == Item::Discount ? m_choices.discount : item == Item::Down ? m_choices.down : m_choices.interest) = c;
            double &rate = item == Item::Discount ? m_in.discountRate : item == Item::Down ? m_in.downRate : m_in.interestRate;
            double &amount = item == Item::Discount ? m_in.discount : item == Item::Down ? m_in.down : m_in.interest;
            // Switching the choice zeroes both the rate and the amount and drops typing in both
            // boxes. For example, a 10 % discount switched to บาท starts again at 0.00.
            rate = 0;
            amount = 0;
            const Box rateBox = item == Item::Discount ? Box::DiscountRate : item == Item::Down ? Box::DownRate : Box::InterestRate;
            const Box amountBox = item == Item::Discount ? Box::DiscountAmount : item == Item::Down ? Box::DownAmount : Box::InterestAmount;
            m_dirty[int(rateBox)] = m_dirty[int(amountBox)] = false;
            showAmounts();
        }
        next = moveOn ? typedBox(item) : Box::None;
    }
    Q_EMIT changed();
    return next;
}

void FinanceController::setSalesperson(const QString &code)
{
    if (m_state != State::Entering)
        return;
    m_saleNo = code;
}

Box FinanceController::chooseProduct(const QString &key, bool byName, bool backButton)
{
    if (m_state != State::Entering)
        return backToEntry(Box::None);
    const QString k = key.trimmed();
    // An empty key from Enter still goes to the lookup; only the back button returns at once.
    if (k.isEmpty() && backButton)
        return backToEntry(Box::ProductCode);
    std::optional<Documents::ProductRecord> p;
    if (!m_repo.findProduct(k, byName, &p)) {
        Prompt::warning(Messages::readFailed());
        return Box::None;
    }
    if (!p) {
        Prompt::message(Messages::productNotFound());
        return Box::None;
    }
    double onHand = 0;
    // A failed on-hand read counts as no stock.
    if (!m_repo.onHand(p->code, &onHand))
        onHand = 0;
    m_product = p;
    m_onHand = onHand;
    m_text[int(Box::ProductCode)] = p->code;
    m_text[int(Box::ProductName)] = p->name;
    m_text[int(Box::Detail1)] = p->attrib;
    m_text[int(Box::Warranty)] = p->warrantyTerm;
    m_text[int(Box::Unit)] = p->unit;
    for (Box b : {Box::ProductCode, Box::Detail1, Box::Unit, Box::Price})
        m_dirty[int(b)] = false;
    // The first sell price becomes the price, or 0 when it is unset.
    m_in.price = p->sellPrices[0].value_or(0);
    if (m_mode == VatMode) {
        // In VatMode the product's tax rate replaces the header rate.
        m_headerRate = p->taxRate;
        m_dirty[int(Box::TaxRate)] = false;
    }
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    showAmounts();
    m_page = Page::Entry;
    // Only a product taken through the back button locks the code box.
    if (backButton)
        m_productLocked = true;
    Q_EMIT changed();
    return backButton ? Box::Quantity : Box::Detail1;
}

} // namespace HirePurchase
