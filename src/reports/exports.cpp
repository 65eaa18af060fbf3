/*
 * Builds the list of report exports. Each export pairs a name, the options it asks for (a date
 * period or a month and year), a description and a function that opens a ReportStore on a
 * connection, runs one report with the option values and turns its result into a ReportTable.
 * tableFunction wraps that common path for the book, tax, salesperson and income-expense exports;
 * rdTaxExport writes it out because it needs a second read. The option keys are shared constants,
 * so each report call reads its values under the same keys its options declare.
 */
#include "reports/exports.h"

#include "reports/reportstore.h"
#include "reports/taxrd.h"

namespace Reports {

namespace {

using Data::ExportOption;
using Data::ExportOptionKind;
using Data::ExportValues;
using Data::ReportExport;

// These strings name the options and are the keys the report calls look values up under; the two
// must stay equal.
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kMonth = QStringLiteral("month");
const QString kYear = QStringLiteral("year");

QList<ExportOption> period()
{
    return {{kFrom, ExportOptionKind::Date}, {kTo, ExportOptionKind::Date}};
}

QList<ExportOption> month()
{
    return {{kMonth, ExportOptionKind::Month}, {kYear, ExportOptionKind::Year}};
}

// Wraps a result-making call into the export's table function.
template <typename Make, typename Table>
auto tableFunction(Make make, Table table)
{
    // make and table are captured by value, so the returned function outlives this call; every run
    // opens its own ReportStore on the connection it is given. When make fails, the result is
    // std::nullopt with *error left as make set it, and table is never called.
    return [make, table](const Data::Connection &c, const ExportValues &v, QString *error)
               -> std::optional<Data::ReportTable> {
        const ReportStore store(c);
        const auto result = make(store, v, error);
        if (!result)
            return std::nullopt;
        return table(*result);
    };
}

ReportExport bookExport(const QString &name, BookKind kind, const QString &description)
{
    return ReportExport{name, period(), description,
                        tableFunction([kind](const ReportStore &s, const ExportValues &v, QString *e) {
                            return s.book(kind, v.value(kFrom), v.value(kTo), {}, e);
                        }, bookTable)};
}

ReportExport taxExport(const QString &name, TaxKind kind, const QString &description)
{
    return ReportExport{name, month(), description,
                        tableFunction([kind](const ReportStore &s, const ExportValues &v, QString *e) {
                            return s.taxReport(kind, v.value(kMonth), v.value(kYear), {}, e);
                        }, taxTable)};
}

// The tax report in the Revenue Department's columns, under the business's heading.
ReportExport rdTaxExport(const QString &name, TaxKind kind, const QString &description)
{
    // The tax report is read first and the business settings only after it succeeds; a failure in
    // either gives std::nullopt with *error from that read.
    return ReportExport{name, month(), description,
                        [kind](const Data::Connection &c, const ExportValues &v, QString *error)
                            -> std::optional<Data::ReportTable> {
                            const ReportStore store(c);
                            const auto result = store.taxReport(kind, v.value(kMonth), v.value(kYear), {}, error);
                            if (!result)
                                return std::nullopt;
                            const auto business = store.settings(error);
                            if (!business)
                                return std::nullopt;
                            // rdTaxReport reshapes the tax result into the Revenue Department's
                            // rows before rdTaxTable lays them out.
                            return rdTaxTable(rdTaxReport(*result), *business);
                        }};
}

} // namespace

// Sales and purchase variants share one builder each and differ only in the BookKind or TaxKind
// passed.
QList<Data::ReportExport> exports()
{
    return {
        bookExport(QStringLiteral("sales-book"), BookKind::Sales, QStringLiteral("บัญชีขาย รายการละบรรทัด / sales book")),
        bookExport(QStringLiteral("purchase-book"), BookKind::Purchases,
                   QStringLiteral("บัญชีซื้อ รายการละบรรทัด / purchase book")),
        taxExport(QStringLiteral("sales-tax"), TaxKind::Sales, QStringLiteral("รายงานภาษีขาย / sales tax report")),
        taxExport(QStringLiteral("purchase-tax"), TaxKind::Purchases,
                  QStringLiteral("รายงานภาษีซื้อ / purchase tax report")),
        rdTaxExport(QStringLiteral("sales-tax-rd"), TaxKind::Sales,
                    QStringLiteral("รายงานภาษีขาย แบบกรมสรรพากร / sales tax report, Revenue Department columns")),
        rdTaxExport(QStringLiteral("purchase-tax-rd"), TaxKind::Purchases,
                    QStringLiteral("รายงานภาษีซื้อ แบบกรมสรรพากร / purchase tax report, Revenue Department columns")),
        ReportExport{QStringLiteral("salesperson"), period(),
                     QStringLiteral("ผลงานพนักงานขาย ทุกคน ตามวันที่ส่งของ / salesperson performance"),
                     tableFunction([](const ReportStore &s, const ExportValues &v, QString *e) {
                         // Documents are taken by document date, and std::nullopt is passed in
                         // place of a single salesperson.
                         return s.performance(PerformanceBasis::DocumentDate, v.value(kFrom), v.value(kTo),
                                              std::nullopt, {}, e);
                     }, performanceTable)},
        ReportExport{QStringLiteral("income-expense"), period(),
                     QStringLiteral("รายรับ - รายจ่าย / income and expense"),
                     tableFunction([](const ReportStore &s, const ExportValues &v, QString *e) {
                         // Income and expense comes out through ledgerTable, not a table of its
                         // own.
                         return s.incomeExpense(v.value(kFrom), v.value(kTo), {}, e);
                     }, ledgerTable)},
    };
}

} // namespace Reports
