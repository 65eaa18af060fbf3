#pragma once

#include "printing/pagesink.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The PDF that carries an e-Tax document: the printed form with the XML
// attached as its source and XMP metadata that names both.
namespace Etax {

struct PdfFields
{
    QString title;          // the document's name and number
    QString xmlFileName;    // the attachment's name, as the XML beside the PDF is named
    QString documentType;   // the scheme's type code
    QDateTime created;
};

// The XMP packet of the PDF: PDF/A-3 (part 3, conformance B) and the e-Tax
// fields of the attachment.
QByteArray xmpMetadata(const PdfFields &fields);

// Attaches the XML to a PDF given as bytes; the result, or nullopt with the
// library's text in *error.
std::optional<QByteArray> attachXml(const QByteArray &pdf, const QByteArray &xml, const PdfFields &fields,
                                    QString *error);

// Lays the pages out as a PDF, attaches the XML and writes the file at path
// (replaced whole or left as it was). False with a Thai message in *error.
bool writeEtaxPdf(const Printing::PageSource &pages, const QByteArray &xml, const PdfFields &fields,
                  const QString &path, QString *error);

} // namespace Etax
