// Billing windows on a demo database of 200,000 sale and purchase documents,
// built once into a temporary SQLite file: a month's notes listed, one note
// opened, a note's state saved.
#include "billing/billingcontroller.h"
#include "billing/billingstore.h"
#include "demodatabase.h"
#include "data/connection.h"
#include "text/thaitext.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Billing;

namespace {

// Builds the demo database on the first call only, then hands every later caller that same
// connection.
Data::Connection &connection()
{
    static Data::Connection conn = [] {
        Documents::DemoOptions o;
        o.documents = 200000;
        o.linesMin = o.linesMax = 1;
        o.products = 2000;
        return openDemoDatabase(QStringLiteral("velmora-bench-billing.db"), o);
    }();
    return conn;
}

BillingStore &store()
{
    // Created on first use over the shared connection's database and engine, so all three
    // benchmarks read and write through one store.
    static BillingStore s(connection().db(), connection().engine());
    return s;
}

NoteFilter salesMonth()
{
    NoteFilter f;
    f.fromDate = Text::MonthStart(6, 2565);
    f.toDate = Text::MonthEnd(6, 2565);
    // Status 0 is the state that BM_SaveNoteState puts back after each iteration, so the note it
    // saves stays in this list.
    f.status = 0;
    return f;
}

NoteFilter receivedMonth()
{
    NoteFilter f;
    // The purchase side names its month by number and year, not by date bounds.
    f.side = Side::Purchases;
    f.month = 6;
    f.year = 2565;
    return f;
}

// Argument 0: a month of billing notes; 1: a month of received bills.
void BM_ListMonth(benchmark::State &state)
{
    const NoteFilter f = state.range(0) == 0 ? salesMonth() : receivedMonth();
    QString error;
    for (auto _ : state) {
        const auto list = store().loadNotes(f, &error);
        // A failed load marks the run as skipped and shows the store's error text.
        if (!list)
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenNote(benchmark::State &state)
{
    const NoteFilter f = salesMonth();
    QString error;
    // The list is loaded once, before the timed loop, so only loadNote of its first row is
    // measured.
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
    // A cash payment of the note's whole total goes with each save.
    p.cash = note->total;
    // Each timed iteration counts two saves, one to state 2 and one back to 0.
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
    // Builds the demo database before any benchmark starts, so the build falls outside every
    // timing.
    connection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
