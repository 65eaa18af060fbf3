#include "data/rowcursor.h"

#include "data/transaction.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace Data {

namespace {

struct Reader
{
    QString file;
    sqlite3 *handle = nullptr;
};

// Read connections by the name of the QSqlDatabase they serve.
QMutex s_readersLock;
QHash<QString, Reader> s_readers;

QString nativeError(sqlite3 *handle, const QString &sql)
{
    return QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(" [") + sql.simplified().left(300)
        + QLatin1Char(']');
}

void closeHandle(sqlite3 *handle)
{
    // Deferred until a statement still stepping on it is finalized.
    sqlite3_close_v2(handle);
}

// The read connection for db, opened on first use with the settings the
// program's own SQLite connections have; nullptr when db is not a file on SQLite.
sqlite3 *readerFor(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE") || !db.isOpen())
        return nullptr;
    const QString file = db.databaseName();
    if (file.isEmpty() || file.startsWith(QLatin1Char(':')) || file.startsWith(QLatin1String("file:")))
        return nullptr;
    QMutexLocker lock(&s_readersLock);
    auto it = s_readers.find(db.connectionName());
    if (it != s_readers.end()) {
        if (it->file == file)
            return it->handle;
        closeHandle(it->handle);
        s_readers.erase(it);
    }
    sqlite3 *handle = nullptr;
    const QByteArray path = file.toUtf8();
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK
        || sqlite3_busy_timeout(handle, 10000) != SQLITE_OK
        || sqlite3_exec(handle, "PRAGMA query_only = ON; PRAGMA case_sensitive_like = ON", nullptr, nullptr,
                        nullptr)
            != SQLITE_OK) {
        closeHandle(handle);
        return nullptr;
    }
    s_readers.insert(db.connectionName(), Reader{file, handle});
    return handle;
}

} // namespace

struct RowCursor::Native
{
    sqlite3_stmt *statement = nullptr;
    // The last text read in each column: report rows repeat their document's
    // number, date and units line after line, and then share one QString.
    struct Last
    {
        QByteArray bytes;
        QString text;
    };
    std::vector<Last> last;

    ~Native() { sqlite3_finalize(statement); }
};

std::optional<RowCursor> RowCursor::withKeys(const QSqlDatabase &db, const QString &sql, const Sql::Binds &keys,
                                             QString *error)
{
    const auto text = Sql::withKeysWritten(sql, keys, error);
    if (!text)
        return std::nullopt;
    RowCursor cursor;
    cursor.m_sql = *text;
    sqlite3 *handle = Transaction::isOpenOn(db) ? nullptr : readerFor(db);
    if (!handle) {
        cursor.m_query = Sql::run(db, *text, {}, error);
        if (!cursor.m_query)
            return std::nullopt;
        return cursor;
    }
    cursor.m_native = std::make_unique<Native>();
    const QByteArray utf8 = text->toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &cursor.m_native->statement, nullptr)
        != SQLITE_OK) {
        if (error)
            *error = nativeError(handle, *text);
        return std::nullopt;
    }
    cursor.m_native->last.resize(std::size_t(sqlite3_column_count(cursor.m_native->statement)));
    return cursor;
}

RowCursor::RowCursor(RowCursor &&other) noexcept = default;
RowCursor &RowCursor::operator=(RowCursor &&other) noexcept = default;
RowCursor::~RowCursor() = default;

bool RowCursor::next()
{
    if (!m_native)
        return m_query->next();
    if (!m_native->statement)
        return false;
    const int rc = sqlite3_step(m_native->statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = nativeError(sqlite3_db_handle(m_native->statement), m_sql);
    sqlite3_finalize(m_native->statement);
    m_native->statement = nullptr;
    return false;
}

QString RowCursor::text(int column)
{
    if (!m_native)
        return m_query->value(column).toString();
    if (column < 0 || std::size_t(column) >= m_native->last.size())
        return QString();
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_native->statement, column));
    if (!bytes)
        return QString();
    const int size = sqlite3_column_bytes(m_native->statement, column);
    Native::Last &last = m_native->last[std::size_t(column)];
    if (last.bytes.size() != size || std::memcmp(last.bytes.constData(), bytes, std::size_t(size)) != 0) {
        last.bytes = QByteArray(bytes, size);
        last.text = QString::fromUtf8(last.bytes);
    }
    return last.text;
}

double RowCursor::number(int column) const
{
    if (!m_native)
        return m_query->value(column).toDouble();
    return sqlite3_column_double(m_native->statement, column);
}

bool RowCursor::isNull(int column) const
{
    if (!m_native)
        return m_query->value(column).isNull();
    return sqlite3_column_type(m_native->statement, column) == SQLITE_NULL;
}

void RowCursor::releaseReader(const QString &connectionName)
{
    QMutexLocker lock(&s_readersLock);
    const auto it = s_readers.constFind(connectionName);
    if (it == s_readers.cend())
        return;
    closeHandle(it->handle);
    s_readers.erase(it);
}

} // namespace Data
