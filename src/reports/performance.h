#pragma once

#include "data/reporttable.h"
#include "text/money.h"

#include <QList>
#include <QString>

#include <optional>

// Salesperson performance: the sale documents of a period with their
// salesperson and the commission each earned; and the list of salespeople.
namespace Reports {

enum class PerformanceBasis { DocumentDate, DueDate };
enum class PerformanceScope { Everybody, OneSalesperson };

// A document header with its salesperson's register row, as the store reads it.
struct PerformanceDocument
{
    QString invNo;
    QString invDate;
    QString dueDate;
    QString saleName;
    double total = 0;
    double custDisc = 0;
    double tax = 0, discount = 0, sumTotal = 0;
    std::optional<double> saleCom; // none when the salesperson is not in the register
    QString custName;
    QString saleNo;
};

struct PerformanceRow
{
    QString invNo;
    QString invDate;
    QString dueDate;
    QString saleName;
    Text::Money amount;    // TOTAL, after the bill discount for flat-rate documents
    std::optional<double> saleCom;
    Text::Money commission;
    QString custName;
    QString saleNo;
};

struct PerformanceTotals
{
    Text::Money amount, commission;
    bool operator==(const PerformanceTotals &) const = default;
};

struct PerformanceResult
{
    PerformanceBasis basis = PerformanceBasis::DocumentDate;
    QString from, to;
    QList<PerformanceRow> rows;
    PerformanceTotals totals;
};

// The amount of a flat-rate document of the document window ("1", "3") is
// its TOTAL less its bill discount percent; VAT documents and hire-purchase
// contracts count with their TOTAL. The commission is that amount times the
// salesperson's rate, nothing without one.
PerformanceRow performanceRow(const PerformanceDocument &d);
PerformanceTotals performanceTotals(const QList<PerformanceRow> &rows);

QString basisCaption(PerformanceBasis basis);   // "วันที่ส่งของตั้งแต่" / "วันที่ครบชำระตั้งแต่"
QString basisPeriodText(PerformanceBasis basis, const QString &from, const QString &to);

const Data::ColumnSet<PerformanceRow> &performanceColumns();
Data::ReportTable performanceTable(const PerformanceResult &result);

namespace PerformanceColumn {
enum : int { InvNo, InvDate, DueDate, SaleName, Amount, SaleCom, Commission, CustName, SaleNo, Remark };
}

// A salesperson of the register.
struct Salesperson
{
    QString saleNo;
    QString saleName;
    QString saleTel;
    std::optional<double> saleCom;
};

} // namespace Reports
