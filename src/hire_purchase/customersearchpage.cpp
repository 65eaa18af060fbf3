/*
 * A customer search page where the radio buttons choose whether the repository fills the list by
 * name or by code. Typing moves the list to the matching row, and moving the highlight writes that
 * row's name or code back into the box; m_following keeps the first of these from echoing into the
 * second. open must run first to give the page its repository, and until then fill, reload and
 * follow do nothing. The use button, activating a list row and Enter followed by the use button
 * all end in useRequested with the highlighted row's code.
 */
#include "hire_purchase/customersearchpage.h"

#include "hire_purchase/contractrepository.h"
#include "hire_purchase/formparts.h"

#include "documents/listposition.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace HirePurchase {

CustomerSearchPage::CustomerSearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerSearchPage"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(Form::caption(QStringLiteral("ค้นหาโดย"), this));
    m_byCode = new QRadioButton(QStringLiteral("รหัส"), this);
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), this);
    // Name search is the default, and open puts it back each time.
    m_byName->setChecked(true);
    h->addWidget(m_byCode);
    h->addWidget(m_byName);
    m_box = Form::lineBox(this, "customerSearch", Form::fieldWidth("Customer", "CUST_NAME"));
    h->addWidget(m_box, 1);
    v->addLayout(h);
    m_list = Form::listView(this, "customerList");
    m_model = new QSqlQueryModel(this);
    m_list->setModel(m_model);
    v->addWidget(m_list, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    m_use = Form::button(QStringLiteral("ใช้ข้อมูลนี้"), this, "useCustomer");
    m_cancel = Form::button(QStringLiteral("ยกเลิก"), this, "cancelCustomer");
    b->addWidget(m_use);
    b->addWidget(m_cancel);
    v->addLayout(b);

    // Only m_byCode is connected: because the two buttons are exclusive, it toggles on every
    // switch in either direction, so the list is refilled once for each change.
    connect(m_byCode, &QRadioButton::toggled, this, [this] {
        fill();
        m_box->clear();
        m_box->setFocus();
    });
    // Typing puts the matching row at the top of the view; reload centres it instead.
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString &t) { follow(t, true); });
    connect(m_box, &QLineEdit::returnPressed, this, [this] {
        follow(m_box->text(), true);
        m_use->setFocus();
    });
    connect(m_list, &QTableView::activated, m_use, &QPushButton::click);
    connect(m_use, &QPushButton::clicked, this, [this] { Q_EMIT useRequested(highlightedCode()); });
    connect(m_cancel, &QPushButton::clicked, this, &CustomerSearchPage::cancelRequested);
}

CustomerSearchPage::~CustomerSearchPage()
{
    // Empties the query model before the page's child widgets are destroyed.
    m_model->clear();
}

void CustomerSearchPage::open(ContractRepository &repo)
{
    m_repo = &repo;
    {
        // Blocked so that the toggle handler neither fills the list a second time nor takes the
        // focus; fill runs once, explicitly, below.
        const QSignalBlocker block(m_byCode);
        m_byName->setChecked(true);
    }
    fill();
    m_box->clear();
}

void CustomerSearchPage::fill()
{
    // With no repository, or when the repository cannot fill the model, the list keeps whatever it
    // showed before.
    if (!m_repo || !m_repo->fillCustomerModel(*m_model, m_byName->isChecked()))
        return;
    const QStringList headers{QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("ที่อยู่"),
                              QStringLiteral("เลขบัตรประชาชน")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
    // UniqueConnection stops repeated fills from connecting the same slot more than once.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CustomerSearchPage::rowHighlighted, Qt::UniqueConnection);
    // Highlighting row 0 writes that row into the box through rowHighlighted, which is why open
    // clears the box only after fill.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

void CustomerSearchPage::reload()
{
    if (!m_repo)
        return;
    // The text is saved first because fill's highlight of row 0 overwrites the box; it is then put
    // back, and the list is centred on its match.
    const QString text = m_box->text();
    fill();
    m_box->setText(text);
    follow(text, false);
}

void CustomerSearchPage::follow(const QString &text, bool atTop)
{
    int row = 0;
    // With no match, or no repository, the list stays where it is.
    if (!m_repo || !m_repo->customerRowOf(m_byName->isChecked(), text, &row))
        return;
    // Moving the list for the typing must not overwrite what is typed.
    m_following = true;
    Documents::positionList(*m_list, *m_model, row, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::PositionAtCenter);
    m_following = false;
}

void CustomerSearchPage::rowHighlighted()
{
    if (m_following)
        return;
    const QModelIndex i = m_list->currentIndex();
    // Column 1 holds the name and column 0 the code, in the order of the headers set in fill.
    if (i.isValid())
        m_box->setText(m_model->index(i.row(), m_byName->isChecked() ? 1 : 0).data().toString());
}

QString CustomerSearchPage::highlightedCode() const
{
    const QModelIndex i = m_list->currentIndex();
    // An empty string when no row is highlighted.
    return i.isValid() ? m_model->index(i.row(), 0).data().toString() : QString();
}

} // namespace HirePurchase
