#pragma once

#include "billing/billingdata.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Rules of billing notes: the parts of a billing key, the period choices,
// amounts and the texts that follow from them. No data access.
namespace Billing {

// "1"/"2" for sales, "3"/"4" for purchases.
QChar typeDigit(Side side, DocKind kind);

// The parts of a billing key by their positions: "0", year (2), month (2),
// type digit, party code.
QString keyYear(const QString &key);
QString keyMonth(const QString &key);
QString keyType(const QString &key);
QString keyParty(const QString &key);
// "0-42-05-1-00012"; a key too short for a part prints what it has.
QString dashedKey(const QString &key);

// A document number as prefix "-" type digit "-" sequence, by position.
QString dashedDocumentNumber(const QString &invNo);

// The to-date that goes with a from-date: the last day of its month. Empty
// when the from-date is not a date.
QString toDateFor(const QString &fromDate);
// The due-date range of a month: first and last day.
QString monthFirstDay(const QDate &today);
QString monthLastDay(const QDate &today);
// Where the window's due range ends at first: the end of next month, so that
// a sale made this month on the usual credit terms (30 days) is listed.
QString defaultDueEnd(const QDate &today);

// A refused choice: the Thai message and which box is at fault.
enum class FilterField { FromDate, ToDate, Month, Year };
struct FilterError
{
    QString message;
    FilterField field;
};
std::optional<FilterError> checkFilter(const NoteFilter &filter);

// "เดือน พฤษภาคม พ.ศ. 2542" for a whole month, else the due-date range.
QString periodCaption(const NoteFilter &filter);
// Month name of "01".."12"; any other text gives "ธันวาคม".
QString monthName(const QString &twoDigits);

// A stored amount as billing counts it: rounded to two decimals the way it is
// shown, so the amounts printed on a note add up to the total printed under
// them. Out-of-range values count as zero.
Text::Money billedAmount(double stored);
// A document's printed total (Text::printedTotalsOf), which is what a note bills.
Text::Money billedAmount(const QString &invNo, double total, double tax, double discount, double sumTotal);
// "###,###,##0.00" and "##,###,##0.00".
QString amountText(Text::Money amount);
QString formAmountText(Text::Money amount);
// The total in Thai words between "<" and ">".
QString amountInWords(Text::Money amount);

QString statusText(Side side, int status);

// The payment boxes read into a record; a refusal names the box at fault.
enum class PaymentField { None, Cash, Cheque, Bank, Branch, ChequeNo, ChequeDate };
struct PaymentReading
{
    std::optional<PaymentRecord> record;
    QString message;
    PaymentField field = PaymentField::None;
};
PaymentReading readPayment(const PaymentTexts &texts);
// Characters a text field of the payment record holds.
int paymentWidth(const char *field);
PaymentTexts paymentTexts(const PaymentRecord &record);

} // namespace Billing
