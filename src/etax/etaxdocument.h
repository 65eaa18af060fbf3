#pragma once

#include "text/money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A tax invoice or receipt as the national e-Tax XML carries it: plain values
// that the sources fill from the printed form, and the writer of that XML.
namespace Etax {

// The document types the shop issues, by their code in the scheme.
enum class DocType {
    TaxInvoice,         // 388 ใบกำกับภาษี
    ReceiptTaxInvoice,  // T03 ใบเสร็จรับเงิน/ใบกำกับภาษี
    DeliveryTaxInvoice, // T04 ใบส่งของ/ใบกำกับภาษี
};

QString typeCode(DocType type);
// The scheme's name of the type; its rules pair each code with exactly this text.
QString typeName(DocType type);
// "388", "T03", "T04" (any case); nullopt for anything else.
std::optional<DocType> typeFromCode(const QString &code);

struct Party
{
    QString name;
    // Thirteen digits; empty for a buyer without a tax ID.
    QString taxId;
    // Five digits; empty is the head office.
    QString branch;
    QString lineOne;
    QString lineTwo;
    QString postcode;
};

// The 18 characters of a tax registration: tax ID then branch.
QString taxRegistration(const Party &party);

struct Line
{
    QString productCode;   // empty: a line typed as free text
    QString name;
    Text::Decimal quantity;
    Text::Money unitPrice;
    Text::Money discount;  // the line's own discount, already out of netAmount
    Text::Money netAmount;
    Text::Decimal taxRate;
    Text::Money taxAmount;
};

struct EtaxTotals
{
    Text::Money lineTotal;
    Text::Money allowance;
    Text::Money taxBasis;
    Text::Money tax;
    Text::Money grand;
};

// A document issued again under its own number names the first issue.
struct Reissue
{
    QString reason;
    DocType firstType = DocType::TaxInvoice;
    QDate firstDate;
};

struct EtaxDocument
{
    DocType type = DocType::TaxInvoice;
    QString number;
    QDate issueDate;       // Gregorian
    QDateTime created;     // when the file is made
    Party seller;
    Party buyer;
    QList<Line> lines;
    EtaxTotals totals;
    std::optional<Reissue> reissue;
};

// The tax of the lines grouped by rate, in the order the rates first occur.
// The groups' tax adds up to the document's printed tax: the rounding left
// over goes to the largest group.
struct RateGroup
{
    Text::Decimal rate;
    Text::Money basis;
    Text::Money tax;
};
QList<RateGroup> rateGroups(const EtaxDocument &document);

// The UTF-8 XML of the document.
QByteArray writeXml(const EtaxDocument &document);

// A Money as the XML writes it: to the satang, plain digits.
QString amountText(Text::Money amount);

} // namespace Etax
