#pragma once

#include "data/reporttable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Data {

class Connection;

enum class ExportOptionKind {
    Date,   // dd/mm/yyyy, Buddhist era
    Month,  // 1..12, kept as two digits
    Year,   // four digits, Buddhist era
    Text,   // any text that is not blank, kept as typed (a code, a name)
    Choice, // one of `choices`, exactly
};

struct ExportOption
{
    QString name; // without the dashes: "from"
    ExportOptionKind kind;
    QStringList choices;  // Choice: the values it takes
    QString fallback;     // the value when the option is left out; empty: required
    QString placeholder;  // Text: what the usage text shows ("CODE"); "TEXT" if empty
};

// Option name to its checked text: dates as dd/mm/yyyy, months "01".."12",
// years "2567".
using ExportValues = QHash<QString, QString>;

// One report that `velmora-admin report NAME` can write. An area with
// reports offers a list of these; the admin program joins the lists.
struct ReportExport
{
    QString name;                 // "sales-book"
    QList<ExportOption> options;  // required unless they have a fallback
    QString description;          // one line for the usage text
    // The report's rows and totals for checked options; std::nullopt with a
    // Thai message when the database cannot give them.
    std::function<std::optional<ReportTable>(const Connection &, const ExportValues &, QString *error)> table;
};

// Reads "--name value" pairs against the report's options; an option left
// out takes its fallback. Unknown, repeated, missing or malformed options and
// a "from" date after the "to" date are refused with a Thai message.
std::optional<ExportValues> parseExportOptions(const ReportExport &report, const QStringList &args,
                                               QString *error);

// "--from DD/MM/YYYY --to DD/MM/YYYY [--type 6|7|all]"
QString optionSynopsis(const ReportExport &report);

const ReportExport *findExport(const QList<ReportExport> &exports, const QString &name);

// A checked month or Buddhist year as typed in a box or on the command line:
// surrounding blanks ignored, a month padded to two digits. std::nullopt when
// it is not a real month or a four-digit Buddhist year (2400 and later).
std::optional<QString> normalizedMonth(const QString &text);
std::optional<QString> normalizedBuddhistYear(const QString &text);

} // namespace Data
