/*
 * Writes a fixed set of products, document headers, document lines, contract lines and parties
 * straight into the tables through Data::Sql::exec, bypassing the repositories. insert() fills the
 * tables in a fixed order: products, headers, lines, the two Finance1 contract rows, then parties.
 * It stops at the first statement that fails and returns false, leaving the message to exec
 * through error; rows written before the failure stay in the database.
 */
#pragma once

#include "data/sql.h"

#include <QSqlDatabase>
#include <QString>

// Customers, suppliers, products and a few documents written straight into
// the tables: flat-rate documents with a bill discount, VAT documents, a
// VAT and a flat-rate hire-purchase contract, a free-text line, a line
// that no longer counts in stock, a product without stock tracking, a
// document without a name, two customers of one name, a document filed
// under a customer's earlier name, and names holding % and _.
namespace ProductFixture {

// One Product row. cutStock is written as text to CUT_STOCK ("0" for A004 and S001, "1"
// elsewhere), and rate goes to TAX_RATE.
struct Product
{
    const char *no, *name, *group;
    double bprice, sprice, total, rorder;
    const char *cutStock;
    double rate;
    const char *unit;
};

// One document header. table is the header table, Invoice or Order0. INV_TYPE is not stored here:
// insert() takes it from the fifth character of invNo, so "SALV2000001" gets type "2" and
// "HPFL6000001" gets type "6".
struct Header
{
    const char *table, *invNo, *date, *custNo, *custName;
    double custDisc;
};

// One document line. price is the line's total, not the unit price: insert() writes UNIT_PRICE as
// price / qty, so the A001 line of SALE1000001 gets 1000 / 2 = 500. Every qty in the table is
// nonzero, so the division is always defined. mark is written to STK_POST.
struct Line
{
    const char *table, *invNo, *proNo, *proName;
    double qty, price, rate, mark;
};

// One Customer or Supply row. Every field is written as text to the CUST_ columns, including the
// table's empty strings.
struct Party
{
    const char *table, *no, *name, *add1, *add2, *add4, *add5, *zip, *tel, *group;
};

inline bool insert(const QSqlDatabase &db, QString *error)
{
    using Data::Sql::exec;
    // Decodes the UTF-8 literals so that the Thai names, units and addresses are bound as proper
    // QStrings.
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    const Product products[] = {
        {"A001", "พัดลม", "G1", 500, 800, 10, 12, "1", 7, "เครื่อง"},
        {"A002", "pump", "G1", 100, 150, 0, 0, "1", 7, "ตัว"},
        {"A003", "pump 50%_off", "G2", 20, 30, 6, 5, "1", 0, "ตัว"},
        {"A004", "pump 5000", "G2", 10, 15, 0, 0, "0", 7, "ตัว"},
        {"B001", "ท่อ", "G2", 50, 70, 2.5, 5, "1", 7, "เส้น"},
        {"S001", "ค่าบริการ", "SV", 0, 300, 0, 0, "0", 0, "ครั้ง"},
    };
    // SALE1000002 has an empty customer code and name. SALV2000002 is filed under C0001 with a
    // name different from that party's current one.
    const Header headers[] = {
        {"Invoice", "SALE1000001", "05/05/2567", "C0001", "สมชาย ใจดี", 10},
        {"Invoice", "SALE1000002", "07/05/2567", "", "", 0},
        {"Invoice", "SALV2000001", "20/05/2567", "C0002", "สมชาย ใจดี", 0},
        {"Invoice", "SALV2000002", "02/06/2567", "C0001", "สมชาย ใจเดิม", 0},
        {"Invoice", "HPVA7000001", "10/05/2567", "C0003", "คุณผ่อน", 0},
        {"Invoice", "HPFL6000001", "11/05/2567", "C0003", "คุณผ่อน", 0},
        {"Order0", "PURE3000001", "03/05/2567", "V0001", "ผู้ขาย 10%_ดี", 10},
        {"Order0", "PURV4000001", "15/05/2567", "V0002", "ผู้ขายภาษี", 0},
    };
    // The empty proNo marks the free-text line. STK_POST is 1 on sales lines and 2 on purchase
    // lines. The soak test's direct stock query counts Invoice1 at 1 and Order1 at 2, so the
    // PURV4000001 A001 line marked 0 falls outside those sums.
    const Line lines[] = {
        {"Invoice1", "SALE1000001", "A001", "พัดลม", 2, 1000, 7, 1},
        {"Invoice1", "SALE1000001", "S001", "ค่าบริการ", 2, 600, 0, 1},
        {"Invoice1", "SALE1000001", "", "ค่าขนส่ง", 1, 50, 0, 1},
        {"Invoice1", "SALE1000002", "A002", "pump", 1, 150, 7, 1},
        {"Invoice1", "SALV2000001", "A001", "พัดลม", 1, 900, 7, 1},
        {"Invoice1", "SALV2000001", "A002", "pump", 3, 300, 7, 1},
        {"Invoice1", "SALV2000002", "A003", "pump 50%_off", 1, 30, 7, 1},
        {"Order1", "PURE3000001", "A001", "พัดลม", 10, 5000, 0, 2},
        {"Order1", "PURE3000001", "B001", "ท่อ", 2, 100, 0, 2},
        {"Order1", "PURV4000001", "A002", "pump", 5, 500, 7, 2},
        {"Order1", "PURV4000001", "A001", "พัดลม", 1, 400, 7, 0},
    };
    // C0001 and C0002 share one name. Names holding % and _ and the digits-only name "1000 บาท"
    // exercise text matching in name searches.
    const Party parties[] = {
        {"Customer", "C0001", "สมชาย ใจดี", "1 ถนนหนึ่ง ", " แขวงสอง  ", "กรุงเทพ ", "1", "10100", "02-111,222", "A"},
        {"Customer", "C0002", "สมชาย ใจดี", "9 ซอยเก้า", "", "นนทบุรี", "2", "11000", "081 \"x\"", "B"},
        {"Customer", "C0003", "คุณผ่อน", "3 หมู่ 3", "ตำบลสาม", "เชียงใหม่", "1", "50000", "053-333333", "A"},
        {"Customer", "C0010", "100% ลูกค้า_ดี", "", "", "กรุงเทพ", "3", "10200", "", "C"},
        {"Customer", "C0011", "1000 บาท", "", "", "ขอนแก่น", "3", "40000", "043-1", "C"},
        {"Customer", "C0020", "สมศรี", "", "", "ภูเก็ต", "2", "83000", "", "B"},
        {"Supply", "V0001", "ผู้ขาย 10%_ดี", "", "", "", "", "", "", ""},
        {"Supply", "V0002", "ผู้ขายภาษี", "", "", "", "", "", "", ""},
    };
    // Values are bound as named parameters, so quotes and commas in names and phone numbers need
    // no escaping.
    for (const Product &p : products)
        if (!exec(db, QStringLiteral("INSERT INTO Product (PRO_NO, PRO_NAME, PRO_GROUP, PRO_BPRICE, PRO_SPRICE, PRO_TOTAL, "
                                     "PRO_RORDER, CUT_STOCK, TAX_RATE, PRO_UNIT) VALUES (:no, :name, :grp, :bp, :sp, "
                                     ":total, :ro, :cut, :rate, :unit)"),
                  {{"no", s(p.no)}, {"name", s(p.name)}, {"grp", s(p.group)}, {"bp", p.bprice}, {"sp", p.sprice},
                   {"total", p.total}, {"ro", p.rorder}, {"cut", s(p.cutStock)}, {"rate", p.rate}, {"unit", s(p.unit)}},
                  error))
            return false;
    // The table name cannot be a bound parameter, so it is spliced in with arg; only this
    // fixture's fixed names reach it.
    for (const Header &h : headers)
        if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_DISC) "
                                     "VALUES (:no, :type, :date, :custNo, :name, :disc)").arg(QLatin1String(h.table)),
                  {{"no", s(h.invNo)}, {"type", s(h.invNo).mid(4, 1)}, {"date", s(h.date)}, {"custNo", s(h.custNo)},
                   {"name", s(h.custName)}, {"disc", h.custDisc}},
                  error))
            return false;
    for (const Line &l : lines)
        if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, PRO_NO, PRO_NAME, PRO_QTY, UNIT_PRICE, PRICE, TAX_RATE, "
                                     "STK_POST) VALUES (:no, :pro, :name, :qty, :unit, :price, :rate, :mark)")
                          .arg(QLatin1String(l.table)),
                  {{"no", s(l.invNo)}, {"pro", s(l.proNo)}, {"name", s(l.proName)}, {"qty", l.qty},
                   {"unit", l.price / l.qty}, {"price", l.price}, {"rate", l.rate}, {"mark", l.mark}},
                  error))
            return false;
    // A contract row holds the unit price and the quantity.
    if (!exec(db, QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNO, FIN_PNAME, FIN_PRICE, FIN_PQTY, TAX_RATE, STK_POST) "
                                 "VALUES ('HPVA7000001', 'A001', :n1, 1000, 2, 7, 5), "
                                 "('HPFL6000001', 'A002', 'pump', 150, 1, 0, 5)"),
              {{"n1", s("พัดลม")}}, error))
        return false;
    // Parties are written last, after the documents that refer to them, so no step depends on them
    // already existing.
    for (const Party &p : parties)
        if (!exec(db, QStringLiteral("INSERT INTO %1 (CUST_NO, CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ADD5, "
                                     "CUST_ZIP, CUST_TEL, CUST_GROUP) VALUES (:no, :name, :a1, :a2, :a4, :a5, :zip, "
                                     ":tel, :grp)").arg(QLatin1String(p.table)),
                  {{"no", s(p.no)}, {"name", s(p.name)}, {"a1", s(p.add1)}, {"a2", s(p.add2)}, {"a4", s(p.add4)},
                   {"a5", s(p.add5)}, {"zip", s(p.zip)}, {"tel", s(p.tel)}, {"grp", s(p.group)}},
                  error))
            return false;
    // Reached only when every insert above has succeeded.
    return true;
}

} // namespace ProductFixture
