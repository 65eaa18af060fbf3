/*
 * Turns a spreadsheet's CSV rows into a plan for the product, customer or supplier register, then
 * writes that plan. matchHeadings first matches headings to fields, applyChoices overrides those
 * matches, and mappingProblem tells whether the code column is present. check parses each row,
 * looks its code up through a Lookup and applies the tests a register save applies. It sorts each
 * row into inserts, updates, skips or refusals without writing anything. write applies the plan in
 * one transaction, and writeRefused saves the refused rows for correction.
 */
#include "registers/registerimport.h"

#include "data/connection.h"
#include "data/csvwriter.h"
#include "data/transaction.h"
#include "registers/messages.h"
#include "registers/rules.h"
#include "registers/termlists.h"
#include "text/taxid.h"

#include <QIODevice>
#include <QSet>

namespace Registers::Import {

namespace {

// The register window takes at most 13 characters in the product code box,
// although the field holds 15.
constexpr int kProductCodeChars = 13;

QString normalised(const QString &text)
{
    // simplified() trims and collapses inner runs of blanks to one space, and toCaseFolded() drops
    // letter case, so "  Cust  No" and "cust no" compare equal.
    return text.simplified().toCaseFolded();
}

QString keyOf(Kind kind)
{
    return tableOf(kind).keyField;
}

int widthOf(Kind kind, const RegisterFieldDef &f)
{
    // Only the product code is narrower than its field; every other text field keeps the width
    // from the table definition.
    return kind == Kind::Products && f.name == QLatin1String("PRO_NO") ? kProductCodeChars : f.width;
}

// The fields a file may fill: those of the register window, and for
// products the stock carried forward.
QList<RegisterFieldDef> importFields(Kind kind)
{
    QList<RegisterFieldDef> fields = tableOf(kind).fields;
    if (kind == Kind::Products)
        fields << RegisterFieldDef{QStringLiteral("PRO_TOTAL"), 0};
    return fields;
}

} // namespace

std::optional<Kind> kindNamed(const QString &name)
{
    // Names are compared exactly, so "Products" with a capital letter gives nothing.
    for (Kind k : {Kind::Products, Kind::Customers, Kind::Suppliers})
        if (kindName(k) == name)
            return k;
    return std::nullopt;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Products: return QStringLiteral("products");
    case Kind::Customers: return QStringLiteral("customers");
    case Kind::Suppliers: return QStringLiteral("suppliers");
    }
    return {};
}

const RegisterTableDef &tableOf(Kind kind)
{
    switch (kind) {
    case Kind::Products: return productTable();
    case Kind::Customers: return customerTable();
    case Kind::Suppliers: return supplierTable();
    }
    return productTable();
}

QList<Column> columnsOf(Kind kind)
{
    if (kind == Kind::Products)
        return {{QStringLiteral("PRO_NO"), QStringLiteral("รหัสสินค้า")},
                {QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อสินค้า")},
                {QStringLiteral("ATTRIB"), QStringLiteral("SN : / IMEI")},
                {QStringLiteral("PRO_UNIT"), QStringLiteral("หน่วยนับ")},
                {QStringLiteral("PRO_GROUP"), QStringLiteral("กลุ่มสินค้า")},
                {QStringLiteral("TAX_RATE"), QStringLiteral("อัตราภาษี")},
                {QStringLiteral("CUT_STOCK"), QStringLiteral("ตัด Stock")},
                {QStringLiteral("PRO_BPRICE"), QStringLiteral("ราคาซื้อ")},
                {QStringLiteral("PRO_SPRICE"), QStringLiteral("ราคาขาย")},
                {QStringLiteral("PRO_SP2"), QStringLiteral("ราคาขาย 2")},
                {QStringLiteral("PRO_SP3"), QStringLiteral("ราคาขาย 3")},
                {QStringLiteral("PRO_SP4"), QStringLiteral("ราคาขาย 4")},
                {QStringLiteral("PRO_SP5"), QStringLiteral("ราคาขาย 5")},
                {QStringLiteral("PRO_RORDER"), QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ")},
                {QStringLiteral("WARN_TERM"), QStringLiteral("เวลารับประกัน")},
                {QStringLiteral("PRO_TOTAL"), QStringLiteral("จำนวนยกมา")}};
    // Customers and suppliers share the CUST_ field names; only the captions of the code and name
    // differ.
    const bool supplier = kind == Kind::Suppliers;
    return {{QStringLiteral("CUST_NO"), supplier ? QStringLiteral("รหัสผู้ขาย") : QStringLiteral("รหัสลูกค้า")},
            {QStringLiteral("CUST_NAME"), supplier ? QStringLiteral("ชื่อผู้ขาย") : QStringLiteral("ชื่อลูกค้า")},
            {QStringLiteral("CUST_ADD1"), QStringLiteral("ที่อยู่")},
            {QStringLiteral("CUST_ADD2"), QStringLiteral("ที่อยู่ 2")},
            {QStringLiteral("CUST_ADD4"), QStringLiteral("จังหวัด")},
            {QStringLiteral("CUST_ZIP"), QStringLiteral("รหัสไปรษณีย์")},
            {QStringLiteral("CUST_TEL"), QStringLiteral("โทร.")},
            {QStringLiteral("CUST_FAX"), QStringLiteral("FAX")},
            {QStringLiteral("CUST_CRE"), QStringLiteral("เครดิต")},
            {QStringLiteral("CUST_GROUP"), QStringLiteral("เกรด")},
            {QStringLiteral("CUST_BIRTH"), QStringLiteral("ว.ด.ป.เกิด")},
            {QStringLiteral("CUST_CARD"), QStringLiteral("เลขบัตรประชาชน")},
            {QStringLiteral("CUST_BRANCH"), QStringLiteral("สาขาที่")}};
}

Mapping matchHeadings(Kind kind, const QStringList &headings)
{
    Mapping m;
    const QList<Column> columns = columnsOf(kind);
    // Each heading maps to at most one field, and each field takes the leftmost heading that
    // matches it. A later heading with the same text is left unmapped.
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QString h = normalised(headings.at(i));
        if (h.isEmpty())
            continue;
        for (const Column &c : columns) {
            if (m.contains(c.field))
                continue;
            // A heading may give either the field name or the window's caption; for example,
            // "cust_no" matches CUST_NO.
            if (h == normalised(c.field) || h == normalised(c.caption)) {
                m.insert(c.field, int(i));
                break;
            }
        }
    }
    return m;
}

bool applyChoices(Kind kind, const QStringList &headings, const QStringList &choices, Mapping *mapping,
                  QString *error)
{
    const QList<Column> columns = columnsOf(kind);
    for (const QString &choice : choices) {
        const qsizetype eq = choice.indexOf(QLatin1Char('='));
        // Without '=', indexOf gives -1, so left(-1) and mid(0) are the whole choice; the test
        // below then refuses it, naming the whole text. A leading '=' gives eq 0 and is refused
        // too.
        const QString field = choice.left(eq).trimmed().toUpper();
        const QString column = choice.mid(eq + 1).trimmed();
        const bool known = std::any_of(columns.begin(), columns.end(), [&](const Column &c) { return c.field == field; });
        if (eq <= 0 || !known) {
            *error = Messages::importUnknownField(choice.left(eq < 0 ? choice.size() : eq));
            return false;
        }
        int index = -1;
        // Heading text wins over a column number. With headings "A", "3", "B", the choice
        // "CUST_NO=3" picks the second column (index 1), not the third.
        for (qsizetype i = 0; i < headings.size() && index < 0; ++i)
            if (normalised(headings.at(i)) == normalised(column))
                index = int(i);
        bool isNumber = false;
        const int n = column.toInt(&isNumber);
        // A number is used only when no heading matched and it lies between 1 and the heading
        // count; "CUST_NO=2" then maps to index 1.
        if (index < 0 && isNumber && n >= 1 && n <= headings.size())
            index = n - 1;
        if (index < 0) {
            *error = Messages::importUnknownColumn(column);
            return false;
        }
        // insert replaces any automatic match for the same field, so a choice overrides
        // matchHeadings.
        mapping->insert(field, index);
    }
    return true;
}

std::optional<QString> mappingProblem(Kind kind, const Mapping &mapping)
{
    // An empty mapping means no heading was recognised, so the message lists every field with its
    // caption.
    if (mapping.isEmpty()) {
        QStringList names;
        for (const Column &c : columnsOf(kind))
            names << c.field + QStringLiteral(" (") + c.caption + QLatin1Char(')');
        return Messages::importNoHeadings(names);
    }
    if (!mapping.contains(keyOf(kind)))
        return Messages::importNoCodeColumn(columnsOf(kind).first().caption, keyOf(kind));
    return std::nullopt;
}

Plan check(Kind kind, const QList<Data::CsvRow> &rows, const Mapping &mapping, Existing existing,
           const Lookup &lookup)
{
    Plan plan;
    const QString key = keyOf(kind);
    const bool products = kind == Kind::Products;
    const QList<Column> columns = columnsOf(kind);
    const auto captionOf = [&](const QString &field) {
        for (const Column &c : columns)
            if (c.field == field)
                return c.caption;
        return field;
    };
    QHash<QString, int> seen;   // code as the duplicate check compares it -> line

    for (const Data::CsvRow &row : rows) {
        const auto refuse = [&](const QString &reason) { plan.refused << Refused{row.line, reason, row.fields}; };
        Record values;
        QString problem;
        for (const RegisterFieldDef &f : importFields(kind)) {
            if (!mapping.contains(f.name))
                continue;
            // A column index past the end of a short row reads as an empty cell, so the field
            // counts as blank rather than refusing the row.
            const QString text = row.fields.value(mapping.value(f.name)).trimmed();
            if (f.isNumber()) {
                std::optional<double> v;
                // The first field that fails to parse refuses the row, and the fields after it are
                // not looked at.
                if (!parseNumberText(text, &v)) {
                    problem = Messages::notANumber(captionOf(f.name));
                    break;
                }
                values.setNumber(f.name, v);
            } else {
                const int width = widthOf(kind, f);
                // Length is counted on the trimmed text, so blanks around a value never push it
                // over the width.
                if (width > 0 && text.size() > width) {
                    problem = Messages::importTooLong(captionOf(f.name), width);
                    break;
                }
                values.set(f.name, text);
            }
        }
        if (!problem.isEmpty()) {
            refuse(problem);
            continue;
        }
        const QString code = values.text(key);
        if (code.isEmpty()) {
            refuse(products ? Messages::productIncomplete() : Messages::noCustomerCode());
            continue;
        }
        // Product codes compare case-folded here, as their lookup ignores case, so "ab01" after
        // "AB01" is a duplicate. Customer and supplier codes must match exactly.
        const QString compared = products ? code.toCaseFolded() : code;
        if (seen.contains(compared)) {
            refuse(Messages::importDuplicateInFile(seen.value(compared)));
            continue;
        }
        // Only the first line holding a code is kept, so every later repeat names that line.
        seen.insert(compared, row.line);

        const Fetched stored = lookup(code);
        if (stored.failed()) {
            refuse(Messages::databaseError(stored.error));
            continue;
        }
        // Skip leaves the stored record untouched; the row is only counted, not refused.
        if (stored.record && existing == Existing::Skip) {
            plan.skippedLines << row.line;
            continue;
        }
        const bool isNew = !stored.record;
        // An existing code starts from the stored record, so columns the file lacks keep their
        // stored values. A new product starts from newProduct()'s values, and a new customer or
        // supplier starts from nothing.
        Record r = isNew ? (products ? newProduct() : Record{}) : *stored.record;
        for (const QString &f : values.fields())
            r.set(f, values.value(f));
        // A mapped number column whose cell gave no number clears the stored value, since
        // setNumber left that field out of values.
        for (const RegisterFieldDef &f : importFields(kind))
            if (mapping.contains(f.name) && f.isNumber() && !values.contains(f.name))
                r.clear(f.name);
        // A blank credit term takes the first entry of creditTerms(), both for new rows and for
        // stored records with none.
        if (!products && r.text(QStringLiteral("CUST_CRE")).isEmpty())
            r.set(QStringLiteral("CUST_CRE"), creditTerms().first());
        // The warranty text must equal an entry of warrantyTerms() exactly; this test runs before
        // checkProduct.
        if (products && !warrantyTerms().contains(r.text(QStringLiteral("WARN_TERM")))) {
            refuse(Messages::importNotInList(captionOf(QStringLiteral("WARN_TERM"))));
            continue;
        }
        // The same tests a register save uses decide the row, and their message becomes the
        // refusal reason.
        const std::optional<Refusal> refusal = products ? checkProduct(r) : checkCustomer(r);
        if (refusal) {
            refuse(refusal->message);
            continue;
        }
        // A tax ID warning does not refuse the row: the row is accepted and the warning is kept as
        // a notice for its line.
        if (products)
            completeProductForSave(r, isNew);
        else if (const auto warning = Text::TaxIdWarning(r.text(QStringLiteral("CUST_CARD"))))
            plan.notices << Notice{row.line, *warning};
        // Updates carry the stored code for the WHERE clause. A file code "ab01" that found stored
        // "AB01" updates the row keyed "AB01" and sets its code to "ab01".
        if (isNew)
            plan.inserts << r;
        else
            plan.updates << qMakePair(stored.record->text(key), r);
    }
    return plan;
}

Lookup storeLookup(const RegisterStore &store, Kind kind)
{
    // The store is captured by reference, so it must outlive every use of the returned Lookup.
    return [&store, kind](const QString &code) {
        return kind == Kind::Products ? store.byCodeIgnoringCase(code) : store.byCode(code);
    };
}

bool write(const Data::Connection &connection, Kind kind, const Plan &plan, QString *error)
{
    const RegisterStore store(connection.db(), tableOf(kind));
    Data::Transaction tx(connection);
    if (!tx.begin(error))
        return false;
    // Inserts run before updates. The first failure returns before commit with the failing code in
    // the message, and only an insert can report a duplicate code.
    for (const Record &r : plan.inserts) {
        const Written w = store.insert(r);
        if (!w.ok) {
            *error = Messages::importWriteFailed(r.text(keyOf(kind)), w.duplicate ? Messages::duplicateCode() : w.error);
            return false;
        }
    }
    for (const auto &[code, r] : plan.updates) {
        const Written w = store.update(code, r);
        if (!w.ok) {
            *error = Messages::importWriteFailed(code, w.error);
            return false;
        }
    }
    return tx.commit(error);
}

bool writeRefused(QIODevice &out, const QStringList &headings, const QList<Refused> &refused, QString *error)
{
    const auto line = [](const QStringList &fields) {
        QStringList cells;
        for (const QString &f : fields)
            cells << Data::csvField(f, false);
        // Each row ends with CR LF and is encoded as UTF-8.
        return (cells.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
    };
    // The file starts with the UTF-8 byte order mark so that a reader can tell the encoding.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += line(headings + QStringList{Messages::importLineHeading(), Messages::importReasonHeading()});
    for (const Refused &r : refused) {
        QStringList fields = r.fields;
        // Short rows are padded with empty cells so the line and reason land under their own
        // headings. With five headings and three cells, two blanks are added.
        while (fields.size() < headings.size())
            fields << QString();
        bytes += line(fields + QStringList{QString::number(r.line), r.reason});
    }
    // A partial write counts as a failure, reported with the device's error text.
    if (out.write(bytes) != bytes.size()) {
        *error = Messages::databaseError(out.errorString());
        return false;
    }
    return true;
}

} // namespace Registers::Import
