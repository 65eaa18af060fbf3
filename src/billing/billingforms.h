#pragma once

#include "billing/billingdata.h"
#include "data/businesssettings.h"
#include "printing/page.h"
#include "printing/pagesink.h"
#include "printing/promptpayblock.h"

#include <QList>
#include <QString>

// The four billing printouts as page models: the billing note and its
// receipt for the current note, and the report of the listed notes on either
// side. Content first (plain texts), then the layout onto Letter pages.
namespace Billing {

struct FormLine
{
    QString no;
    QString invNo;
    QString date;
    QString due;
    QString amount;
};

struct NoteFormContent
{
    bool receipt = false;
    QString title;
    QString number;          // dashed billing key
    QString date;            // billing note: its day; receipt: the collection's
    QString companyName;     // OF_NAME and one blank
    QString companyAddress;
    QString companyContacts; // " Tel. ...", " Fax. ...", " Email : ..."
    QString partyName;
    QString partyAddress;    // receipt only
    QList<FormLine> lines;
    QString total;           // "##,###,##0.00"
    QString words;           // "<...>"
    // Billing note: the shop's PromptPay QR for the total, when it has one.
    std::optional<Printing::PromptPayBlock> promptPay;
    // Receipt: the collection's payment as recorded; all blank when none was.
    bool byCash = false;
    bool byCheque = false;
    QString cashAmount;
    QString chequeNo;
    QString bank;
    QString branch;
    QString chequeDate;
    QString paidAmount;      // cash and cheque together
    double top = 0;          // receipt: PRN_TOP, millimetres
    double left = 0;         // receipt: PRN_LEFT
};

struct ReportLine
{
    QString no;
    QString key;
    QString count;
    QString name;
    QString amount;
};

struct ReportContent
{
    QString title;
    QString period;
    QList<ReportLine> rows;
    QString total;
};

QString companyNameLine(const Data::BusinessSettings &s);
QString companyAddressLine(const Data::BusinessSettings &s);
QString companyContactLine(const Data::BusinessSettings &s);
// CUST_ADD1, then CUST_ADD2, CUST_ADD4 and CUST_ZIP each after one blank,
// each left out when empty.
QString receiptAddress(const PartyInfo &party);

// date is the day the note is handed over (dd/mm/yyyy).
NoteFormContent billingNoteContent(const Note &note, const Data::BusinessSettings &settings,
                                   const QString &date = QString());
// The receipt of one collection: its documents, total, payment and day. With
// no collection, the note's documents with blank payment lines, dated date.
// The party is named as the documents name it.
NoteFormContent receiptContent(const Note &note, const Data::BusinessSettings &settings,
                               const Collection *collection = nullptr, const QString &date = QString());
// The period caption comes from the choices the list was built with.
ReportContent reportContent(const NoteList &list, const NoteFilter &filter);

Printing::PageSetup noteSetup(const NoteFormContent &content);
void layoutNote(const NoteFormContent &content, Printing::PageSink &sink);
void layoutReport(const ReportContent &content, Printing::PageSink &sink);

// All pages at once, for tests.
QList<Printing::Page> notePages(const NoteFormContent &content);
QList<Printing::Page> reportPages(const ReportContent &content);

} // namespace Billing
