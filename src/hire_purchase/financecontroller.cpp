#include "hire_purchase/financecontroller.h"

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
namespace {

QString money(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }
QString percent(double v) { return Text::FormatDouble(v, u"##0.00"); }
QString discountMoney(double v) { return Text::FormatDouble(v, u"##,###,##0.00"); }

enum class NumberKind { None, Money, Plain };

NumberKind numberKind(Box box)
{
    switch (box) {
    case Box::Price:
    case Box::DiscountAmount:
    case Box::DownAmount:
    case Box::InterestAmount:
        return NumberKind::Money;
    case Box::Quantity:
    case Box::TaxRate:
    case Box::DiscountRate:
    case Box::DownRate:
    case Box::InterestRate:
        return NumberKind::Plain;
    default:
        return NumberKind::None;
    }
}

// The boxes whose value the terms depend on.
bool isTermBox(Box box)
{
    return numberKind(box) != NumberKind::None || box == Box::Count || box == Box::FirstDue || box == Box::ProductCode;
}

Item itemOf(Box box)
{
    switch (box) {
    case Box::DownChoice: case Box::DownRate: case Box::DownAmount: return Item::Down;
    case Box::InterestChoice: case Box::InterestRate: case Box::InterestAmount: return Item::Interest;
    default: return Item::Discount;
    }
}

} // namespace

FinanceController::FinanceController(int mode, int userLevel, ContractRepository &repository, QObject *parent)
    : QObject(parent), m_mode(mode == VatMode ? VatMode : FlatRateMode), m_userLevel(userLevel), m_repo(repository)
{
    m_in.mode = m_mode;
}

void FinanceController::setUserLevel(int level)
{
    m_userLevel = level;
    Q_EMIT changed();
}

bool FinanceController::activate()
{
    if (!applySettings())
        return false;
    if (!m_repo.salespeople(&m_salespeople)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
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
    m_settingsStale = false;
    m_rateCeiling = ceiling;
    m_prefix = m_mode == VatMode ? p7 : p6;
    m_head = m_prefix + QString::number(m_mode);
    return true;
}

void FinanceController::settingsChanged()
{
    m_settingsStale = true;
    if (m_state == State::Browsing && applySettings())
        moveLast();
}

bool FinanceController::reloadSalespeople()
{
    QList<Documents::SalespersonRecord> list;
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
    b.deleteEnabled = browse && b.deleteVisible && hasContract();
    b.dontSave = !browse;
    b.save = !browse;
    b.print = browse && hasContract();
    b.navigator = browse;
    b.process = !browse;
    b.reEdit = !browse;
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
    return AmountChoice::Percent;
}

bool FinanceController::isEditable(Box box) const
{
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
        return !m_productLocked;
    case Box::DiscountRate: case Box::DownRate: case Box::InterestRate:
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
    if (m_state == State::Browsing)
        return m_contract && m_contract->item.count <= 0;
    const std::optional<int> n = readInstallmentCount(text(Box::Count));
    return n && *n <= 0;
}

QString FinanceController::stockBalanceText() const
{
    if (!m_product)
        return QString();
    return m_product->cutStock == QLatin1String("1") ? Text::PlainNumber(m_onHand) : Messages::noStockTracking();
}

FinanceController::Snapshot FinanceController::snapshot() const
{
    return {m_in, m_choices, m_period, text(Box::FirstDue), text(Box::Count), text(Box::ProductCode), m_headerRate};
}

bool FinanceController::processed() const
{
    if (m_state != State::Entering || !m_processedTerms)
        return false;
    for (int i = 0; i < BoxCount; ++i)
        if (m_dirty[i] && isTermBox(Box(i)))
            return false;
    return m_processedAt == snapshot();
}

Box FinanceController::typedBox(Item item) const
{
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
    if (kind == NumberKind::None) {
        m_dirty[i] = false;
        return true;
    }
    const QString t = m_text[i].trimmed();
    std::optional<double> v = 0.0;
    if (!t.isEmpty()) {
        if (kind == NumberKind::Money) {
            const std::optional<Text::Money> m = Text::ReadMoney(t);
            v = m ? std::optional<double>(m->toDouble()) : std::nullopt;
        } else {
            v = Text::ReadDouble(t);
        }
    }
    // No amount, rate or quantity of a contract is below zero.
    if (!v || *v < 0) {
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
    m_dirty[i] = false;
    showAmounts();
    return true;
}

Box FinanceController::commitAll()
{
    for (int i = 0; i < BoxCount; ++i)
        if (m_dirty[i] && !commit(Box(i)))
            return Box(i);
    return Box::None;
}

void FinanceController::recompute()
{
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    m_terms = recomputeWhileEntering(m_in);
    m_detailFilled = true;
    showAmounts();
}

void FinanceController::clearEntry()
{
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
    m_dirty[int(Box::CustomerCode)] = false;
}

void FinanceController::fillFromContract(const Contract &c, const std::optional<Documents::PartyRecord> &customer)
{
    clearEntry();
    const ContractHeader &h = c.header;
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
    m_in = termInputsOf(c, m_mode);
    m_headerRate = h.taxRate;
    m_period = HirePurchase::periodIndex(h.custCre);
}

bool FinanceController::show(const std::optional<QString> &number)
{
    std::optional<Contract> c;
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
        if (!c->header.custNo.isEmpty() && !m_repo.findCustomer(c->header.custNo, &customer))
            customer.reset();
        fillFromContract(*c, customer);
    } else {
        clearEntry();
    }
    showAmounts();
    Q_EMIT changed();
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
    if (m_contract && m_repo.exists(m_head, currentNumber(), &there) && there)
        return show(currentNumber());
    return moveLast();
}

bool FinanceController::findContract(const QString &number)
{
    if (m_state != State::Browsing)
        return false;
    bool there = false;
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
        m_terms = computeTerms(termInputsOf(*m_contract, m_mode));
    } else {
        if (const Box bad = commitAll(); bad != Box::None)
            return bad;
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
    return m_state == State::Entering ? Box::Period : Box::None;
}

Box FinanceController::reEdit()
{
    if (m_state != State::Entering)
        return Box::None;
    m_page = Page::Entry;
    Q_EMIT changed();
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
    const QString today = Text::TodayText();
    m_text[int(Box::Number)] = placeholderNumber();
    m_text[int(Box::Date)] = today;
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
    m_state = State::Browsing;
    // Settings saved while the contract was entered apply from now on.
    if (m_settingsStale && applySettings()) {
        moveLast();
        return Box::CustomerCode;
    }
    const std::optional<QString> before = m_contract ? std::optional<QString>(m_contract->header.invNo) : std::nullopt;
    bool there = false;
    if (before && m_repo.exists(m_head, *before, &there) && there)
        show(before);
    else
        moveLast();
    return Box::CustomerCode;
}

void FinanceController::edit(Box box, const QString &text)
{
    if (m_state != State::Entering || !isEditable(box) || m_text[int(box)] == text)
        return;
    m_text[int(box)] = text;
    m_dirty[int(box)] = true;
}

bool FinanceController::dateLeft()
{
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
    if (m_product && m_product->cutStock == QLatin1String("1") && m_in.quantity > m_onHand) {
        Prompt::message(Messages::notEnoughStock(m_product->name, Text::PlainNumber(m_onHand)));
        return Box::SearchButton;
    }
    return typedBox(Item::Discount);
}

Box FinanceController::enter(Box box)
{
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
        return dateLeft() ? (m_mode == VatMode ? Box::TaxRate : Box::Reference) : Box::Date;
    case Box::TaxRate:
        if (!commit(box))
            return box;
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
        next = box == Box::DiscountRate ? typedBox(Item::Down) : box == Box::DownRate ? typedBox(Item::Interest) : Box::Period;
        break;
    case Box::DiscountAmount: case Box::DownAmount: case Box::InterestAmount:
        if (!commit(box))
            return box;
        next = box == Box::DiscountAmount ? typedBox(Item::Down) : box == Box::DownAmount ? typedBox(Item::Interest) : Box::Period;
        break;
    case Box::Period:
        return choose(Box::Period, m_period, true);
    case Box::Count: commit(box); next = Box::FirstDue; break;
    case Box::FirstDue: commit(box); next = Box::ProcessButton; break;
    default:
        return Box::None;
    }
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
        back = dateLeft() ? Box::None : Box::Date;
        break;
    case Box::TaxRate:
        if (!commit(box))
            back = box;
        else if (!dateLeft())
            back = Box::Date;
        break;
    case Box::DiscountRate: case Box::DownRate: case Box::InterestRate:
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
        if (index < 0 || index >= paymentPeriods().size())
            return Box::None;
        m_period = index;
        const bool cash = index == CashPeriodIndex;
        if (cash) {
            // A cash period: one installment, due on the contract date.
            m_text[int(Box::Count)] = QStringLiteral("1");
            m_text[int(Box::FirstDue)] = text(Box::Date);
            m_dirty[int(Box::Count)] = m_dirty[int(Box::FirstDue)] = false;
        }
        m_termsView = TermsView::Terms;
        next = moveOn ? (cash ? Box::FirstDue : Box::Count) : Box::None;
    } else if (box == Box::DiscountChoice || box == Box::DownChoice || box == Box::InterestChoice) {
        const Item item = itemOf(box);
        const AmountChoice c = index == 0 ? AmountChoice::Percent : AmountChoice::Baht;
        if (c != choice(item)) {
            (item == Item::Discount ? m_choices.discount : item == Item::Down ? m_choices.down : m_choices.interest) = c;
            double &rate = item == Item::Discount ? m_in.discountRate : item == Item::Down ? m_in.downRate : m_in.interestRate;
            double &amount = item == Item::Discount ? m_in.discount : item == Item::Down ? m_in.down : m_in.interest;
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
    m_in.price = p->sellPrices[0].value_or(0);
    if (m_mode == VatMode) {
        m_headerRate = p->taxRate;
        m_dirty[int(Box::TaxRate)] = false;
    }
    m_in.taxRate = m_mode == VatMode ? m_headerRate : 0;
    showAmounts();
    m_page = Page::Entry;
    if (backButton)
        m_productLocked = true;
    Q_EMIT changed();
    return backButton ? Box::Quantity : Box::Detail1;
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
    m_processedTerms.reset();
    const std::optional<int> n = readInstallmentCount(text(Box::Count));
    if (!n)
        return refuse(Text::ReadDecimal(text(Box::Count)) ? Messages::countOutOfRange() : Text::Messages::NotANumber,
                      Box::Count);
    const QString first = text(Box::FirstDue);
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
    return !first.isEmpty() && !date.isEmpty() && first < date;
}

EffectiveRate FinanceController::effectiveRate() const
{
    if (m_state == State::Browsing && m_contract)
        return HirePurchase::effectiveRateOf(*m_contract, m_terms);
    return HirePurchase::effectiveRateOf(m_terms, text(Box::Date), text(Box::FirstDue), paymentPeriods().value(m_period));
}

bool FinanceController::askFirstNumber(std::optional<QString> *number)
{
    const std::optional<QString> answer = Prompt::input(Documents::Messages::firstNumberTitle(),
                                                        Documents::Messages::firstNumberPrompt(),
                                                        Documents::Messages::firstNumberDefault());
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
    const auto fail = [&](bool failed, const QString &message, Box box) {
        if (!failed)
            return;
        Prompt::message(message);
        if (focus == Box::None)
            focus = box;
    };
    fail(text(Box::CustomerCode).trimmed().isEmpty(), Messages::saveNoCustomer(), Box::CustomerCode);
    fail(m_mode == VatMode && m_headerRate == 0, Messages::saveNoTax(), Box::TaxRate);
    fail(!processed(), Messages::saveNotProcessed(), Box::ProcessButton);
    if (focus != Box::None) {
        Q_EMIT changed();
        return focus;
    }

    const ProcessedTerms &p = *m_processedTerms;
    const Terms &t = p.terms;
    if (!Text::IsValidDateText(text(Box::Date)))
        return refuse(Messages::dateInvalid(), Box::Date);
    if (!m_product || m_product->code != text(Box::ProductCode).trimmed())
        return refuse(Messages::saveNoProduct(), Box::SearchButton);
    if (m_in.quantity <= 0)
        return refuse(Messages::saveBadQuantity(), Box::Quantity);
    if (currency(m_in.price) <= 0)
        return refuse(Messages::saveBadPrice(), Box::Price);
    if (t.down > t.afterDiscount)
        return refuse(Messages::saveDownTooLarge(), typedBox(Item::Down));
    if (firstDueBeforeContract())
        return refuse(Messages::firstDueBeforeContract(), Box::FirstDue);
    if (p.count > 0 && t.financed <= 0)
        return refuse(Messages::saveNothingFinanced(), Box::Price);
    if (m_prefix.size() != 4)
        return refuse(Documents::Messages::numberingFailed(), Box::SaveButton);

    ContractDraft d;
    d.mode = m_mode;
    d.date = text(Box::Date);
    d.customer = m_customer;
    d.customer.code = text(Box::CustomerCode).trimmed();
    d.saleNo = m_saleNo;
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
    if (!m_repo.lastIssued(m_head, &any))
        return refuse(Documents::Messages::numberingFailed(), Box::SaveButton);
    // Answered before the saving transaction starts, never inside it.
    if (!any && !askFirstNumber(&first))
        return Box::SaveButton;
    SaveResult r = m_repo.save(m_head, c, first);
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
    if (m_repo.nextAfter(m_head, number, &n) && !n)
        m_repo.priorBefore(m_head, number, &n);
    show(n);
    return true;
}

} // namespace HirePurchase
