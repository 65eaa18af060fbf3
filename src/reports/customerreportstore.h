#pragma once

#include "data/reporttable.h"
#include "reports/customerreport.h"

#include <QSqlDatabase>

#include <optional>

namespace Data {
class Connection;
}

namespace Reports {

// The SQL of the customer list, its labels and the customer search over
// document headers. Texts the user types are matched with LIKE and their %,
// _ and \\ escaped; dates are sorted by their yyyymmdd key. Every call gives
// std::nullopt with *error set when the database fails.
class CustomerReportStore
{
public:
    explicit CustomerReportStore(const Data::Connection &connection);

    std::optional<QList<CustomerPick>> customerPicks(CustomerKey key, QString *error) const;
    std::optional<QList<CustomerRecord>> customers(const CustomerSelection &selection, QString *error) const;
    // Document headers in customer-code order, then by date and number; with
    // a code only that customer's. progress may stop the read (std::nullopt
    // with *error empty).
    std::optional<QList<CustomerDocument>> customerDocuments(const std::optional<QString> &custNo,
                                                             QString *error, const Data::Progress &progress = {}) const;

private:
    QSqlDatabase m_db;
};

} // namespace Reports
