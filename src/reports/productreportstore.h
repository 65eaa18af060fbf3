#pragma once

#include "reports/productreport.h"
#include "reports/productstock.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace Data {
class Connection;
}

namespace Reports {

// The SQL of the product reports: reorder points, best sellers, movements,
// product search and lists with their stock, and the cost analysis. Texts
// the user types are matched with LIKE and their %, _ and \\ escaped, or with
// = where the match is exact; dates are compared by their yyyymmdd key.
// Every call gives std::nullopt with *error set when the database fails.
class ProductReportStore
{
public:
    explicit ProductReportStore(const Data::Connection &connection);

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

    // The statements, for measuring them in the engine's own shell.
    // The grouped lines, then the bill-discount differences.
    static QStringList rankingSql(RankingKind kind);
    // nameOrder: the ORDER BY term of the name (Data::nameOrder).
    static QString reorderSql(ProductOrder order, const QString &nameOrder = QStringLiteral("p.PRO_NAME"));

private:
    QSqlDatabase m_db;
};

} // namespace Reports
