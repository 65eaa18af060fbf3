/*
 * Reads contracts matching a search key from the store and keeps three things: the matched list,
 * the highlighted row and that row's schedule. search replaces the results, clears the highlight
 * and schedule, then highlights the first row, which reads its schedule. pickResult and
 * pickFromAll copy a row's key into the search text. The key is the customer name or the contract
 * number, as this window was built with, and pickFromAll then searches again. A failed read shows
 * a warning and returns false.
 */
#include "hire_purchase/installmenthistorycontroller.h"

#include "hire_purchase/messages.h"

#include "text/prompt.h"

namespace HirePurchase {

QString InstallmentHistoryController::keyOf(const ContractListRow &row) const
{
    return m_key == HistoryKey::CustomerName ? row.custName : row.invNo;
}

bool InstallmentHistoryController::search()
{
    QString error;
    const auto rows = m_store.contracts(m_key, m_search, &error);
    if (!rows) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_results = *rows;
    m_current = -1;
    m_installments.clear();
    // An empty result returns true with nothing highlighted; otherwise the outcome is that of
    // reading the first contract's schedule.
    return m_results.isEmpty() || setCurrent(0);
}

const ContractListRow *InstallmentHistoryController::currentContract() const
{
    return m_current >= 0 && m_current < m_results.size() ? &m_results.at(m_current) : nullptr;
}

bool InstallmentHistoryController::setCurrent(int row)
{
    if (row < 0 || row >= m_results.size())
        return false;
    // The highlight moves even when the read below fails, leaving that row selected with an empty
    // schedule.
    m_current = row;
    QString error;
    const auto rows = m_store.installments(m_results.at(row).invNo, &error);
    if (!rows) {
        m_installments.clear();
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_installments = *rows;
    return true;
}

void InstallmentHistoryController::pickResult(int row)
{
    if (row >= 0 && row < m_results.size())
        m_search = keyOf(m_results.at(row));
}

bool InstallmentHistoryController::listAll(const Data::Progress &progress)
{
    QString error;
    const auto rows = m_store.allContracts(&error, progress);
    if (!rows) {
        // Stopped by the user: nothing to say.
        if (!error.isEmpty() || !progress)
            Prompt::warning(Messages::readFailed());
        return false;
    }
    m_all = *rows;
    return true;
}

bool InstallmentHistoryController::pickFromAll(int row)
{
    if (row >= 0 && row < m_all.size())
        m_search = keyOf(m_all.at(row));
    // The search runs even for an out-of-range row, with the search text left as it was.
    return search();
}

} // namespace HirePurchase
