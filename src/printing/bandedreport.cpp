/*
 * Lays out a banded report onto pages. Each page gets an optional page header and column header,
 * then flowing detail bands in one or more columns, group headers and footers, and summaries, with
 * a page footer held at the bottom of the content area. Pages open lazily and close when the next
 * band would pass the limit left above the footer, then go to the sink. Group headers are held
 * back and placed together with the band after them, so a header never sits alone at a page
 * bottom. finish flushes the last page.
 */
#include "printing/bandedreport.h"

#include <algorithm>

namespace Printing {

namespace {
// Sums of band heights carry rounding; a band that fits to the micrometre fits.
constexpr double slack = 1e-6;
} // namespace

BandedReport::BandedReport(ReportLayout layout, PageSink &sink, const QDateTime &printedAt)
    : m_layout(std::move(layout)), m_sink(sink), m_printedAt(printedAt)
{
    // A column count below one and a negative gap are clamped, so columnWidth never divides by
    // zero.
    m_layout.columns = std::max(1, m_layout.columns);
    m_layout.columnGap = std::max(0.0, m_layout.columnGap);
    m_content = m_layout.setup.contentRect();
}

double BandedReport::columnWidth() const
{
    const int n = m_layout.columns;
    // Example: a content width of 180, 3 columns and a gap of 6 give (180 − 12) / 3 = 56 per
    // column; a gap too wide for the page gives 0 rather than a negative width.
    return std::max(0.0, (m_content.width() - m_layout.columnGap * (n - 1)) / n);
}

BandContext BandedReport::context() const
{
    BandContext c;
    // Before the first page opens, the context reports page 1.
    c.pageNumber = std::max(1, m_pageNumber);
    c.printedAt = m_printedAt;
    c.lineNumber = m_lineNumber;
    c.lineInGroup = m_lineInGroup;
    c.groupKey = m_groupKey;
    c.contentWidth = m_content.width();
    c.columnWidth = columnWidth();
    c.values = &m_values;
    return c;
}

void BandedReport::put(const Band &band, double x, double y)
{
    m_page->place(band, m_content.topLeft() + QPointF(x, y));
}

void BandedReport::openPage()
{
    ++m_pageNumber;
    m_page.emplace(m_layout.setup, m_pageNumber);
    m_y = 0;
    const BandContext c = context();
    if (m_layout.pageHeader) {
        const Band header = m_layout.pageHeader(c);
        put(header, 0, m_y);
        m_y += header.height;
    }
    // The footer is built here only to learn its height; closePage builds it again with the
    // context at closing time, when the line numbers are final.
    m_footerHeight = m_layout.pageFooter ? m_layout.pageFooter(c).height : 0;
    m_limit = m_content.height() - m_footerHeight;
    if (m_layout.columnHeader) {
        const Band header = m_layout.columnHeader(c);
        put(header, 0, m_y);
        m_y += header.height;
    }
    // Flow on a fresh page starts here when no group header is repeated; placeHeldHeader uses this
    // to judge whether a held header would fit on an empty page.
    m_pageFlowTop = m_y;
    // A held header is not repeated, because it is about to be placed as the first band anyway.
    if (m_layout.repeatGroupHeader && m_inGroup && m_groupHeader && !m_heldHeader) {
        const Band header = m_groupHeader(c);
        put(header, 0, m_y);
        m_y += header.height;
    }
    // A band at m_flowTop is placed even when it is too tall, so an oversized band cannot keep
    // opening new pages forever.
    m_flowTop = m_y;
    m_columnsOpen = false;
}

void BandedReport::closePage()
{
    if (!m_page)
        return;
    endColumns();
    if (m_layout.pageFooter) {
        const Band footer = m_layout.pageFooter(context());
        // The footer goes into the space that openPage reserved below m_limit.
        put(footer, 0, m_content.height() - m_footerHeight);
    }
    m_sink.addPage(std::move(*m_page));
    m_page.reset();
    ++m_pagesDone;
}

void BandedReport::ensurePage()
{
    if (!m_page)
        openPage();
}

void BandedReport::endColumns()
{
    if (!m_columnsOpen)
        return;
    // Full-width flow resumes under the tallest column.
    m_y = std::max(m_y, m_columnsBottom);
    m_columnsOpen = false;
}

void BandedReport::placeFullWidth(const Band &band)
{
    ensurePage();
    endColumns();
    if (m_y + band.height > m_limit + slack && m_y > m_flowTop) {
        closePage();
        openPage();
    }
    put(band, 0, m_y);
    m_y += band.height;
}

void BandedReport::placeDetail(const Band &band)
{
    ensurePage();
    const int n = m_layout.columns;
    if (n == 1) {
        placeFullWidth(band);
        return;
    }
    // Example: a column width of 56 and a gap of 6 give x offsets of 0, 62 and 124 for columns 0
    // to 2.
    const double step = columnWidth() + m_layout.columnGap;
    if (!m_columnsOpen) {
        m_columnsOpen = true;
        m_column = 0;
        m_columnTop = m_y;
        m_columnY = m_y;
        m_columnsBottom = m_y;
    }
    // AcrossFirst fills a strip from left to right. Otherwise bands run down one column and
    // continue at the top of the next.
    if (m_layout.fill == ColumnFill::AcrossFirst) {
        if (m_column == n) {
            // The strip is full: the next one starts under its tallest band.
            m_column = 0;
            m_columnTop = m_columnsBottom;
        }
        // Only the strip top is checked, since every band in the strip starts there.
        if (m_columnTop + band.height > m_limit + slack && m_columnTop > m_flowTop) {
            closePage();
            openPage();
            m_columnsOpen = true;
            m_column = 0;
            m_columnTop = m_y;
            m_columnsBottom = m_y;
        }
        put(band, m_column * step, m_columnTop);
        m_columnsBottom = std::max(m_columnsBottom, m_columnTop + band.height);
        ++m_column;
        return;
    }
    // Down-first: an overflowing band moves to the top of the next column, and to a new page only
    // after the last column; a band already at a column top is placed anyway.
    if (m_columnY + band.height > m_limit + slack && m_columnY > m_columnTop) {
        if (m_column + 1 < n) {
            ++m_column;
            m_columnY = m_columnTop;
        } else {
            closePage();
            openPage();
            m_columnsOpen = true;
            m_column = 0;
            m_columnTop = m_y;
            m_columnY = m_y;
            m_columnsBottom = m_y;
        }
    }
    put(band, m_column * step, m_columnY);
    m_columnY += band.height;
    m_columnsBottom = std::max(m_columnsBottom, m_columnY);
}

void BandedReport::placeHeldHeader(double followingHeight)
{
    if (!m_heldHeader)
        return;
    ensurePage();
    endColumns();
    // Example: a header 8 high followed by a band 5 high, with a limit of 250 and m_y at 240. The
    // 13 together do not fit here but do fit an empty page, so the page breaks before the header.
    const double together = m_heldHeader->height + followingHeight;
    const bool fitsHere = m_y + together <= m_limit + slack;
    const bool fitsEmptyPage = m_pageFlowTop + together <= m_limit + slack;
    // If the pair would not fit even on an empty page, a break gains nothing, so the header is
    // placed here.
    if (!fitsHere && fitsEmptyPage && m_y > m_flowTop) {
        closePage();
        openPage();
    }
    // Still held while it is placed: a page break here must not repeat it as well.
    placeFullWidth(*m_heldHeader);
    m_heldHeader.reset();
}

void BandedReport::beginGroup(const QString &key, const BandBuilder &header)
{
    // Any header still held is placed before the new group replaces it.
    placeHeldHeader(0);
    ensurePage();
    endColumns();
    m_inGroup = true;
    m_groupKey = key;
    m_lineInGroup = 0;
    m_groupHeader = header;
    if (header)
        m_heldHeader = header(context());
}

bool BandedReport::addDetail(const DetailBuilder &detail)
{
    if (!detail)
        return false;
    BandContext c = context();
    // The builder sees the line numbers this row will have once it is placed.
    c.lineNumber = m_lineNumber + 1;
    c.lineInGroup = m_lineInGroup + 1;
    const std::optional<Band> band = detail(c);
    // A builder that returns no band skips the row: nothing is placed and no counter moves.
    if (!band)
        return false;
    // Counted once placed: a row that moves on to the next page is not yet
    // among the rows the closing page's footer sums up.
    placeHeldHeader(band->height);
    placeDetail(*band);
    ++m_lineNumber;
    ++m_lineInGroup;
    return true;
}

void BandedReport::addDetail(const Band &band)
{
    // The band is captured by reference, which holds because the other overload calls the lambda
    // before returning.
    addDetail([&band](const BandContext &) { return std::optional<Band>(band); });
}

void BandedReport::endGroup(const BandBuilder &footer)
{
    if (footer) {
        // The footer is built first so that its height can keep it together with a held header.
        const Band band = footer(context());
        placeHeldHeader(band.height);
        placeFullWidth(band);
    } else {
        placeHeldHeader(0);
    }
    m_inGroup = false;
    // With the builder cleared, no header is repeated on later pages.
    m_groupHeader = {};
}

void BandedReport::addSummary(const BandBuilder &summary)
{
    if (summary) {
        const Band band = summary(context());
        placeHeldHeader(band.height);
        placeFullWidth(band);
    }
}

void BandedReport::addBand(const Band &band)
{
    placeHeldHeader(band.height);
    placeFullWidth(band);
}

void BandedReport::finish()
{
    // A second call does nothing.
    if (m_finished)
        return;
    m_finished = true;
    placeHeldHeader(0);
    // A report with no bands still yields one page, with its header and footer.
    ensurePage();
    closePage();
}

} // namespace Printing
