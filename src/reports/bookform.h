#pragma once

#include "printing/pagesink.h"
#include "reports/book.h"

#include <QDateTime>

namespace Reports {

enum class BookForm {
    Detailed, // every line, a footer per document
    Summary,  // one line per document
};

// Lays the book out onto Letter pages: title and time of printing, column
// headings, the lines (detailed) and a footer per document with its sums,
// the period's totals at the end and the page number at the bottom.
void layoutBook(const BookResult &result, BookForm form, Printing::PageSink &sink,
                const QDateTime &printedAt = QDateTime::currentDateTime());

// The same as a source the preview can lay out again; the result is copied.
Printing::PageProducer bookPages(const BookResult &result, BookForm form);

} // namespace Reports
