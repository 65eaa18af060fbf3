/*
 * A party chooser page: bind supplies the controller and repository, open resets the order to
 * by-name and fills the list, typing moves the list to the row the repository finds, and use hands
 * the current row's code to the controller and reports the outcome through used. Enter in the
 * search box or the list only moves focus to the use button, so a second Enter makes the choice.
 * Methods that read data return early until bind has given a controller.
 */
#include "documents/partysearchpage.h"

#include "data/schema.h"
#include "documents/documentcontroller.h"
#include "documents/documentrepository.h"
#include "documents/listposition.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Documents {

PartySearchPage::PartySearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("partySearchPage"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("ค้นหาโดย"), this));
    m_byCode = new QRadioButton(QStringLiteral("รหัส"), this);
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), this);
    // By name is the starting order here and again at every open.
    m_byName->setChecked(true);
    h->addWidget(m_byCode);
    h->addWidget(m_byName);
    h->addWidget(new QLabel(QStringLiteral("ข้อมูลการค้นหา"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("partySearch"));
    // The length cap comes from the schema's width for the customer name column.
    m_search->setMaxLength(Data::textWidth(QString::fromLatin1(Data::Table::Customer), QString::fromLatin1(Data::Field::CUST_NAME)));
    h->addWidget(m_search, 1);
    v->addLayout(h);

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("partyList"));
    m_model = new QSqlQueryModel(this);
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    // Names and addresses share the room; code and card number are short.
    QHeaderView *header = m_list->horizontalHeader();
    header->setMinimumSectionSize(60);
    v->addWidget(m_list, 1);

    auto *b = new QHBoxLayout;
    b->addStretch();
    m_use = new QPushButton(QStringLiteral("ใช้ข้อมูลนี้"), this);
    m_use->setObjectName(QStringLiteral("useParty"));
    auto *cancel = new QPushButton(QStringLiteral("ยกเลิก"), this);
    cancel->setObjectName(QStringLiteral("cancelPartySearch"));
    // Enter on the focused button presses it.
    m_use->setAutoDefault(true);
    cancel->setAutoDefault(true);
    b->addWidget(m_use);
    b->addWidget(cancel);
    v->addLayout(b);

    // Only m_byCode is watched: the two radios are exclusive, so each switch toggles it once,
    // giving one orderChanged per change.
    connect(m_byCode, &QRadioButton::toggled, this, &PartySearchPage::orderChanged);
    connect(m_search, &QLineEdit::textEdited, this, &PartySearchPage::search);
    connect(m_search, &QLineEdit::returnPressed, m_use, qOverload<>(&QWidget::setFocus));
    // A click copies the column being searched, code at 0 or name at 1, into the box; setText does
    // not emit textEdited, so the list does not move again.
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_search->setText(m_model->index(i.row(), m_byName->isChecked() ? 1 : 0).data().toString());
    });
    connect(m_list, &QTableView::doubleClicked, this, &PartySearchPage::use);
    connect(m_use, &QPushButton::clicked, this, &PartySearchPage::use);
    connect(cancel, &QPushButton::clicked, this, &PartySearchPage::cancelled);
    m_list->installEventFilter(this);
}

void PartySearchPage::bind(DocumentController *controller, DocumentRepository *repository)
{
    m_controller = controller;
    m_repo = repository;
}

bool PartySearchPage::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are swallowed in the list, and focus goes to the use button instead.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_use->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartySearchPage::open()
{
    // The blocker stops the toggle from calling orderChanged, which is called once below even when
    // by-name was already checked.
    const QSignalBlocker block(m_byCode);
    m_byName->setChecked(true);
    orderChanged();
}

void PartySearchPage::orderChanged()
{
    fill();
    m_search->clear();
    m_search->setFocus();
}

void PartySearchPage::fill()
{
    if (!m_controller)
        return;
    m_repo->fillPartyModel(*m_model, m_controller->mode(), m_byName->isChecked());
    const QStringList headers{QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("ที่อยู่"),
                              QStringLiteral("เลขบัตรประชาชน")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // The first row is made current so use works without the user moving first; an empty result
    // leaves no current row.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

void PartySearchPage::reload()
{
    const QModelIndex at = m_list->currentIndex();
    // Code tells whether a row was current; key is that row's value in the search column, used to
    // find the same party after the refill.
    const QString code = at.isValid() ? m_model->index(at.row(), 0).data().toString() : QString();
    const QString key = at.isValid() ? m_model->index(at.row(), m_byName->isChecked() ? 1 : 0).data().toString() : QString();
    fill();
    if (!code.isEmpty())
        search(key);
}

void PartySearchPage::search(const QString &text)
{
    if (!m_controller)
        return;
    int row = 0;
    // The repository gives the row of the typed text in the same order; when it finds none the
    // list stays where it was.
    if (m_repo->partyRowOf(m_controller->mode(), m_byName->isChecked(), text, &row))
        positionList(*m_list, *m_model, row);
}

void PartySearchPage::use()
{
    if (!m_controller)
        return;
    const QModelIndex i = m_list->currentIndex();
    // Column 0 holds the code; used is false when no row is current or the controller refuses the
    // code.
    Q_EMIT used(i.isValid() && m_controller->useParty(m_model->index(i.row(), 0).data().toString()));
}

} // namespace Documents
