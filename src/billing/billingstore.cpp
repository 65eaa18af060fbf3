/*
 * Reads and writes billing notes. A note is the set of documents in the side's header table that
 * share a billing key P_BILL and a party code and match filterClause. loadNotes groups matching
 * documents into list rows, and loadNote reads one row's documents, the party's address and its
 * collections. A collection is a numbered payment: the pbill1 table links each document to a P_NO
 * under its key, and the payment table holds one record per P_BILL and P_NO. saveNote changes the
 * documents' state, relinks them and writes the payment record, all inside one transaction locked
 * by a name built from the key.
 */
#include "billing/billingstore.h"

#include "billing/billingrules.h"
#include "billing/messages.h"
#include "data/dialect.h"
#include "data/settingsstore.h"
#include "data/sql.h"
#include "text/thaiorder.h"
#include "text/thaitext.h"
#include "data/transaction.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace Billing {

namespace {

using namespace Data;

// The header and party table names for one side.
struct Tables
{
    const char *header;
    const char *party;
};

Tables tablesOf(Side side)
{
    // Sales read invoices and customers, and purchases read the order headers and suppliers.
    return side == Side::Sales ? Tables{Table::Invoice, Table::Customer} : Tables{Table::Order0, Table::Supply};
}

// An SQL condition together with the named bindings it needs, so callers can add their own
// bindings to it.
struct Clause
{
    QString sql;
    Sql::Binds binds;
};

// The conditions a note's row is listed by; its documents, total, prints and
// state change use the same ones. Billing keys are read by position.
Clause filterClause(const NoteFilter &f)
{
    // Both sides filter on the type digit at key position 6 of substr, which counts from 1. This
    // is the same character keyType reads at index 5.
    Clause c;
    c.sql = QStringLiteral("substr(i.P_BILL,6,1) = :type");
    c.binds.insert(QStringLiteral("type"), QString(typeDigit(f.side, f.kind)));
    if (f.side == Side::Sales) {
        // Due dates are compared through Dialect::dateKey against DateKey values of the range,
        // because the stored texts do not sort as dates.
        c.sql += QStringLiteral(" AND %1 BETWEEN :mBegin AND :mEnd AND COALESCE(i.FG_OK,0) = :status")
                     .arg(Dialect::dateKey(QStringLiteral("i.DUE_DATE")));
        c.binds.insert(QStringLiteral("mBegin"), Text::DateKey(f.fromDate.trimmed()));
        c.binds.insert(QStringLiteral("mEnd"), Text::DateKey(f.toDate.trimmed()));
        // No state chosen: the notes still to be dealt with.
        c.binds.insert(QStringLiteral("status"), f.status.value_or(0));
    } else {
        c.sql += QStringLiteral(" AND substr(i.P_BILL,2,2) = :yy AND substr(i.P_BILL,4,2) = :mm");
        // The year is reduced to its last two digits to match key positions 2–3. For example, 2542
        // binds "42".
        c.binds.insert(QStringLiteral("yy"), QStringLiteral("%1").arg(f.year % 100, 2, 10, QLatin1Char('0')));
        c.binds.insert(QStringLiteral("mm"), QStringLiteral("%1").arg(f.month, 2, 10, QLatin1Char('0')));
    }
    return c;
}

QString text(const QSqlQuery &q, int column) { return q.value(column).toString(); }

// INV_NO, INV_DATE, DUE_DATE, CUST_NAME, SUM_TOTAL, FG_OK from column first.
NoteDocument documentAt(const QSqlQuery &q, int first = 0)
{
    // FG_OK is read as the document's state. SUM_TOTAL, at first + 4, goes in as the last argument
    // of billedAmount, after TOTAL, TAX and DISCOUNT.
    NoteDocument d;
    d.invNo = text(q, first);
    d.invDate = text(q, first + 1);
    d.dueDate = text(q, first + 2);
    d.partyName = text(q, first + 3);
    d.status = q.value(first + 5).toInt();
    // TOTAL, TAX and DISCOUNT follow: the billed amount is the document's total as printed.
    d.amount = billedAmount(d.invNo, q.value(first + 6).toDouble(), q.value(first + 7).toDouble(),
                            q.value(first + 8).toDouble(), q.value(first + 4).toDouble());
    return d;
}

} // namespace

// Reads every matching document joined to its party's register entry. It folds the documents into
// one row per key and party code, counting them and summing their billed amounts. The query has no
// ORDER BY, so the rows are sorted after grouping.
std::optional<NoteList> BillingStore::loadNotes(const NoteFilter &filter, QString *error) const
{
    const Tables t = tablesOf(filter.side);
    const Clause where = filterClause(filter);
    auto q = Sql::run(m_db,
                      QStringLiteral("SELECT i.P_BILL, i.CUST_NO, i.CUST_NAME, i.SUM_TOTAL, c.CUST_NAME, i.INV_NO, i.TOTAL, "
                                     "i.TAX, i.DISCOUNT FROM %1 i LEFT JOIN %2 c ON c.CUST_NO = i.CUST_NO WHERE %3")
                          .arg(QLatin1String(t.header), QLatin1String(t.party), where.sql),
                      where.binds, error);
    if (!q)
        return std::nullopt;
    NoteList list;
    QHash<QString, qsizetype> index;
    while (q->next()) {
        const QString key = text(*q, 0);
        const QString code = text(*q, 1);
        // The 0x1f character separates key and code, so pairs such as "ab"+"c" and "a"+"bc" get
        // different ids unless a value itself contains that character.
        const QString id = key + QChar(0x1f) + code;
        // The hash maps each id to its row's index, so rows stay in first-seen order until the
        // sort.
        auto it = index.constFind(id);
        if (it == index.constEnd()) {
            NoteRow row;
            row.key = key;
            row.partyCode = code;
            // The register's name, so a name corrected there never splits a note.
            row.partyName = q->value(4).isNull() ? text(*q, 2) : text(*q, 4);
            it = index.insert(id, list.rows.size());
            list.rows.append(row);
        }
        NoteRow &row = list.rows[*it];
        ++row.documents;
        // Each row's amount adds up the documents' printed totals, using the same billedAmount
        // that loadNote applies to each document.
        row.amount += billedAmount(text(*q, 5), q->value(6).toDouble(), q->value(7).toDouble(),
                                   q->value(8).toDouble(), q->value(3).toDouble());
    }
    if (filter.side == Side::Sales) {
        // Sales rows go by Text::compareNames, with a placed first when it returns a positive
        // result, then by key and party code ascending. Purchase rows go by key descending, then
        // by party code.
        std::sort(list.rows.begin(), list.rows.end(), [](const NoteRow &a, const NoteRow &b) {
            if (const int c = Text::compareNames(a.partyName, b.partyName))
                return c > 0;
            return a.key < b.key || (a.key == b.key && a.partyCode < b.partyCode);
        });
    } else {
        std::sort(list.rows.begin(), list.rows.end(), [](const NoteRow &a, const NoteRow &b) {
            return a.key > b.key || (a.key == b.key && a.partyCode < b.partyCode);
        });
    }
    // The list total is summed from the rows once they are complete.
    for (const NoteRow &row : list.rows)
        list.total += row.amount;
    return list;
}

// Narrows the list's conditions to one key and one party code. A missing party code matches an
// empty one through COALESCE. Documents flagged FG_BILL = 1 are left out, and the rest come in
// INV_NO order.
std::optional<Note> BillingStore::loadNote(const NoteFilter &filter, const NoteRow &row, QString *error) const
{
    const Tables t = tablesOf(filter.side);
    Clause where = filterClause(filter);
    where.binds.insert(QStringLiteral("P_Bill"), row.key);
    where.binds.insert(QStringLiteral("cust"), row.partyCode);
    auto q = Sql::run(m_db,
                      QStringLiteral("SELECT i.INV_NO, i.INV_DATE, i.DUE_DATE, i.CUST_NAME, i.SUM_TOTAL, i.FG_OK, i.TOTAL, "
                                     "i.TAX, i.DISCOUNT FROM %1 i WHERE i.P_BILL = :P_Bill AND COALESCE(i.CUST_NO,'') = :cust "
                                     "AND %2 AND COALESCE(i.FG_BILL,0) <> 1 ORDER BY i.INV_NO")
                          .arg(QLatin1String(t.header), where.sql),
                      where.binds, error);
    if (!q)
        return std::nullopt;
    Note note;
    note.row = row;
    while (q->next()) {
        const NoteDocument d = documentAt(*q);
        note.total += d.amount;
        note.documents.append(d);
    }

    // loadCollections also writes each document's collection number into note.documents, so it has
    // to run after the documents are read.
    auto collections = loadCollections(filter.side, row.key, note.documents, error);
    if (!collections)
        return std::nullopt;
    note.collections = std::move(*collections);

    auto party = Sql::run(m_db,
                          QStringLiteral("SELECT CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ZIP FROM %1 "
                                         "WHERE CUST_NO = :cust_no")
                              .arg(QLatin1String(t.party)),
                          {{QStringLiteral("cust_no"), row.partyCode}}, error);
    if (!party)
        return std::nullopt;
    // When the party is not in the register, only the row's name is filled in and the address
    // parts stay empty.
    if (party->next())
        note.party = PartyInfo{text(*party, 0), text(*party, 1), text(*party, 2), text(*party, 3), text(*party, 4)};
    else
        note.party.name = row.partyName;
    return note;
}

// Builds every collection of the key from the pbill1 links, whatever their party, with each
// collection's documents and total. It then sets each given document's collection number, 0 when
// it has none. It returns, ascending by number, only the collections those documents belong to,
// each with its payment record.
std::optional<QList<Collection>> BillingStore::loadCollections(Side side, const QString &key,
                                                              QList<NoteDocument> &documents, QString *error) const
{
    const Tables t = tablesOf(side);
    const Sql::Binds byKey{{QStringLiteral("P_Bill"), key}};
    auto links = Sql::run(m_db,
                          QStringLiteral("SELECT l.P_NO, i.INV_NO, i.INV_DATE, i.DUE_DATE, i.CUST_NAME, i.SUM_TOTAL, "
                                         "i.FG_OK, i.TOTAL, i.TAX, i.DISCOUNT FROM pbill1 l JOIN %1 i ON i.INV_NO = l.INV_NO AND i.P_BILL = l.P_BILL "
                                         "WHERE l.P_BILL = :P_Bill ORDER BY l.P_NO, i.INV_NO")
                              .arg(QLatin1String(t.header)),
                          byKey, error);
    if (!links)
        return std::nullopt;
    QHash<QString, int> numberOf;
    QMap<int, Collection> all;
    while (links->next()) {
        const int number = links->value(0).toInt();
        // The document columns start at 1 because P_NO is column 0.
        NoteDocument d = documentAt(*links, 1);
        d.collection = number;
        numberOf.insert(d.invNo, number);
        Collection &c = all[number];
        c.number = number;
        c.total += d.amount;
        c.documents.append(d);
    }
    // When Sql::endedCleanly reports false after the loop, the whole load fails rather than
    // returning what was read.
    if (!Sql::endedCleanly(*links, error))
        return std::nullopt;
    QList<int> wanted;
    for (NoteDocument &d : documents) {
        d.collection = numberOf.value(d.invNo, 0);
        if (d.collection != 0 && !wanted.contains(d.collection))
            wanted.append(d.collection);
    }
    std::sort(wanted.begin(), wanted.end());
    QList<Collection> out;
    // Without any linked document, the payment table is not queried.
    if (wanted.isEmpty())
        return out;
    auto p = Sql::run(m_db,
                      QStringLiteral("SELECT P_NO, M_PRICE, C_PRICE, BANK, BRANCH, CHE_NO, C_DATE, P_DATE FROM %1 "
                                     "WHERE P_BILL = :P_Bill")
                          .arg(QLatin1String(Table::pbill)),
                      byKey, error);
    if (!p)
        return std::nullopt;
    while (p->next()) {
        const int number = p->value(0).toInt();
        // Payment rows of collections none of these documents belongs to are skipped.
        if (!wanted.contains(number))
            continue;
        PaymentRecord &r = all[number].payment;
        // An amount that Money::fromDouble rejects is taken as zero.
        r.cash = Text::Money::fromDouble(p->value(1).toDouble()).value_or(Text::Money());
        r.cheque = Text::Money::fromDouble(p->value(2).toDouble()).value_or(Text::Money());
        r.bank = text(*p, 3);
        r.branch = text(*p, 4);
        r.chequeNo = text(*p, 5);
        r.chequeDate = text(*p, 6);
        r.recorded = text(*p, 7);
    }
    if (!Sql::endedCleanly(*p, error))
        return std::nullopt;
    // Each wanted number already has a collection built from the links. It keeps an empty payment
    // record when no payment row exists for it.
    for (int number : wanted)
        out.append(all.value(number));
    return out;
}

// Sets every document's state, then checks whether the documents already form exactly one
// collection. If they do, that collection's payment row is updated. Otherwise the documents move
// into a new collection numbered one above the highest in use, and a payment row is inserted. Any
// failure returns false with the error set, and commit is called only on the success paths.
bool BillingStore::saveNote(Side side, const Note &note, int status, const PaymentRecord &payment,
                            const QString &today, QString *error) const
{
    const Tables t = tablesOf(side);
    const QString key = note.row.key;
    Transaction tx(m_db, m_engine);
    // The lock named by the key also keeps two workstations from numbering
    // two collections alike.
    if (!tx.begin(error, QStringLiteral("PBILL") + key))
        return false;
    for (const NoteDocument &d : note.documents) {
        auto q = Sql::run(m_db,
                          QStringLiteral("UPDATE %1 SET FG_OK = :status WHERE INV_NO = :no AND P_BILL = :P_Bill "
                                         "AND COALESCE(FG_BILL,0) <> 1")
                              .arg(QLatin1String(t.header)),
                          {{QStringLiteral("status"), status}, {QStringLiteral("no"), d.invNo},
                           {QStringLiteral("P_Bill"), key}},
                          error);
        if (!q)
            return false;
        // An update touching other than one row means the document is no longer under this key or
        // has been flagged FG_BILL = 1. The save then stops with DocumentChanged naming it.
        if (q->numRowsAffected() != 1) {
            if (error)
                *error = Tx::DocumentChanged.arg(d.invNo);
            return false;
        }
    }

    // Which collection the documents make, read afresh inside the lock.
    auto links = Sql::run(m_db, QStringLiteral("SELECT INV_NO, P_NO FROM pbill1 WHERE P_BILL = :P_Bill"),
                          {{QStringLiteral("P_Bill"), key}}, error);
    if (!links)
        return false;
    QHash<QString, int> numberOf;
    QHash<int, int> sizeOf;
    int highest = 0;
    while (links->next()) {
        const int number = links->value(1).toInt();
        numberOf.insert(links->value(0).toString(), number);
        ++sizeOf[number];
    }
    if (!Sql::endedCleanly(*links, error))
        return false;
    // The highest number is taken from both the payment table and the links, so a new number
    // clashes with neither a payment row nor a link.
    const auto top = Sql::scalar(m_db, QStringLiteral("SELECT COALESCE(MAX(P_NO),0) FROM pbill WHERE P_BILL = :P_Bill"),
                                 {{QStringLiteral("P_Bill"), key}}, error);
    if (!top)
        return false;
    highest = top->toInt();
    for (auto it = sizeOf.cbegin(); it != sizeOf.cend(); ++it)
        highest = qMax(highest, it.key());
    // The shared number survives only when every document carries the same non-zero number. One
    // unlinked or differently linked document turns it into 0.
    int number = note.documents.isEmpty() ? 0 : numberOf.value(note.documents.first().invNo, 0);
    for (const NoteDocument &d : note.documents)
        if (numberOf.value(d.invNo, 0) != number)
            number = 0;
    // The collection must also hold no other documents. For example, collection 2 with three links
    // and a note of two documents is not the same collection, so a new number is used.
    const bool sameCollection = number != 0 && sizeOf.value(number) == note.documents.size();
    if (!sameCollection) {
        number = highest + 1;
        // Each document's old link is deleted before the new one is inserted, so a document sits
        // in one collection of the key. Documents not in the note stay in their old collections.
        for (const NoteDocument &d : note.documents)
            if (!Sql::exec(m_db, QStringLiteral("DELETE FROM pbill1 WHERE P_BILL = :P_Bill AND INV_NO = :no"),
                           {{QStringLiteral("P_Bill"), key}, {QStringLiteral("no"), d.invNo}}, error)
                || !Sql::exec(m_db,
                              QStringLiteral("INSERT INTO pbill1 (P_BILL, P_NO, INV_NO) VALUES (:P_Bill, :pno, :no)"),
                              {{QStringLiteral("P_Bill"), key}, {QStringLiteral("pno"), number},
                               {QStringLiteral("no"), d.invNo}},
                              error))
                return false;
    }

    // The update and the insert share these bindings. F_MONEY and F_CHEQUE are 1 only for a
    // non-zero amount, and the party name is cut to 80 characters. The insert writes DUE_DATE and
    // M_DATE empty and CHE_OK as 0.
    const Sql::Binds values{
        {QStringLiteral("P_Bill"), key},
        {QStringLiteral("pno"), number},
        {QStringLiteral("pdate"), today},
        {QStringLiteral("pcount"), int(note.documents.size())},
        {QStringLiteral("psum"), note.total.toDouble()},
        {QStringLiteral("cust"), note.row.partyCode},
        {QStringLiteral("name"), note.row.partyName.left(80)},
        {QStringLiteral("fmoney"), payment.cash.isZero() ? 0 : 1},
        {QStringLiteral("cash"), payment.cash.toDouble()},
        {QStringLiteral("fcheque"), payment.cheque.isZero() ? 0 : 1},
        {QStringLiteral("cheque"), payment.cheque.toDouble()},
        {QStringLiteral("cdate"), payment.chequeDate},
        {QStringLiteral("bank"), payment.bank},
        {QStringLiteral("branch"), payment.branch},
        {QStringLiteral("cheno"), payment.chequeNo},
    };
    if (sameCollection) {
        auto u = Sql::run(m_db,
                          QStringLiteral("UPDATE %1 SET P_DATE = :pdate, P_COUNT = :pcount, P_SUMTOTAL = :psum, "
                                         "CUST_NO = :cust, CUST_NAME = :name, F_MONEY = :fmoney, M_PRICE = :cash, "
                                         "F_CHEQUE = :fcheque, C_PRICE = :cheque, C_DATE = :cdate, BANK = :bank, "
                                         "BRANCH = :branch, CHE_NO = :cheno WHERE P_BILL = :P_Bill AND P_NO = :pno")
                              .arg(QLatin1String(Table::pbill)),
                          values, error);
        if (!u)
            return false;
        // When the update finds no payment row for the collection, control falls through and the
        // row is inserted under the same number.
        if (u->numRowsAffected() > 0)
            return tx.commit(error);
    }
    if (!Sql::exec(m_db,
                   QStringLiteral("INSERT INTO %1 (P_BILL, P_NO, P_DATE, P_COUNT, P_SUMTOTAL, CUST_NO, CUST_NAME, "
                                  "DUE_DATE, F_MONEY, M_PRICE, M_DATE, F_CHEQUE, C_PRICE, C_DATE, BANK, BRANCH, "
                                  "CHE_NO, CHE_OK) VALUES (:P_Bill, :pno, :pdate, :pcount, :psum, :cust, :name, '', "
                                  ":fmoney, :cash, '', :fcheque, :cheque, :cdate, :bank, :branch, :cheno, 0)")
                       .arg(QLatin1String(Table::pbill)),
                   values, error))
        return false;
    return tx.commit(error);
}

std::optional<Data::BusinessSettings> BillingStore::loadSettings(QString *error) const
{
    // Settings are read from the same connection through SettingsStore.
    return Data::SettingsStore(m_db).load(error);
}

} // namespace Billing
