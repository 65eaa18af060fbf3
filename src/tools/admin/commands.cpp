#include "commands.h"

#include "adminmessages.h"

#include "data/connection.h"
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

int runBackup(const QStringList &args)
{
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

} // namespace Admin
