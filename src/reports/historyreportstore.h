#pragma once

#include "data/reporttable.h"
#include "reports/history.h"

#include <QSqlDatabase>

#include <optional>

namespace Data {
class Connection;
}

namespace Reports {

// The SQL of the purchase and sale histories and of the lists their window
// chooses a party or a product from. Every call gives std::nullopt with
// *error set when the database fails.
class HistoryReportStore
{
public:
    explicit HistoryReportStore(const Data::Connection &connection);

    // progress may stop the read (std::nullopt with *error empty).
    std::optional<HistoryResult> history(const HistoryQuery &query, QString *error,
                                         const Data::Progress &progress = {}) const;
    // Suppliers (bought) or customers (sold), in name order.
    std::optional<QList<RegisterEntry>> parties(HistoryKind kind, QString *error) const;
    // Every product, in name order.
    std::optional<QList<RegisterEntry>> products(QString *error) const;

private:
    QSqlDatabase m_db;
};

} // namespace Reports
