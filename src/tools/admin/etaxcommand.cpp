/*
 * Runs the admin tool's e-Tax command. It parses the option pairs into EtaxArgs, creates the
 * output folder and opens a database connection. It then hands either one document number, or a
 * month and year, to Etax::Exporter. Each outcome, written or refused, is printed by report as it
 * arrives, and a month run ends with a count of both. Bad arguments exit 2; a folder that cannot
 * be made, a failed connection, a refused single document or a failed month export exit 1.
 */
#include "adminmessages.h"
#include "commands.h"

#include "data/connection.h"
#include "etax/etaxexport.h"
#include "etax/etaxmessages.h"

#include <QDir>

namespace Admin {

namespace {

// Parsed options. A month and year of 0 mean not given, the output folder defaults to the current
// directory, and type stays empty unless --type names a known code.
struct EtaxArgs
{
    QString document;
    int month = 0;
    int year = 0;
    QString output = QStringLiteral(".");
    QString reason;
    std::optional<Etax::DocType> type;
};

// Each option once, with its value; a month comes with its year.
std::optional<EtaxArgs> parse(const QStringList &args)
{
    EtaxArgs a;
    QStringList seen;
    // Arguments are read as name/value pairs, two at a time, so a trailing name with no value is
    // caught by the check below. For example, "--month 3 --year 2567" gives month 3 and year 2024.
    for (int i = 0; i < args.size(); i += 2) {
        const QString &name = args.at(i);
        // Refuses a missing value, an empty value and a repeated option name. An unknown name is
        // still recorded in seen before it is refused below.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty() || seen.contains(name))
            return std::nullopt;
        seen << name;
        const QString value = args.at(i + 1);
        bool ok = true;
        if (name == QLatin1String("--document"))
            a.document = value.trimmed();
        else if (name == QLatin1String("--month"))
            a.month = value.toInt(&ok);
        else if (name == QLatin1String("--year"))
            a.year = value.toInt(&ok);
        else if (name == QLatin1String("--output"))
            a.output = value;
        else if (name == QLatin1String("--reason"))
            a.reason = value;
        else if (name == QLatin1String("--type"))
            ok = (a.type = Etax::typeFromCode(value)).has_value();
        else
            return std::nullopt;
        // ok turns false when --month or --year is not an integer, or when --type names no known
        // code.
        if (!ok)
            return std::nullopt;
    }
    // A Buddhist-era year is what the shop writes on its papers.
    if (a.year > 2400)
        a.year -= 543;
    // Either flag alone selects month mode. So "--year 2024" without --month fails the range check
    // below, because month stays 0.
    const bool byMonth = seen.contains(QStringLiteral("--month")) || seen.contains(QStringLiteral("--year"));
    // Exactly one mode is required. Both a document and month flags give false == false, and
    // neither gives true == true; both cases are refused.
    if (a.document.isEmpty() == !byMonth)
        return std::nullopt;
    // The range check runs after the Buddhist-era conversion. --type is accepted only with
    // --document.
    if (byMonth && (a.month < 1 || a.month > 12 || a.year < 1900 || a.year > 9999 || a.type))
        return std::nullopt;
    return a;
}

// A written outcome shows both file paths with the platform's separators; a refused one shows the
// document number and the refusal text.
void report(const Etax::Outcome &o)
{
    if (o.written)
        out(Messages::etaxWritten(o.number, QDir::toNativeSeparators(o.pdfPath), QDir::toNativeSeparators(o.xmlPath)));
    else
        out(Messages::etaxRefused(o.number, o.refusal));
}

} // namespace

// etax --document NO | --month MM --year YYYY [--output DIR]: the e-Tax
// pair of one document or of a month's documents, and what was refused.
int runEtax(const QStringList &args)
{
    const std::optional<EtaxArgs> a = parse(args);
    if (!a) {
        err(Messages::etaxUsage());
        return 2;
    }
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(a->output)) {
        err(Messages::etaxFailed(Etax::Messages::folderMissing(a->output)));
        return 1;
    }
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("velmora-admin-etax"), &error);
    if (!conn) {
        err(error);
        return 1;
    }
    const Etax::Exporter exporter(conn->db(), conn->engine());
    Etax::ExportOptions options;
    options.folder = a->output;
    options.reason = a->reason;
    options.type = a->type;
    // Single-document mode exits 0 only when that document was written.
    if (!a->document.isEmpty()) {
        const Etax::Outcome o = exporter.exportNumber(a->document, options);
        report(o);
        return o.written ? 0 : 1;
    }
    int written = 0, refused = 0;
    // The callback prints each outcome as it comes and counts it as written or refused. Refusals
    // do not change the exit code, which stays 0 after the summary.
    const auto outcomes = exporter.exportMonth(a->month, a->year, options, &error, [&](const Etax::Outcome &o) {
        report(o);
        ++(o.written ? written : refused);
    });
    // An empty result means the month export failed as a whole, with the reason in error.
    if (!outcomes) {
        err(Messages::etaxFailed(error));
        return 1;
    }
    out(Messages::etaxSummary(written, refused));
    return 0;
}

} // namespace Admin
