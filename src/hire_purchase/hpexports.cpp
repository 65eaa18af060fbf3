/*
 * Builds the hire-purchase report exports, each pairing a name, its options and a caption with a
 * lambda that turns the chosen option values into a report table. The outstanding export maps its
 * type and order choices to the store's enums and asks InstallmentStore for the installments owed
 * at the survey date. The installments export asks the store for one contract's rows. Each lambda
 * opens a store on the connection's database and engine, passes the error pointer through, and
 * returns nullopt when the store returns nothing.
 */
#include "hire_purchase/hpexports.h"

#include "hire_purchase/installmentstore.h"

#include "data/connection.h"

namespace HirePurchase {

QList<Data::ReportExport> exports()
{
    using Data::ExportOption;
    using Data::ExportOptionKind;
    const ExportOption date{QStringLiteral("date"), ExportOptionKind::Date, {}, {}, {}};
    // "6" selects flat-rate contracts, "7" selects VAT contracts and "all" selects both; "all" is
    // the default choice.
    const ExportOption type{QStringLiteral("type"), ExportOptionKind::Choice,
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("all")}, QStringLiteral("all"), {}};
    const ExportOption order{QStringLiteral("order"), ExportOptionKind::Choice,
                             {QStringLiteral("date"), QStringLiteral("name"), QStringLiteral("contract")},
                             QStringLiteral("date"), {}};
    const ExportOption contract{QStringLiteral("contract"), ExportOptionKind::Text, {}, {}, QStringLiteral("NO")};
    return {
        Data::ReportExport{
            QStringLiteral("outstanding"), {date, type, order},
            QStringLiteral("รายงานลูกค้าค้างชำระ ณ วันที่สำรวจ / installments outstanding"),
            [](const Data::Connection &c, const Data::ExportValues &v, QString *error) -> std::optional<Data::ReportTable> {
                OutstandingChoice choice;
                choice.surveyDate = v.value(QStringLiteral("date"));
                const QString t = v.value(QStringLiteral("type"));
                // Any other type value, including an empty one, falls back to Both, which matches
                // the option's default.
                choice.type = t == QLatin1String("6")   ? OutstandingType::FlatRate
                    : t == QLatin1String("7")           ? OutstandingType::Vat
                                                        : OutstandingType::Both;
                const QString o = v.value(QStringLiteral("order"));
                // Unknown or empty order values fall back to due-date order, which matches the
                // default "date".
                choice.order = o == QLatin1String("name")       ? OutstandingOrder::Name
                    : o == QLatin1String("contract")            ? OutstandingOrder::Contract
                                                                : OutstandingOrder::DueDate;
                // The error pointer goes straight to the store; an empty result is returned as
                // nullopt rather than turned into an empty table.
                const auto result = InstallmentStore(c.db(), c.engine()).outstanding(choice, error);
                if (!result)
                    return std::nullopt;
                return outstandingTable(*result);
            }},
        Data::ReportExport{
            QStringLiteral("installments"), {contract},
            QStringLiteral("ตารางการผ่อนของสัญญา / installment history of one contract"),
            [](const Data::Connection &c, const Data::ExportValues &v, QString *error) -> std::optional<Data::ReportTable> {
                // The contract text is passed to the store as it stands, with no trimming or check
                // here.
                const auto rows = InstallmentStore(c.db(), c.engine()).installments(v.value(QStringLiteral("contract")), error);
                if (!rows)
                    return std::nullopt;
                return installmentTable(*rows);
            }},
    };
}

} // namespace HirePurchase
