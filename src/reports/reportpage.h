#pragma once

#include "printing/bandedreport.h"

#include <QDateTime>
#include <QString>

// Pieces the report forms share: Letter portrait with 10 mm margins, a
// centred title, the time of printing and the page number.
namespace Reports {

Printing::ReportLayout letterLayout();
Printing::Font reportFont(double pointSize = 9, bool bold = false);
// "พิมพ์วันที่ dd/mm/yyyy เวลา hh:mm"
QString printedAtText(const QDateTime &at);
// A band with the title centred in large type.
Printing::Band titleBand(const QString &title, double width);
// "หน้า N", right-aligned.
Printing::Band pageNumberBand(const Printing::BandContext &c, double height = 7);
// "ตั้งแต่วันที่ X ถึงวันที่ Y"
QString periodText(const QString &from, const QString &to);

} // namespace Reports
