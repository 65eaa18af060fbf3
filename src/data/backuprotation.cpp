/*
 * Names, finds and rotates timestamped backup files in one folder. fileNameFor and timeOf are
 * inverses: a name is the stem, the time as yyyyMMdd-HHmmss and an engine extension, and timeOf
 * accepts only names of exactly that form, so backupsIn, lastBackup and the pruning in run ignore
 * every other file. run writes a backup under a .part name, checks it through Maintenance, renames
 * it into place and only then removes the oldest names beyond keep.
 */
#include "data/backuprotation.h"

#include "data/maintenance.h"
#include "data/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Data::BackupRotation {

namespace {

const QString kStem = QStringLiteral("velm30-");
// The same format writes and parses the time in a name; its fixed, zero-padded width is what makes
// name order equal time order.
const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss");

const QRegularExpression &namePattern()
{
    // Anchored at both ends, so a .part file or any other suffix does not match; the capture is
    // what timeOf parses.
    static const QRegularExpression re(QStringLiteral("^velm30-(\\d{8}-\\d{6})\\.(db|backup)$"));
    return re;
}

} // namespace

QString fileNameFor(Engine engine, const QDateTime &when)
{
    // The Sqlite engine gets the .db extension and any other engine .backup.
    return kStem + when.toString(kStamp) + (engine == Engine::Sqlite ? QStringLiteral(".db") : QStringLiteral(".backup"));
}

std::optional<QDateTime> timeOf(const QString &fileName)
{
    const QRegularExpressionMatch m = namePattern().match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only digits, so an impossible time such as month 13 fails here and the
    // name counts as foreign.
    const QDateTime t = QDateTime::fromString(m.captured(1), kStamp);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

QStringList backupsIn(const QString &dir)
{
    const QDir d(dir);
    QStringList found;
    // The names sort as their times do.
    for (const QString &name : d.entryList({kStem + QStringLiteral("*")}, QDir::Files, QDir::Name))
        if (timeOf(name))
            found << d.filePath(name);
    return found;
}

std::optional<QDateTime> lastBackup(const QString &dir)
{
    const QStringList all = backupsIn(dir);
    if (all.isEmpty())
        return std::nullopt;
    // The list is sorted by name, so its last entry is the newest; the time is read back from that
    // file's name, not from its modification time.
    return timeOf(QFileInfo(all.last()).fileName());
}

bool isStale(const std::optional<QDateTime> &last, const QDateTime &now)
{
    // No backup at all counts as stale; daysTo counts midnights passed, so a backup exactly
    // kStaleDays old is not yet stale.
    return !last || last->daysTo(now) > kStaleDays;
}

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora/backups");
}

Result run(const Connection &connection, const QString &dir, int keep, const QDateTime &now)
{
    Result r;
    // A keep of zero or less would also prune the new backup; at least one is kept.
    keep = qMax(1, keep);
    if (!QDir().mkpath(dir)) {
        r.error = Messages::cannotCreateFolder(dir);
        return r;
    }
    const QDir d(dir);
    QString final = d.filePath(fileNameFor(connection.engine(), now));
    // If the name is taken, for example by two runs within one second, the time moves forward one
    // second at a time until a free name is found.
    for (int n = 1; QFileInfo::exists(final); ++n)
        final = d.filePath(fileNameFor(connection.engine(), now.addSecs(n)));
    // Written under another name first, so a backup cut off half-way is never
    // taken for a good one nor counted among the kept.
    const QString partial = final + QStringLiteral(".part");
    // A .part file left by an earlier cut-off run is cleared first.
    QFile::remove(partial);
    if (!Maintenance::backup(connection, partial, &r.error)) {
        QFile::remove(partial);
        // Covers a failure that Maintenance::backup reports without a reason.
        if (r.error.isEmpty())
            r.error = Messages::backupMissing(partial);
        return r;
    }
    const Maintenance::BackupCheck check = Maintenance::checkBackup(connection.target(), partial);
    if (!check.fit()) {
        QFile::remove(partial);
        r.error = check.error.isEmpty() ? Messages::backupUnfit(check.problems) : check.error;
        return r;
    }
    QFile written(partial);
    // QFile::rename refuses an existing target; final was found free above.
    if (!written.rename(final)) {
        r.error = Messages::cannotCopy(partial, written.errorString());
        QFile::remove(partial);
        return r;
    }
    r.file = final;
    const QStringList all = backupsIn(dir);
    // With 16 rotated names and keep 14, i takes 0 and 1 and the two oldest are removed. A failed
    // removal keeps only the first error and the loop goes on.
    for (qsizetype i = 0; i + keep < all.size(); ++i) {
        if (QFile::remove(all.at(i)))
            r.removed << all.at(i);
        else if (r.removeError.isEmpty())
            r.removeError = Messages::cannotRemoveBackup(all.at(i));
    }
    return r;
}

} // namespace Data::BackupRotation
