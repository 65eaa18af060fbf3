#pragma once

#include "data/reportexport.h"

#include <QList>

namespace Reports {

// The reports of this area that `velmora-admin report` writes: sales-book,
// purchase-book, sales-tax, purchase-tax, sales-tax-rd, purchase-tax-rd,
// salesperson, income-expense.
QList<Data::ReportExport> exports();

} // namespace Reports
