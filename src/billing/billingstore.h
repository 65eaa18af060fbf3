#pragma once

#include "billing/billingdata.h"
#include "data/businesssettings.h"
#include "data/schema.h"

#include <QSqlDatabase>

#include <optional>

namespace Billing {

// The queries of the billing windows and the one write they make: the
// payment state of a note's documents together with its payment record.
class BillingStore
{
public:
    BillingStore(QSqlDatabase db, Data::Engine engine) : m_db(std::move(db)), m_engine(engine) {}

    // The notes the filter chooses, grouped by billing key and party code and
    // ordered as the window lists them, with the grand total. nullopt with
    // *error on failure.
    std::optional<NoteList> loadNotes(const NoteFilter &filter, QString *error) const;

    // The documents of one listed note (the list's filter, FG_BILL 1 left
    // out), their total, the note's payment record and its party.
    std::optional<Note> loadNote(const NoteFilter &filter, const NoteRow &row, QString *error) const;

    // Sets the state on every document of the note and stores the payment
    // record, in one transaction: all or none. today is the P_DATE written.
    bool saveNote(Side side, const Note &note, int status, const PaymentRecord &payment, const QString &today,
                  QString *error) const;

    std::optional<Data::BusinessSettings> loadSettings(QString *error) const;

private:
    QSqlDatabase m_db;
    Data::Engine m_engine;
};

} // namespace Billing
