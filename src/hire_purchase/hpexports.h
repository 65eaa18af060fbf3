#pragma once

#include "data/reportexport.h"

#include <QList>

namespace HirePurchase {

// The reports of hire purchase that `velmora-admin report` writes:
// outstanding (installments owed at a survey date) and installments (one
// contract's payment table).
QList<Data::ReportExport> exports();

} // namespace HirePurchase
