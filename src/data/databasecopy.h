#pragma once

#include "data/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Data {

// Moving a shop from the SQLite file to a shared PostgreSQL server: every
// table copied into an empty database in one transaction, then checked.
namespace DatabaseCopy {

struct TableCount
{
    QString table;
    qint64 source = 0;
    qint64 target = 0;
};

struct Result
{
    bool copied = false;         // the transaction was committed
    bool targetNotEmpty = false; // refused: the target already has tables
    QString error;               // why nothing was copied
    QList<TableCount> counts;
    QStringList problems;        // what the check of the copy found

    bool ok() const { return copied && error.isEmpty() && problems.isEmpty(); }
};

// Told before each table; returning false stops the copy, which then
// leaves the target as it was.
using Progress = std::function<bool(const QString &table, int index, int count)>;

Result copy(const Connection &source, const AliasTarget &target, const Progress &progress = {});

// The copy against its source: rows per table, the table layouts and
// schema version, and the highest number under each number head (what
// the next document number continues from). Empty when they agree.
QStringList compare(const Connection &source, const Connection &target, QList<TableCount> *counts = nullptr);

// Makes location the first line of this workstation's alias file, keeping
// its device lines; readable by the user alone, as it may hold a password.
bool pointAliasAt(const QString &location, QString *error);

} // namespace DatabaseCopy
} // namespace Data
