/*
 * Implements MaintenanceJob. start runs the work function on a new QThread, which writes its
 * result into a shared JobResult, and progress calls are queued back to this object's thread. When
 * the thread ends, done runs queued on this object's thread: it joins and deletes the thread, then
 * emits finished with a copy of the result. A job counts as running until done clears m_thread, so
 * start refuses a second job until then.
 */
#include "tools/maintenancejob.h"

#include <QEventLoop>
#include <QPointer>

namespace Tools {

MaintenanceJob::MaintenanceJob(QObject *parent) : QObject(parent)
{
    // Registration lets JobResult travel through queued signal connections.
    qRegisterMetaType<Tools::JobResult>();
}

MaintenanceJob::~MaintenanceJob()
{
    // The destructor blocks until a running job's work returns before deleting the thread.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool MaintenanceJob::start(Work work)
{
    if (m_thread)
        return false;
    // Each start gets a fresh result. The thread writes through its own shared pointer.
    m_result = std::make_shared<JobResult>();
    // QPointer drops progress that arrives after this object has been destroyed.
    QPointer<MaintenanceJob> self(this);
    auto result = m_result;
    m_thread = QThread::create([work = std::move(work), result, self, this] {
        const ProgressFn progress = [self, this](int percent, const QString &status) {
            // Queued: the receiver lives on the window's thread.
            QMetaObject::invokeMethod(this, [self, percent, status] {
                if (self)
                    Q_EMIT self->progressed(percent, status);
            }, Qt::QueuedConnection);
        };
        // A std::exception from the work becomes error text; the default-made result is kept
        // otherwise.
        try {
            *result = work(progress);
        } catch (const std::exception &e) {
            result->error = QString::fromLocal8Bit(e.what());
        }
    });
    // Queued, so done runs on this object's thread rather than on the ending thread.
    connect(m_thread, &QThread::finished, this, &MaintenanceJob::done, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void MaintenanceJob::wait()
{
    if (!m_thread)
        return;
    QEventLoop loop;
    // The nested loop quits when finished is delivered.
    connect(this, &MaintenanceJob::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
}

void MaintenanceJob::done()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The result is copied before the shared pointer is released and the signal is emitted.
    const JobResult result = *m_result;
    m_result.reset();
    Q_EMIT finished(result);
}

} // namespace Tools
