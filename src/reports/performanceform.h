#pragma once

#include "printing/pagesink.h"
#include "reports/performance.h"

#include <QDateTime>

namespace Reports {

// "ผลงานพนักงานขาย" on Letter pages: the period, one line per document with
// a rule for remarks, and the run's totals at the foot of every page.
void layoutPerformance(const PerformanceResult &result, Printing::PageSink &sink);
Printing::PageProducer performancePages(const PerformanceResult &result);

// "รายงานทะเบียนพนักงาน": one numbered line per salesperson.
void layoutSalespersonList(const QList<Salesperson> &people, Printing::PageSink &sink);
Printing::PageProducer salespersonListPages(const QList<Salesperson> &people);

} // namespace Reports
