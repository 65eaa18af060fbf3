// Files records in a loop through the program's own repositories, as one
// workstation would; the reliability tests start several at once or kill
// them in the middle of a save.
//   saver KIND COUNT     (COUNT 0: until killed)
// A new kind of save is one more function and one more row of kKinds, plus
// its rows in the tests.
#include "data/connection.h"
#include "documents/documentrepository.h"
#include "documents/modes.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/paymentrepository.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <cstring>

using namespace Documents;

namespace {

// Sale documents under the head SALE1, three lines each.
int saveDocuments(const Data::Connection &conn, int count)
{
    DocumentRepository repo(conn.db(), conn.engine());
    const ModeInfo &mode = *modeInfo(1);
    for (int n = 0; count == 0 || n < count; ++n) {
        HeaderValues h;
        h.invNo = QStringLiteral("TEMP%1").arg(n);
        h.invType = "1";
        h.invDate = "15/02/2568";
        h.dueDate = "15/02/2568";
        h.custNo = "00012";
        h.custCre = QStringLiteral("สด");
        h.saleNo = "001";
        Document d = Document::fresh(h);
        for (int i = 0; i < 3; ++i) {
            LineValues l;
            l.invNo = h.invNo;
            l.proNo = QStringLiteral("P00%1").arg(i + 1);
            l.proQty = 1;
            l.unitPrice = 10;
            l.price = 10;
            d.appendLine(l);
        }
        const SaveResult r = repo.save(mode, "SALE1", d, QStringLiteral("SALE1000001"), 50);
        if (r.status != SaveStatus::Saved) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(r.error));
            return 2;
        }
    }
    return 0;
}

// Hire-purchase contracts under the head HPVT7: six installments and the
// down payment, product P030 and customer 00012 of the test registers.
HirePurchase::Contract testContract()
{
    using namespace HirePurchase;
    TermInputs in;
    in.mode = VatMode;
    in.price = 30000;
    in.downRate = 10;
    in.interestRate = 12;
    in.taxRate = 7;
    in.count = 6;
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
    return contractFrom(d, *processTerms(in));
}

std::optional<QString> saveContract(HirePurchase::ContractRepository &repo, const HirePurchase::Contract &c)
{
    const HirePurchase::SaveResult r = repo.save(QStringLiteral("HPVT7"), c, QStringLiteral("HPVT7000001"));
    if (r.status != HirePurchase::SaveStatus::Saved) {
        std::fprintf(stderr, "save failed: %d %s\n", int(r.status), qPrintable(r.error));
        return std::nullopt;
    }
    return r.number;
}

int saveContracts(const Data::Connection &conn, int count)
{
    HirePurchase::ContractRepository repo(conn.db(), conn.engine());
    const HirePurchase::Contract c = testContract();
    for (int n = 0; count == 0 || n < count; ++n)
        if (!saveContract(repo, c))
            return 2;
    return 0;
}

// A contract as above, then the receipt of its first installment, issued
// under the VAT receipt head as the payment window issues it.
int saveReceipts(const Data::Connection &conn, int count)
{
    using namespace HirePurchase;
    ContractRepository contracts(conn.db(), conn.engine());
    PaymentRepository payments(conn.db(), conn.engine());
    PaymentSettings settings;
    if (!payments.readSettings(&settings)) {
        std::fprintf(stderr, "settings: %s\n", qPrintable(payments.lastError()));
        return 2;
    }
    const QString head = receiptHead(7, settings.prefix8, settings.prefix9);
    const QString first = head + QStringLiteral("000001");
    const Contract c = testContract();
    for (int n = 0; count == 0 || n < count; ++n) {
        const auto number = saveContract(contracts, c);
        QList<PaymentRow> rows;
        if (!number || !payments.rows(*number, &rows) || rows.size() < 2) {
            std::fprintf(stderr, "schedule: %s\n", qPrintable(payments.lastError()));
            return 2;
        }
        PaymentRow paid = rows.at(1);
        paid.paid = true;
        paid.paidAmount = paid.due;
        paid.payDate = paid.dueDate;
        paid.status = QStringLiteral("1");
        paid.method = QStringLiteral("1");
        const PaymentResult r = payments.record(head, rows.at(1), paid, first, paid.dueDate);
        if (r.status != PaymentStatus::Saved) {
            std::fprintf(stderr, "receipt failed: %d %s\n", int(r.status), qPrintable(r.error));
            return 2;
        }
    }
    return 0;
}

struct Kind
{
    const char *name;
    int (*save)(const Data::Connection &conn, int count);
};

constexpr Kind kKinds[] = {
    {"documents", saveDocuments},
    {"contracts", saveContracts},
    {"receipts", saveReceipts},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: saver KIND COUNT\n");
        return 1;
    }
    const Kind *kind = nullptr;
    for (const Kind &k : kKinds)
        if (std::strcmp(argv[1], k.name) == 0)
            kind = &k;
    if (!kind) {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 1;
    }
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("saver"), &error);
    if (!conn) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return kind->save(*conn, std::atoi(argv[2]));
}
