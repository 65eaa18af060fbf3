/*
 * Groups consecutive lines by document number. On each change of number, and at take, it computes
 * the group's figures over the whole document and passes them to the sink or keeps them in the
 * order added.
 */
#include "reports/lineallocator.h"

#include <utility>

namespace Reports {

void LineAllocator::add(const QString &invNo, const Text::StoredHeader &header, const Text::StoredLine &line)
{
    // The header passed with a document's first line is used for the whole group. A number that
    // comes back after a different one starts a new group.
    if (m_lines.isEmpty() || invNo != m_invNo) {
        close();
        m_invNo = invNo;
        m_header = header;
    }
    m_lines.append(line);
}

void LineAllocator::close()
{
    if (m_lines.isEmpty())
        return;
    if (m_sink)
        m_sink(Text::lineFigures(m_header, m_lines));
    else
        m_out.append(Text::lineFigures(m_header, m_lines));
    m_lines.clear();
}

QList<Text::LineFigures> LineAllocator::take()
{
    close();
    // take leaves nothing pending, so the allocator can serve a fresh run.
    m_invNo.clear();
    return std::exchange(m_out, {});
}

Text::StoredHeader storedHeader(const QString &invNo, double total, double tax, double discount, double sumTotal,
                                double custDisc)
{
    return Text::storedHeaderOf(invNo, total, tax, discount, sumTotal, custDisc);
}

} // namespace Reports
