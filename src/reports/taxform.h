#pragma once

#include "data/businesssettings.h"
#include "printing/pagesink.h"
#include "reports/tax.h"

namespace Reports {

// The tax report on Letter pages: title, the business's name and tax number,
// the page number and the reference-only note on top; one line per row; and
// at the bottom of every page the month's totals, not the page's.
void layoutTaxReport(const TaxResult &result, const Data::BusinessSettings &business, Printing::PageSink &sink);
Printing::PageProducer taxPages(const TaxResult &result, const Data::BusinessSettings &business);

} // namespace Reports
