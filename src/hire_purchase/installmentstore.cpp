/*
 * Reads hire-purchase contracts and their installment schedules for the history windows and the
 * outstanding report, giving nullopt with the engine's text when a read fails. Both contract lists
 * go through contractRows, which builds one SELECT from the fixed hire-purchase filter plus an
 * optional extra condition whose value travels as the :key bind. Schedule rows come from
 * PaymentRepository. The outstanding read selects candidate rows from finance2 joined to Invoice,
 * keeps those isOutstanding accepts, and passes them with the choice to outstandingResult.
 */
#include "hire_purchase/installmentstore.h"

#include "hire_purchase/installmentpayment.h"
#include "hire_purchase/paymentrepository.h"

#include "data/dialect.h"
#include "data/sql.h"
#include "text/thaitext.h"

#include <QSqlQuery>

namespace HirePurchase {

namespace {

// Keeps invoices whose fifth character is 6 or 7. It is pasted in as %1, so every extra condition
// must start with " AND".
const QString kHirePurchase = QStringLiteral("substr(i.INV_NO, 5, 1) IN ('6', '7')");

} // namespace

std::optional<QList<ContractListRow>> InstallmentStore::contractRows(const QString &where, const QString &value,
                                                                      QString *error,
                                                                      const Data::Progress &progress) const
{
    // :key is bound only when a condition exists, because the unfiltered read has no placeholder
    // to bind it to.
    Data::Sql::Binds binds;
    if (!where.isEmpty())
        binds.insert(QStringLiteral("key"), value);
    // `where` is spliced into the SQL text, so it must be one of the fixed fragments built in
    // contracts(). The typed value reaches the query only as a bind.
    auto q = Data::Sql::run(m_db,
                            QStringLiteral("SELECT i.INV_NO, i.INV_DATE, i.CUST_NO, i.CUST_NAME, i.SUM_TOTAL, f.FIN_PNAME, "
                                           "f.FIN_COUNT FROM Invoice i LEFT JOIN Finance1 f ON f.INV_NO = i.INV_NO "
                                           "WHERE %1%2 ORDER BY i.INV_NO")
                                .arg(kHirePurchase, where),
                            binds, error);
    if (!q)
        return std::nullopt;
    QList<ContractListRow> rows;
    // Columns are read by position in SELECT order. Under the LEFT JOIN, a contract with no
    // Finance1 row still appears, and its null columns read as an empty text and 0.
    while (q->next()) {
        rows << ContractListRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                                q->value(3).toString(), q->value(4).toDouble(), q->value(5).toString(),
                                q->value(6).toInt()};
        // Every contract ever made: the user may stop the read.
        if (progress && rows.size() % 500 == 0 && !progress(int(rows.size()))) {
            // Progress is asked at 500, 1000 and so on. A stop returns nullopt with *error
            // cleared, which is how the caller tells a stop from a failure.
            if (error)
                error->clear();
            return std::nullopt;
        }
    }
    // A query that breaks off partway yields nullopt here rather than a short list.
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return rows;
}

std::optional<QList<ContractListRow>> InstallmentStore::contracts(HistoryKey key, const QString &text,
                                                                  QString *error) const
{
    // Both keys match exactly, never by prefix, and only one column is compared.
    return contractRows(key == HistoryKey::CustomerName ? QStringLiteral(" AND i.CUST_NAME = :key")
                                                        : QStringLiteral(" AND i.INV_NO = :key"),
                        text, error);
}

std::optional<QList<ContractListRow>> InstallmentStore::allContracts(QString *error,
                                                                     const Data::Progress &progress) const
{
    // No condition, so every hire-purchase contract is listed in contract-number order.
    return contractRows(QString(), QString(), error, progress);
}

std::optional<QList<PaymentRow>> InstallmentStore::installments(const QString &contractNo, QString *error) const
{
    PaymentRepository repo(m_db, m_engine);
    QList<PaymentRow> rows;
    // The repository's own error text is passed on unchanged.
    if (!repo.rows(contractNo, &rows)) {
        *error = repo.lastError();
        return std::nullopt;
    }
    return rows;
}

std::optional<OutstandingResult> InstallmentStore::outstanding(const OutstandingChoice &choice, QString *error) const
{
    // Dates become sortable text keys. The strict < below leaves out a row due on the survey date
    // itself, so only rows due before it are candidates.
    const QString surveyKey = Text::DateKey(choice.surveyDate);
    // What a row still owes follows from its amounts, whatever status was
    // typed beside the payment: the query takes every unpaid row and every
    // paid one short by a satang or more, and isOutstanding has the last word.
    // The due-date key is a text joined with || and compared as text.
    auto q = Data::Sql::run(
        m_db,
        QStringLiteral("SELECT %1, i.CUST_NO, i.CUST_NAME FROM finance2 f JOIN Invoice i ON i.INV_NO = f.FIN_NO "
                       "WHERE substr(f.FIN_NO, 5, 1) BETWEEN :first AND :last AND %2 < :survey "
                       "AND (COALESCE(TRIM(f.PAY), '') <> '1' OR COALESCE(f.PAY_PRICE, 0) < COALESCE(f.FIN_PRICE, 0) - 0.005)")
            .arg(paymentRowColumns(QStringLiteral("f")), Data::Dialect::dateKey(QStringLiteral("f.FIN_DATE"))),
        {{QStringLiteral("first"), firstTypeDigit(choice.type)},
         {QStringLiteral("last"), lastTypeDigit(choice.type)},
         {QStringLiteral("survey"), surveyKey}},
        error);
    // The 0.005 tolerance counts a "paid" row as outstanding only when it is at least half a
    // satang short, so float noise in PAY_PRICE does not list it.
    if (!q)
        return std::nullopt;
    QList<OutstandingRow> rows;
    while (q->next()) {
        OutstandingRow r;
        r.row = readPaymentRow(*q);
        // The SQL filter is only a coarse pre-selection. Rows it lets through are dropped here
        // unless isOutstanding agrees.
        if (!isOutstanding(r.row, surveyKey))
            continue;
        // Customer columns sit at 13 and 14 because paymentRowColumns supplies positions 0 to 12,
        // which readPaymentRow consumes.
        r.custNo = q->value(13).toString();
        r.custName = q->value(14).toString();
        r.owed = amountOwed(r.row);
        rows << r;
    }
    return outstandingResult(choice, std::move(rows));
}

} // namespace HirePurchase
