/*
 * Keeps a billing window's state apart from its widgets: the choices being set, its own
 * BillingModule with the list and current note, and a Browse or Editing state. The setters change
 * the choices and, once the controller is ready, process again at once. process loads the list
 * through the store and selects the first row, and selectRow loads a note. edit, chooseStatus,
 * save and cancel carry the payment editing. Each accepted change ends in notify, which copies
 * this window's lists into the shared module, marks this controller as its publisher and emits
 * changed. While editing, every choice, process and selection call is refused.
 */
#include "billing/billingcontroller.h"

#include "billing/messages.h"
#include "text/prompt.h"
#include "text/thaitext.h"

namespace Billing {

// The period starts from monthFirstDay and defaultDueEnd of today. The year is kept as today's
// year plus 543, so 2024 gives 2567, the same count the year box lists.
BillingController::BillingController(BillingModule &module, BillingStore &store, const QDate &today,
                                     QObject *parent)
    : QObject(parent), m_shared(module), m_data(module.side()), m_store(store), m_today(today)
{
    m_choices.side = module.side();
    m_choices.fromDate = monthFirstDay(today);
    m_choices.toDate = defaultDueEnd(today);
    m_choices.month = today.month();
    m_choices.year = today.year() + 543;
}

// Only the controller that published last closes the shared module, so closing one of two windows
// leaves the other's published data in place.
BillingController::~BillingController()
{
    if (m_shared.publisher == this)
        m_shared.close();
}

void BillingController::notify()
{
    // A second window of the same kind keeps its own lists; the module holds
    // those of the window that changed last.
    m_shared.filter = m_data.filter;
    m_shared.list = m_data.list;
    m_shared.current = m_data.current;
    m_shared.note = m_data.note;
    m_shared.publisher = this;
    Q_EMIT changed();
}

// A purchases controller stays not ready until its first successful process sets m_ready, so until
// then its choice changes only notify.
void BillingController::activate()
{
    if (side() == Side::Sales)
        m_ready = true;
}

void BillingController::setFromDate(const QString &text)
{
    // The date setters skip choicesChanged, so typing a date only notifies and never processes. A
    // non-empty toDateFor result replaces the to-date, while an empty one keeps it.
    if (m_state == BillingState::Editing)
        return;
    m_choices.fromDate = text;
    const QString to = toDateFor(text);
    if (!to.isEmpty())
        m_choices.toDate = to;
    notify();
}

void BillingController::setToDate(const QString &text)
{
    if (m_state == BillingState::Editing)
        return;
    m_choices.toDate = text;
    notify();
}

void BillingController::setKind(DocKind kind)
{
    // An unchanged value returns early, so clicking the already checked button neither notifies
    // nor processes.
    if (m_state == BillingState::Editing || kind == m_choices.kind)
        return;
    m_choices.kind = kind;
    choicesChanged();
}

void BillingController::setStatus(std::optional<int> status)
{
    if (m_state == BillingState::Editing || status == m_choices.status)
        return;
    m_choices.status = status;
    choicesChanged();
}

void BillingController::setMonth(int month)
{
    if (m_state == BillingState::Editing || month == m_choices.month)
        return;
    m_choices.month = month;
    choicesChanged();
}

void BillingController::setYear(int year)
{
    if (m_state == BillingState::Editing || year == m_choices.year)
        return;
    m_choices.year = year;
    choicesChanged();
}

void BillingController::choicesChanged()
{
    notify();
    if (m_ready)
        process();
}

QString BillingController::caption() const
{
    return (side() == Side::Sales ? Tx::SalesCaption : Tx::PurchasesCaption)
        + (m_choices.kind == DocKind::Delivery ? Tx::KindDeliveryCaption : Tx::KindTaxInvoiceCaption);
}

QString BillingController::processingCaption() const
{
    return caption() + Tx::ProcessingSuffix;
}

bool BillingController::process()
{
    if (m_state == BillingState::Editing)
        return false;
    m_refused.reset();
    // A refused filter records the field for refusedField and leaves the list as it was.
    if (const auto bad = checkFilter(m_choices)) {
        m_refused = bad->field;
        Prompt::warning(bad->message);
        return false;
    }
    // processingChanged is set back to false on both the failure and the success path, so a busy
    // display is never left on.
    Q_EMIT processingChanged(true);
    QString error;
    const auto list = m_store.loadNotes(m_choices, &error);
    // A failed load keeps the previous list and note, because m_data is only replaced after
    // success.
    if (!list) {
        Q_EMIT processingChanged(false);
        Prompt::warning(Tx::ReadFailed.arg(error));
        return false;
    }
    // Worked out afresh: the grand total is the one of this list only.
    m_data.close();
    m_data.filter = m_choices;
    m_data.list = *list;
    // The document index resets, and ready is set so that from now on changes of type, state,
    // month and year process at once on either side.
    m_document = -1;
    m_processed = true;
    m_ready = true;
    Q_EMIT processingChanged(false);
    // On a non-empty list the first note is loaded, and selectRow notifies by itself before the
    // notify below.
    if (!list->rows.isEmpty())
        selectRow(0);
    // The emptied lists show behind the message.
    notify();
    if (list->rows.isEmpty())
        Prompt::message(side() == Side::Sales ? Tx::NothingFound : Tx::NothingReceived);
    return true;
}

bool BillingController::selectRow(int row)
{
    if (m_state == BillingState::Editing || row < 0 || row >= m_data.list.rows.size())
        return false;
    // Choosing the current row again while its note is loaded succeeds without a second read.
    if (row == m_data.current && m_data.note)
        return true;
    QString error;
    auto note = m_store.loadNote(m_data.filter, m_data.list.rows.at(row), &error);
    if (!note) {
        Prompt::warning(Tx::ReadFailed.arg(error));
        return false;
    }
    m_data.current = row;
    m_data.note = std::move(*note);
    // A note with no documents leaves m_document at -1, which shownStatus and shownCollection
    // treat as no document.
    m_document = m_data.note->documents.isEmpty() ? -1 : 0;
    notify();
    return true;
}

void BillingController::selectDocument(int index)
{
    if (m_state == BillingState::Editing || !note() || index < 0 || index >= note()->documents.size())
        return;
    m_document = index;
    notify();
}

BillingButtons BillingController::buttons() const
{
    BillingButtons b;
    // While editing, only save, cancel, payment and the default quit are on. choices and lists
    // default to true, so they are turned off here.
    if (m_state == BillingState::Editing) {
        b.choices = false;
        b.lists = false;
        b.save = true;
        b.cancel = true;
        b.payment = true;
        return b;
    }
    const bool documents = hasDocuments();
    // Receipt and note exist only on the sales side. report needs a processed, non-empty list, so
    // a processed but empty list leaves it off.
    b.receipt = side() == Side::Sales && documents;
    b.note = side() == Side::Sales && documents;
    b.report = m_processed && !m_data.list.rows.isEmpty();
    b.edit = documents;
    return b;
}

int BillingController::shownStatus() const
{
    if (m_state == BillingState::Editing)
        return m_chosen;
    if (!note() || m_document < 0 || m_document >= note()->documents.size())
        return -1;
    return note()->documents.at(m_document).status;
}

QString BillingController::todayText() const
{
    return Text::ThaiDate(m_today);
}

const Collection *BillingController::shownCollection() const
{
    if (!note() || m_document < 0 || m_document >= note()->documents.size())
        return nullptr;
    return note()->collectionOf(note()->documents.at(m_document));
}

bool BillingController::edit()
{
    if (m_state == BillingState::Editing || !hasDocuments())
        return false;
    // A shown state of -1 is raised to 0, so editing starts on one of the states 0 to 2 that
    // chooseStatus accepts.
    m_chosen = qMax(0, shownStatus());
    m_state = BillingState::Editing;
    notify();
    return true;
}

void BillingController::chooseStatus(int status)
{
    if (m_state != BillingState::Editing || status < 0 || status > 2)
        return;
    m_chosen = status;
    notify();
}

PaymentSaveOutcome BillingController::save(const PaymentTexts &typed)
{
    PaymentSaveOutcome out;
    if (m_state != BillingState::Editing || !m_data.note)
        return out;
    // A refused reading warns and names the box to return to; the state stays Editing.
    const PaymentReading reading = readPayment(typed);
    if (!reading.record) {
        Prompt::warning(reading.message);
        out.field = reading.field;
        return out;
    }
    QString error;
    const QString today = Text::ThaiDate(m_today);
    // On a failed save the state stays Editing, so the user can correct and save again or cancel.
    if (!m_store.saveNote(side(), *m_data.note, m_chosen, *reading.record, today, &error)) {
        Prompt::warning(Tx::SaveFailed.arg(error));
        return out;
    }
    Note &n = *m_data.note;
    // The documents take the chosen state in memory, matching what was saved, without rereading
    // the note.
    for (NoteDocument &d : n.documents)
        d.status = m_chosen;
    // What the collection now holds, as the next reading of the note shows it.
    if (auto collections = m_store.loadCollections(side(), n.row.key, n.documents, &error))
        n.collections = std::move(*collections);
    else
        Prompt::warning(Tx::ReadFailed.arg(error));
    // Browse and the first document follow even when the collections could not be reread, because
    // the save itself succeeded.
    m_state = BillingState::Browse;
    m_document = 0;
    out.saved = true;
    notify();
    return out;
}

void BillingController::cancel()
{
    if (m_state != BillingState::Editing)
        return;
    m_state = BillingState::Browse;
    notify();
}

bool BillingController::mayClose(const PaymentTexts &typed, PaymentField *focus)
{
    if (m_state != BillingState::Editing)
        return true;
    switch (Prompt::askToSave()) {
    case Prompt::Answer::Cancel:
        return false;
    case Prompt::Answer::No:
        cancel();
        return true;
    // A refused Yes keeps editing and, when focus is given, reports the box at fault through it.
    case Prompt::Answer::Yes: {
        const PaymentSaveOutcome out = save(typed);
        if (!out.saved && focus)
            *focus = out.field;
        return out.saved;
    }
    }
    // Reached only if askToSave returns none of the three answers; the window stays open.
    return false;
}

std::optional<Data::BusinessSettings> BillingController::settings()
{
    QString error;
    auto s = m_store.loadSettings(&error);
    // On failure the warning is shown here and the caller gets an empty optional.
    if (!s)
        Prompt::warning(Tx::ReadFailed.arg(error));
    return s;
}

} // namespace Billing
