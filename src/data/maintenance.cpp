#include "data/maintenance.h"

#include "data/messages.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace Data::Maintenance {

namespace {

std::atomic<int> s_private{0};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool knownTable(const QString &table, QString *error)
{
    // Names are pasted into the statement, so only the program's own pass.
    if (Data::table(table))
        return true;
    setError(error, Messages::unknownTable(table));
    return false;
}

bool execIfAny(const Connection &connection, const QString &statement, QString *error)
{
    return statement.isEmpty() || Sql::exec(connection.db(), statement, {}, error);
}

// The URI for libpq tools, the password moved into PGPASSWORD so that it
// never shows on a command line.
struct PgTarget
{
    QString uri;
    QString password;
};

// The same server and user, another database.
QString withDatabase(const QString &location, const QString &database)
{
    QUrl url(location);
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("dbname"));
    url.setQuery(query);
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

PgTarget pgTarget(const QString &location)
{
    QUrl url(location);
    PgTarget t;
    t.password = url.password(QUrl::FullyDecoded);
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        t.password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
        query.removeAllQueryItems(QStringLiteral("password"));
    }
    url.setQuery(query);
    url.setPassword(QString());
    t.uri = url.toString();
    return t;
}

bool runPgTool(const QString &program, const QStringList &args, const PgTarget &target, QString *error)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!target.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), target.password);
    tool.setProcessEnvironment(env);
    tool.start(program, args + QStringList{QStringLiteral("--dbname=") + target.uri});
    if (!tool.waitForStarted()) {
        setError(error, Messages::toolNotStarted(program, tool.errorString()));
        return false;
    }
    tool.waitForFinished(-1);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        setError(error, Messages::toolFailed(program, QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
        return false;
    }
    return true;
}

QString uniqueName(const QString &stem)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(stem)
        .arg(QCoreApplication::applicationPid())
        .arg(++s_private)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// The first bytes tell an SQLite file from a pg_dump archive.
bool looksLikeBackupOf(Engine engine, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    return engine == Engine::Sqlite ? head == QByteArray("SQLite format 3\0", 16) : head.startsWith("PGDMP");
}

// What makes a copy unfit, as the user is told it: the engine's own words
// (English, with temporary paths) are for checkDatabase and the admin tool.
QStringList unfitnessOf(const Connection &c)
{
    if (!integrityProblems(c).isEmpty())
        return {Messages::copyDamaged()};
    QString error;
    const auto version = schemaVersion(c.db(), &error);
    if (!version)
        return {Messages::copyUnreadable()};
    if (*version != kSchemaVersion)
        return {Messages::copyOtherVersion(*version, kSchemaVersion)};
    if (!compareSchema(c.db(), c.engine()).isEmpty())
        return {Messages::copyLayoutDiffers()};
    return {};
}

QStringList checkAt(const AliasTarget &target, QString *error)
{
    QString why;
    auto c = Connection::open(target, QStringLiteral("backup-check"), &why, {.requireSchema = false});
    if (!c) {
        // A server that cannot be reached says nothing about the copy; a
        // file that does not open is damaged (it often fails already while
        // its journal mode is set).
        if (target.engine == Engine::Postgres)
            setError(error, why);
        return target.engine == Engine::Postgres ? QStringList() : QStringList{Messages::copyDamaged()};
    }
    return unfitnessOf(*c);
}

// A private copy of an SQLite backup: opening a file sets its journal mode,
// and the user's backup must stay exactly as written.
std::optional<QString> stageSqlite(const QString &file, const QTemporaryDir &dir, QString *error)
{
    const QString staged = dir.filePath(QStringLiteral("restore.db"));
    QFile::remove(staged);
    QFile source(file);
    if (!source.copy(staged)) {
        setError(error, Messages::cannotCopy(file, source.errorString()));
        return std::nullopt;
    }
    QFile::setPermissions(staged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return staged;
}

// Restores a dump into a new database beside the live one (admin is a
// connection to it), checks it and drops it again.
BackupCheck checkPgDump(const Connection &admin, const QString &file)
{
    BackupCheck r;
    const AliasTarget &live = admin.target();
    const QString scratch = uniqueName(QStringLiteral("velmora_check"));
    // The name is made here, never typed by a user.
    if (!Sql::exec(admin.db(), QStringLiteral("CREATE DATABASE %1").arg(scratch), {}, &r.error))
        return r;
    const PgTarget target = pgTarget(withDatabase(live.location, scratch));
    if (runPgTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                   QStringLiteral("--single-transaction"), file},
                  target, &r.error)) {
        const AliasTarget scratchTarget =
            targetFor(withDatabase(live.location, scratch), AliasTarget::Source::Environment);
        r.problems = checkAt(scratchTarget, &r.error);
    }
    Sql::exec(admin.db(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(scratch), {}, nullptr);
    return r;
}

} // namespace

QStringList integrityProblems(const Connection &connection)
{
    QString err;
    auto q = Sql::run(connection.db(), connection.dialect().integrityCheckStatement(), {}, &err);
    if (!q)
        return {err};
    QStringList problems;
    bool any = false;
    while (q->next()) {
        any = true;
        const QString row = q->value(0).toString();
        if (row.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            problems << row;
    }
    if (!any)
        problems << Messages::noIntegrityAnswer();
    return problems;
}

QStringList checkDatabase(const Connection &connection)
{
    QStringList problems = integrityProblems(connection);
    if (!problems.isEmpty())
        return problems;
    problems << compareSchema(connection.db(), connection.engine());
    QString error;
    const auto version = schemaVersion(connection.db(), &error);
    if (!version)
        problems << error;
    else if (*version != kSchemaVersion)
        problems << Messages::schemaVersionDiffers(*version, kSchemaVersion);
    return problems;
}

QStringList tableNames(const Connection &connection, QString *error)
{
    QString err;
    const QStringList present = existingTables(connection.db(), connection.engine(), &err);
    if (!err.isEmpty()) {
        setError(error, err);
        return {};
    }
    QStringList names;
    for (const TableDef &t : tables())
        if (present.contains(QString::fromLatin1(t.name).toLower()))
            names << QString::fromLatin1(t.name);
    return names;
}

bool setLockTimeout(const Connection &connection, int milliseconds, QString *error)
{
    return Sql::exec(connection.db(), connection.dialect().lockTimeoutStatement(milliseconds), {}, error);
}

bool compactTable(const Connection &connection, const QString &table, QString *error)
{
    return knownTable(table, error) && execIfAny(connection, connection.dialect().compactStatement(table), error);
}

bool compactDatabase(const Connection &connection, QString *error)
{
    if (connection.engine() != Engine::Sqlite)
        return execIfAny(connection, connection.dialect().compactDatabaseStatement(), error);
    // The connection keeps its temporary data in memory; the copy VACUUM
    // builds is the size of the whole file, so it goes to a file instead.
    QSqlDatabase db = connection.db();
    if (!Sql::exec(db, QStringLiteral("PRAGMA temp_store = FILE"), {}, error))
        return false;
    const bool ok = execIfAny(connection, connection.dialect().compactDatabaseStatement(), error);
    QString restoreError;
    const bool restored = Sql::exec(db, QStringLiteral("PRAGMA temp_store = MEMORY"), {}, &restoreError);
    if (ok && !restored)
        setError(error, restoreError);
    return ok && restored;
}

bool reindexTable(const Connection &connection, const QString &table, QString *error)
{
    return knownTable(table, error)
        && Sql::exec(connection.db(), connection.dialect().reindexStatement(table), {}, error);
}

std::optional<RemovedRecords> removeBrokenRecords(const Connection &connection, QString *error)
{
    const QSqlDatabase db = connection.db();
    const auto deleted = [&](const QString &sql, int *count) {
        auto q = Sql::run(db, sql, {}, error);
        if (!q)
            return false;
        *count += qMax(0, q->numRowsAffected());
        return true;
    };
    const auto orphansOf = [](const QString &table, const QString &key, const QString &header) {
        return QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %3 h WHERE h.INV_NO = %1.%2)")
            .arg(table, key, header);
    };

    RemovedRecords removed;
    Transaction tx(connection);
    if (!tx.begin(error))
        return std::nullopt;
    // Headers first: their lines then count as lines without a header.
    if (!deleted(QStringLiteral("DELETE FROM %1 WHERE INV_NO IS NULL OR trim(INV_NO) = ''")
                     .arg(QLatin1String(Table::Invoice)),
                 &removed.headers))
        return std::nullopt;
    const QStringList headers = headerTables();
    const QStringList lines = lineTables();
    for (qsizetype i = 0; i < headers.size(); ++i)
        if (!deleted(orphansOf(lines.at(i), QLatin1String(Field::INV_NO), headers.at(i)), &removed.lines))
            return std::nullopt;
    const QString invoice = QLatin1String(Table::Invoice);
    if (!deleted(orphansOf(QLatin1String(Table::Finance1), QLatin1String(Field::INV_NO), invoice), &removed.goods)
        || !deleted(orphansOf(QLatin1String(Table::finance2), QLatin1String(Field::FIN_NO), invoice),
                    &removed.installments))
        return std::nullopt;
    if (!tx.commit(error))
        return std::nullopt;
    return removed;
}

namespace {

// The copy itself, unverified: restore keeps the data it replaces with it,
// damaged or not.
bool writeCopy(const Connection &connection, const QString &file, QString *error)
{
    if (QFileInfo::exists(file)) {
        setError(error, Messages::backupFileExists(file));
        return false;
    }
    if (connection.engine() == Engine::Sqlite)
        return Sql::exec(connection.db(), QStringLiteral("VACUUM INTO :file"),
                         {{QStringLiteral("file"), QFileInfo(file).absoluteFilePath()}}, error);
    return runPgTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file},
                     pgTarget(connection.target().location), error);
}

// Why a copy failed, in words for the user: the live data's own damage when
// it has any (the engine may call a damaged page "disk is full"), else what
// the engine or the check said.
QString copyFailure(const Connection &connection, const QString &why)
{
    if (!checkDatabase(connection).isEmpty())
        return Messages::liveDamaged();
    return why;
}

} // namespace

bool backup(const Connection &connection, const QString &file, QString *error)
{
    if (QFileInfo::exists(file)) {
        setError(error, Messages::backupFileExists(file));
        return false;
    }
    QString why;
    if (!writeCopy(connection, file, &why)) {
        QFile::remove(file);
        setError(error, copyFailure(connection, why));
        return false;
    }
    // Checked as restore would check it before it is called a backup.
    const BackupCheck check = checkBackup(connection.target(), file);
    if (!check.fit()) {
        QFile::remove(file);
        const QString found = check.error.isEmpty() ? check.problems.join(QLatin1Char('\n')) : check.error;
        const QString live = copyFailure(connection, QString());
        setError(error, live.isEmpty() ? Messages::copyUnfit(found) : live);
        return false;
    }
    return true;
}

BackupCheck checkBackup(const AliasTarget &live, const QString &file)
{
    BackupCheck r;
    const QFileInfo fi(file);
    if (!fi.isFile()) {
        r.error = Messages::backupMissing(file);
        return r;
    }
    r.written = fi.lastModified();
    if (!looksLikeBackupOf(live.engine, file)) {
        r.error = Messages::notABackup(file);
        return r;
    }
    if (live.engine == Engine::Postgres) {
        auto admin = Connection::open(live, QStringLiteral("backup-check"), &r.error, {.requireSchema = false});
        if (!admin)
            return r;
        BackupCheck pg = checkPgDump(*admin, file);
        pg.written = r.written;
        return pg;
    }
    QTemporaryDir dir;
    const auto staged = stageSqlite(file, dir, &r.error);
    if (staged)
        r.problems = checkAt(targetFor(*staged, AliasTarget::Source::Environment), &r.error);
    return r;
}

QString keepFileFor(const AliasTarget &live, const QString &backupFile, const QDateTime &now)
{
    const bool sqlite = live.engine == Engine::Sqlite;
    const QDir dir = QFileInfo(sqlite ? live.location : backupFile).absoluteDir();
    const QString stem = QStringLiteral("velm30-before-restore-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString ext = sqlite ? QStringLiteral(".db") : QStringLiteral(".backup");
    QString file = dir.filePath(stem + ext);
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(ext));
    return file;
}

namespace {

// Copies every table of the attached backup over the live one; the caller
// holds the file exclusively.
bool replaceSqliteTables(const QSqlDatabase &db, const QString &staged, QString *error)
{
    if (!Sql::exec(db, QStringLiteral("ATTACH DATABASE :file AS src"), {{QStringLiteral("file"), staged}}, error))
        return false;
    bool ok = Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"), {}, error);
    for (const TableDef &t : tables()) {
        if (!ok)
            break;
        QStringList columns;
        for (const FieldDef &f : t.fields)
            columns << sqlName(QString::fromLatin1(f.name));
        const QString list = columns.join(QStringLiteral(", "));
        ok = Sql::exec(db, QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(t.name)), {}, error)
            && Sql::exec(db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(QLatin1String(t.name), list),
                         {}, error);
    }
    // Numbers the engine hands out continue from where the backup stood.
    ok = ok && Sql::exec(db, QStringLiteral("DELETE FROM main.sqlite_sequence"), {}, error)
        && Sql::exec(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM src.sqlite_sequence"),
                     {}, error)
        && Sql::exec(db, QStringLiteral("COMMIT"), {}, error);
    if (!ok)
        Sql::exec(db, QStringLiteral("ROLLBACK"), {}, nullptr);
    Sql::exec(db, QStringLiteral("DETACH DATABASE src"), {}, nullptr);
    return ok;
}

RestoreResult restoreSqlite(const AliasTarget &live, const QString &file, const QString &keepFile)
{
    RestoreResult r;
    QTemporaryDir dir;
    const auto staged = stageSqlite(file, dir, &r.error);
    if (!staged)
        return r;
    r.problems = checkAt(targetFor(*staged, AliasTarget::Source::Environment), &r.error);
    if (!r.error.isEmpty() || !r.problems.isEmpty())
        return r;

    const QString name = uniqueName(QStringLiteral("restore"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QFileInfo(live.location).absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            r.error = Sql::errorText(db.lastError());
        } else {
            // Exclusive locking mode set before the first access: the lock is
            // refused while any other connection has the file open, and once
            // taken it is kept until this connection closes.
            QString lockError;
            const bool locked = Sql::exec(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), {}, &r.error)
                && Sql::exec(db, QStringLiteral("BEGIN EXCLUSIVE"), {}, &lockError)
                && Sql::exec(db, QStringLiteral("COMMIT"), {}, &lockError);
            if (!locked) {
                r.othersConnected = r.error.isEmpty();
                if (r.othersConnected)
                    r.error = Messages::othersConnected();
            } else if (QFileInfo::exists(keepFile)) {
                r.error = Messages::backupFileExists(keepFile);
            } else if (Sql::exec(db, QStringLiteral("VACUUM INTO :file"),
                                 {{QStringLiteral("file"), QFileInfo(keepFile).absoluteFilePath()}}, &r.error)) {
                r.restored = replaceSqliteTables(db, *staged, &r.error);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return r;
}

RestoreResult restorePostgres(const AliasTarget &live, const QString &file, const QString &keepFile)
{
    RestoreResult r;
    {
        // One session of our own throughout, so that the count of other
        // sessions never sees one this restore has just closed.
        auto c = Connection::open(live, QStringLiteral("restore"), &r.error, {.requireSchema = false});
        if (!c)
            return r;
        const BackupCheck check = checkPgDump(*c, file);
        r.problems = check.problems;
        r.error = check.error;
        if (!check.fit())
            return r;
        // A session that has just disconnected (the check of this very
        // backup, a moment ago) may still be listed for a short while.
        std::optional<QVariant> others;
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (attempt > 0)
                QThread::msleep(100);
            others = Sql::scalar(c->db(),
                                 QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                                "WHERE datname = current_database() AND pid <> pg_backend_pid()"),
                                 {}, &r.error);
            if (!others || others->toInt() == 0)
                break;
        }
        if (!others)
            return r;
        if (others->toInt() > 0) {
            r.othersConnected = true;
            r.error = Messages::othersConnected();
            return r;
        }
        if (!writeCopy(*c, keepFile, &r.error))
            return r;
    }
    r.restored = runPgTool(QStringLiteral("pg_restore"),
                           {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                            QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                            QStringLiteral("--single-transaction"), file},
                           pgTarget(live.location), &r.error);
    return r;
}

} // namespace

RestoreResult restore(const AliasTarget &live, const QString &file, const QString &keepFile)
{
    RestoreResult r;
    if (!QFileInfo(file).isFile()) {
        r.error = Messages::backupMissing(file);
        return r;
    }
    if (!looksLikeBackupOf(live.engine, file)) {
        r.error = Messages::notABackup(file);
        return r;
    }
    return live.engine == Engine::Sqlite ? restoreSqlite(live, file, keepFile) : restorePostgres(live, file, keepFile);
}

} // namespace Data::Maintenance
