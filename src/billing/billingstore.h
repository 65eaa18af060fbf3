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

    // The collections of the key that settled any of the documents, each with
    // its payment and all the documents it settled; marks each document with
    // the number of its collection.
    std::optional<QList<Collection>> loadCollections(Side side, const QString &key, QList<NoteDocument> &documents,
                                                     QString *error) const;

    // Sets the state on every document of the note and records the
    // collection, in one transaction: all or none. The note's documents make
    // one collection: saved again as a whole it is updated in place;
    // otherwise a new one is numbered under the key and takes the documents
    // over, so what an earlier collection recorded stays. today is its P_DATE.
    bool saveNote(Side side, const Note &note, int status, const PaymentRecord &payment, const QString &today,
                  QString *error) const;

    std::optional<Data::BusinessSettings> loadSettings(QString *error) const;

private:
    QSqlDatabase m_db;
    Data::Engine m_engine;
};

} // namespace Billing
