/*
 * Runs the customer list window's state. setKey loads a key's pick list. takeStart, takeEnd and
 * pickClicked copy a pick row's key value into the start or end box. select queries customers for
 * the range or value and switches the grid to the selection. caption and table follow
 * m_showingSelection, and the export always writes the current selection, whichever list the grid
 * shows.
 */
#include "reports/customerlistcontroller.h"

#include "reports/listmessages.h"
#include "reports/customerreportstore.h"

#include <QDir>

namespace Reports {

RunStatus CustomerListController::setKey(const CustomerReportStore &store, CustomerKey key)
{
    // The boxes and the view are reset before loading. If loading fails, the new key stands with
    // empty boxes and the previous key's picks.
    m_key = key;
    m_start.clear();
    m_end.clear();
    m_showingSelection = false;
    QString error;
    auto picks = store.customerPicks(key, &error);
    if (!picks)
        return RunStatus::fromError(error);
    m_picks = std::move(*picks);
    return RunStatus::ok();
}

QString CustomerListController::pickValue(int row) const
{
    // A row outside the pick list gives an empty value.
    if (row < 0 || row >= m_picks.size())
        return QString();
    return m_picks.at(row).key;
}

// The grid's row names a pick-list row only while the grid shows the pick
// list; over the selection it is another customer altogether.
void CustomerListController::takeStart(int pickRow)
{
    // Ignored for the name and province keys, which have no start box, and for row numbers outside
    // the pick list.
    if (startUsed() && !m_showingSelection && pickRow >= 0 && pickRow < m_picks.size())
        m_start = pickValue(pickRow);
}

RunStatus CustomerListController::takeEnd(const CustomerReportStore &store, int pickRow)
{
    // The end box changes only from a valid pick row, but the selection runs either way, using
    // whatever the boxes already hold.
    if (!m_showingSelection && pickRow >= 0 && pickRow < m_picks.size())
        m_end = pickValue(pickRow);
    return select(store);
}

void CustomerListController::pickClicked(int pickRow)
{
    // Only the name and province keys take a click; the range keys wait for the explicit buttons.
    if (!startUsed() && pickRow >= 0 && pickRow < m_picks.size())
        m_end = pickValue(pickRow);
}

RunStatus CustomerListController::select(const CustomerReportStore &store)
{
    QString error;
    auto rows = store.customers(customerSelection(m_key, m_start, m_end), &error);
    if (!rows)
        return RunStatus::fromError(error);
    // On failure the old selection and the current view are kept.
    m_selection = std::move(*rows);
    m_showingSelection = true;
    return RunStatus::ok();
}

QString CustomerListController::caption() const
{
    return m_showingSelection ? QStringLiteral("รายงานลูกค้า  แสดงเฉพาะข้อมูลที่เลือก")
                              : QStringLiteral("รายงานลูกค้า  แสดงข้อมูลทั้งหมด");
}

Data::ReportTable CustomerListController::table() const
{
    return m_showingSelection ? customerTable(m_selection) : customerPickTable(m_key, m_picks);
}

RunStatus CustomerListController::exportCsv(const QString &folder) const
{
    QString error;
    // An empty selection writes a file with no lines. Both outcomes return a message for the
    // window to show.
    if (!saveCustomerCsv(QDir(folder).filePath(customerCsvName()), m_selection, &error))
        return RunStatus{RunStatus::Outcome::Failed, error, RunStatus::Field::None};
    return RunStatus{RunStatus::Outcome::Done, Messages::csvWritten(), RunStatus::Field::None};
}

} // namespace Reports
