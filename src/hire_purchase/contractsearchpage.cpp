/*
 * Builds the contract search page: a number box, a back button and a two-column list whose query
 * is set by whoever opens it. Clicking a row copies its first column into the box, and activating
 * a row also emits findRequested, just as Enter in the box does. open takes either the repository,
 * which lists the head's contracts and finds rows through searchRowOf, or any fill and rowOf pair.
 * It keeps rowOf so that positionOn can later centre the list on a given number.
 */
#include "hire_purchase/contractsearchpage.h"

#include "hire_purchase/contractrepository.h"
#include "hire_purchase/formparts.h"

#include "documents/listposition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace HirePurchase {

ContractSearchPage::ContractSearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contractSearchPage"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(Form::caption(QStringLiteral("เลขที่สัญญาที่ต้องการค้นหา"), this));
    // The box is limited to the width of Invoice.INV_NO, so a typed number can never be longer
    // than a filed one.
    m_box = Form::lineBox(this, "contractSearch", Form::fieldWidth("Invoice", "INV_NO"));
    h->addWidget(m_box);
    h->addWidget(Form::caption(QStringLiteral("( แล้วกด Enter )"), this));
    h->addStretch();
    m_back = Form::button(QStringLiteral("กลับรายการหลัก"), this, "contractBack");
    h->addWidget(m_back);
    v->addLayout(h);
    m_list = Form::listView(this, "contractList");
    m_model = new QSqlQueryModel(this);
    m_list->setModel(m_model);
    v->addWidget(m_list, 1);
    connect(m_box, &QLineEdit::returnPressed, this, [this] { Q_EMIT findRequested(m_box->text()); });
    connect(m_back, &QPushButton::clicked, this, &ContractSearchPage::backRequested);
    connect(m_list, &QTableView::clicked, this,
            [this](const QModelIndex &i) { m_box->setText(m_model->index(i.row(), 0).data().toString()); });
    connect(m_list, &QTableView::activated, this, [this](const QModelIndex &i) {
        m_box->setText(m_model->index(i.row(), 0).data().toString());
        Q_EMIT findRequested(m_box->text());
    });
}

ContractSearchPage::~ContractSearchPage()
{
    m_model->clear();
}

void ContractSearchPage::open(ContractRepository &repo, const QString &head, const QString &current)
{
    // The lambdas hold repo by reference, and m_rowOf keeps one of them, so the repository must
    // outlive any later positionOn call.
    open([&repo, head](QSqlQueryModel &m) { return repo.fillSearchModel(m, head); },
         [&repo, head](const QString &number, int *row) { return repo.searchRowOf(head, number, row); }, current);
}

void ContractSearchPage::open(const Fill &fill, const RowOf &rowOf, const QString &current)
{
    // rowOf is stored even when the fill below fails, so positionOn still uses it against whatever
    // the model holds.
    m_rowOf = rowOf;
    m_box->clear();
    // When the fill fails, the box is already cleared, the headers are not set and the list is not
    // positioned.
    if (!fill(*m_model))
        return;
    m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral("เลขที่สัญญา"));
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("ชื่อลูกค้า"));
    positionOn(current);
}

void ContractSearchPage::positionOn(const QString &number)
{
    int row = 0;
    // The list moves only when a lookup exists, the number is not empty and the lookup succeeds;
    // otherwise it stays where it is.
    if (m_rowOf && !number.isEmpty() && m_rowOf(number, &row))
        Documents::positionList(*m_list, *m_model, row, QAbstractItemView::PositionAtCenter);
}

} // namespace HirePurchase
