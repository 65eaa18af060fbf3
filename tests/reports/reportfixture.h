/*
 * Writes a fixed set of report rows straight into existing tables through Data::Sql::exec:
 * document headers into Invoice and Order0, their lines into Invoice1 and Order1, two
 * hire-purchase contracts into Finance1, receipts into finance2, voided receipt numbers into
 * Cancel and salespeople into Sale. The three structs only describe rows for insert(), which binds
 * each field as a named value. Some columns are derived rather than listed: the document type, the
 * header tax rate, the unit price and the paid flag. insert() writes in that fixed order and stops
 * at the first failed statement, reporting its message through error.
 */
#pragma once

#include "data/sql.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A small month of mixed documents (May 2567) written straight into the
// tables: flat-rate and VAT sales and purchases, a bill discount, documents
// on the first and last day and just outside, a VAT and a flat-rate
// hire-purchase contract with receipts in and out of the month (and later
// receipts, some cancelled), and three salespeople (one with no rate, one
// missing from the register).
namespace ReportFixture {

struct Header
{
    const char *table;
    const char *invNo;
    const char *date;
    // Stored as text as given: the rows include a blank date mask, an empty string and a due date
    // earlier than the document date.
    const char *due;
    const char *custName;
    const char *saleNo;
    const char *saleName;
    double total, tax, sumTotal, custDisc, discount;
};

// One document line. The table field names the line table, Invoice1 or Order1, and price is the
// line amount, from which insert() derives the unit price.
struct Line
{
    const char *table;
    const char *invNo;
    const char *proName;
    double qty;
    const char *unit;
    double price;
    // Stored as the line's tax rate as given, unlike the header, whose rate insert() derives from
    // its tax.
    double rate;
};

// One hire-purchase receipt, also used for voided receipts. finNo holds the contract's document
// number, taxNo the receipt number and count the instalment number.
struct Receipt
{
    const char *finNo;
    const char *taxNo;
    const char *taxDate;
    int count;
    double payPrice, fine;
};

// The tables must already exist. Rows written before a failed statement are not removed here.
inline bool insert(const QSqlDatabase &db, QString *error)
{
    using Data::Sql::exec;
    // In the VAT sales, 7 % of 340.95 is 23.8665, giving 364.8165.
    const Header headers[] = {
        {"Invoice", "SALE1000001", "01/05/2567", "31/05/2567", "ร้านต้นเดือน", "001", "สมชาย ใจดี", 1250.55, 0, 1125.495, 10, 125.055},
        {"Invoice", "SALV2000001", "01/05/2567", "30/06/2567", "บริษัท หนึ่ง จำกัด", "002", "วิภา ศรีสุข", 340.95, 23.8665, 364.8165, 0, 0},
        {"Invoice", "SALV2000002", "15/05/2567", "  /  /    ", "คุณกลางเดือน", "001", "สมชาย ใจดี", 340.95, 23.8665, 364.8165, 5, 0},
        {"Invoice", "SALV2000003", "31/05/2567", "15/05/2567", "ร้านสิ้นเดือน", "003", "ประเสริฐ มั่นคง", 340.95, 23.8665, 364.8165, 0, 0},
        {"Invoice", "SALE1000002", "30/04/2567", "31/05/2567", "ก่อนเดือน", "001", "สมชาย ใจดี", 99, 0, 99, 0, 0},
        {"Invoice", "SALE1000003", "01/06/2567", "01/06/2567", "หลังเดือน", "001", "สมชาย ใจดี", 77, 0, 77, 0, 0},
        {"Invoice", "HPVA7000001", "10/05/2567", "10/05/2567", "คุณผ่อนภาษี", "001", "สมชาย ใจดี", 10000, 840, 12000, 0, 0},
        {"Invoice", "HPFL6000001", "10/05/2567", "", "คุณผ่อนเหมา", "002", "วิภา ศรีสุข", 5000, 0, 6000, 0, 0},
        {"Order0", "PURV4000002", "20/05/2567", "20/06/2567", "ผู้ขายสอง", "001", "สมชาย ใจดี", 1000, 70, 1070, 0, 0},
        {"Order0", "PURV4000001", "04/05/2567", "04/06/2567", "ผู้ขายหนึ่ง", "001", "สมชาย ใจดี", 200, 14, 214, 0, 0},
        {"Order0", "PURE3000001", "10/05/2567", "10/06/2567", "ผู้ขายเหมา", "001", "สมชาย ใจดี", 500, 0, 450, 10, 50},
    };
    // Lines of different documents interleaved, so that only the stated
    // order keeps a document's lines together.
    const Line lines[] = {
        {"Invoice1", "SALV2000002", "ลำโพง", 1, "ชุด", 300, 7},
        {"Invoice1", "SALE1000001", "พัดลม", 2, "เครื่อง", 1000, 7},
        {"Invoice1", "SALV2000003", "หม้อหุงข้าว", 1, "เครื่อง", 340.95, 7},
        {"Invoice1", "SALV2000002", "เมาส์", 1, "อัน", 40.95, 7},
        {"Invoice1", "SALE1000001", "ปลั๊กพ่วง", 1, "อัน", 250.55, 7},
        {"Invoice1", "SALV2000001", "หม้อหุงข้าว", 1, "เครื่อง", 340.95, 7},
        {"Invoice1", "SALE1000002", "ก่อนเดือน", 1, "อัน", 99, 0},
        {"Invoice1", "SALE1000003", "หลังเดือน", 1, "อัน", 77, 0},
        {"Order1", "PURV4000002", "ตู้เย็น", 1, "เครื่อง", 1000, 7},
        {"Order1", "PURE3000001", "สายชาร์จ", 5, "เส้น", 500, 0},
        {"Order1", "PURV4000001", "เตารีด", 1, "เครื่อง", 200, 7},
    };
    // Instalment 5 has no receipt number or date, so it is stored unpaid; every other entry here
    // has a number and is stored paid.
    const Receipt receipts[] = {
        {"HPVA7000001", "RCPT9000002", "20/05/2567", 3, 5392.80, 100},
        {"HPVA7000001", "RCPT9000001", "12/05/2567", 0, 1070, 0},
        {"HPVA7000001", "RCPT9000003", "05/06/2567", 4, 5392.80, 0},
        {"HPVA7000001", "", "", 5, 0, 0},
        {"HPFL6000001", "RCPT8000001", "15/05/2567", 1, 1000, 0},
        {"HPVA7000001", "RCPT9000005", "03/08/2567", 6, 5392.80, 0},
        {"HPVA7000001", "RCPT9000007", "28/08/2567", 7, 5392.80, 0},
    };
    // Receipt numbers voided after issue: two of a VAT contract, one in
    // August between the receipts above and the only one of September, and
    // one of a flat-rate contract.
    const Receipt cancelled[] = {
        {"HPVA7000001", "RCPT9000006", "10/08/2567", 6, 5392.80, 0},
        {"HPVA7000001", "RCPT9000008", "02/09/2567", 8, 5392.80, 0},
        {"HPFL6000001", "RCPT8000002", "11/08/2567", 2, 1000, 0},
    };
    for (const Header &h : headers) {
        // INV_TYPE is the fifth character of the document number, so SALE1000001 gives 1,
        // SALV2000001 gives 2 and HPVA7000001 gives 7. TAX_RATE is 7 only when the header's tax is
        // above zero, otherwise 0.
        if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, INV_TYPE, INV_DATE, DUE_DATE, CUST_NAME, SALE_NO, SALE_NAME, "
                                     "TAX_RATE, TOTAL, TAX, SUM_TOTAL, CUST_DISC, DISCOUNT) VALUES (:no, :type, :date, :due, "
                                     ":name, :sale, :saleName, :rate, :total, :tax, :sum, :disc, :discount)")
                          .arg(QLatin1String(h.table)),
                  {{"no", QString::fromUtf8(h.invNo)}, {"type", QString::fromUtf8(h.invNo).mid(4, 1)},
                   {"date", QString::fromUtf8(h.date)}, {"due", QString::fromUtf8(h.due)},
                   {"name", QString::fromUtf8(h.custName)}, {"sale", QString::fromUtf8(h.saleNo)},
                   {"saleName", QString::fromUtf8(h.saleName)}, {"rate", h.tax > 0 ? 7.0 : 0.0},
                   {"total", h.total}, {"tax", h.tax}, {"sum", h.sumTotal}, {"disc", h.custDisc},
                   {"discount", h.discount}},
                  error))
            return false;
    }
    for (const Line &l : lines) {
        // Every line gets product code P1. UNIT_PRICE is price over quantity: 2 fans at 1000 store
        // 500, and 5 cables at 500 store 100. Each qty here is at least 1.
        if (!exec(db, QStringLiteral("INSERT INTO %1 (INV_NO, PRO_NO, PRO_NAME, PRO_QTY, PRO_UNIT, UNIT_PRICE, TAX_RATE, PRICE) "
                                     "VALUES (:no, 'P1', :name, :qty, :unit, :unitPrice, :rate, :price)")
                          .arg(QLatin1String(l.table)),
                  {{"no", QString::fromUtf8(l.invNo)}, {"name", QString::fromUtf8(l.proName)}, {"qty", l.qty},
                   {"unit", QString::fromUtf8(l.unit)}, {"unitPrice", l.price / l.qty}, {"rate", l.rate},
                   {"price", l.price}},
                  error))
            return false;
    }
    for (const auto &[no, rate] : {std::pair{"HPVA7000001", 7.0}, std::pair{"HPFL6000001", 0.0}}) {
        // One Finance1 row per contract, both with the same product name; the VAT contract gets
        // rate 7 and the flat-rate one 0.
        if (!exec(db, QStringLiteral("INSERT INTO Finance1 (INV_NO, FIN_PNAME, TAX_RATE) VALUES (:no, 'ตู้เย็น', :rate)"),
                  {{"no", QString::fromUtf8(no)}, {"rate", rate}}, error))
            return false;
    }
    for (const Receipt &r : receipts) {
        // FIN_PRICE is 5392.80 for every receipt, while PAY_PRICE varies. PAY is "1" when the
        // receipt has a number and empty when it has none.
        if (!exec(db, QStringLiteral("INSERT INTO finance2 (FIN_NO, TAX_NO, TAX_DATE, FIN_COUNT, FIN_PRICE, PAY_PRICE, "
                                     "FIN_FINE, PAY) VALUES (:no, :taxNo, :taxDate, :count, 5392.80, :pay, :fine, :paid)"),
                  {{"no", QString::fromUtf8(r.finNo)}, {"taxNo", QString::fromUtf8(r.taxNo)},
                   {"taxDate", QString::fromUtf8(r.taxDate)}, {"count", r.count}, {"pay", r.payPrice},
                   {"fine", r.fine}, {"paid", QString::fromLatin1(r.taxNo[0] ? "1" : "")}},
                  error))
            return false;
    }
    for (const Receipt &r : cancelled) {
        // CANC_NO takes the receipt number, INV_NO the contract, INV_DATE the receipt date and
        // CANC_CODE the instalment number as text. Every cancellation is dated 31/08/2567 and has
        // an empty name.
        if (!exec(db, QStringLiteral("INSERT INTO Cancel (CANC_NO, CANC_DATE, INV_NO, INV_DATE, CANC_CODE, CANC_NAME) "
                                     "VALUES (:taxNo, '31/08/2567', :no, :taxDate, :count, '')"),
                  {{"no", QString::fromUtf8(r.finNo)}, {"taxNo", QString::fromUtf8(r.taxNo)},
                   {"taxDate", QString::fromUtf8(r.taxDate)}, {"count", QString::number(r.count)}},
                  error))
            return false;
    }
    // 003 has no rate; 002 is not in the register.
    return exec(db, QStringLiteral("INSERT INTO Sale (SALE_NO, SALE_NAME, SALE_TEL, SALE_COM) VALUES "
                                   "('001', 'สมชาย ใจดี', '081-111-1111', 2.5), ('003', 'ประเสริฐ มั่นคง', '', NULL)"),
                {}, error);
}

} // namespace ReportFixture
