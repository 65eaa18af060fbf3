/*
 * Runs the admin tool's import command. It reads a CSV file of products, customers or suppliers,
 * maps its heading row to register fields and checks every data row against what the store already
 * holds. Unless this is a dry run, it then writes the accepted rows. Refused rows and notices are
 * printed line by line, followed by a summary, and refused rows can also be saved to a CSV file.
 * Usage, file, mapping, connection and refused-file errors exit 2; a failed write or any refused
 * row exits 1.
 */
#include "adminmessages.h"
#include "commands.h"

#include "data/connection.h"
#include "data/csvreader.h"
#include "registers/messages.h"
#include "registers/registerimport.h"
#include "registers/registerstore.h"

#include <QFile>

namespace Admin {

namespace Import = Registers::Import;

// import products|customers|suppliers FILE [--map FIELD=COLUMN ...]
//        [--update] [--dry-run] [--refused OUT.csv]
int runImport(const QStringList &args)
{
    QStringList positional, choices;
    QString refusedFile;
    bool dryRun = false;
    Import::Existing existing = Import::Existing::Skip;
    // Options may appear anywhere. --map takes the next argument or the "--map=" form, and
    // repeated --map choices accumulate in order.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--map") && i + 1 < args.size())
            choices << args.at(++i);
        else if (a.startsWith(QLatin1String("--map=")))
            choices << a.mid(6);
        else if (a == QLatin1String("--refused") && i + 1 < args.size())
            refusedFile = args.at(++i);
        else if (a == QLatin1String("--dry-run"))
            dryRun = true;
        else if (a == QLatin1String("--update"))
            existing = Import::Existing::Update;
        else if (a.startsWith(QLatin1String("--")))
            positional << QString();   // unknown option: usage below
        else
            positional << a;
    }
    // Exactly two positional arguments are required: a kind name and a file. For example, "import
    // products --bogus" yields ["products", ""], which has size 2 but an empty file name, so it
    // reaches the usage error below.
    const std::optional<Import::Kind> kind = positional.size() == 2 ? Import::kindNamed(positional.first()) : std::nullopt;
    if (!kind || positional.at(1).isEmpty()) {
        err(Messages::importUsage());
        return 2;
    }
    const Data::CsvTable table = Data::readCsvFile(positional.at(1));
    if (!table.error.isEmpty()) {
        err(table.error);
        return 2;
    }
    if (table.rows.isEmpty()) {
        err(Registers::Messages::importEmptyFile());
        return 2;
    }
    // The first CSV row is taken as headings; data rows start at the second row, hence mid(1)
    // below.
    const QStringList headings = table.rows.first().fields;
    // Any --map choice replaces automatic heading matching entirely; without choices, the headings
    // are matched automatically and applyChoices gets an empty list.
    Import::Mapping mapping = choices.isEmpty() ? Import::matchHeadings(*kind, headings) : Import::Mapping{};
    QString error;
    if (!Import::applyChoices(*kind, headings, choices, &mapping, &error)) {
        err(error);
        return 2;
    }
    if (const auto problem = Import::mappingProblem(*kind, mapping)) {
        err(*problem);
        return 2;
    }

    auto c = Data::Connection::open(QStringLiteral("velmora-admin"), &error);
    if (!c) {
        err(error);
        return 2;
    }
    // The store is bound to the kind's table and reached through storeLookup, so check can compare
    // rows with existing records and then skip or update them according to --update.
    const Registers::RegisterStore store(c->db(), Import::tableOf(*kind));
    const Import::Plan plan =
        Import::check(*kind, table.rows.mid(1), mapping, existing, Import::storeLookup(store, *kind));
    for (const Import::Refused &r : plan.refused)
        err(Messages::importRowRefused(r.line, r.reason));
    for (const Import::Notice &n : plan.notices)
        out(Messages::importRowNotice(n.line, n.text));
    out(Registers::Messages::importSummary(int(plan.inserts.size()), int(plan.updates.size()),
                                           int(plan.skippedLines.size()), int(plan.refused.size())));
    // The refused-rows file is written before any import and even on a dry run, but only when
    // something was refused. Truncate replaces an existing file.
    if (!refusedFile.isEmpty() && !plan.refused.isEmpty()) {
        QFile f(refusedFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !Import::writeRefused(f, headings, plan.refused, &error)) {
            err(error.isEmpty() ? f.errorString() : error);
            return 2;
        }
    }
    // A dry run, or a plan with no accepted rows, writes nothing and prints no done message.
    if (!dryRun && plan.accepted() > 0) {
        if (!Import::write(*c, *kind, plan, &error)) {
            err(error);
            return 1;
        }
        out(Registers::Messages::importDone(plan.accepted()));
    }
    // Any refused row gives exit 1, even when the accepted rows were written.
    return plan.refused.isEmpty() ? 0 : 1;
}

} // namespace Admin
