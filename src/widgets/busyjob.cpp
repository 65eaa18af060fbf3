/*
 * Holds a wait cursor for the object's lifetime and, through the callback that progress() returns,
 * a cancellable count box that appears only after the job has run for a while. Once the user
 * cancels, the callback keeps returning false. The destructor deletes the box and pops the cursor.
 */
#include "widgets/busyjob.h"

#include "widgets/messages.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>

namespace Widgets {

namespace {
// The progress box appears only for jobs that take longer than this.
constexpr qint64 showAfterMs = 600;
} // namespace

BusyJob::BusyJob(QWidget *owner, const QString &what, const QString &unit)
    : m_owner(owner), m_what(what), m_unit(unit.isEmpty() ? Messages::rowsUnit() : unit)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_started = QDateTime::currentMSecsSinceEpoch();
}

BusyJob::~BusyJob()
{
    delete m_dialog;
    QApplication::restoreOverrideCursor();
}

Data::Progress BusyJob::progress()
{
    // The lambda captures this, so the BusyJob must outlive every call of the returned Progress.
    return [this](int done) {
        if (!m_dialog && QDateTime::currentMSecsSinceEpoch() - m_started >= showAfterMs) {
            // A 0..0 range gives an indefinite bar, so only the label shows the count.
            m_dialog = new QProgressDialog(m_what, Messages::progressCancel(), 0, 0, m_owner);
            m_dialog->setObjectName(QStringLiteral("progressBox"));
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
        }
        if (m_dialog) {
            m_dialog->setLabelText(Messages::progressCount(m_what, done, m_unit));
            // processEvents lets the box paint and receive the Cancel click while the job runs.
            QApplication::processEvents();
            if (m_dialog->wasCanceled())
                m_cancelled = true;
        }
        return !m_cancelled;
    };
}

} // namespace Widgets
