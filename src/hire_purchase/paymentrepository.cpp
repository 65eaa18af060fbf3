/*
 * Reads and writes the payment schedule table finance2 and the voided-number table Cancel for the
 * payment window, and also reads the settings and contract lists it needs. record and cancel each
 * open a transaction and read the row again, locked FOR UPDATE on Postgres. They compare it with
 * the copy the window showed and return Stale on any difference, before writing anything. record
 * then chooses the receipt number. It either takes the next number under the receipt head after
 * the highest one used in finance2 or Cancel, or it checks that a typed number is not taken. A
 * replaced or cancelled number is written to Cancel before the row is updated. Lower-level
 * failures leave their text in m_error, which the write methods copy into PaymentResult.error.
 */
#include "hire_purchase/paymentrepository.h"

#include "hire_purchase/contractrepository.h"

#include "data/settingsstore.h"
#include "data/sql.h"
#include "data/statementlimit.h"
#include "data/transaction.h"
#include "documents/numbering.h"
#include "text/thaitext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>

namespace HirePurchase {
namespace {

// Truncates to the column's width only when fieldWidth knows one (w > 0). For example, width 10
// and a 12-character value keep the first 10 characters. A null QString becomes an empty one, so
// the bound value is an empty string rather than SQL NULL.
QString cut(const char *table, const char *field, const QString &value)
{
    const int w = fieldWidth(table, field);
    const QString v = w > 0 && value.size() > w ? value.left(w) : value;
    return v.isNull() ? QStringLiteral("") : v;
}

// The payment fields as the window showed them: a row changed meanwhile by
// another window differs in one of them.
bool samePayment(const PaymentRow &a, const PaymentRow &b)
{
    // Amounts are compared in whole hundredths after rounding, so 100.004 and 100.00 both give
    // 10000 and count as the same. The due amount and due date are not compared, because only the
    // payment fields are checked for a change.
    return a.paid == b.paid && qRound64(a.paidAmount * 100) == qRound64(b.paidAmount * 100) && a.payDate == b.payDate
        && qRound64(a.fine * 100) == qRound64(b.fine * 100) && a.status == b.status && a.method == b.method
        && a.detail == b.detail && a.receiptNo == b.receiptNo && a.receiptDate == b.receiptDate;
}

} // namespace

// The column order here is what readPaymentRow reads by position, so both must change together.
// With alias "f", each name is qualified, giving "f.FIN_NO, f.FIN_COUNT, ...".
QString paymentRowColumns(const QString &alias)
{
    static const QStringList columns{
        QStringLiteral("FIN_NO"),   QStringLiteral("FIN_COUNT"), QStringLiteral("FIN_PRICE"),  QStringLiteral("FIN_DATE"),
        QStringLiteral("PAY"),      QStringLiteral("PAY_PRICE"), QStringLiteral("PAY_DATE"),   QStringLiteral("FIN_FINE"),
        QStringLiteral("FIN_FG1"),  QStringLiteral("FIN_FG2"),   QStringLiteral("FIN_DETAIL"), QStringLiteral("TAX_NO"),
        QStringLiteral("TAX_DATE")};
    if (alias.isEmpty())
        return columns.join(QStringLiteral(", "));
    QStringList qualified;
    for (const QString &c : columns)
        qualified << alias + QLatin1Char('.') + c;
    return qualified.join(QStringLiteral(", "));
}

// first is the index of FIN_NO in the query's result, so a query that selects other columns before
// these can pass its offset. The row counts as paid only when PAY is exactly "1"; any other text
// reads as unpaid.
PaymentRow readPaymentRow(const QSqlQuery &q, int first)
{
    const auto v = [&q, first](int i) { return q.value(first + i); };
    PaymentRow r;
    r.contractNo = v(0).toString();
    r.number = v(1).toInt();
    r.due = v(2).toDouble();
    r.dueDate = v(3).toString();
    r.paid = v(4).toString() == QLatin1String("1");
    r.paidAmount = v(5).toDouble();
    r.payDate = v(6).toString();
    r.fine = v(7).toDouble();
    // NULL and empty both read as no status.
    r.status = v(8).toString().trimmed();
    r.method = v(9).toString();
    r.detail = v(10).toString();
    // Trimmed so that comparisons with typed numbers, and the emptiness checks in record and
    // cancel, are not thrown off by surrounding spaces.
    r.receiptNo = v(11).toString().trimmed();
    r.receiptDate = v(12).toString();
    return r;
}

PaymentRepository::PaymentRepository(const QSqlDatabase &db, Data::Engine engine)
    : m_db(db), m_engine(engine), m_sql(db)
{
}

PaymentRepository::~PaymentRepository() = default;

QSqlQuery PaymentRepository::query() const { return m_sql.query(); }

bool PaymentRepository::prepare(QSqlQuery &q, const QString &sql) { return m_sql.prepare(q, sql, &m_error); }

bool PaymentRepository::exec(QSqlQuery &q) { return m_sql.exec(q, &m_error); }

bool PaymentRepository::readSettings(PaymentSettings *out)
{
    // The connection is reopened first if it was lost, so a window left open for a long time can
    // still read the settings.
    m_sql.reopenIfLost();
    const Data::StatementLimit limit(m_db);
    const std::optional<Data::BusinessSettings> s = Data::SettingsStore(m_db).load(&m_error);
    if (!s)
        return false;
    out->prefix8 = s->prefixOf(8);
    out->prefix9 = s->prefixOf(9);
    out->line3 = s->line3.trimmed();
    return true;
}

// A contract's type is the fifth character of its number (substr is 1-based). Type 7, for example,
// matches every number whose fifth character is "7". The ORDER BY sets the order the navigator
// walks.
bool PaymentRepository::contractNumbers(int type, QStringList *out)
{
    out->clear();
    // Finance1 marks a contract: other documents share Invoice.
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT INV_NO FROM Finance1 WHERE substr(INV_NO, 5, 1) = :type ORDER BY INV_NO"));
    q.bindValue(QStringLiteral(":type"), QString::number(type));
    if (!exec(q))
        return false;
    while (q.next())
        out->append(q.value(0).toString());
    return true;
}

// The join with Finance1 keeps the search list to contracts only, while the customer name comes
// from Invoice.
bool PaymentRepository::fillSearchModel(QSqlQueryModel &model, int type)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT i.INV_NO, i.CUST_NAME FROM Invoice i JOIN Finance1 f ON f.INV_NO = i.INV_NO "
                             "WHERE substr(i.INV_NO, 5, 1) = :type ORDER BY i.INV_NO"));
    q.bindValue(QStringLiteral(":type"), QString::number(type));
    if (!exec(q))
        return false;
    return Data::Sql::fillModel(model, std::move(q), &m_error);
}

// Contract loading belongs to ContractRepository. Only its error text is carried over, so
// lastError here reports it.
bool PaymentRepository::loadContract(const QString &number, std::optional<Contract> *out)
{
    ContractRepository contracts(m_db, m_engine);
    if (contracts.load(number, out))
        return true;
    m_error = contracts.lastError();
    return false;
}

// The list is cleared first, so a failed query leaves it empty rather than holding the previous
// contract's rows. Rows come back in installment order.
bool PaymentRepository::rows(const QString &number, QList<PaymentRow> *out)
{
    out->clear();
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT %1 FROM finance2 WHERE FIN_NO = :no ORDER BY FIN_COUNT").arg(paymentRowColumns()));
    q.bindValue(QStringLiteral(":no"), number);
    if (!exec(q))
        return false;
    while (q.next())
        out->append(readPaymentRow(q));
    return true;
}

// Reads the stored row for the shown contract and installment inside the open transaction. On
// Postgres, FOR UPDATE holds the row until commit, so a second window cannot change it between
// this check and the write. No matching row leaves out empty while still returning true.
bool PaymentRepository::current(const PaymentRow &shown, std::optional<PaymentRow> *out)
{
    *out = std::nullopt;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT %1 FROM finance2 WHERE FIN_NO = :no AND FIN_COUNT = :count%2")
                  .arg(paymentRowColumns(),
                       m_engine == Data::Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    q.bindValue(QStringLiteral(":no"), shown.contractNo);
    q.bindValue(QStringLiteral(":count"), shown.number);
    if (!exec(q))
        return false;
    if (q.next())
        *out = readPaymentRow(q);
    return true;
}

// Finds the highest number within the range from head up to headUpperBound(head) across both
// tables. Voided numbers in Cancel therefore count too and are never issued again. A NULL or empty
// maximum means nothing has been numbered under this head yet, which leaves out empty.
bool PaymentRepository::lastReceipt(const QString &head, std::optional<QString> *out)
{
    *out = std::nullopt;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT max(n) FROM (SELECT max(TAX_NO) AS n FROM finance2 WHERE TAX_NO >= :h1 AND TAX_NO < :e1 "
                             "UNION ALL SELECT max(CANC_NO) AS n FROM Cancel WHERE CANC_NO >= :h2 AND CANC_NO < :e2) u"));
    const QString end = Documents::headUpperBound(head);
    q.bindValue(QStringLiteral(":h1"), head);
    q.bindValue(QStringLiteral(":e1"), end);
    q.bindValue(QStringLiteral(":h2"), head);
    q.bindValue(QStringLiteral(":e2"), end);
    if (!exec(q))
        return false;
    if (q.next() && !q.value(0).isNull() && !q.value(0).toString().isEmpty())
        *out = q.value(0).toString();
    return true;
}

// The number counts as used if it appears in either table, as a receipt on a row or as a voided
// number.
bool PaymentRepository::numberUsed(const QString &number, bool *used)
{
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT (SELECT count(*) FROM finance2 WHERE TAX_NO = :a) + "
                             "(SELECT count(*) FROM Cancel WHERE CANC_NO = :b)"));
    q.bindValue(QStringLiteral(":a"), number);
    q.bindValue(QStringLiteral(":b"), number);
    if (!exec(q) || !q.next())
        return false;
    *used = q.value(0).toInt() > 0;
    return true;
}

// Each Cancel row keeps the voided number, today's date, the contract, the receipt's date, the
// installment number as the code, and the amounts. For example, paidAmount 1500 and fine 25.5 give
// "1500.00 + 25.50".
bool PaymentRepository::voidNumber(const PaymentRow &row, const QString &today)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("INSERT INTO Cancel (CANC_NO, CANC_DATE, INV_NO, INV_DATE, CANC_CODE, CANC_NAME) "
                             "VALUES (:no, :date, :inv, :taxdate, :code, :name)"));
    q.bindValue(QStringLiteral(":no"), row.receiptNo);
    q.bindValue(QStringLiteral(":date"), cut("Cancel", "CANC_DATE", today));
    q.bindValue(QStringLiteral(":inv"), cut("Cancel", "INV_NO", row.contractNo));
    q.bindValue(QStringLiteral(":taxdate"), cut("Cancel", "INV_DATE", row.receiptDate));
    q.bindValue(QStringLiteral(":code"), cut("Cancel", "CANC_CODE", QString::number(row.number)));
    // The amount received on the voided receipt, installment and fine.
    q.bindValue(QStringLiteral(":name"),
                cut("Cancel", "CANC_NAME",
                    QStringLiteral("%1 + %2").arg(row.paidAmount, 0, 'f', 2).arg(row.fine, 0, 'f', 2)));
    return exec(q);
}

// PAY is written as "1" or an empty string, the two values readPaymentRow tells apart. A statement
// that runs but matches no row is still reported as a failure, with its own message.
bool PaymentRepository::write(const PaymentRow &r)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("UPDATE finance2 SET PAY = :pay, PAY_PRICE = :price, PAY_DATE = :date, FIN_FINE = :fine, "
                             "FIN_FG1 = :fg1, FIN_FG2 = :fg2, FIN_DETAIL = :detail, TAX_NO = :taxno, TAX_DATE = :taxdate "
                             "WHERE FIN_NO = :no AND FIN_COUNT = :count"));
    q.bindValue(QStringLiteral(":pay"), r.paid ? QStringLiteral("1") : QStringLiteral(""));
    q.bindValue(QStringLiteral(":price"), r.paidAmount);
    q.bindValue(QStringLiteral(":date"), cut("finance2", "PAY_DATE", r.payDate));
    q.bindValue(QStringLiteral(":fine"), r.fine);
    q.bindValue(QStringLiteral(":fg1"), cut("finance2", "FIN_FG1", r.status));
    q.bindValue(QStringLiteral(":fg2"), cut("finance2", "FIN_FG2", r.method));
    q.bindValue(QStringLiteral(":detail"), cut("finance2", "FIN_DETAIL", r.detail));
    q.bindValue(QStringLiteral(":taxno"), cut("finance2", "TAX_NO", r.receiptNo));
    q.bindValue(QStringLiteral(":taxdate"), cut("finance2", "TAX_DATE", r.receiptDate));
    q.bindValue(QStringLiteral(":no"), r.contractNo);
    q.bindValue(QStringLiteral(":count"), r.number);
    if (!exec(q))
        return false;
    if (q.numRowsAffected() < 1) {
        m_error = QStringLiteral("finance2 row not found");
        return false;
    }
    return true;
}

// Shared start of record and cancel. If begin still fails after five tries, its error is already
// in r. A row that has vanished, or any payment field that differs from the shown copy, sets Stale
// so that the caller can reload instead of overwriting another window's work.
bool PaymentRepository::beginOnRow(Data::Transaction &tx, const QString &head, const PaymentRow &shown, PaymentResult *r)
{
    // A busy database is worth a few more tries within the same write.
    bool begun = false;
    for (int attempt = 0; attempt < 5 && !begun; ++attempt)
        begun = tx.begin(&r->error, head);
    if (!begun)
        return false;
    std::optional<PaymentRow> now;
    if (!current(shown, &now)) {
        r->error = m_error;
        return false;
    }
    if (!now || !samePayment(*now, shown)) {
        r->status = PaymentStatus::Stale;
        return false;
    }
    return true;
}

// On every early return, the transaction is left without a commit.
PaymentResult PaymentRepository::record(const QString &head, const PaymentRow &shown, const PaymentRow &entered,
                                        const std::optional<QString> &firstNumber, const QString &today)
{
    PaymentResult r;
    Data::Transaction tx(m_db, m_engine);
    if (!beginOnRow(tx, head, shown, &r))
        return r;
    PaymentRow row = entered;
    // The identity and schedule fields come from the shown row, so the entered values can change
    // only the payment fields of the row the window displayed.
    row.contractNo = shown.contractNo;
    row.number = shown.number;
    row.due = shown.due;
    row.dueDate = shown.dueDate;
    row.paid = true;
    // Three cases follow. With no number typed, the next one under head is issued. With a number
    // that differs from the stored one, it must be unused. With the same number, the receipt date
    // is kept unless it is blank.
    if (row.receiptNo.isEmpty()) {
        std::optional<QString> last;
        if (!lastReceipt(head, &last)) {
            r.error = m_error;
            return r;
        }
        const Documents::NextNumber next = Documents::nextNumber(head, last);
        if (next.status == Documents::NextNumberStatus::Ok) {
            row.receiptNo = next.number;
        } else if (next.status == Documents::NextNumberStatus::AskFirst && firstNumber) {
            // A first number supplied by the user must still belong to head before it is used.
            if (!isReceiptNumberOf(head, *firstNumber)) {
                r.status = PaymentStatus::NumberingFailed;
                return r;
            }
            row.receiptNo = *firstNumber;
        } else {
            // NeedFirstNumber asks the caller for a first number and to call again with
            // firstNumber set. Any other numbering outcome is NumberingFailed.
            r.status = next.status == Documents::NextNumberStatus::AskFirst ? PaymentStatus::NeedFirstNumber
                                                                           : PaymentStatus::NumberingFailed;
            return r;
        }
        row.receiptDate = today;
    } else if (row.receiptNo != shown.receiptNo) {
        bool used = false;
        if (!numberUsed(row.receiptNo, &used)) {
            r.error = m_error;
            return r;
        }
        if (used) {
            r.status = PaymentStatus::NumberTaken;
            return r;
        }
        row.receiptDate = today;
    } else if (row.receiptDate.trimmed().isEmpty() || Text::IsEmptyDateText(row.receiptDate)) {
        row.receiptDate = today;
    }
    // A number replaced stays on record as voided.
    if (!shown.receiptNo.isEmpty() && shown.receiptNo != row.receiptNo && !voidNumber(shown, today)) {
        r.error = m_error;
        return r;
    }
    if (!write(row)) {
        r.error = m_error;
        return r;
    }
    if (!tx.commit(&r.error))
        return r;
    r.status = PaymentStatus::Saved;
    r.row = row;
    return r;
}

PaymentResult PaymentRepository::cancel(const QString &head, const PaymentRow &shown, const QString &today)
{
    PaymentResult r;
    Data::Transaction tx(m_db, m_engine);
    if (!beginOnRow(tx, head, shown, &r))
        return r;
    // A cancelled receipt's number goes to Cancel so it is never issued again. A row with no
    // receipt number writes nothing there.
    if (!shown.receiptNo.isEmpty() && !voidNumber(shown, today)) {
        r.error = m_error;
        return r;
    }
    // The fine and the detail text are not cleared and stay on the row. Everything else about the
    // payment is reset to unpaid.
    PaymentRow row = shown;
    row.paid = false;
    row.receiptNo.clear();
    row.receiptDate.clear();
    row.status.clear();
    row.paidAmount = 0;
    row.payDate.clear();
    // Nothing was received on a voided receipt, so no way of paying stays.
    row.method.clear();
    if (!write(row)) {
        r.error = m_error;
        return r;
    }
    if (!tx.commit(&r.error))
        return r;
    r.status = PaymentStatus::Saved;
    r.row = row;
    return r;
}

} // namespace HirePurchase
