#pragma once

// A demo database for a benchmark, built once into a temporary SQLite file
// and kept there for later runs.
#include "data/connection.h"
#include "data/schema.h"
#include "documents/demodata.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

// Built on a connection of its own, the only one allowed to skip waiting for
// the disk; what is measured runs on the program's own connection settings.
// `more` adds what a benchmark needs beyond the documents, on the building
// connection.
inline Data::Connection openDemoDatabase(const QString &fileName, const Documents::DemoOptions &options,
                                         const std::function<void(const QSqlDatabase &, Data::Engine)> &more = {})
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + fileName;
    const Data::AliasTarget target = Data::targetFor(path, Data::AliasTarget::Source::Environment);
    QString error;
    if (!QFile::exists(path)) {
        Data::Connection::Options create;
        create.requireSchema = false;
        create.createFile = true;
        auto c = Data::Connection::open(target, "bench-build", &error, create);
        if (!c)
            qFatal("open: %s", qPrintable(error));
        if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error))
            qFatal("schema: %s", qPrintable(error));
        QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
        const Documents::DemoResult r = Documents::fillDemo(c->db(), c->engine(), options);
        if (!r.ok)
            qFatal("demo: %s", qPrintable(r.error));
        if (more)
            more(c->db(), c->engine());
    }
    auto c = Data::Connection::open(target, "bench", &error, Data::Connection::Options{});
    if (!c)
        qFatal("open: %s", qPrintable(error));
    return std::move(*c);
}

// main() of a benchmark whose statements bench/report_shell_timing.sh also
// times: with --write-sql DIR it writes them there instead of measuring.
// `open` builds or opens the database first, outside the measurements.
inline int shellComparedBenchmarkMain(int argc, char **argv, const std::function<void()> &open,
                                      const std::function<void(const QString &)> &writeSql)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int w = int(args.indexOf(QStringLiteral("--write-sql")));
    if (w > 0 && w + 1 < args.size()) {
        open();
        writeSql(args.at(w + 1));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    open();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
