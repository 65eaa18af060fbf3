#pragma once

#include "data/connection.h"
#include "tools/maintenancejob.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace Tools {

// The maintenance window without widgets: the table list, the progress
// value and status line, Pack, Reindex, backup and restore. Engine work runs
// in a MaintenanceJob; every message and question goes through the prompt
// seam on the caller's thread. Tests drive it and wait for idle().
class DataToolsController : public QObject
{
    Q_OBJECT
public:
    explicit DataToolsController(const Data::AliasTarget &target, QObject *parent = nullptr);

    // Reads the table list once; later calls do nothing. The list stays
    // empty when the engine fails, after a message.
    void activate();
    QStringList tables() const { return m_tables; }

    // -1 while work of unknown length runs (the bar shows it is busy).
    int progress() const { return m_progress; }
    QString status() const { return m_status; }
    bool busy() const { return m_inFlow || m_job.running(); }
    // Rights by user level: backing up needs a login, restoring an
    // administrator, because it replaces every account too.
    void setUserLevel(int level) { m_level = level; Q_EMIT changed(); }
    bool mayBackup() const { return m_level >= 1 && m_level <= 5; }
    bool mayRestore() const { return m_level == 1; }

    // How many connections of this process other windows may hold while a
    // restore starts (the test fixture keeps one of its own).
    void setForeignConnectionsAllowed(int n) { m_allowedConnections = n; }
    // How long a table held by someone else is waited for.
    void setLockTimeout(int milliseconds) { m_lockTimeoutMs = milliseconds; }

    // Each starts the work and returns at once (false when refused or busy);
    // idle() follows when everything, messages included, is over.
    bool pack();
    bool reindex();
    bool backup(const QString &file);
    bool restore(const QString &file);
    // Copies everything into the empty PostgreSQL database at uri and, when
    // the copy checks out and the user agrees, points this workstation there.
    // An administrator's task, as restoring is.
    bool copyToServer(const QString &uri);

    // Blocks, with the event loop turning, until the controller is idle.
    void waitIdle();

    // A suggested name for a new backup file.
    QString suggestedBackupName() const;

Q_SIGNALS:
    void changed();  // progress, status, busy or rights
    void idle();

private:
    bool begin(MaintenanceJob::Work work, std::function<void(const JobResult &)> then);
    bool startRun(Operation operation);
    void runFinished(Operation operation, const JobResult &result);
    void restoreChecked(const QString &file, const JobResult &result);
    bool otherWindowsHoldData() const;
    void setProgress(int percent, const QString &status);
    void finish();

    Data::AliasTarget m_target;
    MaintenanceJob m_job;
    std::function<void(const JobResult &)> m_then;
    QStringList m_tables;
    bool m_activated = false;
    int m_progress = 0;
    QString m_status;
    int m_level = 0;
    int m_allowedConnections = 0;
    int m_lockTimeoutMs = 5000;
    bool m_inFlow = false;
};

} // namespace Tools
