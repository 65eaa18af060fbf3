#pragma once

// A demo database for a benchmark, built once and kept for later runs: a
// temporary SQLite file, or with VELMORA_BENCH_ENGINE=postgres (`make bench
// ENGINE=postgres`) a database of its own on the PostgreSQL server that
// VELMORA_TEST_PG names (scripts/with-postgres.sh starts one).
#include "data/connection.h"
#include "data/schema.h"
#include "data/sql.h"
#include "documents/demodata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

#if defined(Q_OS_UNIX)
#include <time.h>
#else
#include <ctime>
#endif

inline bool benchOnPostgres()
{
    return qEnvironmentVariable("VELMORA_BENCH_ENGINE").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
}

// Every demo fill goes through the document repository, one save per
// document: over a loopback connection a tenth of the documents keeps the
// building within minutes. Benchmarks divide their counts by it.
inline int demoScale() { return benchOnPostgres() ? 10 : 1; }

// The database's name on the server for a file name: velmora-bench-x.db ->
// velmora_bench_x.
inline QString pgDemoName(const QString &fileName)
{
    QString n = fileName;
    n.chop(n.endsWith(QLatin1String(".db")) ? 3 : 0);
    return n.replace(QLatin1Char('-'), QLatin1Char('_'));
}

inline QString pgUriOf(const QString &database)
{
    QUrl url(qEnvironmentVariable("VELMORA_TEST_PG"));
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

// Opens the demo database `fileName`; `build` fills it the first time, on a
// connection of its own (schema and initial records already made), the only
// one allowed to skip waiting for the disk. What is measured runs on the
// program's own connection settings.
inline Data::Connection openBenchDatabase(const QString &fileName,
                                          const std::function<void(const QSqlDatabase &, Data::Engine)> &build)
{
    QString error;
    Data::Connection::Options create;
    create.requireSchema = false;
    create.createFile = true;
    const auto fill = [&](const Data::AliasTarget &target) {
        auto c = Data::Connection::open(target, "bench-build", &error, create);
        if (!c)
            qFatal("open: %s", qPrintable(error));
        if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error))
            qFatal("schema: %s", qPrintable(error));
        if (c->engine() == Data::Engine::Sqlite) {
            QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
            // A million lines outgrow the default page cache many times over.
            QSqlQuery(c->db()).exec("PRAGMA cache_size = -262144");
        }
        else
            QSqlQuery(c->db()).exec("SET synchronous_commit = off");
        build(c->db(), c->engine());
        if (c->engine() == Data::Engine::Postgres)
            QSqlQuery(c->db()).exec("VACUUM ANALYZE");
    };
    Data::AliasTarget target;
    if (benchOnPostgres()) {
        if (qEnvironmentVariableIsEmpty("VELMORA_TEST_PG"))
            qFatal("VELMORA_BENCH_ENGINE=postgres needs VELMORA_TEST_PG: run through scripts/with-postgres.sh");
        const QString name = pgDemoName(fileName);
        target = Data::targetFor(pgUriOf(name), Data::AliasTarget::Source::Environment);
        auto admin = Data::Connection::open(Data::targetFor(pgUriOf(QStringLiteral("postgres")),
                                                            Data::AliasTarget::Source::Environment),
                                            "bench-admin", &error, create);
        if (!admin)
            qFatal("server: %s", qPrintable(error));
        const auto exists = Data::Sql::scalar(admin->db(), "SELECT count(*) FROM pg_database WHERE datname = :n",
                                              {{"n", name}}, &error);
        if (!exists)
            qFatal("server: %s", qPrintable(error));
        if (exists->toInt() == 0) {
            // Filled under another name and renamed when complete, so a
            // build that stopped half way is never taken for a demo.
            const QString building = name + QStringLiteral("_building");
            if (!Data::Sql::exec(admin->db(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building), {}, &error)
                || !Data::Sql::exec(admin->db(), QStringLiteral("CREATE DATABASE %1").arg(building), {}, &error))
                qFatal("server: %s", qPrintable(error));
            fill(Data::targetFor(pgUriOf(building), Data::AliasTarget::Source::Environment));
            if (!Data::Sql::exec(admin->db(), QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name), {},
                                 &error))
                qFatal("server: %s", qPrintable(error));
        }
    } else {
        const QString path = QDir::tempPath() + QLatin1Char('/') + fileName;
        target = Data::targetFor(path, Data::AliasTarget::Source::Environment);
        if (!QFile::exists(path))
            fill(target);
    }
    auto c = Data::Connection::open(target, "bench", &error, Data::Connection::Options{});
    if (!c)
        qFatal("open: %s", qPrintable(error));
    return std::move(*c);
}

// The documents of `options` (their count divided by demoScale()); `more`
// adds what a benchmark needs beyond them, on the building connection.
inline Data::Connection openDemoDatabase(const QString &fileName, Documents::DemoOptions options,
                                         const std::function<void(const QSqlDatabase &, Data::Engine)> &more = {})
{
    options.documents /= demoScale();
    return openBenchDatabase(fileName, [&](const QSqlDatabase &db, Data::Engine engine) {
        const Documents::DemoResult r = Documents::fillDemo(db, engine, options);
        if (!r.ok)
            qFatal("demo: %s", qPrintable(r.error));
        if (more)
            more(db, engine);
    });
}

// Enough stock for the products a benchmark sells over and over, so that no
// save is refused for want of it; run outside the measurements.
inline void restock(const QSqlDatabase &db, const QStringList &codes)
{
    for (const QString &code : codes) {
        QSqlQuery q(db);
        q.prepare("UPDATE Product SET PRO_TOTAL = PRO_TOTAL + 1000000 WHERE PRO_NO = :no");
        q.bindValue(":no", code);
        if (!q.exec())
            qFatal("restock %s failed", qPrintable(code));
    }
}

// CPU time of this thread in seconds: the two sides of an interleaved
// comparison are timed with it, so load on the machine does not shift them.
inline double threadCpuSeconds()
{
#if defined(Q_OS_UNIX)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// A save against its plain inserts, taken in turns within one run and timed
// in this thread's CPU time: save_ms and plain_ms per item, ratio = save /
// plain, wall times beside them. `save` and `plain` are given the turn's
// number. Which side goes first is drawn (the same draws every run): in a
// fixed pattern, the commit that passes SQLite's checkpoint threshold, every
// so many commits, can fall on the same side again and again.
inline void compareInTurns(benchmark::State &state, const std::function<bool(int)> &save,
                           const std::function<bool(int)> &plain, int first = 0)
{
    double saveCpu = 0, plainCpu = 0;
    qint64 saveWall = 0, plainWall = 0;
    QElapsedTimer wall;
    QRandomGenerator order(20250215);
    int n = first;
    for (auto _ : state) {
        const bool saveFirst = order.bounded(2) == 0;
        for (int side = 0; side < 2; ++side) {
            const bool saving = (side == 0) == saveFirst;
            wall.start();
            const double t = threadCpuSeconds();
            if (!(saving ? save(n) : plain(n)))
                state.SkipWithError("save or insert failed");
            (saving ? saveCpu : plainCpu) += threadCpuSeconds() - t;
            (saving ? saveWall : plainWall) += wall.nsecsElapsed();
        }
        ++n;
    }
    const double iterations = double(state.iterations());
    state.counters["save_ms"] = saveCpu * 1000.0 / iterations;
    state.counters["plain_ms"] = plainCpu * 1000.0 / iterations;
    state.counters["ratio"] = plainCpu > 0 ? saveCpu / plainCpu : 0;
    state.counters["save_wall_ms"] = double(saveWall) * 1e-6 / iterations;
    state.counters["plain_wall_ms"] = double(plainWall) * 1e-6 / iterations;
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
