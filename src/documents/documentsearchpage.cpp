/*
 * Lists every document under the controller's head through the repository's search model and keeps
 * that list on the document the window shows. bind supplies the controller and repository; until a
 * controller is bound, open, search and searchEntered return at once, and picked does nothing.
 * open fills the model with m_filling raised, so positioning the list does not reach picked.
 * Typing moves the list through search, Enter checks the text through searchEntered, and any later
 * change of the current row makes picked show the document whose number is in column 0.
 */
#include "documents/documentsearchpage.h"

#include "data/schema.h"
#include "documents/documentcontroller.h"
#include "documents/documentrepository.h"
#include "documents/listposition.h"
#include "documents/messages.h"
#include "documents/numbering.h"
#include "text/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Documents {

DocumentSearchPage::DocumentSearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentSearchPage"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("ข้อมูลการค้นหา"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("documentSearch"));
    // Room for the number as the forms print it, with its two dashes.
    m_search->setMaxLength(Data::textWidth(QString::fromLatin1(Data::Table::Invoice), QString::fromLatin1(Data::Field::INV_NO)) + 2);
    h->addWidget(m_search, 1);
    auto *back = new QPushButton(QStringLiteral("กลับรายการหลัก"), this);
    back->setObjectName(QStringLiteral("documentSearchBack"));
    back->setAutoDefault(true);
    m_back = back;
    h->addWidget(back);
    v->addLayout(h);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("documentList"));
    m_model = new QSqlQueryModel(this);
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(m_list, 1);
    // textEdited fires only on the user's own edits, so the clear() in open does not start a
    // search.
    connect(m_search, &QLineEdit::textEdited, this, &DocumentSearchPage::search);
    connect(m_search, &QLineEdit::returnPressed, this, &DocumentSearchPage::searchEntered);
    connect(back, &QPushButton::clicked, this, &DocumentSearchPage::back);
    // Moving the current row by mouse, keys or positionList reaches picked; that is how the list
    // drives the window.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DocumentSearchPage::picked);
}

void DocumentSearchPage::bind(DocumentController *controller, DocumentRepository *repository)
{
    m_controller = controller;
    m_repo = repository;
}

void DocumentSearchPage::open()
{
    if (!m_controller)
        return;
    m_search->clear();
    // Read before the model is refilled, so the list can be put back on the document shown.
    const QString current = m_controller->currentNumber();
    // Filling the list must not move the window to its first document.
    m_filling = true;
    const bool filled = m_repo->fillSearchModel(*m_model, m_controller->mode(), m_controller->head());
    // Stays -1 when the fill fails or no document is shown, and then no scroll is queued below.
    int row = -1;
    if (filled) {
        // Column 0 holds the number that picked passes to showDocument.
        m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral("เลขใบสำคัญ"));
        m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("วันที่"));
        m_model->setHeaderData(2, Qt::Horizontal, QStringLiteral("ชื่อ"));
        if (!current.isEmpty() && m_repo->documentRowOf(m_controller->mode(), m_controller->head(), current, &row))
            positionList(*m_list, *m_model, row, QAbstractItemView::PositionAtCenter);
        m_list->resizeColumnToContents(0);
        m_list->resizeColumnToContents(1);
    }
    // Lowered only after positioning, so from here on every move in the list shows a document.
    m_filling = false;
    // The page has just been shown: scroll once its size is known.
    if (row >= 0)
        QMetaObject::invokeMethod(this, [this] { m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter); },
                                  Qt::QueuedConnection);
    m_search->setFocus();
}

void DocumentSearchPage::search(const QString &text)
{
    if (!m_controller)
        return;
    // Every lookup works on what numberFromPrinted makes of the typed text; an empty result skips
    // the prefix check.
    const QString number = numberFromPrinted(text);
    // The list moves only to a number that begins with what is typed; a text
    // that names none leaves it where it is.
    if (!number.isEmpty()) {
        // Example: "12" typed and the first number at or after it is "1205", so the list moves;
        // were it "1300", the list would stay. A read failure also leaves the list where it is,
        // without a message.
        std::optional<QString> found;
        if (!m_repo->numberAtOrAfter(m_controller->mode(), m_controller->head(), number, &found) || !found
            || !found->startsWith(number))
            return;
    }
    int row = 0;
    // With no usable number, the head itself is the text, so the list goes to the first document
    // at or after it.
    if (m_repo->documentRowOf(m_controller->mode(), m_controller->head(), number.isEmpty() ? m_controller->head() : number, &row))
        positionList(*m_list, *m_model, row);
}

// Enter makes the same check as search but reports on it. A read failure warns, a miss says the
// document is not found and selects the text for retyping, and a match lets focus go to the back
// button. An empty box goes straight to the back button.
void DocumentSearchPage::searchEntered()
{
    if (!m_controller)
        return;
    const QString number = numberFromPrinted(m_search->text());
    if (!number.isEmpty()) {
        std::optional<QString> found;
        if (!m_repo->numberAtOrAfter(m_controller->mode(), m_controller->head(), number, &found)) {
            Prompt::warning(Messages::readFailed());
            return;
        }
        if (!found || !found->startsWith(number)) {
            Prompt::message(Messages::documentNotFound());
            m_search->setFocus();
            m_search->selectAll();
            return;
        }
        // Puts the list back on the match, even if it was moved after the last keystroke.
        search(m_search->text());
    }
    // The back button is autoDefault, so a second Enter presses it and returns to the main page.
    m_back->setFocus();
}

void DocumentSearchPage::picked()
{
    const QModelIndex i = m_list->currentIndex();
    if (m_controller && !m_filling && i.isValid())
        m_controller->showDocument(m_model->index(i.row(), 0).data().toString());
}

} // namespace Documents
