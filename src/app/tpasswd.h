/*
 * Declares the login window, a widget holding a reference to the AppState it is built with, so
 * that state must outlive it. Its slots carry the login, go-to-work and logout buttons and the
 * account panel's add, edit, save, cancel and step commands. The account table is reached through
 * an optional connection and login service. The accounts read from it are kept as a list with a
 * current index, and two flags say whether an account is being edited or added.
 */
#pragma once

#include "app/loginrules.h"
#include "app/loginservice.h"
#include "data/connection.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace App {

class AppState;

// The login window: sets the user level and, for an administrator who logged
// in here, adds and edits the accounts.
class Tpasswd : public QWidget
{
    Q_OBJECT
public:
    explicit Tpasswd(AppState &state, QWidget *parent = nullptr);

    // Opens the account table; done at the first showing, callable earlier.
    bool openData();

    bool accountPanelShown() const;
    bool editing() const { return m_editing; }

    // A constant point, x 150 and y 100; being static it needs no window to read it.
    static QPoint placement() { return {150, 100}; }

public Q_SLOTS:
    void login();
    void goToWork();
    void logout();
    void addAccount();
    void editAccount();
    void saveAccount();
    void cancelAccount();
    void previousAccount();
    void nextAccount();

protected:
    void showEvent(QShowEvent *event) override;
    // An account being edited asks before the window closes.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLogin();
    void buildPanel();
    void closeWindow();
    void fitFrame();
    void updateCaption();
    void hideAccountPanel();
    void showAccountPanel();
    bool reloadAccounts(const QString &positionOn);
    void showCurrentAccount();
    void setEditing(bool editing);
    QLineEdit *boxFor(AccountField field) const;
    void guarded(const std::function<void()> &action);

    AppState &m_state;
    // Both optionals start empty and hold nothing until assigned, so any use has to check them
    // first.
    std::optional<Data::Connection> m_connection;
    std::optional<LoginService> m_service;
    bool m_opened = false;
    bool m_placed = false;

    QLineEdit *m_user = nullptr;      // Edit1
    QLineEdit *m_password = nullptr;  // Edit2
    QLabel *m_greeting = nullptr;
    QPushButton *m_login = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_logout = nullptr;

    QGroupBox *m_panel = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_accUser = nullptr;
    QLineEdit *m_accPassword = nullptr;
    QLineEdit *m_accPassword2 = nullptr;
    QButtonGroup *m_level = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;

    // The accounts the panel steps through with previous and next; m_current indexes into it.
    QList<Account> m_accounts;
    // Starts at -1, before any account in m_accounts is current.
    int m_current = -1;
    // m_editing is what editing() reports; both flags start false.
    bool m_editing = false;
    bool m_adding = false;
};

} // namespace App
