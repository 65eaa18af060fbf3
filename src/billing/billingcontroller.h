#pragma once

#include "billing/billingmodule.h"
#include "billing/billingrules.h"
#include "billing/billingstore.h"

#include <QDate>
#include <QObject>

#include <optional>

namespace Billing {

enum class BillingState { Browse, Editing };

// Which controls are on.
struct BillingButtons
{
    bool choices = true;      // period, type, state filter and "ประมวลผล"
    bool lists = true;        // the note and document grids may move
    bool receipt = false;     // "ใบเสร็จ"
    bool note = false;        // "ใบวางบิล"
    bool report = false;      // "รายงาน" / "รายงานรับวางบิล / จ่ายเงิน"
    bool edit = false;
    bool save = false;
    bool cancel = false;
    bool payment = false;     // "สถานะเงิน" and the payment boxes
    bool quit = true;

    bool operator==(const BillingButtons &) const = default;
};

struct PaymentSaveOutcome
{
    bool saved = false;
    PaymentField field = PaymentField::None; // the box to go back to
};

// The billing window without widgets: the choices, the list of notes, the
// current note and its documents, and recording a note's payment. The
// billing-note window (sales) and the received-bills window (purchases) are
// the same controller on their own module. Messages go through the prompt seam.
class BillingController : public QObject
{
    Q_OBJECT
public:
    BillingController(BillingModule &module, BillingStore &store, const QDate &today, QObject *parent = nullptr);
    ~BillingController() override;

    Side side() const { return m_data.side(); }
    // What this window lists; also published to the shared module.
    const BillingModule &module() const { return m_data; }
    BillingStore &store() { return m_store; }

    // The first activation: from now on a change of type or state refreshes
    // the list at once (received bills wait for the first "ประมวลผล").
    void activate();

    // Choices, as set; the list keeps the ones it was built with.
    const NoteFilter &choices() const { return m_choices; }
    void setFromDate(const QString &text); // also sets the to-date to its month's end
    void setToDate(const QString &text);
    void setKind(DocKind kind);
    void setStatus(std::optional<int> status);
    void setMonth(int month);
    void setYear(int year);

    QString caption() const;
    QString processingCaption() const;

    // Builds the list; false when a choice is refused (message shown,
    // refusedField() names the box) or the query failed.
    bool process();
    std::optional<FilterField> refusedField() const { return m_refused; }
    bool processed() const { return m_processed; }

    const NoteList &notes() const { return m_data.list; }
    int currentRow() const { return m_data.current; }
    bool selectRow(int row);
    const Note *note() const { return m_data.note ? &*m_data.note : nullptr; }
    bool hasDocuments() const { return note() && !note()->documents.isEmpty(); }
    int currentDocument() const { return m_document; }
    void selectDocument(int index);

    BillingState state() const { return m_state; }
    BillingButtons buttons() const;
    // What "สถานะเงิน" shows: the state chosen while editing, else the
    // current document's; -1 when there is no document.
    int shownStatus() const;
    // The collection of the current document: its payment is what the boxes
    // show and its documents what the receipt prints. nullptr when none.
    const Collection *shownCollection() const;
    // The day printouts are dated with when nothing else dates them.
    QString todayText() const;

    bool edit();
    void chooseStatus(int status);
    PaymentSaveOutcome save(const PaymentTexts &typed);
    void cancel();
    // Closing while editing asks whether to save what is typed: Yes saves
    // (a refusal keeps the window open, *focus naming the box at fault), No
    // throws it away, Cancel keeps the window open. False keeps it open.
    bool mayClose(const PaymentTexts &typed, PaymentField *focus = nullptr);

    // The settings record for the forms; a failure is shown.
    std::optional<Data::BusinessSettings> settings();

Q_SIGNALS:
    void changed();
    void processingChanged(bool on);

private:
    void choicesChanged();
    void notify();

    BillingModule &m_shared;
    BillingModule m_data;
    BillingStore &m_store;
    QDate m_today;
    NoteFilter m_choices;
    bool m_ready = false;
    bool m_processed = false;
    std::optional<FilterField> m_refused;
    int m_document = -1;
    BillingState m_state = BillingState::Browse;
    int m_chosen = 0;
};

} // namespace Billing
