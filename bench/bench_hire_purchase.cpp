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

// The contracts' customer as the register holds it: the window shows it so,
// and the save files what the register holds.
const Documents::PartyRecord &customer12()
{
    static const Documents::PartyRecord c = [] {
        Documents::PartyRecord p;
        QSqlQuery q(connection().db());
        q.prepare("SELECT CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH FROM Customer WHERE CUST_NO = '00012'");
        if (!q.exec() || !q.next())
            qFatal("customer 00012 missing");
        p.code = q.value(0).toString();
        p.name = q.value(1).toString();
        p.card = q.value(2).toString();
        p.birth = q.value(3).toString();
        return p;
    }();
    return c;
}

// A contract of 36 monthly installments of `product`, as the window files it.
Contract contract36(const QString &product = QStringLiteral("P000010"))
{
    ContractDraft d;
    d.mode = VatMode;
    d.date = QStringLiteral("15/01/2568");
    d.customer = customer12();
    d.saleNo = QStringLiteral("001");
    d.saleName = QStringLiteral("พนักงานขาย");
    d.headerRate = 7;
    d.period = QStringLiteral("1 ด.");
    d.product.code = product;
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

// Each contract sells another of the demo's 5,000 products, as a shop's
// contracts do, so no product's history grows with the number of runs.
constexpr int kProducts = 5000;

const QList<Contract> &contracts()
{
    static const QList<Contract> all = [] {
        QList<Contract> c;
        for (int k = 1; k <= kProducts; ++k)
            c.append(contract36(QStringLiteral("P%1").arg(k, 6, 10, QLatin1Char('0'))));
        return c;
    }();
    return all;
}

const Contract &contractOf(int n) { return contracts().at(n % kProducts); }

bool saveOnce(const Contract &c)
{
    return repository().save(QStringLiteral("HPVT7"), c, std::nullopt).status == SaveStatus::Saved;
}

// What a benchmark files is taken out again when it ends, outside the
// measurements, so every run starts from the same demo database; the
// products get stock enough first.
class Scratch
{
public:
    Scratch()
    {
        QSqlDatabase db = connection().db();
        QSqlQuery(db).exec("UPDATE Product SET PRO_TOTAL = PRO_TOTAL + 1000000 WHERE PRO_TOTAL < 1000000");
        m_last = Data::Sql::scalar(db, "SELECT COALESCE(max(INV_NO), '') FROM Invoice WHERE INV_NO LIKE 'HPVT7%'", {},
                                   nullptr)
                     .value_or(QString())
                     .toString();
    }
    ~Scratch()
    {
        QSqlDatabase db = connection().db();
        // Nothing under the head is taken when the last number was not read.
        const char *filed = "(:last <> '' AND %1 > :last AND %1 LIKE 'HPVT7%') OR %1 LIKE 'PLAN7%'";
        Data::Sql::exec(db, QStringLiteral("DELETE FROM finance2 WHERE ") + QString::fromLatin1(filed).arg("FIN_NO"),
                        {{"last", m_last}}, nullptr);
        for (const char *table : {"Finance1", "Invoice"})
            Data::Sql::exec(db,
                            QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(table))
                                + QString::fromLatin1(filed).arg("INV_NO"),
                            {{"last", m_last}}, nullptr);
    }

private:
    QString m_last;
};

// The same header, goods row and 37 schedule rows as plain SQL in one
// transaction: no numbering, no register look-ups, no stock check. The same
// values are bound as the save binds them (on PostgreSQL every bound value
// is sent as text).
class PlainInserts
{
public:
    PlainInserts()
        : m_db(connection().db()), h(m_db), i(m_db), s(m_db)
    {
        h.prepare("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, CUST_CRE, "
                  "SALE_NO, SALE_NAME, REF_ORDER, TAX_RATE, CUST_DISC, DISCOUNT, TOTAL, TAX, SUM_TOTAL, FG_OK, FG_BILL) "
                  "VALUES (:no, :type, :date, :cno, :cname, :card, :birth, :cre, :sno, :sname, :ref, :rate, :cdisc, "
                  ":disc, :total, :tax, :sum, :ok, :bill)");
        i.prepare("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PNAME, ATTRIB, ATTRIB2, WARN_TERM, FIN_UNIT, CUT_STOCK, "
                  "FIN_PRICE, FIN_PQTY, TAX_RATE, DAWN_RATE, DAWN, IN_RATE, \"IN\", FIN_COUNT, FIN_BEGIN, FIN_PRICEC, "
                  "FIN_TOTAL, STK_POST) VALUES (:no, :pno, :pname, :a1, :a2, :warn, :unit, :cut, :price, :qty, :rate, "
                  ":wrate, :down, :irate, :interest, :count, :begin, :pricec, :total, :stk)");
        s.prepare("INSERT INTO finance2 (FIN_NO, FIN_COUNT, FIN_PRICE, FIN_DATE) VALUES (?, ?, ?, ?)");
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
        const ContractHeader &hv = c.header;
        h.bindValue(":no", number);
        h.bindValue(":type", hv.invType);
        h.bindValue(":date", hv.invDate);
        h.bindValue(":cno", hv.custNo);
        h.bindValue(":cname", hv.custName);
        h.bindValue(":card", hv.custCard);
        h.bindValue(":birth", hv.custBirth);
        h.bindValue(":cre", hv.custCre);
        h.bindValue(":sno", hv.saleNo);
        h.bindValue(":sname", hv.saleName);
        h.bindValue(":ref", hv.refOrder);
        h.bindValue(":rate", hv.taxRate);
        h.bindValue(":cdisc", hv.custDisc);
        h.bindValue(":disc", hv.discount);
        h.bindValue(":total", hv.total);
        h.bindValue(":tax", hv.tax);
        h.bindValue(":sum", hv.sumTotal);
        h.bindValue(":ok", hv.fgOk);
        h.bindValue(":bill", hv.fgBill);
        bool ok = h.exec();
        const ContractItem &iv = c.item;
        i.bindValue(":no", number);
        i.bindValue(":pno", iv.productCode);
        i.bindValue(":pname", iv.productName);
        i.bindValue(":a1", iv.attrib);
        i.bindValue(":a2", iv.attrib2);
        i.bindValue(":warn", iv.warrantyTerm);
        i.bindValue(":unit", iv.unit);
        i.bindValue(":cut", iv.cutStock);
        i.bindValue(":price", iv.price);
        i.bindValue(":qty", iv.quantity);
        i.bindValue(":rate", iv.taxRate);
        i.bindValue(":wrate", iv.downRate);
        i.bindValue(":down", iv.down);
        i.bindValue(":irate", iv.interestRate);
        i.bindValue(":interest", iv.interest);
        i.bindValue(":count", double(iv.count));
        i.bindValue(":begin", iv.firstDue);
        i.bindValue(":pricec", iv.installment);
        i.bindValue(":total", iv.finTotal);
        i.bindValue(":stk", iv.stockMark);
        ok = ok && i.exec();
        for (const ScheduleEntry &e : c.schedule) {
            s.bindValue(0, number);
            s.bindValue(1, e.row.number);
            s.bindValue(2, e.row.amount);
            s.bindValue(3, e.row.dueDate);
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
    const Scratch scratch;
    int n = 0;
    for (auto _ : state)
        if (!saveOnce(contractOf(n++)))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveContract36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainInserts36(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain;
    int n = 0;
    for (auto _ : state)
        if (!plain.run(contractOf(n++)))
            state.SkipWithError("insert failed");
}
BENCHMARK(BM_PlainInserts36)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

// The save against its plain inserts of the same contract, in turns.
void BM_SaveAgainstInserts36(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain;
    compareInTurns(state, [&](int n) { return saveOnce(contractOf(n)); }, [&](int n) { return plain.run(contractOf(n)); });
}
BENCHMARK(BM_SaveAgainstInserts36)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(5);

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
