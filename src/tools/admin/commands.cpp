#include "commands.h"

#include "adminmessages.h"

#include "data/backuprotation.h"
#include "data/connection.h"
#include "data/databasecopy.h"
#include "data/maintenance.h"
#include "data/schema.h"
#include "tools/messages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

namespace Admin {

void out(const QString &line)
{
    static QTextStream s(stdout);
    s << line << Qt::endl;
}

void err(const QString &line)
{
    static QTextStream s(stderr);
    s << line << Qt::endl;
}

namespace {

std::optional<Data::Connection> openAlias(bool createFile)
{
    QString error;
    auto c = Data::Connection::open(Data::resolveAlias(), QStringLiteral("velmora-admin"), &error,
                                    {.requireSchema = false, .createFile = createFile});
    if (!c)
        err(error);
    return c;
}

} // namespace

int runInit(const QStringList &)
{
    auto c = openAlias(true);
    if (!c)
        return 2;
    const QString where = c->target().display();
    QString error;
    const bool any = Data::hasAnyTable(c->db(), c->engine(), &error);
    if (!error.isEmpty()) {
        err(error);
        return 2;
    }
    if (any) {
        err(Messages::alreadyHasTables(where));
        return 1;
    }
    if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error)) {
        err(error);
        return 2;
    }
    out(Messages::initDone(where));
    return 0;
}

int runCheck(const QStringList &)
{
    auto c = openAlias(false);
    if (!c)
        return 2;
    const QStringList diffs = Data::Maintenance::checkDatabase(*c);
    for (const QString &d : diffs)
        out(d);
    if (!diffs.isEmpty()) {
        err(Messages::checkFailed(int(diffs.size())));
        return 1;
    }
    out(Messages::checkOk(c->target().display()));
    return 0;
}

namespace {

// backup --rotate DIR [--keep N]: what the program does at login, for a
// system timer.
int runRotation(const QStringList &args)
{
    QString dir;
    int keep = Data::BackupRotation::kDefaultKeep;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--rotate") && i + 1 < args.size() && dir.isEmpty())
            dir = args.at(++i);
        else if (a == QLatin1String("--keep") && i + 1 < args.size())
            keep = args.at(++i).toInt(&ok);
        else
            ok = false;
        if (!ok || keep < 1) {
            err(Messages::backupUsage());
            return 2;
        }
    }
    if (dir.isEmpty()) {
        err(Messages::backupUsage());
        return 2;
    }
    auto c = openAlias(false);
    if (!c)
        return 2;
    const Data::BackupRotation::Result r = Data::BackupRotation::run(*c, dir, keep, QDateTime::currentDateTime());
    if (!r.ok()) {
        err(Messages::backupFailed(r.error));
        return 1;
    }
    out(Messages::backupDone(r.file));
    for (const QString &f : r.removed)
        out(Messages::backupRemoved(f));
    if (!r.removeError.isEmpty()) {
        err(r.removeError);
        return 1;
    }
    return 0;
}

} // namespace

int runBackup(const QStringList &args)
{
    if (args.contains(QStringLiteral("--rotate")))
        return runRotation(args);
    if (args.size() != 1 || args.first().isEmpty()) {
        err(Messages::backupUsage());
        return 2;
    }
    auto c = openAlias(false);
    if (!c)
        return 2;
    QString error;
    if (!Data::Maintenance::backup(*c, args.first(), &error)) {
        err(Messages::backupFailed(error));
        return 1;
    }
    out(Messages::backupDone(args.first()));
    return 0;
}

namespace {

// "y" or "yes" on standard input; anything else, or none, is No.
bool askOnConsole(const QString &question)
{
    static QTextStream in(stdin);
    static QTextStream o(stdout);
    o << question << Qt::endl << Messages::answerPrompt() << Qt::flush;
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

} // namespace

// restore FILE [--yes]: the checks, the question and the kept copy of the
// maintenance window, for a machine without the program's windows.
int runRestore(const QStringList &args)
{
    QStringList rest = args;
    const bool yes = rest.removeAll(QStringLiteral("--yes")) > 0;
    if (rest.size() != 1 || rest.first().isEmpty()) {
        err(Messages::restoreUsage());
        return 2;
    }
    const QString file = rest.first();
    const Data::AliasTarget live = Data::resolveAlias();
    const Data::Maintenance::BackupCheck check = Data::Maintenance::checkBackup(live, file);
    if (!check.error.isEmpty()) {
        err(Tools::Messages::restoreFailed(check.error));
        return 1;
    }
    if (!check.problems.isEmpty()) {
        err(Tools::Messages::backupUnfit(file, check.problems));
        return 1;
    }
    if (!yes && !askOnConsole(Tools::Messages::restoreQuestion(file, check.written))) {
        out(Messages::restoreCancelled());
        return 1;
    }
    const QString keep = Data::Maintenance::keepFileFor(live, file, QDateTime::currentDateTime());
    const Data::Maintenance::RestoreResult r = Data::Maintenance::restore(live, file, keep);
    if (!r.restored) {
        err(r.problems.isEmpty() ? Tools::Messages::restoreFailed(r.error) : Tools::Messages::backupUnfit(file, r.problems));
        return 1;
    }
    out(Tools::Messages::restoreDone(file, keep));
    return 0;
}

// copy --to URI [--yes]: the shop's data into an empty PostgreSQL database,
// checked, and then (when answered yes) this workstation's alias moved to it.
int runCopy(const QStringList &args)
{
    QStringList rest = args;
    const bool yes = rest.removeAll(QStringLiteral("--yes")) > 0;
    QString uri;
    if (rest.size() == 2 && rest.first() == QLatin1String("--to"))
        uri = rest.at(1);
    else if (rest.size() == 1 && rest.first().startsWith(QLatin1String("--to=")))
        uri = rest.first().mid(5);
    if (uri.isEmpty()) {
        err(Messages::copyUsage());
        return 2;
    }
    auto c = openAlias(false);
    if (!c)
        return 2;
    const Data::AliasTarget target = Data::targetFor(uri, Data::AliasTarget::Source::Environment);
    const Data::DatabaseCopy::Result r =
        Data::DatabaseCopy::copy(*c, target, [](const QString &table, int index, int count) {
            out(Messages::copyProgress(table, index + 1, count));
            return true;
        });
    if (!r.copied) {
        err(Messages::copyFailed(r.error));
        return r.targetNotEmpty ? 2 : 1;
    }
    for (const Data::DatabaseCopy::TableCount &t : r.counts)
        out(Messages::copyCount(t.table, t.target));
    if (!r.problems.isEmpty()) {
        for (const QString &p : r.problems)
            err(p);
        err(Messages::copyCheckFailed(int(r.problems.size())));
        return 1;
    }
    out(Messages::copyChecked(target.display(), c->target().display()));
    if (!yes && !askOnConsole(Messages::copyAliasQuestion(target.display())))
        return 0;
    QString error;
    if (!Data::DatabaseCopy::pointAliasAt(uri, &error)) {
        err(error);
        return 1;
    }
    out(Messages::copyAliasDone(Data::aliasFilePath()));
    if (Data::resolveAlias().source == Data::AliasTarget::Source::Environment)
        err(Messages::copyEnvironmentWins());
    return 0;
}

} // namespace Admin
