/*
 * Reads and writes one register table through Qt SQL, with statements built from a
 * RegisterTableDef. Rows are ordered by code, or by name with the code as tie-break. The stepping
 * methods (next, prior, following, preceding, position) compare against a record's key and name in
 * that same order, which lets the list model page by keys instead of offsets. Every read first
 * reopens a lost connection and holds a StatementLimit for the query's life, and fetched rows
 * become Records without their null columns. Writes report success, the engine's error and, after
 * a failure, whether the code was already taken.
 */
#include "registers/registerstore.h"

#include "data/connection.h"
#include "data/namecollation.h"
#include "data/statementlimit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace Registers {
namespace {

QString placeholder(const QString &field)
{
    // Field CUST_NO binds as ":cust_no"; insert and update both build their names here, so columns
    // and binds stay matched.
    return QLatin1Char(':') + field.toLower();
}

QString errorText(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    // An empty engine text still yields a message, so callers that test the error text never read
    // a failure as success.
    return e.text().isEmpty() ? QStringLiteral("database error") : e.text();
}

bool run(QSqlQuery &q, const QString &sql, const QVariantHash &binds, QString *error)
{
    if (!q.prepare(sql)) {
        *error = errorText(q);
        return false;
    }
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        *error = errorText(q);
        return false;
    }
    return true;
}

QVariant nullDouble()
{
    // A null typed as double, so a blank number is written as a null of a number type rather than
    // a null with no type.
    return QVariant(QMetaType::fromType<double>());
}

} // namespace

Record recordFrom(const QSqlRecord &row)
{
    Record r;
    for (int i = 0; i < row.count(); ++i) {
        const QVariant v = row.value(i);
        // Null columns are left out, so a blank number is absent from the Record as number()
        // expects; names are upper-cased to match the definitions.
        if (!v.isNull())
            r.set(row.fieldName(i).toUpper(), v);
    }
    return r;
}

RegisterStore::RegisterStore(const QSqlDatabase &db, const RegisterTableDef &def) : m_db(db), m_def(def) {}

QString RegisterStore::orderColumns(Order order, bool descending) const
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    if (order == Order::Code)
        return m_def.keyField + dir;
    // Names repeat; the code breaks the tie so stepping never skips a record.
    return nameTerm() + dir + QStringLiteral(", ") + m_def.keyField + dir;
}

Fetched RegisterStore::one(const QString &where, const QString &orderBy, const QVariantHash &binds) const
{
    Fetched f;
    if (!Data::Connection::reopenIfLost(m_db, &f.error))
        return f;
    const Data::StatementLimit limit(m_db);
    QSqlQuery q(m_db);
    QString sql = QStringLiteral("SELECT * FROM ") + m_def.table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    sql += QStringLiteral(" LIMIT 1");
    if (!run(q, sql, binds, &f.error))
        return f;
    if (q.next())
        f.record = recordFrom(q.record());
    return f;
}

Fetched RegisterStore::first(Order order) const
{
    // In name order, rows with a null name are left out, matching count() and page().
    return one(order == Order::Name ? m_def.nameField + QStringLiteral(" IS NOT NULL") : QString(),
               orderColumns(order, false), {});
}

Fetched RegisterStore::last(Order order) const
{
    return one(order == Order::Name ? m_def.nameField + QStringLiteral(" IS NOT NULL") : QString(),
               orderColumns(order, true), {});
}

QString RegisterStore::nameTerm() const
{
    return Data::nameOrder(m_db, m_def.nameField);
}

Fetched RegisterStore::next(const Record &from, Order order) const
{
    const QString k = m_def.keyField, n = nameTerm();
    if (order == Order::Code)
        return one(k + QStringLiteral(" > :k"), orderColumns(order, false), {{QStringLiteral(":k"), from.text(k)}});
    // For example, from name "Lee" and code "C07", the next row has a greater name, or the name
    // "Lee" with a code after "C07".
    return one(n + QStringLiteral(" > :n OR (") + n + QStringLiteral(" = :n AND ") + k + QStringLiteral(" > :k)"),
               orderColumns(order, false), {{QStringLiteral(":k"), from.text(k)}, {QStringLiteral(":n"), from.text(m_def.nameField)}});
}

Fetched RegisterStore::prior(const Record &from, Order order) const
{
    const QString k = m_def.keyField, n = nameTerm();
    if (order == Order::Code)
        return one(k + QStringLiteral(" < :k"), orderColumns(order, true), {{QStringLiteral(":k"), from.text(k)}});
    return one(n + QStringLiteral(" < :n OR (") + n + QStringLiteral(" = :n AND ") + k + QStringLiteral(" < :k)"),
               orderColumns(order, true), {{QStringLiteral(":k"), from.text(k)}, {QStringLiteral(":n"), from.text(m_def.nameField)}});
}

Fetched RegisterStore::byCode(const QString &code) const
{
    return one(m_def.keyField + QStringLiteral(" = :k"), QString(), {{QStringLiteral(":k"), code}});
}

Fetched RegisterStore::byCodeIgnoringCase(const QString &code) const
{
    // An exact hit goes through the index; only a miss needs the full comparison.
    Fetched exact = byCode(code);
    if (exact.failed() || exact.record)
        return exact;
    // Among codes that differ only in letter case, ordering by the key picks the same one every
    // time.
    return one(QStringLiteral("UPPER(") + m_def.keyField + QStringLiteral(") = UPPER(:k)"), m_def.keyField,
               {{QStringLiteral(":k"), code}});
}

Fetched RegisterStore::firstWithPrefix(const QString &field, const QString &text) const
{
    // Only a field from the definition is spliced into the statement; any other name returns an
    // error without touching the database.
    if (!m_def.field(field))
        return Fetched{std::nullopt, QStringLiteral("unknown field ") + field};
    // substr counts characters from 1, so comparing the first :len characters finds a prefix; the
    // key order picks the lowest code among matches.
    return one(QStringLiteral("substr(") + field + QStringLiteral(", 1, :len) = :t"), m_def.keyField,
               {{QStringLiteral(":len"), int(text.size())}, {QStringLiteral(":t"), text}});
}

Fetched RegisterStore::seek(Order order, const QString &text) const
{
    const QString column = order == Order::Code ? m_def.keyField : nameTerm();
    // Finds the first row at or after the text. Past the end it lands on the last row instead of
    // nothing, so "zzz" in code order gives the highest code.
    Fetched f = one(column + QStringLiteral(" >= :t"), orderColumns(order, false), {{QStringLiteral(":t"), text}});
    if (f.failed() || f.record)
        return f;
    return last(order);
}

Rows RegisterStore::around(Order order, const Record &anchor, int before, int after) const
{
    Rows result = preceding(order, anchor, before);
    if (!result.error.isEmpty())
        return result;
    // The count is after + 1 because the inclusive read starts with the anchor itself.
    const Rows rest = following(order, anchor, after + 1, true);
    result.rows += rest.rows;
    result.error = rest.error;
    return result;
}

Rows RegisterStore::following(Order order, const Record &from, int limit, bool inclusive) const
{
    return rows(order, compared(order, inclusive ? QStringLiteral(">=") : QStringLiteral(">")), from, false, limit);
}

Rows RegisterStore::preceding(Order order, const Record &from, int limit) const
{
    Rows result = rows(order, compared(order, QStringLiteral("<")), from, true, limit);
    // The query reads backwards from the anchor so that LIMIT keeps the nearest rows; reversing
    // puts them back in ascending order.
    std::reverse(result.rows.begin(), result.rows.end());
    return result;
}

Rows RegisterStore::rows(Order order, const QString &where, const Record &from, bool descending, int limit) const
{
    Rows result;
    // A zero or negative limit returns no rows without a query. reload asks for 0 rows before an
    // anchor that sits at a page's start.
    if (limit <= 0)
        return result;
    QVariantHash binds{{QStringLiteral(":k"), from.text(m_def.keyField)}};
    if (order == Order::Name)
        binds.insert(QStringLiteral(":n"), from.text(m_def.nameField));
    if (!Data::Connection::reopenIfLost(m_db, &result.error))
        return result;
    const Data::StatementLimit statementLimit(m_db);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!run(q, QStringLiteral("SELECT * FROM ") + m_def.table + QStringLiteral(" WHERE ") + where
                    + QStringLiteral(" ORDER BY ") + orderColumns(order, descending) + QStringLiteral(" LIMIT ")
                    + QString::number(limit),
             binds, &result.error))
        return result;
    while (q.next())
        result.rows.append(recordFrom(q.record()));
    return result;
}

QString RegisterStore::compared(Order order, const QString &op) const
{
    if (order == Order::Code)
        return m_def.keyField + QLatin1Char(' ') + op + QStringLiteral(" :k");
    // A row value, unlike the same test spelled with OR, lets an engine walk
    // an index and stop at the limit. The name compares under the collation
    // of the name order, so that a page ends where the next one begins.
    return QStringLiteral("(%1, %2) %3 (:n, :k)").arg(nameTerm(), m_def.keyField, op);
}

std::optional<int> RegisterStore::count(Order order, QString *error) const
{
    if (!Data::Connection::reopenIfLost(m_db, error))
        return std::nullopt;
    const Data::StatementLimit limit(m_db);
    QSqlQuery q(m_db);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + m_def.table;
    // In name order, rows with a null name are not counted, matching first(), last() and page().
    if (order == Order::Name)
        sql += QStringLiteral(" WHERE ") + m_def.nameField + QStringLiteral(" IS NOT NULL");
    QString e;
    if (!run(q, sql, {}, &e) || !q.next()) {
        if (error)
            *error = e.isEmpty() ? errorText(q) : e;
        return std::nullopt;
    }
    return q.value(0).toInt();
}

std::optional<int> RegisterStore::position(Order order, const Record &record, QString *error) const
{
    if (!Data::Connection::reopenIfLost(m_db, error))
        return std::nullopt;
    const Data::StatementLimit limit(m_db);
    QSqlQuery q(m_db);
    QVariantHash binds{{QStringLiteral(":k"), record.text(m_def.keyField)}};
    if (order == Order::Name)
        binds.insert(QStringLiteral(":n"), record.text(m_def.nameField));
    QString e;
    // The position is the number of rows before the record in the order, so the first record is at
    // 0; the record itself need not exist.
    if (!run(q, QStringLiteral("SELECT COUNT(*) FROM ") + m_def.table + QStringLiteral(" WHERE ") + compared(order, QStringLiteral("<")), binds,
             &e)
        || !q.next()) {
        if (error)
            *error = e.isEmpty() ? errorText(q) : e;
        return std::nullopt;
    }
    return q.value(0).toInt();
}

Rows RegisterStore::page(Order order, int offset, int limit) const
{
    Rows result;
    if (!Data::Connection::reopenIfLost(m_db, &result.error))
        return result;
    const Data::StatementLimit statementLimit(m_db);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT * FROM ") + m_def.table;
    if (order == Order::Name)
        sql += QStringLiteral(" WHERE ") + m_def.nameField + QStringLiteral(" IS NOT NULL");
    // OFFSET makes the engine pass over every earlier row, which the list model avoids when a
    // neighbouring page is known.
    sql += QStringLiteral(" ORDER BY ") + orderColumns(order, false) + QStringLiteral(" LIMIT :limit OFFSET :offset");
    if (!run(q, sql, {{QStringLiteral(":limit"), limit}, {QStringLiteral(":offset"), offset}}, &result.error))
        return result;
    while (q.next())
        result.rows.append(recordFrom(q.record()));
    return result;
}

std::optional<bool> RegisterStore::codeTaken(const QString &code, bool ignoreCase, QString *error) const
{
    const Fetched f = ignoreCase ? byCodeIgnoringCase(code) : byCode(code);
    if (f.failed()) {
        if (error)
            *error = f.error;
        return std::nullopt;
    }
    // The error goes to `error` only when one is given; nullopt means the lookup failed, not that
    // the code is free.
    return f.record.has_value();
}

Written RegisterStore::insert(const Record &record) const
{
    QStringList columns, values;
    QVariantHash binds;
    for (const RegisterFieldDef &f : m_def.fields) {
        columns << f.name;
        values << placeholder(f.name);
        // A number field absent from the record binds a typed null; a text field binds its text,
        // which is empty when absent, never null.
        binds.insert(placeholder(f.name), f.isNumber() ? (record.number(f.name) ? QVariant(*record.number(f.name)) : nullDouble())
                                                       : QVariant(record.text(f.name)));
    }
    for (const QString &f : m_def.zeroWhenBlank) {
        columns << f;
        values << placeholder(f);
        // On insert, hidden fields get the record's number or 0.
        binds.insert(placeholder(f), record.number(f).value_or(0.0));
    }
    QSqlQuery q(m_db);
    Written w;
    if (!run(q, QStringLiteral("INSERT INTO ") + m_def.table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
             binds, &w.error)) {
        // Tell a refused duplicate from other failures by asking the table.
        w.duplicate = codeTaken(record.text(m_def.keyField), false, nullptr).value_or(false);
        return w;
    }
    w.ok = true;
    return w;
}

Written RegisterStore::update(const QString &oldCode, const Record &record) const
{
    QStringList sets;
    QVariantHash binds;
    for (const RegisterFieldDef &f : m_def.fields) {
        sets << f.name + QStringLiteral(" = ") + placeholder(f.name);
        binds.insert(placeholder(f.name), f.isNumber() ? (record.number(f.name) ? QVariant(*record.number(f.name)) : nullDouble())
                                                       : QVariant(record.text(f.name)));
    }
    // On update, hidden fields keep their stored value; COALESCE only turns a null into 0, so the
    // window's record never overwrites them.
    for (const QString &f : m_def.zeroWhenBlank)
        sets << f + QStringLiteral(" = COALESCE(") + f + QStringLiteral(", 0)");
    binds.insert(QStringLiteral(":old_key"), oldCode);
    QSqlQuery q(m_db);
    Written w;
    if (!run(q, QStringLiteral("UPDATE ") + m_def.table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE ") + m_def.keyField + QStringLiteral(" = :old_key"),
             binds, &w.error)) {
        const QString code = record.text(m_def.keyField);
        // A failure counts as a duplicate only when the code changed and another row now holds the
        // new code.
        w.duplicate = code != oldCode && codeTaken(code, false, nullptr).value_or(false);
        return w;
    }
    // The insert's result, including a duplicate report, is returned as the update's own.
    if (q.numRowsAffected() == 0) {
        // Someone else deleted it meanwhile; writing it again keeps the user's work.
        return insert(record);
    }
    w.ok = true;
    return w;
}

Written RegisterStore::remove(const QString &code) const
{
    QSqlQuery q(m_db);
    Written w;
    if (!run(q, QStringLiteral("DELETE FROM ") + m_def.table + QStringLiteral(" WHERE ") + m_def.keyField
                    + QStringLiteral(" = :k"),
             {{QStringLiteral(":k"), code}}, &w.error))
        return w;
    w.ok = true;
    return w;
}

} // namespace Registers
