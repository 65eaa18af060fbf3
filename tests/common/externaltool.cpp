/*
 * Finds each reader program on PATH or stops the run, runs it with a one-minute limit, and lets
 * decodeSymbols hand zbarimg a PNG saved in a temporary folder, whose quiet output gives one
 * symbol per line.
 */
#include "externaltool.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString findTool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        qFatal("%s is missing: install poppler-utils and zbar-tools (scripts/install-deps.sh)", name);
    return path;
}

QString runTool(const char *name, const QStringList &args)
{
    QProcess p;
    p.start(findTool(name), args);
    // A timeout gives an empty string, which callers see as nothing read.
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList decodeSymbols(const QImage &image)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("symbols.png"));
    if (!image.save(png))
        return {};
    return runTool("zbarimg", {QStringLiteral("-q"), png}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
