#pragma once

#include "data/reporttable.h"
#include "reports/customerreport.h"
#include "reports/history.h"
#include "reports/productreport.h"
#include "reports/productstock.h"

#include <QSqlDatabase>

#include <optional>

namespace Data {
class Connection;
}

// The SQL of the customer, product and history reports. Texts the user
// types are matched with LIKE and their %, _ and \\ escaped, or with = where
// the match is exact; dates are compared and sorted by their yyyymmdd key.
// Every call gives std::nullopt with *error set when the database fails.
namespace Reports {

// A code and a name of a register (customers, suppliers, products).
struct RegisterEntry
{
    QString code;
    QString name;
};

class RegisterReportStore
{
public:
    explicit RegisterReportStore(const Data::Connection &connection);

    std::optional<QList<CustomerPick>> customerPicks(CustomerKey key, QString *error) const;
    std::optional<QList<CustomerRecord>> customers(const CustomerSelection &selection, QString *error) const;
    // Document headers in customer-code order, then by date and number; with
    // a code only that customer's. progress may stop the read (std::nullopt
    // with *error empty).
    std::optional<QList<CustomerDocument>> customerDocuments(const std::optional<QString> &custNo,
                                                             QString *error, const Data::Progress &progress = {}) const;

    // Products whose on-hand quantity is below their reorder point.
    std::optional<QList<ReorderRow>> reorder(ProductOrder order, QString *error) const;
    std::optional<RankingResult> ranking(RankingKind kind, RankingBy by, QString *error) const;
    // Lines of purchases (types 3, 4) or sales (types 1, 2) dated in the
    // period, newest, highest code or last name first.
    std::optional<QList<MovementRow>> movements(MovementKind kind, const QString &from, const QString &to,
                                                MovementOrder order, QString *error) const;

    // Products with their on-hand quantity: kinds Name and Code match the
    // whole text, the others contain it; All takes every product.
    std::optional<QList<ProductStock>> productStock(ProductSearchKind kind, const QString &text, ProductOrder order,
                                                    QString *error) const;
    std::optional<QList<CostRow>> costAnalysis(ProductOrder order, QString *error) const;

    // progress may stop the read, as above.
    std::optional<HistoryResult> history(const HistoryQuery &query, QString *error,
                                         const Data::Progress &progress = {}) const;
    // Suppliers (bought) or customers (sold), in name order.
    std::optional<QList<RegisterEntry>> parties(HistoryKind kind, QString *error) const;
    // Every product, in name order.
    std::optional<QList<RegisterEntry>> products(QString *error) const;

    // The statements, for measuring them in the engine's own shell.
    // The grouped lines, then the bill-discount differences.
    static QStringList rankingSql(RankingKind kind);
    // nameOrder: the ORDER BY term of the name (Data::nameOrder).
    static QString reorderSql(ProductOrder order, const QString &nameOrder = QStringLiteral("p.PRO_NAME"));

private:
    QSqlDatabase m_db;
};

// The first entry, in the list's order, whose name (or code) begins with the
// text; -1 when none does.
int findEntryPrefix(const QList<RegisterEntry> &entries, const QString &text, bool byCode = false);
// A name as a person remembers it: the entry named exactly so (letter case
// aside), else the first whose name begins with the text, else the first that
// holds it anywhere; -1 when none does or the text is blank.
int findEntryByName(const QList<RegisterEntry> &entries, const QString &text);

} // namespace Reports
