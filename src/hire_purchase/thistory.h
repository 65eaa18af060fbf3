/*
 * Declares the installment history window. Its constructor is protected, so the window is built
 * through subclasses, two of which are declared here, each passing its own HistoryKey and
 * captions. It owns a connection, a store and a controller. It keeps pointers to a two-page stack:
 * a search box over a results table, and a table of all contracts, each table with its own report
 * model. The accessors hand out these widgets and the controller, and the slots search, switch
 * pages and print.
 */
#pragma once

#include "hire_purchase/installmenthistorycontroller.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace Data {
class Connection;
}
namespace Printing {
class ReportTableModel;
}

namespace HirePurchase {

// The installment history window, by customer name or by contract number:
// a search page with the contracts found and a page listing them all.
class Thistory : public QWidget
{
    Q_OBJECT
public:
    ~Thistory() override;

    InstallmentHistoryController *controller() { return m_controller.get(); }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *results() const { return m_results; }
    QTableView *allList() const { return m_all; }
    QStackedWidget *pages() const { return m_pages; }

public Q_SLOTS:
    void runSearch();
    void showAll();
    void backFromAll();
    void printContractList();
    void printPaymentTable();

protected:
    Thistory(HistoryKey key, const QString &caption, const QString &searchLabel, const QString &allButton,
             const QString &allFirstColumn, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool open();
    void showResults();
    void showCurrent();
    void resultClicked(int row);
    void move(int row);

    HistoryKey m_key;
    QString m_allFirstColumn;
    // Members are destroyed in reverse order of declaration, so the controller goes before the
    // store and the store before the connection.
    std::unique_ptr<Data::Connection> m_connection;
    std::unique_ptr<InstallmentStore> m_store;
    std::unique_ptr<InstallmentHistoryController> m_controller;

    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_results = nullptr;
    Printing::ReportTableModel *m_resultModel = nullptr;
    QLabel *m_product = nullptr;
    QLabel *m_count = nullptr;
    QTableView *m_all = nullptr;
    Printing::ReportTableModel *m_allModel = nullptr;
};

class Thistory_na : public Thistory
{
    Q_OBJECT
public:
    explicit Thistory_na(QWidget *parent = nullptr);
};

class Thistory_inv_no : public Thistory
{
    Q_OBJECT
public:
    explicit Thistory_inv_no(QWidget *parent = nullptr);
};

} // namespace HirePurchase
