/*
 * Builds the maintenance window and wires its buttons to a DataToolsController, which does the
 * work and holds the busy flag, progress value and status text. The window redraws itself from the
 * controller whenever it signals changed, enabling buttons only while idle and as the user level
 * allows, and gives focus back to the last pressed button when the controller goes idle. The
 * controller is activated on the first show under a wait cursor. File names come from a
 * replaceable static chooser, and closing is refused while the controller is busy.
 */
#include "tools/tdata_tools.h"

#include "data/appstate.h"
#include "widgets/filedialog.h"
#include "text/prompt.h"
#include "tools/datatoolscontroller.h"
#include "tools/messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Tools {

namespace {

QString chooseWithDialog(QWidget *parent, bool save, const QString &caption, const QString &suggested)
{
    using namespace Widgets::FileDialog;
    // Saving proposes the suggested path itself; opening is given only that file's folder, through
    // absolutePath, as its starting point.
    return save ? ask(parent, Purpose::Save, caption, suggested)
                : ask(parent, Purpose::Open, caption, QFileInfo(suggested).absolutePath());
}

Tdata_tools::FileChooser &chooser()
{
    // A function-local static is shared by all windows and initialised on first use, so
    // setFileChooser changes the chooser for every later call.
    static Tdata_tools::FileChooser c = chooseWithDialog;
    return c;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // No wrapping: with the fixed-size layout the window widens to fit each note on one line.
    l->setWordWrap(false);
    return l;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(120);
    return b;
}

// Two lines of explanation with the button (or one button a line) beside.
QGroupBox *section(QWidget *parent, const QString &line1, const QString &line2, QPushButton *first,
                   QPushButton *second = nullptr)
{
    auto *box = new QGroupBox(parent);
    auto *grid = new QGridLayout(box);
    grid->addWidget(note(line1, box), 0, 0);
    grid->addWidget(note(line2, box), 1, 0);
    if (second) {
        grid->addWidget(first, 0, 1);
        grid->addWidget(second, 1, 1);
    } else {
        // A lone button spans both rows of column 1, beside the two notes.
        grid->addWidget(first, 0, 1, 2, 1);
    }
    return box;
}

} // namespace

void Tdata_tools::setFileChooser(FileChooser c)
{
    // An empty function restores the dialog chooser, so chooser() never holds an empty function.
    chooser() = c ? std::move(c) : FileChooser(chooseWithDialog);
}

// Delegates with the target returned by Data::resolveAlias().
Tdata_tools::Tdata_tools(App::AppState &state, QWidget *parent)
    : Tdata_tools(state, Data::resolveAlias(), parent)
{
}

// The controller is created with this window as its parent, so Qt deletes it together with the
// window.
Tdata_tools::Tdata_tools(App::AppState &state, const Data::AliasTarget &target, QWidget *parent)
    : QWidget(parent), m_state(state), m_controller(new DataToolsController(target, this))
{
    setObjectName(QStringLiteral("Tdata_tools"));
    setWindowTitle(Messages::dataToolsCaption());
    // Fixed border, system menu and minimise button only.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    // build() must run before showState(), which dereferences every button pointer it creates.
    build();
    // Takes the current level now, then follows later changes through the signal.
    m_controller->setUserLevel(m_state.userLevel());
    connect(&m_state, &App::AppState::userLevelChanged, m_controller, &DataToolsController::setUserLevel);
    connect(m_controller, &DataToolsController::changed, this, &Tdata_tools::showState);
    connect(m_controller, &DataToolsController::idle, this, &Tdata_tools::refocus);
    showState();
}

Tdata_tools::~Tdata_tools() = default;

void Tdata_tools::build()
{
    m_pack = button(QStringLiteral("&Pack"), "PackButton", this);
    m_reindex = button(QStringLiteral("&Reindex"), "ReindexButton", this);
    m_backup = button(QStringLiteral("สำรองข้อมูล"), "BackupButton", this);
    m_restore = button(QStringLiteral("เรียกคืนข้อมูล"), "RestoreButton", this);
    QGroupBox *packBox = section(this, Messages::packNote1(), Messages::packNote2(), m_pack);
    QGroupBox *reindexBox = section(this, Messages::reindexNote1(), Messages::reindexNote2(), m_reindex);
    QGroupBox *copyBox = section(this, Messages::backupNote(), Messages::restoreNote(), m_backup, m_restore);
    m_copy = button(QStringLiteral("ย้ายไปเซิร์ฟเวอร์"), "CopyButton", this);
    QGroupBox *serverBox = section(this, Messages::copyNote1(), Messages::copyNote2(), m_copy);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setFrameShape(QFrame::StyledPanel);
    // The extra 6 pixels keep an empty status line one text line tall.
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    auto *bottom = new QWidget(this);
    auto *bottomLay = new QHBoxLayout(bottom);
    bottomLay->setContentsMargins(0, 0, 0, 0);
    auto *hint = note(Messages::dataToolsHint(), bottom);
    hint->setObjectName(QStringLiteral("Hint"));
    bottomLay->addWidget(hint, 1);
    m_exit = new QPushButton(QStringLiteral("เ&ลิก"), bottom);
    m_exit->setObjectName(QStringLiteral("ExitButton"));
    bottomLay->addWidget(m_exit);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(packBox);
    lay->addWidget(reindexBox);
    lay->addWidget(copyBox);
    lay->addWidget(serverBox);
    lay->addWidget(m_status);
    lay->addWidget(m_bar);
    lay->addWidget(bottom);
    // SetFixedSize pins the window to the layout's size hint, so the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pack, &QPushButton::clicked, this, &Tdata_tools::pack);
    connect(m_reindex, &QPushButton::clicked, this, &Tdata_tools::reindex);
    connect(m_backup, &QPushButton::clicked, this, &Tdata_tools::backup);
    connect(m_restore, &QPushButton::clicked, this, &Tdata_tools::restore);
    connect(m_copy, &QPushButton::clicked, this, &Tdata_tools::copyToServer);
    connect(m_exit, &QPushButton::clicked, this, &Tdata_tools::closeWindow);
}

void Tdata_tools::showState()
{
    const DataToolsController &c = *m_controller;
    const bool busy = c.busy();
    m_pack->setEnabled(!busy);
    m_reindex->setEnabled(!busy);
    m_backup->setEnabled(!busy && c.mayBackup());
    m_restore->setEnabled(!busy && c.mayRestore());
    // Copying to a server uses the same permission check as restore.
    m_copy->setEnabled(!busy && c.mayRestore());
    m_exit->setEnabled(!busy);
    // A negative value from the controller means the length is unknown; a 0..0 range makes
    // QProgressBar show a busy indicator instead of a percentage.
    if (c.progress() < 0) {
        m_bar->setRange(0, 0);  // moving, length unknown
    } else {
        m_bar->setRange(0, 100);
        m_bar->setValue(c.progress());
    }
    m_status->setText(c.status());
}

void Tdata_tools::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Activation happens on the first show only; any later show event skips it.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // The wait cursor is pushed before activate() and popped as soon as it returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_controller->activate();
    QGuiApplication::restoreOverrideCursor();
    m_pack->setFocus();
}

void Tdata_tools::refocus()
{
    // The pressed button was disabled while the work ran, which took the
    // focus out of the window; Esc and Enter should reach it again.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Inside an MDI area the test is whether this window's sub-window is the area's active one; on
    // its own, Qt's isActiveWindow is used.
    const bool active = sub ? sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub : isActiveWindow();
    // Focus is restored only once the button is enabled again, since a disabled widget cannot take
    // it.
    if (active && m_lastButton && m_lastButton->isEnabled())
        m_lastButton->setFocus();
}

void Tdata_tools::pack()
{
    m_lastButton = m_pack;
    m_controller->pack();
}

void Tdata_tools::reindex()
{
    m_lastButton = m_reindex;
    m_controller->reindex();
}

void Tdata_tools::backup()
{
    // Permission and busy state are checked again because the slot is public and can be invoked
    // without a click on the enabled button.
    if (!m_controller->mayBackup() || m_controller->busy())
        return;
    m_lastButton = m_backup;
    // true asks for a save name; an empty result means the user cancelled, and nothing starts.
    const QString file = chooser()(this, true, Messages::backupChooserCaption(), m_controller->suggestedBackupName());
    if (!file.isEmpty())
        m_controller->backup(file);
}

void Tdata_tools::restore()
{
    if (!m_controller->mayRestore() || m_controller->busy())
        return;
    m_lastButton = m_restore;
    // The suggested name is passed here too; the default chooser uses only its folder.
    const QString file = chooser()(this, false, Messages::restoreChooserCaption(), m_controller->suggestedBackupName());
    if (!file.isEmpty())
        m_controller->restore(file);
}

void Tdata_tools::copyToServer()
{
    if (!m_controller->mayRestore() || m_controller->busy())
        return;
    m_lastButton = m_copy;
    // An empty optional means the prompt was cancelled; the field starts with an example address
    // in the expected form.
    const std::optional<QString> uri = Prompt::input(Messages::copyUriCaption(), Messages::copyUriLabel(),
                                                     QStringLiteral("postgresql://velmora:@server/velm30"));
    // Blank or whitespace-only answers are dropped, but the text is passed on untrimmed.
    if (uri && !uri->trimmed().isEmpty())
        m_controller->copyToServer(*uri);
}

void Tdata_tools::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tdata_tools::closeWindow()
{
    // Inside an MDI area the sub-window is closed so its frame goes too; otherwise the widget
    // closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Tdata_tools::closeEvent(QCloseEvent *event)
{
    // The work on the engine cannot be abandoned halfway.
    if (m_controller->busy()) {
        Prompt::message(Messages::busyClosing());
        // Ignoring the event keeps the window open while the user is told to wait.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace Tools
