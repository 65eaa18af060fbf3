// Installment payments on a demo database of 5,000 contracts whose payments
// were recorded through the payment window's controller, built once into a
// temporary SQLite file.
#include "data/connection.h"
#include "data/schema.h"
#include "documents/demodata.h"
#include "hire_purchase/demodata.h"
#include "hire_purchase/paymentrepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace HirePurchase;

namespace {

const QString kPath = QDir::tempPath() + QStringLiteral("/velmora-bench-payments.db");

Data::AliasTarget target() { return Data::targetFor(kPath, Data::AliasTarget::Source::Environment); }

void build()
{
    QString error;
    Data::Connection::Options options;
    options.requireSchema = false;
    options.createFile = true;
    auto c = Data::Connection::open(target(), "bench-build", &error, options);
    if (!c)
        qFatal("open: %s", qPrintable(error));
    if (!Data::createSchema(c->db(), c->engine(), &error) || !Data::seedInitialData(c->db(), c->engine(), &error))
        qFatal("schema: %s", qPrintable(error));
    QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
    Documents::DemoOptions d;
    d.documents = 1000;
    const Documents::DemoResult r = Documents::fillDemo(c->db(), c->engine(), d);
    if (!r.ok)
        qFatal("demo: %s", qPrintable(r.error));
    DemoOptions h;
    h.contracts = 5000;
    const DemoResult hr = fillDemo(c->db(), c->engine(), h);
    if (!hr.ok)
        qFatal("contracts: %s", qPrintable(hr.error));
    const DemoPaymentsResult p = fillDemoPayments(c->db(), c->engine(), h.seed);
    if (!p.ok)
        qFatal("payments: %s", qPrintable(p.error));
}

Data::Connection &connection()
{
    static std::optional<Data::Connection> conn = [] {
        if (!QFile::exists(kPath))
            build();
        QString error;
        auto c = Data::Connection::open(target(), "bench", &error, Data::Connection::Options{});
        if (!c)
            qFatal("open: %s", qPrintable(error));
        return c;
    }();
    return *conn;
}

// Unpaid rows of type-7 contracts, paid one after another: each issues the
// next receipt number under the head's lock and writes the row.
void BM_RecordPayment(benchmark::State &state)
{
    PaymentRepository repo(connection().db(), connection().engine());
    QList<PaymentRow> unpaid;
    QSqlQuery q(connection().db());
    q.exec("SELECT FIN_NO FROM finance2 WHERE PAY <> '1' AND substr(FIN_NO, 5, 1) = '7' GROUP BY FIN_NO ORDER BY FIN_NO");
    QStringList numbers;
    while (q.next())
        numbers.append(q.value(0).toString());
    for (const QString &n : numbers) {
        QList<PaymentRow> rows;
        repo.rows(n, &rows);
        for (const PaymentRow &r : rows)
            if (!r.paid && r.receiptNo.isEmpty())
                unpaid.append(r);
    }
    qsizetype next = 0;
    for (auto _ : state) {
        if (next >= unpaid.size()) {
            state.SkipWithError("no unpaid row left");
            break;
        }
        const PaymentRow &shown = unpaid.at(next++);
        PaymentRow entered = shown;
        entered.paidAmount = shown.due;
        entered.payDate = QStringLiteral("01/12/2569");
        entered.status = QStringLiteral("1");
        entered.method = QStringLiteral("1");
        const PaymentResult r = repo.record(QStringLiteral("HPRV9"), shown, entered, std::nullopt, QStringLiteral("01/12/2569"));
        if (r.status != PaymentStatus::Saved)
            state.SkipWithError("payment failed");
    }
}
BENCHMARK(BM_RecordPayment)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ReadScheduleAndSummary(benchmark::State &state)
{
    PaymentRepository repo(connection().db(), connection().engine());
    QStringList numbers;
    repo.contractNumbers(7, &numbers);
    qsizetype k = 0;
    for (auto _ : state) {
        QList<PaymentRow> rows;
        std::optional<Contract> c;
        const QString &n = numbers.at(k++ % numbers.size());
        repo.loadContract(n, &c);
        repo.rows(n, &rows);
        benchmark::DoNotOptimize(summarize(rows));
    }
}
BENCHMARK(BM_ReadScheduleAndSummary)->Unit(benchmark::kMicrosecond);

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
