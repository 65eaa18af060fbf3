#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// velmora-admin run on an alias, as a user runs it. The test target defines
// VELMORA_ADMIN as the program's path.
struct AdminRun
{
    int code = -1;      // -1 when it crashed or did not finish
    QByteArray bytes;   // standard output as written
    QString out, err;
};

// `input` is what the program reads on its standard input.
inline AdminRun runAdmin(const QString &alias, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELM30"), alias);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_ADMIN), args);
    p.write(input);
    p.closeWriteChannel();
    AdminRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.bytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.bytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
