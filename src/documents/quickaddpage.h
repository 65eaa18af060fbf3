#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class EntryComboBox;

namespace Documents {

class DocumentController;
struct ModeInfo;

// The party quick-add page: a new customer or supplier stored at once,
// without leaving the document.
class QuickAddPage : public QWidget
{
    Q_OBJECT
public:
    QuickAddPage(const ModeInfo &mode, QWidget *parent = nullptr);

    void bind(DocumentController *controller) { m_controller = controller; }
    void open();

Q_SIGNALS:
    void saved(const QString &code);
    void cancelled();

private:
    void save();

    DocumentController *m_controller = nullptr;
    QLabel *m_lastCode = nullptr;
    QLineEdit *m_boxes[11] = {};
    EntryComboBox *m_term = nullptr;
};

} // namespace Documents
