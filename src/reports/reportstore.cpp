/*
 * Runs the report queries on the connection's database and turns each result row into a report row
 * as it is read, with totals worked out from those rows once reading ends. The report methods bind
 * the period ends as mBegin and mEnd, read through a RowReader that carries the error text and,
 * for the long reports, the caller's progress callback, and return std::nullopt when their reader
 * reports failure. The static statement builders depend only on the report kind, so the same text
 * can be shown or run outside the store.
 */
#include "reports/reportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/namecollation.h"
#include "data/rowreader.h"
#include "data/settingsstore.h"
#include "text/thaitext.h"

namespace Reports {

namespace {

using Data::Dialect;
using Data::RowCursor;
using Data::RowReader;

// Every period test goes through this one helper, so each statement builds its date-key expression
// the same way and compares it with Text::DateKey values bound for the two ends.
QString key(const QString &column)
{
    return Dialect::dateKey(column);
}

} // namespace

ReportStore::ReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

std::optional<BookResult> ReportStore::book(BookKind kind, const QString &from, const QString &to,
                                            const Data::Progress &progress, QString *error) const
{
    BookResult result;
    result.kind = kind;
    result.from = from;
    result.to = to;
    QList<BookLine> lines;
    // One BookLine is reused for all rows: all twelve fields are assigned on each row before it is
    // appended, so nothing carries over from the previous line.
    BookLine line;
    const bool read = RowReader(m_db, error, progress)
                          .each({bookSql(kind),
                                 {{QStringLiteral("mBegin"), Text::DateKey(from)},
                                  {QStringLiteral("mEnd"), Text::DateKey(to)}},
                                 true},
                                [&](RowCursor &row) {
                                    // Indexes follow bookSql's select list, where header and line
                                    // columns are interleaved; changing that list means
                                    // renumbering here.
                                    line.invNo = row.text(0);
                                    line.invDate = row.text(1);
                                    line.custDisc = row.number(2);
                                    line.proName = row.text(3);
                                    line.proQty = row.number(4);
                                    line.proUnit = row.text(5);
                                    line.price = row.number(6);
                                    line.taxRate = row.number(7);
                                    line.total = row.number(8);
                                    line.tax = row.number(9);
                                    line.discount = row.number(10);
                                    line.sumTotal = row.number(11);
                                    lines.append(line);
                                });
    // A failed or stopped read returns before bookRows sees anything, so a caller never gets a
    // partial book.
    if (!read)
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
    // The range is built from the raw texts, so month must already be two digits: year "2567" and
    // month "03" give "25670300" to "25670399", which takes in every day key of that month and
    // none of another.
    month_.insert(QStringLiteral("mBegin"), QString(year + month + QStringLiteral("00")));
    month_.insert(QStringLiteral("mEnd"), QString(year + month + QStringLiteral("99")));
    Data::Sql::Binds binds = month_;
    binds.insert(QStringLiteral("mgroup"), taxTexts(kind).typeDigit);
    TaxResult result;
    result.kind = kind;
    result.month = month;
    result.year = year;
    // One reader for both statements: the progress counts their rows together.
    RowReader reader(m_db, error, progress);
    TaxDocument d;
    // Columns are read in taxSql's select order; the branch at index 7 comes from the party
    // register through a LEFT JOIN and may be null.
    const bool read = reader.each({taxSql(kind), binds, true}, [&](RowCursor &row) {
        d.invDate = row.text(0);
        d.invNo = row.text(1);
        d.custName = row.text(2);
        d.total = row.number(3);
        d.tax = row.number(4);
        d.sumTotal = row.number(5);
        d.custCard = row.text(6);
        d.branch = row.text(7);
        d.refOrder = row.text(8);
        result.rows.append(taxRow(d));
    });
    if (!read)
        return std::nullopt;
    if (sales) {
        // Receipts of VAT contracts (type digit "9") are tax invoices of their
        // receipt date, and their VAT belongs to that month's output tax.
        binds = month_;
        // binds was restarted from month_ just above, which drops mgroup, so the receipt statement
        // is bound with only mBegin, mEnd and receiptType.
        binds.insert(QStringLiteral("receiptType"), QStringLiteral("9"));
        InstallmentReceipt i;
        const bool receipts = reader.each({vatReceiptSql(), binds, true}, [&](RowCursor &row) {
            // Column 8 is the flag vatReceiptSql sets to 1 on rows from Cancel; such rows carry
            // only a date and a number, so they become cancelled rows and the receipt fields are
            // not read.
            if (row.number(8) == 1) {
                result.rows.append(taxRow(CancelledReceipt{row.text(0), row.text(1)}));
                return;
            }
            i.taxDate = row.text(0);
            i.taxNo = row.text(1);
            i.custName = row.text(2);
            i.payPrice = row.number(3);
            i.fine = row.number(4);
            i.taxRate = row.number(5);
            i.custCard = row.text(6);
            i.branch = row.text(7);
            result.rows.append(taxRow(i));
        });
        if (!receipts)
            return std::nullopt;
    }
    // Totals run over documents and receipts together, so a sales month's totals include the
    // receipts' VAT.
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
    // With a name, the condition and its AND go ahead of the date test through %1; without one %1
    // is empty and the WHERE starts with the date key.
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
    PerformanceResult result;
    result.basis = basis;
    result.from = from;
    result.to = to;
    PerformanceDocument d;
    const bool read = RowReader(m_db, error, progress).each({sql, binds}, [&](RowCursor &row) {
        d.invNo = row.text(0);
        d.invDate = row.text(1);
        d.dueDate = row.text(2);
        d.saleName = row.text(3);
        d.total = row.number(4);
        d.custDisc = row.number(5);
        // Sale is joined with LEFT OUTER JOIN, so an invoice whose SALE_NO matches no salesperson
        // still appears; its null rate stays nullopt instead of reading as 0.
        d.saleCom = row.isNull(6) ? std::nullopt : std::optional<double>(row.number(6));
        d.custName = row.text(7);
        d.saleNo = row.text(8);
        d.tax = row.number(9);
        d.discount = row.number(10);
        d.sumTotal = row.number(11);
        result.rows.append(performanceRow(d));
    });
    if (!read)
        return std::nullopt;
    result.totals = performanceTotals(result.rows);
    return result;
}

std::optional<QStringList> ReportStore::salespersonNames(PerformanceBasis basis, const QString &from,
                                                         const QString &to, QString *error) const
{
    const QString dateKey = key(basis == PerformanceBasis::DueDate ? QStringLiteral("DUE_DATE")
                                                                   : QStringLiteral("INV_DATE"));
    // GROUP BY lists each name once and the trim test drops blank or space-only names; the sort
    // uses Data::nameOrder's expression for SALE_NAME, descending.
    const QString sql = QStringLiteral(
        "SELECT SALE_NAME FROM Invoice "
        "WHERE %1 BETWEEN :mBegin AND :mEnd AND trim(SALE_NAME) <> '' "
        "GROUP BY SALE_NAME ORDER BY %2 DESC").arg(dateKey, Data::nameOrder(m_db, QStringLiteral("SALE_NAME")));
    return RowReader(m_db, error)
        .list<QString>({sql, {{QStringLiteral("mBegin"), Text::DateKey(from)}, {QStringLiteral("mEnd"), Text::DateKey(to)}}},
                       [](RowCursor &row) { return row.text(0); });
}

std::optional<QList<Salesperson>> ReportStore::salespeople(QString *error) const
{
    // SALE_NO breaks ties between equal names, so the order is the same on every call.
    const QString sql = QStringLiteral("SELECT SALE_NO, SALE_NAME, SALE_TEL, SALE_COM FROM Sale ORDER BY %1, SALE_NO")
                            .arg(Data::nameOrder(m_db, QStringLiteral("SALE_NAME")));
    return RowReader(m_db, error).list<Salesperson>({sql}, [](RowCursor &row) {
        // A null SALE_COM stays nullopt, so an unset rate is told apart from a rate of 0.
        return Salesperson{row.text(0), row.text(1), row.text(2),
                           row.isNull(3) ? std::nullopt : std::optional<double>(row.number(3))};
    });
}

std::optional<LedgerResult> ReportStore::incomeExpense(const QString &from, const QString &to,
                                                       const Data::Progress &progress, QString *error) const
{
    // QString::arg replaces every %1, so the one key expression lands in both halves' select lists
    // and WHERE clauses. DKEY is selected only for the ORDER BY over the union and is not read
    // back; sorting by it, then SIDE, puts a day's Invoice rows (0) before its Order0 rows (1),
    // then orders by number.
    const QString sql = QStringLiteral(
        "SELECT 0 AS SIDE, INV_NO, INV_DATE, SUM_TOTAL, %1 AS DKEY, TOTAL, TAX, DISCOUNT FROM Invoice "
        "WHERE %1 BETWEEN :mBegin AND :mEnd "
        "UNION ALL "
        "SELECT 1 AS SIDE, INV_NO, INV_DATE, SUM_TOTAL, %1 AS DKEY, TOTAL, TAX, DISCOUNT FROM Order0 WHERE %1 BETWEEN :mBegin AND :mEnd "
        "ORDER BY DKEY, SIDE, INV_NO").arg(key(QStringLiteral("INV_DATE")));
    LedgerResult result;
    result.from = from;
    result.to = to;
    LedgerDocument d;
    const Data::Sql::Binds binds{{QStringLiteral("mBegin"), Text::DateKey(from)},
                                 {QStringLiteral("mEnd"), Text::DateKey(to)}};
    const bool read = RowReader(m_db, error, progress).each({sql, binds}, [&](RowCursor &row) {
        d.side = row.number(0) == 0 ? LedgerSide::Income : LedgerSide::Expense;
        d.invNo = row.text(1);
        d.invDate = row.text(2);
        d.sumTotal = row.number(3);
        d.total = row.number(5);
        d.tax = row.number(6);
        d.discount = row.number(7);
        result.rows.append(ledgerRow(d));
    });
    if (!read)
        return std::nullopt;
    result.totals = ledgerTotals(result.rows);
    return result;
}

QString ReportStore::bookSql(BookKind kind)
{
    const bool sales = kind == BookKind::Sales;
    // Sales read Invoice headers with Invoice1 lines, purchases Order0 with Order1; the statement
    // text is the same with the two names put in.
    const QString head = sales ? QStringLiteral("Invoice") : QStringLiteral("Order0");
    const QString lines = sales ? QStringLiteral("Invoice1") : QStringLiteral("Order1");
    const QString dateKey = key(head + QStringLiteral(".INV_DATE"));
    // The inner JOIN drops headers that have no lines, and %2.AUTO, last in the ORDER BY, fixes
    // the order of lines within one document.
    return QStringLiteral(
        "SELECT %1.INV_NO, %1.INV_DATE, %1.CUST_DISC, %2.PRO_NAME, %2.PRO_QTY, %2.PRO_UNIT, %2.PRICE, %2.TAX_RATE, "
        "%1.TOTAL, %1.TAX, %1.DISCOUNT, %1.SUM_TOTAL FROM %1 JOIN %2 ON %2.INV_NO = %1.INV_NO "
        "WHERE %3 BETWEEN :mBegin AND :mEnd "
        "ORDER BY %3, %1.INV_NO, %2.AUTO").arg(head, lines, dateKey);
}

QString ReportStore::taxSql(TaxKind kind)
{
    const bool sales = kind == TaxKind::Sales;
    // The fifth character of the document number is compared with :mgroup, the kind's type digit,
    // so only that type of document is taken; sales sort by number descending, purchases
    // ascending.
    const QString doc = sales ? QStringLiteral("Invoice") : QStringLiteral("Order0");
    // Customer and Supply both key on CUST_NO; the LEFT JOIN keeps a document whose party has no
    // register row.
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

// The first half takes finance2 receipts whose fifth number character is the receipt type, with
// name, tax ID and branch from the invoice and customer, and the rate from Finance1, else the
// invoice, else 0. The second half adds Cancel rows padded with empty texts and zeros to the same
// nine columns and flagged 1 last. ORDER BY 2 sorts both halves together by number, descending.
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
