/*
 * Reads and writes sales documents, each a header row plus line rows in the tables a ModeInfo
 * names, along with the party, product, salesperson and settings lookups the document window
 * needs. Statements go through query() or kept(), then prepare() and exec(): these reopen a lost
 * connection, wrap each call in a StatementLimit and leave the last error text in m_error, and
 * exec also records whether a failure broke a unique key. Every number lookup searches one head's
 * index range, ordered by INV_NO. save() hands new documents to saveNew, which numbers, inserts
 * and stock-checks them inside a transaction and retries with a fresh number after a unique-key
 * clash. It hands edits to saveEdit, which locks, compares the stored copy with the one first read
 * and applies each line's mark; on-hand figures that are read while nothing else writes are kept
 * in m_keptStock under the database's content stamp, so the next save can skip reading them.
 */
#include "documents/documentrepository.h"

#include "documents/numbering.h"

#include "data/connection.h"
#include "data/namecollation.h"
#include "data/sql.h"
#include "data/statementlimit.h"
#include "data/transaction.h"
#include "registers/stockstore.h"
#include "text/documentmoney.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace Documents {
namespace {

// Column order is the contract with readHeader, which reads these 21 columns by position 0 to 20,
// and with insertHeader's 21 placeholders, which follow the same order.
const char kHeaderColumns[] =
    "INV_NO, INV_TYPE, INV_DATE, DUE_DATE, CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, SALE_NO, SALE_NAME, "
    "REF_ORDER, CUST_CRE, P_BILL, TAX_RATE, CUST_DISC, TOTAL, TAX, DISCOUNT, SUM_TOTAL, FG_OK, FG_BILL";
// AUTO comes first, at index 0, and STK_POST is at index 15, matching readLine's indices. Inserts
// use kLineInsertColumns, which leaves AUTO out.
const char kLineColumns[] =
    "AUTO, INV_NO, PRO_NO, PRO_NAME, ATTRIB, ATTRIB2, PRO_UNIT, WARN_DATE, CUT_STOCK, PRO_QTY, UNIT_PRICE, "
    "DISCOUNT, PRICE, TAX_RATE, EARN, STK_POST";
// readParty reads these 12 columns by position, and insertParty's placeholders follow the same
// order. CUST_ADD4 is the column that fills PartyRecord::province.
const char kPartyColumns[] =
    "CUST_NO, CUST_NAME, CUST_CARD, CUST_BIRTH, CUST_GROUP, CUST_CRE, CUST_ADD1, CUST_ADD2, CUST_ADD4, "
    "CUST_ZIP, CUST_TEL, CUST_FAX";
// Columns 7 to 11 (PRO_SPRICE through PRO_SP5) become the five sellPrices, and PRO_TOTAL at 13
// becomes carried.
const char kProductColumns[] =
    "PRO_NO, PRO_NAME, ATTRIB, PRO_UNIT, WARN_TERM, CUT_STOCK, PRO_BPRICE, PRO_SPRICE, PRO_SP2, PRO_SP3, "
    "PRO_SP4, PRO_SP5, TAX_RATE, PRO_TOTAL";

// A NULL column reads as an empty string here and as 0 in number(), so neither can tell NULL from
// a stored empty value.
QString text(const QSqlQuery &q, int i) { return q.value(i).toString(); }
double number(const QSqlQuery &q, int i) { return q.value(i).toDouble(); }
// Keeps SQL NULL apart from zero, for columns such as STK_POST and the extra sell prices where
// having no value means something different.
std::optional<double> optionalNumber(const QSqlQuery &q, int i)
{
    const QVariant v = q.value(i);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}
// An empty optional binds as a null QVariant typed as double. The statement then writes SQL NULL
// into a numeric column, not a text or an untyped null.
QVariant nullable(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)); }

// Expects a row selected with kHeaderColumns in that order. A different column list would shift
// every field.
HeaderValues readHeader(const QSqlQuery &q)
{
    HeaderValues h;
    h.invNo = text(q, 0);
    h.invType = text(q, 1);
    h.invDate = text(q, 2);
    h.dueDate = text(q, 3);
    h.custNo = text(q, 4);
    h.custName = text(q, 5);
    h.custCard = text(q, 6);
    h.custBirth = text(q, 7);
    h.saleNo = text(q, 8);
    h.saleName = text(q, 9);
    h.refOrder = text(q, 10);
    h.custCre = text(q, 11);
    h.pBill = text(q, 12);
    h.taxRate = number(q, 13);
    h.custDisc = number(q, 14);
    h.total = number(q, 15);
    h.tax = number(q, 16);
    h.discount = number(q, 17);
    h.sumTotal = number(q, 18);
    h.fgOk = q.value(19).toInt();
    h.fgBill = q.value(20).toInt();
    return h;
}

LineValues readLine(const QSqlQuery &q)
{
    LineValues l;
    l.autoId = q.value(0).toLongLong();
    l.invNo = text(q, 1);
    l.proNo = text(q, 2);
    l.proName = text(q, 3);
    l.attrib = text(q, 4);
    l.attrib2 = text(q, 5);
    l.proUnit = text(q, 6);
    l.warnDate = text(q, 7);
    l.cutStock = text(q, 8);
    l.proQty = number(q, 9);
    l.unitPrice = number(q, 10);
    l.discount = number(q, 11);
    l.price = number(q, 12);
    l.taxRate = number(q, 13);
    l.earn = number(q, 14);
    l.stkPost = optionalNumber(q, 15);
    return l;
}

PartyRecord readParty(const QSqlQuery &q)
{
    PartyRecord p;
    p.code = text(q, 0);
    p.name = text(q, 1);
    p.card = text(q, 2);
    p.birth = text(q, 3);
    p.group = text(q, 4);
    p.credit = text(q, 5);
    p.address1 = text(q, 6);
    p.address2 = text(q, 7);
    p.province = text(q, 8);
    p.zip = text(q, 9);
    p.tel = text(q, 10);
    p.fax = text(q, 11);
    return p;
}

ProductRecord readProduct(const QSqlQuery &q)
{
    ProductRecord p;
    p.code = text(q, 0);
    p.name = text(q, 1);
    p.attrib = text(q, 2);
    p.unit = text(q, 3);
    p.warrantyTerm = text(q, 4);
    p.cutStock = text(q, 5);
    p.buyPrice = number(q, 6);
    // Indices 7 to 11 fill sellPrices[0] to [4]. A NULL price stays empty instead of reading as 0.
    for (int i = 0; i < 5; ++i)
        p.sellPrices[i] = optionalNumber(q, 7 + i);
    p.taxRate = number(q, 12);
    p.carried = number(q, 13);
    return p;
}

// Widths of the texts the window copies from the registers or takes typed.
// Looked up for every text bound at every save: a plain table, no QString
// made for the name.
struct FieldWidth
{
    const char *field;
    int width;
};
// A column that is not listed here passes through fit() uncut. The header numbers (TAX_RATE, TOTAL
// and the rest) are bound as numbers and never fitted.
constexpr FieldWidth kWidths[] = {
    {"INV_NO", 11}, {"INV_TYPE", 1}, {"INV_DATE", 10}, {"DUE_DATE", 10}, {"CUST_NO", 5},
    {"CUST_NAME", 100}, {"CUST_CARD", 13}, {"CUST_BIRTH", 10}, {"SALE_NO", 13}, {"SALE_NAME", 50},
    {"REF_ORDER", 20}, {"CUST_CRE", 6}, {"P_BILL", 11}, {"PRO_NO", 15}, {"PRO_NAME", 50},
    {"ATTRIB", 40}, {"ATTRIB2", 40}, {"PRO_UNIT", 10}, {"WARN_DATE", 10}, {"CUT_STOCK", 1},
    {"CUST_GROUP", 1}, {"CUST_ADD1", 80}, {"CUST_ADD2", 80}, {"CUST_ADD4", 80}, {"CUST_ZIP", 5},
    {"CUST_TEL", 25}, {"CUST_FAX", 25}};

// A width of 0 or less leaves the text as it is. For example, with width 5, "123456" becomes
// "12345" and "1234" is unchanged.
QString fitTo(int width, const QString &value)
{
    return width > 0 && value.size() > width ? value.left(width) : value;
}

// Linear scan with a C-string compare over the 27 entries. The first matching name wins, and an
// unknown name returns the value untouched.
QString fit(const char *field, const QString &value)
{
    for (const FieldWidth &w : kWidths)
        if (qstrcmp(w.field, field) == 0)
            return fitTo(w.width, value);
    return value;
}

// Exact comparison with no tolerance: any difference between the stored figure and the one first
// read counts as a change.
bool sameNumber(double a, double b) { return a == b; }

// Used by saveEdit to tell whether another workstation touched the header. The fields compared are
// the stored ones read back by readHeader.
bool sameStored(const HeaderValues &a, const HeaderValues &b)
{
    return a.invNo == b.invNo && a.invType == b.invType && a.invDate == b.invDate && a.dueDate == b.dueDate
        && a.custNo == b.custNo && a.custName == b.custName && a.saleNo == b.saleNo && a.saleName == b.saleName
        && a.refOrder == b.refOrder && a.custCre == b.custCre && a.pBill == b.pBill && a.fgOk == b.fgOk
        && a.fgBill == b.fgBill && sameNumber(a.total, b.total) && sameNumber(a.sumTotal, b.sumTotal)
        && sameNumber(a.tax, b.tax) && sameNumber(a.discount, b.discount) && sameNumber(a.custDisc, b.custDisc)
        && sameNumber(a.taxRate, b.taxRate);
}

} // namespace

// Public counterpart of fit() that takes the column name as a QString. The first parameter is
// ignored, and unknown names return the value uncut.
QString fitField(const QString &, const QString &field, const QString &value)
{
    for (const FieldWidth &w : kWidths)
        if (field == QLatin1String(w.field))
            return fitTo(w.width, value);
    return value;
}

// m_postgres caches the engine test used by exec and readStored. m_kept holds the prepared
// statements reused through kept(), all on the same database handle.
DocumentRepository::DocumentRepository(const QSqlDatabase &db, Data::Engine engine)
    : m_db(db), m_engine(engine), m_postgres(engine == Data::Engine::Postgres), m_kept(db)
{
}

DocumentRepository::~DocumentRepository() = default;

QSqlQuery DocumentRepository::query()
{
    // Outside a save a dropped connection is opened again; inside one the
    // statement fails and the save reports it.
    Data::Connection::reopenIfLost(m_db, nullptr);
    return QSqlQuery(m_db);
}

// Returns the statement kept for this exact SQL text, preparing it the first time. Callers treat a
// null result as failure and leave the error text in m_error.
QSqlQuery *DocumentRepository::kept(const QString &sql)
{
    Data::Connection::reopenIfLost(m_db, nullptr);
    // The SQL text is the key, so two texts that differ only in a table name or in the number of
    // rows are kept as separate statements.
    return m_kept.get(sql, &m_error);
}

bool DocumentRepository::prepare(QSqlQuery &q, const QString &sql)
{
    // PostgreSQL prepares on the server: it waits for an answer as exec does.
    const Data::StatementLimit limit(m_db);
    return q.prepare(sql);
}

// On failure, stores the error text and sets m_uniqueViolation from the driver's native code.
// Success does not clear the flag, so saveNew resets it at the start of each attempt.
bool DocumentRepository::exec(QSqlQuery &q)
{
    const Data::StatementLimit limit(m_db);
    if (q.exec())
        return true;
    const QSqlError e = q.lastError();
    m_error = e.text();
    const QString code = e.nativeErrorCode();
    // The flag is true for one of the three listed codes, or for code 19 when the engine is not
    // PostgreSQL and the message mentions UNIQUE. saveNew retries only when the flag is true.
    m_uniqueViolation = code == QLatin1String("23505") || code == QLatin1String("2067") || code == QLatin1String("1555")
        || (!m_postgres && code == QLatin1String("19") && m_error.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive));
    return false;
}

// Reads the first column of the first row: nullopt when there is no row or the value is NULL, and
// the text otherwise. Returns false only when exec fails.
bool DocumentRepository::oneText(QSqlQuery &q, std::optional<QString> *out)
{
    if (!exec(q))
        return false;
    *out = std::nullopt;
    if (q.next() && !q.value(0).isNull())
        *out = q.value(0).toString();
    // A kept statement must not hold its read open.
    q.finish();
    return true;
}

// Numbers under a head form one index range: [head, head + U+FFFF).
#define HEAD_RANGE " INV_NO >= :head AND INV_NO < :headEnd "

// Uses the lowest number under the head as the test, so one indexed row read answers the question.
bool DocumentRepository::hasDocuments(const ModeInfo &mode, const QString &head, bool *out)
{
    std::optional<QString> n;
    if (!firstNumber(mode, head, &n))
        return false;
    *out = n.has_value();
    return true;
}

// Highest number under the head, in INV_NO order. The range bounds from headUpperBound keep the
// search to this head's numbers. For example, head "IV" covers "IV0001" but not "IW0001".
bool DocumentRepository::lastNumber(const ModeInfo &mode, const QString &head, std::optional<QString> *out)
{
    // Every new document's numbering asks it.
    QSqlQuery *q = kept(QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "ORDER BY INV_NO DESC LIMIT 1")
                            .arg(mode.headerTable));
    // kept() has already put its error into m_error, so the caller can report it.
    if (!q)
        return false;
    q->bindValue(QStringLiteral(":head"), head);
    q->bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    return oneText(*q, out);
}

// Lowest number under the head, with the same range as lastNumber but in ascending order.
bool DocumentRepository::firstNumber(const ModeInfo &mode, const QString &head, std::optional<QString> *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "ORDER BY INV_NO LIMIT 1").arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    return oneText(q, out);
}

// Same search as nearestAtOrAfter, but it builds the query on m_db directly, so there is no
// reopenIfLost and no StatementLimit around the prepare. exec still applies one.
bool DocumentRepository::numberAtOrAfter(const ModeInfo &mode, const QString &head, const QString &text,
                                         std::optional<QString> *out)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "AND INV_NO >= :from ORDER BY INV_NO LIMIT 1")
                  .arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    q.bindValue(QStringLiteral(":from"), text);
    return oneText(q, out);
}

// Strictly greater than number: steps forward one document in the head, and gives nullopt at the
// end.
bool DocumentRepository::nextAfter(const ModeInfo &mode, const QString &head, const QString &number,
                                   std::optional<QString> *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "AND INV_NO > :no ORDER BY INV_NO LIMIT 1")
                  .arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    q.bindValue(QStringLiteral(":no"), number);
    return oneText(q, out);
}

// Strictly less than number, in descending order with a limit of one: the document just before, or
// nullopt at the start.
bool DocumentRepository::priorBefore(const ModeInfo &mode, const QString &head, const QString &number,
                                     std::optional<QString> *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "AND INV_NO < :no ORDER BY INV_NO DESC LIMIT 1")
                  .arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    q.bindValue(QStringLiteral(":no"), number);
    return oneText(q, out);
}

// Lets a typed partial number land on the first stored number that sorts at or after it within the
// head.
bool DocumentRepository::nearestAtOrAfter(const ModeInfo &mode, const QString &head, const QString &text,
                                          std::optional<QString> *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT INV_NO FROM %1 WHERE" HEAD_RANGE "AND INV_NO >= :no ORDER BY INV_NO LIMIT 1")
                  .arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    q.bindValue(QStringLiteral(":no"), text);
    return oneText(q, out);
}

// Reads the header and then its lines. A missing header returns true with out left as nullopt,
// which is how saveEdit detects a removed document.
bool DocumentRepository::readStored(const ModeInfo &mode, const QString &number, bool forUpdate,
                                    std::optional<Document> *out)
{
    *out = std::nullopt;
    QSqlQuery h = query();
    h.setForwardOnly(true);
    // On PostgreSQL, forUpdate adds FOR UPDATE, which locks the header row until the caller's
    // transaction ends. Other engines get the plain select.
    prepare(h, QStringLiteral("SELECT %1 FROM %2 WHERE INV_NO = :no%3")
                  .arg(QLatin1String(kHeaderColumns), mode.headerTable,
                       forUpdate && m_postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    h.bindValue(QStringLiteral(":no"), number);
    if (!exec(h))
        return false;
    if (!h.next())
        return true;
    const HeaderValues header = readHeader(h);
    QSqlQuery l = query();
    l.setForwardOnly(true);
    // Lines come back in AUTO order. saveEdit compares them by position with the lines first read,
    // so both reads must use the same order.
    prepare(l, QStringLiteral("SELECT %1 FROM %2 WHERE INV_NO = :no ORDER BY AUTO").arg(QLatin1String(kLineColumns), mode.lineTable));
    l.bindValue(QStringLiteral(":no"), number);
    if (!exec(l))
        return false;
    QList<LineValues> lines;
    while (l.next())
        lines.append(readLine(l));
    *out = Document::fromStored(header, lines);
    return true;
}

// Plain read with no row lock, for showing a document.
bool DocumentRepository::load(const ModeInfo &mode, const QString &number, std::optional<Document> *out)
{
    return readStored(mode, number, false, out);
}

// The three columns fill the search list in INV_NO order, which is the order documentRowOf counts
// in.
bool DocumentRepository::fillSearchModel(QSqlQueryModel &model, const ModeInfo &mode, const QString &head)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT INV_NO, INV_DATE, CUST_NAME FROM %1 WHERE" HEAD_RANGE "ORDER BY INV_NO")
                  .arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    if (!exec(q))
        return false;
    // The query, already executed, is moved into the model, which reads its rows from there.
    return Data::Sql::fillModel(model, std::move(q), &m_error);
}

// Counts numbers under the head that sort before text, which is the zero-based row of the first
// number at or after text in fillSearchModel's list. For example, with A1, A2 and A5 stored and
// text A3, the count is 2, the row of A5.
bool DocumentRepository::documentRowOf(const ModeInfo &mode, const QString &head, const QString &text, int *row)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT count(*) FROM %1 WHERE" HEAD_RANGE "AND INV_NO < :t").arg(mode.headerTable));
    q.bindValue(QStringLiteral(":head"), head);
    q.bindValue(QStringLiteral(":headEnd"), headUpperBound(head));
    q.bindValue(QStringLiteral(":t"), text);
    if (!exec(q) || !q.next())
        return false;
    *row = q.value(0).toInt();
    return true;
}

bool DocumentRepository::findParty(const ModeInfo &mode, const QString &code, std::optional<PartyRecord> *out)
{
    *out = std::nullopt;
    // A longer text names no party: never cut it into another code.
    if (code.isEmpty() || code.size() > 5)
        return true;
    // Asked at every code typed and every contract filed.
    QSqlQuery *q = kept(QStringLiteral("SELECT %1 FROM %2 WHERE CUST_NO = :code").arg(QLatin1String(kPartyColumns), mode.partyTable));
    if (!q)
        return false;
    q->bindValue(QStringLiteral(":code"), code);
    if (!exec(*q))
        return false;
    if (q->next())
        *out = readParty(*q);
    q->finish();
    return true;
}

// Highest party code in CUST_NO order, or an empty string when the table has no rows.
bool DocumentRepository::lastPartyCode(const ModeInfo &mode, QString *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT CUST_NO FROM %1 ORDER BY CUST_NO DESC LIMIT 1").arg(mode.partyTable));
    if (!exec(q))
        return false;
    *out = q.next() ? q.value(0).toString() : QString();
    return true;
}

// Each text is cut to its column width by fit(). A code that already exists makes exec fail, and
// m_uniqueViolation may be set.
bool DocumentRepository::insertParty(const ModeInfo &mode, const PartyRecord &p)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (:no, :name, :card, :birth, :grp, :cre, :a1, :a2, :a4, :zip, :tel, :fax)")
                  .arg(mode.partyTable, QLatin1String(kPartyColumns)));
    q.bindValue(QStringLiteral(":no"), fit("CUST_NO", p.code));
    q.bindValue(QStringLiteral(":name"), fit("CUST_NAME", p.name));
    q.bindValue(QStringLiteral(":card"), fit("CUST_CARD", p.card));
    q.bindValue(QStringLiteral(":birth"), fit("CUST_BIRTH", p.birth));
    q.bindValue(QStringLiteral(":grp"), fit("CUST_GROUP", p.group));
    q.bindValue(QStringLiteral(":cre"), fit("CUST_CRE", p.credit));
    q.bindValue(QStringLiteral(":a1"), fit("CUST_ADD1", p.address1));
    q.bindValue(QStringLiteral(":a2"), fit("CUST_ADD2", p.address2));
    q.bindValue(QStringLiteral(":a4"), fit("CUST_ADD4", p.province));
    q.bindValue(QStringLiteral(":zip"), fit("CUST_ZIP", p.zip));
    q.bindValue(QStringLiteral(":tel"), fit("CUST_TEL", p.tel));
    q.bindValue(QStringLiteral(":fax"), fit("CUST_FAX", p.fax));
    return exec(q);
}

// By name, rows sort by the collation expression from Data::nameOrder, with CUST_NO as a tie-break
// so parties with the same name keep a fixed order.
bool DocumentRepository::fillPartyModel(QSqlQueryModel &model, const ModeInfo &mode, bool byName)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT CUST_NO, CUST_NAME, CUST_ADD1, CUST_CARD FROM %1 ORDER BY %2")
                  .arg(mode.partyTable, byName ? Data::nameOrder(m_db, QStringLiteral("CUST_NAME")) + QStringLiteral(", CUST_NO")
                                       : QStringLiteral("CUST_NO")));
    if (!exec(q))
        return false;
    return Data::Sql::fillModel(model, std::move(q), &m_error);
}

// Counts rows strictly before text using the same expression the list sorts by. Rows equal to text
// are not counted, so the result is the first such row.
bool DocumentRepository::partyRowOf(const ModeInfo &mode, bool byName, const QString &text, int *row)
{
    QSqlQuery q = query();
    // Counted in the list's own order, or the row found is not the one shown.
    prepare(q, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 < :t")
                  .arg(mode.partyTable, byName ? Data::nameOrder(m_db, QStringLiteral("CUST_NAME")) : QStringLiteral("CUST_NO")));
    q.bindValue(QStringLiteral(":t"), text);
    if (!exec(q) || !q.next())
        return false;
    *row = q.value(0).toInt();
    return true;
}

// The list is cleared only after exec succeeds, so on failure the caller's previous list is kept.
bool DocumentRepository::salespeople(QList<SalespersonRecord> *out)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT SALE_NO, SALE_NAME FROM Sale ORDER BY SALE_NO"));
    if (!exec(q))
        return false;
    out->clear();
    while (q.next())
        out->append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

// An empty key finds nothing without querying. A name can match several products, and ORDER BY
// PRO_NO LIMIT 1 picks the one with the lowest code.
bool DocumentRepository::findProduct(const QString &key, bool byName, std::optional<ProductRecord> *out)
{
    *out = std::nullopt;
    if (key.isEmpty())
        return true;
    // byName gives two different texts, so each search kind keeps its own prepared statement.
    QSqlQuery *q = kept(QStringLiteral("SELECT %1 FROM Product WHERE %2 = :k ORDER BY PRO_NO LIMIT 1")
                            .arg(QLatin1String(kProductColumns), byName ? "PRO_NAME" : "PRO_NO"));
    if (!q)
        return false;
    q->bindValue(QStringLiteral(":k"), key);
    if (!exec(*q))
        return false;
    if (q->next())
        *out = readProduct(*q);
    q->finish();
    return true;
}

// Same ordering scheme as fillPartyModel, with PRO_NO as the tie-break for equal names.
bool DocumentRepository::fillProductModel(QSqlQueryModel &model, bool byName)
{
    QSqlQuery q = query();
    prepare(q, QStringLiteral("SELECT PRO_NO, PRO_NAME FROM Product ORDER BY %1")
                  .arg(byName ? Data::nameOrder(m_db, QStringLiteral("PRO_NAME")) + QStringLiteral(", PRO_NO")
                         : QStringLiteral("PRO_NO")));
    if (!exec(q))
        return false;
    return Data::Sql::fillModel(model, std::move(q), &m_error);
}

// productRowOf counts in the same order fillProductModel lists, so the row it returns is the one
// on screen.
bool DocumentRepository::productRowOf(bool byName, const QString &text, int *row)
{
    QSqlQuery q = query();
    // Counted in the list's own order, as for parties.
    prepare(q, QStringLiteral("SELECT count(*) FROM Product WHERE %1 < :t")
                  .arg(byName ? Data::nameOrder(m_db, QStringLiteral("PRO_NAME")) : QStringLiteral("PRO_NO")));
    q.bindValue(QStringLiteral(":t"), text);
    if (!exec(q) || !q.next())
        return false;
    *row = q.value(0).toInt();
    return true;
}

bool DocumentRepository::onHand(const QString &code, double *out)
{
    // The registers own the on-hand rule; the window must agree with them.
    const Data::StatementLimit limit(m_db);
    // A stamp taken before and after the read shows whether anything wrote in between. Without a
    // stamp on either side, the figure is only returned.
    const auto before = Data::RowCursor::contentStamp(m_db);
    // StockStore(m_db).onHand supplies the figure; on failure it leaves its error in m_error.
    const std::optional<double> value = Registers::StockStore(m_db).onHand(code, &m_error);
    if (!value)
        return false;
    *out = *value;
    // A figure read while nothing was written is kept as a save's would be:
    // the sale saved after its lines were entered need not sum them again.
    const auto after = Data::RowCursor::contentStamp(m_db);
    // A figure that changed under the read is still returned but not kept, so a later save reads
    // it afresh.
    if (!before || !after || *before != *after)
        return true;
    // Figures kept under an older stamp are dropped and a new set starts under this one.
    if (!m_keptStock || m_keptStock->stamp != *after)
        m_keptStock = KeptStock{*after, {}};
    // Kept in the units Text::heldOf gives, which are the same units checkStock compares and
    // keepStock stores.
    m_keptStock->units.insert(code, Text::heldOf(*value).units());
    return true;
}

// out starts from default settings, so a missing row in either table leaves those fields at their
// defaults. The first failing query returns false.
bool DocumentRepository::readSettings(WindowSettings *out)
{
    *out = WindowSettings{};
    QSqlQuery s = query();
    prepare(s, QStringLiteral("SELECT PREFIX1, PREFIX2, PREFIX3, PREFIX4, LINE5, VIEW1, COM_PORT FROM Orvansys LIMIT 1"));
    if (!exec(s))
        return false;
    if (s.next()) {
        // The first four columns, PREFIX1 to PREFIX4, fill prefixes[0] to [3] in order.
        for (int i = 0; i < 4; ++i)
            out->prefixes[i] = s.value(i).toString();
        out->line5 = s.value(4).toString();
        out->view1 = s.value(5).toString();
        out->comPort = s.value(6).toString();
    }
    QSqlQuery p = query();
    prepare(p, QStringLiteral("SELECT SCALE1, SCALE2, SCALE3, SCALE4, SCALE5 FROM scale LIMIT 1"));
    if (!exec(p))
        return false;
    if (p.next())
        for (int i = 0; i < 5; ++i)
            out->scale[i] = optionalNumber(p, i);
    return true;
}

// Uses a kept statement because every new document inserts one header. INV_NO, INV_TYPE and the
// two dates are bound uncut, and the other texts are cut to their widths.
bool DocumentRepository::insertHeader(const ModeInfo &mode, const HeaderValues &h)
{
    QSqlQuery *kq = kept(QStringLiteral("INSERT INTO %1 (%2) VALUES (:no, :type, :date, :due, :cno, :cname, :card, :birth, "
                                        ":sno, :sname, :ref, :cre, :pbill, :rate, :cdisc, :total, :tax, :disc, :sum, :ok, "
                                        ":bill)")
                             .arg(mode.headerTable, QLatin1String(kHeaderColumns)));
    if (!kq)
        return false;
    QSqlQuery &q = *kq;
    q.bindValue(QStringLiteral(":no"), h.invNo);
    q.bindValue(QStringLiteral(":type"), h.invType);
    q.bindValue(QStringLiteral(":date"), h.invDate);
    q.bindValue(QStringLiteral(":due"), h.dueDate);
    q.bindValue(QStringLiteral(":cno"), fit("CUST_NO", h.custNo));
    q.bindValue(QStringLiteral(":cname"), fit("CUST_NAME", h.custName));
    q.bindValue(QStringLiteral(":card"), fit("CUST_CARD", h.custCard));
    q.bindValue(QStringLiteral(":birth"), fit("CUST_BIRTH", h.custBirth));
    q.bindValue(QStringLiteral(":sno"), fit("SALE_NO", h.saleNo));
    q.bindValue(QStringLiteral(":sname"), fit("SALE_NAME", h.saleName));
    q.bindValue(QStringLiteral(":ref"), fit("REF_ORDER", h.refOrder));
    q.bindValue(QStringLiteral(":cre"), fit("CUST_CRE", h.custCre));
    q.bindValue(QStringLiteral(":pbill"), fit("P_BILL", h.pBill));
    q.bindValue(QStringLiteral(":rate"), h.taxRate);
    q.bindValue(QStringLiteral(":cdisc"), h.custDisc);
    q.bindValue(QStringLiteral(":total"), h.total);
    q.bindValue(QStringLiteral(":tax"), h.tax);
    q.bindValue(QStringLiteral(":disc"), h.discount);
    q.bindValue(QStringLiteral(":sum"), h.sumTotal);
    q.bindValue(QStringLiteral(":ok"), h.fgOk);
    q.bindValue(QStringLiteral(":bill"), h.fgBill);
    return exec(q);
}

namespace {
// The 15 line columns without AUTO. kLineValues and the number of values bindLine binds must both
// match this count.
const char kLineInsertColumns[] = "INV_NO, PRO_NO, PRO_NAME, ATTRIB, ATTRIB2, PRO_UNIT, WARN_DATE, CUT_STOCK, "
                                  "PRO_QTY, UNIT_PRICE, DISCOUNT, PRICE, TAX_RATE, EARN, STK_POST";
constexpr int kLineValues = 15;

// The line's values in kLineInsertColumns order, each under the name
// name(i) gives.
template<typename Name>
void bindLine(QSqlQuery &q, const LineValues &l, Name name)
{
    int i = 0;
    q.bindValue(name(i++), l.invNo);
    q.bindValue(name(i++), fit("PRO_NO", l.proNo));
    q.bindValue(name(i++), fit("PRO_NAME", l.proName));
    q.bindValue(name(i++), fit("ATTRIB", l.attrib));
    q.bindValue(name(i++), fit("ATTRIB2", l.attrib2));
    q.bindValue(name(i++), fit("PRO_UNIT", l.proUnit));
    q.bindValue(name(i++), fit("WARN_DATE", l.warnDate));
    q.bindValue(name(i++), fit("CUT_STOCK", l.cutStock));
    q.bindValue(name(i++), l.proQty);
    q.bindValue(name(i++), l.unitPrice);
    q.bindValue(name(i++), l.discount);
    q.bindValue(name(i++), l.price);
    q.bindValue(name(i++), l.taxRate);
    q.bindValue(name(i++), l.earn);
    // The last value, STK_POST, binds through nullable(), so an unset posting is stored as NULL,
    // not 0.
    q.bindValue(name(i), nullable(l.stkPost));
}

// Lines go in up to this many to a statement: a statement's own cost is
// paid once for them, and a mode keeps at most this many texts prepared.
constexpr int kLinesPerInsert = 32;

// One SQL text per table and row count, built by Data::Sql::rowsInsertSql, with placeholders named
// by Data::Sql::rowValue(row, column). With rows between 1 and 32, each line table has at most 32
// texts, cached per thread.
QString lineInsertSql(const ModeInfo &mode, int rows)
{
    thread_local QHash<std::pair<QString, int>, QString> texts;
    const std::pair<QString, int> key{mode.lineTable, rows};
    auto t = texts.constFind(key);
    if (t == texts.constEnd())
        t = texts.insert(key,
                         Data::Sql::rowsInsertSql(mode.lineTable, QLatin1String(kLineInsertColumns), kLineValues, rows));
    return *t;
}
} // namespace

bool DocumentRepository::insertLines(const ModeInfo &mode, const QList<LineValues> &lines)
{
    // Lines go in 32 at a time. For example, 70 lines take three statements of 32, 32 and 6 rows.
    // An empty list runs no statement and returns true.
    for (qsizetype from = 0; from < lines.size(); from += kLinesPerInsert) {
        const int rows = int(std::min<qsizetype>(kLinesPerInsert, lines.size() - from));
        // The last, shorter chunk needs a different text, so it gets its own kept statement.
        QSqlQuery *q = kept(lineInsertSql(mode, rows));
        if (!q)
            return false;
        for (int r = 0; r < rows; ++r)
            bindLine(*q, lines[from + r], [r](int c) { return Data::Sql::rowValue(r, c); });
        // Stops at the first failing chunk. The chunks already written stay in the caller's
        // transaction, which the caller rolls back.
        if (!exec(*q))
            return false;
    }
    return true;
}

// Sets all 15 insert columns, INV_NO included, from the line's values, finding the row by its AUTO
// id. Anything other than exactly one affected row counts as failure.
bool DocumentRepository::updateLine(const ModeInfo &mode, const LineValues &l)
{
    QSqlQuery q = query();
    QStringList set;
    const QStringList columns = QString::fromLatin1(kLineInsertColumns).split(QStringLiteral(", "));
    for (int c = 0; c < columns.size(); ++c)
        set << columns[c] + QStringLiteral(" = ") + Data::Sql::rowValue(0, c);
    prepare(q, QStringLiteral("UPDATE %1 SET %2 WHERE AUTO = :id").arg(mode.lineTable, set.join(QStringLiteral(", "))));
    bindLine(q, l, [](int c) { return Data::Sql::rowValue(0, c); });
    q.bindValue(QStringLiteral(":id"), l.autoId);
    return exec(q) && q.numRowsAffected() == 1;
}

SaveResult DocumentRepository::save(const ModeInfo &mode, const QString &head, const Document &document,
                                    const std::optional<QString> &firstNumber, int maxAttempts)
{
    // A new document takes the numbering and retry path. An edit keeps its stored number and is
    // checked for conflicting changes.
    return document.isNew() ? saveNew(mode, head, document, firstNumber, maxAttempts) : saveEdit(mode, head, document);
}

// Reports Unreachable when the connection is gone and Failed otherwise, so the window can tell the
// two apart.
SaveResult DocumentRepository::failed(const QString &error) const
{
    SaveResult r;
    r.status = connectionLost() ? SaveStatus::Unreachable : SaveStatus::Failed;
    r.error = error;
    return r;
}

namespace {
// One lock name per product. Both save paths build these keys from stockProducts() and pass them
// to tx.lock, so two saves touching the same product wait on each other.
QString stockLockKey(const QString &code) { return QStringLiteral("stock:") + code; }
} // namespace

// Finds the entry for code, adding one with nothing written and no figure read when it is absent.
DocumentRepository::StockMove &DocumentRepository::moveOf(StockMoves &moves, const QString &code)
{
    // A document names a few products: a scan beats a hash.
    for (StockMove &m : moves)
        if (m.code == code)
            return m;
    moves.push_back(StockMove{code, 0, std::nullopt});
    return moves.back();
}

// Looks for a product this document takes out of stock that would be left below zero. out is set
// to the first such product. The result is false only on a database failure, and a shortfall still
// returns true.
bool DocumentRepository::checkStock(const Document &document, bool keptHeld, StockMoves &moves,
                                    std::optional<StockShortfall> *out)
{
    *out = std::nullopt;
    QStringList taken;
    QList<double> changes;
    // Only products whose change is negative are checked: stock going out. Products with stock
    // coming in cannot cause a shortfall.
    for (const QString &code : document.stockProducts()) {
        const double change = document.stockChange(code);
        if (change < 0) {
            taken << code;
            changes << change;
        }
    }
    if (taken.isEmpty())
        return true;
    QStringList unknown;
    for (const QString &code : taken) {
        StockMove &m = moveOf(moves, code);
        // keptHeld requires m_keptStock to be set; the iterator is read only in that case.
        const auto k = keptHeld ? m_keptStock->units.constFind(code) : QHash<QString, qint64>::const_iterator();
        // The kept figure is from before this save's lines, so the units they write are added. For
        // example, 30000 kept and 50000 taken gives -20000.
        if (keptHeld && k != m_keptStock->units.constEnd())
            m.after = *k + m.written;
        else
            unknown << code;
    }
    // Products with no kept figure are read in one statement with positional parameters 0 to n-1.
    if (!unknown.isEmpty()) {
        // One statement for the rest, read after this document's own lines
        // were written, so on hand already counts them. Its text for each
        // number of products, made once.
        thread_local QHash<int, QString> texts;
        // The SQL text depends only on how many products are read, so each count's text is built
        // once per thread.
        auto text = texts.constFind(int(unknown.size()));
        if (text == texts.constEnd())
            text = texts.insert(int(unknown.size()), Registers::StockStore::onHandEachSql(int(unknown.size())));
        QSqlQuery *q = kept(*text);
        if (!q)
            return false;
        for (int i = 0; i < unknown.size(); ++i)
            q->bindValue(i, unknown[i]);
        if (!exec(*q))
            return false;
        // In ten-thousandths: the sums are of doubles.
        while (q->next())
            moveOf(moves, q->value(0).toString()).after = Text::heldOf(q->value(1).toDouble()).units();
        q->finish();
    }
    for (int i = 0; i < taken.size(); ++i) {
        // A product the on-hand query returned no row for counts as zero left here, so it is not
        // reported as short.
        const qint64 left = moveOf(moves, taken[i]).after.value_or(0);
        if (left >= 0)
            continue;
        StockShortfall s;
        s.code = taken[i];
        // The name shown is the first line's product name for that code.
        for (const LineValues &l : document.lines())
            if (l.proNo == s.code && s.name.isEmpty())
                s.name = l.proName;
        // available is the figure before this document, left minus its change. For example, -2.0
        // left after taking 5 gives 3 available and 5 wanted.
        s.available = Text::Money::fromUnits(left).toDouble() - changes[i];
        s.wanted = -changes[i];
        *out = s;
        return true;
    }
    return true;
}

// Runs after a commit and keeps the figures under the stamp as it stands after that commit. With
// no stamp, nothing is kept at all.
void DocumentRepository::keepStock(bool keptHeld, const StockMoves &moves)
{
    const auto stamp = Data::RowCursor::contentStamp(m_db);
    if (!stamp) {
        m_keptStock.reset();
        return;
    }
    // Figures from before are kept only when they still held at this save. Otherwise the set
    // starts empty.
    if (!keptHeld || !m_keptStock)
        m_keptStock = KeptStock{};
    for (const StockMove &m : moves) {
        // A figure read during this save replaces the kept one, and it already counts this
        // document.
        if (m.after) {
            m_keptStock->units.insert(m.code, *m.after);
        } else if (m.written != 0) {
            // Not read: a figure kept from before moves by what was written.
            auto k = m_keptStock->units.find(m.code);
            if (k != m_keptStock->units.end())
                *k += m.written;
        }
    }
    // The new stamp ties these figures to the state just committed. Any later write moves the
    // stamp and makes saveNew drop them.
    m_keptStock->stamp = *stamp;
}

// Each attempt reads the last number, takes the next one, and inserts under it. A unique-key clash
// means another workstation took that number, so the loop tries again with a fresh number, up to
// maxAttempts times.
SaveResult DocumentRepository::saveNew(const ModeInfo &mode, const QString &head, const Document &document,
                                       const std::optional<QString> &firstNumber, int maxAttempts)
{
    SaveResult r;
    // Lock names are built once, outside the retry loop, from the document's stock products.
    QStringList stockKeys;
    for (const QString &code : document.stockProducts())
        stockKeys.append(stockLockKey(code));
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        r.attempts = attempt;
        // exec does not clear this flag, so it is reset at the start of each attempt and only this
        // attempt's failure counts.
        m_uniqueViolation = false;
        Data::Transaction tx(m_db, m_engine);
        // begin() has waited out a busy database already.
        if (!tx.begin(&r.error, head) || !tx.lock(stockKeys, &r.error)) {
            r = failed(r.error);
            r.attempts = attempt;
            return r;
        }
        std::optional<QString> last;
        // The last number is read inside the transaction, after the locks, so the number chosen
        // reflects rows committed up to then.
        if (!lastNumber(mode, head, &last)) {
            r = failed(m_error);
            r.attempts = attempt;
            return r;
        }
        QString number;
        const NextNumber next = nextNumber(head, last);
        if (next.status == NextNumberStatus::Ok) {
            number = next.number;
        } else if (next.status == NextNumberStatus::AskFirst && firstNumber) {
            number = *firstNumber;
        } else {
            r.status = next.status == NextNumberStatus::AskFirst ? SaveStatus::NeedFirstNumber : SaveStatus::NumberingFailed;
            return r;
        }
        HeaderValues h = document.header();
        h.invNo = number;
        bool ok = insertHeader(mode, h);
        StockMoves moves;
        QList<LineValues> lines;
        for (const DocumentLine &dl : document.allLines()) {
            // Deleted lines are skipped when inserting a new document.
            if (dl.mark == LineMark::Deleted)
                continue;
            LineValues l = dl.values;
            l.invNo = number;
            // lineSign gives the direction of this line's stock posting, or 0 for none. written
            // adds up each product's signed units in the units checkStock uses.
            if (const int sign = Registers::StockStore::lineSign(mode.lineTable, l.stkPost))
                moveOf(moves, l.proNo).written += sign * Text::heldOf(l.proQty).units();
            lines.append(std::move(l));
        }
        // The header insert and the line inserts both have to succeed, and a failure skips
        // everything after.
        ok = ok && insertLines(mode, lines);
        // The figures kept from the last save hold while nobody has written
        // since; the stamp does not move before this transaction commits.
        const auto stamp = Data::RowCursor::contentStamp(m_db);
        // The kept figures can be used only if the stamp still matches, meaning nothing has been
        // committed since they were kept.
        const bool keptHeld = stamp && m_keptStock && m_keptStock->stamp == *stamp;
        if (!keptHeld)
            m_keptStock.reset();
        std::optional<StockShortfall> shortfall;
        // Stock is checked after the lines are written, so any figure read here already counts
        // them.
        ok = ok && checkStock(document, keptHeld, moves, &shortfall);
        if (ok && shortfall) {
            r.status = SaveStatus::NotEnoughStock;
            r.shortfall = shortfall;
            return r;
        }
        if (!ok)
            r.error = m_error;
        else if (tx.commit(&r.error)) {
            keepStock(keptHeld, moves);
            return {SaveStatus::Saved, number, {}, attempt, {}, {}};
        }
        // Rolls back both a failed write and a failed commit before deciding whether to retry.
        tx.rollback();
        // Anything other than a unique-key clash ends the save at once. A clash goes round again
        // with a new number.
        if (!m_uniqueViolation) {
            r = failed(r.error);
            r.attempts = attempt;
            return r;
        }
    }
    // Every attempt clashed; r.error keeps the text from the last failure.
    r.status = SaveStatus::Failed;
    return r;
}

// Runs once, with no retry: the transaction locks the stock keys, reads the stored copy for
// update, and stops with Conflict if it differs from the copy first read.
SaveResult DocumentRepository::saveEdit(const ModeInfo &mode, const QString &head, const Document &document)
{
    SaveResult r;
    r.attempts = 1;
    // An edit keeps the number it was loaded under, and the header UPDATE does not change INV_NO.
    const QString number = document.originalHeader().invNo;
    QStringList stockKeys;
    for (const QString &code : document.stockProducts())
        stockKeys.append(stockLockKey(code));
    Data::Transaction tx(m_db, m_engine);
    if (!tx.begin(&r.error, head) || !tx.lock(stockKeys, &r.error))
        return failed(r.error);
    std::optional<Document> stored;
    // forUpdate locks the header row on PostgreSQL so no other save can change it before this
    // commit.
    if (!readStored(mode, number, true, &stored))
        return failed(m_error);
    // Another workstation changed or removed it since it was read.
    bool same = stored && sameStored(stored->header(), document.originalHeader());
    if (same) {
        const QList<LineValues> now = stored->lines();
        const QList<LineValues> then = document.originalLines();
        // Lines are compared by position in AUTO order. A different count, or any line that
        // differs, is a conflict.
        same = now.size() == then.size();
        for (int i = 0; same && i < now.size(); ++i)
            same = now[i] == then[i];
    }
    if (!same) {
        r.status = SaveStatus::Conflict;
        // The stored copy goes back with the Conflict status. It is empty when the document was
        // removed.
        r.stored = stored;
        return r;
    }
    const HeaderValues &h = document.header();
    QSqlQuery u = query();
    prepare(u, QStringLiteral("UPDATE %1 SET INV_DATE = :date, DUE_DATE = :due, CUST_NO = :cno, CUST_NAME = :cname, "
                             "CUST_CARD = :card, CUST_BIRTH = :birth, SALE_NO = :sno, SALE_NAME = :sname, REF_ORDER = :ref, "
                             "CUST_CRE = :cre, P_BILL = :pbill, TAX_RATE = :rate, CUST_DISC = :cdisc, TOTAL = :total, "
                             "TAX = :tax, DISCOUNT = :disc, SUM_TOTAL = :sum, FG_OK = :ok, FG_BILL = :bill WHERE INV_NO = :no")
                  .arg(mode.headerTable));
    u.bindValue(QStringLiteral(":no"), number);
    u.bindValue(QStringLiteral(":date"), h.invDate);
    u.bindValue(QStringLiteral(":due"), h.dueDate);
    u.bindValue(QStringLiteral(":cno"), fit("CUST_NO", h.custNo));
    u.bindValue(QStringLiteral(":cname"), fit("CUST_NAME", h.custName));
    u.bindValue(QStringLiteral(":card"), fit("CUST_CARD", h.custCard));
    u.bindValue(QStringLiteral(":birth"), fit("CUST_BIRTH", h.custBirth));
    u.bindValue(QStringLiteral(":sno"), fit("SALE_NO", h.saleNo));
    u.bindValue(QStringLiteral(":sname"), fit("SALE_NAME", h.saleName));
    u.bindValue(QStringLiteral(":ref"), fit("REF_ORDER", h.refOrder));
    u.bindValue(QStringLiteral(":cre"), fit("CUST_CRE", h.custCre));
    u.bindValue(QStringLiteral(":pbill"), fit("P_BILL", h.pBill));
    u.bindValue(QStringLiteral(":rate"), h.taxRate);
    u.bindValue(QStringLiteral(":cdisc"), h.custDisc);
    u.bindValue(QStringLiteral(":total"), h.total);
    u.bindValue(QStringLiteral(":tax"), h.tax);
    u.bindValue(QStringLiteral(":disc"), h.discount);
    u.bindValue(QStringLiteral(":sum"), h.sumTotal);
    u.bindValue(QStringLiteral(":ok"), h.fgOk);
    u.bindValue(QStringLiteral(":bill"), h.fgBill);
    // Exactly one header row has to change. Otherwise the loop below does nothing and the save
    // fails.
    bool ok = exec(u) && u.numRowsAffected() == 1;
    for (const DocumentLine &dl : document.allLines()) {
        if (!ok)
            break;
        LineValues l = dl.values;
        l.invNo = number;
        switch (dl.mark) {
        case LineMark::Unchanged:
            break;
        case LineMark::New:
            // Each new line is inserted through insertLines, one row per statement.
            ok = insertLines(mode, {l});
            break;
        case LineMark::Changed:
            // A changed line is updated by its AUTO id through updateLine, which also requires
            // exactly one row to change.
            ok = updateLine(mode, l);
            break;
        case LineMark::Deleted: {
            QSqlQuery d = query();
            prepare(d, QStringLiteral("DELETE FROM %1 WHERE AUTO = :id").arg(mode.lineTable));
            // Deletes by the AUTO id the line was read with, requiring exactly one row to go.
            d.bindValue(QStringLiteral(":id"), dl.original.autoId);
            ok = exec(d) && d.numRowsAffected() == 1;
            break;
        }
        }
    }
    // Lines changed in place: counted afresh, and nothing kept past this.
    m_keptStock.reset();
    std::optional<StockShortfall> shortfall;
    StockMoves moves;
    // With no kept figures and no written units, every product taken out is read after the line
    // changes, so the figures count the edited lines.
    ok = ok && checkStock(document, false, moves, &shortfall);
    if (ok && shortfall) {
        r.status = SaveStatus::NotEnoughStock;
        r.shortfall = shortfall;
        return r;
    }
    if (!ok)
        return failed(m_error);
    // A failed commit is reported like any other failure. An edit is never retried.
    if (!tx.commit(&r.error))
        return failed(r.error);
    r.status = SaveStatus::Saved;
    r.number = number;
    return r;
}

} // namespace Documents
