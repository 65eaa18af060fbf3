#pragma once

#include "data/maintenance.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace Tools {

enum class Operation { Pack, Reindex };

// How one Pack or Reindex ended. On failure the tables before failedTable
// stay done and nothing after it was touched.
struct RunReport
{
    bool completed = false;
    QString failedTable;  // empty when the failure is not one table's
    QString error;        // the engine's message, or why nothing ran
    Data::Maintenance::RemovedRecords removed;
};

// Told the progress bar's value (0..100) and the status line's text before
// and after each table.
using ProgressFn = std::function<void(int percent, const QString &status)>;

// Works through the tables in order on connection. Reindex first removes
// broken records; on SQLite Pack ends with the whole file and Reindex with
// the engine's integrity check. An empty list is an error.
RunReport runMaintenance(const Data::Connection &connection, Operation operation, const QStringList &tables,
                         const ProgressFn &progress, int lockTimeoutMs = 5000);

// The progress value after table index (from 0) of count: rounded to the
// nearest whole number.
int progressAfter(int index, int count);

} // namespace Tools
