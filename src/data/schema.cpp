/*
 * Describes every table the program stores as fixed lists of field and index definitions, and
 * turns those lists into DDL for SQLite or PostgreSQL. A new database is made by running each
 * numbered upgrade step in turn; the first step creates all current tables and the version table.
 * An existing database runs only the steps above its stored version, each in its own transaction
 * that also records the new version. compareSchema reads the engine's catalogue back and lists
 * each way the live tables differ from the definitions: missing tables, fields or indexes, and
 * wrong positions, types, widths or collations.
 */
#include "data/schema.h"

#include "data/sql.h"
#include "data/transaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace Data {

namespace {

// Fields shared by the four document header tables (see buildTables). The number is the text width
// in characters, 0 for types that have none. Order matters: createStatements writes columns in
// this order, and compareSchema reports a field found at another position.
constexpr FieldDef kHeaderFields[] = {
    {Field::INV_NO, FieldType::Text, 11},
    {Field::RET_NO, FieldType::Text, 11},
    {Field::REF_BILL, FieldType::Text, 11},
    {Field::P_BILL, FieldType::Text, 11},
    {Field::INV_TYPE, FieldType::Text, 1},
    {Field::INV_DATE, FieldType::Text, 10},
    {Field::WARN_DATE, FieldType::Text, 10},
    {Field::RET_DATE, FieldType::Text, 10},
    {Field::CUST_NO, FieldType::Text, 5},
    {Field::CUST_NAME, FieldType::Text, 100},
    {Field::CUST_CARD, FieldType::Text, 13},
    {Field::CUST_BIRTH, FieldType::Text, 10},
    {Field::SALE_NO, FieldType::Text, 13},
    {Field::SALE_NAME, FieldType::Text, 50},
    {Field::REF_ORDER, FieldType::Text, 20},
    {Field::TAX_RATE, FieldType::Float, 0},
    {Field::TOTAL, FieldType::Float, 0},
    {Field::TAX, FieldType::Float, 0},
    {Field::SUM_TOTAL, FieldType::Float, 0},
    {Field::DUE_DATE, FieldType::Text, 10},
    {Field::GET_BILL, FieldType::Text, 10},
    {Field::FG_BILL, FieldType::SmallInt, 0},
    {Field::GET_MONEY, FieldType::Text, 10},
    {Field::FG_MONEY, FieldType::SmallInt, 0},
    {Field::MONEY_OK, FieldType::Text, 10},
    {Field::FG_OK, FieldType::SmallInt, 0},
    {Field::CUST_CRE, FieldType::Text, 6},
    {Field::CUST_DISC, FieldType::Float, 0},
    {Field::EARN, FieldType::Float, 0},
    {Field::DISCOUNT, FieldType::Float, 0},
    {Field::ID_CODE2, FieldType::Text, 20},
    {Field::ID_CODE3, FieldType::Text, 20},
    {Field::ID_CODE4, FieldType::Text, 20},
    {Field::ID_CODE1, FieldType::Text, 20},
    {Field::FP, FieldType::Text, 1},
    {Field::FG_END, FieldType::Text, 1},
    {Field::FG_BYE, FieldType::Text, 1},
    {Field::INV_TIME, FieldType::Time, 0},
};

// Fields of the four line tables. AUTO is the only AutoInc field in any list, and columnDdl makes
// it the primary key.
constexpr FieldDef kLineFields[] = {
    {Field::AUTO, FieldType::AutoInc, 0},
    {Field::INV_NO, FieldType::Text, 11},
    {Field::PRO_NO, FieldType::Text, 15},
    {Field::PRO_NAME, FieldType::Text, 50},
    {Field::ATTRIB, FieldType::Text, 40},
    {Field::ATTRIB2, FieldType::Text, 40},
    {Field::PRO_QTY, FieldType::Float, 0},
    {Field::PRO_UNIT, FieldType::Text, 10},
    {Field::UNIT_PRICE, FieldType::Float, 0},
    {Field::EARN, FieldType::Float, 0},
    {Field::WARN_DATE, FieldType::Text, 10},
    {Field::DISCOUNT, FieldType::Float, 0},
    {Field::TAX_RATE, FieldType::Float, 0},
    {Field::V_STATUS, FieldType::Text, 1},
    {Field::PRICE, FieldType::Float, 0},
    {Field::S_PRICE, FieldType::Float, 0},
    {Field::FG_BILL, FieldType::SmallInt, 0},
    {Field::P_BILL, FieldType::Text, 11},
    {Field::CUT_STOCK, FieldType::Text, 1},
    {Field::STK_POST, FieldType::Float, 0},
};

// Fields of Finance1. Its INV_NO index is unique, and FIN_PNO, STK_POST and FIN_PQTY feed its
// stock index the way a line table's fields feed theirs.
constexpr FieldDef kFinance1Fields[] = {
    {Field::INV_NO, FieldType::Text, 11},
    {Field::FIN_PNO, FieldType::Text, 15},
    {Field::FIN_PNAME, FieldType::Text, 40},
    {Field::FIN_PRICE, FieldType::Float, 0},
    {Field::FIN_PQTY, FieldType::Float, 0},
    {Field::FIN_COUNT, FieldType::Float, 0},
    {Field::FIN_PRICEC, FieldType::Float, 0},
    {Field::DAWN_RATE, FieldType::Float, 0},
    {Field::DAWN, FieldType::Float, 0},
    {Field::IN_RATE, FieldType::Float, 0},
    {Field::IN, FieldType::Float, 0},
    {Field::FIN_BEGIN, FieldType::Text, 10},
    {Field::ATTRIB, FieldType::Text, 40},
    {Field::ATTRIB2, FieldType::Text, 40},
    {Field::FIN_REM, FieldType::Text, 100},
    {Field::WARN_TERM, FieldType::Text, 10},
    {Field::FIN_UNIT, FieldType::Text, 10},
    {Field::FIN_TOTAL, FieldType::Float, 0},
    {Field::STK_POST, FieldType::Float, 0},
    {Field::TAX_RATE, FieldType::Float, 0},
    {Field::CUT_STOCK, FieldType::Text, 1},
};

// Fields of finance2; buildTables indexes them by FIN_NO, by TAX_NO and by the date key built from
// TAX_DATE. FIN_COUNT is SmallInt here but Float in Finance1.
constexpr FieldDef kfinance2Fields[] = {
    {Field::FIN_NO, FieldType::Text, 11},
    {Field::TAX_NO, FieldType::Text, 11},
    {Field::TAX_DATE, FieldType::Text, 10},
    {Field::FIN_COUNT, FieldType::SmallInt, 0},
    {Field::FIN_PRICE, FieldType::Float, 0},
    {Field::PAY_PRICE, FieldType::Float, 0},
    {Field::FIN_FINE, FieldType::Float, 0},
    {Field::FIN_DATE, FieldType::Text, 10},
    {Field::PAY_DATE, FieldType::Text, 10},
    {Field::FIN_FG1, FieldType::Text, 1},
    {Field::FIN_FG2, FieldType::Text, 1},
    {Field::FIN_DETAIL, FieldType::Text, 80},
    {Field::PAY, FieldType::Text, 1},
};

// Fields of pbill. P_NO stands last, which is where version 7's ALTER TABLE appends it, so an
// upgraded table lines up with a new one.
constexpr FieldDef kpbillFields[] = {
    {Field::P_BILL, FieldType::Text, 11},
    {Field::P_DATE, FieldType::Text, 10},
    {Field::P_COUNT, FieldType::SmallInt, 0},
    {Field::P_SUMTOTAL, FieldType::Float, 0},
    {Field::CUST_NO, FieldType::Text, 5},
    {Field::CUST_NAME, FieldType::Text, 80},
    {Field::DUE_DATE, FieldType::Text, 10},
    {Field::F_MONEY, FieldType::SmallInt, 0},
    {Field::M_PRICE, FieldType::Float, 0},
    {Field::M_DATE, FieldType::Text, 10},
    {Field::F_CHEQUE, FieldType::SmallInt, 0},
    {Field::C_PRICE, FieldType::Float, 0},
    {Field::C_DATE, FieldType::Text, 10},
    {Field::BANK, FieldType::Text, 40},
    {Field::BRANCH, FieldType::Text, 40},
    {Field::CHE_NO, FieldType::Text, 7},
    {Field::CHE_OK, FieldType::SmallInt, 0},
    {Field::P_NO, FieldType::SmallInt, 0},
};

// The documents each collection of a billing key settled.
constexpr FieldDef kpbill1Fields[] = {
    {Field::P_BILL, FieldType::Text, 11},
    {Field::P_NO, FieldType::SmallInt, 0},
    {Field::INV_NO, FieldType::Text, 11},
};

// Fields of Cancel, indexed by CANC_NO and by INV_NO, neither unique.
constexpr FieldDef kCancelFields[] = {
    {Field::CANC_NO, FieldType::Text, 11},
    {Field::CANC_DATE, FieldType::Text, 10},
    {Field::INV_NO, FieldType::Text, 11},
    {Field::INV_DATE, FieldType::Text, 10},
    {Field::CANC_CODE, FieldType::Text, 10},
    {Field::CANC_NAME, FieldType::Text, 40},
};

// Fields of Que. The table has no index, so createStatements gives it only a CREATE TABLE.
constexpr FieldDef kQueFields[] = {
    {Field::QUE_INV_N, FieldType::Text, 11},
    {Field::QUE_INV_V, FieldType::Text, 11},
    {Field::QUE_ORD_N, FieldType::Text, 11},
    {Field::QUE_ORD_V, FieldType::Text, 11},
    {Field::QUE_QUO_N, FieldType::Text, 11},
    {Field::QUE_QUO_V, FieldType::Text, 11},
    {Field::QUE_QUO2_N, FieldType::Text, 11},
    {Field::QUE_QUO2_V, FieldType::Text, 11},
};

// Fields shared by Customer and Supply. CUST_BRANCH comes last because version 5 appends it to
// databases that lack it.
constexpr FieldDef kPartyFields[] = {
    {Field::CUST_NO, FieldType::Text, 5},
    {Field::CUST_FLAG, FieldType::Text, 1},
    {Field::CUST_HEAD, FieldType::Text, 6},
    {Field::CUST_NAME, FieldType::Text, 100},
    {Field::CUST_CARD, FieldType::Text, 13},
    {Field::CUST_BIRTH, FieldType::Text, 10},
    {Field::CUST_ATTN, FieldType::Text, 50},
    {Field::CUST_ADD1, FieldType::Text, 80},
    {Field::CUST_ADD2, FieldType::Text, 80},
    {Field::CUST_ADD3, FieldType::Text, 80},
    {Field::CUST_ADD4, FieldType::Text, 80},
    {Field::CUST_ADD5, FieldType::Text, 1},
    {Field::CUST_ZIP, FieldType::Text, 5},
    {Field::CUST_TEL, FieldType::Text, 25},
    {Field::CUST_FAX, FieldType::Text, 25},
    {Field::CUST_CRE, FieldType::Text, 6},
    {Field::CUST_DISC, FieldType::Float, 0},
    {Field::CUST_GROUP, FieldType::Text, 1},
    {Field::CUST_BRANCH, FieldType::Text, 5},
};

// Fields of Sale; SALE_NO gets a unique index and SALE_NAME a plain one.
constexpr FieldDef kSaleFields[] = {
    {Field::SALE_NO, FieldType::Text, 5},
    {Field::SALE_NAME, FieldType::Text, 80},
    {Field::SALE_COM, FieldType::Float, 0},
    {Field::SALE_ADD1, FieldType::Text, 80},
    {Field::SALE_ADD2, FieldType::Text, 80},
    {Field::SALE_ADD3, FieldType::Text, 80},
    {Field::SALE_ADD4, FieldType::Text, 80},
    {Field::SALE_ZIP, FieldType::Text, 5},
    {Field::SALE_TEL, FieldType::Text, 25},
    {Field::SALARY, FieldType::Float, 0},
};

// Fields of Product; PRO_NO gets a unique index and PRO_NAME a plain one.
constexpr FieldDef kProductFields[] = {
    {Field::PRO_NO, FieldType::Text, 15},
    {Field::PRO_NAME, FieldType::Text, 50},
    {Field::ATTRIB, FieldType::Text, 20},
    {Field::PRO_GROUP, FieldType::Text, 5},
    {Field::PRO_BPRICE, FieldType::Float, 0},
    {Field::PRO_SPRICE, FieldType::Float, 0},
    {Field::F_VAT, FieldType::Text, 1},
    {Field::WARN_TERM, FieldType::Text, 10},
    {Field::PRO_TOTAL, FieldType::Float, 0},
    {Field::PRO_UNIT, FieldType::Text, 10},
    {Field::PRO_PACK, FieldType::Text, 15},
    {Field::PRO_RORDER, FieldType::Float, 0},
    {Field::LAST_BUY, FieldType::Text, 10},
    {Field::LAST_SALE, FieldType::Text, 10},
    {Field::INVEN_NO, FieldType::Text, 2},
    {Field::INV_NO, FieldType::Text, 11},
    {Field::FP, FieldType::Text, 1},
    {Field::PRO_SP2, FieldType::Float, 0},
    {Field::PRO_SP3, FieldType::Float, 0},
    {Field::PRO_SP4, FieldType::Float, 0},
    {Field::PRO_SP5, FieldType::Float, 0},
    {Field::TAX_RATE, FieldType::Float, 0},
    {Field::CUT_STOCK, FieldType::Text, 1},
};

// Fields of scale, a table without indexes.
constexpr FieldDef kscaleFields[] = {
    {Field::SCALE1, FieldType::Float, 0},
    {Field::SCALE2, FieldType::Float, 0},
    {Field::SCALE3, FieldType::Float, 0},
    {Field::SCALE4, FieldType::Float, 0},
    {Field::SCALE5, FieldType::Float, 0},
    {Field::SCALE6, FieldType::Float, 0},
    {Field::SCALE7, FieldType::Float, 0},
    {Field::SCALE8, FieldType::Float, 0},
    {Field::ATTRIB, FieldType::Text, 20},
};

// Fields of market. USRNAME has a unique index, and AC1 to AC30 are thirty small integers, one
// column each.
constexpr FieldDef kmarketFields[] = {
    {Field::USRNAME, FieldType::Text, 16},
    {Field::PASSWD, FieldType::Text, 16},
    {Field::NAME, FieldType::Text, 40},
    {Field::POSITION, FieldType::Text, 20},
    {Field::AC1, FieldType::SmallInt, 0},
    {Field::AC2, FieldType::SmallInt, 0},
    {Field::AC3, FieldType::SmallInt, 0},
    {Field::AC4, FieldType::SmallInt, 0},
    {Field::AC5, FieldType::SmallInt, 0},
    {Field::AC6, FieldType::SmallInt, 0},
    {Field::AC7, FieldType::SmallInt, 0},
    {Field::AC8, FieldType::SmallInt, 0},
    {Field::AC9, FieldType::SmallInt, 0},
    {Field::AC10, FieldType::SmallInt, 0},
    {Field::AC11, FieldType::SmallInt, 0},
    {Field::AC12, FieldType::SmallInt, 0},
    {Field::AC13, FieldType::SmallInt, 0},
    {Field::AC14, FieldType::SmallInt, 0},
    {Field::AC15, FieldType::SmallInt, 0},
    {Field::AC16, FieldType::SmallInt, 0},
    {Field::AC17, FieldType::SmallInt, 0},
    {Field::AC18, FieldType::SmallInt, 0},
    {Field::AC19, FieldType::SmallInt, 0},
    {Field::AC20, FieldType::SmallInt, 0},
    {Field::AC21, FieldType::SmallInt, 0},
    {Field::AC22, FieldType::SmallInt, 0},
    {Field::AC23, FieldType::SmallInt, 0},
    {Field::AC24, FieldType::SmallInt, 0},
    {Field::AC25, FieldType::SmallInt, 0},
    {Field::AC26, FieldType::SmallInt, 0},
    {Field::AC27, FieldType::SmallInt, 0},
    {Field::AC28, FieldType::SmallInt, 0},
    {Field::AC29, FieldType::SmallInt, 0},
    {Field::AC30, FieldType::SmallInt, 0},
    {Field::PWD_HASH, FieldType::Text, 128},
};

// Fields of Orvansys, which has no index. The fields added at versions 5, 6 and 9 sit at the end
// in the order their steps append them, so an upgraded table lines up with a new one in
// compareSchema.
constexpr FieldDef kOrvansysFields[] = {
    {Field::OF_NAME, FieldType::Text, 80},
    {Field::OF_ADD1, FieldType::Text, 80},
    {Field::OF_ADD2, FieldType::Text, 80},
    {Field::OF_ADD3, FieldType::Text, 80},
    {Field::OF_ADD4, FieldType::Text, 80},
    {Field::OF_ZIP, FieldType::Text, 5},
    {Field::OF_ADD5, FieldType::Text, 1},
    {Field::OF_TAXID, FieldType::Text, 13},
    {Field::OF_TEL, FieldType::Text, 25},
    {Field::OF_FAX, FieldType::Text, 25},
    {Field::OF_EMAIL, FieldType::Text, 50},
    {Field::OF_MENU, FieldType::Picture, 0},
    {Field::OF_PHEAD, FieldType::Text, 1},
    {Field::OF_STATE, FieldType::Text, 1},
    {Field::PREFIX1, FieldType::Text, 4},
    {Field::PREFIX2, FieldType::Text, 4},
    {Field::PREFIX3, FieldType::Text, 4},
    {Field::PREFIX4, FieldType::Text, 4},
    {Field::PREFIX5, FieldType::Text, 4},
    {Field::PREFIX6, FieldType::Text, 4},
    {Field::PREFIX7, FieldType::Text, 4},
    {Field::PREFIX8, FieldType::Text, 4},
    {Field::PREFIX9, FieldType::Text, 4},
    {Field::LINE1, FieldType::Text, 1},
    {Field::LINE2, FieldType::Text, 1},
    {Field::LINE3, FieldType::Text, 1},
    {Field::LINE4, FieldType::Text, 1},
    {Field::LINE5, FieldType::Text, 1},
    {Field::VIEW1, FieldType::Text, 1},
    {Field::VIEW2, FieldType::Text, 1},
    {Field::VIEW3, FieldType::Text, 1},
    {Field::VIEW4, FieldType::Text, 1},
    {Field::HEAD1, FieldType::Text, 80},
    {Field::HEAD2, FieldType::Text, 80},
    {Field::HEAD3, FieldType::Text, 80},
    {Field::HEAD4, FieldType::Text, 80},
    {Field::FOOT1, FieldType::Text, 80},
    {Field::FOOT2, FieldType::Text, 80},
    {Field::FOOT3, FieldType::Text, 80},
    {Field::FOOT4, FieldType::Text, 80},
    {Field::OF_LOGO, FieldType::Picture, 0},
    {Field::PRN_TOP, FieldType::Float, 0},
    {Field::PRN_LEFT, FieldType::Float, 0},
    {Field::COM_PORT, FieldType::Text, 1},
    {Field::PRINT_DAY, FieldType::Text, 1},
    {Field::APP_AC, FieldType::Text, 120},
    {Field::BLANK, FieldType::Text, 1},
    {Field::LOGO, FieldType::Text, 1},
    {Field::REMARK1, FieldType::Text, 100},
    {Field::REMARK2, FieldType::Text, 100},
    {Field::REMARK3, FieldType::Text, 100},
    {Field::PAPER, FieldType::Text, 1},
    {Field::PAPER1, FieldType::Text, 1},
    {Field::OF_BRANCH, FieldType::Text, 5},
    {Field::TAX_COPY, FieldType::Text, 1},
    // Added in version 6.
    {Field::PROMPTPAY, FieldType::Text, 13},
    {Field::EIR_MAX, FieldType::Float, 0},
    // Added in version 9.
    {Field::BACKUP_DIR, FieldType::Text, 200},
    {Field::BACKUP_KEEP, FieldType::SmallInt, 0},
};

// Added in version 7.
constexpr FieldDef kEtaxFields[] = {
    {Field::ETAX_NO, FieldType::Text, 11},
    {Field::ETAX_TYPE, FieldType::Text, 3},
    {Field::ETAX_DATE, FieldType::Text, 10},  // the document's date, yyyy-mm-dd
    {Field::ETAX_MADE, FieldType::Text, 19},  // when the file was made, yyyy-mm-ddThh:mm:ss
    {Field::ETAX_REASON, FieldType::Text, 250},
};

// Table and field names are Latin-1 constants. Index names and catalogue comparisons use them
// lower-cased.
QString lower(const char *s)
{
    return QString::fromLatin1(s).toLower();
}

// Index names must be unique across the database on both engines.
IndexDef idx(const char *table, const char *field, bool unique = false)
{
    // Joins the lower-cased table and field with an underscore. The index covers that one field
    // and has no date key.
    return IndexDef{lower(table) + QLatin1Char('_') + lower(field), {QString::fromLatin1(field)}, unique, {}};
}

// On hand sums the quantities of a product's lines by mark: with the quantity
// in the index the sum reads the index alone, not every line's row, which
// keeps the stock check of a save cheap however long the history.
IndexDef stockIdx(const char *table, const char *productField, const char *quantityField)
{
    // Covers product, STK_POST, then quantity, in that order, so the leading product column picks
    // one product's entries. The name ends in "_stock", which widenStockIndexes looks for.
    return IndexDef{lower(table) + QStringLiteral("_stock"),
                    {QString::fromLatin1(productField), QString::fromLatin1(Field::STK_POST),
                     QString::fromLatin1(quantityField)},
                    false, {}};
}

// Indexes an expression rather than columns. dateKeyOf makes indexStatement build yyyymmdd text
// from the stored dd/mm/yyyy INV_DATE, so a date range can use the index; e.g. "25/12/2567" keys
// as "25671225".
IndexDef dateKeyIdx(const char *table)
{
    return IndexDef{lower(table) + QStringLiteral("_inv_date_key"), {}, false,
                    QString::fromLatin1(Field::INV_DATE)};
}

// The sales tax report chooses installment receipts by their month.
IndexDef receiptDateKeyIdx()
{
    // The same kind of expression key, over TAX_DATE; finance2 is the only table it is built for.
    return IndexDef{lower(Table::finance2) + QStringLiteral("_tax_date_key"), {}, false,
                    QString::fromLatin1(Field::TAX_DATE)};
}

// The billing notes choose sales by a due-date range.
IndexDef dueKeyIdx(const char *table)
{
    // Built only for Invoice (see buildTables), over DUE_DATE.
    return IndexDef{lower(table) + QStringLiteral("_due_date_key"), {}, false,
                    QString::fromLatin1(Field::DUE_DATE)};
}

// tables() keeps the result in a static, so this runs once. The order here is the order in which
// createVersion1 creates the tables and compareSchema reports them.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;
    // A header table always gets a unique INV_NO index. With dateKey it also gets the INV_DATE key
    // and a P_BILL index, which Invoice and Order0 have and Tmpord and Quotation do not.
    auto header = [&](const char *name, bool dateKey) {
        TableDef d{name, kHeaderFields, {idx(name, Field::INV_NO, true)}};
        if (dateKey) {
            d.indexes.push_back(dateKeyIdx(name));
            d.indexes.push_back(idx(name, Field::P_BILL));
        }
        t.push_back(d);
    };
    // Each line table gets a non-unique INV_NO index and a stock index over PRO_NO and PRO_QTY.
    auto lines = [&](const char *name) {
        t.push_back(TableDef{name, kLineFields,
                             {idx(name, Field::INV_NO), stockIdx(name, Field::PRO_NO, Field::PRO_QTY)}});
    };
    header(Table::Invoice, true);
    // header() has just pushed Invoice's definition, so back() gives the due-date key to Invoice
    // alone.
    t.back().indexes.push_back(dueKeyIdx(Table::Invoice));
    lines(Table::Invoice1);
    header(Table::Order0, true);
    lines(Table::Order1);
    header(Table::Tmpord, false);
    lines(Table::Tmpord1);
    header(Table::Quotation, false);
    lines(Table::Quotation1);
    // Finance1 names its product and quantity FIN_PNO and FIN_PQTY, so its stock index uses those.
    t.push_back(TableDef{Table::Finance1, kFinance1Fields,
                         {idx(Table::Finance1, Field::INV_NO, true),
                          stockIdx(Table::Finance1, Field::FIN_PNO, Field::FIN_PQTY)}});
    t.push_back(TableDef{Table::finance2, kfinance2Fields,
                         {idx(Table::finance2, Field::FIN_NO), idx(Table::finance2, Field::TAX_NO),
                          receiptDateKeyIdx()}});
    t.push_back(TableDef{Table::Cancel, kCancelFields,
                         {idx(Table::Cancel, Field::CANC_NO), idx(Table::Cancel, Field::INV_NO)}});
    t.push_back(TableDef{Table::pbill, kpbillFields, {idx(Table::pbill, Field::P_BILL)}});
    t.push_back(TableDef{Table::pbill1, kpbill1Fields,
                         {idx(Table::pbill1, Field::P_BILL), idx(Table::pbill1, Field::INV_NO)}});
    t.push_back(TableDef{Table::Que, kQueFields, {}});
    // Customer and Supply share one field list and get the same pair of indexes; only the table
    // prefix of the index names differs.
    for (const char *party : {Table::Customer, Table::Supply})
        t.push_back(TableDef{party, kPartyFields,
                             {idx(party, Field::CUST_NO, true), idx(party, Field::CUST_NAME)}});
    t.push_back(TableDef{Table::Sale, kSaleFields,
                         {idx(Table::Sale, Field::SALE_NO, true), idx(Table::Sale, Field::SALE_NAME)}});
    t.push_back(TableDef{Table::Product, kProductFields,
                         {idx(Table::Product, Field::PRO_NO, true), idx(Table::Product, Field::PRO_NAME)}});
    t.push_back(TableDef{Table::scale, kscaleFields, {}});
    t.push_back(TableDef{Table::market, kmarketFields, {idx(Table::market, Field::USRNAME, true)}});
    t.push_back(TableDef{Table::Orvansys, kOrvansysFields, {}});
    t.push_back(TableDef{Table::Etax, kEtaxFields, {idx(Table::Etax, Field::ETAX_NO)}});
    return t;
}

// Builds one column's definition for CREATE TABLE or ALTER TABLE ADD COLUMN. The name goes through
// sqlName, so Field::IN is written as Field::IN_SQL.
QString columnDdl(const FieldDef &f, Engine engine)
{
    const QString name = sqlName(QString::fromLatin1(f.name));
    const bool pg = engine == Engine::Postgres;
    switch (f.type) {
    case FieldType::Text:
        // PostgreSQL enforces the VARCHAR width itself. COLLATE "C" gives byte-order comparison,
        // and compareSchema checks for it.
        if (pg)
            return QStringLiteral("%1 VARCHAR(%2) COLLATE \"C\" DEFAULT ''").arg(name).arg(f.width);
        // SQLite ignores the declared width; the check makes it binding.
        return QStringLiteral("%1 VARCHAR(%2) DEFAULT '' CHECK (length(%1) <= %2)").arg(name).arg(f.width);
    case FieldType::Float:
        // Text, Float and SmallInt get a default, so a row written without the field reads '' or 0
        // rather than NULL; AutoInc, Time and Picture get none.
        return name + (pg ? QStringLiteral(" DOUBLE PRECISION DEFAULT 0") : QStringLiteral(" REAL DEFAULT 0"));
    case FieldType::SmallInt:
        return name + QStringLiteral(" SMALLINT DEFAULT 0");
    case FieldType::AutoInc:
        // Both forms make the field a primary key filled from a counter. Both still accept an
        // explicit value.
        return name + (pg ? QStringLiteral(" INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                          : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    case FieldType::Time:
        return name + QStringLiteral(" TIME");
    case FieldType::Picture:
        return name + (pg ? QStringLiteral(" BYTEA") : QStringLiteral(" BLOB"));
    }
    // Reached only for a FieldType value outside the cases above; the column then has no declared
    // type.
    return name;
}

// Runs the statements in order and stops at the first failure, leaving *error from that statement.
// Earlier statements are not undone here; that is left to upgradeSchema's transaction.
bool execAll(const QSqlDatabase &db, const QStringList &statements, QString *error)
{
    for (const QString &s : statements)
        if (!Sql::exec(db, s, {}, error))
            return false;
    return true;
}

// Step 1 on an empty database: every current table with its indexes, then the version table with
// one row of 0. Because it builds from tables(), a database made today already has what steps 2 to
// 10 add. Each later step therefore checks before it adds anything or, like step 10, rebuilds.
bool createVersion1(const QSqlDatabase &db, Engine engine, QString *error)
{
    QStringList ddl;
    for (const TableDef &t : tables())
        ddl << createStatements(t, engine);
    ddl << QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL)").arg(QLatin1String(Table::SchemaVersion));
    // The row starts at 0. upgradeSchema sets it to 1 in the same transaction once this step
    // succeeds.
    ddl << QStringLiteral("INSERT INTO %1 (VERSION) VALUES (0)").arg(QLatin1String(Table::SchemaVersion));
    return execAll(db, ddl, error);
}

// Creates, if missing, the index named `name` as the current tables define it.
bool addIndex(const QSqlDatabase &db, const char *tableName, const QString &name, QString *error)
{
    // An index name the table does not define is skipped and counts as success. A defined index is
    // created with IF NOT EXISTS, so a database that already has it is left as it is.
    const TableDef *t = table(QString::fromLatin1(tableName));
    for (const IndexDef &i : t->indexes)
        if (i.name == name)
            return Sql::exec(db, indexStatement(*t, i, true), {}, error);
    return true;
}

// Version 2: the due-date key index of Invoice. A database made at version 2
// already has it from the step above.
bool addDueDateKey(const QSqlDatabase &db, Engine, QString *error)
{
    return addIndex(db, Table::Invoice, dueKeyIdx(Table::Invoice).name, error);
}

// Version 3: the receipt-number index of finance2, so that issuing a receipt
// number does not read every schedule row.
bool addReceiptKey(const QSqlDatabase &db, Engine, QString *error)
{
    // The name is computed the way buildTables computes it, so it always matches a defined index.
    return addIndex(db, Table::finance2, idx(Table::finance2, Field::TAX_NO).name, error);
}

// Version 4: the receipt-date key index of finance2, so that a month's
// installment receipts are found without reading every schedule row.
bool addReceiptDateKey(const QSqlDatabase &db, Engine, QString *error)
{
    return addIndex(db, Table::finance2, receiptDateKeyIdx().name, error);
}

// One numbered change of the schema. apply runs inside the transaction upgradeSchema opens, and a
// false result stops the upgrade before that transaction commits.
struct UpgradeStep
{
    int version; // the version the database has after the step
    bool (*apply)(const QSqlDatabase &, Engine, QString *);
};

// Declared ahead so that kUpgradeSteps can list them before their definitions below.
bool addBranchFields(const QSqlDatabase &db, Engine engine, QString *error);
bool addPaymentSettings(const QSqlDatabase &db, Engine engine, QString *error);
bool addCollections(const QSqlDatabase &db, Engine engine, QString *error);
bool addEtaxTable(const QSqlDatabase &db, Engine engine, QString *error);
bool addBackupSettings(const QSqlDatabase &db, Engine engine, QString *error);
bool widenStockIndexes(const QSqlDatabase &db, Engine engine, QString *error);

// Each later change of the tables is one more numbered step here.
constexpr UpgradeStep kUpgradeSteps[] = {
    {1, createVersion1},
    {2, addDueDateKey},
    {3, addReceiptKey},
    {4, addReceiptDateKey},
    {5, addBranchFields},
    {6, addPaymentSettings},
    {7, addCollections},
    {8, addEtaxTable},
    {9, addBackupSettings},
    {10, widenStockIndexes},
};

QString expectedSqliteType(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(f.width);
    case FieldType::Float: return QStringLiteral("REAL");
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Picture: return QStringLiteral("BLOB");
    }
    return {};
}

// The data_type text information_schema.columns gives for each field type; width and collation are
// compared separately.
QString expectedPgType(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Text: return QStringLiteral("character varying");
    case FieldType::Float: return QStringLiteral("double precision");
    case FieldType::SmallInt: return QStringLiteral("smallint");
    case FieldType::AutoInc: return QStringLiteral("integer");
    case FieldType::Time: return QStringLiteral("time without time zone");
    case FieldType::Picture: return QStringLiteral("bytea");
    }
    return {};
}

// One column as the engine's catalogue describes it. SQLite's query fills no width or collation,
// so those stay 0 and empty.
struct ActualColumn
{
    QString name;
    QString type;   // engine's type text
    int width = 0;  // PostgreSQL only
    QString collation;
};

std::optional<std::vector<ActualColumn>> actualColumns(const QSqlDatabase &db, Engine engine,
                                                      const QString &table, QString *error)
{
    std::vector<ActualColumn> cols;
    if (engine == Engine::Sqlite) {
        auto q = Sql::run(db, QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
                          {{QStringLiteral("t"), table}}, error);
        if (!q)
            return std::nullopt;
        while (q->next())
            cols.push_back({q->value(0).toString(), q->value(1).toString().toUpper(), 0, {}});
    } else {
        // PostgreSQL folds unquoted names to lower case, so the table is looked for under its
        // lower-cased name. character_maximum_length is NULL for columns that are not text and
        // reads as 0.
        auto q = Sql::run(db, QStringLiteral(
                              "SELECT column_name, data_type, character_maximum_length, collation_name "
                              "FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = :t "
                              "ORDER BY ordinal_position"),
                          {{QStringLiteral("t"), table.toLower()}}, error);
        if (!q)
            return std::nullopt;
        while (q->next())
            cols.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toInt(),
                            q->value(3).toString()});
    }
    return cols;
}

std::optional<QStringList> actualIndexes(const QSqlDatabase &db, Engine engine, const QString &table,
                                         QString *error)
{
    // Both queries lower-case the index names, and the names buildTables makes are lower-case too,
    // so compareSchema can match them with contains.
    const QString sql = engine == Engine::Sqlite
        ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = :t")
        : QStringLiteral("SELECT lower(indexname) FROM pg_indexes "
                         "WHERE schemaname = current_schema() AND tablename = :t");
    auto q = Sql::run(db, sql, {{QStringLiteral("t"), table.toLower()}}, error);
    if (!q)
        return std::nullopt;
    QStringList names;
    while (q->next())
        names << q->value(0).toString();
    return names;
}

// The CREATE TABLE text SQLite kept, in which compareSchema looks for each text field's CHECK.
// Empty when no such table is found.
std::optional<QString> sqliteTableSql(const QSqlDatabase &db, const QString &table, QString *error)
{
    auto q = Sql::run(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = :t"),
                      {{QStringLiteral("t"), table.toLower()}}, error);
    if (!q)
        return std::nullopt;
    return q->next() ? q->value(0).toString() : QString();
}

// Adds a field at the end of a table unless the table has it already (a
// database created by a later version makes it in its first step).
bool addFieldIfMissing(const QSqlDatabase &db, Engine engine, const char *tableName, const char *fieldName,
                       QString *error)
{
    // Fails when either the definition or the column list is missing, so an unknown field fails
    // the step rather than being skipped.
    const TableDef *t = table(QString::fromLatin1(tableName));
    const FieldDef *f = t ? t->field(QString::fromLatin1(fieldName)) : nullptr;
    const auto cols = actualColumns(db, engine, QString::fromLatin1(tableName), error);
    if (!f || !cols)
        return false;
    // PostgreSQL reports the folded lower-case names, so the comparison ignores case.
    for (const ActualColumn &c : *cols)
        if (c.name.compare(QLatin1String(fieldName), Qt::CaseInsensitive) == 0)
            return true;
    // ALTER TABLE ADD COLUMN always appends, so a field added by a step must also stand last in
    // its definition for the positions to match.
    return Sql::exec(db,
                     QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QLatin1String(tableName), columnDdl(*f, engine)),
                     {}, error);
}

// Version 5: the head office or branch of the business and of each customer
// and supplier, printed on full tax invoices, and whether a tax invoice
// prints with its copy.
bool addBranchFields(const QSqlDatabase &db, Engine engine, QString *error)
{
    return addFieldIfMissing(db, engine, Table::Orvansys, Field::OF_BRANCH, error)
        && addFieldIfMissing(db, engine, Table::Orvansys, Field::TAX_COPY, error)
        && addFieldIfMissing(db, engine, Table::Customer, Field::CUST_BRANCH, error)
        && addFieldIfMissing(db, engine, Table::Supply, Field::CUST_BRANCH, error);
}

// Version 6: the shop's PromptPay ID and the ceiling of the effective
// interest rate of hire purchase.
bool addPaymentSettings(const QSqlDatabase &db, Engine engine, QString *error)
{
    return addFieldIfMissing(db, engine, Table::Orvansys, Field::PROMPTPAY, error)
        && addFieldIfMissing(db, engine, Table::Orvansys, Field::EIR_MAX, error);
}

// Version 7: one payment record per collection of a billing key, with the
// documents it settled. A record written before kept one per key and named
// no documents: it becomes collection 1 of its key, settling the documents
// of the key that had been dealt with (state 1 or 2) and stand in notes.
bool addCollections(const QSqlDatabase &db, Engine engine, QString *error)
{
    // The pbill1 definition comes from the current tables. Its CREATE statements run only when the
    // table is not there yet.
    const TableDef *links = table(QString::fromLatin1(Table::pbill1));
    QString listError;
    // existingTables reports a failed query only through the error text; an empty list alone
    // cannot tell failure from a database without tables.
    const QStringList present = existingTables(db, engine, &listError);
    if (!listError.isEmpty()) {
        if (error)
            *error = listError;
        return false;
    }
    if (!present.contains(lower(Table::pbill1)) && !execAll(db, createStatements(*links, engine), error))
        return false;
    if (!addFieldIfMissing(db, engine, Table::pbill, Field::P_NO, error))
        return false;
    // Every existing pbill row becomes collection 1. NULL and 0 both count as unset, and a row
    // that already has a number keeps it.
    if (!Sql::exec(db, QStringLiteral("UPDATE pbill SET P_NO = 1 WHERE COALESCE(P_NO, 0) = 0"), {}, error))
        return false;
    for (const char *header : {Table::Invoice, Table::Order0}) {
        // A document is linked when its key has a collection 1, FG_OK is set and FG_BILL is not 1.
        // The sixth character of P_BILL must be '1' or '2' for Invoice and '3' or '4' for Order0.
        // NOT EXISTS keeps a rerun from adding the same pair twice.
        const QString sql = QStringLiteral(
            "INSERT INTO pbill1 (P_BILL, P_NO, INV_NO) SELECT i.P_BILL, 1, i.INV_NO FROM %1 i "
            "WHERE i.P_BILL IN (SELECT P_BILL FROM pbill WHERE P_NO = 1) AND COALESCE(i.FG_OK,0) <> 0 "
            "AND COALESCE(i.FG_BILL,0) <> 1 AND substr(i.P_BILL,6,1) IN (%2) "
            "AND NOT EXISTS (SELECT 1 FROM pbill1 l WHERE l.INV_NO = i.INV_NO AND l.P_BILL = i.P_BILL)")
                                .arg(QLatin1String(header),
                                     header == Table::Invoice ? QStringLiteral("'1','2'") : QStringLiteral("'3','4'"));
        if (!Sql::exec(db, sql, {}, error))
            return false;
    }
    return true;
}

// Version 8: the record of the e-Tax files issued. A database made at
// version 8 already has it from the first step.
bool addEtaxTable(const QSqlDatabase &db, Engine engine, QString *error)
{
    // The same check as in addCollections: the table list is read first, and a failed read fails
    // the step.
    QString err;
    const QStringList present = existingTables(db, engine, &err);
    if (!err.isEmpty()) {
        *error = err;
        return false;
    }
    // A database created at version 8 or later has the table from step 1, so nothing is created
    // and upgradeSchema only records the version.
    if (present.contains(lower(Table::Etax)))
        return true;
    return execAll(db, createStatements(*table(QString::fromLatin1(Table::Etax)), engine), error);
}

// Version 9: the folder of the automatic backups and how many are kept.
bool addBackupSettings(const QSqlDatabase &db, Engine engine, QString *error)
{
    // Once both fields exist, each row whose BACKUP_KEEP is NULL or 0 gets 14. Rows inserted
    // afterwards take the column default, 0.
    return addFieldIfMissing(db, engine, Table::Orvansys, Field::BACKUP_DIR, error)
        && addFieldIfMissing(db, engine, Table::Orvansys, Field::BACKUP_KEEP, error)
        && Sql::exec(db,
                     QStringLiteral("UPDATE %1 SET %2 = 14 WHERE %2 IS NULL OR %2 = 0")
                         .arg(QLatin1String(Table::Orvansys), QLatin1String(Field::BACKUP_KEEP)),
                     {}, error);
}

// Version 10: the stock indexes carry the quantity, so on hand is summed from
// the index alone. An index of the same name is built again, not kept.
bool widenStockIndexes(const QSqlDatabase &db, Engine, QString *error)
{
    // Each index whose name ends in "_stock" is dropped and created again from its current
    // definition; the four line tables and Finance1 have one each, so five are rebuilt. IF NOT
    // EXISTS alone would keep an older index with fewer columns.
    for (const TableDef &t : tables())
        for (const IndexDef &i : t.indexes)
            if (i.name.endsWith(QLatin1String("_stock"))
                && !(Sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name), {}, error)
                     && Sql::exec(db, indexStatement(t, i, true), {}, error)))
                return false;
    return true;
}

} // namespace

// Points into this definition's field list; nullptr when no field has the name, compared without
// case.
const FieldDef *TableDef::field(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

// Linear search without case; returns the first match in field order, -1 when none.
int TableDef::indexOf(const QString &name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (name.compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Built on the first call and kept unchanged, so pointers from table() and field() stay valid for
// the program's life.
const std::vector<TableDef> &tables()
{
    static const std::vector<TableDef> all = buildTables();
    return all;
}

// Case-insensitive, so any casing of a defined table's name finds it; nullptr for a name not in
// tables().
const TableDef *table(const QString &name)
{
    for (const TableDef &t : tables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// 0 for an unknown table or field and for any field that is not text, so 0 means there is no width
// to enforce.
int textWidth(const QString &tableName, const QString &fieldName)
{
    const TableDef *t = table(tableName);
    const FieldDef *f = t ? t->field(fieldName) : nullptr;
    return f && f->type == FieldType::Text ? f->width : 0;
}

QStringList headerTables()
{
    return {QString::fromLatin1(Table::Invoice), QString::fromLatin1(Table::Order0),
            QString::fromLatin1(Table::Tmpord), QString::fromLatin1(Table::Quotation)};
}

QStringList lineTables()
{
    return {QString::fromLatin1(Table::Invoice1), QString::fromLatin1(Table::Order1),
            QString::fromLatin1(Table::Tmpord1), QString::fromLatin1(Table::Quotation1)};
}

QString modelName(const QString &tableName)
{
    return tableName.toLower();
}

// Only Field::IN is renamed, compared without case; every other name is used as it stands.
QString sqlName(const QString &fieldName)
{
    if (fieldName.compare(QLatin1String(Field::IN), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(Field::IN_SQL);
    return fieldName;
}

// CREATE TABLE first, then one CREATE INDEX per index without IF NOT EXISTS, so running these on a
// table that exists fails.
QStringList createStatements(const TableDef &t, Engine engine)
{
    QStringList cols;
    for (const FieldDef &f : t.fields)
        cols << columnDdl(f, engine);
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.name), cols.join(QStringLiteral(", ")));
    for (const IndexDef &i : t.indexes)
        out << indexStatement(t, i, false);
    return out;
}

// With dateKeyOf set, the index is on the expression and columns is ignored. The key's text order
// is date order: "25/12/2567" becomes "25671225".
QString indexStatement(const TableDef &t, const IndexDef &i, bool ifNotExists)
{
    QString what;
    if (!i.dateKeyOf.isEmpty()) {
        const QString &c = i.dateKeyOf;
        // Must match Dialect::dateKey() text for the planner to use it.
        what = QStringLiteral("(substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2))").arg(c);
    } else {
        QStringList c;
        for (const QString &name : i.columns)
            c << sqlName(name);
        what = c.join(QStringLiteral(", "));
    }
    // e.g. a unique index with ifNotExists gives "CREATE UNIQUE INDEX IF NOT EXISTS name ON table
    // (columns)".
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(),
             i.name, QLatin1String(t.name), what);
}

// Returns only tables this program defines, lower-cased and in tables() order; other tables in the
// database are ignored. On a failed query the list is empty, and only *error tells it.
QStringList existingTables(const QSqlDatabase &db, Engine engine, QString *error)
{
    const QString sql = engine == Engine::Sqlite
        ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")
        : QStringLiteral("SELECT lower(table_name) FROM information_schema.tables "
                         "WHERE table_schema = current_schema()");
    QStringList names;
    auto q = Sql::run(db, sql, {}, error);
    if (!q)
        return names;
    QStringList present;
    while (q->next())
        present << q->value(0).toString();
    for (const TableDef &t : tables())
        if (present.contains(lower(t.name)))
            names << lower(t.name);
    return names;
}

// A read failure is copied to *error, but the result is false, the same as for an empty database.
bool hasAnyTable(const QSqlDatabase &db, Engine engine, QString *error)
{
    QString err;
    const QStringList names = existingTables(db, engine, &err);
    if (!err.isEmpty() && error)
        *error = err;
    return !names.isEmpty();
}

std::optional<int> schemaVersion(const QSqlDatabase &db, QString *error)
{
    // The engine is told by the driver name; any driver but QPSQL is treated as SQLite.
    const Engine engine = db.driverName() == QLatin1String("QPSQL") ? Engine::Postgres : Engine::Sqlite;
    const QString sql = engine == Engine::Sqlite
        ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :t")
        : QStringLiteral("SELECT count(*) FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_name = :t");
    auto q = Sql::run(db, sql, {{QStringLiteral("t"), QString::fromLatin1(Table::SchemaVersion)}}, error);
    if (!q || !q->next())
        return std::nullopt;
    // No version table reads as version 0, so createSchema on an empty database runs every step.
    if (q->value(0).toInt() == 0)
        return 0;
    // max(VERSION) still gives one value if the table held more than one row; upgradeSchema
    // updates its row in place.
    auto v = Sql::run(db, QStringLiteral("SELECT max(VERSION) FROM %1").arg(QLatin1String(Table::SchemaVersion)),
                      {}, error);
    if (!v || !v->next())
        return std::nullopt;
    return v->value(0).toInt();
}

bool upgradeSchema(const QSqlDatabase &db, Engine engine, QString *error)
{
    const auto current = schemaVersion(db, error);
    if (!current)
        return false;
    // A database made by a newer program is refused rather than read with definitions that may not
    // match it.
    if (*current > kSchemaVersion) {
        if (error)
            *error = QStringLiteral("ฐานข้อมูลนี้สร้างโดยโปรแกรมรุ่นใหม่กว่า (รุ่นโครงสร้าง %1)").arg(*current);
        return false;
    }
    // Steps run in ascending order, skipping those at or below the current version. e.g. at
    // version 4, steps 5 to 10 run, each committed before the next; a failure at step 7 leaves the
    // recorded version at 6.
    for (const UpgradeStep &step : kUpgradeSteps) {
        if (step.version <= *current)
            continue;
        Transaction tx(db, engine);
        // The version row is updated in the same transaction as the step, so the new version and
        // the step's changes commit together.
        if (!tx.begin(error) || !step.apply(db, engine, error)
            || !Sql::exec(db, QStringLiteral("UPDATE %1 SET VERSION = :v").arg(QLatin1String(Table::SchemaVersion)),
                          {{QStringLiteral("v"), step.version}}, error)
            || !tx.commit(error))
            return false;
    }
    return true;
}

bool createSchema(const QSqlDatabase &db, Engine engine, QString *error)
{
    QString err;
    const QStringList present = existingTables(db, engine, &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    // Refuses any database that already holds one of this program's tables and lists them;
    // unrelated tables do not count.
    if (!present.isEmpty()) {
        if (error)
            *error = QStringLiteral("ฐานข้อมูลมีตารางอยู่แล้ว (%1)").arg(present.join(QStringLiteral(", ")));
        return false;
    }
    // With no version table the version reads 0, so every step runs, starting with createVersion1.
    return upgradeSchema(db, engine, error);
}

// Returns readable differences, empty when the database matches. A failure to list the tables is
// returned as the only entry.
QStringList compareSchema(const QSqlDatabase &db, Engine engine)
{
    QStringList diffs;
    QString err;
    const QStringList present = existingTables(db, engine, &err);
    if (!err.isEmpty())
        return {err};
    for (const TableDef &t : tables()) {
        const QString tname = QString::fromLatin1(t.name);
        // A missing table gets one line, and nothing else about it is checked.
        if (!present.contains(tname.toLower())) {
            diffs << QStringLiteral("%1: table missing").arg(tname);
            continue;
        }
        const auto cols = actualColumns(db, engine, tname, &err);
        if (!cols) {
            diffs << QStringLiteral("%1: %2").arg(tname, err);
            continue;
        }
        QString tableSql;
        // On SQLite the stored CREATE text is read once per table, with whitespace simplified, so
        // line breaks do not hide the CHECK searched for below.
        if (engine == Engine::Sqlite) {
            const auto s = sqliteTableSql(db, tname, &err);
            tableSql = s ? s->simplified() : QString();
        }
        // Positions are compared among the fields both sides have, so that one
        // missing field is reported once, not as a shift of all that follow.
        QStringList expectedOrder, actualOrder;
        // e.g. definition A,B,C against a table with A,C: both orders become A,C. C then sits at 1
        // on each side, and only B is reported, as missing.
        for (const FieldDef &f : t.fields)
            if (std::any_of(cols->begin(), cols->end(), [&](const ActualColumn &c) {
                    return c.name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0;
                }))
                expectedOrder << QString::fromLatin1(f.name);
        // Built in the table's actual order, each name spelled as in the definition, leaving out
        // columns the definition lacks.
        for (const ActualColumn &c : *cols)
            if (t.indexOf(c.name) >= 0)
                actualOrder << QString::fromLatin1(t.fields[size_t(t.indexOf(c.name))].name);
        for (size_t i = 0; i < t.fields.size(); ++i) {
            const FieldDef &f = t.fields[i];
            const QString fname = QString::fromLatin1(f.name);
            auto it = std::find_if(cols->begin(), cols->end(), [&](const ActualColumn &c) {
                return c.name.compare(fname, Qt::CaseInsensitive) == 0;
            });
            if (it == cols->end()) {
                diffs << QStringLiteral("%1.%2: field missing").arg(tname, fname);
                continue;
            }
            // The message gives full positions counted from 1 on both sides, though the comparison
            // used the filtered lists.
            if (actualOrder.indexOf(fname) != expectedOrder.indexOf(fname))
                diffs << QStringLiteral("%1.%2: field at position %3, expected %4")
                             .arg(tname, fname)
                             .arg(it - cols->begin() + 1)
                             .arg(i + 1);
            // A type mismatch skips the width check. The CHECK text must match what columnDdl
            // writes, apart from case and spacing, or the width is reported as not enforced.
            if (engine == Engine::Sqlite) {
                const QString want = expectedSqliteType(f);
                if (it->type != want)
                    diffs << QStringLiteral("%1.%2: type %3, expected %4").arg(tname, fname, it->type, want);
                else if (f.type == FieldType::Text
                         && !tableSql.contains(QStringLiteral("CHECK (length(%1) <= %2)").arg(sqlName(fname)).arg(f.width),
                                               Qt::CaseInsensitive))
                    diffs << QStringLiteral("%1.%2: width %3 not enforced").arg(tname, fname).arg(f.width);
            } else {
                const QString want = expectedPgType(f);
                if (it->type != want)
                    diffs << QStringLiteral("%1.%2: type %3, expected %4").arg(tname, fname, it->type, want);
                else if (f.type == FieldType::Text) {
                    // PostgreSQL reports the declared width, so it is compared directly, and the
                    // collation must be exactly C.
                    if (it->width != f.width)
                        diffs << QStringLiteral("%1.%2: width %3, expected %4").arg(tname, fname).arg(it->width).arg(f.width);
                    if (it->collation != QLatin1String("C"))
                        diffs << QStringLiteral("%1.%2: collation %3, expected C")
                                     .arg(tname, fname, it->collation.isEmpty() ? QStringLiteral("default") : it->collation);
                }
            }
        }
        // Columns the definition lacks are listed after every defined field has been checked.
        for (const ActualColumn &c : *cols)
            if (t.indexOf(c.name) < 0)
                diffs << QStringLiteral("%1.%2: unexpected field").arg(tname, c.name);
        const auto idxs = actualIndexes(db, engine, tname, &err);
        if (!idxs) {
            diffs << QStringLiteral("%1: %2").arg(tname, err);
            continue;
        }
        // Only missing index names are reported. An extra index, or one with the right name over
        // other columns, is not.
        for (const IndexDef &i : t.indexes)
            if (!idxs->contains(i.name))
                diffs << QStringLiteral("%1: index %2 missing").arg(tname, i.name);
    }
    return diffs;
}

} // namespace Data
