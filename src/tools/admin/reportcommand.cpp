/*
 * Runs the admin tool's report command. It finds a named report among every area's exports,
 * removes --output and --format from the arguments and lets the report parse the rest as its own
 * options. It then builds the report's table over a database connection and writes it as CSV or
 * XLSX. Without --output the table goes to standard output; with it, the table goes through a
 * QSaveFile. Usage errors exit 2; connection, query and write failures exit 1.
 */
#include "adminmessages.h"
#include "commands.h"

#include "data/connection.h"
#include "data/csvwriter.h"
#include "data/reportexport.h"
#include "data/xlsxwriter.h"
#include "billing/billingexports.h"
#include "hire_purchase/hpexports.h"
#include "reports/exports.h"
#include "reports/registerexports.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace Admin {

namespace {

// Every report the export knows. An area with reports of its own adds its
// list here.
QList<Data::ReportExport> allExports()
{
    // The concatenation order is the order in which reports appear in the usage listing.
    return Reports::exports() + Billing::exports() + HirePurchase::exports() + Reports::registerExports();
}

// Each report takes two lines: its name and option synopsis, then its description indented
// beneath.
QString reportList(const QList<Data::ReportExport> &exports)
{
    QStringList lines;
    for (const Data::ReportExport &e : exports)
        lines << QStringLiteral("  %1 %2\n      %3").arg(e.name, Data::optionSynopsis(e), e.description);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// report NAME [options] [--format csv|xlsx] [--output FILE]: a report's rows
// as CSV or as a workbook.
int runReport(const QStringList &arguments)
{
    const QList<Data::ReportExport> exports = allExports();
    if (arguments.isEmpty()) {
        err(Messages::reportUsage(reportList(exports)));
        return 2;
    }
    QStringList args = arguments;
    const QString name = args.takeFirst();
    const Data::ReportExport *report = Data::findExport(exports, name);
    if (!report) {
        err(Messages::unknownReport(name));
        err(Messages::reportUsage(reportList(exports)));
        return 2;
    }
    // "--output FILE" and "--format csv|xlsx", each at most once, anywhere after the name.
    QString output;
    QString format;
    // A recognised pair is removed and i steps back one, so the argument that slid into position i
    // is checked next. For example, in [--from, X, --output, a.csv, --y], the pair at 2 is removed
    // and the loop resumes at --y.
    for (int i = 0; i < args.size(); ++i) {
        const bool isOutput = args.at(i) == QLatin1String("--output");
        if (!isOutput && args.at(i) != QLatin1String("--format"))
            continue;
        QString &target = isOutput ? output : format;
        // Refused when the value is missing or empty, when the same option was already given
        // (target is already set), or when the format is neither csv nor xlsx.
        const bool bad = i + 1 >= args.size() || args.at(i + 1).isEmpty() || !target.isEmpty()
            || (!isOutput && args.at(i + 1) != QLatin1String("csv") && args.at(i + 1) != QLatin1String("xlsx"));
        if (bad) {
            err(isOutput ? Messages::reportOutputUsage() : Messages::reportFormatUsage());
            return 2;
        }
        target = args.at(i + 1);
        args.remove(i, 2);
        --i;
    }
    // CSV is the default when --format is absent.
    const bool xlsx = format == QLatin1String("xlsx");
    QString error;
    // Only the arguments left after removing --output and --format reach the report's own option
    // parser.
    const auto values = Data::parseExportOptions(*report, args, &error);
    if (!values) {
        err(error);
        return 2;
    }
    auto conn = Data::Connection::open(QStringLiteral("velmora-admin-report"), &error);
    if (!conn) {
        err(error);
        return 1;
    }
    const auto table = report->table(*conn, *values, &error);
    if (!table) {
        err(Messages::reportFailed(error));
        return 1;
    }
    // Both destinations share one writer, which picks XLSX or CSV from the captured choice.
    const auto write = [xlsx](QIODevice &device, const Data::ReportTable &t, QString *e) {
        return xlsx ? Data::writeXlsx(device, t, e) : Data::writeCsv(device, t, e);
    };
    if (output.isEmpty()) {
        QFile out;
        // Standard output is wrapped in a QFile and gets only the table data; errors go to err.
        if (!out.open(stdout, QIODevice::WriteOnly) || !write(out, *table, &error)) {
            err(error);
            return 1;
        }
        return 0;
    }
    // Written beside and moved into place at the end, so a failed run leaves
    // no half-written file behind.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        err(Messages::reportFailed(out.errorString()));
        return 1;
    }
    if (!write(out, *table, &error)) {
        out.cancelWriting();
        err(error);
        return 1;
    }
    // commit moves the finished file into place; a failure there still counts as a failed run.
    if (!out.commit()) {
        err(Messages::reportFailed(out.errorString()));
        return 1;
    }
    // Qualified because the local QSaveFile named out hides the out function.
    Admin::out(Messages::reportWritten(output, table->rowCount));
    return 0;
}

} // namespace Admin
