#pragma once

#include "data/connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Data {

// Engine-level care of the whole database: integrity, compacting, index
// rebuilding, consistent copies while the program runs, and putting a copy
// back.
namespace Maintenance {

// The engine's own integrity check; empty when sound, else one line per
// problem (an engine failure is one line too).
QStringList integrityProblems(const Connection &connection);

// Integrity, table layouts against the definitions and the schema version:
// everything that makes a database unfit for the program. Empty when sound.
QStringList checkDatabase(const Connection &connection);

// The program's tables that exist, in the order of the definitions.
QStringList tableNames(const Connection &connection, QString *error);

// After this, a statement that meets a table held by another session fails
// with the engine's message instead of waiting.
bool setLockTimeout(const Connection &connection, int milliseconds, QString *error);

bool compactTable(const Connection &connection, const QString &table, QString *error);
// The part of compacting that works on the database as a whole (SQLite).
bool compactDatabase(const Connection &connection, QString *error);
bool reindexTable(const Connection &connection, const QString &table, QString *error);

// What removeBrokenRecords took out.
struct RemovedRecords
{
    int headers = 0;      // Invoice headers without a number
    int lines = 0;        // document lines whose header is missing
    int goods = 0;        // Finance1 rows whose contract header is missing
    int installments = 0; // finance2 rows whose contract header is missing

    int total() const { return headers + lines + goods + installments; }
};

// Deletes what an interrupted save can leave behind, in one transaction:
// sale headers with an empty number, then lines of every document table
// whose header is missing, and the Finance1 and finance2 rows of contracts
// whose header is missing (an orphan would keep lowering on-hand).
std::optional<RemovedRecords> removeBrokenRecords(const Connection &connection, QString *error);

// A consistent copy into file, which must not exist yet. SQLite: VACUUM INTO
// (a snapshot taken while others keep working); PostgreSQL: pg_dump in its
// custom format (restore with pg_restore). The copy is then checked as
// restore checks a backup (checkBackup); true only when it is fit to
// restore. On any failure the file is removed and *error says why in Thai,
// naming damage of the live data when that is the cause.
bool backup(const Connection &connection, const QString &file, QString *error);

// What a backup file holds, judged without touching the live data.
struct BackupCheck
{
    QStringList problems;  // from checkDatabase; empty when fit to restore
    QString error;         // set when the file could not be examined at all
    QDateTime written;     // the file's time

    bool fit() const { return error.isEmpty() && problems.isEmpty(); }
};

// Examines a backup for the database at live: SQLite checks a private copy;
// PostgreSQL restores the dump into a scratch database and checks that.
BackupCheck checkBackup(const AliasTarget &live, const QString &file);

// Where restore keeps the data it replaces: beside the SQLite file, or
// beside the backup file for PostgreSQL; the name carries the time.
QString keepFileFor(const AliasTarget &live, const QString &backupFile, const QDateTime &now);

// Replaces the whole data of live with the backup in file. Checks the file
// again, refuses while any other session uses the database (SQLite: an
// exclusive lock on the file; PostgreSQL: pg_stat_activity), writes the
// current data to keepFile, then replaces everything in one transaction
// (PostgreSQL: pg_restore --clean --single-transaction). The caller must
// hold no connection of its own to live.
struct RestoreResult
{
    bool restored = false;
    bool othersConnected = false;  // refused: somebody else has the data open
    QStringList problems;          // refused: the backup is not fit
    QString error;
};
RestoreResult restore(const AliasTarget &live, const QString &file, const QString &keepFile);

} // namespace Maintenance
} // namespace Data
