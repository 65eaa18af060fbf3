// Files records in a loop through the program's own repositories, as one
// workstation would; the reliability tests start several at once or kill
// them in the middle of a save.
//   saver KIND COUNT     (COUNT 0: until killed)
//   saver counter MODE PRODUCT QUANTITY
//       a document window with a sale of the product entered and its lists
//       filled; it reads commands from stdin ("save", "quit") and answers one
//       line each: "saved NUMBER", or "refused" and the message shown.
//   saver sell PRODUCT QUANTITY AT_MS
//       files one sale of the product at the given clock time (ms since the
//       epoch), so that several processes save at the same moment; exit 0
//       saved, 3 refused for stock.
//   saver contract PRODUCT QUANTITY AT_MS
//       the same through the hire-purchase window: a VAT contract of the
//       product entered and processed, saved at the given clock time.
//   saver count SQL
//       prints the single number the statement gives, as another program
//       reading the database would (and closes its connection again).
//   saver hold MS
//       holds the write lock of the sales head for MS milliseconds ("holding"
//       once it has it).
// A new kind of save is one more function and one more row of kKinds, plus
// its rows in the tests.
#include "data/connection.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "documents/documentcontroller.h"
#include "documents/documentrepository.h"
#include "documents/modes.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/financecontroller.h"
#include "hire_purchase/paymentrepository.h"
#include "text/prompt.h"
#include "workload.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQueryModel>
#include <QTextStream>
#include <QThread>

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

std::optional<QString> saveContract(HirePurchase::ContractRepository &repo, const HirePurchase::Contract &c)
{
    const HirePurchase::ContractSaveResult r = repo.save(QStringLiteral("HPVT7"), c, QStringLiteral("HPVT7000001"));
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

// A contract as above, then the receipt of its first installment.
int saveReceipts(const Data::Connection &conn, int count)
{
    using namespace HirePurchase;
    ContractRepository contracts(conn.db(), conn.engine());
    PaymentRepository payments(conn.db(), conn.engine());
    const Contract c = testContract();
    for (int n = 0; count == 0 || n < count; ++n) {
        const auto number = saveContract(contracts, c);
        QString error;
        if (!number || !payFirstInstallment(payments, *number, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    }
    return 0;
}

// Answers Yes and keeps the last message, as a clerk who reads it would.
struct Clerk final : Prompt::Handler
{
    QString last;
    void message(const QString &text, Prompt::Kind) override { last = text; }
    bool question(const QString &) override { return true; }
    std::optional<QString> input(const QString &, const QString &, const QString &initial) override
    {
        return initial.isEmpty() ? QStringLiteral("000001") : initial;
    }
};

bool enterSale(DocumentController &c, const QString &product, const QString &quantity)
{
    if (!c.add() || c.enterPartyCode(QStringLiteral("00012")) != PartyCodeResult::Found)
        return false;
    c.setSalesperson(QStringLiteral("001"));
    if (!c.beginNewLine())
        return false;
    c.lineEntry().codeText = product;
    if (!c.lookupProduct())
        return false;
    c.lineEntry().quantityText = quantity;
    return c.acceptLine();
}

int counter(const Data::Connection &conn, const QStringList &args)
{
    Clerk clerk;
    Prompt::setHandler(&clerk);
    DocumentRepository repo(conn.db(), conn.engine());
    DocumentController c(args.value(0).toInt(), 1, repo);
    // The lists the window fills while a sale is entered.
    QSqlQueryModel products;
    QSqlQueryModel parties;
    if (!c.activate() || !repo.fillProductModel(products, false)
        || !repo.fillPartyModel(parties, c.mode(), false) || !enterSale(c, args.value(1), args.value(2))) {
        std::fprintf(stderr, "sale not entered: %s\n", qPrintable(clerk.last));
        return 2;
    }
    QTextStream in(stdin);
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line == QLatin1String("quit"))
            break;
        if (line != QLatin1String("save"))
            continue;
        clerk.last.clear();
        if (c.save().saved)
            out << "saved " << c.currentNumber() << Qt::endl;
        else
            out << "refused " << clerk.last << Qt::endl;
    }
    return 0;
}

int sell(const Data::Connection &conn, const QStringList &args)
{
    Clerk clerk;
    Prompt::setHandler(&clerk);
    DocumentRepository repo(conn.db(), conn.engine());
    DocumentController c(1, 1, repo);
    if (!c.activate() || !enterSale(c, args.value(0), args.value(1))) {
        std::fprintf(stderr, "sale not entered: %s\n", qPrintable(clerk.last));
        return 2;
    }
    const qint64 wait = args.value(2).toLongLong() - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(quint64(wait));
    if (c.save().saved)
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(clerk.last));
    return clerk.last.contains(args.value(0)) ? 3 : 2;
}

int contract(const Data::Connection &conn, const QStringList &args)
{
    using HirePurchase::Box;
    Clerk clerk;
    Prompt::setHandler(&clerk);
    HirePurchase::ContractRepository repo(conn.db(), conn.engine());
    HirePurchase::FinanceController c(HirePurchase::VatMode, 1, repo);
    const auto type = [&c](Box box, const QString &text) {
        c.edit(box, text);
        c.enter(box);
    };
    const QString product = args.value(0);
    if (!c.activate()) {
        std::fprintf(stderr, "window not opened: %s\n", qPrintable(clerk.last));
        return 2;
    }
    c.add();
    c.edit(Box::Date, QStringLiteral("15/01/2551"));
    c.leave(Box::Date);
    type(Box::CustomerCode, QStringLiteral("00012"));
    c.setSalesperson(QStringLiteral("001"));
    c.enter(Box::Salesperson);
    type(Box::ProductCode, product);
    c.chooseProduct(product, false, false);
    type(Box::Quantity, args.value(1));
    type(Box::DownRate, QStringLiteral("10"));
    type(Box::InterestRate, QStringLiteral("12"));
    c.choose(Box::Period, HirePurchase::DefaultPeriodIndex, true);
    type(Box::Count, QStringLiteral("6"));
    type(Box::FirstDue, QStringLiteral("31/01/2551"));
    if (c.process() != Box::SaveButton) {
        std::fprintf(stderr, "contract not processed: %s\n", qPrintable(clerk.last));
        return 2;
    }
    const qint64 wait = args.value(2).toLongLong() - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(quint64(wait));
    clerk.last.clear();
    if (c.save() == Box::AddButton)
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(clerk.last));
    return clerk.last.contains(product) ? 3 : 2;
}

int hold(const Data::Connection &conn, const QStringList &args)
{
    Data::Transaction tx(conn);
    QString error;
    if (!tx.begin(&error, QStringLiteral("SALE1"))) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    QThread::msleep(args.value(0).toULong());
    return tx.commit(&error) ? 0 : 2;
}

int countRows(const Data::Connection &conn, const QStringList &args)
{
    QString error;
    const auto v = Data::Sql::scalar(conn.db(), args.value(0), {}, &error);
    if (!v) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::printf("%lld\n", v->toLongLong());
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
    const QStringList args = app.arguments().mid(2);
    const bool window = argc > 1
        && (std::strcmp(argv[1], "counter") == 0 || std::strcmp(argv[1], "sell") == 0 || std::strcmp(argv[1], "hold") == 0
            || std::strcmp(argv[1], "count") == 0 || std::strcmp(argv[1], "contract") == 0);
    if (window) {
        QString error;
        auto conn = Data::Connection::open(QStringLiteral("saver"), &error);
        if (!conn) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (std::strcmp(argv[1], "hold") == 0)
            return hold(*conn, args);
        if (std::strcmp(argv[1], "count") == 0)
            return countRows(*conn, args);
        if (std::strcmp(argv[1], "contract") == 0)
            return contract(*conn, args);
        return std::strcmp(argv[1], "counter") == 0 ? counter(*conn, args) : sell(*conn, args);
    }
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
