/*
 * A login window that also carries an account-editing panel for the shared AppState. On first show
 * it places its MDI frame and opens its own database connection, which creates the LoginService
 * every later query goes through. login() asks that service for a decision, updates the greeting
 * and buttons, writes the resulting level into AppState and may reveal the panel. The panel
 * browses the list in m_accounts by the index m_current; setEditing switches between browsing and
 * a read-write entry, and saveAccount hands the entry to the service and reloads the list. Any
 * level change in AppState hides the panel, so a panel is only shown after the level is set.
 */
#include "app/tpasswd.h"

#include "data/appstate.h"
#include "app/loginmessages.h"
#include "widgets/fieldlimit.h"
#include "data/schema.h"
#include "text/closequestion.h"
#include "text/prompt.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace App {
namespace {

// Password boxes show each character as "x".
class XPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the mask character is replaced; every other hint comes from the wrapped style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return 'x';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A box bound to a field of market takes the field's width; a password box
// holds what is hashed, not a stored text, and keeps a limit of its own.
QLineEdit *makeBox(QWidget *parent, const char *name, const char *field, QStyle *maskStyle)
{
    // A non-null field gives a box limited to that field's width in the market table, and
    // maskStyle is unused; a null field gives a masked password box of at most 64 characters.
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (field) {
        Widgets::limitToField(e, QString::fromLatin1(Data::Table::market), QString::fromLatin1(field));
    } else {
        e->setMaxLength(64);
        e->setEchoMode(QLineEdit::Password);
        e->setStyle(maskStyle);
    }
    return e;
}

} // namespace

Tpasswd::Tpasswd(AppState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("Tpasswd"));
    // The default account is advertised only once it is known to still work.
    setWindowTitle(LoginMessages::plainCaption());
    buildLogin();
    buildPanel();

    auto *lay = new QVBoxLayout(this);
    auto *loginBox = new QWidget(this);
    auto *grid = new QGridLayout(loginBox);
    grid->addWidget(new QLabel(QStringLiteral("Login Name"), loginBox), 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), loginBox), 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_greeting, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_login);
    buttons->addWidget(m_go);
    buttons->addWidget(m_logout);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 2);
    lay->addWidget(loginBox);
    lay->addWidget(m_panel);
    lay->addStretch();
    lay->setSizeConstraint(QLayout::SetMinimumSize);
    // Wide enough for the caption that advertises the default account. Set on
    // the content: the layout's minimum would override the window's own.
    loginBox->setMinimumWidth(520);

    // Opening state: the panel and "เข้าที่ทำงาน" wait for a login here.
    m_go->hide();
    m_panel->hide();
    m_greeting->clear();

    // Any level change anywhere closes the panel in every login window; the
    // window where a level-1 login succeeded reopens its own afterwards.
    connect(&m_state, &AppState::userLevelChanged, this, [this] { hideAccountPanel(); });
}

void Tpasswd::buildLogin()
{
    // setStyle does not take ownership of a style, so the window parents it to be deleted with
    // itself.
    auto *mask = new XPasswordStyle;
    mask->setParent(this);
    m_user = makeBox(this, "Edit1", Data::Field::USRNAME, nullptr);
    m_password = makeBox(this, "Edit2", nullptr, mask);
    m_greeting = new QLabel(this);
    m_greeting->setObjectName(QStringLiteral("Greeting"));
    m_login = new QPushButton(QStringLiteral("Login"), this);
    m_login->setObjectName(QStringLiteral("LoginButton"));
    m_go = new QPushButton(QStringLiteral("เข้าที่ทำงาน"), this);
    m_go->setObjectName(QStringLiteral("GoButton"));
    m_logout = new QPushButton(QStringLiteral("Logout"), this);
    m_logout->setObjectName(QStringLiteral("LogoutButton"));
    // Enter in the password box logs in, and a login leads to "เข้าที่ทำงาน";
    // Enter on a focused button presses it.
    for (QPushButton *b : {m_login, m_go, m_logout})
        b->setAutoDefault(true);

    connect(m_login, &QPushButton::clicked, this, &Tpasswd::login);
    connect(m_go, &QPushButton::clicked, this, &Tpasswd::goToWork);
    connect(m_logout, &QPushButton::clicked, this, &Tpasswd::logout);
    // Enter in these two boxes is handled by eventFilter.
    m_user->installEventFilter(this);
    m_password->installEventFilter(this);
}

void Tpasswd::buildPanel()
{
    auto *mask = new XPasswordStyle;
    mask->setParent(this);
    m_panel = new QGroupBox(QStringLiteral(" เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน "), this);
    m_panel->setObjectName(QStringLiteral("AccountPanel"));
    m_name = makeBox(m_panel, "NAME", Data::Field::NAME, nullptr);
    m_accUser = makeBox(m_panel, "USRNAME", Data::Field::USRNAME, nullptr);
    m_accPassword = makeBox(m_panel, "PASSWD", nullptr, mask);
    m_accPassword2 = makeBox(m_panel, "PASSWD2", nullptr, mask);

    // Button ids equal the level numbers 1 to 5, so checkedId() is the level, or -1 when nothing
    // is checked.
    m_level = new QButtonGroup(m_panel);
    auto *levels = new QHBoxLayout;
    for (int i = 1; i <= 5; ++i) {
        auto *r = new QRadioButton(QString::number(i), m_panel);
        r->setObjectName(QStringLiteral("AC1_%1").arg(i));
        m_level->addButton(r, i);
        levels->addWidget(r);
    }
    levels->addStretch();

    m_add = new QPushButton(QStringLiteral("เพิ่ม"), m_panel);
    m_add->setObjectName(QStringLiteral("AddButton"));
    m_edit = new QPushButton(QStringLiteral("แก้ไข"), m_panel);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_save = new QPushButton(QStringLiteral("บันทึก"), m_panel);
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_cancel = new QPushButton(QStringLiteral("ยกเลิก"), m_panel);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_prior = new QToolButton(m_panel);
    m_prior->setObjectName(QStringLiteral("NavPrior"));
    m_prior->setArrowType(Qt::LeftArrow);
    m_next = new QToolButton(m_panel);
    m_next->setObjectName(QStringLiteral("NavNext"));
    m_next->setArrowType(Qt::RightArrow);
    // Unlike the login buttons, these are not pressed by Enter when focused.
    for (QPushButton *b : {m_add, m_edit, m_save, m_cancel})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout(m_panel);
    grid->addWidget(new QLabel(QStringLiteral("ชื่อตำแหน่ง"), m_panel), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("User Name"), m_panel), 1, 0);
    grid->addWidget(m_accUser, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), m_panel), 2, 0);
    grid->addWidget(m_accPassword, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password (อีกครั้ง)"), m_panel), 3, 0);
    grid->addWidget(m_accPassword2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("ระดับ"), m_panel), 4, 0);
    grid->addLayout(levels, 4, 1);
    auto *note = new QLabel(LoginMessages::levelNote(), m_panel);
    note->setObjectName(QStringLiteral("LevelNote"));
    grid->addWidget(note, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_prior);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    for (QPushButton *b : {m_add, m_edit, m_save, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 6, 0, 1, 2);

    connect(m_add, &QPushButton::clicked, this, &Tpasswd::addAccount);
    connect(m_edit, &QPushButton::clicked, this, &Tpasswd::editAccount);
    connect(m_save, &QPushButton::clicked, this, &Tpasswd::saveAccount);
    connect(m_cancel, &QPushButton::clicked, this, &Tpasswd::cancelAccount);
    connect(m_prior, &QToolButton::clicked, this, &Tpasswd::previousAccount);
    connect(m_next, &QToolButton::clicked, this, &Tpasswd::nextAccount);
    for (QLineEdit *e : {m_name, m_accUser, m_accPassword, m_accPassword2})
        e->installEventFilter(this);
    // The panel starts read-only in browsing mode.
    setEditing(false);
}

bool Tpasswd::openData()
{
    // Only the first success opens a connection; after a failure m_service stays empty and the
    // next call tries again.
    if (m_opened)
        return true;
    QString error;
    m_connection = Data::Connection::open(QStringLiteral("Tpasswd"), &error);
    if (!m_connection) {
        Prompt::message(LoginMessages::accountsUnavailable() + QStringLiteral("\n") + error, Prompt::Kind::Error);
        return false;
    }
    m_service.emplace(m_connection->db());
    m_opened = true;
    // updateCaption dereferences m_service, so it must run after emplace.
    updateCaption();
    return true;
}

void Tpasswd::updateCaption()
{
    QString error;
    // A failed check (nullopt) counts as false and gives the plain caption; its error text is
    // dropped.
    const std::optional<bool> works = m_service->defaultPasswordWorks(&error);
    setWindowTitle(works.value_or(false) ? LoginMessages::caption() : LoginMessages::plainCaption());
}

bool Tpasswd::accountPanelShown() const
{
    // isHidden reads the panel's own flag, so the answer holds even while the window itself is not
    // on screen.
    return !m_panel->isHidden();
}

void Tpasswd::closeEvent(QCloseEvent *event)
{
    // Only an open entry is questioned; the prompt gets the save and cancel actions and a test of
    // m_editing, and a false answer keeps the window open.
    if (m_editing
        && !Prompt::entryMayClose([this] { saveAccount(); }, [this] { cancelAccount(); }, [this] { return m_editing; })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tpasswd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on the first show only; later shows neither move the frame nor reopen data.
    if (!m_placed) {
        m_placed = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->move(placement());
        m_login->setEnabled(true);
        m_user->setFocus();
        // A failure here shows a message but leaves the window open; login() retries.
        openData();
    }
}

bool Tpasswd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter walks the boxes in order: user name to password, and in the panel name, user name,
        // password, repeat, then the checked level button or level 1.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = nullptr;
            if (watched == m_user)
                next = m_password;
            else if (watched == m_password && m_login->isEnabled()) {
                // The password is the last thing typed: Enter logs in.
                m_login->setFocus();
                // Consumed so the Enter does not also reach the password box.
                m_login->click();
                return true;
            }
            else if (watched == m_name)
                next = m_accUser;
            else if (watched == m_accUser)
                next = m_accPassword;
            else if (watched == m_accPassword)
                next = m_accPassword2;
            else if (watched == m_accPassword2)
                next = m_level->checkedButton() ? m_level->checkedButton() : m_level->button(1);
            // When no next widget was chosen, such as Enter in the password box while Login is
            // disabled, the key passes on to the base filter.
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tpasswd::guarded(const std::function<void()> &action)
{
    // Only std::exception is caught and shown; anything else leaves the slot.
    try {
        action();
    } catch (const std::exception &e) {
        Prompt::message(QString::fromLocal8Bit(e.what()), Prompt::Kind::Error);
    }
}

void Tpasswd::login()
{
    guarded([this] {
        if (!openData())
            return;
        QString error;
        const std::optional<LoginDecision> d =
            m_service->login(m_user->text(), m_password->text(), m_state.userLevel(), &error);
        if (!d) {
            Prompt::message(LoginMessages::accountsUnavailable() + QStringLiteral("\n") + error, Prompt::Kind::Error);
            return;
        }
        // Taken before the box is cleared, since it needs the typed text.
        const bool defaultPassword = LoginService::isDefaultPassword(m_password->text());
        // The typed password is not kept on screen after an attempt.
        m_password->clear();
        switch (d->outcome) {
        // Nothing is shown for an unknown user, but the decided level is still stored and the
        // panel may still open below.
        case LoginOutcome::UnknownUser:
            break;
        case LoginOutcome::WrongPassword:
            m_greeting->clear();
            m_go->hide();
            Prompt::warning(LoginMessages::wrongPassword());
            m_user->setFocus();
            break;
        case LoginOutcome::Accepted:
            m_logout->setEnabled(true);
            m_go->show();
            m_greeting->setText(d->greeting);
            m_go->setFocus();
            break;
        }
        // The level must be set before the panel is shown: the change signal hides every panel, so
        // reversing the order would close the new one at once.
        m_state.setUserLevel(d->level);
        if (d->showAccountPanel)
            showAccountPanel();
        // Comes after the panel is shown, so an administrator on the default password is warned
        // with the panel already open.
        if (d->outcome == LoginOutcome::Accepted && d->level == 1 && defaultPassword)
            Prompt::warning(LoginMessages::changeDefaultPassword());
    });
}

void Tpasswd::closeWindow()
{
    // Inside the main window the frame closes too, not only its contents.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Tpasswd::goToWork()
{
    closeWindow();
}

void Tpasswd::logout()
{
    // Level 0 fires the change signal, which hides the panel in every login window before this one
    // closes.
    m_state.setUserLevel(0);
    closeWindow();
}

void Tpasswd::hideAccountPanel()
{
    // Leaving the panel drops any unsaved entry without asking.
    if (m_editing)
        setEditing(false);
    m_adding = false;
    m_accPassword->clear();
    m_accPassword2->clear();
    m_panel->hide();
    fitFrame();
}

void Tpasswd::fitFrame()
{
    // The layout is activated first so the size hint reflects the panel's new visibility before
    // the window and its frame shrink or grow to it.
    layout()->activate();
    adjustSize();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->adjustSize();
}

void Tpasswd::showAccountPanel()
{
    guarded([this] {
        // An empty name positions on the first account; if loading fails the panel stays hidden.
        if (!reloadAccounts(QString()))
            return;
        setEditing(false);
        m_panel->show();
        fitFrame();
    });
}

// On failure m_accounts and m_current keep their old values; on success the view moves to the
// matching account.
bool Tpasswd::reloadAccounts(const QString &positionOn)
{
    QString error;
    std::optional<QList<Account>> all = m_service->accounts(&error);
    if (!all) {
        Prompt::message(LoginMessages::accountsUnavailable() + QStringLiteral("\n") + error, Prompt::Kind::Error);
        return false;
    }
    m_accounts = *all;
    // For example with accounts a, b, c and positionOn "b", m_current ends at 1; with no match at
    // 0; with no accounts at -1. With duplicate names the last match wins.
    m_current = m_accounts.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i].userName == positionOn)
            m_current = i;
    showCurrentAccount();
    return true;
}

void Tpasswd::showCurrentAccount()
{
    // A null record, when m_current is -1 or past the end, blanks the boxes and unchecks every
    // level.
    const Account *a = m_current >= 0 && m_current < m_accounts.size() ? &m_accounts[m_current] : nullptr;
    m_name->setText(a ? a->positionName : QString());
    m_accUser->setText(a ? a->userName : QString());
    // Passwords are never shown; the boxes only take a new one.
    m_accPassword->clear();
    m_accPassword2->clear();
    const int level = a ? levelOf(a->level) : 0;
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while the
    // buttons are set; level 0 leaves none checked.
    m_level->setExclusive(false);
    for (QAbstractButton *b : m_level->buttons())
        b->setChecked(m_level->id(b) == level);
    m_level->setExclusive(true);
}

void Tpasswd::setEditing(bool editing)
{
    // Browsing and editing are opposite modes: navigation, Add and Edit work only while browsing,
    // Save and Cancel and the boxes only while editing.
    m_editing = editing;
    m_add->setEnabled(!editing);
    m_edit->setEnabled(!editing);
    m_prior->setEnabled(!editing);
    m_next->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QLineEdit *e : {m_name, m_accUser, m_accPassword, m_accPassword2})
        e->setReadOnly(!editing);
    for (QAbstractButton *b : m_level->buttons())
        b->setEnabled(editing);
}

void Tpasswd::addAccount()
{
    // m_adding makes saveAccount send no original user name, so the entry is saved as a new
    // account.
    m_adding = true;
    setEditing(true);
    for (QLineEdit *e : {m_name, m_accUser, m_accPassword, m_accPassword2})
        e->clear();
    // The least-privileged level unless the administrator picks another.
    m_level->button(5)->setChecked(true);
    m_name->setFocus();
}

void Tpasswd::editAccount()
{
    // With an empty list there is nothing to edit.
    if (m_current < 0)
        return;
    m_adding = false;
    setEditing(true);
    // The boxes are refilled from the stored record, dropping anything left over and leaving both
    // password boxes blank.
    showCurrentAccount();
    // A stored level that maps to none of 1 to 5 leaves no button checked, so level 5 is offered.
    if (!m_level->checkedButton())
        m_level->button(5)->setChecked(true);
    m_name->setFocus();
}

QLineEdit *Tpasswd::boxFor(AccountField field) const
{
    switch (field) {
    case AccountField::PositionName: return m_name;
    case AccountField::UserName: return m_accUser;
    // A password problem focuses the first password box; AccountField::None gives no box and focus
    // stays where it is.
    case AccountField::Password: return m_accPassword;
    case AccountField::None: break;
    }
    return nullptr;
}

void Tpasswd::saveAccount()
{
    guarded([this] {
        // Save is ignored outside an entry or before the data has opened.
        if (!m_editing || !m_service)
            return;
        AccountEdit edit;
        edit.positionName = m_name->text();
        edit.userName = m_accUser->text();
        edit.password = m_accPassword->text();
        edit.passwordAgain = m_accPassword2->text();
        // With no level checked the entry is saved at level 5.
        edit.level = m_level->checkedId() > 0 ? m_level->checkedId() : 5;
        // An edit names the account it replaces by its stored user name; QList::value gives an
        // empty Account if m_current is out of range, so the name would then be empty.
        const std::optional<QString> original =
            m_adding ? std::nullopt : std::optional<QString>(m_accounts.value(m_current).userName);
        const LoginService::SaveResult r = m_service->saveAccount(edit, original);
        // A problem keeps the entry open; its message may be empty, in which case only the focus
        // moves.
        if (r.problem) {
            if (!r.problem->message.isEmpty())
                Prompt::warning(r.problem->message);
            if (QLineEdit *box = boxFor(r.problem->field))
                box->setFocus();
            return;
        }
        if (!r.saved) {
            Prompt::message(LoginMessages::saveFailed() + QStringLiteral("\n") + r.error, Prompt::Kind::Error);
            return;
        }
        m_adding = false;
        setEditing(false);
        // The list is reloaded and positioned on the saved name, which may differ from the old one
        // after an edit.
        reloadAccounts(edit.userName);
        // A save may change whether the default password still works, which the caption depends
        // on.
        updateCaption();
    });
}

void Tpasswd::cancelAccount()
{
    // Refilling from m_current restores the record as stored, or blanks the boxes after a
    // cancelled add on an empty list.
    m_adding = false;
    setEditing(false);
    showCurrentAccount();
}

void Tpasswd::previousAccount()
{
    // Ignored while editing and at the first record, so m_current never drops below 0 here.
    if (m_editing || m_current <= 0)
        return;
    --m_current;
    showCurrentAccount();
}

void Tpasswd::nextAccount()
{
    // Ignored while editing, with an empty list, and at the last record.
    if (m_editing || m_current < 0 || m_current + 1 >= m_accounts.size())
        return;
    ++m_current;
    showCurrentAccount();
}

} // namespace App
