/*
 * Shared behavior of the hire-purchase windows: activation runs once on the first show, closing
 * waits on mayClose, and the database connection is opened on request and kept for the window's
 * lifetime.
 */
#include "hire_purchase/hpwindow.h"

#include "data/connection.h"
#include "text/prompt.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace HirePurchase {

HpWindow::HpWindow(App::AppState &state, const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(name);
    setWindowTitle(title);
    // Boxes that take no typing look it.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #eeeeee; }"));
}

HpWindow::~HpWindow() = default;

bool HpWindow::activateWindow()
{
    if (!m_activationPending)
        return true;
    // The flag is cleared before activate() runs, so a failed or re-entered activation is never
    // attempted again.
    m_activationPending = false;
    return activate();
}

void HpWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activationPending)
        activateWindow();
}

void HpWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open and skips closing().
    if (!mayClose()) {
        event->ignore();
        return;
    }
    closing();
    QWidget::closeEvent(event);
}

bool HpWindow::openConnection(const QString &name, QWidget *exit)
{
    QString error;
    auto conn = Data::Connection::open(name, &error);
    if (!conn) {
        // exit is used without a check, so callers must pass a live widget.
        exit->setFocus();
        Prompt::warning(error);
        return false;
    }
    // The opened connection is moved into an owned object, replacing any earlier one.
    m_connection = std::make_unique<Data::Connection>(std::move(*conn));
    return true;
}

} // namespace HirePurchase
