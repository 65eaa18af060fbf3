/*
 * Builds the list of named report exports: each pairs a name, its options and a description with a
 * function that opens the right store on the given connection, runs one store read with the option
 * values and turns the result into a report table. A read that fails yields no table, with the
 * error text the read filled in.
 */
#include "reports/registerexports.h"

#include "reports/listmessages.h"
#include "reports/customerreportstore.h"
#include "reports/historyreportstore.h"
#include "reports/productreportstore.h"

namespace Reports {

namespace {

using Data::ExportOption;
using Data::ExportOptionKind;
using Data::ExportValues;
using Data::ReportExport;
using Data::ReportTable;

// table(store, values, error) on the store the report reads from.
template <typename Store, typename Table>
ReportExport make(const QString &name, const QList<ExportOption> &options, const QString &description, Table table)
{
    // The table function is copied into the closure, and a fresh Store is made from the connection
    // on every run, so no store outlives one export.
    return ReportExport{name, options, description,
                        [table](const Data::Connection &c, const ExportValues &v, QString *error) {
                            return table(Store(c), v, error);
                        }};
}

// Calls a store method and turns its result into the report's table.
template <typename Result, typename Table>
std::optional<ReportTable> tableOf(const std::optional<Result> &result, Table table)
{
    // An empty result passes through unchanged; the error text is whatever the store read wrote.
    if (!result)
        return std::nullopt;
    return table(*result);
}

ExportOption text(const QString &name, const QString &placeholder)
{
    ExportOption o{name, ExportOptionKind::Text};
    o.placeholder = placeholder;
    return o;
}

ExportOption choice(const QString &name, const QStringList &choices, const QString &fallback = QString())
{
    ExportOption o{name, ExportOptionKind::Choice, choices};
    o.fallback = fallback;
    return o;
}

const QString kKind = QStringLiteral("kind");
const QStringList kKinds{QStringLiteral("bought"), QStringLiteral("sold")};

// Any value other than "bought", an absent one included, reads as the sold side.
HistoryKind historyKind(const ExportValues &v)
{
    return v.value(kKind) == QLatin1String("bought") ? HistoryKind::Bought : HistoryKind::Sold;
}

ReportExport rankingExport(const QString &name, RankingKind kind, const QString &description)
{
    return make<ProductReportStore>(name, {choice(QStringLiteral("by"), {QStringLiteral("quantity"), QStringLiteral("value")},
                              QStringLiteral("quantity"))},
                description, [kind](const ProductReportStore &s, const ExportValues &v, QString *e) {
                    // Only "value" ranks by amount; anything else, including the "quantity"
                    // fallback, ranks by quantity.
                    const RankingBy by = v.value(QStringLiteral("by")) == QLatin1String("value") ? RankingBy::Value
                                                                                                 : RankingBy::Quantity;
                    return tableOf(s.ranking(kind, by, e), rankingTable);
                });
}

} // namespace

QList<Data::ReportExport> registerExports()
{
    return {
        make<CustomerReportStore>(QStringLiteral("customers"), {}, QStringLiteral("ทะเบียนลูกค้า ตามรหัส / customer list"),
             [](const CustomerReportStore &s, const ExportValues &, QString *e) {
                 CustomerSelection all;
                 all.all = true;
                 return tableOf(s.customers(all, e), customerTable);
             }),
        make<CustomerReportStore>(QStringLiteral("customer-purchases"), {text(QStringLiteral("customer"), QStringLiteral("CODE"))},
             QStringLiteral("เอกสารการซื้อของลูกค้าหนึ่งราย / one customer's documents"),
             [](const CustomerReportStore &s, const ExportValues &v, QString *e) {
                 // The customer option's text goes to the read exactly as given.
                 return tableOf(s.customerDocuments(v.value(QStringLiteral("customer")), e), customerDocumentTable);
             }),
        make<ProductReportStore>(QStringLiteral("bought-sold"),
             {{QStringLiteral("from"), ExportOptionKind::Date}, {QStringLiteral("to"), ExportOptionKind::Date},
              choice(kKind, kKinds)},
             QStringLiteral("สินค้าที่มีการซื้อ / ขาย ในช่วงเวลา / lines bought or sold in a period"),
             [](const ProductReportStore &s, const ExportValues &v, QString *e) {
                 // Unlike historyKind(), a missing or unknown kind here means the bought side,
                 // since only "sold" selects sales.
                 const MovementKind kind = v.value(kKind) == QLatin1String("sold") ? MovementKind::Sold
                                                                                   : MovementKind::Bought;
                 // Lines are asked for in date order, and the totals are worked out from the same
                 // rows the table shows.
                 const auto rows = s.movements(kind, v.value(QStringLiteral("from")), v.value(QStringLiteral("to")),
                                               MovementOrder::Date, e);
                 return tableOf(rows, [](const QList<MovementRow> &r) { return movementTable(r, movementTotals(r)); });
             }),
        rankingExport(QStringLiteral("most-bought"), RankingKind::Bought,
                      QStringLiteral("สินค้าที่ซื้อมาก ทุกช่วงเวลา / most bought products")),
        rankingExport(QStringLiteral("best-selling"), RankingKind::Sold,
                      QStringLiteral("สินค้าขายดี ทุกช่วงเวลา / best-selling products")),
        make<ProductReportStore>(QStringLiteral("reorder-point"), {}, QStringLiteral("สินค้าถึงจุดสั่งซื้อ / products below reorder point"),
             [](const ProductReportStore &s, const ExportValues &, QString *e) {
                 return tableOf(s.reorder(ProductOrder::Code, e), reorderTable);
             }),
        make<ProductReportStore>(QStringLiteral("products"), {}, QStringLiteral("ทะเบียนสินค้า / product list"),
             [](const ProductReportStore &s, const ExportValues &, QString *e) {
                 // The product list is every product, with an empty search text, in code order.
                 return tableOf(s.productStock(ProductSearchKind::All, QString(), ProductOrder::Code, e),
                                productListTable);
             }),
        make<ProductReportStore>(QStringLiteral("cost-analysis"), {},
             QStringLiteral("วิเคราะห์ราคาทุน - ราคาขาย / cost and selling price analysis"),
             [](const ProductReportStore &s, const ExportValues &, QString *e) {
                 // The cost analysis is listed in name order, its totals summed from the rows.
                 return tableOf(s.costAnalysis(ProductOrder::Name, e),
                                [](const QList<CostRow> &r) { return costTable(r, costTotals(r)); });
             }),
        make<HistoryReportStore>(QStringLiteral("history-by-name"),
             {text(QStringLiteral("name"), QStringLiteral("TEXT")), choice(kKind, kKinds, QStringLiteral("sold"))},
             QStringLiteral("ประวัติการซื้อ - ขาย ของชื่อแรกที่ขึ้นต้นด้วย TEXT / history by name"),
             [](const HistoryReportStore &s, const ExportValues &v, QString *e) -> std::optional<ReportTable> {
                 HistoryQuery q;
                 q.kind = historyKind(v);
                 // The register searched follows the chosen side; findEntryPrefix takes the first
                 // entry whose name begins with the text, so an empty name picks the first party
                 // in the register's order.
                 const auto parties = s.parties(q.kind, e);
                 if (!parties)
                     return std::nullopt;
                 const QString name = v.value(QStringLiteral("name"));
                 const int i = findEntryPrefix(*parties, name);
                 // No match sets a message naming the text and returns no table.
                 if (i < 0) {
                     *e = Messages::noNameBeginsWith(name);
                     return std::nullopt;
                 }
                 // The history is then read by the party's register code, not by the name typed.
                 q.partyCode = parties->at(i).code;
                 return tableOf(s.history(q, e), [](const HistoryResult &r) { return historyByNameTable(r); });
             }),
        make<HistoryReportStore>(QStringLiteral("history-by-product"),
             {text(QStringLiteral("product"), QStringLiteral("CODE")), choice(kKind, kKinds, QStringLiteral("sold"))},
             QStringLiteral("ประวัติการซื้อ - ขาย ของสินค้าหนึ่งรหัส / history by product"),
             [](const HistoryReportStore &s, const ExportValues &v, QString *e) {
                 HistoryQuery q;
                 q.kind = historyKind(v);
                 // The product option is taken as given, as the whole product code to match.
                 q.byProduct = true;
                 q.productCode = v.value(QStringLiteral("product"));
                 return tableOf(s.history(q, e), historyByProductTable);
             }),
    };
}

} // namespace Reports
