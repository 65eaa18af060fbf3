/*
 * Sets up Thai name ordering on a newly opened connection and hands out ORDER BY terms that use
 * it. prepareNameCollation registers a UTF-8 collation backed by Text::compareNames on SQLite, or
 * looks up the server's collation on PostgreSQL. On success it stores the matching COLLATE clause
 * as a property of the connection's driver, and nameOrder appends whatever clause is stored there.
 * nameOrder therefore gets a clause only after prepareNameCollation has run on the same
 * connection.
 */
#include "data/namecollation.h"

#include "data/rowcursor.h"
#include "data/sql.h"
#include "text/thaiorder.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace Data {

namespace {

constexpr char CollationProperty[] = "velmoraNameCollation";

// The SQLite comparator receives both keys as UTF-8 byte runs with explicit lengths and no
// terminator, so they are decoded by size.
int compareUtf8(void *, int aSize, const void *a, int bSize, const void *b)
{
    return Text::compareNames(QString::fromUtf8(static_cast<const char *>(a), aSize),
                              QString::fromUtf8(static_cast<const char *>(b), bSize));
}

void remember(const QSqlDatabase &db, const QString &clause)
{
    if (db.driver())
        db.driver()->setProperty(CollationProperty, clause);
}

} // namespace

std::optional<QString> prepareNameCollation(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1String("QSQLITE")) {
        auto *handle = static_cast<sqlite3 *>(RowCursor::sqliteHandle(db));
        if (handle
            && sqlite3_create_collation_v2(handle, Text::SqliteNameCollation, SQLITE_UTF8, nullptr, &compareUtf8,
                                           nullptr) == SQLITE_OK)
            remember(db, QStringLiteral(" COLLATE %1").arg(QLatin1String(Text::SqliteNameCollation)));
        // A failed registration also returns nullopt without a message. nameOrder then yields the
        // bare column.
        return std::nullopt;
    }
    if (db.driverName() != QLatin1String("QPSQL"))
        return std::nullopt;
    QString error;
    const auto found = Sql::scalar(db, QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = :name"),
                                   {{QStringLiteral("name"), QLatin1String(Text::PostgresNameCollation)}}, &error);
    // A failed query leaves found empty and falls through to the warning.
    if (found && found->toInt() > 0) {
        remember(db, QStringLiteral(" COLLATE \"%1\"").arg(QLatin1String(Text::PostgresNameCollation)));
        return std::nullopt;
    }
    return QStringLiteral("PostgreSQL has no ICU collation \"%1\" (a server built without ICU?): names are listed "
                          "in code-point order, not in Thai dictionary order.")
        .arg(QLatin1String(Text::PostgresNameCollation));
}

QString nameOrder(const QSqlDatabase &db, const QString &column)
{
    return column + (db.driver() ? db.driver()->property(CollationProperty).toString() : QString());
}

} // namespace Data
