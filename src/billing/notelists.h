#pragma once

#include "billing/billingcontroller.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace Billing {

// The list of billing notes beside the documents of the current one, with
// the note's total and the grand total of the list.
class NoteLists : public QWidget
{
    Q_OBJECT
public:
    NoteLists(BillingController &controller, QWidget *parent = nullptr);

    void refresh();
    QTableWidget *notesGrid() const { return m_notes; }
    QTableWidget *documentsGrid() const { return m_documents; }

private:
    BillingController &m_c;
    QTableWidget *m_notes = nullptr;
    QTableWidget *m_documents = nullptr;
    QLabel *m_noteTotal = nullptr;
    QLabel *m_noteTotalCaption = nullptr;
    QLabel *m_grandTotal = nullptr;
    bool m_filling = false;
};

} // namespace Billing
