/*
 * Decides when to back up the data and hands the backup itself to Data::BackupRotation. atLogin
 * and atClose both go through run. run opens its own connection and reads the backup folder and
 * kept count from the stored settings. It then skips the backup when the folder already holds one
 * from today, or when the current change mark matches the one remembered in m_mark. m_loggedIn
 * makes atClose do nothing until a login has happened, and m_mark carries the data's state from
 * one call to the next.
 */
#include "app/autobackup.h"

#include "data/backuprotation.h"
#include "data/connection.h"
#include "data/settingsstore.h"
#include "data/sql.h"
#include "text/thaitext.h"

#include <QFileInfo>

namespace App {

namespace {

// Something that changes whenever the data does: on SQLite the times and
// sizes of the file and its write-ahead log, on PostgreSQL the server's
// count of rows written to the program's tables.
std::optional<QString> changeMark(const Data::Connection &c)
{
    if (c.engine() == Data::Engine::Sqlite) {
        QString mark;
        // The empty suffix is the database file itself. A missing file counts as time 0 and size
        // 0, so a 4096-byte database modified at T with no log gives "T:4096;0:0;".
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            const QFileInfo fi(c.target().location + suffix);
            mark += QStringLiteral("%1:%2;").arg(fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : 0).arg(fi.size());
        }
        return mark;
    }
    QString error;
    // The error text is dropped. A failed query gives nullopt, which never compares equal in run's
    // change check, so the data is then treated as changed.
    const auto v = Data::Sql::scalar(c.db(),
                                     QStringLiteral("SELECT coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                                                    "FROM pg_stat_user_tables"),
                                     {}, &error);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

} // namespace

AutoBackup::Report AutoBackup::atLogin(const QDateTime &now)
{
    const bool first = !m_loggedIn;
    m_loggedIn = true;
    // Every login checks for a backup from today. Only logins after the first also skip when the
    // data is unchanged since the remembered mark.
    return run(now, true, !first);
}

AutoBackup::Report AutoBackup::atClose(const QDateTime &now)
{
    // Closing before any login backs up nothing, and the report has ran set to false.
    if (!m_loggedIn)
        return {};
    return run(now, false, true);
}

AutoBackup::Report AutoBackup::run(const QDateTime &now, bool onlyIfNoneToday, bool onlyIfChanged)
{
    Report r;
    QString error;
    auto c = Data::Connection::open(QStringLiteral("autobackup"), &error);
    // A connection that cannot be opened counts as a failed attempt, so failed() is true and the
    // caller shows the error.
    if (!c) {
        r.ran = true;
        r.error = error;
        return r;
    }
    const auto settings = Data::SettingsStore(c->db()).load(&error);
    // Unreadable settings, or a blank or whitespace-only folder in them, fall back to the default
    // folder. Unreadable settings also fall back to the default kept count.
    const QString folder = settings && !settings->backupFolder.trimmed().isEmpty()
        ? settings->backupFolder.trimmed() : Data::BackupRotation::defaultFolder();
    const int keep = settings ? settings->backupKeep : Data::BackupRotation::kDefaultKeep;
    r.last = Data::BackupRotation::lastBackup(folder);
    const std::optional<QString> mark = changeMark(*c);
    bool due = true;
    // At login with a backup already made earlier today, the day check alone cancels the backup;
    // at close, only the change mark can cancel it.
    if (onlyIfNoneToday && r.last && r.last->date() == now.date())
        due = false;
    if (onlyIfChanged && m_mark && mark == m_mark)
        due = false;
    if (due) {
        r.ran = true;
        const Data::BackupRotation::Result b = Data::BackupRotation::run(*c, folder, keep, now);
        r.error = b.error;
        if (b.ok()) {
            r.file = b.file;
            r.last = Data::BackupRotation::lastBackup(folder);
            // The mark is stored only after a good backup, so a failed one is tried again at the
            // next close even when the data has not changed.
            m_mark = mark;
        }
    } else if (!m_mark) {
        m_mark = mark;
    }
    // Worked out from r.last whether or not this call backed up, so a skipped run still reports an
    // old backup.
    r.stale = Data::BackupRotation::isStale(r.last, now);
    return r;
}

QString AutoBackup::statusText(const std::optional<QDateTime> &last)
{
    if (!last)
        return QStringLiteral("ยังไม่มีข้อมูลสำรอง");
    return QStringLiteral("สำรองข้อมูลล่าสุด %1 เวลา %2 น.").arg(Text::ThaiDate(last->date()), last->toString(QStringLiteral("HH:mm")));
}

QString AutoBackup::staleWarning(const std::optional<QDateTime> &last)
{
    if (!last)
        return QStringLiteral("ยังไม่เคยสำรองข้อมูล กรุณาตรวจสอบโฟลเดอร์สำรองข้อมูลที่ข้อมูลอ้างอิง ระบบ / สถานประกอบการ แท็บสำรองข้อมูล");
    return QStringLiteral("ข้อมูลสำรองล่าสุดเก่ากว่า 7 วัน (%1) กรุณาตรวจสอบการสำรองข้อมูล").arg(Text::ThaiDate(last->date()));
}

QString AutoBackup::failedMessage(const QString &error)
{
    return QStringLiteral("สำรองข้อมูลอัตโนมัติไม่สำเร็จ ข้อมูลสำรองชุดเก่ายังอยู่ครบ\n") + error;
}

} // namespace App
