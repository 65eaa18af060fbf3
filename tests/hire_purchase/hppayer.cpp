// Pays every row of one contract, as one workstation would; used by the
// two-payers test. Arguments: receipt head, contract number.
#include "data/connection.h"
#include "hire_purchase/paymentrepository.h"

#include <QCoreApplication>

using namespace HirePurchase;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fewer than two arguments exits with 3, apart from 1 for connection or read failures and 2
    // for a failed payment.
    if (argc < 3)
        return 3;
    const QString head = QString::fromLatin1(argv[1]);
    const QString number = QString::fromLatin1(argv[2]);
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("hppayer"), &error);
    if (!conn) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    PaymentRepository repo(conn->db(), conn->engine());
    QList<PaymentRow> rows;
    // Reads the contract's payment rows once; every row is then paid from this snapshot.
    if (!repo.rows(number, &rows))
        return 1;
    for (const PaymentRow &shown : rows) {
        // Each row is marked paid in full at its due amount, on one fixed date.
        PaymentRow entered = shown;
        entered.paid = true;
        entered.paidAmount = shown.due;
        entered.payDate = QStringLiteral("01/03/2551");
        entered.status = QStringLiteral("1");
        entered.method = QStringLiteral("1");
        // Passes the row as read and the row as entered. Every row gets the same receipt number,
        // head followed by 000001.
        const PaymentResult r = repo.record(head, shown, entered, head + QStringLiteral("000001"), QStringLiteral("01/03/2551"));
        if (r.status != PaymentStatus::Saved) {
            fprintf(stderr, "payment failed: %d %s\n", int(r.status), qPrintable(r.error));
            return 2;
        }
    }
    return 0;
}
