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
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>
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
                           const std::function<bool(int)> &plain, int first = 0,
                           const std::function<bool(int)> &beforeSave = {})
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
            if (saving && beforeSave && !beforeSave(n))
                state.SkipWithError("the work before the save failed");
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

// The alias a benchmark's demo database `fileName` is opened by, or the one
// the environment variable `given` names.
inline QString benchAlias(const QString &fileName, const char *given)
{
    const QString named = qEnvironmentVariable(given);
    if (!named.isEmpty())
        return named;
    if (benchOnPostgres())
        return pgUriOf(pgDemoName(fileName));
    return QDir::tempPath() + QLatin1Char('/') + fileName;
}

// The statements of `sqlFile` typed into the engine's own shell, run twice in
// one session so that its cache is as warm as the program's; the second run's
// time in milliseconds, as the shell's own timer gives it: CPU (user and
// system) of `sqlite3`, wall time of `psql`. Rows go to the null device.
inline std::optional<double> shellMs(const QString &alias, const QString &sqlFile, QString *error)
{
    QFile f(sqlFile);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + sqlFile;
        return std::nullopt;
    }
    const qsizetype statements = f.readAll().count(";\n");
    const bool pg = alias.startsWith(QLatin1String("postgres"));
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    const QString out = QProcess::nullDevice();
    if (pg)
        shell.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), alias, QStringLiteral("-c"),
                                             QStringLiteral("\\timing on"), QStringLiteral("-f"), sqlFile,
                                             QStringLiteral("-f"), sqlFile, QStringLiteral("-o"), out});
    else
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-cmd"), QStringLiteral(".timer on"), QStringLiteral("-cmd"),
                     QStringLiteral(".output ") + out, alias, QStringLiteral(".read ") + sqlFile,
                     QStringLiteral(".read ") + sqlFile});
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
        *error = QString::fromUtf8(shell.readAll()).left(300);
        return std::nullopt;
    }
    // psql: "Time: 12.345 ms"; sqlite3: "Run Time: real R user U sys S".
    QList<double> times;
    for (const QByteArray &line : shell.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (pg && w.size() >= 2 && w.at(0) == "Time:")
            times.append(w.at(1).toDouble());
        else if (!pg && w.size() >= 8 && w.at(0) == "Run" && w.at(1) == "Time:")
            times.append((w.at(5).toDouble() + w.at(7).toDouble()) * 1000.0);
    }
    if (statements == 0 || times.size() < 2 * statements) {
        *error = QStringLiteral("the shell gave no timing");
        return std::nullopt;
    }
    double ms = 0;
    for (qsizetype i = times.size() - statements; i < times.size(); ++i)
        ms += times.at(i);
    return ms;
}

// A report against the very statements it runs typed into the engine's
// shell, taken in turns within one run (which goes first alternates), so
// that load on the machine weighs on both alike; each side runs twice in
// its turn and the second run is timed: program_ms and shell_ms are the
// medians of the turns and ratio = program / shell. CPU time on SQLite
// (this thread's; the shell's own timer), wall time on PostgreSQL, where the
// server does the work for both. `sql` is the statements' text, each ending in ";\n".
inline void compareWithShell(benchmark::State &state, const QString &alias, const QString &sql,
                             const std::function<bool(QString *)> &report)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.sql"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(sql.toUtf8()) < 0) {
        state.SkipWithError("cannot write the statements");
        return;
    }
    f.close();
    const bool pg = benchOnPostgres();
    std::vector<double> program, shell;
    int n = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            QString error;
            if ((side == 0) == (n % 2 == 0)) {
                // Run twice and the second timed, as the shell's session is.
                if (!report(&error))
                    state.SkipWithError(qPrintable(error));
                QElapsedTimer wall;
                wall.start();
                const double cpu = threadCpuSeconds();
                if (!report(&error))
                    state.SkipWithError(qPrintable(error));
                program.push_back(pg ? double(wall.nsecsElapsed()) * 1e-6 : (threadCpuSeconds() - cpu) * 1000.0);
            } else if (const auto ms = shellMs(alias, file, &error)) {
                shell.push_back(*ms);
            } else {
                state.SkipWithError(qPrintable(error));
            }
        }
        ++n;
    }
    // Medians: a turn that a burst of other work fell on moves neither side.
    const auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    const double programMs = median(program), shellMsMedian = median(shell);
    state.counters["program_ms"] = programMs;
    state.counters["shell_ms"] = shellMsMedian;
    state.counters["ratio"] = shellMsMedian > 0 ? programMs / shellMsMedian : 0;
}

// main() of a benchmark whose statements are also typed into the engine's
// shell: with --write-sql DIR it writes them there instead of measuring, to
// be read or run by hand.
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
