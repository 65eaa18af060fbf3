/*
 * Drives the installment-payment window for one contract type. It holds the contract number list,
 * the loaded contract with its schedule rows, the selected row, and a state of Browsing, Searching
 * or Recording. Views read buttons() and the shown values, send typing through edit, choose and
 * enter, and redraw on changed(). Recording begins in startRecording, gathers text in m_entry, and
 * ends in save or abandon. A settings change during recording is deferred through m_settingsStale
 * until then.
 */
#include "hire_purchase/paymentcontroller.h"

#include "hire_purchase/hpforms.h"
#include "hire_purchase/messages.h"

#include "documents/messages.h"
#include "documents/numbering.h"
#include "text/documentmoney.h"
#include "text/money.h"
#include "text/prompt.h"
#include "text/thaitext.h"

namespace HirePurchase {
namespace {

QString amountText(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }

// Converts the field checkPayment refused into the box that should take focus.
PayBox boxOf(PaymentField f)
{
    switch (f) {
    case PaymentField::ReceiptNo: return PayBox::ReceiptNo;
    case PaymentField::Fine: return PayBox::Fine;
    case PaymentField::Amount: return PayBox::Amount;
    case PaymentField::PayDate: return PayBox::PayDate;
    case PaymentField::None: break;
    }
    return PayBox::None;
}

} // namespace

// Any code other than 7 is treated as 6.
PaymentController::PaymentController(int code, PaymentRepository &repository, QObject *parent)
    : QObject(parent), m_code(code == 7 ? 7 : 6), m_repo(repository)
{
}

// A set m_today overrides the system date for every date check and default.
QString PaymentController::today() const { return m_today.isEmpty() ? Text::TodayText() : m_today; }

bool PaymentController::activate(const QString &lastContractNo)
{
    if (!m_repo.readSettings(&m_settings) || !m_repo.contractNumbers(m_code, &m_numbers)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    // Defaults to the last contract. A given number that is not in the list gives indexOf -1,
    // which qMax turns into the first contract.
    int index = m_numbers.isEmpty() ? -1 : int(m_numbers.size()) - 1;
    if (!lastContractNo.isEmpty())
        index = m_numbers.isEmpty() ? -1 : qMax(0, int(m_numbers.indexOf(lastContractNo)));
    return load(index, 0);
}

bool PaymentController::applySettings()
{
    PaymentSettings fresh;
    if (!m_repo.readSettings(&fresh)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_settings = fresh;
    m_settingsStale = false;
    return true;
}

void PaymentController::settingsChanged()
{
    // While recording, settings are only marked stale, so the receipt head used by save stays the
    // one the entry began with.
    m_settingsStale = true;
    if (m_state != PayState::Recording && applySettings())
        Q_EMIT changed();
}

PaymentButtons PaymentController::buttons() const
{
    PaymentButtons b;
    const bool browsing = m_state == PayState::Browsing;
    const bool hasRow = row() != nullptr;
    b.search = browsing && !m_numbers.isEmpty();
    b.navigator = browsing && !m_numbers.isEmpty();
    b.close = m_state != PayState::Recording && m_state != PayState::Searching;
    b.printReceipt = browsing && hasRow;
    b.printReminder = browsing && hasRow;
    b.record = browsing && hasRow;
    // Cancelling is offered for a paid row or any row that still carries a receipt number.
    b.cancelReceipt = browsing && hasRow && (row()->paid || !row()->receiptNo.isEmpty());
    b.save = m_state == PayState::Recording;
    b.dontSave = m_state == PayState::Recording;
    return b;
}

QString PaymentController::contractNo() const { return m_contract ? m_contract->header.invNo : QString(); }

int PaymentController::contractTypeShown() const { return contractType(contractNo()); }

double PaymentController::amount() const
{
    return m_contract ? installmentsAmount(m_rows) : 0;
}

QString PaymentController::receiptHeadShown() const
{
    return receiptHead(contractTypeShown(), m_settings.prefix8, m_settings.prefix9);
}

const PaymentRow *PaymentController::row() const
{
    // m_row of -1 or past the end gives null, which disables the row actions.
    return m_row >= 0 && m_row < m_rows.size() ? &m_rows.at(m_row) : nullptr;
}

void PaymentController::setCurrentRow(int row)
{
    // Ignored while recording, so the row an entry was started on cannot change under it.
    if (m_state == PayState::Recording || row == m_row || row < 0 || row >= m_rows.size())
        return;
    m_row = row;
    Q_EMIT changed();
}

std::optional<ReceiptValues> PaymentController::receiptValues() const
{
    if (!m_contract || !row())
        return std::nullopt;
    return HirePurchase::receiptValues(*m_contract, *row());
}

bool PaymentController::load(int index, int rowIndex)
{
    m_index = index;
    // State is cleared before reading, so a failed read shows nothing while m_index still points
    // at the failed contract. changed() fires on both paths.
    m_contract.reset();
    m_rows.clear();
    m_row = -1;
    if (index >= 0 && index < m_numbers.size()) {
        if (!m_repo.loadContract(m_numbers.at(index), &m_contract) || !m_repo.rows(m_numbers.at(index), &m_rows)) {
            Prompt::warning(Messages::readFailed());
            Q_EMIT changed();
            return false;
        }
        // The row index is clamped, for example 5 with three rows becomes 2.
        if (!m_rows.isEmpty())
            m_row = qBound(0, rowIndex, int(m_rows.size()) - 1);
    }
    Q_EMIT changed();
    return true;
}

bool PaymentController::reloadRows()
{
    // The row is saved before the read replaces m_rows.
    const int keep = m_row;
    if (!m_contract)
        return true;
    if (!m_repo.rows(contractNo(), &m_rows)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_row = m_rows.isEmpty() ? -1 : qBound(0, keep, int(m_rows.size()) - 1);
    Q_EMIT changed();
    return true;
}

bool PaymentController::moveFirst()
{
    // Each move does nothing unless navigation is enabled, which needs the Browsing state and a
    // non-empty list.
    return buttons().navigator && load(0, 0);
}

bool PaymentController::movePrior()
{
    return buttons().navigator && m_index > 0 && load(m_index - 1, 0);
}

bool PaymentController::moveNext()
{
    return buttons().navigator && m_index + 1 < m_numbers.size() && load(m_index + 1, 0);
}

bool PaymentController::moveLast()
{
    return buttons().navigator && load(int(m_numbers.size()) - 1, 0);
}

bool PaymentController::refresh()
{
    if (m_state == PayState::Recording)
        return false;
    const QString shown = contractNo();
    const int keep = m_row;
    if (!m_repo.contractNumbers(m_code, &m_numbers)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    const int index = m_numbers.indexOf(shown);
    // If the shown contract has vanished, the first contract is shown at row 0. An empty list
    // gives -1 and nothing is shown.
    return load(index >= 0 ? index : (m_numbers.isEmpty() ? -1 : 0), index >= 0 ? keep : 0);
}

bool PaymentController::showContract(const QString &number)
{
    const int index = m_numbers.indexOf(number);
    return index >= 0 && load(index, 0);
}

PayBox PaymentController::startRecording()
{
    if (!buttons().record)
        return PayBox::None;
    const PaymentRow &r = *row();
    m_entry = PaymentEntry{};
    m_entry.fine = amountText(r.fine);
    // The amount box starts from the previously paid amount if there is one, otherwise from the
    // amount due.
    m_entry.amount = amountText(r.paid && r.paidAmount > 0 ? r.paidAmount : r.due);
    m_entry.payDate = today();
    m_entry.method = int(PayMethod::Cash);
    m_entry.status = int(PayStatus::Normal);
    m_entry.detail = r.detail;
    m_entry.receiptNo = r.receiptNo;
    // Reset so the status follows the amount and date until the user picks one; choose() sets it
    // back to true.
    m_statusChosen = false;
    proposeStatus();
    m_state = PayState::Recording;
    Q_EMIT changed();
    return PayBox::Fine;
}

void PaymentController::proposeStatus()
{
    const PaymentRow *r = row();
    const std::optional<double> amount = typedAmount(m_entry.amount);
    if (m_statusChosen || !r || !amount)
        return;
    m_entry.status = int(proposedStatus(*r, *amount, m_entry.payDate));
}

QString PaymentController::toCollectText() const
{
    if (m_state != PayState::Recording || !m_contract)
        return QString();
    const std::optional<double> fine = typedAmount(m_entry.fine);
    const std::optional<double> amount = typedAmount(m_entry.amount);
    if (!fine || !amount)
        return QString();
    return amountText(receiptAmounts(contractTypeShown(), m_contract->item.taxRate, *fine, *amount).totalReceived);
}

void PaymentController::edit(PayBox box, const QString &text)
{
    if (m_state == PayState::Searching && box == PayBox::SearchBox) {
        m_search = text;
        return;
    }
    if (m_state != PayState::Recording)
        return;
    switch (box) {
    // The receipt number and detail affect neither the status nor the total, so they return
    // without proposing a status or emitting changed.
    case PayBox::ReceiptNo: m_entry.receiptNo = text; return;
    case PayBox::Fine: m_entry.fine = text; break;
    case PayBox::Amount: m_entry.amount = text; break;
    case PayBox::PayDate: m_entry.payDate = text; break;
    case PayBox::Detail: m_entry.detail = text; return;
    default: return;
    }
    proposeStatus();
    Q_EMIT changed();
}

void PaymentController::choose(PayBox box, int value)
{
    // Only values 1 to 3 are accepted, matching the clamp in checkPayment.
    if (m_state != PayState::Recording || value < 1 || value > 3)
        return;
    if (box == PayBox::Method) {
        m_entry.method = value;
    } else if (box == PayBox::Status) {
        m_entry.status = value;
        m_statusChosen = true;
    }
    Q_EMIT changed();
}

PayBox PaymentController::enter(PayBox box)
{
    if (m_state == PayState::Searching && box == PayBox::SearchBox) {
        findContract();
        return PayBox::SearchBox;
    }
    if (m_state != PayState::Recording)
        return PayBox::None;
    // An amount confirmed shows as every amount does, two decimals.
    const auto format = [this](QString &text) {
        // Only readable, non-empty amounts are reformatted. Bad text stays as typed for save to
        // refuse.
        if (const std::optional<double> v = typedAmount(text); v && !text.trimmed().isEmpty()) {
            text = amountText(*v);
            Q_EMIT changed();
        }
    };
    switch (box) {
    case PayBox::ReceiptNo: return PayBox::Fine;
    case PayBox::Fine: format(m_entry.fine); return PayBox::Amount;
    case PayBox::Amount: format(m_entry.amount); return PayBox::PayDate;
    case PayBox::PayDate: return PayBox::Method;
    case PayBox::Method: return PayBox::Detail;
    case PayBox::Detail: return PayBox::Status;
    case PayBox::Status: return PayBox::SaveButton;
    default: return PayBox::None;
    }
}

PayBox PaymentController::refuse(const QString &message, PayBox box)
{
    Prompt::message(message);
    return box;
}

PayBox PaymentController::save()
{
    if (m_state != PayState::Recording || !row())
        return PayBox::None;
    const QString head = receiptHeadShown();
    const PaymentRow shown = *row();
    const PaymentCheck check = checkPayment(shown, m_entry, head, today());
    if (!check.row)
        return refuse(check.message, boxOf(check.field));
    // The checked row is a copy, so the shown row keeps the old values for the comparisons below.
    PaymentRow entered = *check.row;
    // A typo of ten times the amount would issue a tax invoice for it.
    if (const double excess = overpayment(shown, entered.paidAmount);
        excess > 0 && !Prompt::question(Messages::overpaymentQuestion(amountText(excess), amountText(shown.due))))
        return PayBox::Amount;
    // An issued receipt is a tax invoice: what it says is never rewritten
    // under its number. Changed money voids it and issues a new one; only an
    // unchanged amount may keep it (a reprint), and No replaces it too.
    const bool sameMoney = Text::shownOf(entered.paidAmount) == Text::shownOf(shown.paidAmount)
        && Text::shownOf(entered.fine) == Text::shownOf(shown.fine);
    // A receipt is reissued when a paid row keeps its number but its money changes. For example,
    // receipt R for 1000 re-entered as 1200 loses R here, and record gets an empty number to
    // replace.
    const bool reissue = shown.paid && !shown.receiptNo.isEmpty() && entered.receiptNo == shown.receiptNo && !sameMoney;
    if (reissue)
        entered.receiptNo.clear();
    else if (!entered.receiptNo.isEmpty() && !Prompt::question(Messages::keepReceiptQuestion()))
        entered.receiptNo.clear();

    // The first attempt passes no starting number. NeedFirstNumber means the head has no sequence
    // yet, so the user is asked for one and record is tried again.
    std::optional<QString> first;
    PaymentResult r = m_repo.record(head, shown, entered, first, today());
    if (r.status == PaymentStatus::NeedFirstNumber) {
        const std::optional<QString> answer =
            Prompt::input(Documents::Messages::firstNumberTitle(), Documents::Messages::firstNumberPrompt(),
                          Documents::Messages::firstNumberDefault());
        const Documents::FirstSequence seq = Documents::firstSequence(head, answer);
        for (const QString &m : seq.messages)
            Prompt::message(m);
        // A refused or cancelled answer leaves the entry in Recording, with focus on the save
        // button.
        if (!seq.number)
            return PayBox::SaveButton;
        r = m_repo.record(head, shown, entered, seq.number, today());
    }
    switch (r.status) {
    case PaymentStatus::Saved:
        m_state = PayState::Browsing;
        if (m_settingsStale)
            applySettings();
        // Deferred settings are applied before reloading, and the reload keeps the selected row
        // index.
        reloadRows();
        if (reissue)
            Prompt::message(Messages::receiptReissued(shown.receiptNo, r.row.receiptNo));
        return PayBox::None;
    // A second attempt that still needs a first number is reported as a numbering failure.
    case PaymentStatus::NeedFirstNumber:
    case PaymentStatus::NumberingFailed:
        return refuse(Documents::Messages::numberingFailed(), PayBox::SaveButton);
    case PaymentStatus::NumberTaken:
        return refuse(Messages::receiptNumberTaken(), PayBox::ReceiptNo);
    case PaymentStatus::Stale:
        // What was typed was meant for a row that is no longer there.
        Prompt::message(Messages::rowChangedElsewhere());
        m_state = PayState::Browsing;
        // The entry is dropped because it was typed against an older version of the row.
        reloadRows();
        return PayBox::None;
    case PaymentStatus::Failed:
        break;
    }
    // A failure keeps Recording and the typed entry, as the message promises, while the rows
    // reload underneath.
    Prompt::warning(Messages::paymentFailed());
    reloadRows();
    return PayBox::SaveButton;
}

void PaymentController::abandon()
{
    if (m_state != PayState::Recording)
        return;
    m_state = PayState::Browsing;
    m_entry = PaymentEntry{};
    if (m_settingsStale)
        applySettings();
    Q_EMIT changed();
}

bool PaymentController::cancelReceipt()
{
    if (!buttons().cancelReceipt)
        return false;
    const PaymentRow shown = *row();
    if (!Prompt::question(Messages::cancelReceiptQuestion(shown.receiptNo)))
        return false;
    // Rows reload whatever the outcome, so the list matches the database after a stale or failed
    // cancel too.
    const PaymentResult r = m_repo.cancel(receiptHeadShown(), shown, today());
    if (r.status == PaymentStatus::Stale)
        Prompt::message(Messages::rowChangedElsewhere());
    else if (r.status != PaymentStatus::Saved)
        Prompt::warning(Messages::cancelFailed());
    reloadRows();
    return r.status == PaymentStatus::Saved;
}

void PaymentController::openSearch()
{
    if (!buttons().search)
        return;
    // The search box starts with the current contract number.
    m_search = contractNo();
    m_state = PayState::Searching;
    Q_EMIT changed();
}

bool PaymentController::findContract()
{
    if (m_state != PayState::Searching)
        return false;
    // Only an exact number, after trimming, is found.
    const int index = m_numbers.indexOf(m_search.trimmed());
    if (index < 0) {
        Prompt::message(Messages::paymentNotFound());
        return false;
    }
    return load(index, 0);
}

void PaymentController::closeSearch()
{
    if (m_state != PayState::Searching)
        return;
    m_state = PayState::Browsing;
    Q_EMIT changed();
}

ReceiptPrint PaymentController::printReceipt()
{
    if (!buttons().printReceipt)
        return ReceiptPrint::Nothing;
    // line3 picks the receipt style: "0" means the built-in form after receiptRefusal, "1" means a
    // custom receipt announced by a message, and any other value prints nothing.
    if (m_settings.line3 == QLatin1String("0")) {
        if (const std::optional<QString> refused = receiptRefusal(*row())) {
            Prompt::warning(*refused);
            return ReceiptPrint::Nothing;
        }
        return ReceiptPrint::Form;
    }
    if (m_settings.line3 == QLatin1String("1"))
        Prompt::message(Messages::customReceipt());
    return m_settings.line3 == QLatin1String("1") ? ReceiptPrint::Custom : ReceiptPrint::Nothing;
}

bool PaymentController::printReminder() const
{
    if (!buttons().printReminder)
        return false;
    // Whether a reminder may print depends on the row and today's date, through reminderRefusal.
    if (const std::optional<QString> refused = reminderRefusal(*row(), today())) {
        Prompt::warning(*refused);
        return false;
    }
    return true;
}

} // namespace HirePurchase
