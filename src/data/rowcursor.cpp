#include "data/rowcursor.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace Data {

namespace {

// Set by an auto-extension of the SQLite library this program links, which
// runs for every connection that library opens: once Qt's driver has opened
// one, the driver and the program share the library and its handles.
std::atomic<bool> s_sameLibrary{false};

int markSameLibrary(sqlite3 *, char **, const sqlite3_api_routines *)
{
    s_sameLibrary.store(true);
    return SQLITE_OK;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!s_sameLibrary.load() || db.driverName() != QLatin1String("QSQLITE") || !db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString nativeError(sqlite3 *handle, const QString &sql)
{
    return Sql::failureText(QString::fromUtf8(sqlite3_errmsg(handle)), sql);
}

} // namespace

void *RowCursor::sqliteHandle(const QSqlDatabase &db)
{
    return handleOf(db);
}

void RowCursor::watchEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The entry point's true type; SQLite declares it without arguments.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&markSameLibrary));
    });
}

int RowCursor::unfinishedStatements(const QSqlDatabase &db)
{
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return -1;
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        n += sqlite3_stmt_busy(s) ? 1 : 0;
    return n;
}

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
    sqlite3 *handle = handleOf(db);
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
    // A blank text reads as an empty, not a null, QString.
    cursor.m_native->last.resize(std::size_t(sqlite3_column_count(cursor.m_native->statement)),
                                 Native::Last{QByteArray(), QString(QLatin1String(""))});
    return cursor;
}

RowCursor RowCursor::of(QSqlQuery &&query)
{
    RowCursor cursor;
    cursor.m_sql = query.lastQuery();
    cursor.m_query = std::move(query);
    return cursor;
}

RowCursor::RowCursor(RowCursor &&other) noexcept = default;
RowCursor &RowCursor::operator=(RowCursor &&other) noexcept = default;
RowCursor::~RowCursor() = default;

bool RowCursor::next()
{
    if (!m_native) {
        if (m_query->next())
            return true;
        Sql::endedCleanly(*m_query, &m_error);
        return false;
    }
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
    // As QVariant writes a double, not as SQLite does ("100.0").
    if (sqlite3_column_type(m_native->statement, column) == SQLITE_FLOAT)
        return QString::number(sqlite3_column_double(m_native->statement, column), 'g',
                               QLocale::FloatingPointShortest);
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_native->statement, column));
    if (!bytes)
        return QString();
    const int size = sqlite3_column_bytes(m_native->statement, column);
    Native::Last &last = m_native->last[std::size_t(column)];
    if (last.bytes.size() != size || std::memcmp(last.bytes.constData(), bytes, std::size_t(size)) != 0) {
        // The buffer keeps its capacity from row to row.
        last.bytes.resize(size);
        std::memcpy(last.bytes.data(), bytes, std::size_t(size));
        last.text = QString::fromUtf8(bytes, size);
    }
    return last.text;
}

QByteArrayView RowCursor::utf8(int column)
{
    if (!m_native || sqlite3_column_type(m_native->statement, column) == SQLITE_FLOAT) {
        m_utf8 = text(column).toUtf8();
        return m_utf8;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_native->statement, column));
    if (!bytes)
        return {};
    return QByteArrayView(bytes, sqlite3_column_bytes(m_native->statement, column));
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

} // namespace Data
