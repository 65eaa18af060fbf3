/*
 * Implements DataToolsController. Each operation checks rights and busy state and sets the
 * progress line. It then gives begin two things: a work function that runs on the MaintenanceJob
 * thread, and a continuation that runs on this object's thread when the job's finished signal
 * arrives. Work functions capture copies of the target and other values and open their own
 * connections. Continuations show messages through Prompt, reset progress and end in finish, which
 * clears the in-flow flag and emits idle. Restore needs two jobs: one checks the backup, then,
 * after the user confirms, a second restores it.
 */
#include "tools/datatoolscontroller.h"

#include "tools/messages.h"
#include "text/prompt.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>

namespace Tools {

namespace M = Data::Maintenance;

DataToolsController::DataToolsController(const Data::AliasTarget &target, QObject *parent)
    : QObject(parent), m_target(target)
{
    // Progress reported from the worker thread arrives here already queued, so setProgress runs on
    // this object's thread.
    connect(&m_job, &MaintenanceJob::progressed, this, &DataToolsController::setProgress);
    connect(&m_job, &MaintenanceJob::finished, this, [this](const JobResult &result) {
        // The continuation is moved into a local first, because restoreChecked calls begin, which
        // assigns m_then while the old function would still be running.
        auto then = std::move(m_then);
        m_then = nullptr;
        // running() has just become false, so busy() may have changed.
        Q_EMIT changed();
        if (then)
            then(result);
    });
}

void DataToolsController::activate()
{
    // Only the first call reads tables; later calls return at once.
    if (m_activated)
        return;
    m_activated = true;
    // Emits changed with the current progress and an empty status line.
    setProgress(m_progress, QString());
    QString error;
    if (auto c = Data::Connection::open(m_target, QStringLiteral("Tdata_tools"), &error, {})) {
        // On a listing error the partial list is dropped, so the table list is either complete or
        // empty.
        m_tables = M::tableNames(*c, &error);
        if (!error.isEmpty())
            m_tables.clear();
    }
    // An error from either opening the connection or listing the tables shows one error message.
    if (!error.isEmpty())
        Prompt::message(Messages::cannotListTables(error), Prompt::Kind::Error);
}

void DataToolsController::setProgress(int percent, const QString &status)
{
    // A value of -1 marks work of unknown length.
    m_progress = percent;
    m_status = status;
    Q_EMIT changed();
}

bool DataToolsController::begin(MaintenanceJob::Work work, std::function<void(const JobResult &)> then)
{
    // When a job is already running, nothing changes and false is returned.
    if (!m_job.start(std::move(work)))
        return false;
    // m_inFlow keeps busy() true after the thread ends, until finish runs once the messages are
    // shown.
    m_inFlow = true;
    m_then = std::move(then);
    Q_EMIT changed();
    return true;
}

void DataToolsController::finish()
{
    m_inFlow = false;
    Q_EMIT changed();
    Q_EMIT idle();
}

void DataToolsController::waitIdle()
{
    // Returns at once when idle; otherwise a nested event loop turns until idle() is emitted, and
    // blocks for as long as that takes.
    if (!m_inFlow)
        return;
    QEventLoop loop;
    connect(this, &DataToolsController::idle, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DataToolsController::pack()
{
    return startRun(Operation::Pack);
}

bool DataToolsController::reindex()
{
    return startRun(Operation::Reindex);
}

bool DataToolsController::startRun(Operation operation)
{
    // Refused while anything is in flow or running.
    if (busy())
        return false;
    // An empty list means activate was not called or listing failed; there is nothing to process.
    if (m_tables.isEmpty()) {
        Prompt::message(Messages::noTablesToProcess(), Prompt::Kind::Error);
        return false;
    }
    // Copies are captured so the worker thread never reads this object's members.
    const Data::AliasTarget target = m_target;
    const QStringList tables = m_tables;
    const int timeout = m_lockTimeoutMs;
    return begin(
        [target, tables, timeout, operation](const ProgressFn &progress) {
            JobResult r;
            QString error;
            // The connection is opened on the worker thread, because a connection belongs to the
            // thread that opened it. An open failure is reported through run.error.
            auto c = Data::Connection::open(target, QStringLiteral("Tdata_tools-run"), &error, {});
            if (!c)
                r.run.error = error;
            else
                r.run = runMaintenance(*c, operation, tables, progress, timeout);
            return r;
        },
        [this, operation](const JobResult &r) { runFinished(operation, r); });
}

void DataToolsController::runFinished(Operation operation, const JobResult &result)
{
    const RunReport &run = result.run;
    const M::RemovedRecords &removed = run.removed;
    // Removed broken records are reported first, whether or not the run completed.
    if (removed.total() > 0)
        Prompt::message(Messages::brokenRecordsRemoved(removed.headers, removed.lines, removed.goods,
                                                       removed.installments));
    // Completion resets the bar. A failure in a named table leaves the bar and status where they
    // stopped; any other failure shows the step error.
    if (run.completed) {
        Prompt::message(operation == Operation::Pack ? Messages::packDone() : Messages::reindexDone());
        setProgress(0, QString());
    } else if (!run.failedTable.isEmpty()) {
        // The progress bar and the status line keep where it stopped.
        Prompt::message(Messages::tableFailed(Messages::tableFile(run.failedTable), run.error), Prompt::Kind::Error);
    } else {
        Prompt::message(Messages::stepFailed(run.error), Prompt::Kind::Error);
    }
    finish();
}

QString DataToolsController::suggestedBackupName() const
{
    // Stamp of year, month, day, hour and minute, so backups sort by time. The extension is db for
    // SQLite and backup otherwise, and the file goes in the home directory.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
    const QString ext = m_target.engine == Data::Engine::Sqlite ? QStringLiteral("db") : QStringLiteral("backup");
    return QDir::home().filePath(QStringLiteral("velm30-%1.%2").arg(stamp, ext));
}

bool DataToolsController::backup(const QString &file)
{
    // Refused without a message when rights are lacking, when busy, or when no file is given.
    if (!mayBackup() || busy() || file.isEmpty())
        return false;
    // -1 shows the bar as busy for the whole backup.
    setProgress(-1, Messages::backupWorking(file));
    const Data::AliasTarget target = m_target;
    return begin(
        [target, file](const ProgressFn &) {
            JobResult r;
            // Open and backup failures both land in r.error, so an empty error means success.
            auto c = Data::Connection::open(target, QStringLiteral("Tdata_tools-backup"), &r.error, {});
            if (c)
                M::backup(*c, file, &r.error);
            return r;
        },
        [this, file](const JobResult &r) {
            setProgress(0, QString());
            if (r.error.isEmpty())
                Prompt::message(Messages::backupDone(file));
            else
                Prompt::message(Messages::backupFailed(r.error), Prompt::Kind::Error);
            finish();
        });
}

bool DataToolsController::copyToServer(const QString &uri)
{
    // Copying needs restore rights (level 1) and a URI that is not blank after trimming.
    if (!mayRestore() || busy() || uri.trimmed().isEmpty())
        return false;
    // No table name yet; each table's name replaces it as progress arrives.
    setProgress(-1, Messages::copyWorking(QString()));
    const Data::AliasTarget source = m_target;
    const QString location = uri.trimmed();
    return begin(
        [source, location](const ProgressFn &progress) {
            JobResult r;
            auto c = Data::Connection::open(source, QStringLiteral("Tdata_tools-copy"), &r.error, {});
            // When the source cannot be opened, r.copy stays default and the continuation reports
            // r.error.
            if (!c)
                return r;
            r.copy = Data::DatabaseCopy::copy(*c, Data::targetFor(location, Data::AliasTarget::Source::AliasFile),
                                              [&](const QString &table, int index, int count) {
                                                  // Percent is index * 100 / count, so table 3 of 12
                                                  // gives 25. qMax keeps a count of 0 from dividing by
                                                  // zero.
                                                  progress(index * 100 / qMax(1, count), Messages::copyWorking(table));
                                                  return true;
                                              });
            return r;
        },
        [this, location](const JobResult &r) {
            setProgress(0, QString());
            const Data::DatabaseCopy::Result &c = r.copy;
            // The target is rebuilt here only to show its display name in the question.
            const Data::AliasTarget to = Data::targetFor(location, Data::AliasTarget::Source::AliasFile);
            // An error or an incomplete copy fails first. Differences found after copying come
            // next, and only a clean copy asks whether to point this workstation's alias at the
            // server.
            if (!r.error.isEmpty() || !c.copied) {
                Prompt::message(Messages::copyFailed(r.error.isEmpty() ? c.error : r.error), Prompt::Kind::Error);
            } else if (!c.problems.isEmpty()) {
                Prompt::message(Messages::copyDiffers(c.problems), Prompt::Kind::Error);
            } else if (Prompt::question(Messages::copyAliasQuestion(to.display()))) {
                QString error;
                if (Data::DatabaseCopy::pointAliasAt(location, &error))
                    Prompt::message(Messages::copyAliasDone());
                else
                    Prompt::message(Messages::copyFailed(error), Prompt::Kind::Error);
            } else {
                Prompt::message(Messages::copyKeptAlias());
            }
            finish();
        });
}

bool DataToolsController::otherWindowsHoldData() const
{
    // With the default of 0 allowed, any open connection in this process blocks a restore.
    return Data::Connection::openCount() > m_allowedConnections;
}

bool DataToolsController::restore(const QString &file)
{
    if (!mayRestore() || busy() || file.isEmpty())
        return false;
    // Checked before the first job so the user is warned without waiting for the backup check.
    if (otherWindowsHoldData()) {
        Prompt::message(Messages::otherWindowsOpen(), Prompt::Kind::Warning);
        return false;
    }
    setProgress(-1, Messages::restoreChecking(file));
    const Data::AliasTarget target = m_target;
    return begin(
        [target, file](const ProgressFn &) {
            JobResult r;
            // Only the backup check runs on the worker thread; the restore itself waits for
            // confirmation.
            r.check = M::checkBackup(target, file);
            return r;
        },
        [this, file](const JobResult &r) { restoreChecked(file, r); });
}

void DataToolsController::restoreChecked(const QString &file, const JobResult &result)
{
    // Every early exit below calls finish, so idle is always emitted.
    setProgress(0, QString());
    const M::BackupCheck &check = result.check;
    if (!check.error.isEmpty()) {
        Prompt::message(Messages::restoreFailed(check.error), Prompt::Kind::Error);
        finish();
        return;
    }
    if (!check.problems.isEmpty()) {
        Prompt::message(Messages::backupUnfit(file, check.problems), Prompt::Kind::Error);
        finish();
        return;
    }
    // check.written is passed to the question so the user can judge the backup before confirming.
    if (!Prompt::question(Messages::restoreQuestion(file, check.written))) {
        finish();
        return;
    }
    // A window may have been opened while the question was up.
    if (otherWindowsHoldData()) {
        Prompt::message(Messages::otherWindowsOpen(), Prompt::Kind::Warning);
        finish();
        return;
    }
    setProgress(-1, Messages::restoreWorking(file));
    const Data::AliasTarget target = m_target;
    // The name for keeping the current data is computed here, on this thread, and shared by the
    // job and its message.
    const QString keep = M::keepFileFor(target, file, QDateTime::currentDateTime());
    // begin is called inside the first job's continuation, after the constructor's handler has
    // moved m_then out.
    const bool started = begin(
        [target, file, keep](const ProgressFn &) {
            JobResult r;
            r.restore = M::restore(target, file, keep);
            return r;
        },
        [this, file, keep](const JobResult &r) {
            setProgress(0, QString());
            if (r.restore.restored)
                Prompt::message(Messages::restoreDone(file, keep));
            else if (!r.restore.problems.isEmpty())
                Prompt::message(Messages::backupUnfit(file, r.restore.problems), Prompt::Kind::Error);
            else
                Prompt::message(Messages::restoreFailed(r.restore.error), Prompt::Kind::Error);
            finish();
        });
    // If the second job does not start, finish still runs, so the controller does not stay busy
    // and waitIdle returns.
    if (!started)
        finish();
}

} // namespace Tools
