/*
 * Drives the browse side of the sale window and the moves into and out of entry: reading settings,
 * stepping through stored contracts under the current head, opening pages, and starting or
 * dropping a new contract. Each contract shown passes through show(), which loads it, fills the
 * boxes and emits changed(). The navigation methods refuse outside Browsing, and a failed
 * repository read gives a warning and returns false. The head, built from the mode's prefix and
 * the mode number, limits which contracts are found, so applySettings must succeed before any
 * move; activate runs it first.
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

// Any mode value other than VatMode is treated as FlatRateMode.
FinanceController::FinanceController(int mode, int userLevel, ContractRepository &repository, QObject *parent)
    : QObject(parent), m_mode(mode == VatMode ? VatMode : FlatRateMode), m_userLevel(userLevel), m_repo(repository)
{
    // The term inputs carry the mode so term computation sees it; clearEntry sets it again after
    // resetting m_in.
    m_in.mode = m_mode;
}

void FinanceController::setUserLevel(int level)
{
    m_userLevel = level;
    // buttons() reads the level for the Delete button, so the window must redraw.
    Q_EMIT changed();
}

bool FinanceController::activate()
{
    // Settings come first because moveLast searches under m_head, which applySettings builds.
    if (!applySettings())
        return false;
    if (!m_repo.salespeople(&m_salespeople)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    // Each activation starts from percent choices and the default period.
    m_choices = Choices{};
    m_period = DefaultPeriodIndex;
    return moveLast();
}

bool FinanceController::applySettings()
{
    QString p6, p7;
    double ceiling = 0;
    if (!m_repo.readSettings(&p6, &p7, &ceiling)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    // The stale flag is cleared only when the read succeeds, so a failed read leaves a pending
    // settingsChanged in force.
    m_settingsStale = false;
    m_rateCeiling = ceiling;
    m_prefix = m_mode == VatMode ? p7 : p6;
    // The head is the prefix followed by the mode number; for example, prefix "A" with mode 2
    // gives "A2".
    m_head = m_prefix + QString::number(m_mode);
    return true;
}

void FinanceController::settingsChanged()
{
    m_settingsStale = true;
    // While entering, only the flag is set; dontSave applies the settings later, so the contract
    // in progress keeps its head.
    if (m_state == State::Browsing && applySettings())
        moveLast();
}

bool FinanceController::reloadSalespeople()
{
    QList<Documents::SalespersonRecord> list;
    // On failure the old list stays and no warning is shown here; the caller gets false.
    if (!m_repo.salespeople(&list))
        return false;
    m_salespeople = list;
    Q_EMIT changed();
    return true;
}

FinanceButtons FinanceController::buttons() const
{
    FinanceButtons b;
    const bool browse = m_state == State::Browsing;
    b.add = browse;
    b.search = browse;
    b.close = browse;
    b.deleteVisible = m_userLevel == 1;
    // Delete is shown only to user level 1, and is enabled only while browsing a shown contract.
    b.deleteEnabled = browse && b.deleteVisible && hasContract();
    b.dontSave = !browse;
    b.save = !browse;
    b.print = browse && hasContract();
    b.navigator = browse;
    b.process = !browse;
    b.reEdit = !browse;
    // The detail can be opened at any time while entering, or while browsing when a contract is
    // shown.
    b.viewDetail = !browse || hasContract();
    b.productSearch = !browse;
    return b;
}

AmountChoice FinanceController::choice(Item item) const
{
    switch (item) {
    case Item::Discount: return m_choices.discount;
    case Item::Down: return m_choices.down;
    case Item::Interest: return m_choices.interest;
    }
    // This is reached only for an Item value outside the enum.
    return AmountChoice::Percent;
}

bool FinanceController::isEditable(Box box) const
{
    // Nothing is editable while browsing.
    if (m_state != State::Entering)
        return false;
    switch (box) {
    case Box::Date: case Box::Reference: case Box::Salesperson: case Box::CustomerCode:
    case Box::Detail1: case Box::Detail2: case Box::Price: case Box::Quantity: case Box::Unit:
    case Box::DiscountChoice: case Box::DownChoice: case Box::InterestChoice:
    case Box::Period: case Box::Count: case Box::FirstDue:
        return true;
    case Box::TaxRate:
        return m_mode == VatMode;
    case Box::ProductCode:
        // The code stays editable until a product is taken through the search page's back button,
        // which locks it.
        return !m_productLocked;
    case Box::DiscountRate: case Box::DownRate: case Box::InterestRate:
        // An item's rate box and amount box exclude each other: only the one that matches its
        // %/บาท choice takes typing.
        return choice(itemOf(box)) == AmountChoice::Percent;
    case Box::DiscountAmount: case Box::DownAmount: case Box::InterestAmount:
        return choice(itemOf(box)) == AmountChoice::Baht;
    default:
        return false;
    }
}

QString FinanceController::currentNumber() const
{
    return m_state == State::Browsing && m_contract ? m_contract->header.invNo : QString();
}

bool FinanceController::noInstallments() const
{
    // Browsing reads the stored count. Entering reads the Count box, and an unreadable count is
    // treated as having installments.
    if (m_state == State::Browsing)
        return m_contract && m_contract->item.count <= 0;
    const std::optional<int> n = readInstallmentCount(text(Box::Count));
    return n && *n <= 0;
}

QString FinanceController::stockBalanceText() const
{
    if (!m_product)
        return QString();
    // A cutStock of "1" means stock is tracked, so the on-hand balance is shown; otherwise the
    // no-tracking message appears.
    return m_product->cutStock == QLatin1String("1") ? Text::PlainNumber(m_onHand) : Messages::noStockTracking();
}

void FinanceController::fillFromContract(const Contract &c, const std::optional<Documents::PartyRecord> &customer)
{
    clearEntry();
    const ContractHeader &h = c.header;
    // With no register record the party starts empty, so only the header fields below are filled.
    Documents::PartyRecord p = customer.value_or(Documents::PartyRecord{});
    // The header keeps what was filed; the register gives the address.
    p.code = h.custNo;
    p.name = h.custName;
    p.card = h.custCard;
    p.birth = h.custBirth;
    setCustomer(p);
    m_text[int(Box::Number)] = h.invNo;
    m_text[int(Box::Date)] = h.invDate;
    m_text[int(Box::Reference)] = h.refOrder;
    m_saleNo = h.saleNo;
    const ContractItem &i = c.item;
    m_text[int(Box::ProductCode)] = i.productCode;
    m_text[int(Box::ProductName)] = i.productName;
    m_text[int(Box::Detail1)] = i.attrib;
    m_text[int(Box::Detail2)] = i.attrib2;
    m_text[int(Box::Warranty)] = i.warrantyTerm;
    m_text[int(Box::Unit)] = i.unit;
    m_text[int(Box::Count)] = QString::number(i.count);
    m_text[int(Box::FirstDue)] = i.firstDue;
    // Amounts and rates come from the stored rows; the header's tax rate is kept apart in
    // m_headerRate.
    m_in = termInputsOf(c, m_mode);
    m_headerRate = h.taxRate;
    m_period = HirePurchase::periodIndex(h.custCre);
}

bool FinanceController::show(const std::optional<QString> &number)
{
    std::optional<Contract> c;
    // A nullopt number skips loading and shows an empty page. A failed load returns before any
    // state changes.
    if (number && !m_repo.load(*number, &c)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_state = State::Browsing;
    m_page = Page::Entry;
    m_termsView = TermsView::Terms;
    m_contract = c;
    if (c) {
        std::optional<Documents::PartyRecord> customer;
        // A failed customer lookup is treated like a missing record: the contract is shown with
        // header data only, and no warning appears.
        if (!c->header.custNo.isEmpty() && !m_repo.findCustomer(c->header.custNo, &customer))
            customer.reset();
        fillFromContract(*c, customer);
    } else {
        clearEntry();
    }
    showAmounts();
    Q_EMIT changed();
    // The payment window is told only when a contract is actually shown.
    if (c)
        Q_EMIT currentContractChanged(c->header.invNo);
    return true;
}

bool FinanceController::showContract(const QString &number)
{
    if (m_state != State::Browsing)
        return false;
    return show(number);
}

bool FinanceController::moveLast()
{
    if (m_state != State::Browsing)
        return false;
    std::optional<QString> n;
    if (!m_repo.lastNumber(m_head, &n)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    return show(n);
}

bool FinanceController::moveFirst()
{
    if (m_state != State::Browsing)
        return false;
    std::optional<QString> n;
    if (!m_repo.firstNumber(m_head, &n)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    return show(n);
}

bool FinanceController::moveNext()
{
    if (m_state != State::Browsing || !m_contract)
        return false;
    std::optional<QString> n;
    if (!m_repo.nextAfter(m_head, currentNumber(), &n)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    // Past the last contract nextAfter gives nullopt; the move returns false and the current
    // contract stays shown.
    return n ? show(n) : false;
}

bool FinanceController::movePrior()
{
    if (m_state != State::Browsing || !m_contract)
        return false;
    std::optional<QString> n;
    if (!m_repo.priorBefore(m_head, currentNumber(), &n)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    return n ? show(n) : false;
}

bool FinanceController::refresh()
{
    if (m_state != State::Browsing)
        return false;
    bool there = false;
    // If the shown contract has gone, or the existence check fails, the view falls back to the
    // last contract without a warning.
    if (m_contract && m_repo.exists(m_head, currentNumber(), &there) && there)
        return show(currentNumber());
    return moveLast();
}

bool FinanceController::findContract(const QString &number)
{
    if (m_state != State::Browsing)
        return false;
    bool there = false;
    // The number is trimmed both for the lookup and for show().
    if (!m_repo.exists(m_head, number.trimmed(), &there)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    if (!there) {
        Prompt::message(Messages::contractNotFound());
        return false;
    }
    return show(number.trimmed());
}

Box FinanceController::viewDetail()
{
    if (m_state == State::Browsing) {
        if (!m_contract)
            return Box::None;
        // While browsing the detail comes from the stored rows. While entering, every dirty box is
        // committed first, and the first unreadable one is returned for focus without opening the
        // detail.
        m_terms = computeTerms(termInputsOf(*m_contract, m_mode));
    } else {
        if (const Box bad = commitAll(); bad != Box::None)
            return bad;
        // The header's tax rate is copied in so the detail uses the rate shown in the header box.
        m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
        m_terms = computeTerms(m_in);
    }
    m_detailFilled = true;
    m_termsView = TermsView::Detail;
    Q_EMIT changed();
    return Box::None;
}

bool FinanceController::preparePrint()
{
    if (m_state != State::Browsing || !m_contract)
        return false;
    m_terms = computeTerms(termInputsOf(*m_contract, m_mode));
    Q_EMIT currentContractChanged(m_contract->header.invNo);
    return true;
}

Box FinanceController::backToTerms()
{
    m_termsView = TermsView::Terms;
    Q_EMIT changed();
    // Focus returns to Period only while entering.
    return m_state == State::Entering ? Box::Period : Box::None;
}

Box FinanceController::reEdit()
{
    if (m_state != State::Entering)
        return Box::None;
    m_page = Page::Entry;
    Q_EMIT changed();
    // Re-editing resumes at Quantity on the entry page.
    return Box::Quantity;
}

void FinanceController::openContractSearch()
{
    if (m_state != State::Browsing)
        return;
    m_page = Page::ContractSearch;
    Q_EMIT changed();
}

Box FinanceController::openProductSearch()
{
    if (m_state != State::Entering)
        return Box::None;
    m_page = Page::ProductSearch;
    Q_EMIT changed();
    return Box::None;
}

Box FinanceController::backToEntry(Box focus)
{
    m_page = Page::Entry;
    Q_EMIT changed();
    return focus;
}

Box FinanceController::add()
{
    if (m_state != State::Browsing)
        return Box::None;
    clearEntry();
    m_state = State::Entering;
    m_page = Page::Entry;
    m_termsView = TermsView::Terms;
    // One today text fills both the contract date and the first due date, so they cannot differ
    // across midnight.
    const QString today = Text::TodayText();
    m_text[int(Box::Number)] = placeholderNumber();
    m_text[int(Box::Date)] = today;
    // The defaults for a new contract are 7 % VAT in VatMode (0 otherwise), quantity 1 and six
    // installments; the Count text below matches m_in.count.
    m_headerRate = m_mode == VatMode ? 7 : 0;
    m_in.taxRate = m_headerRate;
    m_in.quantity = 1;
    m_in.count = 6;
    m_text[int(Box::Count)] = QStringLiteral("6");
    m_text[int(Box::FirstDue)] = today;
    m_period = DefaultPeriodIndex;
    showAmounts();
    Q_EMIT changed();
    return Box::CustomerCode;
}

Box FinanceController::dontSave()
{
    if (m_state != State::Entering)
        return Box::None;
    // The state goes back to Browsing before applySettings, moveLast or show, because moveLast
    // refuses outside Browsing.
    m_state = State::Browsing;
    // Settings saved while the contract was entered apply from now on.
    if (m_settingsStale && applySettings()) {
        moveLast();
        return Box::CustomerCode;
    }
    // add() leaves m_contract untouched, so it still holds the contract browsed before entry, and
    // the view returns to it if it still exists.
    const std::optional<QString> before = m_contract ? std::optional<QString>(m_contract->header.invNo) : std::nullopt;
    bool there = false;
    if (before && m_repo.exists(m_head, *before, &there) && there)
        show(before);
    else
        moveLast();
    return Box::CustomerCode;
}

} // namespace HirePurchase
