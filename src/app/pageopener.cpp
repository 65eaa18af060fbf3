/*
 * Opens a local file with the desktop's own program and calls failed when that cannot happen. On
 * Windows and macOS it goes straight through Qt; elsewhere it runs xdg-open and judges success by
 * the exit status.
 */
#include "app/pageopener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace App {

void openWithDesktop(const QString &path, QObject *context, std::function<void()> failed)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(context);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        failed();
#else
    // Qt only starts xdg-open and calls that success; its exit status is what
    // tells whether the desktop had a program for the page.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed();
        return;
    }
    // Parented to context, so the process goes with it, and both connections use context as
    // receiver, so neither callback runs after context is gone.
    auto *process = new QProcess(context);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, context,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         // deleteLater rather than delete, because the process is still in the
                         // middle of emitting its signal.
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
        // Only a failure to start ends things here; a process that ran leaves cleanup and the
        // failure check to the finished handler.
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            failed();
        }
    });
    process->start(opener, {path});
#endif
}

} // namespace App
