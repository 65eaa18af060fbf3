#pragma once

#include "documents/document.h"
#include "documents/modes.h"

#include <QList>
#include <QtGlobal>

namespace Documents {

// The four running amounts, in whole ten-thousandths.
struct Totals
{
    qint64 net = 0;       // sum of line nets, TOTAL
    qint64 tax = 0;       // sum of rounded line taxes, TAX
    qint64 discount = 0;  // bill discount, DISCOUNT
    qint64 sum = 0;       // grand total, SUM_TOTAL

    bool operator==(const Totals &) const = default;
};

// The figures the totals bar, the payment panel and the printed document
// show, in ten-thousandths (whole satang): see Text::printedTotals.
struct PrintedFigures
{
    qint64 net = 0;
    qint64 tax = 0;
    qint64 discount = 0;
    qint64 total = 0;
};

double toStored(qint64 tenThousandths);
// Ten-thousandths of a stored amount, halves to even.
qint64 fromStored(double value);

// The document's amounts by the money rules of text/documentmoney.h.
Totals computeTotals(const QList<LineValues> &lines, Regime regime, double billDiscountPercent);
PrintedFigures printedFigures(const Totals &totals, Regime regime);

// PRICE of a line: q x p less d percent of it, rounded once to 4 decimals.
double linePrice(double quantity, double unitPrice, double discountPercent);
double roundTo4(double value);

// "0" + due year (2) + due month (2) + mode digit + party code.
QString billingKey(const QString &dueDate, const QString &invNo, const QString &custNo);

} // namespace Documents
