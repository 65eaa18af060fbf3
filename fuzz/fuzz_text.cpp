// Feeds arbitrary text to every routine that reads what a user typed, what a
// table holds or what the alias names, and checks the invariants callers rely
// on: amounts, dates, terms, numbers typed in boxes, document numbers, the
// settings' prefixes and offsets, alias strings, LIKE patterns, report
// exports read back as a spreadsheet program reads CSV, and PromptPay IDs with
// the payment payloads made from them.
#include "data/connection.h"
#include "data/csvwriter.h"
#include "data/dialect.h"
#include "data/settingsrules.h"
#include "documents/numbering.h"
#include "documents/paymentfigures.h"
#include "documents/totals.h"
#include "registers/rules.h"
#include "registers/termlists.h"
#include "text/money.h"
#include "text/numberinput.h"
#include "text/prompt.h"
#include "text/taxid.h"
#include "text/promptpay.h"
#include "text/thaitext.h"

#include <QBuffer>
#include <QString>
#include <QUrl>

#include <cmath>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Handles every prompt without a user: messages are dropped, each question is answered no and each
// input is cancelled, so routines that would ask something run straight through under the fuzzer.
class SilentPrompt final : public Prompt::Handler
{
public:
    void message(const QString &, Prompt::Kind) override {}
    bool question(const QString &) override { return false; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// Aborting, rather than returning, makes the fuzzer record the input as a crash; the broken rule
// is printed to stderr first so the report names it.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Checks only the shape (ten characters, slashes at index 2 and 5, as in "12/05/2566"); the other
// characters are not looked at.
bool isDateShaped(const QString &s) { return s.size() == 10 && s[2] == u'/' && s[5] == u'/'; }

// Holds the money and decimal readers to one another on the same text, then drives the arithmetic
// and formatting on whatever they read, where only the results' existence or range is checked.
void money(const QString &text)
{
    using namespace Text;
    const auto m = ReadMoney(text);
    const auto d = ReadDecimal(text);
    check(m.has_value() == d.has_value(), "ReadMoney and ReadDecimal agree");
    check(IsNumber(text) == d.has_value(), "IsNumber agrees with the reader");
    (void)ReadDouble(text);
    if (m) {
        // Whatever is read must lie within plus or minus Money::Max units.
        check(m->units() <= Money::Max && m->units() >= -Money::Max, "read money in range");
        const auto back = Money::parse(m->toPlainText());
        check(back && *back == *m, "plain form reads back");
        // The thousands-separated, four-decimal form must read back to the same value, so this
        // pattern may drop nothing that ReadMoney keeps.
        const auto typed = ReadMoney(m->format(u"###,###,##0.0000"));
        check(typed && *typed == *m, "formatted form reads back");
        (void)m->format(u"##,###,#00.00");
        (void)m->rounded(2, RoundingMode::HalfEven);
        (void)Money::product(*d, *m, RoundingMode::HalfEven);
        (void)Money::percent(*d, *m, RoundingMode::HalfEven);
        (void)Money::percentOfProduct(*d, *d, *m, RoundingMode::HalfEven);
        (void)Money::checkedAdd(*m, *m);
        (void)Money::fromDouble(m->toDouble());
    }
    if (d) {
        (void)FormatNumber(*d, u"########0.00");
        (void)d->toDouble();
        (void)Decimal::multiply(*d, *d);
    }
    // The input also serves as its own format pattern, so format() meets arbitrary patterns.
    if (const auto p = Money::parse(text)) {
        (void)p->format(text);
        check(p->units() <= Money::Max && p->units() >= -Money::Max, "parsed money in range");
    }
    if (const auto p = Decimal::parse(text)) {
        (void)FormatNumber(*p, text);
        (void)p->toPlainText();
        (void)Decimal::compare(*p, Decimal(1));
        (void)Decimal::add(*p, *p);
    }
    const QString words = Text::BahtText(text);
    // BahtText must either give nothing or a text containing the word for baht.
    check(words.isEmpty() || words.contains(QStringLiteral("บาท")), "words name the baht");
}

// The same text may arrive as both date and term; width comes from a signed byte, so it can be
// negative.
void dates(const QString &date, const QString &term, int width)
{
    using namespace Text;
    (void)IsDayInMonth(date);
    const QDate value = ThaiDateValue(date);
    // ThaiDate must give ten characters for any QDate, including the invalid one an unreadable
    // text yields.
    check(ThaiDate(value).size() == 10, "date text has ten characters");
    const bool valid = IsValidDateText(date);
    check(!valid || DateKey(date).size() == 8, "valid date has a key");
    // A text judged valid must either come back trimmed after DateFromText and ThaiDate, or turn
    // into an invalid date.
    check(!valid || ThaiDate(DateFromText(date)) == date.trimmed() || !DateFromText(date).isValid(),
          "valid date round-trips");
    const QString due = DueDate(date, term);
    check(due == date || due.isEmpty() || isDateShaped(due), "due date is the date or a date text");
    const QString end = WarrantyEnd(date, term);
    check(end == date || isDateShaped(end), "warranty end is the date or a date text");
    const QString padded = PadZeros(date, width);
    // Even with a negative width, padding must not shorten the trimmed text.
    check(padded.size() >= date.trimmed().size(), "padding never cuts");
    (void)PadZeros(term, width);
}

// Accepts only ASCII 0–9; an empty string passes.
bool digitsOnly(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void documentNumbers(const QString &head, const QString &text)
{
    using namespace Documents;
    const NextNumber next = nextNumber(head, text);
    if (next.status == NextNumberStatus::Ok)
        check(next.number.size() == numberLength && next.number.startsWith(head)
                  && digitsOnly(next.number.mid(headLength)),
              "next number is the head and six digits");
    (void)nextNumber(head, std::nullopt);
    // firstSequence is tried with the typed answer and with no answer, as when the prompt is
    // cancelled.
    for (const std::optional<QString> &answer : {std::optional<QString>(text), std::optional<QString>()}) {
        const FirstSequence first = firstSequence(head, answer);
        check(!first.number || (first.number->size() == numberLength && first.number->startsWith(head)),
              "first number is eleven characters under the head");
    }
    check(!isTemporaryNumber(text) || text.startsWith(QStringLiteral("TEMP")), "temporary numbers start TEMP");
    check(headUpperBound(head).startsWith(head), "upper bound extends the head");
    const QString key = billingKey(text, head, text);
    check(key.startsWith(u'0'), "billing key starts with 0");
}

// The sum arrives already reduced below Money::Max in magnitude.
void typedInBoxes(const QString &text, qint64 sum)
{
    const auto change = Documents::changeDue(text, sum);
    // changeDue gives a value exactly when the text reads as money.
    check(change.has_value() == Text::ReadMoney(text).has_value(), "change needs a readable amount");
    const int port = Documents::drawerPort(text);
    // Any text, readable or not, must map to port 1 or 2.
    check(port == 1 || port == 2, "drawer port is COM1 or COM2");
    std::optional<double> value;
    if (Registers::parseNumberText(text, &value) && value)
        check(std::isfinite(*value), "a box's number is finite");
    check(!Registers::isCreditTerm(text) || Registers::creditTerms().contains(text), "a term is one of the list");
    if (const auto offset = Data::SettingsRules::parseOffset(text))
        check(std::isfinite(*offset), "an offset is finite");
}

void settingsTexts(const QString &prefix, const QString &highest, bool hasDocuments)
{
    using namespace Data::SettingsRules;
    const QString head = seriesHead(prefix);
    const SeriesCheck r = seriesCheckResult(head, hasDocuments, highest);
    // The series result must fit the width of its QUE_INV_N field.
    check(r.queInvN.size() <= kQueInvNWidth, "QUE_INV_N fits its field");
}

void aliasTexts(const QString &text)
{
    const Data::AliasTarget t = Data::targetFor(text, Data::AliasTarget::Source::AliasFile);
    const QString shown = t.display();
    // Applies only to texts taken as PostgreSQL URIs; the shown form must carry a password neither
    // in the URL's user info nor as a password= parameter.
    if (t.engine == Data::Engine::Postgres && Data::parsePgUri(text)) {
        const QUrl url(shown);
        check(!url.isValid() || url.password().isEmpty(), "the alias is shown without its password");
        check(!shown.contains(QStringLiteral("password="), Qt::CaseInsensitive) || !url.isValid(),
              "the alias is shown without a password parameter");
    }
}

// Undoes the escaping: a backslash makes the next character literal. For example "a%b" must come
// out as "a\%b" and decode back to "a%b".
void likePatterns(const QString &text)
{
    const QString escaped = Data::Dialect::likeEscape(text);
    QString back;
    bool pending = false;
    for (const QChar c : escaped) {
        if (!pending && c == u'\\') {
            pending = true;
            continue;
        }
        // A % or _ reached outside an escape means a wildcard was left live.
        check(pending || (c != u'%' && c != u'_'), "every wildcard of the user's text is escaped");
        pending = false;
        back += c;
    }
    // A trailing lone backslash leaves pending set and fails here.
    check(!pending && back == text, "escaping keeps the user's text");
}

// RFC 4180 as spreadsheet programs read it: records end in CR LF outside
// quotes, a doubled quote inside quotes is one quote.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == u'"') {
            // A quote opens quoting even in the middle of a field; text already gathered stays in
            // the field.
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            // Skips the LF of the CR LF pair.
            ++i;
        } else {
            field += c;
        }
    }
    // Anything after the last CR LF fails, so an export must end with CR LF; empty text yields no
    // records.
    check(!quoted && field.isEmpty() && fields.isEmpty(), "the export ends with a whole record");
    return records;
}

// A formula-like text comes back behind an apostrophe, anything else as it was.
bool sameText(const QString &written, const QString &read)
{
    // For example "=1+1" may come back as "'=1+1", but any other change fails.
    if (read == written)
        return true;
    return read.size() == written.size() + 1 && read.front() == u'\'' && read.mid(1) == written;
}

// Builds a one-row report with one text column per input plus an amount column, writes it as CSV
// to memory and parses it back.
void csvReadBack(const QList<QString> &texts, const std::optional<Text::Money> &amount)
{
    Data::ReportTable table;
    for (qsizetype i = 0; i < texts.size(); ++i)
        table.columns << Data::ReportColumn{texts.at(i)};
    table.columns << Data::ReportColumn{QStringLiteral("จำนวนเงิน"), Data::CellKind::Amount};
    table.rowCount = 1;
    table.cell = [&](int, int column) -> Data::CellValue {
        if (column < texts.size())
            return texts.at(column);
        if (amount)
            return *amount;
        return std::monostate();
    };
    // The totals row holds one default cell per column.
    table.totals = QList<Data::CellValue>(table.columns.size());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    check(Data::writeCsv(out, table, &error), "a report is written to memory");
    const QByteArray bytes = out.data();
    // The three byte-order-mark bytes are skipped before parsing.
    check(bytes.startsWith("\xEF\xBB\xBF"), "the export begins with a byte-order mark");
    const QList<QStringList> records = readCsv(QString::fromUtf8(bytes.mid(3)));
    check(records.size() == 3, "heading, row and totals come back as three records");
    for (const QStringList &r : records)
        check(r.size() == table.columns.size(), "every record has every column");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        check(sameText(texts.at(i), records.at(0).at(i)), "a heading reads back");
        check(sameText(texts.at(i), records.at(1).at(i)), "a text cell reads back");
    }
    const QString shown = records.at(1).last();
    if (amount) {
        const auto back = Text::Money::parse(shown);
        // The cell must show the amount rounded to two decimals by DisplayRounding.
        check(back && *back == amount->rounded(2, Text::DisplayRounding), "an amount reads back to the satang");
    } else {
        check(shown.isEmpty(), "no amount is an empty cell");
    }
}

// A tax ID the check accepts is 13 ASCII digits; a branch it accepts is five
// or none, and prints as the head office or a branch of those digits.
void taxIds(const QString &text)
{
    if (Text::IsValidTaxId(text)) {
        bool digits = text.size() == 13;
        for (const QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        check(digits, "accepted tax ID is 13 digits");
    }
    (void)Text::TaxIdWarning(text);
    // An empty branch and "00000" are left out, as they name no branch number.
    if (Text::IsValidBranch(text) && !text.isEmpty() && text != QLatin1String("00000"))
        check(Text::BranchText(text).endsWith(text), "branch text names the branch");
}

void promptPay(const QString &id, const std::optional<Text::Money> &amount)
{
    namespace PP = Text::PromptPay;
    const auto read = PP::readId(id);
    // readId and idProblem must agree, except on a blank ID, where they may both decline.
    check(read.has_value() == !PP::idProblem(id) || id.trimmed().isEmpty(), "an ID is usable or says why not");
    if (read)
        check(read->digits.size() == 10 || read->digits.size() == 13, "a usable ID has 10 or 13 digits");
    const auto payload = PP::payload(id, amount);
    // A usable ID must give a payload unless the amount is zero or below, or its text is longer
    // than 13 characters.
    if (read)
        check(payload.has_value() || (amount && (*amount <= Text::Money() || PP::amountText(*amount).size() > 13)),
              "a usable ID gives a payload for any amount its field holds");
    if (!payload)
        return;
    for (QChar c : *payload)
        check(c.unicode() >= 0x20 && c.unicode() < 0x7f, "the payload is printable ASCII");
    check(payload->size() <= 512, "the payload stays short");
    // Recomputes CRC-16 over all but the last four characters as four uppercase, zero-padded hex
    // digits (0x1A2 becomes "01A2"); the payload must end with "6304" and that value.
    const QString crc = QStringLiteral("%1").arg(PP::crc16(payload->left(payload->size() - 4).toLatin1()), 4, 16,
                                                 QLatin1Char('0')).toUpper();
    check(payload->endsWith(QStringLiteral("6304") + crc), "the payload ends with its own CRC");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static so that one handler outlives each run; it is set again on every call.
    static SilentPrompt prompt;
    Prompt::setHandler(&prompt);

    // Invalid UTF-8 turns into replacement characters, so every byte sequence yields some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Splits at the first newline: with none, first is the whole text and second is empty.
    const qsizetype nl = text.indexOf(u'\n');
    const QString first = nl < 0 ? text : text.left(nl);
    const QString second = nl < 0 ? QString() : text.mid(nl + 1);
    // The first byte read as signed gives widths from -128 to 127.
    const int width = size > 0 ? int(int8_t(data[0])) : 0;

    money(text);
    money(first);
    dates(first, second, width);
    dates(text, text, width);
    documentNumbers(first, second);
    documentNumbers(first.left(5), text);
    // The low bit of the third byte chooses whether documents already exist.
    settingsTexts(first, second, size > 2 && (data[2] & 1));
    aliasTexts(text);
    aliasTexts(first);
    likePatterns(text);
    csvReadBack({first, second, text}, Text::ReadMoney(first));
    taxIds(first);
    taxIds(text);
    promptPay(first, Text::ReadMoney(second));
    promptPay(text, std::nullopt);

    {
        // The first eight bytes, in host byte order, make a sum; the C++ remainder keeps its sign,
        // so Max + 5 becomes 5 and -(Max + 5) becomes -5.
        qint64 sum = 0;
        if (size >= sizeof(qint64))
            std::memcpy(&sum, data, sizeof sum);
        // Totals never leave the money range.
        sum %= Text::Money::Max;
        typedInBoxes(text, sum);
        typedInBoxes(first, 0);
    }
    // The first eight bytes read as a double can give NaN, infinities and subnormals.
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        (void)Text::Money::fromDouble(v);
        (void)Text::PlainNumber(v);
        (void)Text::FormatDouble(v, u"###,###,##0.00");
        if (const auto d = Text::Decimal::fromDouble(v))
            (void)d->toPlainText();
    }
    // Month is a signed byte; year is bytes 2 and 3 little-endian, signed, so 0xE8 0x07 gives
    // 2024. Byte 2 is also the one whose low bit chose hasDocuments.
    const int month = size > 1 ? int(int8_t(data[1])) : 0;
    const int year = size > 3 ? int(int16_t(data[2] | data[3] << 8)) : 0;
    (void)Text::MonthStart(month, year);
    (void)Text::MonthEnd(month, year);
    (void)Text::DaysInMonth(month, year);
    return 0;
}
