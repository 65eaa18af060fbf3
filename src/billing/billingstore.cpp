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

#include <algorithm>

namespace Billing {

namespace {

using namespace Data;

struct Tables
{
    const char *header;
    const char *party;
};

Tables tablesOf(Side side)
{
    return side == Side::Sales ? Tables{Table::Invoice, Table::Customer} : Tables{Table::Order0, Table::Supply};
}

struct Clause
{
    QString sql;
    Sql::Binds binds;
};

// The conditions a note's row is listed by; its documents, total, prints and
// state change use the same ones. Billing keys are read by position.
Clause filterClause(const NoteFilter &f)
{
    Clause c;
    c.sql = QStringLiteral("substr(i.P_BILL,6,1) = :type");
    c.binds.insert(QStringLiteral("type"), QString(typeDigit(f.side, f.kind)));
    if (f.side == Side::Sales) {
        c.sql += QStringLiteral(" AND %1 BETWEEN :mBegin AND :mEnd AND COALESCE(i.FG_OK,0) = :status")
                     .arg(Dialect::dateKey(QStringLiteral("i.DUE_DATE")));
        c.binds.insert(QStringLiteral("mBegin"), Text::DateKey(f.fromDate.trimmed()));
        c.binds.insert(QStringLiteral("mEnd"), Text::DateKey(f.toDate.trimmed()));
        // No state chosen matches nothing.
        c.binds.insert(QStringLiteral("status"), f.status.value_or(-1));
    } else {
        c.sql += QStringLiteral(" AND substr(i.P_BILL,2,2) = :yy AND substr(i.P_BILL,4,2) = :mm");
        c.binds.insert(QStringLiteral("yy"), QStringLiteral("%1").arg(f.year % 100, 2, 10, QLatin1Char('0')));
        c.binds.insert(QStringLiteral("mm"), QStringLiteral("%1").arg(f.month, 2, 10, QLatin1Char('0')));
    }
    return c;
}

QString text(const QSqlQuery &q, int column) { return q.value(column).toString(); }

} // namespace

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
        const QString id = key + QChar(0x1f) + code;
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
        row.amount += billedAmount(text(*q, 5), q->value(6).toDouble(), q->value(7).toDouble(),
                                   q->value(8).toDouble(), q->value(3).toDouble());
    }
    if (filter.side == Side::Sales) {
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
    for (const NoteRow &row : list.rows)
        list.total += row.amount;
    return list;
}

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
        NoteDocument d;
        d.invNo = text(*q, 0);
        d.invDate = text(*q, 1);
        d.dueDate = text(*q, 2);
        d.partyName = text(*q, 3);
        d.amount = billedAmount(d.invNo, q->value(6).toDouble(), q->value(7).toDouble(), q->value(8).toDouble(),
                                q->value(4).toDouble());
        d.status = q->value(5).toInt();
        note.total += d.amount;
        note.documents.append(d);
    }

    auto p = Sql::run(m_db,
                      QStringLiteral("SELECT M_PRICE, C_PRICE, BANK, BRANCH, CHE_NO, C_DATE, P_DATE FROM %1 "
                                     "WHERE P_BILL = :P_Bill")
                          .arg(QLatin1String(Table::pbill)),
                      {{QStringLiteral("P_Bill"), row.key}}, error);
    if (!p)
        return std::nullopt;
    if (p->next()) {
        PaymentRecord &r = note.payment;
        r.cash = Text::Money::fromDouble(p->value(0).toDouble()).value_or(Text::Money());
        r.cheque = Text::Money::fromDouble(p->value(1).toDouble()).value_or(Text::Money());
        r.bank = text(*p, 2);
        r.branch = text(*p, 3);
        r.chequeNo = text(*p, 4);
        r.chequeDate = text(*p, 5);
        r.recorded = text(*p, 6);
    }

    auto party = Sql::run(m_db,
                          QStringLiteral("SELECT CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ZIP FROM %1 "
                                         "WHERE CUST_NO = :cust_no")
                              .arg(QLatin1String(t.party)),
                          {{QStringLiteral("cust_no"), row.partyCode}}, error);
    if (!party)
        return std::nullopt;
    if (party->next())
        note.party = PartyInfo{text(*party, 0), text(*party, 1), text(*party, 2), text(*party, 3), text(*party, 4)};
    else
        note.party.name = row.partyName;
    return note;
}

bool BillingStore::saveNote(Side side, const Note &note, int status, const PaymentRecord &payment,
                            const QString &today, QString *error) const
{
    const Tables t = tablesOf(side);
    Transaction tx(m_db, m_engine);
    if (!tx.begin(error, QStringLiteral("PBILL") + note.row.key))
        return false;
    for (const NoteDocument &d : note.documents) {
        auto q = Sql::run(m_db,
                          QStringLiteral("UPDATE %1 SET FG_OK = :status WHERE INV_NO = :no AND P_BILL = :P_Bill "
                                         "AND COALESCE(FG_BILL,0) <> 1")
                              .arg(QLatin1String(t.header)),
                          {{QStringLiteral("status"), status}, {QStringLiteral("no"), d.invNo},
                           {QStringLiteral("P_Bill"), note.row.key}},
                          error);
        if (!q)
            return false;
        if (q->numRowsAffected() != 1) {
            if (error)
                *error = Tx::DocumentChanged.arg(d.invNo);
            return false;
        }
    }
    const Sql::Binds values{
        {QStringLiteral("P_Bill"), note.row.key},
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
    auto u = Sql::run(m_db,
                      QStringLiteral("UPDATE %1 SET P_DATE = :pdate, P_COUNT = :pcount, P_SUMTOTAL = :psum, "
                                     "CUST_NO = :cust, CUST_NAME = :name, F_MONEY = :fmoney, M_PRICE = :cash, "
                                     "F_CHEQUE = :fcheque, C_PRICE = :cheque, C_DATE = :cdate, BANK = :bank, "
                                     "BRANCH = :branch, CHE_NO = :cheno WHERE P_BILL = :P_Bill")
                          .arg(QLatin1String(Table::pbill)),
                      values, error);
    if (!u)
        return false;
    if (u->numRowsAffected() == 0
        && !Sql::exec(m_db,
                      QStringLiteral("INSERT INTO %1 (P_BILL, P_DATE, P_COUNT, P_SUMTOTAL, CUST_NO, CUST_NAME, "
                                     "DUE_DATE, F_MONEY, M_PRICE, M_DATE, F_CHEQUE, C_PRICE, C_DATE, BANK, BRANCH, "
                                     "CHE_NO, CHE_OK) VALUES (:P_Bill, :pdate, :pcount, :psum, :cust, :name, '', "
                                     ":fmoney, :cash, '', :fcheque, :cheque, :cdate, :bank, :branch, :cheno, 0)")
                          .arg(QLatin1String(Table::pbill)),
                      values, error))
        return false;
    return tx.commit(error);
}

std::optional<Data::BusinessSettings> BillingStore::loadSettings(QString *error) const
{
    return Data::SettingsStore(m_db).load(error);
}

} // namespace Billing
