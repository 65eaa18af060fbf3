#pragma once

#include "data/reporttable.h"

#include <QString>

class QIODevice;

namespace Data {

// Writes a report's export columns as CSV that spreadsheet programs open with
// Thai intact: UTF-8 with a byte-order mark, a heading row of the captions,
// one line per row, and the totals (when the table has them) as a last row
// whose first cell is "รวม". Amounts are plain decimals with two places,
// dates stay as stored. Lines end in CR LF. Rows are written as they are
// read, so a long report does not build up in memory. False with a Thai
// message when the device refuses the data.
bool writeCsv(QIODevice &out, const ReportTable &table, QString *error);

// One field as it stands in a CSV line: quoted when it holds a comma, a
// quote or a line break; a text that a spreadsheet would take for a formula
// gets a leading apostrophe.
QString csvField(const QString &text, bool isText);

} // namespace Data
