#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace HirePurchase {

class ContractRepository;

// The contract search: every contract of the window's head, positioned on
// the one shown; a number and Enter finds it.
class ContractSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit ContractSearchPage(QWidget *parent = nullptr);
    ~ContractSearchPage() override;
    void open(ContractRepository &repo, const QString &head, const QString &current);
    // Another list of contracts: `fill` sets the model's query, `rowOf` finds
    // a number's row in it.
    using Fill = std::function<bool(QSqlQueryModel &)>;
    using RowOf = std::function<bool(const QString &, int *)>;
    void open(const Fill &fill, const RowOf &rowOf, const QString &current);
    void positionOn(const QString &number);
    QLineEdit *searchBox() const { return m_box; }
    QPushButton *backButton() const { return m_back; }
    QTableView *list() const { return m_list; }

Q_SIGNALS:
    void findRequested(const QString &number);
    void backRequested();

private:
    RowOf m_rowOf;
    QLineEdit *m_box = nullptr;
    QPushButton *m_back = nullptr;
    QTableView *m_list = nullptr;
    QSqlQueryModel *m_model = nullptr;
};

} // namespace HirePurchase
