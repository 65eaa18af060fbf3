// Document window on a demo database of 200,000 documents under one head
// (1,000,000 lines), built once (demodatabase.h).
#include "demodatabase.h"
#include "data/connection.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "documents/demodata.h"
#include "documents/documentcontroller.h"
#include "documents/documentrepository.h"
#include "documents/totals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Documents;

namespace {

Data::Connection &connection()
{
    static Data::Connection conn = [] {
        DemoOptions o;
        o.documents = 200000;
        o.linesMin = o.linesMax = 5;
        o.modeShares = {1.0, 0, 0, 0};
        o.products = 5000;
        return openDemoDatabase(QStringLiteral("velmora-bench-documents.db"), o);
    }();
    return conn;
}

// Where plain inserts go. On SQLite a twin of the demo file: a save keeps
// on hand from one save to the next while nothing else writes to its
// database, as at a counter, and inserts into the same file would count as
// another writer every turn. On PostgreSQL the same database.
Data::Connection &plainConnection()
{
    if (connection().engine() != Data::Engine::Sqlite)
        return connection();
    static Data::Connection conn = [] {
        const QString source = connection().db().databaseName();
        const QString twin = QDir::tempPath() + QStringLiteral("/velmora-bench-documents-plain.db");
        if (!QFile::exists(twin)) {
            QSqlQuery(connection().db()).exec("PRAGMA wal_checkpoint(TRUNCATE)");
            if (!QFile::copy(source, twin + QStringLiteral(".part")) || !QFile::rename(twin + QStringLiteral(".part"), twin))
                qFatal("cannot copy %s", qPrintable(source));
        }
        QString error;
        auto c = Data::Connection::open(Data::targetFor(twin, Data::AliasTarget::Source::Environment), "bench-plain",
                                        &error, Data::Connection::Options{});
        if (!c)
            qFatal("open: %s", qPrintable(error));
        return std::move(*c);
    }();
    return conn;
}

DocumentRepository &repository()
{
    static DocumentRepository repo(connection().db(), connection().engine());
    return repo;
}

void BM_OpenOnLast(benchmark::State &state)
{
    for (auto _ : state) {
        DocumentController c(1, 1, repository());
        benchmark::DoNotOptimize(c.activate());
    }
}
BENCHMARK(BM_OpenOnLast)->Unit(benchmark::kMillisecond);

void BM_FirstAndBack(benchmark::State &state)
{
    DocumentController c(1, 1, repository());
    c.activate();
    for (auto _ : state) {
        c.moveFirst();
        c.moveLast();
    }
}
BENCHMARK(BM_FirstAndBack)->Unit(benchmark::kMillisecond);

void BM_SearchNumber(benchmark::State &state)
{
    DocumentController c(1, 1, repository());
    c.activate();
    int i = 0;
    for (auto _ : state)
        c.findDocument(QStringLiteral("SALE1%1").arg(1000 + (i++ * 7919) % 198000, 6, 10, QLatin1Char('0')));
}
BENCHMARK(BM_SearchNumber)->Unit(benchmark::kMillisecond);

// Twenty lines of the products from `first` on: each save sells other
// products, as a shop's documents do, so no product's history grows with the
// number of iterations.
Document twentyLines(int first)
{
    HeaderValues h;
    h.invNo = "TEMP1";
    h.invType = "1";
    h.invDate = "15/02/2568";
    h.dueDate = "17/03/2568";
    h.custNo = "00012";
    h.custName = "ร้านทดสอบ";
    h.custCre = "30 ว.";
    h.saleNo = "001";
    h.pBill = "06803100012";
    Document d = Document::fresh(h);
    for (int i = 0; i < 20; ++i) {
        LineValues l;
        l.proNo = QStringLiteral("P%1").arg(first + i, 6, 10, QLatin1Char('0'));
        l.proName = "สินค้าทดสอบ";
        l.proQty = 2;
        l.unitPrice = 19.99;
        l.price = linePrice(2, 19.99, 0);
        l.stkPost = 1;
        l.cutStock = "1";
        d.appendLine(l);
    }
    return d;
}

// The demo's 5,000 products, twenty to a document.
constexpr int kDocumentsOfProducts = 250;

const QList<Document> &documents()
{
    static const QList<Document> all = [] {
        QList<Document> d;
        for (int k = 0; k < kDocumentsOfProducts; ++k)
            d.append(twentyLines(1 + 20 * k));
        return d;
    }();
    return all;
}

// The n-th sale of a run: the documents in turn, every product once in 250.
const Document &doc(int n) { return documents().at(n % kDocumentsOfProducts); }

bool saveOnce(const Document &d)
{
    return repository().save(*modeInfo(1), "SALE1", d, std::nullopt).status == SaveStatus::Saved;
}

// The same header and lines as plain SQL in one transaction, without
// numbering or the stock check: the same values bound as the save binds them
// (on PostgreSQL every bound value is sent as text), through statements
// prepared once, as the save keeps its own.
class PlainInserts
{
public:
    explicit PlainInserts(Data::Connection &to = plainConnection()) : m_conn(to), m_db(to.db()), h(m_db), l(m_db)
    {
        h.prepare("INSERT INTO Invoice (INV_NO, INV_TYPE, INV_DATE, DUE_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, "
                  "SALE_NO, SALE_NAME, REF_ORDER, CUST_CRE, P_BILL, TAX_RATE, CUST_DISC, TOTAL, TAX, DISCOUNT, SUM_TOTAL, "
                  "FG_OK, FG_BILL) VALUES (:no, :type, :date, :due, :cno, :cname, :card, :birth, :sno, :sname, :ref, "
                  ":cre, :pbill, :rate, :cdisc, :total, :tax, :disc, :sum, :ok, :bill)");
        l.prepare("INSERT INTO Invoice1 (INV_NO, PRO_NO, PRO_NAME, ATTRIB, ATTRIB2, PRO_UNIT, WARN_DATE, CUT_STOCK, "
                  "PRO_QTY, UNIT_PRICE, DISCOUNT, PRICE, TAX_RATE, EARN, STK_POST) VALUES (:no, :pno, :pname, :a1, :a2, "
                  ":unit, :warn, :cut, :qty, :uprice, :disc, :price, :rate, :earn, :stk)");
    }

    bool run(int n, const Document &d)
    {
        Data::Transaction tx(m_db, m_conn.engine());
        QString error;
        tx.begin(&error);
        const HeaderValues &hv = d.header();
        const QString number = QStringLiteral("PLAN1%1").arg(n, 6, 10, QLatin1Char('0'));
        h.bindValue(":no", number);
        h.bindValue(":type", hv.invType);
        h.bindValue(":date", hv.invDate);
        h.bindValue(":due", hv.dueDate);
        h.bindValue(":cno", hv.custNo);
        h.bindValue(":cname", hv.custName);
        h.bindValue(":card", hv.custCard);
        h.bindValue(":birth", hv.custBirth);
        h.bindValue(":sno", hv.saleNo);
        h.bindValue(":sname", hv.saleName);
        h.bindValue(":ref", hv.refOrder);
        h.bindValue(":cre", hv.custCre);
        h.bindValue(":pbill", hv.pBill);
        h.bindValue(":rate", hv.taxRate);
        h.bindValue(":cdisc", hv.custDisc);
        h.bindValue(":total", hv.total);
        h.bindValue(":tax", hv.tax);
        h.bindValue(":disc", hv.discount);
        h.bindValue(":sum", hv.sumTotal);
        h.bindValue(":ok", hv.fgOk);
        h.bindValue(":bill", hv.fgBill);
        bool ok = h.exec();
        for (const LineValues &v : d.lines()) {
            if (!ok)
                break;
            l.bindValue(":no", number);
            l.bindValue(":pno", v.proNo);
            l.bindValue(":pname", v.proName);
            l.bindValue(":a1", v.attrib);
            l.bindValue(":a2", v.attrib2);
            l.bindValue(":unit", v.proUnit);
            l.bindValue(":warn", v.warnDate);
            l.bindValue(":cut", v.cutStock);
            l.bindValue(":qty", v.proQty);
            l.bindValue(":uprice", v.unitPrice);
            l.bindValue(":disc", v.discount);
            l.bindValue(":price", v.price);
            l.bindValue(":rate", v.taxRate);
            l.bindValue(":earn", v.earn);
            l.bindValue(":stk", v.stkPost ? QVariant(*v.stkPost) : QVariant());
            ok = l.exec();
        }
        return ok && tx.commit(&error);
    }

private:
    Data::Connection &m_conn;
    QSqlDatabase m_db;
    QSqlQuery h, l;
};

// What a benchmark files is taken out again when it ends, outside the
// measurements, so every run starts from the same demo database; its
// products get stock enough first.
class Scratch
{
public:
    Scratch()
    {
        QSqlDatabase db = connection().db();
        QSqlQuery(db).exec("UPDATE Product SET PRO_TOTAL = PRO_TOTAL + 1000000 WHERE PRO_TOTAL < 1000000");
        m_line = lastLine(db);
        m_plainLine = lastLine(plainConnection().db());
        m_last = Data::Sql::scalar(db, "SELECT COALESCE(max(INV_NO), '') FROM Invoice WHERE INV_NO LIKE 'SALE1%'", {},
                                   nullptr)
                     .value_or(QString())
                     .toString();
    }
    ~Scratch()
    {
        QSqlDatabase db = connection().db();
        Data::Sql::exec(db, "DELETE FROM Invoice1 WHERE AUTO > :a", {{"a", m_line}}, nullptr);
        Data::Sql::exec(db, "DELETE FROM Invoice WHERE (INV_NO > :last AND INV_NO LIKE 'SALE1%') OR INV_NO LIKE 'PLAN1%'",
                        {{"last", m_last}}, nullptr);
        QSqlDatabase plain = plainConnection().db();
        Data::Sql::exec(plain, "DELETE FROM Invoice1 WHERE AUTO > :a", {{"a", m_plainLine}}, nullptr);
        Data::Sql::exec(plain, "DELETE FROM Invoice WHERE INV_NO LIKE 'PLAN1%'", {}, nullptr);
    }

private:
    static qint64 lastLine(const QSqlDatabase &db)
    {
        return Data::Sql::scalar(db, "SELECT COALESCE(max(AUTO), 0) FROM Invoice1", {}, nullptr).value_or(0).toLongLong();
    }
    qint64 m_line = 0, m_plainLine = 0;
    QString m_last;
};

// The next free number for plain inserts: the database is kept between runs.
int plainStart(Data::Connection &to = plainConnection())
{
    const auto last = Data::Sql::scalar(to.db(), "SELECT max(INV_NO) FROM Invoice WHERE INV_NO LIKE 'PLAN1%'",
                                        {}, nullptr);
    return last && !last->isNull() ? last->toString().mid(5).toInt() : 0;
}

void BM_SaveNew20Lines(benchmark::State &state)
{
    const Scratch scratch;
    int k = 0;
    for (auto _ : state)
        if (!saveOnce(doc(k++)))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveNew20Lines)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainInserts20Lines(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain;
    int n = plainStart();
    for (auto _ : state) {
        if (!plain.run(n + 1, doc(n)))
            state.SkipWithError("insert failed");
        ++n;
    }
}
BENCHMARK(BM_PlainInserts20Lines)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

// The save against its plain inserts of the same lines, in turns: a counter
// saving sale after sale. Arg 1: after one untimed pass in which every
// product was sold once, so that every save finds its products' on hand kept.
void BM_SaveAgainstInserts20Lines(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain;
    int first = plainStart();
    if (state.range(0) == 1) {
        for (int k = 0; k < kDocumentsOfProducts; ++k, ++first)
            if (!saveOnce(doc(first)) || !plain.run(first + 1, doc(first)))
                state.SkipWithError("save or insert failed");
    }
    compareInTurns(
        state, [&](int n) { return saveOnce(doc(n)); }, [&](int n) { return plain.run(n + 1, doc(n)); }, first);
}
BENCHMARK(BM_SaveAgainstInserts20Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(5);

// A counter's first sale of its products, each line entered before the
// save as the window does (untimed): entering a line reads the product's on
// hand, and the save counts from that figure while nothing was written since.
void BM_SaveAgainstInserts20LinesAfterEntry(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain;
    const auto enter = [&](int n) {
        double onHand = 0;
        for (const LineValues &l : doc(n).lines())
            if (!repository().onHand(l.proNo, &onHand))
                return false;
        return true;
    };
    compareInTurns(
        state, [&](int n) { return saveOnce(doc(n)); }, [&](int n) { return plain.run(n + 1, doc(n)); }, plainStart(),
        enter);
}
BENCHMARK(BM_SaveAgainstInserts20LinesAfterEntry)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(5);

// The same with the inserts written to the save's own database, so that
// before every save another writer has moved its products' stock.
void BM_SaveAgainstInserts20LinesOtherWriter(benchmark::State &state)
{
    const Scratch scratch;
    PlainInserts plain(connection());
    compareInTurns(
        state, [&](int n) { return saveOnce(doc(n)); }, [&](int n) { return plain.run(n + 1, doc(n)); },
        plainStart(connection()));
}
BENCHMARK(BM_SaveAgainstInserts20LinesOtherWriter)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(5);

void BM_Totals500Lines(benchmark::State &state)
{
    QList<LineValues> lines;
    for (int i = 0; i < 500; ++i) {
        LineValues l;
        l.proQty = 1 + i % 7;
        l.unitPrice = 19.99 + i;
        l.discount = i % 3 ? 0 : 10;
        l.taxRate = 7;
        lines.append(l);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(computeTotals(lines, Regime::Vat, 5));
}
BENCHMARK(BM_Totals500Lines)->Unit(benchmark::kMicrosecond);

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
