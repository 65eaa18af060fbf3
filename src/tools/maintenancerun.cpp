/*
 * Runs a Pack or Reindex pass over the given tables on one connection, reporting progress through
 * the callback and stopping at the first failure. Each maintenance call writes its error into the
 * RunReport, so any early return leaves completed false with the reason already filled in. Reindex
 * removes broken records before the loop; Pack compacts the whole database after it, while Reindex
 * runs an integrity check instead.
 */
#include "tools/maintenancerun.h"

#include "tools/messages.h"

#include <QFileInfo>

#include <cmath>

namespace Tools {

int progressAfter(int index, int count)
{
    // A count of zero or below reports 100; otherwise the share is rounded, so index 1 of 3 gives
    // 33.33, rounded to 33.
    return count <= 0 ? 100 : int(std::lround(double(index) * 100.0 / double(count)));
}

RunReport runMaintenance(const Data::Connection &connection, Operation operation, const QStringList &tables,
                         const ProgressFn &progress, int lockTimeoutMs)
{
    namespace M = Data::Maintenance;
    RunReport report;
    if (tables.isEmpty()) {
        report.error = Messages::noTablesToProcess();
        return report;
    }
    if (!M::setLockTimeout(connection, lockTimeoutMs, &report.error))
        return report;
    if (operation == Operation::Reindex) {
        const auto removed = M::removeBrokenRecords(connection, &report.error);
        if (!removed)
            return report;
        report.removed = *removed;
    }
    int value = 0;
    // The bar starts at 0 with an empty status before the first table is named.
    progress(value, QString());
    const int n = int(tables.size());
    for (int i = 0; i < n; ++i) {
        const QString &table = tables.at(i);
        progress(value, Messages::tableFile(table));
        const bool ok = operation == Operation::Pack ? M::compactTable(connection, table, &report.error)
                                                     : M::reindexTable(connection, table, &report.error);
        if (!ok) {
            report.failedTable = table;
            return report;
        }
        // The value is set only after the table succeeded, from its zero-based index, so with 4
        // tables the last one leaves 75 and 100 comes only after the database-wide step.
        value = progressAfter(i, n);
        progress(value, QString());
    }
    if (operation == Operation::Pack) {
        if (connection.engine() == Data::Engine::Sqlite)
            progress(value, QFileInfo(connection.target().location).fileName());
        if (!M::compactDatabase(connection, &report.error))
            return report;
    } else {
        progress(value, Messages::checkingDatabase());
        const QStringList problems = M::integrityProblems(connection);
        if (!problems.isEmpty()) {
            report.error = Messages::integrityFailed(problems);
            return report;
        }
    }
    progress(100, QString());
    report.completed = true;
    return report;
}

} // namespace Tools
