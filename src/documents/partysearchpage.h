#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

namespace Documents {

class DocumentController;
class DocumentRepository;

// The party search page: the whole party table by code or name, the list
// following the typed text.
class PartySearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit PartySearchPage(QWidget *parent = nullptr);

    void bind(DocumentController *controller, DocumentRepository *repository);
    void open();
    // The register changed while the page is shown.
    void reload();

Q_SIGNALS:
    // The party was taken (ok) or could not be; either way the main page returns.
    void used(bool ok);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void orderChanged();
    void fill();
    void search(const QString &text);
    void use();

    DocumentController *m_controller = nullptr;
    DocumentRepository *m_repo = nullptr;
    QRadioButton *m_byCode = nullptr, *m_byName = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_list = nullptr;
    QSqlQueryModel *m_model = nullptr;
    QPushButton *m_use = nullptr;
};

} // namespace Documents
