#pragma once

#include "printing/pagesink.h"
#include "reports/customerreport.h"
#include "reports/runstatus.h"

namespace Reports {

class CustomerReportStore;

// The customer list window without widgets: the key, the two boxes, the pick
// list and the selection, which of the two the grid shows, the printouts and
// the customer.csv export.
class CustomerListController
{
public:
    CustomerKey key() const { return m_key; }
    // Clears both boxes and loads the key's pick list; the grid shows it.
    RunStatus setKey(const CustomerReportStore &store, CustomerKey key);

    QString start() const { return m_start; }
    QString end() const { return m_end; }
    void setStart(const QString &text) { m_start = text; }
    void setEnd(const QString &text) { m_end = text; }
    bool startUsed() const { return customerKeyIsRange(m_key); }
    QString endButton() const { return customerEndButton(m_key); }

    const QList<CustomerPick> &picks() const { return m_picks; }
    const QList<CustomerRecord> &selection() const { return m_selection; }

    // "เริ่มต้น": the pick row's key value into the start box.
    void takeStart(int pickRow);
    // "สิ้นสุด" / "ค้นหา": into the end box, then the selection runs.
    RunStatus takeEnd(const CustomerReportStore &store, int pickRow);
    // A click on a pick row: by name or province its value goes to the end box.
    void pickClicked(int pickRow);
    // Enter in the end box, "สร้างรายงาน".
    RunStatus select(const CustomerReportStore &store);

    bool showingSelection() const { return m_showingSelection; }
    void showPicks() { m_showingSelection = false; }
    void showSelection() { m_showingSelection = true; }
    QString caption() const;
    Data::ReportTable table() const;

    Printing::PageProducer labels() const { return customerLabelPages(m_selection); }
    Printing::PageProducer list() const { return customerListPages(m_selection); }
    // The selection into folder/customer.csv; the message to show either way.
    RunStatus exportCsv(const QString &folder) const;

private:
    QString pickValue(int row) const;

    CustomerKey m_key = CustomerKey::Code;
    QString m_start, m_end;
    QList<CustomerPick> m_picks;
    QList<CustomerRecord> m_selection;
    bool m_showingSelection = false;
};

} // namespace Reports
