// Hire-purchase contracts on a demo database of 200,000 documents and 20,000
// contracts, built once into a temporary SQLite file. The measured connection
// keeps the program's own SQLite settings (WAL, default synchronous).
#include "data/connection.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "documents/demodata.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/contractdemo.h"
#include "hire_purchase/effectiverate.h"
#include "hire_purchase/financecontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace HirePurchase;

namespace {

const QString kPath = QDir::tempPath() + QStringLiteral("/velmora-bench-hire-purchase.db");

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
    // Only the building goes without waiting for the disk.
    QSqlQuery(c->db()).exec("PRAGMA synchronous = NORMAL");
    Documents::DemoOptions d;
    d.documents = 200000;
    d.products = 5000;
    d.customers = 3000;
    const Documents::DemoResult r = Documents::fillDemo(c->db(), c->engine(), d);
    if (!r.ok)
        qFatal("demo: %s", qPrintable(r.error));
    ContractDemoOptions h;
    h.contracts = 20000;
    const ContractDemoResult hr = fillDemo(c->db(), c->engine(), h);
    if (!hr.ok)
        qFatal("contracts: %s", qPrintable(hr.error));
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

ContractRepository &repository()
{
    static ContractRepository repo(connection().db(), connection().engine());
    return repo;
}

// A contract of 36 monthly installments, as the window files it.
Contract contract36()
{
    ContractDraft d;
    d.mode = VatMode;
    d.date = QStringLiteral("15/01/2568");
    d.customer.code = QStringLiteral("00012");
    d.saleNo = QStringLiteral("001");
    d.saleName = QStringLiteral("พนักงานขาย");
    d.headerRate = 7;
    d.period = QStringLiteral("1 ด.");
    d.product.code = QStringLiteral("P000010");
    d.product.name = QStringLiteral("สินค้าทดสอบ");
    d.product.cutStock = QStringLiteral("1");
    d.unit = QStringLiteral("เครื่อง");
    TermInputs &in = d.inputs;
    in.mode = VatMode;
    in.price = 45900;
    in.downRate = 15;
    in.interestRate = 18;
    in.count = 36;
    in.taxRate = 7;
    deriveAmounts(in, Choices{});
    d.firstDue = QStringLiteral("31/01/2568");
    return contractFrom(d, *processTerms(in));
}

void BM_SaveContract36(benchmark::State &state)
{
    const Contract c = contract36();
    for (auto _ : state) {
        const ContractSaveResult r = repository().save(QStringLiteral("HPVT7"), c, std::nullopt);
        if (r.status != SaveStatus::Saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveContract36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

// The same header, goods row and 37 schedule rows as plain SQL in one
// transaction: no numbering, no register look-ups.
void BM_PlainInserts36(benchmark::State &state)
{
    const Contract c = contract36();
    QSqlDatabase db = connection().db();
    QSqlQuery h(db), i(db), s(db);
    h.prepare("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, CUST_CRE, SALE_NO, "
              "SALE_NAME, REF_ORDER, TAX_RATE, CUST_DISC, DISCOUNT, TOTAL, TAX, SUM_TOTAL, FG_OK, FG_BILL) VALUES (:no, '7', "
              "'15/01/2568', '00012', 'x', '', '', '1 ด.', '001', '', '', 7, 0, 0, :total, :tax, :sum, 0, 0)");
    i.prepare("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PNAME, ATTRIB, ATTRIB2, WARN_TERM, FIN_UNIT, CUT_STOCK, FIN_PRICE, "
              "FIN_PQTY, TAX_RATE, DAWN_RATE, DAWN, IN_RATE, \"IN\", FIN_COUNT, FIN_BEGIN, FIN_PRICEC, FIN_TOTAL, STK_POST) "
              "VALUES (:no, 'P000010', 'x', '', '', '', '', '1', 45900, 1, 7, 15, :down, 18, :in, 36, '31/01/2568', :c, :t, 5)");
    s.prepare("INSERT INTO finance2 (FIN_NO, FIN_COUNT, FIN_PRICE, FIN_DATE) VALUES (:no, :k, :price, :date)");
    int n = 0;
    for (auto _ : state) {
        const QString number = QStringLiteral("PLAN7%1").arg(++n, 6, 10, QLatin1Char('0'));
        Data::Transaction tx(db, connection().engine());
        QString error;
        tx.begin(&error);
        h.bindValue(":no", number);
        h.bindValue(":total", c.header.total);
        h.bindValue(":tax", c.header.tax);
        h.bindValue(":sum", c.header.sumTotal);
        h.exec();
        i.bindValue(":no", number);
        i.bindValue(":down", c.item.down);
        i.bindValue(":in", c.item.interest);
        i.bindValue(":c", c.item.installment);
        i.bindValue(":t", c.item.finTotal);
        i.exec();
        for (const ScheduleEntry &e : c.schedule) {
            s.bindValue(":no", number);
            s.bindValue(":k", e.row.number);
            s.bindValue(":price", e.row.amount);
            s.bindValue(":date", e.row.dueDate);
            s.exec();
        }
        if (!tx.commit(&error))
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_PlainInserts36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Terms36(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(contract36());
}
BENCHMARK(BM_Terms36)->Unit(benchmark::kMicrosecond);

// The longest contract the window takes: 360 monthly installments, its rate
// found and every installment split, as the detail page does on each showing.
void BM_EffectiveRate360(benchmark::State &state)
{
    TermInputs in;
    in.mode = VatMode;
    in.price = 1'500'000;
    in.down = 300'000;
    in.interest = 1'080'000;
    in.count = 360;
    in.taxRate = 7;
    const Terms terms = computeTerms(in);
    for (auto _ : state) {
        const EffectiveRate r = effectiveRateOf(terms, QStringLiteral("15/01/2567"), QStringLiteral("15/02/2567"),
                                                QStringLiteral("1 ด."));
        if (!r.rate || r.schedule.size() != 360)
            state.SkipWithError("no rate");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_EffectiveRate360)->Unit(benchmark::kMicrosecond);

void BM_OpenOnLastContract(benchmark::State &state)
{
    for (auto _ : state) {
        FinanceController c(VatMode, 1, repository());
        benchmark::DoNotOptimize(c.activate());
    }
}
BENCHMARK(BM_OpenOnLastContract)->Unit(benchmark::kMillisecond);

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
