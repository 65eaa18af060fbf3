/*
 * Shows a contract's installment history, looked up by customer name or by contract number, as
 * chosen by the two subclasses at the end. The constructor builds two stacked pages: a search page
 * with a results grid, product and installment-count labels, navigation and action buttons, and a
 * list-all page. The connection, store and controller are created lazily by open() on the first
 * search or list-all. After that the controller holds the results and the current row, and the
 * window re-reads them after each action. Exceptions from data access or printing are shown as
 * warnings.
 */
#include "hire_purchase/thistory.h"

#include "hire_purchase/formparts.h"
#include "hire_purchase/installmentforms.h"
#include "hire_purchase/messages.h"

#include "data/connection.h"
#include "printing/reporttablemodel.h"
#include "printing/reportwindow.h"
#include "text/money.h"
#include "text/prompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace HirePurchase {

namespace {

// The list-all page: the key column, the customer's code and name.
Data::ColumnSet<ContractListRow> allColumns(const QString &firstCaption)
{
    // Three columns: the contract number under the caption the subclass passes in, the customer
    // code, and the customer name.
    Data::ColumnSet<ContractListRow> c;
    Data::ReportColumn first;
    first.caption = firstCaption;
    // Both windows list contract numbers, under their own caption.
    c.add(first, [](const ContractListRow &r) { return r.invNo; });
    Data::ReportColumn code;
    code.caption = QStringLiteral("รหัสลูกค้า");
    c.add(code, [](const ContractListRow &r) { return r.custNo; });
    Data::ReportColumn name;
    name.caption = QStringLiteral("ชื่อลูกค้า");
    c.add(name, [](const ContractListRow &r) { return r.custName; });
    return c;
}

} // namespace

Thistory::Thistory(HistoryKey key, const QString &caption, const QString &searchLabel, const QString &allButton,
                   const QString &allFirstColumn, QWidget *parent)
    : QWidget(parent), m_key(key), m_allFirstColumn(allFirstColumn)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto *main = new QWidget(m_pages);
    auto *mainBox = new QVBoxLayout(main);
    auto *searchRow = new QHBoxLayout;
    m_search = Form::lineBox(main, "searchBox", 0);
    // The search box is at least as wide as thirty zeros.
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('0'))));
    auto *label = new QLabel(searchLabel, main);
    label->setBuddy(m_search);
    searchRow->addWidget(label);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(new QLabel(QStringLiteral("( กด Enter )"), main));
    mainBox->addLayout(searchRow);

    m_results = Form::listView(main, "results");
    m_resultModel = new Printing::ReportTableModel(m_results);
    m_results->setModel(m_resultModel);
    mainBox->addWidget(m_results, 1);

    auto *info = new QGridLayout;
    m_product = new QLabel(main);
    m_product->setObjectName(QStringLiteral("productName"));
    m_count = new QLabel(main);
    m_count->setObjectName(QStringLiteral("installmentCount"));
    info->addWidget(new QLabel(QStringLiteral("ชื่อสินค้า"), main), 0, 0);
    info->addWidget(m_product, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("จำนวนงวด"), main), 1, 0);
    info->addWidget(m_count, 1, 1);
    info->setColumnStretch(1, 1);
    mainBox->addLayout(info);

    auto *buttons = new QHBoxLayout;
    // Step codes: -2 goes to the first row and 2 to the last, while ±1 moves one row, bounded. For
    // example, with 5 rows at row 4, a step of 1 gives qBound(0, 5, 4) = 4, so the row stays put.
    const auto nav = [&](const QString &text, const char *name, int step) {
        QPushButton *b = Form::button(text, main, name);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, step] {
            // No controller or no results gives n = 0, and the buttons do nothing.
            const int n = int(m_controller ? m_controller->results().size() : 0);
            if (n == 0)
                return;
            const int cur = m_controller->current();
            move(step == -2 ? 0 : step == 2 ? n - 1 : qBound(0, cur + step, n - 1));
        });
    };
    nav(QStringLiteral("|<"), "firstButton", -2);
    nav(QStringLiteral("<"), "priorButton", -1);
    nav(QStringLiteral(">"), "nextButton", 1);
    nav(QStringLiteral(">|"), "lastButton", 2);
    QPushButton *history = Form::button(QStringLiteral("ประวัติการผ่อนชำระ"), main, "historyButton");
    QPushButton *table = Form::button(QStringLiteral("ตารางการผ่อน"), main, "tableButton");
    QPushButton *close = Form::button(QStringLiteral("เลิก"), main, "closeButton");
    QPushButton *all = Form::button(allButton, main, "allButton");
    for (QPushButton *b : {history, table, close, all})
        buttons->addWidget(b);
    buttons->addStretch(1);
    mainBox->addLayout(buttons);
    m_pages->addWidget(main);

    auto *allPage = new QWidget(m_pages);
    auto *allBox = new QVBoxLayout(allPage);
    m_all = Form::listView(allPage, "allList");
    m_allModel = new Printing::ReportTableModel(m_all);
    m_all->setModel(m_allModel);
    allBox->addWidget(m_all, 1);
    QPushButton *back = Form::button(QStringLiteral("กลับ"), allPage, "backButton");
    auto *backRow = new QHBoxLayout;
    backRow->addWidget(back);
    backRow->addStretch(1);
    allBox->addLayout(backRow);
    m_pages->addWidget(allPage);

    // A double-click in the search box runs the search, and Return in the list-all view goes back.
    m_search->installEventFilter(this);
    m_all->installEventFilter(this);
    connect(m_search, &QLineEdit::returnPressed, this, &Thistory::runSearch);
    connect(m_results, &QTableView::clicked, this, [this](const QModelIndex &i) { resultClicked(i.row()); });
    connect(m_results, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { resultClicked(i.row()); });
    connect(m_all, &QTableView::doubleClicked, this, &Thistory::backFromAll);
    connect(history, &QPushButton::clicked, this, &Thistory::printContractList);
    connect(table, &QPushButton::clicked, this, &Thistory::printPaymentTable);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(all, &QPushButton::clicked, this, &Thistory::showAll);
    connect(back, &QPushButton::clicked, this, &Thistory::backFromAll);
    resize(760, 520);
}

// The owned connection, store and controller go with the window.
Thistory::~Thistory() = default;

bool Thistory::open()
{
    // Once the controller exists, later calls reuse it. On failure the error is shown and the
    // controller stays null, so the print buttons do nothing.
    if (m_controller)
        return true;
    QString error;
    auto conn = Data::Connection::open(QStringLiteral("Thistory"), &error);
    if (!conn) {
        Prompt::warning(error);
        return false;
    }
    m_connection = std::make_unique<Data::Connection>(std::move(*conn));
    m_store = std::make_unique<InstallmentStore>(m_connection->db(), m_connection->engine());
    m_controller = std::make_unique<InstallmentHistoryController>(m_key, *m_store);
    return true;
}

void Thistory::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The search box takes focus each time the window is shown.
    m_search->setFocus();
}

bool Thistory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::MouseButtonDblClick)
        runSearch();
    if (watched == m_all && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            backFromAll();
            // Consuming the key stops the view from also acting on Return.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Thistory::runSearch()
{
    try {
        if (!open())
            return;
        m_controller->setSearchText(m_search->text());
        m_controller->search();
        showResults();
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Thistory::showResults()
{
    // The results table is rebuilt from the controller's rows each time.
    m_resultModel->setTable(Data::tableOf(contractListColumns(), m_controller->results()));
    // The name takes the room the others leave.
    m_results->horizontalHeader()->setStretchLastSection(false);
    // Column index 2 is the third column.
    m_results->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // A row is selected only when there are results.
    if (!m_controller->results().isEmpty())
        m_results->selectRow(m_controller->current());
    showCurrent();
}

void Thistory::showCurrent()
{
    // With no controller or no current contract, both labels clear.
    const ContractListRow *c = m_controller ? m_controller->currentContract() : nullptr;
    m_product->setText(c ? c->productName.trimmed() : QString());
    m_count->setText(c ? QString::number(c->count) : QString());
}

void Thistory::move(int row)
{
    // When the controller rejects the row, the selection and labels stay as they were.
    if (!m_controller->setCurrent(row))
        return;
    m_results->selectRow(row);
    showCurrent();
}

void Thistory::resultClicked(int row)
{
    if (!m_controller)
        return;
    move(row);
    // The controller may change the search text for the picked row, so the box is refilled from
    // it.
    m_controller->pickResult(row);
    m_search->setText(m_controller->searchText());
    m_search->setFocus();
}

void Thistory::showAll()
{
    try {
        if (!open())
            return;
        bool listed = false;
        {
            // Every contract of the years: under the box that can stop it.
            Widgets::BusyJob job(this, Messages::listingContracts());
            // A false result, for example when the listing is stopped, leaves the window on the
            // search page.
            listed = m_controller->listAll(job.progress());
        }
        if (!listed)
            return;
        m_allModel->setTable(Data::tableOf(allColumns(m_allFirstColumn), m_controller->all()));
        // Page 1 is the list-all page.
        m_pages->setCurrentIndex(1);
        if (!m_controller->all().isEmpty())
            m_all->selectRow(0);
        m_all->setFocus();
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Thistory::backFromAll()
{
    try {
        // The window returns to the search page even when there is no controller.
        m_pages->setCurrentIndex(0);
        if (!m_controller)
            return;
        // With no current row, nothing is picked and the search stays as it was.
        const QModelIndex i = m_all->currentIndex();
        if (i.isValid()) {
            m_controller->pickFromAll(i.row());
            m_search->setText(m_controller->searchText());
            showResults();
        }
        m_search->setFocus();
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Thistory::printContractList()
{
    try {
        if (!m_controller)
            return;
        const QList<ContractListRow> rows = m_controller->results();
        // The rows are captured by value, so the pages keep the list even if the controller's
        // results change later.
        const Printing::PageProducer pages([rows](Printing::PageSink &sink) { layoutContractList(rows, sink); });
        Printing::ReportWindow::showPages(pages, QStringLiteral("ประวัติการผ่อนชำระ"), this);
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Thistory::printPaymentTable()
{
    try {
        if (!m_controller || !m_controller->currentContract())
            return;
        // The contract is copied into the page producer with its installments for the same reason.
        const ContractListRow contract = *m_controller->currentContract();
        const QList<PaymentRow> rows = m_controller->installments();
        const Printing::PageProducer pages(
            [contract, rows](Printing::PageSink &sink) { layoutPaymentTable(contract, rows, sink); });
        Printing::ReportWindow::showPages(pages, QStringLiteral("ตารางการผ่อน"), this);
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

// Searches by customer name; the list-all page's first column is headed "เลขที่ใบสำคัญ".
Thistory_na::Thistory_na(QWidget *parent)
    : Thistory(HistoryKey::CustomerName, QStringLiteral("ประวัติการผ่อนชำระ ( โดยชื่อลูกค้า)"),
               QStringLiteral("ชื่อลูกค้าที่ต้องการค้นหา"), QStringLiteral("ดูรายชื่อทั้งหมด"),
               QStringLiteral("เลขที่ใบสำคัญ"), parent)
{
    setObjectName(QStringLiteral("Thistory_na"));
}

// Searches by contract number; the list-all page's first column is headed "เลขที่สัญญา".
Thistory_inv_no::Thistory_inv_no(QWidget *parent)
    : Thistory(HistoryKey::ContractNumber, QStringLiteral("ประวัติการผ่อนชำระ ( โดยเลขที่สัญญา)"),
               QStringLiteral("เลขที่สัญญาที่ต้องการค้นหา"), QStringLiteral("ดูรายการทั้งหมด"),
               QStringLiteral("เลขที่สัญญา"), parent)
{
    setObjectName(QStringLiteral("Thistory_inv_no"));
}

} // namespace HirePurchase
