// Database maintenance on a demo database of 200,000 documents (1,000,000
// lines), built once into a temporary SQLite file: Pack, Reindex, backup,
// the check of a backup and a full restore.
#include "demodatabase.h"

#include "data/connection.h"
#include "data/maintenance.h"
#include "tools/maintenancerun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// Both paths sit in the system temporary directory and are computed once, at static
// initialisation.
const QString kPath = QDir::tempPath() + QStringLiteral("/velmora-bench-maintenance.db");
const QString kBackup = QDir::tempPath() + QStringLiteral("/velmora-bench-maintenance.backup");

Data::AliasTarget target()
{
    // A fresh target is built from kPath on every call; the connections, the backup check and the
    // restore all take it.
    return Data::targetFor(kPath, Data::AliasTarget::Source::Environment);
}

// Builds the demo database at most once per process: the static bool's initialiser runs only on
// the first call. With 200,000 documents of exactly 5 lines each, it makes the 1,000,000 lines the
// header mentions, over 5,000 products.
void prepare()
{
    static const bool done = [] {
        Documents::DemoOptions o;
        o.documents = 200000;
        o.linesMin = o.linesMax = 5;
        // The whole share goes to the first mode and none to the other three.
        o.modeShares = {1.0, 0, 0, 0};
        o.products = 5000;
        // Built once, then closed: restore wants the file to itself.
        openDemoDatabase(QFileInfo(kPath).fileName(), o);
        return true;
    }();
    (void)done;
}

// Opens its own connection and reads the table list once, outside the timed loop. Each iteration
// then runs the whole operation over those tables, with a progress callback that does nothing. The
// MB counter is the file size after the last iteration.
void run(benchmark::State &state, Tools::Operation operation)
{
    prepare();
    QString error;
    auto c = Data::Connection::open(target(), "bench", &error, {});
    if (!c)
        qFatal("open: %s", qPrintable(error));
    const QStringList tables = Data::Maintenance::tableNames(*c, &error);
    for (auto _ : state) {
        const Tools::RunReport r = Tools::runMaintenance(*c, operation, tables, [](int, const QString &) {});
        if (!r.completed)
            state.SkipWithError(qPrintable(r.error));
    }
    state.counters["MB"] = double(QFileInfo(kPath).size()) / 1e6;
}

void BM_Pack(benchmark::State &state) { run(state, Tools::Operation::Pack); }
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Reindex(benchmark::State &state) { run(state, Tools::Operation::Reindex); }
BENCHMARK(BM_Reindex)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Backup(benchmark::State &state)
{
    prepare();
    QString error;
    auto c = Data::Connection::open(target(), "bench", &error, {});
    for (auto _ : state) {
        // Any backup left by an earlier iteration or run is removed first, so each timed backup
        // starts without the file.
        QFile::remove(kBackup);
        if (!Data::Maintenance::backup(*c, kBackup, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CheckBackup(benchmark::State &state)
{
    prepare();
    // When no backup file exists, one is made before the loop, so its cost is not timed. This
    // happens, for example, when this benchmark runs alone under a filter.
    if (!QFile::exists(kBackup)) {
        QString error;
        auto c = Data::Connection::open(target(), "bench", &error, {});
        Data::Maintenance::backup(*c, kBackup, &error);
    }
    for (auto _ : state) {
        const auto r = Data::Maintenance::checkBackup(target(), kBackup);
        if (!r.fit())
            state.SkipWithError(qPrintable(r.error + r.problems.join(' ')));
    }
}
BENCHMARK(BM_CheckBackup)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Restore(benchmark::State &state)
{
    prepare();
    for (auto _ : state) {
        // The keep-file name depends on the current time and is not part of the restore, so timing
        // is paused while it is computed.
        state.PauseTiming();
        const QString keep = Data::Maintenance::keepFileFor(target(), kBackup, QDateTime::currentDateTime());
        state.ResumeTiming();
        const auto r = Data::Maintenance::restore(target(), kBackup, keep);
        if (!r.restored)
            state.SkipWithError(qPrintable(r.error + r.problems.join(' ')));
        // The keep file is removed with timing paused, so only the restore itself is measured and
        // the next iteration starts without it.
        state.PauseTiming();
        QFile::remove(keep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
