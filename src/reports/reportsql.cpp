/*
 * Shared SQL pieces for the report stores, and reading header amounts back from rows.
 */
#include "reports/reportsql.h"

#include "reports/lineallocator.h"

namespace Reports {

QString typeDigitSql(const QString &invNo)
{
    // SQL substr counts from 1, so this takes the fifth character of the number.
    return QStringLiteral("substr(%1, 5, 1)").arg(invNo);
}

QString headerAmountColumns(const QString &alias)
{
    return QStringLiteral("%1.TOTAL, %1.TAX, %1.DISCOUNT, %1.SUM_TOTAL, %1.CUST_DISC").arg(alias);
}

Text::StoredHeader storedHeaderAt(Data::RowCursor &row, const QString &invNo, int first)
{
    // Columns first to first+4 follow headerAmountColumns: TOTAL, TAX, DISCOUNT, SUM_TOTAL,
    // CUST_DISC.
    return storedHeader(invNo, row.number(first), row.number(first + 1), row.number(first + 2),
                        row.number(first + 3), row.number(first + 4));
}

} // namespace Reports
