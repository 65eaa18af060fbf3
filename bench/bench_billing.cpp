// Billing windows on a demo database of 200,000 sale and purchase documents,
// built once into a temporary SQLite file: a month's notes listed, one note
// opened, a note's state saved.
#include "billing/billingcontroller.h"
#include "billing/billingstore.h"
#include "data/connection.h"
#include "data/schema.h"
#include "documents/demodata.h"
#include "text/thaitext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Billing;

namespace {

const QString kPath = QDir::tempPath() + QStringLiteral("/velmora-bench-billing.db");

Data::Connection &connection()
{
    static std::optional<Data::Connection> conn = [] {
        QString error;
        const bool fresh = !QFile::exists(kPath);
        Data::Connection::Options options;
        options.requireSchema = !fresh;
        options.createFile = true;
        auto c = Data::Connection::open(Data::targetFor(kPath, Data::AliasTarget::Source::Environment), "bench",
                                        &error, options);
        if (!c)
            qFatal("open: %s", qPrintable(error));
        if (fresh) {
            if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error))
                qFatal("schema: %s", qPrintable(error));
            QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
            Documents::DemoOptions o;
            o.documents = 200000;
            o.linesMin = o.linesMax = 1;
            o.products = 2000;
            const Documents::DemoResult r = Documents::fillDemo(c->db(), c->engine(), o);
            if (!r.ok)
                qFatal("demo: %s", qPrintable(r.error));
        }
        QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
        return c;
    }();
    return *conn;
}

BillingStore &store()
{
    static BillingStore s(connection().db(), connection().engine());
    return s;
}

NoteFilter salesMonth()
{
    NoteFilter f;
    f.fromDate = Text::MonthStart(6, 2565);
    f.toDate = Text::MonthEnd(6, 2565);
    f.status = 0;
    return f;
}

void BM_ListSalesMonth(benchmark::State &state)
{
    const NoteFilter f = salesMonth();
    QString error;
    for (auto _ : state) {
        const auto list = store().loadNotes(f, &error);
        if (!list)
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListSalesMonth)->Unit(benchmark::kMillisecond);

void BM_ListReceivedMonth(benchmark::State &state)
{
    NoteFilter f;
    f.side = Side::Purchases;
    f.month = 6;
    f.year = 2565;
    QString error;
    for (auto _ : state) {
        const auto list = store().loadNotes(f, &error);
        if (!list)
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListReceivedMonth)->Unit(benchmark::kMillisecond);

void BM_OpenNote(benchmark::State &state)
{
    const NoteFilter f = salesMonth();
    QString error;
    const auto list = store().loadNotes(f, &error);
    if (!list || list->rows.isEmpty()) {
        state.SkipWithError("no notes");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(store().loadNote(f, list->rows.first(), &error));
}
BENCHMARK(BM_OpenNote)->Unit(benchmark::kMillisecond);

void BM_SaveNoteState(benchmark::State &state)
{
    const NoteFilter f = salesMonth();
    QString error;
    const auto list = store().loadNotes(f, &error);
    if (!list || list->rows.isEmpty()) {
        state.SkipWithError("no notes");
        return;
    }
    const auto note = store().loadNote(f, list->rows.first(), &error);
    PaymentRecord p;
    p.cash = note->total;
    for (auto _ : state) {
        // Back to 0 each time so the note stays where the list found it.
        if (!store().saveNote(Side::Sales, *note, 2, p, QStringLiteral("01/07/2565"), &error)
            || !store().saveNote(Side::Sales, *note, 0, p, QStringLiteral("01/07/2565"), &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_SaveNoteState)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    connection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
