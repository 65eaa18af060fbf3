#pragma once

#include "reports/customerreport.h"
#include "reports/registerreportwindow.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;

namespace Reports {

class RadioChoice;

// The customer search: document headers in customer-code order with the
// customer's identity; Enter moves to the first customer whose name (or
// national ID) begins with the typed text.
class TQuery_Cust : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TQuery_Cust(QWidget *parent = nullptr);

    RadioChoice *modeChoice() const { return m_mode; }
    QLineEdit *searchBox() const { return m_box; }
    QLabel *boxLabel() const { return m_label; }
    const QList<CustomerDocument> &rows() const { return m_rows; }

public Q_SLOTS:
    void search();
    void changeMode(int mode);
    // Reads the headers again, under the progress box that can stop it.
    void reread();

protected:
    void firstShown() override;

private:
    void moveTo(int row);

    bool m_reading = false;
    QElapsedTimer m_readEnded;
    RadioChoice *m_mode = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_box = nullptr;
    QList<CustomerDocument> m_rows;
};

} // namespace Reports
