/*
 * Shows two grids side by side, the billing notes of the current list and the documents of the
 * selected note, with a note total and a grand total below them. Every value comes from the
 * controller: refresh rewrites all rows, totals and enabled states from it. Clicks on either grid
 * are passed back as a row selection. A filling flag keeps refresh's own cell changes from being
 * reported back to the controller.
 */
#include "billing/notelists.h"

#include "billing/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Billing {

namespace {

// Grids are read-only and select whole rows, one at a time. Row height is the font height plus 8
// pixels. The last column stretches unless the caller changes it.
QTableWidget *grid(QWidget *parent, const QStringList &headings, const QString &name)
{
    auto *g = new QTableWidget(0, int(headings.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headings);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Right alignment is used for numeric columns and left for text. Both are vertically centred.
QTableWidgetItem *cell(const QString &text, bool right = false)
{
    auto *i = new QTableWidgetItem(text);
    i->setTextAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return i;
}

QLabel *amountLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The minimum width fits the widest expected amount, 999,999,999.99, plus 16 pixels for the
    // sunken frame and margins.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    return l;
}

} // namespace

NoteLists::NoteLists(BillingController &controller, QWidget *parent) : QWidget(parent), m_c(controller)
{
    const bool sales = m_c.side() == Side::Sales;
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *grids = new QHBoxLayout;
    // The column order depends on the side. On sales the customer name comes first; on purchases
    // the key comes first and the supplier name is third.
    m_notes = grid(this,
                   sales ? QStringList{Tx::ColCustomer, Tx::ColKey, Tx::ColCount, Tx::ColAmount}
                         : QStringList{Tx::ColKey, Tx::ColCount, Tx::ColSupplier, Tx::ColAmount},
                   QStringLiteral("notes"));
    m_documents = grid(this, {Tx::ColDocNo, Tx::ColDate, Tx::ColDue, Tx::ColDocAmount, Tx::ColStatus},
                       QStringLiteral("documents"));
    m_notes->horizontalHeader()->setStretchLastSection(false);
    // The name column takes the spare width: column 0 on sales and column 2 on purchases, matching
    // the headings above.
    m_notes->horizontalHeader()->setSectionResizeMode(sales ? 0 : 2, QHeaderView::Stretch);
    grids->addWidget(m_notes, 3);
    grids->addWidget(m_documents, 2);
    // A sample row of the widest expected texts sets the documents grid's minimum width, plus 60
    // pixels for the grid's borders and spacing.
    m_documents->setMinimumWidth(m_documents->fontMetrics().horizontalAdvance(QStringLiteral("SALE-1-000000 00/00/0000 00/00/0000 000,000.00 ยังไม่ดำเนินการ")) + 60);
    l->addLayout(grids, 1);

    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    m_noteTotalCaption = new QLabel(Tx::NoteTotal, this);
    m_noteTotal = amountLabel(this, QStringLiteral("noteTotal"));
    totals->addWidget(m_noteTotalCaption);
    totals->addWidget(m_noteTotal);
    // Received bills show no per-note total.
    m_noteTotalCaption->setVisible(sales);
    m_noteTotal->setVisible(sales);
    totals->addSpacing(24);
    totals->addWidget(new QLabel(Tx::GrandTotal, this));
    m_grandTotal = amountLabel(this, QStringLiteral("grandTotal"));
    totals->addWidget(m_grandTotal);
    l->addLayout(totals);

    // refresh resets rows and the current cell, which fires currentCellChanged. m_filling drops
    // those events so the controller is only told of the user's own selections. Row -1, sent when
    // the grid loses its current cell, is ignored too.
    connect(m_notes, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            m_c.selectRow(row);
    });
    connect(m_documents, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            m_c.selectDocument(row);
    });
}

void NoteLists::refresh()
{
    m_filling = true;
    const bool sales = m_c.side() == Side::Sales;
    const NoteList &list = m_c.notes();
    m_notes->setRowCount(int(list.rows.size()));
    for (int r = 0; r < list.rows.size(); ++r) {
        const NoteRow &n = list.rows.at(r);
        const QStringList texts = sales
            ? QStringList{n.partyName, n.key, QString::number(n.documents), amountText(n.amount)}
            : QStringList{n.key, QString::number(n.documents), n.partyName, amountText(n.amount)};
        for (int c = 0; c < texts.size(); ++c)
            m_notes->setItem(r, c, cell(texts.at(c), c == 3 || c == (sales ? 2 : 1)));
    }
    if (m_c.currentRow() >= 0)
        m_notes->setCurrentCell(m_c.currentRow(), qMax(0, m_notes->currentColumn()));
    const Note *note = m_c.note();
    // With no selected note, the documents grid empties and the note total shows a default Money
    // value.
    const int docs = note ? int(note->documents.size()) : 0;
    m_documents->setRowCount(docs);
    for (int r = 0; r < docs; ++r) {
        const NoteDocument &d = note->documents.at(r);
        const QStringList texts{dashedDocumentNumber(d.invNo), d.invDate, d.dueDate, amountText(d.amount),
                                statusText(m_c.side(), d.status)};
        for (int c = 0; c < texts.size(); ++c)
            m_documents->setItem(r, c, cell(texts.at(c), c == 3));
    }
    if (m_c.currentDocument() >= 0)
        m_documents->setCurrentCell(m_c.currentDocument(), qMax(0, m_documents->currentColumn()));
    m_noteTotal->setText(amountText(note ? note->total : Text::Money()));
    m_grandTotal->setText(amountText(list.total));
    // One controller flag enables or disables both grids together.
    const bool lists = m_c.buttons().lists;
    m_notes->setEnabled(lists);
    m_documents->setEnabled(lists);
    m_filling = false;
}

} // namespace Billing
