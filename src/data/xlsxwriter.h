#pragma once

#include "data/reporttable.h"

#include <QString>

class QIODevice;

namespace Data {

// Writes a report's export columns as an .xlsx workbook of one sheet: the
// table's heading lines (when it has them) on top, a bold row of captions,
// one row per report row, and the totals (when the table has them) as a last
// bold row whose first cell is "รวม". Amounts are numbers with a two-decimal
// format, other numbers plain numbers, dates and texts stay texts as shown;
// each column is as wide as its longest text. False with a Thai message when
// the workbook cannot be made or the device refuses it.
bool writeXlsx(QIODevice &out, const ReportTable &table, QString *error);

// Columns a text takes in a spreadsheet: Thai vowel and tone marks above and
// below a letter take none.
int displayColumns(const QString &text);

} // namespace Data
