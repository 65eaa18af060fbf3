#pragma once

#include "data/databasecopy.h"
#include "tools/maintenancerun.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace Tools {

// What a job hands back; each kind of job fills its own part.
struct JobResult
{
    RunReport run;
    Data::Maintenance::BackupCheck check;
    Data::Maintenance::RestoreResult restore;
    Data::DatabaseCopy::Result copy;
    QString error;  // backup, or a connection that could not be opened
};

// Runs one piece of engine work on a thread of its own, so that a single
// long statement (VACUUM of a large file, a dump) leaves the window free to
// repaint and answer. The work opens its own connections there, because a
// connection belongs to the thread that opened it; everything the user sees,
// messages included, stays on the thread that owns this object.
class MaintenanceJob : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<JobResult(const ProgressFn &progress)>;

    explicit MaintenanceJob(QObject *parent = nullptr);
    ~MaintenanceJob() override;  // waits for work under way

    bool running() const { return m_thread != nullptr; }
    // False while another job runs.
    bool start(Work work);
    // Blocks until the job has finished and its signal was delivered.
    void wait();

Q_SIGNALS:
    void progressed(int percent, const QString &status);
    void finished(const Tools::JobResult &result);

private:
    void done();

    QThread *m_thread = nullptr;
    std::shared_ptr<JobResult> m_result;
};

} // namespace Tools

Q_DECLARE_METATYPE(Tools::JobResult)
