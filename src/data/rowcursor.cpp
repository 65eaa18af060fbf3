#include "data/rowcursor.h"
#include "data/vectorstate.h"

#include "data/libpq.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>
#include <vector>

namespace Data {

namespace {

// Set by an auto-extension of the SQLite library this program links, which
// runs for every connection that library opens: once Qt's driver has opened
// one, the driver and the program share the library and its handles.
std::atomic<bool> s_sameLibrary{false};
std::atomic<quint64> s_opens{0};

int markSameLibrary(sqlite3 *, char **, const sqlite3_api_routines *)
{
    s_opens.fetch_add(1);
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

// A report reads its PostgreSQL values straight from libpq's result, not
// through a QVariant apiece.
struct PqResultApi
{
    using Value = const char *(*)(const void *, int, int);
    using Int = int (*)(const void *, int, int);
    using Type = unsigned int (*)(const void *, int);
    Value value = nullptr;
    Int length = nullptr;
    Int isNull = nullptr;
    Type type = nullptr;
    using Count = int (*)(const void *);
    Count rows = nullptr;
    bool ok() const { return value && length && isNull && type && rows; }
};

const PqResultApi &pq()
{
    static const PqResultApi api = [] {
        PqResultApi a;
        a.value = reinterpret_cast<PqResultApi::Value>(libpqFunction("PQgetvalue"));
        a.length = reinterpret_cast<PqResultApi::Int>(libpqFunction("PQgetlength"));
        a.isNull = reinterpret_cast<PqResultApi::Int>(libpqFunction("PQgetisnull"));
        a.type = reinterpret_cast<PqResultApi::Type>(libpqFunction("PQftype"));
        a.rows = reinterpret_cast<PqResultApi::Count>(libpqFunction("PQntuples"));
        return a;
    }();
    return api;
}

// The result the query is on: the whole result, or on a forward-only query
// the current row's own; nullptr when the driver does not hand it over.
const void *pgResultOf(const QSqlQuery &q)
{
    if (!q.result())
        return nullptr;
    const QVariant handle = q.result()->handle();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGresult*") != 0 && qstrcmp(handle.typeName(), "pg_result*") != 0))
        return nullptr;
    return *static_cast<const void *const *>(handle.constData());
}

bool readsPgResults(const QSqlQuery &q)
{
    return q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL && pq().ok();
}

// Type oids of the columns read straight: texts as UTF-8 (the driver's
// client encoding), numbers as their digits.
bool isPgText(unsigned int oid) { return oid == 25 || oid == 1042 || oid == 1043; }
bool isPgNumber(unsigned int oid)
{
    return oid == 20 || oid == 21 || oid == 23 || oid == 700 || oid == 701 || oid == 1700;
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

std::optional<RowCursor::ContentStamp> RowCursor::contentStamp(const QSqlDatabase &db)
{
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return std::nullopt;
    ContentStamp stamp;
    stamp.handle = handle;
    // Read before the version, so an open racing this call only makes the
    // stamp differ from later ones.
    stamp.opens = s_opens.load();
    // The pager's count moves with every commit of this connection and with
    // every change of the file it finds when it next takes a lock.
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &stamp.version) != SQLITE_OK)
        return std::nullopt;
    return stamp;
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
    clearWideRegisters();
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        cursor.m_query = Sql::run(db, *text, {}, error);
        if (!cursor.m_query)
            return std::nullopt;
        cursor.m_pg = readsPgResults(*cursor.m_query);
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
    cursor.m_pg = readsPgResults(query);
    cursor.m_query = std::move(query);
    return cursor;
}

RowCursor::RowCursor(RowCursor &&other) noexcept = default;
RowCursor &RowCursor::operator=(RowCursor &&other) noexcept = default;
RowCursor::~RowCursor() = default;

bool RowCursor::next()
{
    // Rows are taken between steps by code that may use the wide registers.
    clearWideRegisters();
    if (!m_native) {
        if (m_query->next()) {
            if (m_pg) {
                // A forward-only query comes a row at a time, each row a
                // result of its own.
                m_pgResult = pgResultOf(*m_query);
                m_pgRow = m_pgResult && m_query->at() < pq().rows(m_pgResult) ? m_query->at() : 0;
            }
            return true;
        }
        m_pgResult = nullptr;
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
    if (m_pgResult && isPgText(pq().type(m_pgResult, column))) {
        const int row = m_pgRow;
        if (pq().isNull(m_pgResult, row, column))
            return QString();
        return QString::fromUtf8(pq().value(m_pgResult, row, column), pq().length(m_pgResult, row, column));
    }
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
    if (m_pgResult && isPgText(pq().type(m_pgResult, column))) {
        const int row = m_pgRow;
        return QByteArrayView(pq().value(m_pgResult, row, column), pq().length(m_pgResult, row, column));
    }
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
    if (m_pgResult && isPgNumber(pq().type(m_pgResult, column))) {
        const int row = m_pgRow;
        if (pq().isNull(m_pgResult, row, column))
            return 0;
        const char *digits = pq().value(m_pgResult, row, column);
        double value = 0;
        const auto [end, ec] = std::from_chars(digits, digits + pq().length(m_pgResult, row, column), value);
        if (ec == std::errc())
            return value;
    }
    if (!m_native)
        return m_query->value(column).toDouble();
    return sqlite3_column_double(m_native->statement, column);
}

bool RowCursor::isNull(int column) const
{
    if (m_pgResult)
        return pq().isNull(m_pgResult, m_pgRow, column) != 0;
    if (!m_native)
        return m_query->value(column).isNull();
    return sqlite3_column_type(m_native->statement, column) == SQLITE_NULL;
}

} // namespace Data
