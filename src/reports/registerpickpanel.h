#pragma once

#include "reports/history.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace Printing {
class ReportTableModel;
}

namespace Reports {

class RadioChoice;

// The list panel of the history windows: a register's codes and names, a
// search box (by code or by name) and "กลับ", which hands the current entry
// back.
class RegisterPickPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RegisterPickPanel(QWidget *parent = nullptr);

    void setEntries(const QList<RegisterEntry> &entries);
    // Shows the panel with an empty search box.
    void open();
    int currentEntry() const;
    QLineEdit *searchBox() const { return m_box; }
    QPushButton *backButton() const { return m_back; }
    QTableView *list() const { return m_list; }
    RadioChoice *byChoice() const { return m_by; }

Q_SIGNALS:
    void entryTaken(int entry);  // "กลับ"

private:
    void find();
    void rowClicked(const QModelIndex &index);

    QList<RegisterEntry> m_entries;
    RadioChoice *m_by = nullptr;
    QLineEdit *m_box = nullptr;
    QTableView *m_list = nullptr;
    Printing::ReportTableModel *m_model = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace Reports
