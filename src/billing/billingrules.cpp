/*
 * Implements the billing rules: slicing billing keys and document numbers by position, the period
 * checks and captions of a note filter, the money formats, and reading payment boxes into a
 * PaymentRecord and back. Date texts are dd/mm/yyyy, as the offsets 3 and 6 show, with
 * Buddhist-era years, as the +543 shows. Nothing here keeps state between calls.
 */
#include "billing/billingrules.h"

#include "billing/messages.h"
#include "data/schema.h"
#include "text/documentmoney.h"
#include "text/numberinput.h"
#include "text/thaitext.h"

namespace Billing {

// Sales start at 1 and purchases at 3, and a tax invoice adds one. So sales with a tax invoice
// give '2', and purchases with any other kind give '3'.
QChar typeDigit(Side side, DocKind kind)
{
    const int base = side == Side::Sales ? 1 : 3;
    return QChar(u'0' + base + (kind == DocKind::TaxInvoice ? 1 : 0));
}

// Key positions: 0 is a leading character, 1–2 the year, 3–4 the month, 5 the type digit, 6 onward
// the party code. mid returns an empty string when the key is too short.
QString keyYear(const QString &key) { return key.mid(1, 2); }
QString keyMonth(const QString &key) { return key.mid(3, 2); }
QString keyType(const QString &key) { return key.mid(5, 1); }
QString keyParty(const QString &key) { return key.mid(6); }

// Empty parts are dropped rather than joined as empty pieces. For example, "0425" gives "0-42-5".
QString dashedKey(const QString &key)
{
    const QString k = key.trimmed();
    QStringList parts;
    for (const QString &p : {k.left(1), keyYear(k), keyMonth(k), keyType(k), keyParty(k)})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QLatin1Char('-'));
}

// Splits by position into four characters, one character and the rest. For example, "IV0010005"
// gives "IV00-1-0005", and a shorter number keeps only the parts it has.
QString dashedDocumentNumber(const QString &invNo)
{
    const QString n = invNo.trimmed();
    QStringList parts;
    for (const QString &p : {n.left(4), n.mid(4, 1), n.mid(5)})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QLatin1Char('-'));
}

QString toDateFor(const QString &fromDate)
{
    const QString from = fromDate.trimmed();
    if (!Text::IsValidDateText(from))
        return {};
    // Month from positions 3–4 and year from positions 6–9 of a dd/mm/yyyy text.
    return Text::MonthEnd(from.mid(3, 2).toInt(), from.mid(6, 4).toInt());
}

QString monthFirstDay(const QDate &today)
{
    // The Gregorian year plus 543 is the Buddhist-era year the date texts carry.
    return Text::MonthStart(today.month(), today.year() + 543);
}

QString monthLastDay(const QDate &today)
{
    return Text::MonthEnd(today.month(), today.year() + 543);
}

QString defaultDueEnd(const QDate &today)
{
    // addMonths clamps the day to the end of a shorter month, so the result always lies in the
    // next month. The last day of that month is taken.
    return monthLastDay(today.addMonths(1));
}

// Sales filter by a due-date range, so both dates must be valid and in order. They are compared by
// DateKey, because dd/mm/yyyy texts do not sort. A reversed range blames the from-date box.
// Purchases pick a month from 1 to 12 and a four-digit year.
std::optional<FilterError> checkFilter(const NoteFilter &f)
{
    if (f.side == Side::Sales) {
        if (!Text::IsValidDateText(f.fromDate))
            return FilterError{Tx::BadFromDate, FilterField::FromDate};
        if (!Text::IsValidDateText(f.toDate))
            return FilterError{Tx::BadToDate, FilterField::ToDate};
        if (Text::DateKey(f.fromDate.trimmed()) > Text::DateKey(f.toDate.trimmed()))
            return FilterError{Tx::RangeReversed, FilterField::FromDate};
        return std::nullopt;
    }
    if (f.month < 1 || f.month > 12)
        return FilterError{Tx::BadMonth, FilterField::Month};
    if (f.year < 1000 || f.year > 9999)
        return FilterError{Tx::BadYear, FilterField::Year};
    return std::nullopt;
}

QString monthName(const QString &twoDigits)
{
    bool ok = false;
    const int m = twoDigits.toInt(&ok);
    // Anything that is not exactly two digits from 01 to 12, such as "5" or "13", falls back to
    // month 12.
    return Text::ThaiMonthName(ok && m >= 1 && m <= 12 && twoDigits.size() == 2 ? m : 12);
}

namespace {

QString monthCaption(int month, int year)
{
    // The month is padded to two digits so that monthName accepts it. A month outside 1–12
    // therefore still captions as December.
    return QStringLiteral("เดือน %1 พ.ศ. %2").arg(monthName(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))))
        .arg(year);
}

} // namespace

QString periodCaption(const NoteFilter &f)
{
    if (f.side == Side::Purchases)
        return monthCaption(f.month, f.year);
    const QString from = f.fromDate.trimmed();
    const QString to = f.toDate.trimmed();
    // A sales range is captioned as a whole month only when it starts on the 1st and ends on that
    // month's last day. Any other range shows the raw from and to texts.
    if (Text::IsValidDateText(from) && from.startsWith(QLatin1String("01/")) && to == toDateFor(from))
        return monthCaption(from.mid(3, 2).toInt(), from.mid(6, 4).toInt());
    return QStringLiteral("%1 %2 %3 %4").arg(Tx::FromDate, from, Tx::ToDate, to);
}

Text::Money billedAmount(double stored)
{
    return Text::shownOf(stored);
}

Text::Money billedAmount(const QString &invNo, double total, double tax, double discount, double sumTotal)
{
    // Rebuilds the document's stored header from its columns and takes the total printed from it,
    // so a note bills exactly what the document shows.
    return Text::printedTotalsOf(Text::storedHeaderOf(invNo, total, tax, discount, sumTotal, 0)).total;
}

QString amountText(Text::Money amount)
{
    return amount.format(u"###,###,##0.00");
}

QString formAmountText(Text::Money amount)
{
    return amount.format(u"##,###,##0.00");
}

QString amountInWords(Text::Money amount)
{
    // The amount is formatted without digit grouping before BahtText turns it into words.
    return QLatin1Char('<') + Text::BahtText(amount.format(u"#######0.00")) + QLatin1Char('>');
}

QString statusText(Side side, int status)
{
    const QStringList texts = Tx::statusTexts(side == Side::Sales);
    // A status with no text, or a negative one, shows as its number.
    return status >= 0 && status < texts.size() ? texts.at(status) : QString::number(status);
}

namespace {

// A blank box reads as zero. An unreadable or negative amount gives nullopt, which readPayment
// refuses.
std::optional<Text::Money> readAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Text::Money();
    const auto m = Text::ReadMoney(text);
    if (!m || m->units() < 0)
        return std::nullopt;
    return m;
}

} // namespace

int paymentWidth(const char *field)
{
    return Data::textWidth(QString::fromLatin1(Data::Table::pbill), QString::fromLatin1(field));
}

// Checks the boxes in screen order and stops at the first fault. A refusal returns a message and a
// field but no record, and the record is set only when every box passes.
PaymentReading readPayment(const PaymentTexts &t)
{
    PaymentReading r;
    auto refuse = [&r](const QString &message, PaymentField field) {
        r.message = message;
        r.field = field;
        return r;
    };
    const auto cash = readAmount(t.cash);
    if (!cash)
        return refuse(Tx::BadCash, PaymentField::Cash);
    const auto cheque = readAmount(t.cheque);
    if (!cheque)
        return refuse(Tx::BadCheque, PaymentField::Cheque);
    const struct { QString text; int width; QString caption; PaymentField field; } texts[] = {
        {t.bank.trimmed(), paymentWidth(Data::Field::BANK), Tx::Bank, PaymentField::Bank},
        {t.branch.trimmed(), paymentWidth(Data::Field::BRANCH), Tx::Branch, PaymentField::Branch},
        {t.chequeNo.trimmed(), paymentWidth(Data::Field::CHE_NO), Tx::ChequeNo, PaymentField::ChequeNo},
    };
    // Each text is measured after trimming against the column width, and the message names the
    // caption and the width.
    for (const auto &x : texts)
        if (x.text.size() > x.width)
            return refuse(Tx::TooLong.arg(x.caption).arg(x.width), x.field);
    QString date = t.chequeDate.trimmed();
    // The raw date text is tested with IsEmptyDateText, and a text that passes stores an empty
    // date. Anything else must be a valid date.
    if (Text::IsEmptyDateText(t.chequeDate))
        date.clear();
    else if (!Text::IsValidDateText(date))
        return refuse(Tx::BadChequeDate, PaymentField::ChequeDate);
    PaymentRecord p;
    p.cash = *cash;
    p.cheque = *cheque;
    p.bank = texts[0].text;
    p.branch = texts[1].text;
    p.chequeNo = texts[2].text;
    p.chequeDate = date;
    r.record = p;
    return r;
}

PaymentTexts paymentTexts(const PaymentRecord &p)
{
    // A zero amount shows as an empty box. Other amounts show at least two decimals, with up to
    // two more.
    auto amount = [](Text::Money m) { return m.isZero() ? QString() : m.format(u"##########0.00##"); };
    return PaymentTexts{amount(p.cash), amount(p.cheque), p.bank, p.branch, p.chequeNo, p.chequeDate};
}

} // namespace Billing
