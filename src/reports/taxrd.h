#pragma once

#include "data/businesssettings.h"
#include "printing/pagesink.h"
#include "reports/tax.h"

#include <QList>
#include <QStringList>

// The monthly VAT reports in the Revenue Department's columns: sequence,
// date, invoice number, the buyer's or seller's name, tax ID and head office
// or branch, the value before VAT and the VAT, in date order; under a
// heading with the business's name, tax ID and branch, the month and year.
// The rows are those of the reference list, only ordered and numbered.
namespace Reports {

struct RdTaxRow
{
    int sequence = 0;
    TaxRow row;
};

struct RdTaxReport
{
    TaxKind kind = TaxKind::Sales;
    QString month, year;
    QList<RdTaxRow> rows;
    TaxTotals totals;
};

RdTaxReport rdTaxReport(const TaxResult &result);

const Data::ColumnSet<RdTaxRow> &rdTaxColumns(TaxKind kind);

namespace RdTaxColumn {
enum : int { Sequence, Date, Number, Name, TaxId, Branch, Total, Tax };
}

// "รายงานภาษีขาย" / "รายงานภาษีซื้อ"
QString rdTaxTitle(TaxKind kind);
// The heading lines: title, tax month and year, the business, its tax ID and branch.
QStringList rdTaxHeading(const RdTaxReport &report, const Data::BusinessSettings &business);

// The report as a table for the grid and the exports, heading included.
Data::ReportTable rdTaxTable(const RdTaxReport &report, const Data::BusinessSettings &business);

// On Letter pages: the heading and page number on every page, one line per
// row, and the month's totals after the last row.
void layoutRdTaxReport(const RdTaxReport &report, const Data::BusinessSettings &business,
                       Printing::PageSink &sink);
Printing::PageProducer rdTaxPages(const RdTaxReport &report, const Data::BusinessSettings &business);

} // namespace Reports
