// Installment payments on a demo database of 5,000 contracts whose payments
// were recorded through the payment window's controller, built once into a
// temporary SQLite file.
#include "demodatabase.h"
#include "hire_purchase/contractdemo.h"
#include "hire_purchase/installmentstore.h"
#include "hire_purchase/paymentrepository.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace HirePurchase;

namespace {

Data::Connection &connection()
{
    // Built once on the first call: 1,000 demo documents, plus a callback that fills 5,000
    // hire-purchase contracts and then their payments. Either failure ends the process through
    // qFatal.
    static Data::Connection conn = [] {
        Documents::DemoOptions d;
        d.documents = 1000;
        return openDemoDatabase(QStringLiteral("velmora-bench-payments.db"), d, [](const QSqlDatabase &db, Data::Engine e) {
            ContractDemoOptions h;
            h.contracts = 5000;
            const ContractDemoResult hr = fillDemo(db, e, h);
            if (!hr.ok)
                qFatal("contracts: %s", qPrintable(hr.error));
            // The payments are filled with the same seed as the contracts just made.
            const DemoPaymentsResult p = fillDemoPayments(db, e, h.seed);
            if (!p.ok)
                qFatal("payments: %s", qPrintable(p.error));
        });
    }();
    return conn;
}

// Unpaid rows of type-7 contracts, paid one after another: each issues the
// next receipt number under the head's lock and writes the row.
void BM_RecordPayment(benchmark::State &state)
{
    // All setup is outside the timed loop. It selects each contract number that still has a row
    // with PAY other than '1' and whose fifth character is '7', since substr counts from 1. It
    // then keeps the rows with no paid flag and an empty receipt number.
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
    // `next` walks the unpaid list, so no row is paid twice within a run of the body. The body
    // runs once per repetition, with 300 iterations each time, so the list has to hold at least
    // 300 rows on each run. Otherwise the run is skipped and the loop stops.
    qsizetype next = 0;
    for (auto _ : state) {
        if (next >= unpaid.size()) {
            state.SkipWithError("no unpaid row left");
            break;
        }
        const PaymentRow &shown = unpaid.at(next++);
        // The row as entered is a copy of the row as shown, paid in full (paidAmount equals due).
        // record receives both versions.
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
    // Only type-7 contract numbers are taken. `k` cycles through them modulo their count, so
    // successive iterations read different contracts.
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

// The outstanding-installments report over every contract of both types,
// sorted by customer name: the query, the owed amounts and the total.
void BM_OutstandingAtSurveyDate(benchmark::State &state)
{
    const InstallmentStore store(connection().db(), connection().engine());
    // The survey date, both contract types, and ordering by customer name, as the comment above
    // describes.
    const OutstandingChoice choice{QStringLiteral("01/12/2569"), OutstandingType::Both, OutstandingOrder::Name};
    qsizetype rows = 0;
    for (auto _ : state) {
        QString error;
        const std::optional<OutstandingResult> r = store.outstanding(choice, &error);
        if (!r) {
            state.SkipWithError("query failed");
            break;
        }
        rows = r->rows.size();
        // `rows` keeps the size of the last result for the counter. DoNotOptimize keeps the
        // computed total from being discarded.
        benchmark::DoNotOptimize(r->total);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OutstandingAtSurveyDate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The database is built by the call to connection() before RunSpecifiedBenchmarks, so the
    // build time is not charged to the first benchmark.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    connection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
