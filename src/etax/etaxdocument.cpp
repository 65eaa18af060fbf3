/*
 * Builds the XML of an e-Tax invoice from an EtaxDocument with QXmlStreamWriter. The rsm namespace
 * holds the document-level elements and the ram namespace holds everything inside them. Writer
 * wraps the stream so the helpers open and close ram elements in pairs, while writeParty,
 * writeLine and writeTax emit the repeated blocks. rateGroups folds the lines into one tax entry
 * per rate whose taxes add up exactly to the document's tax. The type helpers map the three
 * document types to codes and names, and typeFromCode maps a code back to its type.
 */
#include "etax/etaxdocument.h"

#include <QXmlStreamWriter>

namespace Etax {

namespace {

using Text::Money;

// Namespace URIs that writeXml binds to the rsm and ram prefixes.
const QString Rsm = QStringLiteral("urn:etda:uncefact:data:standard:TaxInvoice_CrossIndustryInvoice:2");
const QString Ram = QStringLiteral("urn:etda:uncefact:data:standard:TaxInvoice_ReusableAggregateBusinessInformationEntity:2");
// Branch suffix used in a tax registration when the party's branch is blank.
const QString HeadOffice = QStringLiteral("00000");

QString dateTimeText(const QDate &date)
{
    // The date has no time part, so midnight is appended to the yyyy-MM-dd text.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00");
}

class Writer
{
public:
    // Writes into the caller's byte array, so once writing ends, out holds the indented XML.
    explicit Writer(QByteArray *out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    QXmlStreamWriter &xml() { return m_xml; }
    void open(const QString &name) { m_xml.writeStartElement(Ram, name); }
    void close() { m_xml.writeEndElement(); }
    void text(const QString &name, const QString &value) { m_xml.writeTextElement(Ram, name, value); }
    // Blank values write nothing and other values are written trimmed, so optional elements are
    // left out instead of written empty.
    void textIfAny(const QString &name, const QString &value)
    {
        if (!value.trimmed().isEmpty())
            text(name, value.trimmed());
    }
    // For elements that carry exactly one attribute; open and close keep the element in the ram
    // namespace.
    void textWith(const QString &name, const QString &attribute, const QString &attributeValue,
                  const QString &value)
    {
        open(name);
        m_xml.writeAttribute(attribute, attributeValue);
        m_xml.writeCharacters(value);
        close();
    }
    // Amounts always go out through amountText, with two decimals.
    void amount(const QString &name, Money value) { text(name, amountText(value)); }

private:
    QXmlStreamWriter m_xml;
};

void writeParty(Writer &w, const QString &element, const Party &p, bool seller)
{
    w.open(element);
    // A blank name is written as "-", so Name is never empty.
    w.text(QStringLiteral("Name"), p.name.trimmed().isEmpty() ? QStringLiteral("-") : p.name.trimmed());
    w.open(QStringLiteral("SpecifiedTaxRegistration"));
    // A buyer without a tax ID is named as the scheme allows: "N/A" of
    // the scheme OTHR.
    if (!seller && p.taxId.trimmed().isEmpty())
        w.textWith(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("OTHR"), QStringLiteral("N/A"));
    else
        w.textWith(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("TXID"), taxRegistration(p));
    w.close();
    // The address block is written only when there is a first line or a postcode; a second line
    // alone does not bring it in.
    if (!p.lineOne.trimmed().isEmpty() || !p.postcode.trimmed().isEmpty()) {
        w.open(QStringLiteral("PostalTradeAddress"));
        w.textIfAny(QStringLiteral("PostcodeCode"), p.postcode);
        w.textIfAny(QStringLiteral("LineOne"), p.lineOne);
        w.textIfAny(QStringLiteral("LineTwo"), p.lineTwo);
        w.textWith(QStringLiteral("CountryID"), QStringLiteral("schemeID"), QStringLiteral("3166-1 alpha-2"),
                   QStringLiteral("TH"));
        w.close();
    }
    w.close();
}

// One tax entry, used both for each line and for each rate group in the header settlement.
void writeTax(Writer &w, const Text::Decimal &rate, Money basis, Money tax)
{
    w.open(QStringLiteral("ApplicableTradeTax"));
    w.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
    w.text(QStringLiteral("CalculatedRate"), rate.normalized().toPlainText());
    w.amount(QStringLiteral("BasisAmount"), basis);
    w.amount(QStringLiteral("CalculatedAmount"), tax);
    w.close();
}

// number is the 1-based position that writeXml passes.
void writeLine(Writer &w, int number, const Line &l)
{
    w.open(QStringLiteral("IncludedSupplyChainTradeLineItem"));
    w.open(QStringLiteral("AssociatedDocumentLineDocument"));
    w.text(QStringLiteral("LineID"), QString::number(number));
    w.close();
    w.open(QStringLiteral("SpecifiedTradeProduct"));
    w.textIfAny(QStringLiteral("ID"), l.productCode);
    w.text(QStringLiteral("Name"), l.name.trimmed().isEmpty() ? QStringLiteral("-") : l.name.trimmed());
    w.close();
    w.open(QStringLiteral("SpecifiedLineTradeAgreement"));
    w.open(QStringLiteral("GrossPriceProductTradePrice"));
    w.amount(QStringLiteral("ChargeAmount"), l.unitPrice);
    w.close();
    w.close();
    w.open(QStringLiteral("SpecifiedLineTradeDelivery"));
    w.text(QStringLiteral("BilledQuantity"), l.quantity.normalized().toPlainText());
    w.close();
    w.open(QStringLiteral("SpecifiedLineTradeSettlement"));
    writeTax(w, l.taxRate, l.netAmount, l.taxAmount);
    // The allowance block appears only for a non-zero line discount, and ChargeIndicator false
    // marks it as an allowance.
    if (!l.discount.isZero()) {
        w.open(QStringLiteral("SpecifiedTradeAllowanceCharge"));
        w.text(QStringLiteral("ChargeIndicator"), QStringLiteral("false"));
        w.amount(QStringLiteral("ActualAmount"), l.discount);
        w.close();
    }
    w.open(QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
    w.amount(QStringLiteral("TaxTotalAmount"), l.taxAmount);
    // The two net totals carry a currency attribute and TaxTotalAmount does not; the including-tax
    // figure is the line's net plus its tax.
    w.textWith(QStringLiteral("NetLineTotalAmount"), QStringLiteral("currencyID"), QStringLiteral("THB"),
               amountText(l.netAmount));
    w.textWith(QStringLiteral("NetIncludingTaxesLineTotalAmount"), QStringLiteral("currencyID"),
               QStringLiteral("THB"), amountText(l.netAmount + l.taxAmount));
    w.close();
    w.close();
    w.close();
}

} // namespace

// A value outside the three cases falls out of the switch and gets an empty code.
QString typeCode(DocType type)
{
    switch (type) {
    case DocType::TaxInvoice: return QStringLiteral("388");
    case DocType::ReceiptTaxInvoice: return QStringLiteral("T03");
    case DocType::DeliveryTaxInvoice: return QStringLiteral("T04");
    }
    return {};
}

QString typeName(DocType type)
{
    switch (type) {
    case DocType::TaxInvoice: return QStringLiteral("ใบกำกับภาษี");
    case DocType::ReceiptTaxInvoice: return QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี");
    case DocType::DeliveryTaxInvoice: return QStringLiteral("ใบส่งของ/ใบกำกับภาษี");
    }
    return {};
}

// Compares the trimmed code case-insensitively against each type's code, so " t03 " gives
// ReceiptTaxInvoice; no match gives nullopt.
std::optional<DocType> typeFromCode(const QString &code)
{
    for (DocType t : {DocType::TaxInvoice, DocType::ReceiptTaxInvoice, DocType::DeliveryTaxInvoice})
        if (code.trimmed().compare(typeCode(t), Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString taxRegistration(const Party &party)
{
    const QString branch = party.branch.trimmed();
    // Example: tax ID "123" with a blank branch gives "12300000".
    return party.taxId.trimmed() + (branch.isEmpty() ? HeadOffice : branch);
}

QString amountText(Money amount)
{
    return amount.format(u"0.00");
}

// Lines with equal rates share one group, in first-seen order, adding net into basis and line tax
// into tax.
QList<RateGroup> rateGroups(const EtaxDocument &d)
{
    QList<RateGroup> groups;
    for (const Line &l : d.lines) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const RateGroup &g) { return g.rate == l.taxRate; });
        if (it == groups.end()) {
            groups.append(RateGroup{l.taxRate, l.netAmount, l.taxAmount});
        } else {
            it->basis += l.netAmount;
            it->tax += l.taxAmount;
        }
    }
    // With no lines, one group with a default rate carries the document's tax basis and tax.
    if (groups.isEmpty()) {
        groups.append(RateGroup{Text::Decimal(), d.totals.taxBasis, d.totals.tax});
        return groups;
    }
    // The printed tax is rounded once over the document; the lines' own
    // roundings may leave a satang, which the largest group carries.
    Money sum;
    // Only a strictly larger basis moves the choice, so ties keep the earlier group. Example:
    // group taxes 7.01 and 3.50 on bases 100.14 and 50.00 with document tax 10.50 take 10.50 -
    // 10.51 on the first group, giving 7.00.
    int largest = 0;
    for (int i = 0; i < groups.size(); ++i) {
        sum += groups[i].tax;
        if (groups[i].basis > groups[largest].basis)
            largest = i;
    }
    groups[largest].tax += d.totals.tax - sum;
    // With a single rate the basis is set to the document's tax basis, so the header entry equals
    // TaxBasisTotalAmount instead of the sum of line nets.
    if (groups.size() == 1)
        groups[0].basis = d.totals.taxBasis;
    return groups;
}

QByteArray writeXml(const EtaxDocument &d)
{
    QByteArray out;
    Writer w(&out);
    QXmlStreamWriter &x = w.xml();
    // Namespaces declared before the root start element are declared on it, so every later element
    // uses the rsm and ram prefixes.
    x.writeStartDocument();
    x.writeNamespace(Rsm, QStringLiteral("rsm"));
    x.writeNamespace(Ram, QStringLiteral("ram"));
    x.writeStartElement(Rsm, QStringLiteral("TaxInvoice_CrossIndustryInvoice"));

    // The ID here needs two attributes, more than textWith writes, so it is opened and filled
    // through the stream directly.
    x.writeStartElement(Rsm, QStringLiteral("ExchangedDocumentContext"));
    w.open(QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
    w.open(QStringLiteral("ID"));
    x.writeAttribute(QStringLiteral("schemeAgencyID"), QStringLiteral("ETDA"));
    x.writeAttribute(QStringLiteral("schemeVersionID"), QStringLiteral("v2.0"));
    x.writeCharacters(QStringLiteral("ER3-2560"));
    w.close();
    w.close();
    x.writeEndElement();

    x.writeStartElement(Rsm, QStringLiteral("ExchangedDocument"));
    w.text(QStringLiteral("ID"), d.number.trimmed());
    w.text(QStringLiteral("Name"), typeName(d.type));
    w.text(QStringLiteral("TypeCode"), typeCode(d.type));
    w.text(QStringLiteral("IssueDateTime"), dateTimeText(d.issueDate));
    // A reissue adds a purpose cut to 256 characters and a fixed purpose code. Further down it
    // also adds a referenced document that carries the first issue's date and type under the same
    // number.
    if (d.reissue) {
        w.text(QStringLiteral("Purpose"), d.reissue->reason.trimmed().left(256));
        w.text(QStringLiteral("PurposeCode"), QStringLiteral("TIVC99"));
    }
    // Unlike the issue date, the creation stamp keeps its time of day.
    w.text(QStringLiteral("CreationDateTime"), d.created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    x.writeEndElement();

    x.writeStartElement(Rsm, QStringLiteral("SupplyChainTradeTransaction"));
    w.open(QStringLiteral("ApplicableHeaderTradeAgreement"));
    writeParty(w, QStringLiteral("SellerTradeParty"), d.seller, true);
    writeParty(w, QStringLiteral("BuyerTradeParty"), d.buyer, false);
    if (d.reissue) {
        w.open(QStringLiteral("AdditionalReferencedDocument"));
        w.text(QStringLiteral("IssuerAssignedID"), d.number.trimmed());
        w.text(QStringLiteral("IssueDateTime"), dateTimeText(d.reissue->firstDate));
        w.text(QStringLiteral("ReferenceTypeCode"), typeCode(d.reissue->firstType));
        w.close();
    }
    w.close();
    // The delivery element is written empty.
    w.open(QStringLiteral("ApplicableHeaderTradeDelivery"));
    w.close();
    w.open(QStringLiteral("ApplicableHeaderTradeSettlement"));
    w.textWith(QStringLiteral("InvoiceCurrencyCode"), QStringLiteral("listID"), QStringLiteral("ISO 4217 3A"),
               QStringLiteral("THB"));
    // One header tax entry per rate group, whose taxes add up to d.totals.tax.
    for (const RateGroup &g : rateGroups(d))
        writeTax(w, g.rate, g.basis, g.tax);
    w.open(QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
    w.amount(QStringLiteral("LineTotalAmount"), d.totals.lineTotal);
    w.amount(QStringLiteral("AllowanceTotalAmount"), d.totals.allowance);
    w.amount(QStringLiteral("TaxBasisTotalAmount"), d.totals.taxBasis);
    w.amount(QStringLiteral("TaxTotalAmount"), d.totals.tax);
    w.amount(QStringLiteral("GrandTotalAmount"), d.totals.grand);
    w.close();
    w.close();
    // Lines come after the header settlement, numbered from 1, still inside
    // SupplyChainTradeTransaction.
    for (int i = 0; i < d.lines.size(); ++i)
        writeLine(w, i + 1, d.lines[i]);
    // Closes SupplyChainTradeTransaction; the next call closes the root element.
    x.writeEndElement();

    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

} // namespace Etax
