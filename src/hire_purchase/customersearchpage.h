#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

namespace HirePurchase {

class ContractRepository;

// The customer search: by name or code; the list follows the typing and the
// search box follows the highlighted row.
class CustomerSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerSearchPage(QWidget *parent = nullptr);
    ~CustomerSearchPage() override;
    void open(ContractRepository &repo);
    // The register changed: read the list again where it stands.
    void reload();
    QString highlightedCode() const;
    QLineEdit *searchBox() const { return m_box; }
    QPushButton *useButton() const { return m_use; }
    QTableView *list() const { return m_list; }

Q_SIGNALS:
    void useRequested(const QString &code);
    void cancelRequested();

private:
    void fill();
    void follow(const QString &text, bool atTop);
    void rowHighlighted();

    ContractRepository *m_repo = nullptr;
    QRadioButton *m_byCode = nullptr;
    QRadioButton *m_byName = nullptr;
    QLineEdit *m_box = nullptr;
    QTableView *m_list = nullptr;
    QSqlQueryModel *m_model = nullptr;
    QPushButton *m_use = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_following = false;
};

} // namespace HirePurchase
