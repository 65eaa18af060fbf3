#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace HirePurchase {

class ContractRepository;
class ProductStockModel;

// The product search: code, name, on-hand quantity and first detail, by code
// or by name; an exact code or name and Enter chooses the product.
class ProductSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProductSearchPage(QWidget *parent = nullptr);
    ~ProductSearchPage() override;
    void open(ContractRepository &repo, const QString &text);
    void reload();
    void setBalance(const QString &text);
    bool byName() const;
    QLineEdit *searchBox() const { return m_box; }
    QPushButton *backButton() const { return m_back; }
    QTableView *list() const { return m_list; }
    ProductStockModel *model() const { return m_model; }

Q_SIGNALS:
    void chooseRequested(const QString &key, bool byName, bool backButton);

private:
    void fill();
    void follow(const QString &text);

    ContractRepository *m_repo = nullptr;
    QRadioButton *m_byCode = nullptr;
    QRadioButton *m_byName = nullptr;
    QLineEdit *m_box = nullptr;
    QLabel *m_balance = nullptr;
    QTableView *m_list = nullptr;
    ProductStockModel *m_model = nullptr;
    QPushButton *m_back = nullptr;
};

} // namespace HirePurchase
