#pragma once

#include <QDir>
#include <QString>

// What the main window and the About window say to the user.
namespace App::Messages {

inline QString fileMissing(const QString &path)
{
    return QStringLiteral("ไม่พบแฟ้ม %1").arg(QDir::toNativeSeparators(path));
}
inline QString pageWindowClose() { return QStringLiteral("ปิด"); }

} // namespace App::Messages
