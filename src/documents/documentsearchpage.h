#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace Documents {

class DocumentController;
class DocumentRepository;

// The document search page: every document under the window's head, on the
// one shown; moving in the list shows that document.
class DocumentSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentSearchPage(QWidget *parent = nullptr);

    void bind(DocumentController *controller, DocumentRepository *repository);
    void open();

Q_SIGNALS:
    void back();

private:
    void search(const QString &text);
    void searchEntered();
    void picked();

    DocumentController *m_controller = nullptr;
    DocumentRepository *m_repo = nullptr;
    bool m_filling = false;
    QLineEdit *m_search = nullptr;
    QWidget *m_back = nullptr;
    QTableView *m_list = nullptr;
    QSqlQueryModel *m_model = nullptr;
};

} // namespace Documents
