#include "adminmessages.h"
#include "commands.h"

#include "billing/billingdemo.h"
#include "data/connection.h"
#include "documents/demodata.h"
#include "hire_purchase/contractdemo.h"

#include <QElapsedTimer>
#include <QSqlQuery>

namespace Admin {

// demo [--documents N] [--products N] [--contracts N]: fills an empty
// database on the alias. Hire-purchase contracts default to three per hundred
// documents.
int runDemo(const QStringList &args)
{
    Documents::DemoOptions options;
    HirePurchase::ContractDemoOptions contracts;
    int contractCount = -1;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool known = a == QLatin1String("--documents") || a == QLatin1String("--products")
            || a == QLatin1String("--contracts");
        if (known && i + 1 < args.size()) {
            bool ok = false;
            const int n = args[++i].toInt(&ok);
            if (!ok || n < 0 || (a == QLatin1String("--products") && (n < 1 || n > 999999))) {
                err(QStringLiteral("demo: %1 ต้องเป็นจำนวนเต็มบวก / must be a positive whole number").arg(a));
                return 2;
            }
            if (a == QLatin1String("--documents"))
                options.documents = n;
            else if (a == QLatin1String("--products"))
                options.products = n;
            else
                contractCount = n;
        } else {
            err(QStringLiteral("demo: ไม่รู้จัก / unknown argument %1").arg(a));
            return 2;
        }
    }
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("demo"), &error);
    if (!conn) {
        err(error);
        return 1;
    }
    if (conn->engine() == Data::Engine::Sqlite) {
        // Demo data is reproducible: no need to wait for the disk on every commit.
        QSqlQuery(conn->db()).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    QElapsedTimer timer;
    timer.start();
    const Documents::DemoResult r = Documents::fillDemo(conn->db(), conn->engine(), options, [&](int done) {
        if (done % 10000 == 0)
            out(QStringLiteral("demo: %1 documents, %2 s").arg(done).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    });
    if (!r.ok) {
        err(QStringLiteral("demo: ") + r.error);
        return 1;
    }
    contracts.contracts = contractCount >= 0 ? contractCount : options.documents * 3 / 100;
    contracts.firstYear = options.firstYear;
    const HirePurchase::ContractDemoResult h = HirePurchase::fillDemo(conn->db(), conn->engine(), contracts, [&](int done) {
        if (done % 10000 == 0)
            out(QStringLiteral("demo: %1 contracts, %2 s").arg(done).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    });
    if (!h.ok) {
        err(QStringLiteral("demo: ") + h.error);
        return 1;
    }
    out(QStringLiteral("demo: %1 documents, %2 lines, %3 products, %4 hire-purchase contracts in %5 s")
            .arg(r.documents).arg(r.lines).arg(options.products).arg(h.contracts)
            .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    // Payments go through the payment window's own controller.
    const HirePurchase::DemoPaymentsResult p = HirePurchase::fillDemoPayments(conn->db(), conn->engine(), contracts.seed);
    if (!p.ok) {
        err(QStringLiteral("demo: ") + p.error);
        return 1;
    }
    out(QStringLiteral("demo: %1 installment payments (%2 late, %3 incomplete), %4 receipts cancelled, in %5 s")
            .arg(p.payments).arg(p.late).arg(p.incomplete).arg(p.cancelled).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    // The billing states go through the billing window's own controller.
    const Billing::DemoStatesResult b = Billing::fillDemoStates(conn->db(), conn->engine(), options.firstYear, 5,
                                                                options.seed);
    if (!b.ok) {
        err(QStringLiteral("demo: ") + b.error);
        return 1;
    }
    out(QStringLiteral("demo: billing notes %1 collected, %2 waiting, %3 not dealt with, in %4 s")
            .arg(b.collected).arg(b.waiting).arg(b.untouched).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}

} // namespace Admin
