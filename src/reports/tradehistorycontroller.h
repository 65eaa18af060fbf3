#pragma once

#include "printing/pagesink.h"
#include "reports/history.h"
#include "reports/historyreportstore.h"
#include "reports/runstatus.h"

#include <optional>

namespace Reports {

// The purchase and sale history windows without widgets, by party or by
// product: bought or sold, the order, everybody or one (chosen from its
// register by code), the run with its totals and the printout.
class TradeHistoryController
{
public:
    enum class Key { Party, Product };
    explicit TradeHistoryController(Key key) : m_key(key) {}

    Key key() const { return m_key; }
    HistoryKind kind() const { return m_kind; }
    HistoryOrder order() const { return m_order; }
    bool everybody() const { return m_everybody; }
    const std::optional<RegisterEntry> &chosen() const { return m_chosen; }
    const QList<RegisterEntry> &entries() const { return m_entries; }

    // The register to choose from: suppliers or customers by party, the
    // products by product.
    RunStatus loadEntries(const HistoryReportStore &store);
    // Reloads the register; a party chosen from the other register is let go.
    RunStatus setKind(const HistoryReportStore &store, HistoryKind kind);
    void setOrder(HistoryOrder order) { m_order = order; }
    void setEverybody(bool everybody) { m_everybody = everybody; }

    // Enter in the name box. By party: the name as typed, else the first in
    // name order that begins with or holds the text; by product: the first
    // whose name begins with it. None: refused with a message, the earlier
    // choice kept.
    RunStatus chooseByText(const QString &text);
    // The list panel: the first entry whose code or name begins with the text.
    int findInList(const QString &text, bool byCode) const { return findEntryPrefix(m_entries, text, byCode); }
    void choose(int entry);

    // One without a choice finds nothing, without asking the database.
    // Stopped through progress: Cancelled, the last result kept.
    RunStatus run(const HistoryReportStore &store, const Data::Progress &progress = {});
    const HistoryResult &result() const { return m_result; }
    bool ran() const { return m_ran; }
    // The run found no line: the window says "ไม่พบข้อมูลที่ค้นหา...".
    bool nothingFound() const { return m_ran && m_result.rows.isEmpty(); }

    Data::ReportTable table() const;
    Printing::PageProducer pages() const;

private:
    Key m_key;
    HistoryKind m_kind = HistoryKind::Bought;
    HistoryOrder m_order = HistoryOrder::Date;
    bool m_everybody = false;
    std::optional<RegisterEntry> m_chosen;
    QList<RegisterEntry> m_entries;
    HistoryResult m_result;
    bool m_ran = false;
};

} // namespace Reports
