#pragma once

#include "registers/record.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace Registers {

// A record looked up, or the engine's error. No record and no error means
// nothing matched.
struct Fetched
{
    std::optional<Record> record;
    QString error;
    bool failed() const { return !error.isEmpty(); }
};

struct Rows
{
    QList<Record> rows;
    QString error;
};

// What a write did. `duplicate` is set when the table's unique key refused the
// code.
struct Written
{
    bool ok = false;
    bool duplicate = false;
    QString error;
};

// Reads and writes one register table (customers, suppliers, salespeople,
// products) a record at a time, through its code and name indexes, so a
// window never loads the whole table.
class RegisterStore
{
public:
    enum class Order { Code, Name };

    RegisterStore(const QSqlDatabase &db, const RegisterTableDef &def);

    const RegisterTableDef &def() const { return m_def; }

    Fetched first(Order order = Order::Code) const;
    Fetched last(Order order = Order::Code) const;
    Fetched next(const Record &from, Order order = Order::Code) const;
    Fetched prior(const Record &from, Order order = Order::Code) const;

    Fetched byCode(const QString &code) const;
    // Whole code, letter case ignored.
    Fetched byCodeIgnoringCase(const QString &code) const;
    // First in code order whose field begins with the text, letter case counting.
    Fetched firstWithPrefix(const QString &field, const QString &text) const;
    // The nearest record at or after the text in the order; the last one when
    // the text sorts after every record.
    Fetched seek(Order order, const QString &text) const;
    // Up to `before` records before the anchor, the anchor and up to `after`
    // records after it, in the order.
    Rows around(Order order, const Record &anchor, int before, int after) const;

    // For lists of the whole table read a page at a time. The name order
    // leaves out records without a name, as stepping by name does.
    std::optional<int> count(Order order, QString *error) const;
    // How many records come before the record in the order.
    std::optional<int> position(Order order, const Record &record, QString *error) const;
    // Up to `limit` records from the `offset`-th one (0 first) in the order;
    // it steps over the records before, so lists use it only for a jump.
    Rows page(Order order, int offset, int limit) const;
    // Up to `limit` records after the record in the order (from it on when
    // `inclusive`), or before it, nearest last; both go through the index.
    Rows following(Order order, const Record &from, int limit, bool inclusive = false) const;
    Rows preceding(Order order, const Record &from, int limit) const;

    // Asked of the table itself at the moment of the call.
    std::optional<bool> codeTaken(const QString &code, bool ignoreCase, QString *error) const;

    Written insert(const Record &record) const;
    Written update(const QString &oldCode, const Record &record) const;
    Written remove(const QString &code) const;

private:
    Fetched one(const QString &where, const QString &orderBy, const QVariantHash &binds) const;
    QString orderColumns(Order order, bool descending) const;
    // The name column as the name order compares it: in Thai dictionary
    // order where the connection has the collation (Data::nameOrder).
    QString nameTerm() const;
    // The test "in the order, <op> the record" over :n and :k.
    QString compared(Order order, const QString &op) const;
    Rows rows(Order order, const QString &where, const Record &from, bool descending, int limit) const;

    QSqlDatabase m_db;
    RegisterTableDef m_def;
};

Record recordFrom(const class QSqlRecord &row);

} // namespace Registers
