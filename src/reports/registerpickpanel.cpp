/*
 * Lays out a code-or-name choice, a search box and a back button above a read-only,
 * one-row-selection table of register entries. Return in the box selects the first entry whose
 * code or name begins with the text, a click on a row copies its code or name into the box, and
 * the back button hides the panel and hands back the current row.
 */
#include "reports/registerpickpanel.h"

#include "printing/reporttablemodel.h"
#include "reports/radiochoice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Reports {

RegisterPickPanel::RegisterPickPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pickPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_by = new RadioChoice(QStringLiteral("  โดย    "), {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, Qt::Horizontal,
                           this);
    m_by->setObjectName(QStringLiteral("byChoice"));
    // Name search is the starting choice; setCurrent sets it without emitting chosen.
    m_by->setCurrent(1);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("pickSearchBox"));
    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    // find() and rowClicked() both leave the focus on this button, so the next key press goes to
    // it.
    m_back->setAutoDefault(true);
    top->addWidget(m_by);
    top->addWidget(m_box, 1);
    top->addWidget(m_back);
    layout->addLayout(top);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("pickList"));
    m_model = new Printing::ReportTableModel(m_list);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumHeight(160);
    layout->addWidget(m_list, 1);
    connect(m_box, &QLineEdit::returnPressed, this, &RegisterPickPanel::find);
    connect(m_list, &QTableView::clicked, this, &RegisterPickPanel::rowClicked);
    connect(m_back, &QPushButton::clicked, this, [this] {
        hide();
        // The entry handed back is the list's current row, or -1 when no row is current.
        Q_EMIT entryTaken(currentEntry());
    });
}

void RegisterPickPanel::setEntries(const QList<RegisterEntry> &entries)
{
    m_entries = entries;
    Data::ColumnSet<RegisterEntry> c;
    c.add(Data::ReportColumn{QStringLiteral("รหัส"), Data::CellKind::Text},
          [](const RegisterEntry &e) { return Data::CellValue(e.code); });
    c.add(Data::ReportColumn{QStringLiteral("ชื่อ"), Data::CellKind::Text},
          [](const RegisterEntry &e) { return Data::CellValue(e.name); });
    // The table is rebuilt from the kept copy of the entries, so row numbers in the view are
    // indexes into m_entries.
    m_model->setTable(Data::tableOf(c, m_entries));
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->resizeColumnToContents(0);
}

void RegisterPickPanel::open()
{
    m_box->clear();
    show();
    m_box->setFocus();
}

int RegisterPickPanel::currentEntry() const
{
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void RegisterPickPanel::find()
{
    // Choice 0 searches codes and any other choice searches names; no match leaves the current row
    // as it was.
    const int i = findEntryPrefix(m_entries, m_box->text(), m_by->current() == 0);
    if (i >= 0) {
        m_list->setCurrentIndex(m_model->index(i, 0));
        m_list->scrollTo(m_list->currentIndex());
    }
    m_back->setFocus();
}

void RegisterPickPanel::rowClicked(const QModelIndex &index)
{
    // Rows outside the kept entries are ignored, so the box is never filled from an index the list
    // does not hold.
    if (index.row() < 0 || index.row() >= m_entries.size())
        return;
    const RegisterEntry &e = m_entries.at(index.row());
    m_box->setText(m_by->current() == 0 ? e.code : e.name);
    m_back->setFocus();
}

} // namespace Reports
