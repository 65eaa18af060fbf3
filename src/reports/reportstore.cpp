#include "reports/reportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/namecollation.h"
#include "data/rowcursor.h"
#include "data/settingsstore.h"
#include "data/sql.h"
#include "reports/reportquery.h"
#include "text/thaitext.h"

#include <QSqlQuery>
#include <QVariant>

namespace Reports {

namespace {

using Data::Dialect;

constexpr int progressEvery = 500;

QString key(const QString &column)
{
    return Dialect::dateKey(column);
}

// Calls the progress callback every few hundred rows; false once it asks to
// stop. A statement that fails while stepping ends the rows with *error set.
class Reader
{
public:
    Reader(const Data::Progress &progress, QString *error) : m_progress(progress), m_error(error) {}
    bool next(QSqlQuery &q)
    {
        if (q.next())
            return counted();
        m_failed = !Data::Sql::endedCleanly(q, m_error);
        return false;
    }
    bool next(Data::RowCursor &c)
    {
        if (c.next())
            return counted();
        if (c.failed())
            fail(c.error());
        return false;
    }
    // Stopped by the user or failed: no result.
    bool ended() const { return m_stopped || m_failed; }

private:
    void fail(const QString &text)
    {
        m_failed = true;
        if (m_error)
            *m_error = text;
    }
    // A row was read: false once the progress callback asks to stop.
    bool counted()
    {
        if (m_progress && ++m_rows % progressEvery == 0 && !m_progress(m_rows)) {
            m_stopped = true;
            if (m_error)
                m_error->clear();
            return false;
        }
        return true;
    }

    const Data::Progress &m_progress;
    QString *m_error;
    int m_rows = 0;
    bool m_stopped = false;
    bool m_failed = false;
};

const auto run = &runQuery;
const auto rows = &Data::RowCursor::withKeys;

QString text(const QSqlQuery &q, int i) { return q.value(i).toString(); }
double number(const QSqlQuery &q, int i) { return q.value(i).toDouble(); }
QString text(Data::RowCursor &c, int i) { return c.text(i); }
double number(const Data::RowCursor &c, int i) { return c.number(i); }

} // namespace

ReportStore::ReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

std::optional<BookResult> ReportStore::book(BookKind kind, const QString &from, const QString &to,
                                            const Data::Progress &progress, QString *error) const
{
    auto q = rows(m_db, bookSql(kind), {{QStringLiteral("mBegin"), Text::DateKey(from)},
                                        {QStringLiteral("mEnd"), Text::DateKey(to)}}, error);
    if (!q)
        return std::nullopt;
    BookResult result;
    result.kind = kind;
    result.from = from;
    result.to = to;
    Reader reader(progress, error);
    QList<BookLine> lines;
    BookLine line;
    while (reader.next(*q)) {
        line.invNo = text(*q, 0);
        line.invDate = text(*q, 1);
        line.custDisc = number(*q, 2);
        line.proName = text(*q, 3);
        line.proQty = number(*q, 4);
        line.proUnit = text(*q, 5);
        line.price = number(*q, 6);
        line.taxRate = number(*q, 7);
        line.total = number(*q, 8);
        line.tax = number(*q, 9);
        line.discount = number(*q, 10);
        line.sumTotal = number(*q, 11);
        lines.append(line);
    }
    if (reader.ended())
        return std::nullopt;
    result.rows = bookRows(lines);
    result.totals = bookTotals(result.rows);
    return result;
}

std::optional<TaxResult> ReportStore::taxReport(TaxKind kind, const QString &month, const QString &year,
                                                const Data::Progress &progress, QString *error) const
{
    const bool sales = kind == TaxKind::Sales;
    Data::Sql::Binds month_;
    month_.insert(QStringLiteral("mBegin"), QString(year + month + QStringLiteral("00")));
    month_.insert(QStringLiteral("mEnd"), QString(year + month + QStringLiteral("99")));
    Data::Sql::Binds binds = month_;
    binds.insert(QStringLiteral("mgroup"), taxTexts(kind).typeDigit);
    auto q = rows(m_db, taxSql(kind), binds, error);
    if (!q)
        return std::nullopt;
    TaxResult result;
    result.kind = kind;
    result.month = month;
    result.year = year;
    Reader reader(progress, error);
    TaxDocument d;
    while (reader.next(*q)) {
        d.invDate = text(*q, 0);
        d.invNo = text(*q, 1);
        d.custName = text(*q, 2);
        d.total = number(*q, 3);
        d.tax = number(*q, 4);
        d.sumTotal = number(*q, 5);
        d.custCard = text(*q, 6);
        d.branch = text(*q, 7);
        d.refOrder = text(*q, 8);
        result.rows.append(taxRow(d));
    }
    if (reader.ended())
        return std::nullopt;
    if (sales) {
        // Receipts of VAT contracts (type digit "9") are tax invoices of their
        // receipt date, and their VAT belongs to that month's output tax.
        binds = month_;
        binds.insert(QStringLiteral("receiptType"), QStringLiteral("9"));
        auto r = rows(m_db, vatReceiptSql(), binds, error);
        if (!r)
            return std::nullopt;
        InstallmentReceipt i;
        while (reader.next(*r)) {
            if (number(*r, 8) == 1) {
                result.rows.append(taxRow(CancelledReceipt{text(*r, 0), text(*r, 1)}));
                continue;
            }
            i.taxDate = text(*r, 0);
            i.taxNo = text(*r, 1);
            i.custName = text(*r, 2);
            i.payPrice = number(*r, 3);
            i.fine = number(*r, 4);
            i.taxRate = number(*r, 5);
            i.custCard = text(*r, 6);
            i.branch = text(*r, 7);
            result.rows.append(taxRow(i));
        }
        if (reader.ended())
            return std::nullopt;
    }
    result.totals = taxTotals(result.rows);
    return result;
}

std::optional<PerformanceResult> ReportStore::performance(PerformanceBasis basis, const QString &from,
                                                          const QString &to, const std::optional<QString> &saleName,
                                                          const Data::Progress &progress, QString *error) const
{
    const QString dateKey = key(basis == PerformanceBasis::DueDate ? QStringLiteral("Invoice.DUE_DATE")
                                                                   : QStringLiteral("Invoice.INV_DATE"));
    Data::Sql::Binds binds{{QStringLiteral("mBegin"), Text::DateKey(from)}, {QStringLiteral("mEnd"), Text::DateKey(to)}};
    QString nameCondition;
    if (saleName) {
        nameCondition = QStringLiteral("Invoice.SALE_NAME = :mmCust_Name AND ");
        binds.insert(QStringLiteral("mmCust_Name"), *saleName);
    }
    const QString sql = QStringLiteral(
        "SELECT Invoice.INV_NO, Invoice.INV_DATE, Invoice.DUE_DATE, Invoice.SALE_NAME, Invoice.TOTAL, "
        "Invoice.CUST_DISC, Sale.SALE_COM, Invoice.CUST_NAME, Invoice.SALE_NO, Invoice.TAX, Invoice.DISCOUNT, "
        "Invoice.SUM_TOTAL FROM Invoice LEFT OUTER JOIN Sale ON Sale.SALE_NO = Invoice.SALE_NO "
        "WHERE %1%2 BETWEEN :mBegin AND :mEnd "
        "ORDER BY Invoice.INV_NO DESC").arg(nameCondition, dateKey);
    auto q = run(m_db, sql, binds, error);
    if (!q)
        return std::nullopt;
    PerformanceResult result;
    result.basis = basis;
    result.from = from;
    result.to = to;
    Reader reader(progress, error);
    PerformanceDocument d;
    while (reader.next(*q)) {
        d.invNo = text(*q, 0);
        d.invDate = text(*q, 1);
        d.dueDate = text(*q, 2);
        d.saleName = text(*q, 3);
        d.total = number(*q, 4);
        d.custDisc = number(*q, 5);
        d.saleCom = q->value(6).isNull() ? std::nullopt : std::optional<double>(number(*q, 6));
        d.custName = text(*q, 7);
        d.saleNo = text(*q, 8);
        d.tax = number(*q, 9);
        d.discount = number(*q, 10);
        d.sumTotal = number(*q, 11);
        result.rows.append(performanceRow(d));
    }
    if (reader.ended())
        return std::nullopt;
    result.totals = performanceTotals(result.rows);
    return result;
}

std::optional<QStringList> ReportStore::salespersonNames(PerformanceBasis basis, const QString &from,
                                                         const QString &to, QString *error) const
{
    const QString dateKey = key(basis == PerformanceBasis::DueDate ? QStringLiteral("DUE_DATE")
                                                                   : QStringLiteral("INV_DATE"));
    const QString sql = QStringLiteral(
        "SELECT SALE_NAME FROM Invoice "
        "WHERE %1 BETWEEN :mBegin AND :mEnd AND trim(SALE_NAME) <> '' "
        "GROUP BY SALE_NAME ORDER BY %2 DESC").arg(dateKey, Data::nameOrder(m_db, QStringLiteral("SALE_NAME")));
    auto q = run(m_db, sql, {{QStringLiteral("mBegin"), Text::DateKey(from)},
                                        {QStringLiteral("mEnd"), Text::DateKey(to)}}, error);
    if (!q)
        return std::nullopt;
    QStringList names;
    while (q->next())
        names << text(*q, 0);
    return names;
}

std::optional<QList<Salesperson>> ReportStore::salespeople(QString *error) const
{
    auto q = run(m_db, QStringLiteral("SELECT SALE_NO, SALE_NAME, SALE_TEL, SALE_COM FROM Sale ORDER BY %1, SALE_NO")
                             .arg(Data::nameOrder(m_db, QStringLiteral("SALE_NAME"))), {}, error);
    if (!q)
        return std::nullopt;
    QList<Salesperson> people;
    while (q->next())
        people.append({text(*q, 0), text(*q, 1), text(*q, 2),
                       q->value(3).isNull() ? std::nullopt : std::optional<double>(number(*q, 3))});
    return people;
}

std::optional<LedgerResult> ReportStore::incomeExpense(const QString &from, const QString &to,
                                                       const Data::Progress &progress, QString *error) const
{
    const QString sql = QStringLiteral(
        "SELECT 0 AS SIDE, INV_NO, INV_DATE, SUM_TOTAL, %1 AS DKEY, TOTAL, TAX, DISCOUNT FROM Invoice "
        "WHERE %1 BETWEEN :mBegin AND :mEnd "
        "UNION ALL "
        "SELECT 1 AS SIDE, INV_NO, INV_DATE, SUM_TOTAL, %1 AS DKEY, TOTAL, TAX, DISCOUNT FROM Order0 WHERE %1 BETWEEN :mBegin AND :mEnd "
        "ORDER BY DKEY, SIDE, INV_NO").arg(key(QStringLiteral("INV_DATE")));
    auto q = run(m_db, sql, {{QStringLiteral("mBegin"), Text::DateKey(from)},
                                        {QStringLiteral("mEnd"), Text::DateKey(to)}}, error);
    if (!q)
        return std::nullopt;
    LedgerResult result;
    result.from = from;
    result.to = to;
    Reader reader(progress, error);
    LedgerDocument d;
    while (reader.next(*q)) {
        d.side = q->value(0).toInt() == 0 ? LedgerSide::Income : LedgerSide::Expense;
        d.invNo = text(*q, 1);
        d.invDate = text(*q, 2);
        d.sumTotal = number(*q, 3);
        d.total = number(*q, 5);
        d.tax = number(*q, 6);
        d.discount = number(*q, 7);
        result.rows.append(ledgerRow(d));
    }
    if (reader.ended())
        return std::nullopt;
    result.totals = ledgerTotals(result.rows);
    return result;
}

QString ReportStore::bookSql(BookKind kind)
{
    const bool sales = kind == BookKind::Sales;
    const QString head = sales ? QStringLiteral("Invoice") : QStringLiteral("Order0");
    const QString lines = sales ? QStringLiteral("Invoice1") : QStringLiteral("Order1");
    const QString dateKey = key(head + QStringLiteral(".INV_DATE"));
    return QStringLiteral(
        "SELECT %1.INV_NO, %1.INV_DATE, %1.CUST_DISC, %2.PRO_NAME, %2.PRO_QTY, %2.PRO_UNIT, %2.PRICE, %2.TAX_RATE, "
        "%1.TOTAL, %1.TAX, %1.DISCOUNT, %1.SUM_TOTAL FROM %1 JOIN %2 ON %2.INV_NO = %1.INV_NO "
        "WHERE %3 BETWEEN :mBegin AND :mEnd "
        "ORDER BY %3, %1.INV_NO, %2.AUTO").arg(head, lines, dateKey);
}

QString ReportStore::taxSql(TaxKind kind)
{
    const bool sales = kind == TaxKind::Sales;
    const QString doc = sales ? QStringLiteral("Invoice") : QStringLiteral("Order0");
    const QString party = sales ? QStringLiteral("Customer") : QStringLiteral("Supply");
    // The month as a key range, so that the date-key index serves it. The
    // branch is the party's as its register holds it now.
    return QStringLiteral(
        "SELECT %1.INV_DATE, %1.INV_NO, %1.CUST_NAME, %1.TOTAL, %1.TAX, %1.SUM_TOTAL, %1.CUST_CARD, %2.CUST_BRANCH, "
        "%1.REF_ORDER "
        "FROM %1 LEFT JOIN %2 ON %2.CUST_NO = %1.CUST_NO "
        "WHERE %3 BETWEEN :mBegin AND :mEnd AND substr(%1.INV_NO, 5, 1) = :mgroup "
        "ORDER BY %1.INV_NO%4").arg(doc, party, key(doc + QStringLiteral(".INV_DATE")),
                                   sales ? QStringLiteral(" DESC") : QString());
}

QString ReportStore::vatReceiptSql()
{
    // A cancelled receipt keeps its number and the date it was issued on in
    // Cancel; it takes its place among the receipts of that month, newest
    // first as the documents above them run.
    return QStringLiteral(
        "SELECT finance2.TAX_DATE, finance2.TAX_NO, Invoice.CUST_NAME, finance2.PAY_PRICE, finance2.FIN_FINE, "
        "COALESCE(Finance1.TAX_RATE, Invoice.TAX_RATE, 0), Invoice.CUST_CARD, Customer.CUST_BRANCH, 0 AS CANCELLED "
        "FROM finance2 LEFT JOIN Invoice ON Invoice.INV_NO = finance2.FIN_NO "
        "LEFT JOIN Finance1 ON Finance1.INV_NO = finance2.FIN_NO "
        "LEFT JOIN Customer ON Customer.CUST_NO = Invoice.CUST_NO "
        "WHERE substr(finance2.TAX_NO, 5, 1) = :receiptType AND %1 BETWEEN :mBegin AND :mEnd "
        "UNION ALL "
        "SELECT Cancel.INV_DATE, Cancel.CANC_NO, '', 0, 0, 0, '', '', 1 "
        "FROM Cancel WHERE substr(Cancel.CANC_NO, 5, 1) = :receiptType AND %2 BETWEEN :mBegin AND :mEnd "
        "ORDER BY 2 DESC").arg(key(QStringLiteral("finance2.TAX_DATE")), key(QStringLiteral("Cancel.INV_DATE")));
}

std::optional<Data::BusinessSettings> ReportStore::settings(QString *error) const
{
    return Data::SettingsStore(m_db).load(error);
}

} // namespace Reports
