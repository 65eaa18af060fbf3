#pragma once

#include "data/businesssettings.h"
#include "data/reporttable.h"
#include "reports/book.h"
#include "reports/incomeexpense.h"
#include "reports/performance.h"
#include "reports/tax.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace Data {
class Connection;
}

// The reports' SQL: one query per report, its rows turned into report rows
// and totals as they are read. Dates are dd/mm/yyyy texts (Buddhist era);
// ranges compare the yyyymmdd key and include both ends. Every call gives
// std::nullopt with *error set when the database fails, and std::nullopt
// with *error empty when its progress callback stopped it.
namespace Reports {

class ReportStore
{
public:
    explicit ReportStore(const Data::Connection &connection);

    // Lines of every document dated in the period, in date, number and line
    // order, so that a document's lines stay together.
    std::optional<BookResult> book(BookKind kind, const QString &from, const QString &to,
                                   const Data::Progress &progress, QString *error) const;

    // VAT documents of one month (sales by number descending, purchases
    // ascending), then for sales the receipts of VAT contracts dated in that
    // month in the documents' order, the receipt numbers cancelled among
    // them. month "01".."12", year "2567".
    std::optional<TaxResult> taxReport(TaxKind kind, const QString &month, const QString &year,
                                       const Data::Progress &progress, QString *error) const;

    // Invoice headers (sales and hire-purchase contracts) whose document or
    // due date lies in the period, with their salesperson's rate, by number
    // descending; with a name only that salesperson's.
    std::optional<PerformanceResult> performance(PerformanceBasis basis, const QString &from, const QString &to,
                                                 const std::optional<QString> &saleName,
                                                 const Data::Progress &progress, QString *error) const;
    // Every non-blank salesperson name on those documents, once each, in
    // descending order.
    std::optional<QStringList> salespersonNames(PerformanceBasis basis, const QString &from, const QString &to,
                                                QString *error) const;
    // The register, in name order.
    std::optional<QList<Salesperson>> salespeople(QString *error) const;

    // Sales-side and purchase-side headers of the period, by date and number.
    std::optional<LedgerResult> incomeExpense(const QString &from, const QString &to, const Data::Progress &progress,
                                              QString *error) const;

    std::optional<Data::BusinessSettings> settings(QString *error) const;

    // The statements themselves, with their named placeholders, so that the
    // same text can be measured in the engine's own shell.
    static QString bookSql(BookKind kind);
    static QString taxSql(TaxKind kind);
    static QString vatReceiptSql();

private:
    QSqlDatabase m_db;
};

} // namespace Reports
