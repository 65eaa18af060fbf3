/*
 * Reads customer data for the customer list window and the customer search: the values a key can
 * be picked from, the customers a selection covers, and document headers with their customer. Each
 * method builds its SQL for the case at hand, binds the user's values as named parameters and
 * hands the query to RowReader, whose lambda turns each row into a struct. The only state is the
 * database handle taken at construction, so the calls are independent and may come in any order.
 */
#include "reports/customerreportstore.h"

#include "data/connection.h"
#include "data/dialect.h"
#include "data/namecollation.h"
#include "data/rowreader.h"

namespace Reports {

using Data::Dialect;
using Data::RowCursor;
using Data::RowReader;

CustomerReportStore::CustomerReportStore(const Data::Connection &connection) : m_db(connection.db()) {}

std::optional<QList<CustomerPick>> CustomerReportStore::customerPicks(CustomerKey key, QString *error) const
{
    QString sql;
    switch (key) {
    case CustomerKey::Code: sql = QStringLiteral("SELECT CUST_NO, CUST_NAME FROM Customer ORDER BY CUST_NO"); break;
    case CustomerKey::Name:
        // Names sort by the expression Data::nameOrder gives for CUST_NAME, with CUST_NO breaking
        // ties so that customers of the same name keep a fixed order.
        sql = QStringLiteral("SELECT CUST_NAME, CUST_NO FROM Customer ORDER BY %1, CUST_NO")
                  .arg(Data::nameOrder(m_db, QStringLiteral("CUST_NAME")));
        break;
    case CustomerKey::Province:
        // Province, Add5 and Grade list distinct values of one column only, so their picks carry
        // no name.
        sql = QStringLiteral("SELECT DISTINCT CUST_ADD4 FROM Customer ORDER BY CUST_ADD4");
        break;
    case CustomerKey::Add5: sql = QStringLiteral("SELECT DISTINCT CUST_ADD5 FROM Customer ORDER BY CUST_ADD5"); break;
    case CustomerKey::Grade:
        sql = QStringLiteral("SELECT DISTINCT CUST_GROUP FROM Customer ORDER BY CUST_GROUP");
        break;
    }
    // Only the Code and Name queries select a second column; reading column 1 for the others would
    // go past the select list.
    const bool named = key == CustomerKey::Code || key == CustomerKey::Name;
    return RowReader(m_db, error).list<CustomerPick>({sql}, [named](RowCursor &row) {
        return CustomerPick{row.text(0), named ? row.text(1) : QString()};
    });
}

std::optional<QList<CustomerRecord>> CustomerReportStore::customers(const CustomerSelection &s, QString *error) const
{
    static const QString select = QStringLiteral(
        "SELECT CUST_NO, CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ADD5, CUST_ZIP, CUST_TEL, CUST_GROUP "
        "FROM Customer WHERE ");
    QString where;
    Data::Sql::Binds binds;
    // BETWEEN includes both ends and binds begin and end as given, so it relies on the selection
    // already being in order; begin "C001" and end "C010" give both codes and every code between,
    // sorted by the column, then by code.
    auto range = [&](const char *column) {
        where = QStringLiteral("%1 BETWEEN :mBegin AND :mEnd ORDER BY %1, CUST_NO").arg(QLatin1String(column));
        binds = {{QStringLiteral("mBegin"), s.begin}, {QStringLiteral("mEnd"), s.end}};
    };
    // Matches values that start with s.end, the prefix; s.begin is not used here.
    auto prefix = [&](const char *column) {
        where = Dialect::like(QLatin1String(column), QStringLiteral(":mEnd"))
            + QStringLiteral(" ORDER BY %1, CUST_NO").arg(Data::nameOrder(m_db, QLatin1String(column)));
        binds = {{QStringLiteral("mEnd"), Dialect::likeStartsWith(s.end)}};
    };
    switch (s.key) {
    case CustomerKey::Code:
        // all ignores both ends; "1 = 1" keeps the WHERE that select ends with valid.
        if (s.all)
            where = QStringLiteral("1 = 1 ORDER BY CUST_NO");
        else
            range("CUST_NO");
        break;
    case CustomerKey::Name: prefix("CUST_NAME"); break;
    case CustomerKey::Province: prefix("CUST_ADD4"); break;
    // The one-letter field and grade use ranges, so picking one value as both start and end
    // selects exactly the customers holding it.
    case CustomerKey::Add5: range("CUST_ADD5"); break;
    case CustomerKey::Grade: range("CUST_GROUP"); break;
    }
    // The select's column order matches CustomerRecord's field order; a column added to one must
    // be added to the other in the same place.
    return RowReader(m_db, error).list<CustomerRecord>({select + where, binds}, [](RowCursor &row) {
        return CustomerRecord{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4),
                              row.text(5), row.text(6), row.text(7), row.text(8)};
    });
}

std::optional<QList<CustomerDocument>> CustomerReportStore::customerDocuments(const std::optional<QString> &custNo,
                                                                              QString *error,
                                                                              const Data::Progress &progress) const
{
    // The WHERE clause and the custNo bind below are added under the same condition, so a
    // placeholder is never left without a value.
    const QString sql = QStringLiteral("SELECT CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, INV_DATE, INV_NO FROM Invoice ")
        + (custNo ? QStringLiteral("WHERE CUST_NO = :custNo ") : QString())
        + QStringLiteral("ORDER BY CUST_NO, %1, INV_NO").arg(Dialect::dateKey(QStringLiteral("INV_DATE")));
    Data::Sql::Binds binds;
    if (custNo)
        binds.insert(QStringLiteral("custNo"), *custNo);
    return RowReader(m_db, error, progress).list<CustomerDocument>({sql, binds}, [](RowCursor &row) {
        return CustomerDocument{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)};
    });
}

} // namespace Reports
