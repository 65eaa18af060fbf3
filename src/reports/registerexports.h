#pragma once

#include "data/reportexport.h"

#include <QList>

namespace Reports {

// The customer, product and history reports that `velmora-admin report`
// writes: customers, customer-purchases, bought-sold, most-bought,
// best-selling, reorder-point, products, cost-analysis, history-by-name,
// history-by-product.
QList<Data::ReportExport> registerExports();

} // namespace Reports
