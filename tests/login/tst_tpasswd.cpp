/*
 * Drives the Tpasswd login window inside TMAIN through real clicks and key presses. It checks the
 * user level kept in AppState, which business menu commands each level reaches, the account panel
 * shown at level 1, and what reaches the database. init builds a fresh ScriptedPrompt, AppState,
 * WindowCatalog and TMAIN for each test, and cleanup tears them down. The database and its extra
 * accounts are set up only once, in initTestCase, so tests that add or change rows undo that
 * before they end. The prompt records the messages and questions the windows raise and answers
 * from its queued choices, so dialogs never block a test.
 */
#include "data/appstate.h"
#include "app/loginmessages.h"
#include "app/tmain.h"
#include "app/tpasswd.h"
#include "app/windowcatalog.h"
#include "common/scriptedprompt.h"
#include "common/testdb.h"
#include "data/passwordhash.h"
#include "data/schema.h"
#include "data/sql.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace App;

namespace {

// Business commands reachable at a level (the always-on ones are left out).
QStringList reachableAt(int level)
{
    // Level 1 reaches all 40 business commands, level 2 all but mCash, level 5 seven of them, and
    // any other level, 0 and 3 included, none.
    switch (level) {
    case 1:
        return QString("N14 N18 pbill rbill gg1 N61 order mquotation mCash N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31 N29 N32 N33 N34 N24 N67 N66 N25 N35 N39 N9 N10 N41 N56 N74 N75 N20 N23 N5").split(' ');
    case 2:
        return QString("N14 N18 pbill rbill gg1 N61 order mquotation N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31 N29 N32 N33 N34 N24 N67 N66 N25 N35 N39 N9 N10 N41 N56 N74 N75 N20 N23 N5").split(' ');
    case 5:
        return QString("N14 N18 mCash N57 N59 N53 N65").split(' ');
    default:
        return {};
    }
}

// The full set checkMenus walks; each must exist as a named QAction and be reachable exactly when
// reachableAt lists it for the level.
const QStringList kBusinessCommands = QString(
    "gg1 N61 order mquotation mCash N14 N18 pbill rbill N57 N59 N48 N72 N53 N65 N44 N27 N28 N21 scale N31 "
    "N29 N32 N33 N34 N24 N67 N66 N25 N35 N39 N9 N10 N41 N56 N74 N75 N20 N23 N5").split(' ');

// An enabled action still counts as unreachable when a menu above it is disabled, so the menu
// action of every QMenu ancestor is checked too.
bool reachable(QAction *a)
{
    if (!a->isEnabled())
        return false;
    for (QObject *p = a->parent(); p; p = p->parent())
        if (auto *m = qobject_cast<QMenu *>(p); m && !m->menuAction()->isEnabled())
            return false;
    return true;
}

// Finds a descendant by object name at any depth below w.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

void typeInto(QLineEdit *e, const QString &text)
{
    // Focus first so the key events reach this box; clearing makes the typed text replace whatever
    // an earlier step left there.
    e->setFocus();
    e->clear();
    // Thai characters one by one: keyClicks cannot send them.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

class TestTpasswd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loginCases_data();
    void loginCases();
    void windowOpensAsStated();
    void boxesTakeFieldWidths_data();
    void boxesTakeFieldWidths();
    void panelInTwoWindows();
    void enterOrder();
    void enterInPasswordLogsIn_data();
    void enterInPasswordLogsIn();
    void enterPressesFocusedButton();
    void panelPasswordsMasked();
    void addAccountFromPanel();
    void panelRefusals_data();
    void panelRefusals();
    void settingsWindowFromMenu();
    void defaultAccountAdvertisedWhileItWorks();
    void screenshot();
    void closeAsksBeforeDroppingEntry_data();
    void closeAsksBeforeDroppingEntry();

private:
    // Triggers the login menu action and takes the last MDI subwindow; the tests call this only
    // when that subwindow is the login window.
    Tpasswd *openLogin()
    {
        QAction *a = m_main->findChild<QAction *>(QStringLiteral("login"));
        a->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->subWindowList().last();
        auto *w = qobject_cast<Tpasswd *>(sub->widget());
        return w;
    }
    // A second login window beside the first; the menu brings back the one
    // that is open instead.
    Tpasswd *openAnotherLogin()
    {
        // Built on the same AppState as every other window, so its logins change the level all
        // windows react to; widget and subwindow both delete themselves when closed.
        auto *w = new Tpasswd(*m_state);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = m_main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return w;
    }
    void login(Tpasswd *w, const QString &user, const QString &password)
    {
        // typeInto clears each box first, so a second login in the same window never appends to
        // the text of the last one.
        typeInto(child<QLineEdit>(w, "Edit1"), user);
        typeInto(child<QLineEdit>(w, "Edit2"), password);
        child<QPushButton>(w, "LoginButton")->click();
        // The reminder after the default password has a test of its own.
        m_prompt->messages.removeAll(LoginMessages::changeDefaultPassword());
    }
    void addAccount(const QString &user, const QString &password, const QVariant &level)
    {
        // Same seeding as a saved account: empty PASSWD, hash in PWD_HASH, and a NAME of a fixed
        // prefix plus the user name, which the greeting later shows.
        const auto hash = Data::PasswordHash::hash(password);
        QVERIFY(hash);
        QString error;
        QVERIFY2(Data::Sql::exec(m_db.connection().db(),
                                 QStringLiteral("INSERT INTO market (USRNAME, PASSWD, NAME, AC1, PWD_HASH) VALUES (:u, '', :n, :l, :h)"),
                                 {{"u", user}, {"n", QString(QStringLiteral("ตำแหน่ง ") + user)}, {"l", level}, {"h", *hash}}, &error),
                 qPrintable(error));
    }
    void checkMenus(int level)
    {
        // Besides the 40 business commands, N63 and login must stay reachable at every level,
        // logged in or not.
        const QStringList on = reachableAt(level);
        for (const QString &c : kBusinessCommands) {
            QAction *a = m_main->findChild<QAction *>(c);
            QVERIFY2(a, qPrintable(c));
            QVERIFY2(reachable(a) == on.contains(c), qPrintable(QString("%1 at level %2").arg(c).arg(level)));
        }
        QVERIFY(reachable(m_main->findChild<QAction *>(QStringLiteral("N63"))));
        QVERIFY(reachable(m_main->findChild<QAction *>(QStringLiteral("login"))));
    }

    // Reset only in initTestCase, never between tests, so rows left by one test are seen by the
    // next.
    TestDb m_db;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<WindowCatalog> m_catalog;
    std::unique_ptr<TMAIN> m_main;
};

void TestTpasswd::initTestCase()
{
    VELMORA_START_TESTDB(m_db);
    // After the reset and these three accounts the table holds four rows: admin at level 1, boss
    // at 2, counter at 5 and temp with a NULL AC1.
    QVERIFY2(m_db.reset(), qPrintable(m_db.error()));
    addAccount(QStringLiteral("boss"), QStringLiteral("Secret"), 2);
    addAccount(QStringLiteral("counter"), QStringLiteral("5555"), 5);
    addAccount(QStringLiteral("temp"), QStringLiteral("t1"), QVariant(QMetaType(QMetaType::Int)));
}

void TestTpasswd::init()
{
    // Fresh objects per test, so level, open windows and recorded messages never carry over.
    m_prompt = std::make_unique<ScriptedPrompt>();
    m_state = std::make_unique<AppState>();
    m_catalog = std::make_unique<WindowCatalog>();
    m_main = std::make_unique<TMAIN>(*m_state, *m_catalog);
    m_main->resize(1100, 760);
    m_main->show();
    // Focus checks need an active window, so the test waits for the main window to be activated.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestTpasswd::cleanup()
{
    // The main window goes first, before the state and catalog it was built from.
    m_main.reset();
    m_catalog.reset();
    m_state.reset();
    m_prompt.reset();
}

void TestTpasswd::loginCases_data()
{
    // Each step is "user/password" or "LOGOUT"; all run in one login window.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("level");
    // panel is whether the account panel shows, goShown whether GoButton is visible, windowOpen
    // whether the login window survives the steps, messages the texts the prompt recorded.
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<bool>("goShown");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("right password of the default admin")
        << QStringList{"admin/9640"} << 1 << true << QStringLiteral("Hello ผู้ดูแลระบบ") << true << true << QStringList{};
    // A wrong password drops even a logged-in admin to level 0 and hides GoButton.
    QTest::newRow("wrong password after an admin login")
        << QStringList{"admin/9640", "admin/1234"} << 0 << false << "" << false << true
        << QStringList{LoginMessages::wrongPassword()};
    QTest::newRow("password differing only in letter case")
        << QStringList{"boss/secret"} << 0 << false << "" << false << true << QStringList{LoginMessages::wrongPassword()};
    QTest::newRow("unknown user after a level-2 login keeps level 2")
        << QStringList{"boss/Secret", "nobody/Secret"} << 2 << false << QStringLiteral("Hello ตำแหน่ง boss") << true << true << QStringList{};
    // An unknown user keeps level 1 and its greeting, but the account panel is hidden.
    QTest::newRow("unknown user after an admin login hides the panel")
        << QStringList{"admin/9640", "nobody/9640"} << 1 << false << QStringLiteral("Hello ผู้ดูแลระบบ") << true << true << QStringList{};
    QTest::newRow("account with empty AC1 gets the logged-out menus")
        << QStringList{"temp/t1"} << 0 << false << QStringLiteral("Hello ตำแหน่ง temp") << true << true << QStringList{};
    QTest::newRow("level 1 then level 5 in the same window")
        << QStringList{"admin/9640", "counter/5555"} << 5 << false << QStringLiteral("Hello ตำแหน่ง counter") << true << true << QStringList{};
    // Logout closes the login window whether or not anyone was logged in.
    QTest::newRow("Logout with nobody logged in")
        << QStringList{"LOGOUT"} << 0 << false << "" << false << false << QStringList{};
    QTest::newRow("Logout after a level-2 login")
        << QStringList{"boss/Secret", "LOGOUT"} << 0 << false << "" << false << false << QStringList{};
}

void TestTpasswd::loginCases()
{
    QFETCH(QStringList, steps);
    QFETCH(int, level);
    QFETCH(bool, panel);
    QFETCH(QString, greeting);
    QFETCH(bool, goShown);
    QFETCH(bool, windowOpen);
    QFETCH(QStringList, messages);

    QPointer<Tpasswd> w = openLogin();
    QVERIFY(w);
    int changes = 0;
    // Counted per emission, not per real change: in the unknown-user row after boss, the level
    // stays 2 yet two signals arrive.
    connect(m_state.get(), &AppState::userLevelChanged, this, [&changes] { ++changes; });
    for (const QString &step : steps) {
        if (step == QLatin1String("LOGOUT")) {
            child<QPushButton>(w, "LogoutButton")->click();
        } else {
            const QStringList up = step.split('/');
            login(w, up[0], up[1]);
        }
    }
    QCOMPARE(changes, steps.size());  // every attempt and Logout tells the windows
    QCOMPARE(m_state->userLevel(), level);
    checkMenus(level);
    QCOMPARE(m_prompt->messages, messages);
    // Closed windows go away through deferred deletion; flushing it lets the QPointer tell whether
    // the window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(!w.isNull(), windowOpen);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), windowOpen ? 1 : 0);
    if (!w)
        return;
    QCOMPARE(w->accountPanelShown(), panel);
    QCOMPARE(child<QLabel>(w, "Greeting")->text(), greeting);
    QCOMPARE(!child<QPushButton>(w, "GoButton")->isHidden(), goShown);
    // The password box is emptied after every attempt, right or wrong.
    QVERIFY(child<QLineEdit>(w, "Edit2")->text().isEmpty());
}

void TestTpasswd::windowOpensAsStated()
{
    Tpasswd *w = openLogin();
    QCoreApplication::processEvents();
    // While the admin account still has its default password, the title advertises it.
    QCOMPARE(w->windowTitle(), QStringLiteral(" รหัสผ่าน  ( Username = admin     Password = 9640 )"));
    // This is the position of the MDI subwindow frame, not of the login widget inside it.
    QCOMPARE(w->parentWidget()->pos(), QPoint(150, 100));
    QVERIFY(!w->accountPanelShown());
    QVERIFY(child<QPushButton>(w, "GoButton")->isHidden());
    QVERIFY(child<QPushButton>(w, "LoginButton")->isEnabled());
    QVERIFY(child<QLabel>(w, "Greeting")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "Edit1"));
    QCOMPARE(child<QLineEdit>(w, "Edit2")->echoMode(), QLineEdit::Password);

    // Going to work closes the window and keeps the login.
    login(w, "boss", "Secret");
    // A successful login moves focus to GoButton, ready for Return.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "GoButton"));
    child<QPushButton>(w, "GoButton")->click();
    // Flushes the deferred delete from the close so the subwindow list really is empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(m_state->userLevel(), 2);

    // Opening the window again logs nobody out.
    Tpasswd *again = openLogin();
    QCOMPARE(m_state->userLevel(), 2);
    QVERIFY(!again->accountPanelShown());

    // The menu again brings back the open window, none over it.
    child<QLineEdit>(again, "Edit1")->setText(QStringLiteral("boss"));
    QCOMPARE(openLogin(), again);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    // The text typed before shows this is the same window brought back, not a new one.
    QCOMPARE(child<QLineEdit>(again, "Edit1")->text(), QStringLiteral("boss"));
}

void TestTpasswd::boxesTakeFieldWidths_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("width");
    // Name boxes take the width of their market column as their maximum length.
    QTest::newRow("login name: USRNAME") << "Edit1" << Data::textWidth("market", "USRNAME");
    QTest::newRow("position name: NAME") << "NAME" << Data::textWidth("market", "NAME");
    QTest::newRow("user name: USRNAME") << "USRNAME" << Data::textWidth("market", "USRNAME");
    // Passwords are stored hashed: their boxes keep a limit of their own.
    QTest::newRow("login password") << "Edit2" << 64;
    QTest::newRow("account password") << "PASSWD" << 64;
}

void TestTpasswd::boxesTakeFieldWidths()
{
    QFETCH(QString, box);
    QFETCH(int, width);
    QVERIFY(width > 0);
    Tpasswd *w = openLogin();
    QCOMPARE(child<QLineEdit>(w, qPrintable(box))->maxLength(), width);
}

void TestTpasswd::panelInTwoWindows()
{
    Tpasswd *a = openLogin();
    Tpasswd *b = openAnotherLogin();
    login(a, "admin", "9640");
    QVERIFY(a->accountPanelShown());
    QVERIFY(!b->accountPanelShown());

    // An administrator editing in a loses the panel when b logs in anybody.
    child<QPushButton>(a, "EditButton")->click();
    QVERIFY(a->editing());
    login(b, "admin", "9640");
    QVERIFY(!a->accountPanelShown());
    QVERIFY(!a->editing());
    QVERIFY(b->accountPanelShown());

    // A wrong password lowers the level to 0, which hides the panel in every window.
    login(b, "admin", "wrong");
    QVERIFY(!a->accountPanelShown());
    QVERIFY(!b->accountPanelShown());

    login(a, "admin", "9640");
    QVERIFY(a->accountPanelShown());
    // A level change from elsewhere (Logout in another window) hides it too.
    Tpasswd *c = openAnotherLogin();
    child<QPushButton>(c, "LogoutButton")->click();
    QVERIFY(!a->accountPanelShown());
    QVERIFY(!b->accountPanelShown());
    QCOMPARE(m_state->userLevel(), 0);
}

void TestTpasswd::enterOrder()
{
    Tpasswd *w = openLogin();
    auto *edit1 = child<QLineEdit>(w, "Edit1");
    edit1->setFocus();
    QTest::keyClick(edit1, Qt::Key_Return);
    // Return in the user name box moves focus on to the password box.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "Edit2"));

    login(w, "admin", "9640");
    child<QPushButton>(w, "AddButton")->click();
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "NAME"));
    for (const char *next : {"USRNAME", "PASSWD", "PASSWD2"}) {
        // Keypad Enter moves on just as Return does, through the panel boxes in their order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // From the second password box, focus goes on to one of the level radio buttons.
    QVERIFY(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
}

void TestTpasswd::enterInPasswordLogsIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("focus");
    // focus names the widget holding focus after Return in the password box: GoButton on success,
    // Edit1 after a wrong password, LoginButton for an unknown name.
    QTest::newRow("right password: logged in, on to work") << "admin" << "9640" << 1 << "GoButton";
    QTest::newRow("wrong password: back to the name") << "admin" << "9641" << 0 << "Edit1";
    QTest::newRow("unknown name: nothing changes") << "nobody" << "x" << 0 << "LoginButton";
}

void TestTpasswd::enterInPasswordLogsIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, focus);
    Tpasswd *w = openLogin();
    typeInto(child<QLineEdit>(w, "Edit1"), user);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInto(child<QLineEdit>(w, "Edit2"), password);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_state->userLevel(), level);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestTpasswd::enterPressesFocusedButton()
{
    Tpasswd *w = openLogin();
    typeInto(child<QLineEdit>(w, "Edit1"), "admin");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInto(child<QLineEdit>(w, "Edit2"), "9640");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_state->userLevel(), 1);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "GoButton"));
    // Return on a focused button presses it, so here GoButton closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The window goes away through the event loop, so the check is retried until it holds.
    QTRY_VERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestTpasswd::panelPasswordsMasked()
{
    Tpasswd *w = openLogin();
    login(w, "admin", "9640");
    for (const char *name : {"PASSWD", "PASSWD2"}) {
        auto *e = child<QLineEdit>(w, name);
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        QVERIFY(e->text().isEmpty());
    }
    // Browse state.
    QVERIFY(child<QPushButton>(w, "AddButton")->isEnabled());
    QVERIFY(child<QPushButton>(w, "EditButton")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "SaveButton")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "CancelButton")->isEnabled());
    // The panel opens on the account of the logged-in admin; AC1_1 checked matches its level 1.
    QCOMPARE(child<QLineEdit>(w, "USRNAME")->text(), QStringLiteral("admin"));
    QVERIFY(child<QRadioButton>(w, "AC1_1")->isChecked());

    // The navigator walks the accounts in user-name order, passwords stay empty.
    child<QToolButton>(w, "NavNext")->click();
    QCOMPARE(child<QLineEdit>(w, "USRNAME")->text(), QStringLiteral("boss"));
    QVERIFY(child<QRadioButton>(w, "AC1_2")->isChecked());
    QVERIFY(child<QLineEdit>(w, "PASSWD")->text().isEmpty());
    child<QToolButton>(w, "NavPrior")->click();
    QCOMPARE(child<QLineEdit>(w, "USRNAME")->text(), QStringLiteral("admin"));

    child<QPushButton>(w, "EditButton")->click();
    QVERIFY(child<QLineEdit>(w, "PASSWD")->text().isEmpty());
    QVERIFY(!child<QPushButton>(w, "AddButton")->isEnabled());
    QVERIFY(child<QPushButton>(w, "SaveButton")->isEnabled());
    // Navigation is locked while an account is being edited.
    QVERIFY(!child<QToolButton>(w, "NavNext")->isEnabled());
    // Saved with empty password boxes: the password stays.
    child<QPushButton>(w, "SaveButton")->click();
    QVERIFY(!w->editing());
    // Logging in again with 9640 proves the empty boxes kept the password.
    login(w, "admin", "9640");
    QCOMPARE(m_state->userLevel(), 1);
}

void TestTpasswd::addAccountFromPanel()
{
    Tpasswd *w = openLogin();
    login(w, "admin", "9640");
    child<QPushButton>(w, "AddButton")->click();
    typeInto(child<QLineEdit>(w, "NAME"), QStringLiteral("หัวหน้าแคชเชียร์"));
    typeInto(child<QLineEdit>(w, "USRNAME"), QStringLiteral("head"));
    typeInto(child<QLineEdit>(w, "PASSWD"), QStringLiteral("h3ad!"));
    typeInto(child<QLineEdit>(w, "PASSWD2"), QStringLiteral("h3ad!"));
    // AC1_3 gives the new account level 3, which the login below confirms.
    child<QRadioButton>(w, "AC1_3")->click();
    child<QPushButton>(w, "SaveButton")->click();
    // A recorded message would mean the save was refused; the joined list shows which one.
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('|')));
    QVERIFY(!w->editing());
    QCOMPARE(child<QLineEdit>(w, "USRNAME")->text(), QStringLiteral("head"));

    QString error;
    auto q = Data::Sql::run(m_db.connection().db(), QStringLiteral("SELECT * FROM market"), {}, &error);
    QVERIFY2(q, qPrintable(error));
    while (q->next())
        for (int i = 0; i < q->record().count(); ++i)
            QVERIFY(!q->value(i).toString().contains(QStringLiteral("h3ad!")));

    login(w, "head", "h3ad!");
    QCOMPARE(m_state->userLevel(), 3);
    QCOMPARE(child<QLabel>(w, "Greeting")->text(), QStringLiteral("Hello หัวหน้าแคชเชียร์"));
    // Level 3 does not get the account panel.
    QVERIFY(!w->accountPanelShown());
    // The shared database must lose this row again, or panelRefusals would count five accounts.
    QVERIFY2(Data::Sql::exec(m_db.connection().db(), QStringLiteral("DELETE FROM market WHERE USRNAME = 'head'"), {}, &error),
             qPrintable(error));
}

void TestTpasswd::defaultAccountAdvertisedWhileItWorks()
{
    Tpasswd *w = openLogin();
    QCoreApplication::processEvents();
    QCOMPARE(w->windowTitle(), LoginMessages::caption());
    typeInto(child<QLineEdit>(w, "Edit1"), "admin");
    typeInto(child<QLineEdit>(w, "Edit2"), "9640");
    // Clicked directly rather than through login(), which would strip the reminder this test
    // expects.
    child<QPushButton>(w, "LoginButton")->click();
    QCOMPARE(m_prompt->messages, QStringList{LoginMessages::changeDefaultPassword()});
    QVERIFY(w->accountPanelShown());

    // The administrator follows the reminder.
    m_prompt->clear();
    child<QPushButton>(w, "EditButton")->click();
    typeInto(child<QLineEdit>(w, "PASSWD"), QStringLiteral("N3w-pass"));
    typeInto(child<QLineEdit>(w, "PASSWD2"), QStringLiteral("N3w-pass"));
    child<QPushButton>(w, "SaveButton")->click();
    QVERIFY(!w->editing());
    // With the password changed, the open window drops the advertisement from its title, and a
    // window opened later shows only the plain caption.
    QCOMPARE(w->windowTitle(), LoginMessages::plainCaption());
    Tpasswd *again = openLogin();
    QCoreApplication::processEvents();
    QCOMPARE(again->windowTitle(), QStringLiteral(" รหัสผ่าน"));
    typeInto(child<QLineEdit>(again, "Edit1"), "admin");
    typeInto(child<QLineEdit>(again, "Edit2"), "N3w-pass");
    child<QPushButton>(again, "LoginButton")->click();
    QCOMPARE(m_state->userLevel(), 1);
    QVERIFY(m_prompt->messages.isEmpty());

    // A level-2 account whose password happens to be 9640 is not reminded.
    addAccount(QStringLiteral("deputy"), QStringLiteral("9640"), 2);
    typeInto(child<QLineEdit>(again, "Edit1"), "deputy");
    typeInto(child<QLineEdit>(again, "Edit2"), "9640");
    child<QPushButton>(again, "LoginButton")->click();
    QCOMPARE(m_state->userLevel(), 2);
    QVERIFY(m_prompt->messages.isEmpty());

    // Puts the admin hash for 9640 back and removes deputy, so later tests can still log in as
    // admin with 9640.
    const auto hash = Data::PasswordHash::hash(QStringLiteral("9640"));
    QString error;
    QVERIFY2(Data::Sql::exec(m_db.connection().db(),
                             QStringLiteral("UPDATE market SET PWD_HASH = :h WHERE USRNAME = 'admin'"), {{"h", *hash}}, &error),
             qPrintable(error));
    QVERIFY(Data::Sql::exec(m_db.connection().db(), QStringLiteral("DELETE FROM market WHERE USRNAME = 'deputy'"), {}, &error));
}

void TestTpasswd::panelRefusals_data()
{
    // again fills the second password box; focus and message are where a refused save leaves focus
    // and what the prompt recorded, empty for nothing.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");

    QTest::newRow("passwords differ: silent, focus on the first password")
        << "new1" << "1234" << "1235" << "PASSWD" << "";
    QTest::newRow("empty user name refused with the focus on it")
        << "" << "1234" << "1234" << "USRNAME" << LoginMessages::emptyUserName();
    QTest::newRow("existing user name refused")
        << "boss" << "1234" << "1234" << "USRNAME" << LoginMessages::duplicateUserName();
}

void TestTpasswd::panelRefusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, focus);
    QFETCH(QString, message);

    Tpasswd *w = openLogin();
    login(w, "admin", "9640");
    child<QPushButton>(w, "AddButton")->click();
    typeInto(child<QLineEdit>(w, "NAME"), QStringLiteral("พนักงาน"));
    typeInto(child<QLineEdit>(w, "USRNAME"), user);
    typeInto(child<QLineEdit>(w, "PASSWD"), password);
    typeInto(child<QLineEdit>(w, "PASSWD2"), again);
    child<QPushButton>(w, "SaveButton")->click();
    // A refused save keeps the panel in editing so the entry can be corrected.
    QVERIFY(w->editing());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(m_prompt->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QString error;
    // Still the four accounts from initTestCase, so the refused add wrote nothing.
    QCOMPARE(Data::Sql::scalar(m_db.connection().db(), QStringLiteral("SELECT COUNT(*) FROM market"), {}, &error)->toInt(), 4);
}

void TestTpasswd::settingsWindowFromMenu()
{
    login(openLogin(), "admin", "9640");
    // N31 opens the TRef_Pos window, whose edit button is enabled for admin.
    m_main->findChild<QAction *>(QStringLiteral("N31"))->trigger();
    QMdiSubWindow *sub = m_main->mdiArea()->subWindowList().last();
    QCOMPARE(sub->widget()->objectName(), QStringLiteral("TRef_Pos"));
    QVERIFY(sub->widget()->findChild<QPushButton *>(QStringLiteral("EditButton"))->isEnabled());
    sub->widget()->findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After its close and the deferred delete, only the login window is left.
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
}

void TestTpasswd::screenshot()
{
    Tpasswd *w = openLogin();
    login(w, "admin", "9640");
    QCoreApplication::processEvents();
    // Images are written only when this environment variable names a directory; the check below
    // runs either way.
    const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
    if (!dir.isEmpty()) {
        w->parentWidget()->grab().save(dir + QStringLiteral("/tpasswd.png"));
        m_main->grab().save(dir + QStringLiteral("/tpasswd-main.png"));
    }
    QVERIFY(w->accountPanelShown());
}

void TestTpasswd::closeAsksBeforeDroppingEntry_data()
{
    QTest::addColumn<QString>("how");  // "window" (its ✕) or "program" (the main window's exit)
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("accounts"); // accounts named "quit" afterwards
    using A = Prompt::Answer;
    // Yes saves the pending entry and closes, No closes without it, and Cancel refuses the close,
    // of the whole program too.
    QTest::newRow("window, Yes saves the account") << "window" << int(A::Yes) << true << 1;
    QTest::newRow("window, No discards it") << "window" << int(A::No) << true << 0;
    QTest::newRow("window, Cancel keeps editing") << "window" << int(A::Cancel) << false << 0;
    QTest::newRow("program, Cancel keeps it running") << "program" << int(A::Cancel) << false << 0;
}

void TestTpasswd::closeAsksBeforeDroppingEntry()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    Tpasswd *w = openLogin();
    login(w, "admin", "9640");
    child<QPushButton>(w, "AddButton")->click();
    typeInto(child<QLineEdit>(w, "NAME"), QStringLiteral("พนักงานปิดหน้าต่าง"));
    typeInto(child<QLineEdit>(w, "USRNAME"), QStringLiteral("quit"));
    typeInto(child<QLineEdit>(w, "PASSWD"), QStringLiteral("q1"));
    typeInto(child<QLineEdit>(w, "PASSWD2"), QStringLiteral("q1"));
    // The queued answer is what the prompt returns to the save question.
    m_prompt->choices.enqueue(Prompt::Answer(answer));
    // Either close returns false when the close is refused.
    const bool closed = how == QLatin1String("window") ? qobject_cast<QMdiSubWindow *>(w->parentWidget())->close()
                                                       : m_main->close();
    QTEST(closed, "closed");
    // Exactly one question is asked, whichever way the close came.
    QCOMPARE(m_prompt->questions, QStringList{Prompt::saveQuestion()});
    if (!closed) {
        QVERIFY(w->editing());
        QVERIFY(m_main->isVisible());
    }
    QString error;
    const auto n = Data::Sql::scalar(m_db.connection().db(), QStringLiteral("SELECT count(*) FROM market WHERE USRNAME = 'quit'"),
                                     {}, &error);
    QVERIFY2(n, qPrintable(error));
    QTEST(n->toInt(), "accounts");
    // The row is removed whatever the answer, since the database is shared across tests.
    QVERIFY(Data::Sql::exec(m_db.connection().db(), QStringLiteral("DELETE FROM market WHERE USRNAME = 'quit'"), {}, &error));
}

// The widget tests need a full QApplication.
QTEST_MAIN(TestTpasswd)
#include "tst_tpasswd.moc"
