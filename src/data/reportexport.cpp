/*
 * Parses and checks a report's export options from the command line against that report's option
 * table. parseExportOptions reads "--name value" pairs and validates each value by its kind
 * through checked. It then fills defaults from each fallback, demands every remaining option, and
 * refuses a from date later than a to date. optionSynopsis and placeholder build the usage text
 * that the error messages quote. *error is written only when a pointer is given, and the result is
 * empty on any failure.
 */
#include "data/reportexport.h"

#include "data/messages.h"
#include "text/thaitext.h"

namespace Data {

namespace {

// Empty text does not count as all digits, so a blank month or year is refused.
bool allDigits(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString placeholder(const ExportOption &option)
{
    switch (option.kind) {
    case ExportOptionKind::Date: return QStringLiteral("DD/MM/YYYY");
    case ExportOptionKind::Month: return QStringLiteral("MM");
    case ExportOptionKind::Year: return QStringLiteral("YYYY");
    case ExportOptionKind::Text:
        return option.placeholder.isEmpty() ? QStringLiteral("TEXT") : option.placeholder;
    case ExportOptionKind::Choice: return option.choices.join(QLatin1Char('|'));
    }
    return {};
}

// Returns the value to store, or nullopt with *error set according to the option's kind. Dates are
// kept trimmed, months come back as two digits, and text and choices are stored exactly as typed.
// A choice must match an entry exactly.
std::optional<QString> checked(const ExportOption &option, const QString &text, QString *error)
{
    std::optional<QString> v;
    switch (option.kind) {
    case ExportOptionKind::Date:
        if (Text::IsValidDateText(text))
            v = text.trimmed();
        break;
    case ExportOptionKind::Month: v = normalizedMonth(text); break;
    case ExportOptionKind::Year: v = normalizedBuddhistYear(text); break;
    case ExportOptionKind::Text:
        if (!text.trimmed().isEmpty())
            v = text;
        break;
    case ExportOptionKind::Choice:
        if (option.choices.contains(text))
            v = text;
        break;
    }
    if (!v && error) {
        switch (option.kind) {
        case ExportOptionKind::Date: *error = Messages::exportBadDate(option.name, text); break;
        case ExportOptionKind::Month: *error = Messages::exportBadMonth(option.name, text); break;
        case ExportOptionKind::Year: *error = Messages::exportBadYear(option.name, text); break;
        case ExportOptionKind::Text: *error = Messages::exportBlankText(option.name); break;
        case ExportOptionKind::Choice:
            *error = Messages::exportBadChoice(option.name, text, placeholder(option));
            break;
        }
    }
    return v;
}

} // namespace

std::optional<QString> normalizedMonth(const QString &text)
{
    const QString t = text.trimmed();
    // At most two digits after trimming. For example, 5 becomes 05, while 012 (three digits), 0
    // and 13 (out of range) are refused.
    if (!allDigits(t) || t.size() > 2)
        return std::nullopt;
    const int m = t.toInt();
    if (m < 1 || m > 12)
        return std::nullopt;
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

std::optional<QString> normalizedBuddhistYear(const QString &text)
{
    const QString t = text.trimmed();
    // Exactly four digits and not below 2400. For example, 2567 passes, while 0999 and 12567 do
    // not.
    if (!allDigits(t) || t.size() != 4 || t.toInt() < 2400)
        return std::nullopt;
    return t;
}

std::optional<ExportValues> parseExportOptions(const ReportExport &report, const QStringList &args, QString *error)
{
    ExportValues values;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const ExportOption *option = nullptr;
        for (const ExportOption &o : report.options)
            if (a == QStringLiteral("--") + o.name)
                option = &o;
        if (!option) {
            if (error)
                *error = Messages::exportUnknownOption(report.name, a, optionSynopsis(report));
            return std::nullopt;
        }
        // The check goes by option name, so a repeated option is refused even when both values are
        // valid.
        if (values.contains(option->name)) {
            if (error)
                *error = Messages::exportRepeatedOption(a);
            return std::nullopt;
        }
        // The flag is the last argument, so no value follows it.
        if (i + 1 >= args.size()) {
            if (error)
                *error = Messages::exportMissingValue(a, placeholder(*option));
            return std::nullopt;
        }
        // The pre-increment consumes the value, so the loop resumes at the next flag.
        const auto v = checked(*option, args.at(++i), error);
        if (!v)
            return std::nullopt;
        values.insert(option->name, *v);
    }
    for (const ExportOption &o : report.options) {
        // An option with a fallback is optional and takes the fallback unchecked. Every option
        // without one must have been given.
        if (!values.contains(o.name) && !o.fallback.isEmpty())
            values.insert(o.name, o.fallback);
        if (!values.contains(o.name)) {
            if (error)
                *error = Messages::exportMissingOption(report.name, QStringLiteral("--") + o.name,
                                                       optionSynopsis(report));
            return std::nullopt;
        }
    }
    // The order check applies only when both from and to are present; a missing one reads as empty
    // and skips it. For example, from 02/05/2567 with to 01/05/2567 is refused.
    const QString from = values.value(QStringLiteral("from"));
    const QString to = values.value(QStringLiteral("to"));
    if (!from.isEmpty() && !to.isEmpty() && Text::DateKey(from) > Text::DateKey(to)) {
        if (error)
            *error = Messages::exportRangeReversed(from, to);
        return std::nullopt;
    }
    return values;
}

QString optionSynopsis(const ReportExport &report)
{
    QStringList parts;
    for (const ExportOption &o : report.options) {
        const QString part = QStringLiteral("--%1 %2").arg(o.name, placeholder(o));
        // Options with a fallback are bracketed as optional. For example, "[--month MM] --year
        // YYYY".
        parts << (o.fallback.isEmpty() ? part : QLatin1Char('[') + part + QLatin1Char(']'));
    }
    return parts.join(QLatin1Char(' '));
}

const ReportExport *findExport(const QList<ReportExport> &exports, const QString &name)
{
    // The first entry with that name wins, and nullptr means there is none. The returned pointer
    // points into exports and stays valid only while that list is unchanged.
    for (const ReportExport &e : exports)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace Data
