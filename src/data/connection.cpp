/*
 * Resolves where the database lives, opens one named Qt SQL connection on it and sets up each
 * session. resolveAlias picks a location from the environment, then the alias file's first line,
 * then a default SQLite path; targetFor turns that text into an engine and a location.
 * Connection::open builds a unique name, opens SQLite or PostgreSQL, checks or creates the schema,
 * and on failure releases the handle and deletes any file it just made. s_open counts live
 * connections across threads; release undoes that count and removes the named database, and
 * reopenIfLost reconnects a dropped handle with the same session settings.
 */
#include "data/connection.h"

#include "data/messages.h"
#include "data/namecollation.h"
#include "data/rowcursor.h"
#include "data/sql.h"
#include "data/statementcache.h"
#include "data/statementlimit.h"
#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace Data {

namespace {

// Makes each connection name unique in the process, since Qt keeps named connections in one
// process-wide registry.
std::atomic<int> s_counter{0};
// Counts only connections that opened fully; m_counted marks them so that release decrements
// exactly once.
std::atomic<int> s_open{0};

QString expandHome(const QString &path)
{
    // Only a bare ~ or a leading ~/ is expanded, so "~/db" becomes the home path plus "/db"; ~user
    // and a ~ anywhere else stay as written.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QStringList aliasFileLines()
{
    QFile f(aliasFilePath());
    // A missing or unreadable alias file gives no lines, which resolveAlias and deviceMappings
    // treat as no settings.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

// Root can write anything, so permission bits alone say whether the owner
// meant the file to be written.
bool writable(const QFileInfo &fi)
{
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file with every write bit cleared counts as read-only even when isWritable reports true.
    return fi.isWritable() && (fi.permissions() & anyWrite);
}

bool isPgLocation(const QString &location)
{
    // Case-insensitive, so either scheme in any letter case selects PostgreSQL; any other text is
    // a file path.
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// What every session of the program sets after it connects; a reopened
// session sets it again.
std::optional<QString> setUpSession(const QSqlDatabase &db)
{
    // SQLite sessions need no settings here.
    if (db.driverName() != QLatin1String("QPSQL"))
        return std::nullopt;
    // The server ends a slow statement a little before the program would cut
    // the connection, so that a merely slow statement keeps its session.
    const int serverLimit = qMax(100, StatementLimit::milliseconds() * 3 / 4);
    QString err;
    // If the program limit were 20000 ms, the server would get 15000 ms; the floor keeps a tiny
    // limit at 100 ms or more. The first SET that fails stops the setup, and its error is
    // returned.
    if (!Sql::exec(db, QStringLiteral("SET client_min_messages = warning"), {}, &err)
        || !Sql::exec(db, QStringLiteral("SET statement_timeout = %1").arg(serverLimit), {}, &err))
        return err;
    return std::nullopt;
}

} // namespace

QString AliasTarget::display() const
{
    // SQLite paths hold no credentials and are shown as they are.
    if (engine == Engine::Sqlite)
        return location;
    QUrl url(location);
    // A URI that does not parse is shown unchanged.
    if (!url.isValid())
        return location;
    // Both a password in the user-info part and a password query item are dropped; host, user and
    // the other options stay visible.
    url.setPassword(QString());
    QUrlQuery q(url);
    if (q.hasQueryItem(QStringLiteral("password"))) {
        q.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(q);
    }
    return url.toString();
}

QString aliasFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/velmora/velm30.alias");
}

QString defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velmora/velm30.db");
}

AliasTarget targetFor(const QString &location, AliasTarget::Source source)
{
    AliasTarget t;
    t.source = source;
    // Trimmed, so spaces around the variable or the alias line do not change the engine choice.
    const QString loc = location.trimmed();
    if (isPgLocation(loc)) {
        t.engine = Engine::Postgres;
        t.location = loc;
    } else {
        t.engine = Engine::Sqlite;
        // A relative path stays relative and is later resolved against the working directory by
        // QFileInfo.
        t.location = expandHome(loc);
    }
    return t;
}

AliasTarget resolveAlias()
{
    // A non-blank environment value overrides the alias file entirely; a blank one is ignored.
    const QString env = qEnvironmentVariable("VELM30").trimmed();
    if (!env.isEmpty())
        return targetFor(env, AliasTarget::Source::Environment);
    const QStringList lines = aliasFileLines();
    // Only the first line names the database; a blank first line falls through to the default even
    // when device lines follow it.
    if (!lines.isEmpty() && !lines.first().trimmed().isEmpty())
        return targetFor(lines.first(), AliasTarget::Source::AliasFile);
    return targetFor(defaultDatabasePath(), AliasTarget::Source::Default);
}

QMap<QString, QString> deviceMappings()
{
    QMap<QString, QString> map;
    const QStringList lines = aliasFileLines();
    // Starts at index 1 because the first line is the database location.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips blank lines, # comments and lines with no key before '='. A later duplicate key
        // replaces an earlier one; "com1 = /dev/ttyUSB0" maps COM1 to /dev/ttyUSB0.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        map.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
    }
    return map;
}

QString serialDevice(int comPort)
{
    // Any value other than 2 means port 1.
    const int n = comPort == 2 ? 2 : 1;
    const QString mapped = deviceMappings().value(QStringLiteral("COM%1").arg(n));
    // Without a mapping, COM1 becomes /dev/ttyS0 and COM2 becomes /dev/ttyS1.
    return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(n - 1) : mapped;
}

std::optional<PgParams> parsePgUri(const QString &uri)
{
    if (!isPgLocation(uri))
        return std::nullopt;
    // Tolerant mode accepts some unencoded characters in hand-typed URIs.
    QUrl url(uri, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    PgParams p;
    p.host = url.host(QUrl::FullyDecoded);
    // 5432 when the URI gives no port.
    p.port = url.port(5432);
    p.user = url.userName(QUrl::FullyDecoded);
    p.password = url.password(QUrl::FullyDecoded);
    p.database = url.path(QUrl::FullyDecoded);
    // The path carries the database name after its leading slash.
    if (p.database.startsWith(QLatin1Char('/')))
        p.database.remove(0, 1);
    QStringList options;
    bool timeout = false;
    const QUrlQuery q(url);
    // Query items override the parts taken from the authority; any other key is passed on as a
    // libpq option, for example sslmode=require.
    for (const auto &[key, rawValue] : q.queryItems(QUrl::FullyDecoded)) {
        const QString value = rawValue;
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
        else if (key == QLatin1String("dbname"))
            p.database = value;
        else {
            options << key + QLatin1Char('=') + value;
            timeout = timeout || key == QLatin1String("connect_timeout");
        }
    }
    // A server that is down should be reported within seconds.
    if (!timeout)
        options << QStringLiteral("connect_timeout=5");
    // The PostgreSQL driver's setConnectOptions takes options separated by semicolons.
    p.options = options.join(QLatin1Char(';'));
    // A port query item that is not a number turns into 0, and the whole URI is then rejected.
    if (p.port <= 0)
        return std::nullopt;
    return p;
}

// Private: only open creates connections, and the dialect follows the target's engine.
Connection::Connection(QString name, AliasTarget target)
    : m_name(std::move(name)), m_target(std::move(target)), m_dialect(m_target.engine)
{
}

// The source is left with an empty name and uncounted, so its destructor neither closes the
// database nor lowers s_open.
Connection::Connection(Connection &&other) noexcept
    : m_name(std::exchange(other.m_name, QString())), m_target(other.m_target), m_dialect(other.m_dialect),
      m_counted(std::exchange(other.m_counted, false))
{
}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        // The connection held before is closed and uncounted first.
        release();
        m_name = std::exchange(other.m_name, QString());
        m_target = other.m_target;
        m_dialect = other.m_dialect;
        m_counted = std::exchange(other.m_counted, false);
    }
    return *this;
}

Connection::~Connection()
{
    release();
}

int Connection::openCount()
{
    return s_open.load();
}

void Connection::release()
{
    // Clearing the flag first makes a second call harmless, so the destructor and move assignment
    // can both call release.
    if (m_counted) {
        m_counted = false;
        --s_open;
    }
    if (m_name.isEmpty())
        return;
    {
        // The QSqlDatabase copy lives in its own block so that it is destroyed before
        // removeDatabase; a handle still alive there would make Qt warn that the connection is in
        // use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // Prepared statements in the cache are forgotten before the close, so none outlives its
        // session.
        StatementCache::forgetAll(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    // With the name cleared, later calls and the destructor do nothing more.
    m_name.clear();
}

bool Connection::reopenIfLost(const QSqlDatabase &db, QString *error)
{
    // A handle that still reports open is taken as usable; only a closed one is reconnected.
    if (db.isOpen())
        return true;
    if (Transaction::isOpenOn(db)) {
        if (error)
            *error = Messages::connectionLostInSave();
        return false;
    }
    // Copies of a QSqlDatabase share one connection, so closing and opening this copy reopens db
    // itself.
    QSqlDatabase handle = db;
    // Statements prepared on the lost session are freed there, not on the new.
    StatementCache::forgetAll(handle);
    handle.close();
    // The driver's text goes to the log; the caller gets the message naming host and port.
    if (!handle.open()) {
        qWarning("reconnect: %s", qPrintable(Sql::errorText(handle.lastError())));
        if (error)
            *error = Messages::serverUnreachable(handle.hostName(), handle.port());
        return false;
    }
    // A handle that reopened but could not take its session settings counts as unusable.
    if (const auto err = setUpSession(handle)) {
        if (error)
            *error = *err;
        return false;
    }
    // A new SQLite handle knows no collations the old one had.
    if (const auto missing = prepareNameCollation(handle))
        qWarning("%s", qPrintable(*missing));
    return true;
}

QSqlDatabase Connection::db() const
{
    // false looks the handle up without opening it; an empty or removed name gives an invalid
    // handle.
    return QSqlDatabase::database(m_name, false);
}

namespace {

// Returns the reason (without the alias part) when opening fails.
std::optional<QString> openSqlite(const QString &name, const AliasTarget &t, const Connection::Options &options,
                                  bool *created)
{
    // Only the default location gets its folder created; a configured path whose folder is missing
    // is reported, so a mistyped path gives an error rather than a new folder.
    const QFileInfo fi(t.location);
    const QString dir = fi.absolutePath();
    const bool isDefault = t.source == AliasTarget::Source::Default;
    if (!QFileInfo::exists(dir)) {
        if (!isDefault)
            return Messages::folderMissing(dir);
        if (!QDir().mkpath(dir))
            return Messages::cannotCreateFolder(dir);
    }
    // An existing file must be writable; a missing one is allowed only for the default location or
    // with createFile, and is then marked created so that a failed open can delete it.
    if (fi.exists()) {
        if (!writable(fi))
            return Messages::fileReadOnly(fi.absoluteFilePath());
    } else if (!isDefault && !options.createFile) {
        return Messages::fileMissing(fi.absoluteFilePath());
    } else {
        *created = true;
    }
    // WAL keeps its -wal and -shm files beside the database.
    if (!writable(QFileInfo(dir)))
        return Messages::folderReadOnly(dir);

    RowCursor::watchEngine();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(fi.absoluteFilePath());
    // A locked database is waited on for up to ten seconds before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        return Sql::errorText(db.lastError());
    QString err;
    // The first statement run on the file; a file that is not SQLite fails here and is reported as
    // not a database.
    const auto mode = Sql::scalar(db, QStringLiteral("PRAGMA journal_mode=WAL"), {}, &err);
    if (!mode)
        return Messages::notADatabase(err);
    // Any journal mode other than wal is refused, and the message names the mode the file
    // reported.
    if (mode->toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("journal_mode %1").arg(mode->toString());
    // LIKE then compares case-sensitively on this session.
    if (!Sql::exec(db, QStringLiteral("PRAGMA case_sensitive_like = ON"), {}, &err))
        return err;
    // A statement that writes many rows keeps its undo pages in memory, not
    // in a file made and removed again for every save.
    if (!Sql::exec(db, QStringLiteral("PRAGMA temp_store = MEMORY"), {}, &err))
        return err;
    return std::nullopt;
}

std::optional<QString> openPostgres(const QString &name, const AliasTarget &t)
{
    // Parsing fails for a wrong scheme, an invalid URI or a bad port.
    const auto p = parsePgUri(t.location);
    if (!p)
        return Messages::badAddress();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return Messages::noDriver(QStringLiteral("QPSQL"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(p->host);
    db.setPort(p->port);
    db.setUserName(p->user);
    db.setPassword(p->password);
    db.setDatabaseName(p->database);
    db.setConnectOptions(p->options);
    if (!db.open()) {
        const QString text = Sql::errorText(db.lastError());
        // A refusal whose text mentions a password or a role is reported as a login problem;
        // anything else reads as the server being unreachable.
        if (text.contains(QLatin1String("password"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("role"), Qt::CaseInsensitive))
            return Messages::loginRefused(text);
        // The driver's English goes to the log; the user reads what to do.
        qWarning("PostgreSQL: %s", qPrintable(text));
        return Messages::serverUnreachable(p->host, p->port);
    }
    if (auto err = setUpSession(db))
        return err;
    return std::nullopt;
}

std::optional<QString> checkSchema(const QSqlDatabase &db, Engine engine, bool mayCreate)
{
    QString err;
    const auto version = schemaVersion(db, &err);
    if (!version)
        return err;
    // The current version needs nothing.
    if (*version == kSchemaVersion)
        return std::nullopt;
    // Version 0 with no tables is an empty database, created and seeded only when mayCreate is
    // set. Version 0 with tables, and any other version, goes to upgradeSchema.
    if (*version == 0) {
        const bool any = hasAnyTable(db, engine, &err);
        if (!err.isEmpty())
            return err;
        if (!any && !mayCreate)
            return Messages::noTables();
        if (!any) {
            if (!createSchema(db, engine, &err) || !seedInitialData(db, engine, &err))
                return err;
            return std::nullopt;
        }
    }
    if (!upgradeSchema(db, engine, &err))
        return err;
    return std::nullopt;
}

} // namespace

std::optional<Connection> Connection::open(const QString &owner, QString *error)
{
    return open(resolveAlias(), owner, error, Options{});
}

std::optional<Connection> Connection::open(const AliasTarget &target, const QString &owner, QString *error,
                                           Options options)
{
    // Names look like "invoice#3"; the counter keeps names unique even when one owner opens
    // several connections.
    Connection c(owner + QLatin1Char('#') + QString::number(++s_counter), target);
    bool created = false;
    std::optional<QString> reason = target.engine == Engine::Sqlite
        ? openSqlite(c.m_name, target, options, &created)
        : openPostgres(c.m_name, target);
    // The default file is the one database the program sets up by itself.
    if (!reason && options.requireSchema)
        reason = checkSchema(c.db(), target.engine, target.source == AliasTarget::Source::Default);
    // Only openSqlite sets created, so only a file made by this call and its WAL companions are
    // removed; an existing database is never deleted here.
    if (reason) {
        if (error)
            *error = Messages::openFailed(target.display(), *reason);
        // Released before the files are removed, so the handle on them is closed first.
        c.release();
        if (created)
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(target.location + QLatin1String(suffix));
        return std::nullopt;
    }
    // A missing collation is only logged; the connection still opens.
    if (const auto missing = prepareNameCollation(c.db()))
        qWarning("%s", qPrintable(*missing));
    // Counted last and only on success, so a failed open never changes s_open.
    c.m_counted = true;
    ++s_open;
    return c;
}

} // namespace Data
