// e-Tax files of a month: 2,000 VAT sales dated in one month of a demo
// database, each written as its PDF with the XML inside and the XML beside.
#include "demodatabase.h"
#include "etax/etaxexport.h"
#include "text/taxid.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 2000;

Data::Connection &connection()
{
    static Data::Connection conn = [] {
        Documents::DemoOptions d;
        d.documents = Documents;
        d.modeShares = {0, 1, 0, 0};
        return openDemoDatabase(QStringLiteral("velmora-bench-etax.db"), d, [](const QSqlDatabase &db, Data::Engine) {
            QSqlQuery q(db);
            const QString id = QStringLiteral("010555512345") + QString::number(Text::TaxIdCheckDigit("010555512345"));
            if (!q.exec(QStringLiteral("UPDATE Invoice SET INV_DATE = '15/03/2567'"))
                || !q.exec(QStringLiteral("UPDATE Orvansys SET OF_NAME = 'Velmora Demo', OF_TAXID = '%1', "
                                          "OF_BRANCH = '00000'").arg(id)))
                qFatal("month: %s", qPrintable(q.lastError().text()));
        });
    }();
    return conn;
}

// Kilobytes of the process's resident set now and at its peak (Linux).
std::pair<double, double> residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    double now = 0, peak = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                now = parts[1].toDouble();
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                peak = parts[1].toDouble();
        }
    return {now, peak};
}

// Each iteration issues the whole month again into a fresh folder; the
// record of issued numbers is emptied first, outside the measurement.
void BM_ExportMonth(benchmark::State &state)
{
    const Etax::Exporter exporter(connection().db(), connection().engine());
    double written = 0;
    double firstPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlQuery(connection().db()).exec(QStringLiteral("DELETE FROM Etax"));
        QTemporaryDir dir;
        Etax::ExportOptions options;
        options.folder = dir.path();
        state.ResumeTiming();
        QString error;
        const auto outcomes = exporter.exportMonth(3, 2024, options, &error);
        if (!outcomes) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        written = 0;
        QString refusal;
        for (const Etax::Outcome &o : *outcomes) {
            written += o.written ? 1 : 0;
            if (!o.written && refusal.isEmpty())
                refusal = o.number + QLatin1Char(' ') + o.refusal;
        }
        if (written < Documents) {
            state.SkipWithError(qPrintable(QStringLiteral("refused: ") + refusal));
            break;
        }
        if (firstPeak == 0)
            firstPeak = residentKb().second;
    }
    const auto [now, peak] = residentKb();
    state.counters["written"] = written;
    state.counters["rss_MB"] = now / 1024;
    // Flat memory: the peak after the last month is the peak after the first.
    state.counters["peak_MB_first"] = firstPeak / 1024;
    state.counters["peak_MB_last"] = peak / 1024;
}
BENCHMARK(BM_ExportMonth)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    connection();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
