/*
 * Holds the state of the purchase and sale history windows and runs their queries against a
 * HistoryReportStore. The key fixed at construction decides three things: whether the entries are
 * parties of the chosen kind or products, which query field the chosen entry's code fills, and
 * which table and printout the result uses. A run for one entry with nothing chosen gives an empty
 * result without calling the store.
 */
#include "reports/tradehistorycontroller.h"

#include "reports/listform.h"
#include "reports/listmessages.h"

namespace Reports {

RunStatus TradeHistoryController::loadEntries(const HistoryReportStore &store)
{
    QString error;
    auto entries = m_key == Key::Party ? store.parties(m_kind, &error) : store.products(&error);
    if (!entries)
        return RunStatus::fromError(error);
    m_entries = std::move(*entries);
    return RunStatus::ok();
}

RunStatus TradeHistoryController::setKind(const HistoryReportStore &store, HistoryKind kind)
{
    // Only the party register depends on the kind, so only there does a change of kind drop the
    // chosen entry; a chosen product survives it.
    if (m_key == Key::Party && kind != m_kind)
        m_chosen.reset();
    m_kind = kind;
    return loadEntries(store);
}

RunStatus TradeHistoryController::chooseByText(const QString &text)
{
    const int i = m_key == Key::Party ? findEntryByName(m_entries, text) : findEntryPrefix(m_entries, text);
    if (i < 0)
        return RunStatus::refused(m_key == Key::Party ? Messages::nothingFound() : Messages::noProductBeginsWith(text),
                                  RunStatus::Field::None);
    choose(i);
    return RunStatus::ok();
}

void TradeHistoryController::choose(int entry)
{
    // An out-of-range index, such as -1 from a failed search, keeps the earlier choice.
    if (entry >= 0 && entry < m_entries.size())
        m_chosen = m_entries.at(entry);
}

RunStatus TradeHistoryController::run(const HistoryReportStore &store, const Data::Progress &progress)
{
    HistoryQuery q;
    q.kind = m_kind;
    q.order = m_order;
    q.byProduct = m_key == Key::Product;
    if (!m_everybody) {
        if (!m_chosen) {
            m_result = HistoryResult{q, {}, {}};
            m_ran = true;
            return RunStatus::ok();
        }
        (m_key == Key::Party ? q.partyCode : q.productCode) = m_chosen->code;
    }
    QString error;
    auto result = store.history(q, &error, progress);
    if (!result)
        return RunStatus::fromError(error);
    m_result = std::move(*result);
    m_ran = true;
    return RunStatus::ok();
}

Data::ReportTable TradeHistoryController::table() const
{
    return m_key == Key::Party ? historyByNameTable(m_result) : historyByProductTable(m_result);
}

Printing::PageProducer TradeHistoryController::pages() const
{
    if (m_key == Key::Party)
        return listPages(historyByNamePrintout(), historyByNameTable(m_result, true));
    return listPages(historyByProductPrintout(m_result.query.kind), historyByProductPaperTable(m_result));
}

} // namespace Reports
