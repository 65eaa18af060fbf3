// Product register on a large data set: 50,000 products and 1,000,000
// document lines in a temporary SQLite file (made once, then reused).
#include "data/namecollation.h"
#include "data/rowcursor.h"
#include "data/schema.h"
#include "registers/record.h"
#include "registers/registerlist.h"
#include "registers/registerstore.h"
#include "registers/stockstore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

// These counts serve both to build the file and, in hasData, to decide whether an existing file
// can be reused.
constexpr int kProducts = 50000;
constexpr int kLines = 1000000;

QString dbPath()
{
    const QString env = qEnvironmentVariable("VELMORA_BENCH_REGISTERS_DB");
    // A file named by VELMORA_BENCH_REGISTERS_DB is used as it stands. Otherwise a fixed name in
    // the temporary directory lets later runs reuse the data.
    return env.isEmpty() ? QDir::temp().filePath(QStringLiteral("velmora-bench-registers.db")) : env;
}

QString code(int i)
{
    // The code is zero-padded to six digits: 42 gives "P000042".
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}

bool exec(QSqlQuery &q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// One row carries the product count and the sum of the three line tables. The file is reused only
// when these are exactly 50,000 and 1,000,000. A failed query, for example on a missing table,
// also means a rebuild.
bool hasData(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM Product), (SELECT COUNT(*) FROM Invoice1)"
                               " + (SELECT COUNT(*) FROM Order1) + (SELECT COUNT(*) FROM Finance1)"))
        || !q.next())
        return false;
    return q.value(0).toInt() == kProducts && q.value(1).toInt() == kLines;
}

bool build(QSqlDatabase &db)
{
    QString error;
    if (!Data::createSchema(db, Data::Engine::Sqlite, &error)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(error));
        return false;
    }
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    db.transaction();
    QRandomGenerator rng(6);
    QSqlQuery p(db);
    p.prepare(QStringLiteral("INSERT INTO Product (PRO_NO, PRO_NAME, PRO_UNIT, PRO_TOTAL, PRO_SPRICE, TAX_RATE, CUT_STOCK)"
                             " VALUES (:no, :name, :unit, :total, :price, 7, '1')"));
    for (int i = 0; i < kProducts; ++i) {
        p.bindValue(QStringLiteral(":no"), code(i));
        // Names carry a random number from 0 to 49,999, so names repeat and their order differs
        // from code order.
        p.bindValue(QStringLiteral(":name"), QStringLiteral("สินค้าทดสอบ %1").arg(rng.bounded(kProducts), 5, 10, QLatin1Char('0')));
        p.bindValue(QStringLiteral(":unit"), QStringLiteral("ชิ้น"));
        p.bindValue(QStringLiteral(":total"), double(rng.bounded(1000)));
        // Prices range from 0 to 2,499.75 in steps of 0.25.
        p.bindValue(QStringLiteral(":price"), double(rng.bounded(10000)) / 4);
        if (!exec(p))
            return false;
    }
    QSqlQuery inv(db), ord(db), fin(db);
    inv.prepare(QStringLiteral("INSERT INTO Invoice1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES (:d, :c, :q, :m)"));
    ord.prepare(QStringLiteral("INSERT INTO Order1 (INV_NO, PRO_NO, PRO_QTY, STK_POST) VALUES (:d, :c, :q, :m)"));
    fin.prepare(QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PQTY, STK_POST) VALUES (:d, :c, :q, :m)"));
    for (int i = 0; i < kLines; ++i) {
        // Out of each ten rows, kinds 0–5 go to Invoice1, 6–8 to Order1, and 9 to Finance1.
        const int kind = i % 10;   // 6 sale lines, 3 purchase lines, 1 hire-purchase item in 10
        QSqlQuery &q = kind < 6 ? inv : kind < 9 ? ord : fin;
        // Sale lines get mark 1, or 0 with a one-in-four chance. Purchase lines get 2, or 0 with
        // the same chance. Finance lines always get 5.
        const int mark = kind < 6 ? (rng.bounded(4) == 0 ? 0 : 1) : kind < 9 ? (rng.bounded(4) == 0 ? 0 : 2) : 5;
        q.bindValue(QStringLiteral(":d"), QStringLiteral("D%1").arg(i, 10, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":c"), code(rng.bounded(kProducts)));
        q.bindValue(QStringLiteral(":q"), double(1 + rng.bounded(5)));
        q.bindValue(QStringLiteral(":m"), double(mark));
        if (!exec(q))
            return false;
    }
    if (!db.commit())
        return false;
    // ANALYZE runs after the commit, so the statistics cover the full data.
    pragma.exec(QStringLiteral("ANALYZE"));
    return true;
}

QSqlDatabase &database()
{
    // Opened once under its own connection name. A missing file, or one whose counts differ from
    // kProducts and kLines, is closed, deleted, reopened empty and rebuilt, with the build time
    // printed. Any open or build failure aborts.
    static QSqlDatabase db = [] {
        // Names in Thai dictionary order, as the program's connections have them.
        Data::RowCursor::watchEngine();
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_registers"));
        d.setDatabaseName(dbPath());
        const bool existed = QFile::exists(dbPath());
        if (!d.open())
            std::abort();
        if (!existed || !hasData(d)) {
            d.close();
            QFile::remove(dbPath());
            d.open();
            QElapsedTimer t;
            t.start();
            if (!build(d))
                std::abort();
            std::fprintf(stderr, "built %s in %.1f s\n", qPrintable(dbPath()), t.elapsed() / 1000.0);
        }
        // The name collation is prepared in every case, whether the data was just built or reused.
        Data::prepareNameCollation(d);
        return d;
    }();
    return db;
}

void BM_ProductRegisterOpenAndSearch(benchmark::State &state)
{
    // The store is made once per benchmark run. Each iteration repeats the opening sequence: last
    // record, seek by name, the rows around the found record, then seek by code.
    Registers::RegisterStore store(database(), Registers::productTable());
    using O = Registers::RegisterStore::Order;
    for (auto _ : state) {
        // Opening shows the last product; the search panel then follows typing.
        const auto last = store.last();
        const auto byName = store.seek(O::Name, QStringLiteral("สินค้าทดสอบ 250"));
        // The found record is dereferenced directly; the data built above contains names beginning
        // with this text.
        const auto grid = store.around(O::Name, *byName.record, 5, 15);
        const auto byCode = store.seek(O::Code, QStringLiteral("P0312"));
        benchmark::DoNotOptimize(last.record);
        benchmark::DoNotOptimize(grid.rows.size());
        benchmark::DoNotOptimize(byCode.record);
    }
}
BENCHMARK(BM_ProductRegisterOpenAndSearch)->Unit(benchmark::kMicrosecond);

// The search panel as one keystroke leaves it: the whole register listed by
// name, positioned on the record found, with the page in sight read.
void BM_SearchListOnRecord(benchmark::State &state)
{
    Registers::RegisterStore store(database(), Registers::productTable());
    Registers::RegisterListModel list({QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME")}, {});
    // The record is found once, outside the loop. Each iteration reloads the whole list on it,
    // finds its row, and reads column 1 of the row 20 further down.
    const auto found = store.seek(Registers::RegisterStore::Order::Name, QStringLiteral("สินค้าทดสอบ 250"));
    for (auto _ : state) {
        list.reload(&store, Registers::RegisterStore::Order::Name, found.record);
        const int row = list.rowOf(*found.record);
        benchmark::DoNotOptimize(list.data(list.index(row + 20, 1)));
    }
}
BENCHMARK(BM_SearchListOnRecord)->Unit(benchmark::kMicrosecond);

void BM_OnHandOneProduct(benchmark::State &state)
{
    Registers::StockStore stock(database());
    // The fixed seed 1 asks for the same sequence of product codes on each run.
    QRandomGenerator rng(1);
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(stock.onHand(code(rng.bounded(kProducts)), &error));
}
BENCHMARK(BM_OnHandOneProduct)->Unit(benchmark::kMicrosecond);

void BM_OnHandAllProducts(benchmark::State &state)
{
    Registers::StockStore stock(database());
    QString error;
    for (auto _ : state) {
        const auto rows = stock.onHandAll(&error);
        // The list must hold exactly one row per product. A failure or any other count marks the
        // run skipped.
        if (!rows || rows->size() != kProducts)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_OnHandAllProducts)->Unit(benchmark::kMillisecond);

// The same grouped statement typed into the sqlite3 shell, for comparison.
void reportShellTime()
{
    // database() runs first, so the file exists and holds its data before the shell opens it.
    database();
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {dbPath()});
    if (!shell.waitForStarted()) {
        std::fprintf(stderr, "sqlite3 shell not found; no comparison\n");
        return;
    }
    const QString sql = Registers::StockStore::onHandListSql();
    // The output is sent to /dev/null so that only the timer lines are printed. The statement is
    // then run five times.
    QByteArray script = ".output /dev/null\n.timer on\n";
    for (int i = 0; i < 5; ++i)
        script += sql.toUtf8() + ";\n";
    shell.write(script);
    shell.closeWriteChannel();
    // The wait is capped at 600,000 ms, ten minutes.
    shell.waitForFinished(600000);
    const QString out = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    QRegularExpression re(QStringLiteral("Run Time: real ([0-9.]+)"));
    // The smallest "real" time, in seconds, across the timer lines is kept. If no line matches,
    // best stays at 1e9.
    double best = 1e9;
    for (auto it = re.globalMatch(out); it.hasNext();)
        best = std::min(best, it.next().captured(1).toDouble());
    std::fprintf(stderr, "sqlite3 shell, same grouped statement: best of 5 = %.1f ms\n", best * 1000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The shell comparison is printed to stderr before Google Benchmark parses its arguments and
    // runs.
    reportShellTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
