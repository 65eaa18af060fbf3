/*
 * Produces the e-Tax PDF in three stages. writeEtaxPdf lays the pages out into a scratch file, and
 * attachXml reloads those bytes with qpdf, embeds the XML as a source attachment and adds the XMP
 * packet that xmpMetadata builds. The result is then saved to the target path through QSaveFile.
 * PdfFields supplies the title, attachment name, type code and creation time, used both in the XMP
 * and in the attachment's dates. Failures come back as Etax::Messages texts wrapping qpdf's
 * exception text or Qt's file errors.
 */
#include "etax/etaxpdf.h"

#include "etax/etaxmessages.h"
#include "printing/pdfsink.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace Etax {

namespace {

// Escapes &, <, > and " so that a title or file name holding them keeps the XMP packet
// well-formed.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Converts to UTC first, so the Z suffix is always correct, and gives the form D:yyyyMMddHHmmssZ.
std::string pdfDate(const QDateTime &t)
{
    return QString(QStringLiteral("D:") + t.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("Z"))
        .toStdString();
}

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

// Fills one template in a single arg pass. %1 is the title and %2 the UTC time used for both
// create and modify dates. %3 is the type code, %4 the XML file name and %5 the property list
// built below. The values are escaped; the list is not, since it is built from fixed ASCII text.
QByteArray xmpMetadata(const PdfFields &f)
{
    // ISODate of a UTC time ends in Z, matching the dates attachXml writes into the attachment.
    const QString when = f.created.toUTC().toString(Qt::ISODate);
    // The extension schema block declares the e-Tax fields, as PDF/A
    // requires of properties outside its predefined schemas.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
        "   <pdfaid:part>3</pdfaid:part>\n"
        "   <pdfaid:conformance>B</pdfaid:conformance>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "   <dc:format>application/pdf</dc:format>\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "   <xmp:CreateDate>%2</xmp:CreateDate>\n"
        "   <xmp:ModifyDate>%2</xmp:ModifyDate>\n"
        "   <xmp:CreatorTool>Velmora 3.0</xmp:CreatorTool>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <pdf:Producer>Velmora 3.0 with qpdf</pdf:Producer>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:fx=\"urn:etda:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
        "   <fx:DocumentType>%3</fx:DocumentType>\n"
        "   <fx:DocumentFileName>%4</fx:DocumentFileName>\n"
        "   <fx:Version>2.0</fx:Version>\n"
        "   <fx:ConformanceLevel>ER3-2560</fx:ConformanceLevel>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
        "    xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
        "   <pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
        "    <pdfaSchema:schema>ETDA e-Tax Invoice PDFA Extension Schema</pdfaSchema:schema>\n"
        "    <pdfaSchema:namespaceURI>urn:etda:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>\n"
        "    <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
        "    <pdfaSchema:property><rdf:Seq>\n"
        "%5"
        "    </rdf:Seq></pdfaSchema:property>\n"
        "   </rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>");
    QString properties;
    // Each of the four fx properties in the template gets an entry in the extension schema. A
    // property added to the template without one here would go undeclared.
    const std::pair<const char *, const char *> fields[] = {
        {"DocumentType", "The type code of the attached document"},
        {"DocumentFileName", "The name of the attached XML file"},
        {"Version", "The version of the XML schema"},
        {"ConformanceLevel", "The guideline the XML follows"},
    };
    for (const auto &[name, description] : fields)
        properties += QStringLiteral("     <rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>%1</pdfaProperty:name>"
                                     "<pdfaProperty:valueType>Text</pdfaProperty:valueType>"
                                     "<pdfaProperty:category>external</pdfaProperty:category>"
                                     "<pdfaProperty:description>%2</pdfaProperty:description></rdf:li>\n")
                          .arg(QLatin1String(name), QLatin1String(description));
    // A single pass, so a '%' in the title or file name cannot be taken as a later placeholder.
    return xmp.arg(escaped(f.title), when, escaped(f.documentType), escaped(f.xmlFileName), properties).toUtf8();
}

std::optional<QByteArray> attachXml(const QByteArray &pdf, const QByteArray &xml, const PdfFields &fields,
                                    QString *error)
{
    // Every qpdf step runs inside this block. Any std::exception, from an unreadable input to a
    // failed write, becomes nullopt with its what() text.
    try {
        QPDF doc;
        doc.processMemoryFile("form", pdf.constData(), size_t(pdf.size()));
        const std::string date = pdfDate(fields.created);
        QPDFEFStreamObjectHelper stream =
            QPDFEFStreamObjectHelper::createEFStream(doc, std::string(xml.constData(), size_t(xml.size())));
        // The stream's creation and modification dates both come from fields.created, the same
        // time as in the XMP.
        stream.setSubtype("text/xml").setCreationDate(date).setModDate(date);
        QPDFFileSpecObjectHelper attachment = QPDFFileSpecObjectHelper::createFileSpec(doc, utf8(fields.xmlFileName), stream);
        attachment.setDescription(utf8(fields.title));
        QPDFObjectHandle specObject = attachment.getObjectHandle();
        // Marks the XML as the source of the rendered pages in the file spec's relationship key.
        specObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Source"));
        // Registers the spec under the file name in the document's embedded files, replacing any
        // entry with that name.
        QPDFEmbeddedFileDocumentHelper(doc).replaceEmbeddedFile(utf8(fields.xmlFileName), attachment);

        QPDFObjectHandle root = doc.getRoot();
        // The catalog's /AF array lists the same file spec object, so the XML is both embedded and
        // associated with the document.
        QPDFObjectHandle af = QPDFObjectHandle::newArray();
        af.appendItem(specObject);
        root.replaceKey("/AF", af);
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&doc, xmpMetadata(fields).toStdString());
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        // The metadata stream is stored as an indirect object and referenced from the catalog.
        root.replaceKey("/Metadata", doc.makeIndirectObject(metadata));
        // A reader opens the attachments beside the pages.
        root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseAttachments"));
        // The title in /Info is updated only when an info dictionary already exists; none is
        // created.
        QPDFObjectHandle info = doc.getTrailer().getKey("/Info");
        if (info.isDictionary())
            info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(fields.title)));

        QPDFWriter writer(doc);
        writer.setOutputMemory();
        // Raises the output to at least PDF 1.7; an input of a higher version keeps its own.
        writer.setMinimumPDFVersion("1.7");
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

bool writeEtaxPdf(const Printing::PageSource &pages, const QByteArray &xml, const PdfFields &fields,
                  const QString &path, QString *error)
{
    // QTemporaryDir removes itself and form.pdf when scratch goes out of scope, on every return
    // path.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = Messages::pdfFailed(scratch.errorString());
        return false;
    }
    const QString formPath = scratch.filePath(QStringLiteral("form.pdf"));
    QString why;
    if (!Printing::writePdf(pages, formPath, fields.title, &why)) {
        *error = Messages::pdfFailed(why);
        return false;
    }
    QFile form(formPath);
    if (!form.open(QIODevice::ReadOnly)) {
        *error = Messages::pdfFailed(form.errorString());
        return false;
    }
    // The whole form is read into memory and handed to qpdf as bytes.
    const std::optional<QByteArray> pdf = attachXml(form.readAll(), xml, fields, &why);
    if (!pdf) {
        *error = Messages::pdfFailed(why);
        return false;
    }
    // The target is replaced only on commit, so any failure leaves an earlier file at path
    // untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(*pdf) != pdf->size() || !out.commit()) {
        *error = Messages::writeFailed(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace Etax
