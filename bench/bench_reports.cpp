// Reports on a demo database of 250,000 documents (about 1,000,000 lines),
// built once into a temporary SQLite file, with 3,000 VAT hire-purchase
// contracts and 36,000 receipts added. VELMORA_BENCH_REPORTS_DB names another
// alias (a file or a postgresql:// URI) that `velmora-admin demo --documents
// 250000` filled; the receipted contracts are added when it has none.
//
// The *AgainstShell benchmarks measure the same statements typed into the
// engine's shell in turns with the program (see compareWithShell).
#include "data/connection.h"
#include "data/rowcursor.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "data/xlsxwriter.h"
#include "demodatabase.h"
#include "printing/pdfsink.h"
#include "reports/bookform.h"
#include "reports/reportstore.h"
#include "text/thaitext.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


using namespace Reports;

namespace {

// A month in the middle of the five demo years.
const QString kMonth = QStringLiteral("06");
const QString kYear = QStringLiteral("2565");
// The same June as kMonth and kYear, written as day/month/year dates for the book report.
const QString kFrom = QStringLiteral("01/06/2565");
const QString kTo = QStringLiteral("30/06/2565");

// Adds 3,000 type-7 contracts in one transaction. Each has an Invoice head with fixed amounts, one
// Finance1 item marked 5, and 12 finance2 receipts, which makes 36,000. Contracts are numbered
// BNCH7000001 upward, and receipts BNRC9000001 upward.
bool addContracts(const QSqlDatabase &db, Data::Engine engine, QString *error)
{
    Data::Transaction tx(db, engine);
    if (!tx.begin(error))
        return false;
    QSqlQuery h(db), f1(db), f2(db);
    h.prepare("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NAME, SALE_NO, SALE_NAME, TAX_RATE, TOTAL, TAX, "
              "SUM_TOTAL) VALUES (:no, '7', :date, 'คุณผ่อน ทดสอบ', '001', '', 7, 30000, 2116.8, 30240)");
    f1.prepare("INSERT INTO Finance1 (INV_NO, FIN_PNAME, TAX_RATE, STK_POST) VALUES (:no, 'ตู้เย็น', 7, 5)");
    f2.prepare("INSERT INTO finance2 (FIN_NO, TAX_NO, TAX_DATE, FIN_COUNT, FIN_PRICE, PAY_PRICE, FIN_FINE, PAY) "
               "VALUES (:no, :taxNo, :taxDate, :count, 5392.8, 5392.8, :fine, '1')");
    const QDate start(2020, 1, 5);
    int receipt = 0;
    for (int c = 0; c < 3000; ++c) {
        const QString no = QStringLiteral("BNCH7%1").arg(c + 1, 6, 10, QLatin1Char('0'));
        // c × 1500 / 3000 is c / 2 in integer division, so two contracts are signed each day for
        // 1,500 days from 5 January 2020: contract 3 is signed 1 day in.
        const QDate signedOn = start.addDays(c * 1500 / 3000);
        h.bindValue(":no", no);
        h.bindValue(":date", Text::ThaiDate(signedOn));
        f1.bindValue(":no", no);
        if (!h.exec() || !f1.exec()) {
            *error = Data::Sql::errorText(h.lastError().isValid() ? h.lastError() : f1.lastError());
            return false;
        }
        for (int i = 0; i < 12; ++i) {
            f2.bindValue(":no", no);
            f2.bindValue(":taxNo", QStringLiteral("BNRC9%1").arg(++receipt, 6, 10, QLatin1Char('0')));
            // Receipt i is dated i months after signing. A fine of 100 goes on receipts 0, 5 and
            // 10.
            f2.bindValue(":taxDate", Text::ThaiDate(signedOn.addMonths(i)));
            f2.bindValue(":count", i);
            f2.bindValue(":fine", i % 5 == 0 ? 100.0 : 0.0);
            if (!f2.exec()) {
                *error = Data::Sql::errorText(f2.lastError());
                return false;
            }
        }
    }
    return tx.commit(error);
}

Data::Connection &connection()
{
    // Built or opened once. Afterwards, the BNRC9 receipts are counted, and the contracts are
    // added only when there are none. A reused database is therefore not filled twice, and a
    // database from the variable gets them on its first run.
    static std::optional<Data::Connection> conn = [] {
        QString error;
        std::optional<Data::Connection> c;
        const QString given = qEnvironmentVariable("VELMORA_BENCH_REPORTS_DB");
        if (given.isEmpty()) {
            Documents::DemoOptions o;
            o.documents = 250000;
            c = openDemoDatabase(QStringLiteral("velmora-bench-reports.db"), o);
        } else {
            c = Data::Connection::open(Data::targetFor(given, Data::AliasTarget::Source::Environment), "bench", &error,
                                       {});
            if (!c)
                qFatal("open: %s", qPrintable(error));
        }
        // The demo's contracts have no receipts yet: add VAT contracts that do.
        const auto receipts = Data::Sql::scalar(c->db(), "SELECT count(*) FROM finance2 WHERE TAX_NO LIKE 'BNRC9%'", {},
                                                &error);
        if (!receipts)
            qFatal("finance2: %s", qPrintable(error));
        if (receipts->toInt() == 0 && !addContracts(c->db(), c->engine(), &error))
            qFatal("contracts: %s", qPrintable(error));
        return c;
    }();
    return *conn;
}

const ReportStore &store()
{
    static ReportStore s(connection());
    return s;
}

// Both keys share the year-and-month prefix: "25650600" and "25650699" bracket every day of June
// 2565 when compared as text.
Data::Sql::Binds monthBinds()
{
    Data::Sql::Binds b;
    b.insert("mBegin", QString(kYear + kMonth + "00"));
    b.insert("mEnd", QString(kYear + kMonth + "99"));
    return b;
}

// Resident memory in megabytes: now, and the peak since the last reset.
double statusMb(const char *field)
{
    // Finds the line that begins with `field` and takes the first number after it, in kB, divided
    // by 1024: "VmRSS:   204800 kB" gives 200.0. Returns -1 when the file cannot be read or has no
    // such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void resetPeak()
{
    // On Linux, writing "5" to clear_refs resets the VmHWM peak to the current resident size, so
    // the next VmHWM read covers only what follows.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void BM_SalesTaxMonth(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        // The empty braces pass a default-constructed fourth argument.
        const auto r = store().taxReport(TaxKind::Sales, kMonth, kYear, {}, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SalesTaxMonth)->Unit(benchmark::kMillisecond);

// Reads every column as a text: the statements and the read path, without
// the report's rows.
void readAll(std::optional<Data::RowCursor> &c)
{
    // Nothing is read when the cursor could not be made. Eight columns are read as text from each
    // row.
    while (c && c->next())
        for (int i = 0; i < 8; ++i)
            benchmark::DoNotOptimize(c->text(i));
}

void BM_SalesTaxMonthStatementsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        // Each statement gets the month binds plus its own extra key. The cursors are made fresh
        // in each iteration.
        Data::Sql::Binds b = monthBinds();
        b.insert("mgroup", QStringLiteral("2"));
        auto q = Data::RowCursor::withKeys(connection().db(), ReportStore::taxSql(TaxKind::Sales), b, nullptr);
        readAll(q);
        b = monthBinds();
        b.insert("receiptType", QStringLiteral("9"));
        auto r = Data::RowCursor::withKeys(connection().db(), ReportStore::vatReceiptSql(), b, nullptr);
        readAll(r);
    }
}
BENCHMARK(BM_SalesTaxMonthStatementsOnly)->Unit(benchmark::kMillisecond);

void BM_SalesBookMonth(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        QString error;
        const auto r = store().book(BookKind::Sales, kFrom, kTo, {}, &error);
        if (!r)
            state.SkipWithError(qPrintable(error));
        else
            rows = r->rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SalesBookMonth)->Unit(benchmark::kMillisecond);

void BM_SalesBookMonthStatementOnly(benchmark::State &state)
{
    for (auto _ : state) {
        auto q = Data::RowCursor::withKeys(connection().db(), ReportStore::bookSql(BookKind::Sales),
                                           {{"mBegin", Text::DateKey(kFrom)}, {"mEnd", Text::DateKey(kTo)}}, nullptr);
        readAll(q);
    }
}
BENCHMARK(BM_SalesBookMonthStatementOnly)->Unit(benchmark::kMillisecond);

// The first `lines` lines of the demo's sales, to lay out and render.
BookResult bookOfLines(int lines)
{
    // The first-quarter book of 2563 is loaded once and copied on each call. A failed load ends
    // the process.
    static const BookResult quarter = [] {
        QString error;
        auto r = store().book(BookKind::Sales, QStringLiteral("01/01/2563"), QStringLiteral("31/03/2563"), {}, &error);
        if (!r)
            qFatal("book: %s", qPrintable(error));
        return *r;
    }();
    BookResult r = quarter;
    // The rows are cut to `lines`, or all of them are kept when the quarter has fewer. The totals
    // are then recomputed from the rows kept, so they match the shortened book.
    r.rows.resize(std::min<qsizetype>(lines, r.rows.size()));
    r.totals = bookTotals(r.rows);
    return r;
}

// Pages go to the file as they are laid out: the memory the rendering needs
// does not grow with the length of the book.
void BM_BookToPdf(benchmark::State &state)
{
    // The book is built outside the loop. Each iteration measures resident memory, resets the
    // peak, and lays out straight to the PDF sink. The growth counter is the largest
    // peak-minus-before across iterations.
    const BookResult book = bookOfLines(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("book.pdf");
    int pages = 0;
    double growth = 0;
    for (auto _ : state) {
        const double before = statusMb("VmRSS:");
        resetPeak();
        Printing::PdfSink sink(path, QStringLiteral("book"));
        layoutBook(book, BookForm::Detailed, sink);
        if (!sink.finish())
            state.SkipWithError("pdf not written");
        pages = sink.pageCount();
        growth = std::max(growth, statusMb("VmHWM:") - before);
    }
    state.counters["pages"] = pages;
    state.counters["peak_growth_mb"] = growth;
}
BENCHMARK(BM_BookToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// "ส่งออก Excel" of a long book: the workbook's rows go to disk as they are
// written, so memory grows little with the number of rows.
void BM_BookToXlsx(benchmark::State &state)
{
    const BookResult book = bookOfLines(int(state.range(0)));
    // The table is converted before the loop, so only the workbook writing is timed and measured.
    const Data::ReportTable table = bookTable(book);
    QTemporaryDir dir;
    double growth = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double before = statusMb("VmRSS:");
        resetPeak();
        QFile out(dir.filePath("book.xlsx"));
        QString error;
        if (!out.open(QIODevice::WriteOnly) || !Data::writeXlsx(out, table, &error))
            state.SkipWithError("workbook not written");
        // The size read after writing is reported as file_kb.
        bytes = out.size();
        growth = std::max(growth, statusMb("VmHWM:") - before);
    }
    state.counters["rows"] = table.rowCount;
    state.counters["file_kb"] = double(bytes) / 1024;
    state.counters["peak_growth_mb"] = growth;
}
BENCHMARK(BM_BookToXlsx)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the preview does before it shows page 1: every page laid out and kept.
void BM_BookPreviewLayout(benchmark::State &state)
{
    const BookResult book = bookOfLines(int(state.range(0)));
    for (auto _ : state) {
        // The collector keeps every page in memory. This is the contrast to the streaming sink in
        // BM_BookToPdf.
        Printing::PageCollector pages;
        layoutBook(book, BookForm::Detailed, pages);
        benchmark::DoNotOptimize(pages.pages.size());
    }
}
BENCHMARK(BM_BookPreviewLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The statements with their values written in: the very text the program
// sends, for the engine's shell.
QString literal(const QString &sql, const Data::Sql::Binds &b)
{
    // When the values cannot be written in, an empty statement is used, so only ";\n" reaches the
    // shell.
    return Data::Sql::withKeysWritten(sql, b, nullptr).value_or(QString()) + QStringLiteral(";\n");
}

QString salesTaxText()
{
    Data::Sql::Binds tax = monthBinds();
    tax.insert("mgroup", QStringLiteral("2"));
    Data::Sql::Binds receipts = monthBinds();
    receipts.insert("receiptType", QStringLiteral("9"));
    // The same two statements, with the same binds as BM_SalesTaxMonthStatementsOnly, each ending
    // in ";\n".
    return literal(ReportStore::taxSql(TaxKind::Sales), tax) + literal(ReportStore::vatReceiptSql(), receipts);
}

QString salesBookText()
{
    return literal(ReportStore::bookSql(BookKind::Sales), {{"mBegin", Text::DateKey(kFrom)}, {"mEnd", Text::DateKey(kTo)}});
}

QString databaseAlias()
{
    // The same file name and variable as connection(), so the shell opens the database the program
    // reads.
    return benchAlias(QStringLiteral("velmora-bench-reports.db"), "VELMORA_BENCH_REPORTS_DB");
}

void BM_SalesTaxAgainstShell(benchmark::State &state)
{
    compareWithShell(state, databaseAlias(), salesTaxText(), [](QString *error) {
        return store().taxReport(TaxKind::Sales, kMonth, kYear, {}, error).has_value();
    });
}
// Fixed iteration counts, because each iteration runs both the shell and the program.
BENCHMARK(BM_SalesTaxAgainstShell)->Unit(benchmark::kMillisecond)->Iterations(41);

void BM_SalesBookAgainstShell(benchmark::State &state)
{
    compareWithShell(state, databaseAlias(), salesBookText(), [](QString *error) {
        return store().book(BookKind::Sales, kFrom, kTo, {}, error).has_value();
    });
}
BENCHMARK(BM_SalesBookAgainstShell)->Unit(benchmark::kMillisecond)->Iterations(21);

// Writes both statement texts into `dir`. They already end in ";\n" from literal(). An open or
// write failure ends the process through qFatal, naming the file.
void writeSql(const QString &dir)
{
    for (const auto &[name, text] :
         {std::pair{"sales-tax.sql", salesTaxText()}, std::pair{"sales-book.sql", salesBookText()}}) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            qFatal("cannot write %s", name);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The warm-up lambda builds or opens the database, adding the contracts if needed, before any
    // timing. writeSql is handed over as the action for writing the statements out.
    return shellComparedBenchmarkMain(argc, argv, [] { connection(); }, writeSql);
}
