/*
 * Copies every table of a connected database into an empty PostgreSQL database in one transaction,
 * then checks the result. copy() opens the target and refuses it unless its current schema holds
 * no table. Inside a read transaction on the source and a write transaction on the target, it
 * creates the schema and then fills each table with copyTable. After commit, compare() adds row
 * counts per table and the highest number under each five-character head to the target's own
 * database check. pointAliasAt separately rewrites the first line of the alias file so that the
 * workstation opens the new location.
 */
#include "data/databasecopy.h"

#include "data/maintenance.h"
#include "data/messages.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>

namespace Data::DatabaseCopy {

namespace {

// Leaves error untouched when the caller passed nullptr.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Column names in the schema's field order, each passed through sqlName; the same list serves both
// the SELECT and the INSERT, so value c of a source row binds to placeholder c.
QStringList columnsOf(const TableDef &t)
{
    QStringList columns;
    for (const FieldDef &f : t.fields)
        columns << sqlName(QString::fromLatin1(f.name));
    return columns;
}

// The whole current schema as statements, so that the tables are made in
// the same transaction as their rows: a copy that stops leaves no table.
// The same statements as a new database's first upgrade step, at the
// current version.
QStringList schemaStatements(Engine engine)
{
    QStringList ddl;
    for (const TableDef &t : tables())
        ddl << createStatements(t, engine);
    // The version table is written by hand after the program's tables and holds one row with
    // kSchemaVersion, which compare later checks through checkDatabase.
    ddl << QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL)").arg(QLatin1String(Table::SchemaVersion));
    ddl << QStringLiteral("INSERT INTO %1 (VERSION) VALUES (%2)").arg(QLatin1String(Table::SchemaVersion)).arg(kSchemaVersion);
    return ddl;
}

bool copyTable(const Connection &source, const Connection &target, const TableDef &t, QString *error)
{
    const QStringList columns = columnsOf(t);
    const QString list = columns.join(QStringLiteral(", "));
    // Rows are taken one at a time from this query and bound into the single prepared insert
    // below.
    auto rows = Sql::run(source.db(), QStringLiteral("SELECT %1 FROM %2").arg(list, QLatin1String(t.name)), {}, error);
    if (!rows)
        return false;
    // One positional mark per column: three columns give VALUES (?, ?, ?).
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert(target.db());
    if (!Sql::prepare(insert,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QLatin1String(t.name), list, marks.join(QStringLiteral(", "))),
                      error))
        return false;
    while (rows->next()) {
        for (int c = 0; c < int(columns.size()); ++c) {
            const QVariant v = rows->value(c);
            // A null value of any type is rebound as an invalid QVariant, so the target receives
            // SQL NULL.
            insert.bindValue(c, v.isNull() ? QVariant() : v);
        }
        if (!Sql::exec(insert, error))
            return false;
    }
    // Checked after the loop, since next() returning false does not by itself tell the last row
    // from a failed fetch.
    if (!Sql::endedCleanly(*rows, error))
        return false;
    // Numbers the engine hands out continue after the copied ones.
    if (target.engine() == Engine::Postgres) {
        for (const FieldDef &f : t.fields) {
            if (f.type != FieldType::AutoInc)
                continue;
            // pg_get_serial_sequence is given the names as PostgreSQL stores unquoted identifiers,
            // in lower case.
            const QString name = QString::fromLatin1(t.name).toLower();
            const QString col = QString::fromLatin1(f.name).toLower();
            // setval with false as its third argument makes the next value exactly max + 1: a
            // table whose highest id is 41 hands out 42 next, and an empty table hands out 1.
            if (!Sql::exec(target.db(),
                           QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), "
                                          "coalesce((SELECT max(%1) FROM %2), 0) + 1, false)")
                               .arg(col, name),
                           {{QStringLiteral("t"), name}, {QStringLiteral("c"), col}}, error))
                return false;
        }
    }
    return true;
}

std::optional<qint64> countOf(const Connection &c, const char *table, QString *error)
{
    // Table names come from the schema definitions, which is why they can be pasted into the
    // statement.
    const auto v = Sql::scalar(c.db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)), {}, error);
    if (!v)
        return std::nullopt;
    return v->toLongLong();
}

// Head (the first five characters) -> highest number, as each engine's
// own order gives it, for every table that numbers documents.
std::optional<QMap<QString, QString>> heads(const Connection &c, QString *error)
{
    // Keys are table.head; a number ABCDE123 in table T gives key T.ABCDE. Rows with a NULL number
    // group under an empty head.
    QMap<QString, QString> found;
    QList<QPair<QString, QString>> numbered;
    for (const QString &t : headerTables())
        numbered << qMakePair(t, QString::fromLatin1(Field::INV_NO));
    // finance2 is compared by TAX_NO instead of INV_NO.
    numbered << qMakePair(QString::fromLatin1(Table::finance2), QString::fromLatin1(Field::TAX_NO));
    for (const auto &[table, field] : numbered) {
        auto q = Sql::run(c.db(),
                          QStringLiteral("SELECT substr(%1, 1, 5), max(%1) FROM %2 GROUP BY substr(%1, 1, 5)").arg(field, table),
                          {}, error);
        if (!q)
            return std::nullopt;
        while (q->next())
            found.insert(table + QLatin1Char('.') + q->value(0).toString(), q->value(1).toString());
        if (!Sql::endedCleanly(*q, error))
            return std::nullopt;
    }
    return found;
}

} // namespace

QStringList compare(const Connection &source, const Connection &target, QList<TableCount> *counts)
{
    // Starts from the target's integrity, layout and version check, and the counts and heads below
    // are added to it.
    QStringList problems = Maintenance::checkDatabase(target);
    QString error;
    for (const TableDef &t : tables()) {
        const auto a = countOf(source, t.name, &error);
        // The target is not counted when the source count failed, so error keeps the first
        // failure.
        const auto b = a ? countOf(target, t.name, &error) : std::nullopt;
        // A failed count is reported once and the table is left out of counts.
        if (!a || !b) {
            problems << error;
            continue;
        }
        if (counts)
            counts->append({QString::fromLatin1(t.name), *a, *b});
        if (*a != *b)
            problems << Messages::copyCountDiffers(QString::fromLatin1(t.name), *a, *b);
    }
    const auto before = heads(source, &error);
    // A head missing on the target reads as an empty string in the comparison below.
    const auto after = before ? heads(target, &error) : std::nullopt;
    if (!before || !after)
        problems << error;
    else if (*before != *after)
        for (auto it = before->begin(); it != before->end(); ++it)
            if (after->value(it.key()) != it.value())
                problems << Messages::copyHeadDiffers(it.key(), it.value(), after->value(it.key()));
    return problems;
}

Result copy(const Connection &source, const AliasTarget &target, const Progress &progress)
{
    Result r;
    if (target.engine != Engine::Postgres) {
        r.error = Messages::copyNeedsServer();
        return r;
    }
    // requireSchema is false because the target is expected to be empty and has no schema to check
    // yet.
    auto to = Connection::open(target, QStringLiteral("copy-target"), &r.error, {.requireSchema = false});
    if (!to)
        return r;
    // Any table at all, not only the program's: another program's data
    // is no place for a shop's.
    const auto tablesThere = Sql::scalar(to->db(),
                                         QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                                        "WHERE table_schema = current_schema()"),
                                         {}, &r.error);
    if (!tablesThere)
        return r;
    if (tablesThere->toInt() > 0) {
        // Lets the caller tell this refusal apart from other errors.
        r.targetNotEmpty = true;
        r.error = Messages::copyTargetNotEmpty(target.display());
        return r;
    }
    {
        // The source holds still while it is read: on SQLite no other
        // workstation writes meanwhile, on PostgreSQL every table is read
        // as of one moment.
        Transaction reading(source);
        // SET TRANSACTION comes right after BEGIN, since PostgreSQL accepts it only before the
        // transaction's first query.
        if (!reading.begin(&r.error)
            || (source.engine() == Engine::Postgres
                && !Sql::exec(source.db(), QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {},
                              &r.error)))
            return r;
        // Each early return below leaves this block before the commit, so the schema and its rows
        // are never committed in part.
        Transaction tx(*to);
        if (!tx.begin(&r.error))
            return r;
        for (const QString &statement : schemaStatements(to->engine()))
            if (!Sql::exec(to->db(), statement, {}, &r.error))
                return r;
        const auto all = tables();
        int index = 0;
        for (const TableDef &t : all) {
            // progress receives the table about to be copied and how many came before it: the
            // first of 30 tables gives index 0 and count 30.
            if (progress && !progress(QString::fromLatin1(t.name), index, int(all.size()))) {
                r.error = Messages::copyStopped();
                return r;
            }
            ++index;
            if (!copyTable(source, *to, t, &r.error)) {
                // Wraps the engine's message with the name of the table that failed.
                r.error = Messages::copyTableFailed(QString::fromLatin1(t.name), r.error);
                return r;
            }
        }
        if (!tx.commit(&r.error))
            return r;
    }
    // copied is set before the check, so a committed copy that the check faults still says so, and
    // ok() then fails on problems.
    r.copied = true;
    r.problems = compare(source, *to, &r.counts);
    return r;
}

bool pointAliasAt(const QString &location, QString *error)
{
    const QString path = aliasFilePath();
    QStringList lines;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            setError(error, Messages::cannotRead(path, old.errorString()));
            return false;
        }
        // Lines after the first are kept exactly as they were.
        lines = QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'));
        old.close();
    }
    // Trailing blank lines are dropped so that each rewrite does not add another; a missing or
    // empty file ends up holding only the location.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        lines << location;
    else
        lines[0] = location;
    // The folder is made first, because QSaveFile cannot open a file in a folder that does not
    // exist.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        setError(error, Messages::cannotCreateFolder(QFileInfo(path).absolutePath()));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the alias file only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, Messages::cannotWrite(path, f.errorString()));
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Joined back with newlines and closed by exactly one trailing newline.
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit()) {
        setError(error, Messages::cannotWrite(path, f.errorString()));
        return false;
    }
    return true;
}

} // namespace Data::DatabaseCopy
