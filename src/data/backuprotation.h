#pragma once

#include "data/connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Data {

// Backups kept in one folder under names that carry their date and time, the
// newest few kept and the older ones removed, for a shop that never thinks of
// backing up.
namespace BackupRotation {

inline constexpr int kDefaultKeep = 14;
// A login warns when the newest backup is older than this.
inline constexpr int kStaleDays = 7;

// "velm30-20261213-154500.db" (SQLite) or ".backup" (pg_dump archive).
QString fileNameFor(Engine engine, const QDateTime &when);
// The time a rotated backup's name carries; nothing for any other name.
std::optional<QDateTime> timeOf(const QString &fileName);
// The rotated backups in dir, oldest first (full paths).
QStringList backupsIn(const QString &dir);
// When the newest rotated backup in dir was written.
std::optional<QDateTime> lastBackup(const QString &dir);
// Whether the newest backup is missing or older than kStaleDays.
bool isStale(const std::optional<QDateTime> &last, const QDateTime &now);

// The folder a blank setting stands for: "backups" beside the default data.
QString defaultFolder();

struct Result
{
    QString file;          // the new backup, when written and checked
    QStringList removed;   // older backups taken out
    QString error;         // why no good backup was made; nothing was removed
    QString removeError;   // the backup is good but an old one stayed

    bool ok() const { return error.isEmpty(); }
};

// Writes a backup of the connection's database into dir (made if missing),
// checks it as restoring would, and only then removes the oldest backups
// beyond `keep`. A backup that fails or does not pass is deleted and no
// older one is touched.
Result run(const Connection &connection, const QString &dir, int keep, const QDateTime &now);

} // namespace BackupRotation
} // namespace Data
