// Hire-purchase contracts on a demo database of 200,000 documents and 20,000
// contracts, built once (demodatabase.h). The measured connection keeps the
// program's own settings (on SQLite WAL, default synchronous).
#include "demodatabase.h"
#include "data/connection.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "documents/demodata.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/contractdemo.h"
#include "hire_purchase/effectiverate.h"
#include "hire_purchase/financecontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace HirePurchase;

namespace {

Data::Connection &connection()
{
    static Data::Connection conn = [] {
        Documents::DemoOptions d;
        d.documents = 200000;
        d.products = 5000;
        d.customers = 3000;
        return openDemoDatabase(QStringLiteral("velmora-bench-hire-purchase.db"), d,
                                [](const QSqlDatabase &db, Data::Engine engine) {
                                    ContractDemoOptions h;
                                    h.contracts = 20000 / demoScale();
                                    const ContractDemoResult hr = fillDemo(db, engine, h);
                                    if (!hr.ok)
                                        qFatal("contracts: %s", qPrintable(hr.error));
                                });
    }();
    return conn;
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

bool saveOnce(const Contract &c)
{
    return repository().save(QStringLiteral("HPVT7"), c, std::nullopt).status == SaveStatus::Saved;
}

// The same header, goods row and 37 schedule rows as plain SQL in one
// transaction: no numbering, no register look-ups, no stock check.
class PlainInserts
{
public:
    PlainInserts()
        : m_db(connection().db()), h(m_db), i(m_db), s(m_db)
    {
        h.prepare("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, CUST_CRE, "
                  "SALE_NO, SALE_NAME, REF_ORDER, TAX_RATE, CUST_DISC, DISCOUNT, TOTAL, TAX, SUM_TOTAL, FG_OK, FG_BILL) "
                  "VALUES (:no, '7', '15/01/2568', '00012', 'x', '', '', '1 ด.', '001', '', '', 7, 0, 0, :total, :tax, "
                  ":sum, 0, 0)");
        i.prepare("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PNAME, ATTRIB, ATTRIB2, WARN_TERM, FIN_UNIT, CUT_STOCK, "
                  "FIN_PRICE, FIN_PQTY, TAX_RATE, DAWN_RATE, DAWN, IN_RATE, \"IN\", FIN_COUNT, FIN_BEGIN, FIN_PRICEC, "
                  "FIN_TOTAL, STK_POST) VALUES (:no, 'P000010', 'x', '', '', '', '', '1', 45900, 1, 7, 15, :down, 18, "
                  ":in, 36, '31/01/2568', :c, :t, 5)");
        s.prepare("INSERT INTO finance2 (FIN_NO, FIN_COUNT, FIN_PRICE, FIN_DATE) VALUES (:no, :k, :price, :date)");
        // The database is kept between runs: go on after the last number.
        const auto last = Data::Sql::scalar(m_db, "SELECT max(INV_NO) FROM Invoice WHERE INV_NO LIKE 'PLAN7%'", {},
                                            nullptr);
        m_n = last && !last->isNull() ? last->toString().mid(5).toInt() : 0;
    }

    bool run(const Contract &c)
    {
        const QString number = QStringLiteral("PLAN7%1").arg(++m_n, 6, 10, QLatin1Char('0'));
        Data::Transaction tx(m_db, connection().engine());
        QString error;
        tx.begin(&error);
        h.bindValue(":no", number);
        h.bindValue(":total", c.header.total);
        h.bindValue(":tax", c.header.tax);
        h.bindValue(":sum", c.header.sumTotal);
        bool ok = h.exec();
        i.bindValue(":no", number);
        i.bindValue(":down", c.item.down);
        i.bindValue(":in", c.item.interest);
        i.bindValue(":c", c.item.installment);
        i.bindValue(":t", c.item.finTotal);
        ok = ok && i.exec();
        for (const ScheduleEntry &e : c.schedule) {
            s.bindValue(":no", number);
            s.bindValue(":k", e.row.number);
            s.bindValue(":price", e.row.amount);
            s.bindValue(":date", e.row.dueDate);
            ok = ok && s.exec();
        }
        return ok && tx.commit(&error);
    }

private:
    QSqlDatabase m_db;
    QSqlQuery h, i, s;
    int m_n = 0;
};

void BM_SaveContract36(benchmark::State &state)
{
    const Contract c = contract36();
    restock(connection().db(), {c.item.productCode});
    for (auto _ : state)
        if (!saveOnce(c))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveContract36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainInserts36(benchmark::State &state)
{
    const Contract c = contract36();
    PlainInserts plain;
    for (auto _ : state)
        if (!plain.run(c))
            state.SkipWithError("insert failed");
}
BENCHMARK(BM_PlainInserts36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

// The save against its plain inserts of the same contract, in turns.
void BM_SaveAgainstInserts36(benchmark::State &state)
{
    const Contract c = contract36();
    restock(connection().db(), {c.item.productCode});
    PlainInserts plain;
    compareInTurns(state, [&](int) { return saveOnce(c); }, [&](int) { return plain.run(c); });
}
BENCHMARK(BM_SaveAgainstInserts36)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);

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
