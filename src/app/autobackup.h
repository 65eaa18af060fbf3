#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace App {

// Backups the shop never has to think of: one at the first login of a day
// and one when the program closes after changes, into the folder of the
// business settings, the oldest beyond the kept count removed. No widgets;
// the main window shows what it reports.
class AutoBackup
{
public:
    struct Report
    {
        bool ran = false;                 // a backup was attempted
        QString file;                     // written and checked
        QString error;                    // the attempt failed; nothing removed
        std::optional<QDateTime> last;    // the newest good backup after this
        bool stale = false;               // none, or older than a week

        bool failed() const { return ran && !error.isEmpty(); }
    };

    // The first login of a day backs up unless the folder already holds one
    // of today.
    Report atLogin(const QDateTime &now);
    // After a login, backs up when the data changed since the last backup
    // this run made or saw.
    Report atClose(const QDateTime &now);

    // The status bar text and the warnings, in Thai.
    static QString statusText(const std::optional<QDateTime> &last);
    static QString staleWarning(const std::optional<QDateTime> &last);
    static QString failedMessage(const QString &error);

private:
    Report run(const QDateTime &now, bool onlyIfNoneToday, bool onlyIfChanged);

    bool m_loggedIn = false;
    std::optional<QString> m_mark;   // what the data looked like at the last backup
};

} // namespace App
