#pragma once

#include "printing/pagesink.h"
#include "reports/book.h"
#include "reports/bookform.h"
#include "reports/runstatus.h"

namespace Reports {

class ReportStore;

// The purchase or sales book window without widgets: its kind from the
// book selector, the period, processing and the two printouts.
class BookController
{
public:
    explicit BookController(const QString &bookSelector);

    BookKind kind() const { return m_kind; }
    QString caption() const { return bookTitle(m_kind); }

    // from and to as dd/mm/yyyy texts.
    RunStatus process(const ReportStore &store, const QString &from, const QString &to,
                      const Data::Progress &progress = {});

    bool processed() const { return m_processed; }
    const BookResult &result() const { return m_result; }
    // "รายงาน" and "รายงานสรุป" show only while the result has rows.
    bool reportButtonsVisible() const { return !m_result.rows.isEmpty(); }
    Data::ReportTable table() const { return bookTable(m_result); }
    Printing::PageProducer pages(BookForm form) const { return bookPages(m_result, form); }

private:
    BookKind m_kind;
    BookResult m_result;
    bool m_processed = false;
};

} // namespace Reports
