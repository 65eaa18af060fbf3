/*
 * Inserts billing test rows into a named header table (Invoice for sales, Order0 for purchases in
 * the tests), adds the two parties they belong to, and reads single values back. A Doc holds one
 * row with defaults; addDoc derives the type, document date and key from it. value wraps a scalar
 * query and logs any error, and status builds on value.
 */
#pragma once

#include "data/sql.h"
#include "documents/fixtures.h"

#include <QSqlDatabase>
#include <QTest>
#include <QVariant>

// Documents written straight into the header tables, with the billing key
// the document window would give them.
namespace BillingFixtures {

inline QString keyOf(const QString &invNo, const QString &due, const QString &cust)
{
    // Takes characters 8-9 of the due date, characters 3-4 of it, and character 4 of the invoice
    // number. For example, SALE1000001 due 03/05/2542 for 00012 gives "0" + "42" + "05" + "1" +
    // "00012" = 04205100012.
    return QStringLiteral("0") + due.mid(8, 2) + due.mid(3, 2) + invNo.mid(4, 1) + cust;
}

struct Doc
{
    QString invNo;
    QString due;
    double amount = 100; // TOTAL and SUM_TOTAL: no tax, no bill discount
    int fgOk = 0;
    QVariant fgBill = 0; // an invalid QVariant stores NULL
    QString cust = QStringLiteral("00012");
    QString name = QStringLiteral("ร้านสมศักดิ์การค้า");
};

inline bool addDoc(const QSqlDatabase &db, const QString &table, const Doc &d)
{
    // INV_TYPE is the invoice number's fifth character and INV_DATE the first of the due month, so
    // rows sharing a type, due month and party share a key.
    return Fixtures::exec(db,
                QStringLiteral("INSERT INTO %1 (INV_NO, INV_TYPE, INV_DATE, DUE_DATE, CUST_NO, CUST_NAME, CUST_CRE, "
                               "TOTAL, SUM_TOTAL, FG_OK, FG_BILL, P_BILL) VALUES (:no, :type, :date, :due, :cust, :name, "
                               "'30 ว.', :sum, :sum, :ok, :bill, :key)")
                    .arg(table),
                {{"no", d.invNo}, {"type", d.invNo.mid(4, 1)}, {"date", QString(QStringLiteral("01/") + d.due.mid(3))},
                 {"due", d.due}, {"cust", d.cust}, {"name", d.name}, {"sum", d.amount}, {"ok", d.fgOk},
                 {"bill", d.fgBill.isValid() ? d.fgBill : QVariant(QMetaType(QMetaType::Int))},
                 {"key", keyOf(d.invNo, d.due, d.cust)}});
}

// Customer 00012 and supplier 00007, the parties of the billing fixtures.
inline bool parties(const QSqlDatabase &db)
{
    return Fixtures::addParty(db, "Customer", "00012", "ร้านสมศักดิ์การค้า", "30 ว.")
        && Fixtures::addParty(db, "Supply", "00007", "ห้างหุ้นส่วน ทองดี การค้า", "30 ว.");
}

inline QVariant value(const QSqlDatabase &db, const QString &sql, const Data::Sql::Binds &binds = {})
{
    QString error;
    const auto v = Data::Sql::scalar(db, sql, binds, &error);
    if (!v)
        qWarning().noquote() << error;
    return v.value_or(QVariant());
}

inline int status(const QSqlDatabase &db, const QString &table, const QString &invNo)
{
    // A missing row gives an invalid value, which reads as 0 here, the same as an open document.
    return value(db, QStringLiteral("SELECT FG_OK FROM %1 WHERE INV_NO = :no").arg(table), {{"no", invNo}}).toInt();
}

} // namespace BillingFixtures
