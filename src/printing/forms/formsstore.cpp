/*
 * Loads one document for printing in four reads: the header row by INV_NO, its line rows in AUTO
 * order, the party row by the header's CUST_NO, and the settings. DocumentTables picks which
 * header, line and party tables are read, and tablesForPrintMode derives it from a print mode. Any
 * failed query ends the load with std::nullopt, and the error text is passed through to Sql::run
 * or SettingsStore. A missing header row also ends the load, but sets no error here. A missing
 * party row does not end the load; it leaves the address empty.
 */
#include "printing/forms/formsstore.h"

#include "data/schema.h"
#include "data/settingsstore.h"
#include "data/sql.h"

#include <QSqlRecord>

namespace Forms {

namespace {

using namespace Data;

// Both helpers read a column by name. A NULL or absent value converts to an empty string or 0.0,
// so a missing column never stops the load.
QString text(const QSqlQuery &q, const char *field) { return q.value(QLatin1String(field)).toString(); }
double number(const QSqlQuery &q, const char *field) { return q.value(QLatin1String(field)).toDouble(); }

// The table names of one document kind: header, lines, and the party looked up by CUST_NO.
struct Names { const char *header; const char *lines; const char *party; };

// Only purchase orders read their party from Supply. Sales, and any value the switch does not
// list, fall through to the invoice tables with Customer.
Names namesOf(DocumentTables tables)
{
    switch (tables) {
    case DocumentTables::PurchaseOrder: return {Table::Tmpord, Table::Tmpord1, Table::Supply};
    case DocumentTables::Quotation: return {Table::Quotation, Table::Quotation1, Table::Customer};
    case DocumentTables::Sales: break;
    }
    return {Table::Invoice, Table::Invoice1, Table::Customer};
}

} // namespace

// For example, print mode 5 gives the purchase order tables and 6 the quotation tables, while 0, 7
// or any other mode gives the sales tables.
DocumentTables tablesForPrintMode(int printMode)
{
    if (printMode == 5)
        return DocumentTables::PurchaseOrder;
    if (printMode == 6)
        return DocumentTables::Quotation;
    return DocumentTables::Sales;
}

std::optional<DocumentData> FormsStore::load(const QString &invNo, DocumentTables tables,
                                             QString *error) const
{
    // Clearing first lets a caller tell the two kinds of nullopt apart: an empty error means no
    // header was found, a filled one means a query failed. prepareForm relies on this.
    if (error)
        error->clear();
    const Names n = namesOf(tables);
    DocumentData d;

    auto header = Sql::run(m_db,
                           QStringLiteral("select * from %1 where INV_NO = :mInv_No").arg(QLatin1String(n.header)),
                           {{QStringLiteral("mInv_No"), invNo}}, error);
    if (!header)
        return std::nullopt;
    // No row for this number: the result is nullopt, and this path sets no error.
    if (!header->next())
        return std::nullopt;
    HeaderData &h = d.header;
    h.invNo = text(*header, Field::INV_NO);
    h.invDate = text(*header, Field::INV_DATE);
    h.custNo = text(*header, Field::CUST_NO);
    h.custName = text(*header, Field::CUST_NAME);
    h.custCard = text(*header, Field::CUST_CARD);
    h.saleNo = text(*header, Field::SALE_NO);
    h.refOrder = text(*header, Field::REF_ORDER);
    h.custCre = text(*header, Field::CUST_CRE);
    h.dueDate = text(*header, Field::DUE_DATE);
    h.taxRate = number(*header, Field::TAX_RATE);
    h.custDisc = number(*header, Field::CUST_DISC);

    // The engine returns rows in no particular order; AUTO is the entry order.
    auto lines = Sql::run(m_db,
                          QStringLiteral("select * from %1 where INV_NO = :Inv_No order by AUTO")
                              .arg(QLatin1String(n.lines)),
                          {{QStringLiteral("Inv_No"), h.invNo}}, error);
    if (!lines)
        return std::nullopt;
    while (lines->next()) {
        LineData l;
        // AUTO is kept as a 64-bit integer, since it is also the sort key of the query above.
        l.autoNo = lines->value(QLatin1String(Field::AUTO)).toLongLong();
        l.proNo = text(*lines, Field::PRO_NO);
        l.proName = text(*lines, Field::PRO_NAME);
        l.attrib = text(*lines, Field::ATTRIB);
        l.attrib2 = text(*lines, Field::ATTRIB2);
        l.proQty = number(*lines, Field::PRO_QTY);
        l.proUnit = text(*lines, Field::PRO_UNIT);
        l.unitPrice = number(*lines, Field::UNIT_PRICE);
        l.discount = number(*lines, Field::DISCOUNT);
        l.taxRate = number(*lines, Field::TAX_RATE);
        l.price = number(*lines, Field::PRICE);
        d.lines << l;
    }

    // The party is keyed by the customer number stored in the header row, not by anything the
    // caller passed.
    auto party = Sql::run(m_db,
                          QStringLiteral("select * from %1 where CUST_NO = :cust_no").arg(QLatin1String(n.party)),
                          {{QStringLiteral("cust_no"), h.custNo}}, error);
    if (!party)
        return std::nullopt;
    // With no matching party row, every address field stays an empty QString and the document
    // still loads.
    if (party->next()) {
        d.party.add1 = text(*party, Field::CUST_ADD1);
        d.party.add2 = text(*party, Field::CUST_ADD2);
        d.party.add4 = text(*party, Field::CUST_ADD4);
        d.party.zip = text(*party, Field::CUST_ZIP);
        d.party.tel = text(*party, Field::CUST_TEL);
        d.party.fax = text(*party, Field::CUST_FAX);
        d.party.branch = text(*party, Field::CUST_BRANCH);
    }

    // The settings are read on the same connection. A failure here discards the document read so
    // far.
    auto settings = SettingsStore(m_db).load(error);
    if (!settings)
        return std::nullopt;
    d.settings = *settings;
    return d;
}

} // namespace Forms
