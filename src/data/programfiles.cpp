#include "data/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Data {

QString programFilesFolder()
{
    const QDir here(QCoreApplication::applicationDirPath());
    // The About text travels with the pages; it marks the folder that holds them.
    const QString marker = QStringLiteral("velmoralc30.txt");
    if (QFileInfo::exists(here.filePath(marker)))
        return here.path();
    const QString installed = QDir::cleanPath(here.filePath(QStringLiteral("../share/velmora")));
    if (QFileInfo::exists(QDir(installed).filePath(marker)))
        return installed;
    return here.path();
}

QString programFile(const QString &relativePath)
{
    return QDir(programFilesFolder()).filePath(relativePath);
}

} // namespace Data
