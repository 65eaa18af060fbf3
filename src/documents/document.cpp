/*
 * Keeps a document's header and lines in memory with enough history for the save. Each
 * DocumentLine holds its current values, the values as read, and a mark. Callers use visible
 * indexes, which skip Deleted lines, and storageIndex maps them to list positions. The same
 * history lets stockChange report the net stock effect of unsaved edits, and lets reappliedOn
 * rebuild the user's edits over a newer stored copy after a conflict.
 */
#include "documents/document.h"

#include <algorithm>

namespace Documents {

// Every stored line starts Unchanged with original equal to values, so later edits are measured
// against what was read.
Document Document::fromStored(const HeaderValues &header, const QList<LineValues> &lines)
{
    Document d;
    d.m_header = header;
    d.m_original = header;
    for (const LineValues &l : lines)
        d.m_lines.append(DocumentLine{l, l, LineMark::Unchanged});
    return d;
}

// A fresh document has no lines and counts as changed from the start.
Document Document::fresh(const HeaderValues &header)
{
    Document d;
    d.m_new = true;
    d.m_header = header;
    d.m_original = header;
    return d;
}

// Example: marks Unchanged, Deleted, New put visible index 1 at position 2; an index past the
// visible lines gives -1.
int Document::storageIndex(int visibleIndex) const
{
    int seen = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].mark == LineMark::Deleted)
            continue;
        if (++seen == visibleIndex)
            return i;
    }
    return -1;
}

int Document::lineCount() const
{
    int n = 0;
    for (const DocumentLine &l : m_lines)
        n += l.mark != LineMark::Deleted;
    return n;
}

const LineValues &Document::line(int index) const
{
    return m_lines.at(storageIndex(index)).values;
}

// The new line is last and visible, so its visible index is lineCount()-1; autoId is cleared
// because a line only gets an id when it is filed.
int Document::appendLine(const LineValues &values)
{
    DocumentLine l{values, values, LineMark::New};
    l.values.autoId = 0;
    m_lines.append(l);
    return lineCount() - 1;
}

// The line keeps its own autoId whatever the caller passes. New lines stay New, and a Changed line
// returns to Unchanged once its values equal those read. Out-of-range indexes do nothing.
void Document::updateLine(int index, const LineValues &values)
{
    const int i = storageIndex(index);
    if (i < 0)
        return;
    DocumentLine &l = m_lines[i];
    const qint64 id = l.values.autoId;
    l.values = values;
    l.values.autoId = id;
    if (l.mark == LineMark::Unchanged && !(l.values == l.original))
        l.mark = LineMark::Changed;
    else if (l.mark == LineMark::Changed && l.values == l.original)
        l.mark = LineMark::Unchanged;
}

// A line that was never filed disappears outright; a filed one is hidden as Deleted so the save
// can remove its record.
void Document::removeLine(int index)
{
    const int i = storageIndex(index);
    if (i < 0)
        return;
    if (m_lines[i].mark == LineMark::New)
        m_lines.removeAt(i);
    else
        m_lines[i].mark = LineMark::Deleted;
}

QList<LineValues> Document::lines() const
{
    QList<LineValues> out;
    for (const DocumentLine &l : m_lines)
        if (l.mark != LineMark::Deleted)
            out.append(l.values);
    return out;
}

// Deleted lines are included, since they were read from storage.
QList<LineValues> Document::originalLines() const
{
    QList<LineValues> out;
    for (const DocumentLine &l : m_lines)
        if (l.mark != LineMark::New)
            out.append(l.original);
    return out;
}

bool Document::hasChanges() const
{
    if (m_new || !(m_header == m_original))
        return true;
    for (const DocumentLine &l : m_lines)
        if (l.mark != LineMark::Unchanged)
            return true;
    return false;
}

namespace {

// Marks that count in the on-hand rule: purchases add, sales and
// hire-purchase items take out.
double stockSign(const LineValues &l)
{
    // Zero unless the line carries a stock mark and cutStock is "1"; mark 2 gives +1, and marks 1
    // and 5 give -1.
    if (!l.stkPost || l.cutStock != QLatin1String("1"))
        return 0;
    const int mark = int(*l.stkPost);
    return mark == 2 ? 1 : (mark == 1 || mark == 5) ? -1 : 0;
}

} // namespace

// Adds each visible line's effect and takes back each filed line's original effect, so only the
// difference from the stored state remains. Example: a filed sale of 3 edited to 5 gives -5 + 3 =
// -2, and deleting it gives +3. The excluded line is skipped before both steps, so neither its new
// quantity nor its filed quantity counts.
double Document::stockChange(const QString &productCode, int except) const
{
    double change = 0;
    int visible = -1;
    for (const DocumentLine &l : m_lines) {
        const bool shown = l.mark != LineMark::Deleted;
        if (shown && ++visible == except)
            continue;
        if (shown && l.values.proNo == productCode)
            change += stockSign(l.values) * l.values.proQty;
        // In a fresh document nothing is filed, so there is nothing to take back.
        if (l.mark != LineMark::New && !m_new && l.original.proNo == productCode)
            change -= stockSign(l.original) * l.original.proQty;
    }
    return change;
}

// Looks at both current and original values, so a product moved off a line, or one on a deleted
// line, is still listed.
QStringList Document::stockProducts() const
{
    QStringList codes;
    for (const DocumentLine &l : m_lines)
        for (const LineValues *v : {&l.values, &l.original})
            if (stockSign(*v) != 0 && !codes.contains(v->proNo))
                codes.append(v->proNo);
    return codes;
}

// Header fields not taken below, such as the number, the type and the amounts, stay as stored; the
// controller recomputes the amounts after calling this.
Document Document::reappliedOn(const Document &stored) const
{
    Document d = stored;
    // Header: what the user changed wins, the rest is as stored now.
    HeaderValues &h = d.m_header;
    // A field is taken only if the user changed it from what they read, so another workstation's
    // change to a field the user left alone survives.
    const auto take = [](auto &field, const auto &mine, const auto &then) {
        if (!(mine == then))
            field = mine;
    };
#define VELMORA_REAPPLY(f) take(h.f, m_header.f, m_original.f)
    VELMORA_REAPPLY(invDate);
    VELMORA_REAPPLY(dueDate);
    VELMORA_REAPPLY(custNo);
    VELMORA_REAPPLY(custName);
    VELMORA_REAPPLY(custCard);
    VELMORA_REAPPLY(custBirth);
    VELMORA_REAPPLY(saleNo);
    VELMORA_REAPPLY(saleName);
    VELMORA_REAPPLY(refOrder);
    VELMORA_REAPPLY(custCre);
    VELMORA_REAPPLY(pBill);
    VELMORA_REAPPLY(taxRate);
    VELMORA_REAPPLY(custDisc);
    VELMORA_REAPPLY(fgOk);
    VELMORA_REAPPLY(fgBill);
#undef VELMORA_REAPPLY
    // Lines: the user's changes and deletions on the lines filed now, then
    // the user's new lines. A line the user changed that the other
    // workstation removed comes back as a new line.
    for (const DocumentLine &mine : m_lines) {
        if (mine.mark == LineMark::New) {
            d.m_lines.append(DocumentLine{mine.values, mine.values, LineMark::New});
            continue;
        }
        if (mine.mark == LineMark::Unchanged)
            continue;
        // Lines are matched on the filed autoId in original, never on position, because the other
        // workstation may have added or removed lines.
        const auto it = std::find_if(d.m_lines.begin(), d.m_lines.end(), [&](const DocumentLine &l) {
            return l.mark != LineMark::New && l.original.autoId == mine.original.autoId;
        });
        // A deletion of a line already gone elsewhere needs nothing further.
        if (it == d.m_lines.end()) {
            if (mine.mark == LineMark::Changed) {
                DocumentLine n{mine.values, mine.values, LineMark::New};
                n.values.autoId = 0;
                d.m_lines.append(n);
            }
            continue;
        }
        if (mine.mark == LineMark::Deleted) {
            it->mark = LineMark::Deleted;
        } else {
            it->values = mine.values;
            it->values.autoId = it->original.autoId;
            // The mark is measured against the newly stored original, so a line the other
            // workstation already changed the same way ends Unchanged.
            it->mark = it->values == it->original ? LineMark::Unchanged : LineMark::Changed;
        }
    }
    // New lines never carry an id; this also covers the user's new lines, which were copied with
    // their values.
    for (DocumentLine &l : d.m_lines)
        if (l.mark == LineMark::New)
            l.values.autoId = 0;
    return d;
}

} // namespace Documents
