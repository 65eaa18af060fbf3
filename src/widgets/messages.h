#pragma once

#include <QString>

// Texts of the widgets every area shares.
namespace Widgets::Messages {

inline QString progressCancel() { return QStringLiteral("ยกเลิก"); }
inline QString rowsUnit() { return QStringLiteral("รายการ"); }
inline QString progressCount(const QString &what, int done, const QString &unit)
{
    return QStringLiteral("%1 %2 %3").arg(what).arg(done).arg(unit);
}

} // namespace Widgets::Messages
