#pragma once

#include "data/reportexport.h"

#include <QList>

namespace Billing {

// `billing` and `received-bills`: the note lists of the two billing windows.
QList<Data::ReportExport> exports();

} // namespace Billing
