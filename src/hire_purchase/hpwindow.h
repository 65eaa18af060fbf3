#pragma once

#include <QWidget>

#include <memory>

namespace App {
class AppState;
}
namespace Data {
class Connection;
}

namespace HirePurchase {

// What the hire-purchase sale and payment windows share: the application
// state, a database connection of their own opened the first time they are
// shown, the question before an entry goes with the window, and the look of
// boxes that take no typing.
class HpWindow : public QWidget
{
    Q_OBJECT
public:
    ~HpWindow() override;

    // Opens the connection and the controller the first time; later calls
    // change nothing.
    bool activateWindow();

protected:
    HpWindow(App::AppState &state, const QString &name, const QString &title, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The window's own start once it is shown.
    virtual bool activate() = 0;
    // Asks before an entry goes with the window; false keeps it open.
    virtual bool mayClose() = 0;
    // The window closes, mayClose() having agreed.
    virtual void closing() {}
    // Opens the window's connection under `name`; when it cannot be opened,
    // the focus goes to `exit` and the reason is shown.
    bool openConnection(const QString &name, QWidget *exit);

    App::AppState &m_state;
    std::unique_ptr<Data::Connection> m_connection;
    // Set while the window shows what its controller holds: edits it makes
    // itself are not the user's.
    bool m_refreshing = false;

private:
    bool m_activationPending = true;
};

} // namespace HirePurchase
