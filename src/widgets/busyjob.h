#pragma once

#include "data/reporttable.h"

#include <QString>

class QProgressDialog;
class QWidget;

namespace Widgets {

// A long job under the hourglass: after a short while a box shows how far it
// got and offers to stop it. progress() is what the queries call.
class BusyJob
{
public:
    // `unit` names what progress() counts.
    BusyJob(QWidget *owner, const QString &what, const QString &unit = QString());
    ~BusyJob();
    BusyJob(const BusyJob &) = delete;
    BusyJob &operator=(const BusyJob &) = delete;

    Data::Progress progress();
    bool cancelled() const { return m_cancelled; }

private:
    QWidget *m_owner;
    QString m_what;
    QString m_unit;
    QProgressDialog *m_dialog = nullptr;
    bool m_cancelled = false;
    qint64 m_started = 0;
};

} // namespace Widgets
