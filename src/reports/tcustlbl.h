#pragma once

#include "reports/customerlistcontroller.h"
#include "reports/registerreportwindow.h"

class QLineEdit;
class QPushButton;

namespace Reports {

class RadioChoice;

// The customer list: a key, a pick list, a selection by range or prefix,
// address labels, the customer list and customer.csv.
class TCustLBL : public RegisterReportWindow
{
    Q_OBJECT
public:
    explicit TCustLBL(QWidget *parent = nullptr);

    const CustomerListController &controller() const { return m_c; }
    RadioChoice *keyChoice() const { return m_key; }
    QLineEdit *startBox() const { return m_start; }
    QLineEdit *endBox() const { return m_end; }
    // Where customer.csv is written; the working folder unless told.
    void setExportFolder(const QString &folder) { m_folder = folder; }

public Q_SLOTS:
    void changeKey(int key);
    void takeStart();
    void takeEnd();
    void select();
    void showAll();
    void showSelected();
    void printLabels();
    void printList();
    void exportCsv();

protected:
    void firstShown() override;

private:
    void pickClicked(const QModelIndex &index);
    void refresh();

    CustomerListController m_c;
    RadioChoice *m_key = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_endButton = nullptr;
    QPushButton *m_export = nullptr;
    QString m_folder;
};

} // namespace Reports
