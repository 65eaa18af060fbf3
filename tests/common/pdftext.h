#pragma once

#include "common/externaltool.h"

#include "printing/page.h"
#include "printing/pdfsink.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// Writes the pages to a PDF (kept as keepAs in VELMORA_FORMS_PDF_DIR when
// that is set) and reads its text layer back with pdftotext. Returns the
// texts of the page model that the file does not give back exactly as
// printed, white space aside: what a search or a copy would miss.
inline QStringList textsMissingFromPdf(const QList<Printing::Page> &pages, const QString &keepAs)
{
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VELMORA_FORMS_PDF_DIR");
    const QString path = keep.isEmpty() ? dir.filePath(keepAs) : QDir(keep).filePath(keepAs);
    Printing::PdfSink sink(path);
    for (Printing::Page page : pages)
        sink.addPage(std::move(page));
    QString error;
    if (!sink.finish(&error))
        return {QStringLiteral("no PDF: ") + error};
    static const QRegularExpression space(QStringLiteral("\\s"));
    const QString read = runTool("pdftotext", {QStringLiteral("-raw"), path, QStringLiteral("-")}).remove(space);
    QStringList missing;
    for (const Printing::Page &page : pages) {
        for (const QString &text : page.textStrings()) {
            const QString printed = QString(text).remove(space);
            if (!printed.isEmpty() && !read.contains(printed))
                missing << text;
        }
    }
    return missing;
}
