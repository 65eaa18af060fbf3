#pragma once

#include "data/reporttable.h"
#include "printing/pagesink.h"

#include <QDateTime>
#include <QStringList>

// A plain printed list on Letter paper: a title, a line or two under it, the
// paper columns of a report table, a closing totals line and the page number.
// Most product and history reports are this shape.
namespace Reports {

struct ListPrintout
{
    QString title;
    QStringList lines;        // under the title, at the left
    QString rightText;        // at the right of the first line; empty: the time of printing
    bool numbered = false;    // a running number "ที่" before the columns
    QString totalsCaption = QStringLiteral("รวม");
    // Further figures after the totals line, each a caption and its text
    // under the last paper column ("ภาษี", "86.38").
    QList<std::pair<QString, QString>> closing;
    QString legend;           // a last line after the totals
};

void layoutList(const ListPrintout &printout, const Data::ReportTable &table, Printing::PageSink &sink,
                const QDateTime &printedAt = QDateTime::currentDateTime());
Printing::PageProducer listPages(const ListPrintout &printout, const Data::ReportTable &table);

// A table with a running number "ที่" as its first column.
Data::ReportTable numberedTable(const Data::ReportTable &table, double printWidth = 10);

} // namespace Reports
