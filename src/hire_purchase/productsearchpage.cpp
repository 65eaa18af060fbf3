/*
 * Builds the product search page and keeps its list, search box and order choice in step. open
 * binds a ContractRepository and fills the model in the chosen order. Typing scrolls the list to
 * the row productRowOf finds. Enter, activating a row or the back button emits chooseRequested
 * with the box text, the order and whether Back was used, and the receiver decides what follows.
 * Until open has been called m_repo is null, and fill, follow and reload do nothing.
 */
#include "hire_purchase/productsearchpage.h"

#include "hire_purchase/contractrepository.h"
#include "hire_purchase/formparts.h"

#include "documents/listposition.h"
#include "hire_purchase/productstockmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace HirePurchase {

ProductSearchPage::ProductSearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productSearchPage"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    auto *order = new QWidget(this);
    auto *oh = new QHBoxLayout(order);
    oh->setContentsMargins(0, 0, 0, 0);
    m_byCode = new QRadioButton(QStringLiteral("โดยรหัสสินค้า"), order);
    m_byName = new QRadioButton(QStringLiteral("โดยชื่อสินค้า"), order);
    // Code order is the default. byName reads only m_byName, so both buttons share one parent to
    // stay mutually exclusive.
    m_byCode->setChecked(true);
    oh->addWidget(m_byCode);
    oh->addWidget(m_byName);
    h->addWidget(order);
    m_box = Form::lineBox(this, "productSearchBox", Form::fieldWidth("Product", "PRO_NAME"));
    h->addWidget(m_box, 1);
    h->addWidget(Form::caption(QStringLiteral("( แล้วกด Enter )"), this));
    h->addWidget(Form::caption(QStringLiteral("จำนวนคงเหลือ"), this));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("balance"));
    m_balance->setFrameShape(QFrame::StyledPanel);
    m_balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for that text plus 12 pixels of margin, so the label keeps its width as the
    // balance changes.
    m_balance->setMinimumWidth(m_balance->fontMetrics().horizontalAdvance(QStringLiteral("ไม่ตัด STOCK")) + 12);
    h->addWidget(m_balance, 0, Qt::AlignVCenter);
    m_back = Form::button(QStringLiteral("กลับรายการหลัก"), this, "productBack");
    h->addWidget(m_back);
    v->addLayout(h);
    m_list = Form::listView(this, "productList");
    m_model = new ProductStockModel(this);
    m_list->setModel(m_model);
    v->addWidget(m_list, 1);

    // Watching m_byCode alone is enough, because switching either way toggles it. The list is
    // refilled in the new order and moved back to the current text.
    connect(m_byCode, &QRadioButton::toggled, this, [this] {
        fill();
        follow(m_box->text());
        m_box->setFocus();
    });
    connect(m_box, &QLineEdit::textEdited, this, &ProductSearchPage::follow);
    // Enter passes the raw text; the receiver decides whether it names a product.
    connect(m_box, &QLineEdit::returnPressed, this, [this] { Q_EMIT chooseRequested(m_box->text(), byName(), false); });
    // backButton true tells the receiver the user is leaving, not choosing.
    connect(m_back, &QPushButton::clicked, this, [this] { Q_EMIT chooseRequested(m_box->text(), byName(), true); });
    // A single click only copies the row's code or name, whichever the order is on, into the box,
    // without choosing.
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_box->setText(m_model->index(i.row(), byName() ? ProductStockModel::Name : ProductStockModel::Code).data().toString());
    });
    // Activation copies the same value and then chooses at once.
    connect(m_list, &QTableView::activated, this, [this](const QModelIndex &i) {
        m_box->setText(m_model->index(i.row(), byName() ? ProductStockModel::Name : ProductStockModel::Code).data().toString());
        Q_EMIT chooseRequested(m_box->text(), byName(), false);
    });
}

ProductSearchPage::~ProductSearchPage()
{
    // The query model is cleared here so that its statement is released while the window's
    // connection still exists.
    m_model->clear();
}

bool ProductSearchPage::byName() const
{
    return m_byName->isChecked();
}

// The repository is kept by pointer, so it must outlive this page or be handed over again by a
// later open.
void ProductSearchPage::open(ContractRepository &repo, const QString &text)
{
    m_repo = &repo;
    fill();
    m_box->setText(text);
    follow(text);
}

void ProductSearchPage::reload()
{
    if (!m_repo)
        return;
    fill();
    follow(m_box->text());
}

void ProductSearchPage::fill()
{
    // A failed fill leaves the model and its headers as they were.
    if (!m_repo || !m_repo->fillProductModel(*m_model, byName()))
        return;
    const QStringList headers{QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("จำนวนคงเหลือ"),
                              QStringLiteral("รายละเอียด 1")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
}

void ProductSearchPage::follow(const QString &text)
{
    // The list moves only when a row is found; with no match it stays where it is.
    int row = 0;
    if (m_repo && m_repo->productRowOf(byName(), text, &row))
        Documents::positionList(*m_list, *m_model, row, QAbstractItemView::PositionAtTop);
}

void ProductSearchPage::setBalance(const QString &text)
{
    m_balance->setText(text);
}

} // namespace HirePurchase
