#pragma once

#include "text/money.h"

#include <QList>
#include <QString>

#include <optional>

namespace Billing {

// Billing notes of customers (sales) or received bills of suppliers (purchases).
enum class Side { Sales, Purchases };
// "ใบส่งของ" (flat-rate tax) or "ใบกำกับภาษี" (value-added tax).
enum class DocKind { Delivery, TaxInvoice };

// What a list of billing notes is chosen by. Sales take a due-date range and a
// payment state; purchases a due month of a Buddhist-era year, every state.
struct NoteFilter
{
    Side side = Side::Sales;
    DocKind kind = DocKind::Delivery;
    QString fromDate;          // dd/mm/yyyy, sales
    QString toDate;            // dd/mm/yyyy, sales
    std::optional<int> status; // sales; none chosen lists state 0
    int month = 0;             // 1..12, purchases
    int year = 0;              // Buddhist era, purchases

    bool operator==(const NoteFilter &) const = default;
};

// One billing note: the documents of one key and one party.
struct NoteRow
{
    QString key;        // P_BILL
    QString partyCode;  // CUST_NO
    QString partyName;  // from the register, else from the documents
    int documents = 0;  // every document of the note, FG_BILL 1 included
    Text::Money amount; // their amounts, each rounded to two decimals

    bool operator==(const NoteRow &) const = default;
};

struct NoteList
{
    QList<NoteRow> rows;
    Text::Money total;
};

// One document of a billing note.
struct NoteDocument
{
    QString invNo;
    QString invDate;
    QString dueDate;
    QString partyName; // CUST_NAME as written on the document
    Text::Money amount; // SUM_TOTAL rounded to two decimals
    int status = 0;     // FG_OK
    int collection = 0; // P_NO of the collection that settled it; 0: none
};

// The payment details of one collection (table pbill).
struct PaymentRecord
{
    Text::Money cash;   // M_PRICE
    Text::Money cheque; // C_PRICE
    QString bank;       // BANK
    QString branch;     // BRANCH
    QString chequeNo;   // CHE_NO
    QString chequeDate; // C_DATE
    QString recorded;   // P_DATE, the day of the collection; empty: never

    bool operator==(const PaymentRecord &) const = default;
};

// One collection under a billing key: its payment and the documents it
// settled (table pbill1). A later collection of the same key is another one,
// so what was recorded for the first stays as it was.
struct Collection
{
    int number = 0;                // P_NO
    PaymentRecord payment;
    QList<NoteDocument> documents; // in document-number order
    Text::Money total;             // of the documents above
};

// The party of a note as its register holds it.
struct PartyInfo
{
    QString name;
    QString add1;
    QString add2;
    QString add4;
    QString zip;
};

// The current billing note with what belongs to it.
struct Note
{
    NoteRow row;
    QList<NoteDocument> documents; // FG_BILL 1 left out
    Text::Money total;             // of the documents above
    QList<Collection> collections; // those that settled any of the documents
    PartyInfo party;

    // The collection that settled the document; nullptr when none did.
    const Collection *collectionOf(const NoteDocument &document) const
    {
        for (const Collection &c : collections)
            if (document.collection != 0 && c.number == document.collection)
                return &c;
        return nullptr;
    }
};

// The payment boxes as typed.
struct PaymentTexts
{
    QString cash;
    QString cheque;
    QString bank;
    QString branch;
    QString chequeNo;
    QString chequeDate;
};

} // namespace Billing
