#pragma once

#include "data/reporttable.h"
#include "registers/record.h"

#include <QHash>
#include <QList>

namespace Registers {

// A register's records as a table for the spreadsheet export: one column per
// field of the window, in screen order, headed by the field's label (the
// field's name where the window shows none); texts as stored, numbers as
// numbers.
Data::ReportTable registerTable(const RegisterTableDef &def, const QList<Record> &records,
                                const QHash<QString, QString> &labels);

} // namespace Registers
