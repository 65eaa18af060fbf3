// Product reports on a demo database of 50,000 products and 250,000
// documents (about 1,000,000 lines), built once into a temporary SQLite
// file. VELMORA_BENCH_LISTREPORTS_DB names another alias (a file or a
// postgresql:// URI) that `velmora-admin demo` filled.
//
// The *AgainstShell benchmarks measure the same statements typed into the
// engine's shell in turns with the program (see compareWithShell). With
// --write-sql DIR the statements are written out, and beside them the plain
// grouped statements (no bill discount, no rounding) for comparison.
#include "data/connection.h"
#include "demodatabase.h"
#include "reports/productreportstore.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace Reports;

namespace {

// Opens the database on the first call and keeps it for the whole process in a function-local
// static. When VELMORA_BENCH_LISTREPORTS_DB is empty, it builds the demo with 250,000 documents
// and 50,000 products. Otherwise it opens the alias the variable names. A failed open ends the
// process through qFatal, because no benchmark here can run without data.
Data::Connection &connection()
{
    static std::optional<Data::Connection> conn = [] {
        const QString given = qEnvironmentVariable("VELMORA_BENCH_LISTREPORTS_DB");
        if (given.isEmpty()) {
            Documents::DemoOptions o;
            o.documents = 250000;
            o.products = 50000;
            // The result is wrapped in std::optional so that both branches of the lambda return
            // the same type as `c` below.
            return std::optional<Data::Connection>(openDemoDatabase(QStringLiteral("velmora-bench-listreports.db"), o));
        }
        QString error;
        auto c = Data::Connection::open(Data::targetFor(given, Data::AliasTarget::Source::Environment), "bench", &error,
                                        {});
        if (!c)
            qFatal("open: %s", qPrintable(error));
        return c;
    }();
    return *conn;
}

// The store is built once over the shared connection, on the first call. By then main has already
// called connection() through its warm-up lambda.
const ProductReportStore &store()
{
    static ProductReportStore s(connection());
    return s;
}

void BM_BestSelling(benchmark::State &state)
{
    // The benchmark is registered with Arg(0) and Arg(1): 0 ranks by quantity and any other value
    // ranks by value.
    const RankingBy by = state.range(0) ? RankingBy::Value : RankingBy::Quantity;
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        // `error` is fresh in each iteration. A failure marks the run skipped, and `rows` keeps
        // the count from the last successful call for the counter.
        const auto r = store().ranking(RankingKind::Sold, by, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BestSelling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReorderPoint(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        const auto r = store().reorder(ProductOrder::Code, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReorderPoint)->Unit(benchmark::kMillisecond);

void BM_CostAnalysis(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        const auto r = store().costAnalysis(ProductOrder::Name, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CostAnalysis)->Unit(benchmark::kMillisecond);

void BM_ProductSearchAll(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        // An empty search text with ProductSearchKind::All lists the stock of every product,
        // ordered by name.
        const auto r = store().productStock(ProductSearchKind::All, QString(), ProductOrder::Name, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ProductSearchAll)->Unit(benchmark::kMillisecond);

QString databaseAlias()
{
    // Passes the same file name and environment variable that connection() uses, so the shell side
    // and the program side name the same database.
    return benchAlias(QStringLiteral("velmora-bench-listreports.db"), "VELMORA_BENCH_LISTREPORTS_DB");
}

void BM_BestSellingAgainstShell(benchmark::State &state)
{
    const RankingBy by = state.range(0) ? RankingBy::Value : RankingBy::Quantity;
    // The ranking statements are joined with ";\n" and a final ";\n" is appended, so every
    // statement, the last one included, is terminated when the shell reads it. The lambda runs the
    // program's own ranking and reports only whether it succeeded.
    compareWithShell(state, databaseAlias(),
                     ProductReportStore::rankingSql(RankingKind::Sold).join(QStringLiteral(";\n")) + QStringLiteral(";\n"),
                     [by](QString *error) { return store().ranking(RankingKind::Sold, by, error).has_value(); });
}
// A fixed count of 5 iterations for each of the two Args, because every iteration runs both the
// shell and the program.
BENCHMARK(BM_BestSellingAgainstShell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReorderPointAgainstShell(benchmark::State &state)
{
    // The reorder statement is a single string, so only the closing ";\n" is added.
    compareWithShell(state, databaseAlias(), ProductReportStore::reorderSql(ProductOrder::Code) + QStringLiteral(";\n"),
                     [](QString *error) { return store().reorder(ProductOrder::Code, error).has_value(); });
}
BENCHMARK(BM_ReorderPointAgainstShell)->Unit(benchmark::kMillisecond)->Iterations(11);

// The plain grouping of the sale lines, as one would type it first.
const char *kPlainBestSelling = "SELECT PRO_NO, PRO_NAME, COUNT(*), SUM(PRICE), SUM(PRO_QTY) AS QTY FROM Invoice1 "
                                "GROUP BY PRO_NO, PRO_NAME ORDER BY QTY DESC";
// The stock rule over every product with a sum per line table, unfiltered.
const char *kPlainReorder =
    "SELECT p.PRO_NO, p.PRO_NAME, p.PRO_RORDER, p.PRO_TOTAL + COALESCE(o.q, 0) - COALESCE(i.q, 0) - COALESCE(f.q, 0) "
    "AS ON_HAND FROM Product p "
    "LEFT JOIN (SELECT PRO_NO, SUM(PRO_QTY) AS q FROM Order1 WHERE STK_POST = 2 GROUP BY PRO_NO) o ON o.PRO_NO = p.PRO_NO "
    "LEFT JOIN (SELECT PRO_NO, SUM(PRO_QTY) AS q FROM Invoice1 WHERE STK_POST = 1 GROUP BY PRO_NO) i ON i.PRO_NO = p.PRO_NO "
    "LEFT JOIN (SELECT FIN_PNO, SUM(FIN_PQTY) AS q FROM Finance1 WHERE STK_POST = 5 GROUP BY FIN_PNO) f "
    "ON f.FIN_PNO = p.PRO_NO WHERE p.PRO_TOTAL + COALESCE(o.q, 0) - COALESCE(i.q, 0) - COALESCE(f.q, 0) < p.PRO_RORDER "
    "ORDER BY p.PRO_NO";

// Writes four files into `dir`: the program's two statements and the two plain statements. Each is
// written as UTF-8 text ending in ";\n". Failing to open or write any file ends the process
// through qFatal, naming that file.
void writeSql(const QString &dir)
{
    const QList<std::pair<const char *, QString>> files{
        {"best-selling.sql", ProductReportStore::rankingSql(RankingKind::Sold).join(QStringLiteral(";\n"))},
        {"reorder-point.sql", ProductReportStore::reorderSql(ProductOrder::Code)},
        {"best-selling-plain.sql", QString::fromLatin1(kPlainBestSelling)},
        {"reorder-point-plain.sql", QString::fromLatin1(kPlainReorder)},
    };
    for (const auto &[name, sql] : files) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write((sql + QStringLiteral(";\n")).toUtf8()) < 0)
            qFatal("cannot write %s", name);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The warm-up lambda calls connection() so that the demo file is built or opened before
    // anything is timed. writeSql is handed over as the action for writing the statements out.
    return shellComparedBenchmarkMain(argc, argv, [] { connection(); }, writeSql);
}
