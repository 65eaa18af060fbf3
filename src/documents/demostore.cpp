/*
 * Fills an empty database with random demo data. One QRandomGenerator seeded from the options
 * drives every choice, so the same seed and options give the same data. registers writes
 * customers, suppliers, salespeople and products in one transaction and keeps a DemoRegisters copy
 * of what documents must quote. fillDemo then builds each document as a fresh Document, adds
 * totals and a billing key, and files it through DocumentRepository::save, the same path the
 * window uses. The in-memory on-hand figures in DemoProduct move as documents are made, so each
 * later document sees the stock left by earlier ones.
 */
#include "documents/demodata.h"

#include "documents/documentrepository.h"
#include "documents/modes.h"
#include "documents/totals.h"
#include "data/sql.h"
#include "data/transaction.h"
#include "registers/termlists.h"
#include "text/taxid.h"
#include "text/thaitext.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace Documents {
namespace {

const QStringList kFirst{"สมชาย", "สมหญิง", "วิภา", "ประเสริฐ", "กมล", "อรุณ", "สุดา", "ธนา", "ชัยวัฒน์", "นภา",
                         "พรทิพย์", "สุรชัย", "อำนาจ", "มาลี", "บุญมี", "ศิริพร"};
const QStringList kLast{"ใจดี", "ศรีสุข", "ทองดี", "มั่นคง", "รุ่งเรือง", "สุขสวัสดิ์", "แก้วมณี", "วงศ์ใหญ่",
                        "บุญประเสริฐ", "เจริญผล"};
const QStringList kShops{"ร้าน", "บริษัท", "ห้างหุ้นส่วน", "ร้านค้า", "หจก."};
const QStringList kProvinces{"กรุงเทพมหานคร", "เชียงใหม่", "ขอนแก่น", "นครราชสีมา", "ชลบุรี", "สงขลา", "ภูเก็ต",
                             "อุดรธานี"};
const QStringList kGoods{"โทรศัพท์มือถือ", "สายชาร์จ", "หูฟัง", "พัดลม", "หม้อหุงข้าว", "ตู้เย็น", "โทรทัศน์",
                         "เครื่องซักผ้า", "กระทะไฟฟ้า", "เตารีด", "ลำโพง", "แบตเตอรี่", "เมาส์", "คีย์บอร์ด",
                         "จอคอมพิวเตอร์", "ปลั๊กพ่วง"};
const QStringList kBrands{"ช้างทอง", "ดาวเหนือ", "สยาม", "ไทยเจริญ", "รุ่งโรจน์", "มงคล"};
const QStringList kUnits{"เครื่อง", "ชิ้น", "อัน", "กล่อง", "ชุด"};

// Uniform pick from a non-empty list; bounded(n) gives 0 to n-1.
QString pick(QRandomGenerator &r, const QStringList &l) { return l.at(int(r.bounded(l.size()))); }
// Zero-padded decimal code: code(7) is "00007", and code(7, 3) is "007".
QString code(int n, int width = 5) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// What the documents quote of the registers, so a demo document names the
// party, salesperson and goods it points at.
struct DemoProduct
{
    QString name;
    QString unit;
    double buy = 0;
    double sell = 0;
    // Stock as the demo sees it: it starts at the registered PRO_TOTAL and is moved by each
    // document line fillDemo makes.
    double onHand = 0;
    // False for every 25th product, which is filed with CUT_STOCK "0" and whose stock is never
    // checked or moved.
    bool tracked = true;
};

struct DemoRegisters
{
    // Names by register position: entry i-1 belongs to code(i), which is how fillDemo finds the
    // name for a drawn code.
    QStringList customers;
    QStringList suppliers;
    QStringList customerCards; // in register order, as the documents copy them
    QStringList supplierCards;
    QStringList salespeople;
    QList<DemoProduct> products;
};

// Runs inside one transaction that commits only after the last statement. A failed exec returns
// early with the driver's text in error, without committing.
bool registers(const QSqlDatabase &db, Data::Engine engine, const DemoOptions &o, QRandomGenerator &r,
               DemoRegisters *out, QString *error)
{
    Data::Transaction tx(db, engine);
    if (!tx.begin(error))
        return false;
    QSqlQuery party(db);
    // Customer and Supply share one column layout, so the same insert text serves both tables,
    // prepared once per table.
    for (const char *table : {"Customer", "Supply"}) {
        const bool customers = QLatin1String(table) == QLatin1String("Customer");
        party.prepare(QStringLiteral("INSERT INTO %1 (CUST_NO, CUST_NAME, CUST_CARD, CUST_ADD1, CUST_ADD2, CUST_ADD4, "
                                     "CUST_ZIP, CUST_TEL, CUST_CRE, CUST_GROUP) VALUES (:no, :name, :card, :a1, :a2, :a4, "
                                     ":zip, :tel, :cre, :grp)").arg(QLatin1String(table)));
        const int n = customers ? o.customers : o.suppliers;
        for (int i = 1; i <= n; ++i) {
            QString name;
            // Two customers in three are people, named with a title, first name and last name; the
            // rest, and all suppliers, get shop names, and supplier names take an extra suffix.
            if (customers && r.bounded(3) != 0)
                name = QStringLiteral("คุณ") + pick(r, kFirst) + QStringLiteral(" ") + pick(r, kLast);
            else
                name = pick(r, kShops) + QStringLiteral(" ") + pick(r, kLast) + (customers ? QString() : QStringLiteral(" การค้า"));
            party.bindValue(":no", code(i));
            party.bindValue(":name", name);
            (customers ? out->customers : out->suppliers).append(name);
            // A real ID ends in its check digit; the boxes warn about any other.
            const QString first12 = QStringLiteral("3%1").arg(r.bounded(100000000), 11, 10, QLatin1Char('0'));
            const QString card = first12 + QString::number(Text::TaxIdCheckDigit(first12));
            party.bindValue(":card", card);
            (customers ? out->customerCards : out->supplierCards).append(card);
            party.bindValue(":a1", QStringLiteral("%1/%2 ถนนพหลโยธิน").arg(r.bounded(1, 300)).arg(r.bounded(1, 30)));
            party.bindValue(":a2", QStringLiteral("ตำบลในเมือง อำเภอเมือง"));
            party.bindValue(":a4", pick(r, kProvinces));
            // Five-digit postcode from 10000 to 99999; the phone is "0" followed by nine digits.
            party.bindValue(":zip", QString::number(10000 + r.bounded(90000)));
            party.bindValue(":tel", QStringLiteral("0%1").arg(r.bounded(800000000, 999999999)));
            // One of the first six credit terms, the same range fillDemo draws from for documents.
            party.bindValue(":cre", Registers::creditTerms().at(int(r.bounded(6))));
            party.bindValue(":grp", QString::number(r.bounded(1, 4)));
            if (!party.exec()) {
                *error = party.lastError().text();
                return false;
            }
        }
    }
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral("INSERT INTO Sale (SALE_NO, SALE_NAME, SALE_COM) VALUES (:no, :name, :com)"));
    for (int i = 1; i <= o.salespeople; ++i) {
        const QString name = pick(r, kFirst) + QStringLiteral(" ") + pick(r, kLast);
        sale.bindValue(":no", code(i, 3));
        sale.bindValue(":name", name);
        out->salespeople.append(name);
        sale.bindValue(":com", 3.0);
        if (!sale.exec()) {
            *error = sale.lastError().text();
            return false;
        }
    }
    QSqlQuery product(db);
    product.prepare(QStringLiteral("INSERT INTO Product (PRO_NO, PRO_NAME, ATTRIB, PRO_GROUP, PRO_BPRICE, PRO_SPRICE, "
                                   "PRO_SP2, PRO_SP3, PRO_SP4, PRO_SP5, WARN_TERM, PRO_TOTAL, PRO_UNIT, PRO_RORDER, "
                                   "TAX_RATE, CUT_STOCK) VALUES (:no, :name, '', :grp, :buy, :s1, :s2, :s3, :s4, :s5, "
                                   ":warn, :tot, :unit, 5, 7, :cut)"));
    out->products.reserve(o.products);
    for (int i = 1; i <= o.products; ++i) {
        DemoProduct dp;
        dp.buy = double(r.bounded(20, 20000));
        // Example: a buy price of 100 gives a sell price of 130 and lower levels of
        // round(126.1)=126, round(123.5)=124, round(119.6)=120 and 117.
        dp.sell = std::round(dp.buy * 1.3);
        dp.name = pick(r, kGoods) + QStringLiteral(" ") + pick(r, kBrands) + QStringLiteral(" รุ่น ") + QString::number(100 + i);
        // Product codes are "P" and six digits, matching the codes fillDemo writes on lines.
        product.bindValue(":no", QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
        product.bindValue(":name", dp.name);
        product.bindValue(":grp", QStringLiteral("G%1").arg(r.bounded(1, 10)));
        product.bindValue(":buy", dp.buy);
        product.bindValue(":s1", dp.sell);
        product.bindValue(":s2", std::round(dp.sell * 0.97));
        product.bindValue(":s3", std::round(dp.sell * 0.95));
        product.bindValue(":s4", std::round(dp.sell * 0.92));
        product.bindValue(":s5", std::round(dp.sell * 0.90));
        product.bindValue(":warn", Registers::warrantyTerms().at(int(r.bounded(Registers::warrantyTerms().size()))));
        dp.onHand = double(r.bounded(20, 500));
        product.bindValue(":tot", dp.onHand);
        dp.unit = pick(r, kUnits);
        product.bindValue(":unit", dp.unit);
        dp.tracked = i % 25 != 0;
        product.bindValue(":cut", dp.tracked ? QStringLiteral("1") : QStringLiteral("0"));
        if (!product.exec()) {
            *error = product.lastError().text();
            return false;
        }
        out->products.append(dp);
    }
    // Writes fixed values into the scale row's five columns, so every demo database starts with
    // the same ones.
    if (!Data::Sql::exec(db, QStringLiteral("UPDATE scale SET SCALE1 = 1, SCALE2 = 6, SCALE3 = 12, SCALE4 = 24, SCALE5 = 48"),
                         {}, error))
        return false;
    return tx.commit(error);
}

} // namespace

// Refuses any database that already holds an invoice, order or customer, counted in one query; a
// failed count is reported with the query's error.
DemoResult fillDemo(const QSqlDatabase &db, Data::Engine engine, const DemoOptions &o,
                    const std::function<void(int)> &progress)
{
    DemoResult result;
    QString error;
    const auto used = Data::Sql::scalar(
        db, QStringLiteral("SELECT (SELECT count(*) FROM Invoice) + (SELECT count(*) FROM Order0) + (SELECT count(*) FROM Customer)"),
        {}, &error);
    if (!used) {
        result.error = error;
        return result;
    }
    if (used->toInt() > 0) {
        result.error = QStringLiteral("ฐานข้อมูลมีข้อมูลอยู่แล้ว ใส่ข้อมูลตัวอย่างได้เฉพาะฐานข้อมูลว่าง");
        return result;
    }
    QRandomGenerator r(o.seed);
    DemoRegisters reg;
    if (!registers(db, engine, o, r, &reg, &result.error))
        return result;

    DocumentRepository repo(db, engine);
    WindowSettings settings;
    // The window settings are read only for their prefixes, which numberHead turns into each
    // mode's number head, as the window does.
    if (!repo.readSettings(&settings)) {
        result.error = repo.lastError();
        return result;
    }
    QStringList prefixes;
    for (const QString &p : settings.prefixes)
        prefixes.append(p);

    // Dates run forward with the numbers over five years.
    const QDate start(o.firstYear - 543, 1, 2);
    const int days = int(start.daysTo(start.addYears(5)));
    double cumulative[4];
    double total = 0;
    // Running sums of the four mode shares, with missing shares counted as 0: shares 50, 20, 20,
    // 10 give 50, 70, 90, 100.
    for (int i = 0; i < 4; ++i)
        cumulative[i] = (total += o.modeShares.value(i, 0));
    for (int n = 0; n < o.documents; ++n) {
        // Picks mode m when x falls in [cumulative[m-2], cumulative[m-1]): with the sums above, x
        // = 75 passes 50 and 70 and stops at mode 3.
        const double x = r.generateDouble() * total;
        int mode = 1;
        while (mode < 4 && x >= cumulative[mode - 1])
            ++mode;
        // The goods first: a sale that needs more than is on hand becomes the
        // purchase that restocks them, so no demo sale takes stock below zero.
        struct Pick
        {
            int product;
            double quantity;
            double discount;
        };
        QList<Pick> picks;
        // Line count from linesMin to linesMax inclusive. Each line takes a random product, a
        // quantity of 1 to 9, and, on one line in five, a discount of 5.
        const int lines = int(r.bounded(o.linesMin, o.linesMax + 1));
        for (int i = 0; i < lines; ++i) {
            const int p = int(r.bounded(1, o.products + 1));
            const double q = double(r.bounded(1, 10));
            picks.append({p, q, r.bounded(5) == 0 ? 5.0 : 0.0});
        }
        if (modeInfo(mode)->isSale()) {
            // Sums quantities per product, since one product may be picked on several lines. One
            // shortfall turns the whole document into mode 3 and raises every line's quantity by
            // 20.
            QHash<int, double> wanted;
            for (const Pick &p : std::as_const(picks))
                wanted[p.product] += p.quantity;
            for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
                const DemoProduct &dp = reg.products.at(it.key() - 1);
                if (dp.tracked && dp.onHand < it.value()) {
                    mode = 3;
                    for (Pick &p : picks)
                        p.quantity += 20;
                    break;
                }
            }
        }
        const ModeInfo &m = *modeInfo(mode);
        const QString head = numberHead(m, prefixes);
        // Documents are spaced evenly over the span: with 1,000 documents over 1,826 days,
        // document n falls on day n*1826/1000. The product is taken in 64 bits because n*days
        // leaves the 32-bit range past about 1.2 million documents.
        const QString date = Text::ThaiDate(start.addDays(qint64(n) * days / qMax(1, o.documents)));
        const int partyCount = m.party == PartyKind::Customer ? o.customers : o.suppliers;
        HeaderValues h;
        h.invType = QString(m.digit);
        h.invDate = date;
        // Party and salesperson are drawn as register positions, so code and name always agree;
        // value() gives an empty name for a position with no entry.
        const int party = int(r.bounded(1, partyCount + 1));
        h.custNo = code(party);
        h.custName = (m.party == PartyKind::Customer ? reg.customers : reg.suppliers).value(party - 1);
        h.custCard = (m.party == PartyKind::Customer ? reg.customerCards : reg.supplierCards).value(party - 1);
        h.custCre = Registers::creditTerms().at(int(r.bounded(6)));
        h.dueDate = Text::DueDate(date, h.custCre);
        const int salesperson = int(r.bounded(1, o.salespeople + 1));
        h.saleNo = code(salesperson, 3);
        h.saleName = reg.salespeople.value(salesperson - 1);
        h.taxRate = m.newTaxRate;
        // The "สด" term sets fgOk to 1, the same rule the window's save applies to that term.
        h.fgOk = h.custCre == QStringLiteral("สด") ? 1 : 0;
        // Placeholder number while the document is built, like the temporary number the window
        // gives a new document.
        h.invNo = QStringLiteral("TEMP0");
        Document d = Document::fresh(h);
        for (const Pick &pick : std::as_const(picks)) {
            LineValues l;
            // Taken by reference, so the stock moves below change the figures that later documents
            // check.
            DemoProduct &dp = reg.products[pick.product - 1];
            l.proNo = QStringLiteral("P%1").arg(pick.product, 6, 10, QLatin1Char('0'));
            l.proName = dp.name;
            l.proUnit = dp.unit;
            l.proQty = pick.quantity;
            l.unitPrice = m.isSale() ? dp.sell : dp.buy;
            l.discount = pick.discount;
            l.price = linePrice(l.proQty, l.unitPrice, l.discount);
            l.taxRate = 7;
            l.cutStock = dp.tracked ? QStringLiteral("1") : QStringLiteral("0");
            // Stock follows the mode's stockMark: 1 takes the quantity out, 2 adds it, and any
            // other mark leaves onHand as it is. Untracked products get no stkPost.
            if (dp.tracked) {
                l.stkPost = double(m.stockMark);
                if (m.stockMark == 1)
                    dp.onHand -= l.proQty;
                else if (m.stockMark == 2)
                    dp.onHand += l.proQty;
            }
            l.warnDate = date;
            d.appendLine(l);
        }
        // Totals are taken with no bill discount and stored through toStored, as the window does
        // on save.
        const Totals t = computeTotals(d.lines(), m.regime, 0);
        HeaderValues &dh = d.header();
        dh.total = toStored(t.net);
        dh.tax = toStored(t.tax);
        dh.discount = toStored(t.discount);
        dh.sumTotal = toStored(t.sum);
        dh.pBill = billingKey(dh.dueDate, head, dh.custNo);
        // Passes the head plus "000001" as the first number, in place of the answer the window
        // asks for when a head has no documents yet.
        const SaveResult s = repo.save(m, head, d, head + QStringLiteral("000001"));
        if (s.status != SaveStatus::Saved) {
            // A failure stops the run; result.documents counts the documents saved before it.
            result.error = s.error.isEmpty() ? QStringLiteral("numbering failed under %1").arg(head) : s.error;
            return result;
        }
        ++result.documents;
        result.lines += lines;
        // Progress is reported every 1,000 documents; a final partial batch is not reported.
        if (progress && (n + 1) % 1000 == 0)
            progress(n + 1);
    }
    result.ok = true;
    return result;
}

} // namespace Documents
