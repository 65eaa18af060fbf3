/*
 * Files, reads and removes hire-purchase contracts: a header row in Invoice, one item row in
 * Finance1 and schedule rows in finance2, numbered from the highest number given so far in Invoice
 * and Cancel. Navigation and register lookups go to the shared documents object through the SHARED
 * macro. save works inside a Transaction begun under the head, adds a stock key for stock-tracked
 * items, reads numbering, customer, product and on hand in one statement through readFiling, and
 * inserts the three kinds of rows through kept prepared statements. remove refuses receipted
 * contracts and leaves the number in Cancel. Failures are kept in m_error.
 */
#include "hire_purchase/contractrepository.h"

#include "hire_purchase/productstockmodel.h"

#include "data/namecollation.h"
#include "data/settingsstore.h"
#include "data/sql.h"
#include "data/statementlimit.h"
#include "data/transaction.h"
#include "documents/numbering.h"
#include "registers/stockstore.h"
#include "text/documentmoney.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>

#include <algorithm>

namespace HirePurchase {
namespace {

// Texts are cut to their field's width and never bound as NULL, so blank
// fields stay comparable with ''.
QVariant fitted(int width, const QString &value)
{
    // A width above zero cuts the text, for example "ABCDEFG" at width 5 gives "ABCDE"; a width of
    // zero or less leaves it whole, and a null string is bound as empty text.
    const QString v = width > 0 && value.size() > width ? value.left(width) : value;
    return QVariant(v.isNull() ? QStringLiteral("") : v);
}

QVariant textOf(const char *table, const char *field, const QString &value)
{
    return fitted(fieldWidth(table, field), value);
}

// Only the header and party tables are set; the shared navigation and customer reads take their
// tables from this value.
Documents::ModeInfo contractTables()
{
    Documents::ModeInfo m;
    m.headerTable = QString::fromLatin1(Data::Table::Invoice);
    m.partyTable = QString::fromLatin1(Data::Table::Customer);
    return m;
}

// The column order here must match the indexes in readHeader and readItem and the order of the
// placeholders in insertHeader and insertItem; IN is quoted because it is an SQL keyword.
const char kHeaderColumns[] =
    "INV_NO, INV_TYPE, INV_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, CUST_CRE, SALE_NO, SALE_NAME, "
    "REF_ORDER, TAX_RATE, CUST_DISC, DISCOUNT, TOTAL, TAX, SUM_TOTAL, FG_OK, FG_BILL";
const char kItemColumns[] =
    "INV_NO, FIN_PNO, FIN_PNAME, ATTRIB, ATTRIB2, WARN_TERM, FIN_UNIT, CUT_STOCK, FIN_PRICE, FIN_PQTY, TAX_RATE, "
    "DAWN_RATE, DAWN, IN_RATE, \"IN\", FIN_COUNT, FIN_BEGIN, FIN_PRICEC, FIN_TOTAL, STK_POST";

ContractHeader readHeader(const QSqlQuery &q)
{
    ContractHeader h;
    h.invNo = q.value(0).toString();
    h.invType = q.value(1).toString();
    h.invDate = q.value(2).toString();
    h.custNo = q.value(3).toString();
    h.custName = q.value(4).toString();
    h.custCard = q.value(5).toString();
    h.custBirth = q.value(6).toString();
    h.custCre = q.value(7).toString();
    h.saleNo = q.value(8).toString();
    h.saleName = q.value(9).toString();
    h.refOrder = q.value(10).toString();
    h.taxRate = q.value(11).toDouble();
    h.custDisc = q.value(12).toDouble();
    h.discount = q.value(13).toDouble();
    h.total = q.value(14).toDouble();
    h.tax = q.value(15).toDouble();
    h.sumTotal = q.value(16).toDouble();
    h.fgOk = q.value(17).toInt();
    h.fgBill = q.value(18).toInt();
    return h;
}

ContractItem readItem(const QSqlQuery &q)
{
    ContractItem i;
    i.invNo = q.value(0).toString();
    i.productCode = q.value(1).toString();
    i.productName = q.value(2).toString();
    i.attrib = q.value(3).toString();
    i.attrib2 = q.value(4).toString();
    i.warrantyTerm = q.value(5).toString();
    i.unit = q.value(6).toString();
    i.cutStock = q.value(7).toString();
    i.price = q.value(8).toDouble();
    i.quantity = q.value(9).toDouble();
    i.taxRate = q.value(10).toDouble();
    i.downRate = q.value(11).toDouble();
    i.down = q.value(12).toDouble();
    i.interestRate = q.value(13).toDouble();
    i.interest = q.value(14).toDouble();
    // FIN_COUNT is read as a number and cut to an int, as insertItem binds it as a double.
    i.count = int(q.value(15).toDouble());
    i.firstDue = q.value(16).toString();
    i.installment = q.value(17).toDouble();
    i.finTotal = q.value(18).toDouble();
    i.stockMark = q.value(19).toDouble();
    return i;
}

} // namespace

int fieldWidth(const char *table, const char *field)
{
    // Asked for every text bound at every save: looked up in the schema once.
    static QHash<QByteArray, int> widths;
    const QByteArray key = QByteArray(table) + '.' + field;
    const auto it = widths.constFind(key);
    if (it != widths.constEnd())
        return *it;
    const int w = Data::textWidth(QString::fromLatin1(table), QString::fromLatin1(field));
    widths.insert(key, w);
    return w;
}

ContractRepository::ContractRepository(const QSqlDatabase &db, Data::Engine engine)
    : m_db(db), m_engine(engine), m_sql(db), m_tables(contractTables()), m_documents(db, engine), m_kept(db)
{
}

ContractRepository::~ContractRepository() = default;

QSqlQuery ContractRepository::query() const { return m_sql.query(); }

bool ContractRepository::prepare(QSqlQuery &q, const QString &sql) { return m_sql.prepare(q, sql, &m_error); }

bool ContractRepository::exec(QSqlQuery &q) { return m_sql.exec(q, &m_error); }

bool ContractRepository::readSettings(QString *prefix6, QString *prefix7, double *rateCeiling)
{
    // A dropped connection is opened again before the settings are read.
    m_sql.reopenIfLost();
    const Data::StatementLimit limit(m_db);
    const std::optional<Data::BusinessSettings> s = Data::SettingsStore(m_db).load(&m_error);
    if (!s)
        return false;
    *prefix6 = s->prefixOf(6);
    *prefix7 = s->prefixOf(7);
    *rateCeiling = s->rateCeiling;
    return true;
}

// Navigation and register reads are the document window's: one set of
// queries over Invoice heads and the registers.
#define SHARED(call)                        \
    do {                                    \
        if (m_documents.call)               \
            return true;                    \
        m_error = m_documents.lastError();  \
        return false;                       \
    } while (false)

// Each forwarding method returns true when the shared call succeeds and otherwise copies its
// lastError into m_error.
bool ContractRepository::lastNumber(const QString &head, std::optional<QString> *out)
{
    SHARED(lastNumber(m_tables, head, out));
}

bool ContractRepository::firstNumber(const QString &head, std::optional<QString> *out)
{
    SHARED(firstNumber(m_tables, head, out));
}

bool ContractRepository::nextAfter(const QString &head, const QString &number, std::optional<QString> *out)
{
    SHARED(nextAfter(m_tables, head, number, out));
}

bool ContractRepository::priorBefore(const QString &head, const QString &number, std::optional<QString> *out)
{
    SHARED(priorBefore(m_tables, head, number, out));
}

bool ContractRepository::findCustomer(const QString &code, std::optional<Documents::PartyRecord> *out)
{
    SHARED(findParty(m_tables, code, out));
}

bool ContractRepository::fillCustomerModel(QSqlQueryModel &model, bool byName)
{
    SHARED(fillPartyModel(model, m_tables, byName));
}

bool ContractRepository::customerRowOf(bool byName, const QString &text, int *row)
{
    SHARED(partyRowOf(m_tables, byName, text, row));
}

bool ContractRepository::salespeople(QList<Documents::SalespersonRecord> *out)
{
    SHARED(salespeople(out));
}

bool ContractRepository::findProduct(const QString &key, bool byName, std::optional<Documents::ProductRecord> *out)
{
    SHARED(findProduct(key, byName, out));
}

bool ContractRepository::productRowOf(bool byName, const QString &text, int *row)
{
    SHARED(productRowOf(byName, text, row));
}

bool ContractRepository::onHand(const QString &productCode, double *out)
{
    SHARED(onHand(productCode, out));
}

#undef SHARED

bool ContractRepository::exists(const QString &head, const QString &number, bool *out)
{
    *out = false;
    // A number outside the head is answered as not existing, with success, and no query is run.
    if (!number.startsWith(head))
        return true;
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT count(*) FROM Invoice WHERE INV_NO = :no"));
    q.bindValue(QStringLiteral(":no"), number);
    if (!exec(q) || !q.next())
        return false;
    *out = q.value(0).toInt() > 0;
    return true;
}

bool ContractRepository::customerBranch(const QString &code, QString *out)
{
    out->clear();
    QSqlQuery q = query();
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT CUST_BRANCH FROM Customer WHERE CUST_NO = :no"));
    q.bindValue(QStringLiteral(":no"), code);
    if (!exec(q))
        return false;
    if (q.next())
        *out = q.value(0).toString().trimmed();
    return true;
}

bool ContractRepository::lastIssued(const QString &head, std::optional<QString> *out)
{
    *out = std::nullopt;
    // Every save asks it.
    static const QString sql = QStringLiteral(
        "SELECT max(n) FROM (SELECT max(INV_NO) AS n FROM Invoice WHERE INV_NO >= :h1 AND INV_NO < :e1 "
        "UNION ALL SELECT max(CANC_NO) AS n FROM Cancel WHERE CANC_NO >= :h2 AND CANC_NO < :e2) u");
    // The highest number under the head is taken from Invoice and Cancel together, so a number
    // left in Cancel by remove() is never given again.
    QSqlQuery *q = kept(sql);
    if (!q)
        return false;
    // Numbers from the head up to headUpperBound(head) are those that begin with the head.
    const QString end = Documents::headUpperBound(head);
    q->bindValue(QStringLiteral(":h1"), head);
    q->bindValue(QStringLiteral(":e1"), end);
    q->bindValue(QStringLiteral(":h2"), head);
    q->bindValue(QStringLiteral(":e2"), end);
    if (!exec(*q))
        return false;
    // A null or empty maximum means nothing has been issued under the head, and *out stays
    // nullopt.
    if (q->next() && !q->value(0).isNull() && !q->value(0).toString().isEmpty())
        *out = q->value(0).toString();
    // A kept statement must not hold its read open.
    q->finish();
    return true;
}

bool ContractRepository::load(const QString &number, std::optional<Contract> *out)
{
    *out = std::nullopt;
    QSqlQuery h = query();
    h.setForwardOnly(true);
    prepare(h, QStringLiteral("SELECT %1 FROM Invoice WHERE INV_NO = :no").arg(QLatin1String(kHeaderColumns)));
    h.bindValue(QStringLiteral(":no"), number);
    if (!exec(h))
        return false;
    // No header row is success with *out left empty: the contract is absent, not the read failed.
    if (!h.next())
        return true;
    Contract c;
    c.header = readHeader(h);
    QSqlQuery i = query();
    i.setForwardOnly(true);
    prepare(i, QStringLiteral("SELECT %1 FROM Finance1 WHERE INV_NO = :no").arg(QLatin1String(kItemColumns)));
    i.bindValue(QStringLiteral(":no"), number);
    if (!exec(i))
        return false;
    // A header without an item row keeps the default item.
    if (i.next())
        c.item = readItem(i);
    QSqlQuery s = query();
    s.setForwardOnly(true);
    prepare(s, QStringLiteral("SELECT FIN_COUNT, FIN_PRICE, FIN_DATE, TAX_NO FROM finance2 WHERE FIN_NO = :no ORDER BY FIN_COUNT"));
    s.bindValue(QStringLiteral(":no"), number);
    if (!exec(s))
        return false;
    // The schedule comes back in FIN_COUNT order, each row with the receipt number in TAX_NO.
    while (s.next())
        c.schedule.append({{s.value(0).toInt(), s.value(1).toDouble(), s.value(2).toString()}, s.value(3).toString()});
    *out = c;
    return true;
}

bool ContractRepository::fillSearchModel(QSqlQueryModel &model, const QString &head)
{
    QSqlQuery q = query();
    // Lists every number under the head in INV_NO order; searchRowOf counts in the same order to
    // find a number's row.
    prepare(q, QStringLiteral("SELECT INV_NO, CUST_NAME FROM Invoice WHERE INV_NO >= :head AND INV_NO < :headEnd ORDER BY INV_NO"));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), Documents::headUpperBound(head));
    if (!exec(q))
        return false;
    return Data::Sql::fillModel(model, std::move(q), &m_error);
}

bool ContractRepository::searchRowOf(const QString &head, const QString &number, int *row)
{
    QSqlQuery q = query();
    // The count of numbers from the head up to this one is its row: with HP001, HP002 and HP003
    // filed, HP003 is row 2.
    prepare(q, QStringLiteral("SELECT count(*) FROM Invoice WHERE INV_NO >= :head AND INV_NO < :no"));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":no"), number);
    if (!exec(q) || !q.next())
        return false;
    *row = q.value(0).toInt();
    return true;
}

bool ContractRepository::fillProductModel(ProductStockModel &model, bool byName)
{
    QSqlQuery q = query();
    // By name the rows follow the database's name order, with PRO_NO deciding between equal names.
    prepare(q, QStringLiteral("SELECT PRO_NO, PRO_NAME, PRO_TOTAL, ATTRIB FROM Product ORDER BY %1")
                  .arg(byName ? Data::nameOrder(m_db, QStringLiteral("PRO_NAME")) + QStringLiteral(", PRO_NO")
                         : QStringLiteral("PRO_NO")));
    if (!exec(q))
        return false;
    // The model reads every row and their stock at once.
    const Data::StatementLimit limit(m_db);
    model.setProductQuery(std::move(q), m_db);
    return true;
}

QSqlQuery *ContractRepository::kept(const QString &sql)
{
    // Outside a save a dropped connection is opened again (every cache on
    // it forgets its statements first); inside one the statement fails and
    // the save reports it.
    m_sql.reopenIfLost();
    return m_kept.get(sql, &m_error);
}

bool ContractRepository::insertHeader(const ContractHeader &h)
{
    // The text is built once; kept() reuses the prepared statement for it on every save.
    static const QString sql =
        QStringLiteral("INSERT INTO Invoice (%1) VALUES (:no, :type, :date, :cno, :cname, :card, :birth, :cre, :sno, "
                       ":sname, :ref, :rate, :cdisc, :disc, :total, :tax, :sum, :ok, :bill)")
            .arg(QLatin1String(kHeaderColumns));
    QSqlQuery *p = kept(sql);
    if (!p)
        return false;
    QSqlQuery &q = *p;
    q.bindValue(QStringLiteral(":no"), textOf("Invoice", "INV_NO", h.invNo));
    q.bindValue(QStringLiteral(":type"), textOf("Invoice", "INV_TYPE", h.invType));
    q.bindValue(QStringLiteral(":date"), textOf("Invoice", "INV_DATE", h.invDate));
    q.bindValue(QStringLiteral(":cno"), textOf("Invoice", "CUST_NO", h.custNo));
    q.bindValue(QStringLiteral(":cname"), textOf("Invoice", "CUST_NAME", h.custName));
    q.bindValue(QStringLiteral(":card"), textOf("Invoice", "CUST_CARD", h.custCard));
    q.bindValue(QStringLiteral(":birth"), textOf("Invoice", "CUST_BIRTH", h.custBirth));
    q.bindValue(QStringLiteral(":cre"), textOf("Invoice", "CUST_CRE", h.custCre));
    q.bindValue(QStringLiteral(":sno"), textOf("Invoice", "SALE_NO", h.saleNo));
    q.bindValue(QStringLiteral(":sname"), textOf("Invoice", "SALE_NAME", h.saleName));
    q.bindValue(QStringLiteral(":ref"), textOf("Invoice", "REF_ORDER", h.refOrder));
    q.bindValue(QStringLiteral(":rate"), h.taxRate);
    q.bindValue(QStringLiteral(":cdisc"), h.custDisc);
    q.bindValue(QStringLiteral(":disc"), h.discount);
    q.bindValue(QStringLiteral(":total"), h.total);
    q.bindValue(QStringLiteral(":tax"), h.tax);
    q.bindValue(QStringLiteral(":sum"), h.sumTotal);
    q.bindValue(QStringLiteral(":ok"), h.fgOk);
    q.bindValue(QStringLiteral(":bill"), h.fgBill);
    return exec(q);
}

bool ContractRepository::insertItem(const ContractItem &i)
{
    static const QString sql =
        QStringLiteral("INSERT INTO Finance1 (%1) VALUES (:no, :pno, :pname, :a1, :a2, :warn, :unit, :cut, :price, :qty, "
                       ":rate, :wrate, :down, :irate, :interest, :count, :begin, :pricec, :total, :stk)")
            .arg(QLatin1String(kItemColumns));
    QSqlQuery *p = kept(sql);
    if (!p)
        return false;
    QSqlQuery &q = *p;
    q.bindValue(QStringLiteral(":no"), textOf("Finance1", "INV_NO", i.invNo));
    q.bindValue(QStringLiteral(":pno"), textOf("Finance1", "FIN_PNO", i.productCode));
    q.bindValue(QStringLiteral(":pname"), textOf("Finance1", "FIN_PNAME", i.productName));
    q.bindValue(QStringLiteral(":a1"), textOf("Finance1", "ATTRIB", i.attrib));
    q.bindValue(QStringLiteral(":a2"), textOf("Finance1", "ATTRIB2", i.attrib2));
    q.bindValue(QStringLiteral(":warn"), textOf("Finance1", "WARN_TERM", i.warrantyTerm));
    q.bindValue(QStringLiteral(":unit"), textOf("Finance1", "FIN_UNIT", i.unit));
    q.bindValue(QStringLiteral(":cut"), textOf("Finance1", "CUT_STOCK", i.cutStock));
    q.bindValue(QStringLiteral(":price"), i.price);
    q.bindValue(QStringLiteral(":qty"), i.quantity);
    q.bindValue(QStringLiteral(":rate"), i.taxRate);
    q.bindValue(QStringLiteral(":wrate"), i.downRate);
    q.bindValue(QStringLiteral(":down"), i.down);
    q.bindValue(QStringLiteral(":irate"), i.interestRate);
    q.bindValue(QStringLiteral(":interest"), i.interest);
    // The count is bound as a double, the way readItem reads it back.
    q.bindValue(QStringLiteral(":count"), double(i.count));
    q.bindValue(QStringLiteral(":begin"), textOf("Finance1", "FIN_BEGIN", i.firstDue));
    q.bindValue(QStringLiteral(":pricec"), i.installment);
    q.bindValue(QStringLiteral(":total"), i.finTotal);
    q.bindValue(QStringLiteral(":stk"), i.stockMark);
    return exec(q);
}

namespace {

// Schedule rows go in up to this many to a statement: a statement's own cost
// is paid once for them, and at most this many texts are kept prepared.
constexpr int kScheduleRowsPerInsert = 32;

QString scheduleInsertSql(int rows)
{
    // One text per row count is built once per thread and reused.
    thread_local QHash<int, QString> texts;
    auto t = texts.constFind(rows);
    if (t == texts.constEnd())
        t = texts.insert(rows, Data::Sql::rowsInsertSql(QStringLiteral("finance2"),
                                                        QStringLiteral("FIN_NO, FIN_COUNT, FIN_PRICE, FIN_DATE"), 4, rows));
    return *t;
}

} // namespace

bool ContractRepository::insertSchedule(const QString &number, const QList<ScheduleEntry> &schedule)
{
    // A filed number and a checked date: both fit their fields.
    static const int dateWidth = fieldWidth("finance2", "FIN_DATE");
    // Rows go out in batches: 70 rows make statements of 32, 32 and 6, so over many saves at most
    // 32 different texts are prepared.
    for (qsizetype from = 0; from < schedule.size(); from += kScheduleRowsPerInsert) {
        const int rows = int(std::min<qsizetype>(kScheduleRowsPerInsert, schedule.size() - from));
        QSqlQuery *q = kept(scheduleInsertSql(rows));
        if (!q)
            return false;
        for (int r = 0; r < rows; ++r) {
            const ScheduleRow &row = schedule[from + r].row;
            // The contract number is bound as given, and only the due date goes through fitted().
            q->bindValue(Data::Sql::rowValue(r, 0), number);
            q->bindValue(Data::Sql::rowValue(r, 1), row.number);
            q->bindValue(Data::Sql::rowValue(r, 2), row.amount);
            q->bindValue(Data::Sql::rowValue(r, 3), fitted(dateWidth, row.dueDate));
        }
        if (!exec(*q))
            return false;
    }
    return true;
}

namespace {

// A contract lowers on hand as a sale line does: the item of a stock-tracked
// product, filed with the hire-purchase mark.
bool lowersStock(const ContractItem &item)
{
    // All three must hold: the product is marked "1" for stock, the item has the hire-purchase
    // mark 5 and the quantity is above zero.
    return item.cutStock == QLatin1String("1") && item.stockMark == HirePurchaseStockMark && item.quantity > 0;
}

} // namespace

// What a save reads before it writes, in one statement under the head's
// and the product's locks: the highest number given under the head, the
// customer as the register holds it now, whether the product exists, and
// its on hand before this contract.
struct ContractRepository::Filing
{
    // The highest number under the head, or nullopt when none is given yet.
    std::optional<QString> last;
    // Set only when the code names a customer the register holds.
    std::optional<Documents::PartyRecord> customer;  // name, card and birth date
    bool product = false;
    // On hand of the product as the stock rule reads it before this contract is filed.
    double onHand = 0;
};

bool ContractRepository::readFiling(const QString &head, const Contract &contract, Filing *out)
{
    *out = Filing{};
    // The numbering read of lastIssued(), the registers' on-hand rule for
    // one code, and the customer and product reads; values bound in the
    // order they appear.
    static const QString sql =
        QStringLiteral("SELECT (SELECT max(n) FROM (SELECT max(INV_NO) AS n FROM Invoice WHERE INV_NO >= ? AND INV_NO < ? "
                       "UNION ALL SELECT max(CANC_NO) AS n FROM Cancel WHERE CANC_NO >= ? AND CANC_NO < ?) u), "
                       "c.CUST_NO, c.CUST_NAME, c.CUST_CARD, c.CUST_BIRTH, "
                       "(SELECT count(*) FROM Product WHERE PRO_NO = s.CODE), s.ON_HAND FROM (")
        + Registers::StockStore::onHandEachSql(1) + QStringLiteral(") s LEFT JOIN Customer c ON c.CUST_NO = ?");
    QSqlQuery *q = kept(sql);
    if (!q)
        return false;
    const QString end = Documents::headUpperBound(head);
    const QString &customer = contract.header.custNo;
    const QString &product = contract.item.productCode;
    // Bound by position in the order of the placeholders: the numbering range twice, then the
    // product code for the on-hand query, then the customer code for the join.
    q->bindValue(0, head);
    q->bindValue(1, end);
    q->bindValue(2, head);
    q->bindValue(3, end);
    q->bindValue(4, product);
    q->bindValue(5, customer);
    if (!exec(*q))
        return false;
    // The on-hand query is expected to give one row for the code; no row at all is reported as an
    // error naming the head.
    if (!q->next()) {
        q->finish();
        m_error = QStringLiteral("no row read for %1").arg(head);
        return false;
    }
    if (!q->value(0).isNull() && !q->value(0).toString().isEmpty())
        out->last = q->value(0).toString();
    // As findCustomer(): a longer text names no customer, and an empty
    // product code no product.
    if (!q->value(1).isNull() && !customer.isEmpty() && customer.size() <= 5) {
        Documents::PartyRecord p;
        p.code = q->value(1).toString();
        p.name = q->value(2).toString();
        p.card = q->value(3).toString();
        p.birth = q->value(4).toString();
        out->customer = p;
    }
    // The product counts as present only with a non-empty code and at least one Product row under
    // it.
    out->product = !product.isEmpty() && q->value(5).toInt() > 0;
    out->onHand = q->value(6).toDouble();
    q->finish();
    return true;
}

ContractSaveResult ContractRepository::save(const QString &head, const Contract &contract,
                                    const std::optional<QString> &firstNumber)
{
    ContractSaveResult r;
    Data::Transaction tx(m_db, m_engine);
    // A busy database is worth a few more tries within the same save; a
    // server that is gone is not: each try would wait for it again.
    bool begun = false;
    // Up to five tries; after the first, a try is made only while the connection is still open.
    for (int attempt = 0; attempt < 5 && !begun && (attempt == 0 || m_db.isOpen()); ++attempt)
        begun = tx.begin(&r.error, head);
    if (!begun)
        return r;
    // The key sale documents take for the product, so that a contract and
    // a sale cannot both take the last units.
    if (lowersStock(contract.item) && !tx.lock({QStringLiteral("stock:") + contract.item.productCode}, &r.error))
        return r;

    Filing filing;
    if (!readFiling(head, contract, &filing)) {
        r.error = m_error;
        return r;
    }
    // Ok gives the next number; AskFirst with a first number starts the sequence from the part
    // after the head; AskFirst without one returns NeedFirstNumber so the caller can ask for it;
    // any other status returns NumberingFailed.
    const Documents::NextNumber next = Documents::nextNumber(head, filing.last);
    QString number;
    if (next.status == Documents::NextNumberStatus::Ok) {
        number = next.number;
    } else if (next.status == Documents::NextNumberStatus::AskFirst && firstNumber) {
        const Documents::FirstSequence first = Documents::firstSequence(head, firstNumber->mid(head.size()));
        // The first number must also begin with the head, or numbering fails.
        if (!first.number || !firstNumber->startsWith(head)) {
            r.status = SaveStatus::NumberingFailed;
            return r;
        }
        number = *first.number;
    } else {
        r.status = next.status == Documents::NextNumberStatus::AskFirst ? SaveStatus::NeedFirstNumber
                                                                       : SaveStatus::NumberingFailed;
        return r;
    }

    ContractHeader h = contract.header;
    // The customer and product checks return before any row is written.
    if (!filing.customer) {
        r.status = SaveStatus::CustomerMissing;
        return r;
    }
    // What is filed under the code is what the register holds for it now.
    h.custName = filing.customer->name;
    h.custCard = filing.customer->card;
    h.custBirth = filing.customer->birth;
    if (!filing.product) {
        r.status = SaveStatus::ProductMissing;
        return r;
    }
    // Under the product's lock nothing else changes its on hand before this
    // contract is committed: what it leaves is what was read less the item.
    const ContractItem &taken = contract.item;
    // With 2 on hand and 3 wanted the remainder is -1, so the save stops with a shortfall of
    // available 2 and wanted 3.
    if (lowersStock(taken) && Text::compareUnits(filing.onHand - taken.quantity, 0) < 0) {
        Documents::StockShortfall s;
        s.code = taken.productCode;
        s.name = taken.productName;
        s.available = filing.onHand;
        s.wanted = taken.quantity;
        r.status = SaveStatus::NotEnoughStock;
        r.shortfall = s;
        return r;
    }

    h.invNo = number;
    ContractItem item = contract.item;
    item.invNo = number;
    // Header, item and schedule go in under the same number; if any insert fails, the save returns
    // with m_error and nothing is committed.
    if (!insertHeader(h) || !insertItem(item) || !insertSchedule(number, contract.schedule)) {
        r.error = m_error;
        return r;
    }
    if (!tx.commit(&r.error))
        return r;
    r.status = SaveStatus::Saved;
    // The number is only set on a save that reached Saved.
    r.number = number;
    return r;
}

DeleteStatus ContractRepository::remove(const QString &number, const QString &today)
{
    Data::Transaction tx(m_db, m_engine);
    // The transaction is begun under the number's head.
    if (!tx.begin(&m_error, number.left(Documents::headLength)))
        return DeleteStatus::Failed;
    // Rows locked until the end, so no receipt is issued between the check
    // and the delete.
    QSqlQuery s = query();
    s.setForwardOnly(true);
    // Postgres locks the schedule rows with FOR UPDATE; other engines run the read without the
    // suffix.
    prepare(s, QStringLiteral("SELECT TAX_NO FROM finance2 WHERE FIN_NO = :no%1")
                  .arg(m_engine == Data::Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    s.bindValue(QStringLiteral(":no"), number);
    if (!exec(s))
        return DeleteStatus::Failed;
    // One non-blank receipt number stops the delete before anything is removed.
    while (s.next())
        if (!s.value(0).toString().trimmed().isEmpty())
            return DeleteStatus::ReceiptsIssued;
    for (const char *sql : {"DELETE FROM Finance1 WHERE INV_NO = :no", "DELETE FROM finance2 WHERE FIN_NO = :no"}) {
        QSqlQuery d = query();
        prepare(d, QString::fromLatin1(sql));
        d.bindValue(QStringLiteral(":no"), number);
        if (!exec(d))
            return DeleteStatus::Failed;
    }
    // The number stays on record, as a voided receipt's does: a signed
    // contract and the receipts cancelled under it keep naming this one.
    QSqlQuery c = query();
    // The Cancel row is copied from the Invoice row, so this insert must run before the header is
    // deleted; CANC_CODE takes the first ten characters of CUST_NO.
    prepare(c, QStringLiteral("INSERT INTO Cancel (CANC_NO, CANC_DATE, INV_NO, INV_DATE, CANC_CODE, CANC_NAME) "
                             "SELECT INV_NO, :today, INV_NO, INV_DATE, substr(CUST_NO, 1, 10), :amount FROM Invoice "
                             "WHERE INV_NO = :no"));
    std::optional<Contract> shown;
    // The header is still there, so load() finds the sum total; without a header the amount is 0.
    if (!load(number, &shown))
        return DeleteStatus::Failed;
    const double amount = shown ? shown->header.sumTotal : 0;
    c.bindValue(QStringLiteral(":today"), textOf("Cancel", "CANC_DATE", today));
    // The amount is written as text with two decimals, for example 10700 becomes "10700.00".
    c.bindValue(QStringLiteral(":amount"), textOf("Cancel", "CANC_NAME", QString::number(amount, 'f', 2)));
    c.bindValue(QStringLiteral(":no"), number);
    if (!exec(c))
        return DeleteStatus::Failed;
    QSqlQuery h = query();
    prepare(h, QStringLiteral("DELETE FROM Invoice WHERE INV_NO = :no"));
    h.bindValue(QStringLiteral(":no"), number);
    // Exactly one header row must go; any other count fails without a commit.
    if (!exec(h) || h.numRowsAffected() != 1)
        return DeleteStatus::Failed;
    return tx.commit(&m_error) ? DeleteStatus::Deleted : DeleteStatus::Failed;
}

} // namespace HirePurchase
