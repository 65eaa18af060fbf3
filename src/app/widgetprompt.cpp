#include "app/widgetprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace App {
namespace {
QWidget *owner() { return QApplication::activeWindow(); }
QString title() { return QStringLiteral("Velmora 3.0"); }

// The window is made active again before the caller moves the cursor: left
// to the window system, the activation comes later and puts the focus back
// where it was before the box, away from the box at fault.
class Reactivate
{
public:
    Reactivate() : m_window(owner()) {}
    ~Reactivate()
    {
        if (m_window && m_window->isVisible())
            QApplication::setActiveWindow(m_window);
    }

private:
    QPointer<QWidget> m_window;
};
} // namespace

void WidgetPrompt::message(const QString &text, Prompt::Kind kind)
{
    const Reactivate back;
    switch (kind) {
    case Prompt::Kind::Information: QMessageBox::information(owner(), title(), text); break;
    case Prompt::Kind::Warning: QMessageBox::warning(owner(), title(), text); break;
    case Prompt::Kind::Error: QMessageBox::critical(owner(), title(), text); break;
    }
}

bool WidgetPrompt::question(const QString &text)
{
    const Reactivate back;
    return QMessageBox::question(owner(), title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Prompt::Answer WidgetPrompt::choice(const QString &text)
{
    // Escape and the close box mean Cancel: the window stays as it was.
    switch (QMessageBox::question(owner(), title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes: return Prompt::Answer::Yes;
    case QMessageBox::No: return Prompt::Answer::No;
    default: return Prompt::Answer::Cancel;
    }
}

std::optional<QString> WidgetPrompt::input(const QString &caption, const QString &label, const QString &initial)
{
    const Reactivate back;
    bool ok = false;
    const QString value = QInputDialog::getText(owner(), caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace App
