/*
 * Builds each register's table definition once, on first call, and keeps it for the program's
 * life, so the references and field pointers handed out stay valid. Record's number reading, blank
 * test and number writing keep one rule: a blank number is simply an absent field.
 */
#include "registers/record.h"

#include "data/schema.h"

namespace Registers {

// Linear search in screen order. The pointer points into `fields`, and nullptr means the window
// does not show a field of that name.
const RegisterFieldDef *RegisterTableDef::field(const QString &name) const
{
    for (const RegisterFieldDef &f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

namespace {

// Widths come from the table definitions, so a box limits what its field holds.
RegisterTableDef makeDef(const char *table, const char *key, const char *name, std::initializer_list<const char *> fields,
                 const QStringList &zeroWhenBlank = {})
{
    RegisterTableDef d{QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(name), {}, zeroWhenBlank};
    for (const char *f : fields)
        d.fields.append({QString::fromLatin1(f), Data::textWidth(d.table, QString::fromLatin1(f))});
    return d;
}

} // namespace

const RegisterTableDef &customerTable()
{
    static const RegisterTableDef def = makeDef(Data::Table::Customer, "CUST_NO", "CUST_NAME",
                                        {"CUST_NO", "CUST_NAME", "CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP",
                                         "CUST_TEL", "CUST_FAX", "CUST_CRE", "CUST_GROUP", "CUST_BIRTH", "CUST_CARD",
                                         "CUST_BRANCH"});
    return def;
}

const RegisterTableDef &supplierTable()
{
    static const RegisterTableDef def = [] {
        // The supplier table reuses the customer field names and their order. Only the table name
        // and the widths change, each width read again from the supply table.
        RegisterTableDef d = customerTable();
        d.table = QString::fromLatin1(Data::Table::Supply);
        for (RegisterFieldDef &f : d.fields)
            f.width = Data::textWidth(d.table, f.name);
        return d;
    }();
    return def;
}

const RegisterTableDef &salespersonTable()
{
    static const RegisterTableDef def = makeDef(Data::Table::Sale, "SALE_NO", "SALE_NAME",
                                        {"SALE_NO", "SALE_NAME", "SALE_ADD1", "SALE_ADD2", "SALE_ADD4", "SALE_ZIP",
                                         "SALE_TEL", "SALE_COM", "SALARY"});
    return def;
}

const RegisterTableDef &productTable()
{
    static const RegisterTableDef def = makeDef(Data::Table::Product, "PRO_NO", "PRO_NAME",
                                        {"PRO_NO", "PRO_NAME", "ATTRIB", "PRO_UNIT", "PRO_GROUP", "TAX_RATE",
                                         "CUT_STOCK", "PRO_BPRICE", "PRO_SPRICE", "PRO_SP2", "PRO_SP3", "PRO_SP4",
                                         "PRO_SP5", "PRO_RORDER", "WARN_TERM"},
                                        {QStringLiteral("PRO_TOTAL")});
    return def;
}

std::optional<double> Record::number(const QString &field) const
{
    const QVariant v = m_values.value(field);
    // A missing field and a stored null both read as no number. Text that does not convert, such
    // as "12a", also gives nothing rather than 0.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool Record::isBlank(const QString &field) const
{
    const QVariant v = m_values.value(field);
    // Whitespace-only text counts as blank, but a stored number 0 does not, since its text is "0".
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

void Record::setNumber(const QString &field, const std::optional<double> &value)
{
    // An empty optional removes the field, which keeps the rule that a blank number is absent.
    if (value)
        m_values.insert(field, *value);
    else
        m_values.remove(field);
}

} // namespace Registers
