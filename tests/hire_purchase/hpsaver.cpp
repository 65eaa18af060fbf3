// Saves contracts in a loop under one head, as one workstation would; used by
// the two-savers test. Argument: how many.
#include "data/connection.h"
#include "hire_purchase/contractrepository.h"

#include <QCoreApplication>

using namespace HirePurchase;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to one save; atoi gives 0 for a non-numeric argument, and then nothing is saved.
    const int count = argc > 1 ? atoi(argv[1]) : 1;
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("hpsaver"), &error);
    if (!conn) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ContractRepository repo(conn->db(), conn->engine());
    TermInputs in;
    in.mode = VatMode;
    in.price = 30000;
    in.downRate = 10;
    in.interestRate = 12;
    in.taxRate = 7;
    in.count = 6;
    // Fills the derived amounts from price 30000, 10% down, 12% interest and six installments
    // before processTerms uses them.
    deriveAmounts(in, Choices{});
    ContractDraft d;
    d.mode = VatMode;
    d.date = QStringLiteral("15/01/2551");
    d.customer.code = QStringLiteral("00012");
    d.saleNo = QStringLiteral("001");
    d.headerRate = 7;
    d.period = QStringLiteral("1 ด.");
    d.product.code = QStringLiteral("P030");
    d.inputs = in;
    d.firstDue = QStringLiteral("31/01/2551");
    // The contract is built once and saved unchanged on every pass.
    const Contract c = contractFrom(d, *processTerms(in));
    for (int n = 0; n < count; ++n) {
        // Every pass uses head HPVT7 and number HPVT7000001; any status other than Saved exits
        // with 2.
        const SaveResult r = repo.save(QStringLiteral("HPVT7"), c, QStringLiteral("HPVT7000001"));
        if (r.status != SaveStatus::Saved) {
            fprintf(stderr, "save failed: %d %s\n", int(r.status), qPrintable(r.error));
            return 2;
        }
    }
    return 0;
}
