#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/installmentpayment.h"
#include "hire_purchase/storestatements.h"

#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlQuery;
class QSqlQueryModel;

namespace Data {
class Transaction;
}

namespace HirePurchase {

class ContractRepository;

// The finance2 columns readPaymentRow reads, each after "alias." when given,
// and the row read from them starting at column `first`.
QString paymentRowColumns(const QString &alias = QString());
PaymentRow readPaymentRow(const QSqlQuery &q, int first = 0);

struct PaymentSettings
{
    QString prefix8;
    QString prefix9;
    QString line3;  // the receipt form: "0" form, "1" custom
};

enum class PaymentStatus { Saved, NeedFirstNumber, NumberingFailed, NumberTaken, Stale, Failed };

struct PaymentResult
{
    PaymentStatus status = PaymentStatus::Failed;
    PaymentRow row;  // as written
    QString error;   // engine text
};

// All SQL of the installment-payment window. A payment or a cancellation
// changes one finance2 row in a transaction under the lock of the receipt
// head, and only while the row is still as the window showed it. Cancelled
// receipt numbers are kept in Cancel so that they are never issued again.
class PaymentRepository
{
public:
    PaymentRepository(const QSqlDatabase &db, Data::Engine engine);
    ~PaymentRepository();

    QString lastError() const { return m_error; }

    bool readSettings(PaymentSettings *out);
    // Contract numbers whose type digit (fifth character) is `type`, in
    // number order, whatever their prefix.
    bool contractNumbers(int type, QStringList *out);
    bool fillSearchModel(QSqlQueryModel &model, int type);
    bool loadContract(const QString &number, std::optional<Contract> *out);
    bool rows(const QString &number, QList<PaymentRow> *out);

    // Writes `entered` over `shown`. A receipt number in `entered` is kept
    // (checked free when new); an empty one is issued under the head, the
    // first of a head from firstSequence. keepNumber false with a number
    // replaces it by a new one and voids the old.
    PaymentResult record(const QString &head, const PaymentRow &shown, const PaymentRow &entered,
                         const std::optional<QString> &firstNumber, const QString &today);
    // Voids the row's receipt: the number goes to Cancel with its dates and
    // amount, the row becomes unpaid.
    PaymentResult cancel(const QString &head, const PaymentRow &shown, const QString &today);

    // The highest receipt number ever issued under the head, voided included.
    bool lastReceipt(const QString &head, std::optional<QString> *out);

private:
    QSqlQuery query() const;
    bool prepare(QSqlQuery &q, const QString &sql);
    bool exec(QSqlQuery &q);
    bool current(const PaymentRow &shown, std::optional<PaymentRow> *out);
    // Begins under the head's lock; false (Stale, or an error) when the row
    // is no longer as shown.
    bool beginOnRow(Data::Transaction &tx, const QString &head, const PaymentRow &shown, PaymentResult *r);
    bool numberUsed(const QString &number, bool *used);
    bool voidNumber(const PaymentRow &row, const QString &today);
    bool write(const PaymentRow &row);

    QSqlDatabase m_db;
    Data::Engine m_engine;
    StoreStatements m_sql;
    QString m_error;
};

} // namespace HirePurchase
