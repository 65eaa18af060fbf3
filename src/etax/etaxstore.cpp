/*
 * Runs the e-Tax queries over the sales header table Invoice, the installment table finance2 and
 * the Etax log, and turns their rows into SourceRef and IssueRecord values. Each method reports a
 * failed query as nullopt or false with the message in *error, and a missing row as an empty
 * result. find looks a number up as a sale first and as a receipt second, month lists a month's
 * sales and then its receipts, and issued and record read and append the log of files already
 * made.
 */
#include "etax/etaxstore.h"

#include "data/dialect.h"
#include "data/sql.h"
#include "text/thaitext.h"

#include <QSqlQuery>
#include <QVariant>

namespace Etax {

namespace {

using Data::Sql::run;

// Every column is read as trimmed text, so padding in the stored values never reaches the numbers,
// dates or comparisons built from it.
QString text(const QSqlQuery &q, int column)
{
    return q.value(column).toString().trimmed();
}

} // namespace

std::optional<SourceRef> EtaxStore::find(const QString &number, QString *error) const
{
    // Clearing the error first lets the caller tell "no such document" (nullopt with an empty
    // error) from a failed query (nullopt with the error set).
    const QString no = number.trimmed();
    error->clear();
    auto sale = Data::Sql::scalar(m_db, QStringLiteral("SELECT INV_NO FROM Invoice WHERE INV_NO = :no"),
                                  {{QStringLiteral("no"), no}}, error);
    // Here nullopt means the query failed and an invalid value means no row matched.
    if (!sale)
        return std::nullopt;
    // A sale number wins: finance2 is only asked when Invoice has no such INV_NO.
    if (sale->isValid())
        return SourceRef{SourceKind::Sale, no, {}};
    auto receipt = Data::Sql::scalar(m_db, QStringLiteral("SELECT FIN_NO FROM finance2 WHERE TAX_NO = :no"),
                                     {{QStringLiteral("no"), no}}, error);
    if (!receipt)
        return std::nullopt;
    // For a receipt the number asked is its TAX_NO, and the FIN_NO of the same row is the contract
    // it belongs to, kept as contractNo.
    if (receipt->isValid())
        return SourceRef{SourceKind::Receipt, no, receipt->toString().trimmed()};
    return std::nullopt;
}

std::optional<QList<SourceRef>> EtaxStore::month(int month, int year, QString *error) const
{
    // An impossible month, such as 13 or 0, makes an invalid date and is reported as text like
    // "month 13/…" without any query.
    const QDate first(year, month, 1);
    if (!first.isValid()) {
        *error = QStringLiteral("month %1/%2").arg(month).arg(year);
        return std::nullopt;
    }
    // The month as a key range, so that the date-key indexes serve it.
    const Data::Sql::Binds range{{QStringLiteral("mBegin"), Text::DateKey(first)},
                                 {QStringLiteral("mEnd"), Text::DateKey(first.addMonths(1).addDays(-1))}};
    QList<SourceRef> refs;
    auto sales = run(m_db,
                     QStringLiteral("SELECT INV_NO FROM Invoice WHERE %1 BETWEEN :mBegin AND :mEnd ORDER BY INV_NO")
                         .arg(Data::Dialect::dateKey(QStringLiteral("INV_DATE"))),
                     range, error);
    if (!sales)
        return std::nullopt;
    // Sales are appended before receipts, so the list is sales in INV_NO order followed by
    // receipts in TAX_NO order.
    while (sales->next())
        refs.append(SourceRef{SourceKind::Sale, text(*sales, 0), {}});
    // Checked after the loop so that a read stopping on an error is reported instead of handing
    // back a short list.
    if (!Data::Sql::endedCleanly(*sales, error))
        return std::nullopt;
    // TAX_NO <> '' keeps only installments that carry a receipt number; schedule rows not yet paid
    // are left out.
    auto receipts = run(m_db,
                        QStringLiteral("SELECT TAX_NO, FIN_NO FROM finance2 WHERE %1 BETWEEN :mBegin AND :mEnd "
                                       "AND TAX_NO <> '' ORDER BY TAX_NO")
                            .arg(Data::Dialect::dateKey(QStringLiteral("TAX_DATE"))),
                        range, error);
    if (!receipts)
        return std::nullopt;
    while (receipts->next())
        refs.append(SourceRef{SourceKind::Receipt, text(*receipts, 0), text(*receipts, 1)});
    if (!Data::Sql::endedCleanly(*receipts, error))
        return std::nullopt;
    return refs;
}

std::optional<QString> EtaxStore::customerBranch(const QString &custNo, QString *error) const
{
    const auto branch = Data::Sql::scalar(m_db, QStringLiteral("SELECT CUST_BRANCH FROM Customer WHERE CUST_NO = :no"),
                                          {{QStringLiteral("no"), custNo}}, error);
    if (!branch)
        return std::nullopt;
    // A customer with no branch and a missing customer both give an empty string, since an invalid
    // value converts to empty text.
    return branch->toString().trimmed();
}

std::optional<QList<IssueRecord>> EtaxStore::issued(const QString &number, QString *error) const
{
    auto q = run(m_db,
                 QStringLiteral("SELECT ETAX_NO, ETAX_TYPE, ETAX_DATE, ETAX_MADE, ETAX_REASON FROM Etax "
                                "WHERE ETAX_NO = :no ORDER BY ETAX_MADE"),
                 {{QStringLiteral("no"), number.trimmed()}}, error);
    if (!q)
        return std::nullopt;
    QList<IssueRecord> out;
    // ETAX_DATE is stored as ISO text and parsed back the same way; text that does not parse gives
    // a null QDate.
    while (q->next())
        out.append(IssueRecord{text(*q, 0), text(*q, 1), QDate::fromString(text(*q, 2), Qt::ISODate), text(*q, 3),
                               text(*q, 4)});
    if (!Data::Sql::endedCleanly(*q, error))
        return std::nullopt;
    return out;
}

// The number and reason are trimmed and the reason cut to 250 characters; the date is written as
// ISO text so that issued() reads it back, and madeAt goes in as given.
bool EtaxStore::record(const IssueRecord &r, QString *error) const
{
    return Data::Sql::exec(m_db,
                           QStringLiteral("INSERT INTO Etax (ETAX_NO, ETAX_TYPE, ETAX_DATE, ETAX_MADE, ETAX_REASON) "
                                          "VALUES (:no, :type, :date, :made, :reason)"),
                           {{QStringLiteral("no"), r.number.trimmed()},
                            {QStringLiteral("type"), r.typeCode},
                            {QStringLiteral("date"), r.documentDate.toString(Qt::ISODate)},
                            {QStringLiteral("made"), r.madeAt},
                            {QStringLiteral("reason"), r.reason.trimmed().left(250)}},
                           error);
}

} // namespace Etax
