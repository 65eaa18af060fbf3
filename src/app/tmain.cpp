/*
 * The main window: an MDI area holding every child window, a menu bar built in code, and the hooks
 * for login, backup and exit. Menu commands create windows by class name through WindowCatalog and
 * hand them to addChild, which frames, sizes and places them. openGuarded allows one Tmobile and
 * one Tfinance window at a time, using open flags kept in AppState. A change of user level in
 * AppState enables or disables menu items by object name and triggers the login backup. Closing
 * asks each child to close first, then runs the closing backup and a one-time reminder.
 */
#include "app/tmain.h"
#include "data/programfiles.h"

#include "app/appmessages.h"
#include "data/appstate.h"
#include "app/autobackup.h"
#include "app/menustate.h"
#include "app/pageopener.h"
#include "app/pageviewer.h"
#include "app/windowcatalog.h"
#include "text/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QLayout>
#include <QLabel>
#include <QStatusBar>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace App {
namespace {

// A 20x20 round badge with a bold letter, drawn at run time for the icon-only action at the start
// of the menu bar.
QIcon servicePicture()
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x6f, 0xb5));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 18, 18);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(pm);
}

// Windows that open in the middle of the main window's area.
bool opensCentred(const QString &className)
{
    // Matched against the widget's object name, which each window sets for itself, as TAboutMe
    // does.
    return className == QLatin1String("TAboutMe") || className == QLatin1String("Tdata_tools");
}

bool exceeds(const QSize &need, const QSize &has)
{
    // True when either side is too small: 800x600 needed in 1024x500 exceeds on height alone.
    return need.width() > has.width() || need.height() > has.height();
}

// The window shows less than its content: it is smaller than it asks to be,
// or one of its scrolled areas holds more than its view shows.
bool cramped(const QWidget *window)
{
    if (exceeds(window->sizeHint(), window->size()))
        return true;
    // Only scroll areas that would be shown count, and a content's need is its size hint grown to
    // at least its minimum size.
    for (const QScrollArea *area : window->findChildren<QScrollArea *>())
        if (area->isVisibleTo(window) && area->widget()
            && exceeds(area->widget()->sizeHint().expandedTo(area->widget()->minimumSize()), area->viewport()->size()))
            return true;
    return false;
}

} // namespace

QString TMAIN::caption()
{
    return QStringLiteral(" Orvanta  Velmora 3.0   < โปรแกรมขาย เงินสด - เงินผ่อน >")
        + QStringLiteral("      ฝ่ายบริการลูกค้า โทร. 0-2000-3030");
}

QString TMAIN::backupReminder()
{
    return QStringLiteral("อย่าลืมสำรองข้อมูล ...") + QStringLiteral("\n\n")
        + QStringLiteral("อ่านวิธีสำรองข้อมูลได้ที่ Help");
}

QString TMAIN::docWindowBusyMessage()
{
    return QStringLiteral("มีข้อมูลรายการขายเปิดอยู่ กรุณาปิดก่อนทำรายการอื่น");
}

TMAIN::TMAIN(AppState &state, const WindowCatalog &catalog, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_catalog(catalog),
      m_pageFolder(Data::programFilesFolder())
{
    setObjectName(QStringLiteral("TMAIN"));
    setWindowTitle(caption());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("ClientArea"));
    m_mdi->setBackground(Qt::black);
    setCentralWidget(m_mdi);

    // openPage calls through m_shellOpen. Here it gets the desktop opener with this window as
    // context, so a late failure callback never reaches a window that is gone.
    m_shellOpen = [this](const QString &path, std::function<void()> failed) {
        openWithDesktop(path, this, std::move(failed));
    };

    buildMenus();
    // Level 0, before anyone has logged in, sets the starting menu states.
    applyMenuStates(0);
    // Qt calls these slots in the order they were connected, so the menus change before the
    // backup's wait cursor and prompts appear.
    connect(&m_state, &AppState::userLevelChanged, this, &TMAIN::applyMenuStates);
    connect(&m_state, &AppState::userLevelChanged, this, &TMAIN::backUpAtLogin);
}

void TMAIN::backUpAtLogin(int userLevel)
{
    // A level of 0 or below means no one is logged in, so no backup runs; nor does one run before
    // setAutoBackup has been called.
    if (!m_autoBackup || userLevel <= 0)
        return;
    // The backup runs on the interface thread, so the wait cursor covers the pause until the
    // report comes back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AutoBackup::Report r = m_autoBackup->atLogin(QDateTime::currentDateTime());
    QApplication::restoreOverrideCursor();
    // A widget of its own: a temporary message would be wiped by the first
    // menu hovered.
    if (!m_lastBackup) {
        // Created at the first login and reused afterwards, so repeated logins update one label.
        m_lastBackup = new QLabel(this);
        m_lastBackup->setObjectName(QStringLiteral("lastBackup"));
        statusBar()->addPermanentWidget(m_lastBackup);
    }
    m_lastBackup->setText(AutoBackup::statusText(r.last));
    // A failure takes precedence, so at most one of the two prompts appears.
    if (r.failed())
        Prompt::message(AutoBackup::failedMessage(r.error), Prompt::Kind::Error);
    else if (r.stale)
        Prompt::warning(AutoBackup::staleWarning(r.last));
}

QMenu *TMAIN::addMenu(QMenu *parent, const char *name, const QString &caption)
{
    // A null parent puts the menu straight on the menu bar.
    QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // The gating table speaks of items; a submenu's item is its menuAction.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QAction *TMAIN::addCommand(QMenu *menu, const char *name, const QString &caption, std::function<void()> run)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // run is moved into the lambda, which the connection keeps for as long as the action exists.
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

void TMAIN::buildMenus()
{
    // An icon-only action on the bar itself, not inside a menu, that opens the product page.
    QAction *serv = menuBar()->addAction(servicePicture(), QString());
    serv->setObjectName(QStringLiteral("Serv"));
    connect(serv, &QAction::triggered, this, [this] { openPage(QStringLiteral("Product/product.html")); });

    QAction *login = menuBar()->addAction(QStringLiteral("Login"));
    login->setObjectName(QStringLiteral("login"));
    connect(login, &QAction::triggered, this, &TMAIN::openLogin);

    // doc and docRefuse differ only when Tmobile is already open: doc brings it forward, docRefuse
    // shows a message. Each returns a closure over its mode, so doc(3) opens Tmobile with docMode
    // 3.
    const auto doc = [this](int mode) { return [this, mode] { openGuarded(Guard::DocWindow, QStringLiteral("Tmobile"), mode, false); }; };
    const auto docRefuse = [this](int mode) { return [this, mode] { openGuarded(Guard::DocWindow, QStringLiteral("Tmobile"), mode, true); }; };
    const auto hp = [this](int mode) { return [this, mode] { openGuarded(Guard::HpWindow, QStringLiteral("Tfinance"), mode, false); }; };
    // The closure keeps cls as a pointer, so it must point to storage that outlives the menu, as
    // the literals below do.
    const auto plain = [this](const char *cls) { return [this, cls] { openPlain(QString::fromLatin1(cls)); }; };

    QMenu *n60 = addMenu(nullptr, "N60", QStringLiteral("รายการหลัก"));
    QMenu *instock = addMenu(n60, "instock", QStringLiteral("ซื้อ / รับสินค้าเข้า STOCK"));
    addCommand(instock, "gg1", QStringLiteral("ภาษีเหมาจ่าย"), doc(3));
    addCommand(instock, "N61", QStringLiteral("ภาษีมูลค่าเพิ่ม"), doc(4));
    addCommand(n60, "order", QStringLiteral("ใบสั่งซื้อ"), docRefuse(5));
    addCommand(n60, "mquotation", QStringLiteral("ใบเสนอราคา"), docRefuse(9));
    n60->addSeparator();
    addCommand(n60, "mCash", QStringLiteral("เปิดลิ้นชักเก็บเงิน"), plain("TPoke"));
    n60->addSeparator();
    addCommand(n60, "N63", QStringLiteral("จัดการฐานข้อมูล"), plain("Tdata_tools"));
    n60->addSeparator();
    // Exit goes through close, so a window with unsaved work can stop it.
    addCommand(n60, "exit", QStringLiteral("เ&ลิกการทำงาน ( EXIT )"), [this] { exitProgram(); });

    QMenu *acc = addMenu(nullptr, "maccount", QStringLiteral("เงินสด-เครดิต"));
    QMenu *out = addMenu(acc, "outstock_mb", QStringLiteral("ขาย / จำหน่าย"));
    addCommand(out, "N14", QStringLiteral("ภาษีเหมาจ่าย"), doc(1));
    addCommand(out, "N18", QStringLiteral("ภาษีมูลค่าเพิ่ม"), doc(2));
    acc->addSeparator();
    addCommand(acc, "pbill", QStringLiteral("ใบวางบิล "), plain("TP_Bill"));
    addCommand(acc, "rbill", QStringLiteral("รับวางบิล"), plain("TR_Bill"));

    QMenu *fin = addMenu(nullptr, "mfinance", QStringLiteral("เงินผ่อน"));
    QMenu *sf = addMenu(fin, "msale_finance", QStringLiteral("ขาย / จำหน่าย"));
    addCommand(sf, "N57", QStringLiteral("ภาษีเหมาจ่าย"), hp(6));
    addCommand(sf, "N59", QStringLiteral("ภาษีมูลค่าเพิ่ม"), hp(7));
    QMenu *pay = addMenu(fin, "mpay", QStringLiteral("ชำระเงินดาวน์-ค่างวด"));
    // N48 and N72 open the same Tfinance2 window and differ only in the payMode they set in the
    // shared state before openPlain creates it.
    addCommand(pay, "N48", QStringLiteral("ภาษีเหมาจ่าย"), [this] { m_state.payMode = QStringLiteral("6"); openPlain(QStringLiteral("Tfinance2")); });
    addCommand(pay, "N72", QStringLiteral("ภาษีมูลค่าเพิ่ม"), [this] { m_state.payMode = QStringLiteral("7"); openPlain(QStringLiteral("Tfinance2")); });
    fin->addSeparator();
    addCommand(fin, "N53", QStringLiteral("ประวัติการผ่อนชำระ ( โดยชื่อลูกค้า )"), plain("Thistory_na"));
    addCommand(fin, "N65", QStringLiteral("ประวัติการผ่อนชำระ ( โดยเลขที่สัญญา )"), plain("Thistory_inv_no"));

    QMenu *ref = addMenu(nullptr, "ref", QStringLiteral("อ้างอิง"));
    addCommand(ref, "N44", QStringLiteral("ทะเบียนลูกค้า"), plain("TRef_Cust"));
    addCommand(ref, "N27", QStringLiteral("ทะบียนผู้ขาย"), plain("TRef_Supply"));
    addCommand(ref, "N28", QStringLiteral("ทะเบียนพนักงาน"), plain("TRef_Sale"));
    addCommand(ref, "N21", QStringLiteral("ทะเบียนสินค้า"), plain("TRef_Part"));
    addCommand(ref, "scale", QStringLiteral("ระดับราคาสินค้า"), plain("Tfscale"));
    ref->addSeparator();
    addCommand(ref, "N31", QStringLiteral("ระบบ /  สถานประกอบการ"), plain("TRef_Pos"));

    QMenu *rep = addMenu(nullptr, "report", QStringLiteral("รายงาน"));
    QMenu *n15 = addMenu(rep, "N15", QStringLiteral("ซื้อ"));
    // N29 and N33 open the same Trbuy_sale window and are told apart only by bookSelector.
    addCommand(n15, "N29", QStringLiteral("บัญชีซื้อ"), [this] { m_state.bookSelector = QStringLiteral("0"); openPlain(QStringLiteral("Trbuy_sale")); });
    addCommand(n15, "N32", QStringLiteral("รายงานภาษีซื้อ"), plain("TbTax"));
    QMenu *n12 = addMenu(rep, "N12", QStringLiteral("ขาย"));
    addCommand(n12, "N33", QStringLiteral("บัญชีขาย"), [this] { m_state.bookSelector = QStringLiteral("1"); openPlain(QStringLiteral("Trbuy_sale")); });
    addCommand(n12, "N34", QStringLiteral("รายงานภาษีขาย"), plain("TsTax"));
    rep->addSeparator();
    QMenu *n7 = addMenu(rep, "N7", QStringLiteral("ลูกค้า"));
    addCommand(n7, "N24", QStringLiteral("ทะเบียนลูกค้า"), plain("TCustLBL"));
    addCommand(n7, "N67", QStringLiteral("ลูกค้า-รายละเอียดการซื้อ"), plain("TQuery_Cust"));
    addCommand(n7, "N66", QStringLiteral("ลูกค้าค้างชำระ"), plain("Tr_Wait"));
    QMenu *n8 = addMenu(rep, "N8", QStringLiteral("สินค้า"));
    addCommand(n8, "N25", QStringLiteral("ทะเบียนสินค้า"), plain("TProduct"));
    addCommand(n8, "N35", QStringLiteral("ค้นหาสินค้า"), plain("Tfind_product_code"));
    addCommand(n8, "N39", QStringLiteral("สินค้าที่มีการซื้อ / ขาย"), plain("TrPro"));
    addCommand(n8, "N9", QStringLiteral("สินค้าที่ซื้อมาก"), plain("TBest_Buy"));
    addCommand(n8, "N10", QStringLiteral("สินค้าที่ขายมาก"), plain("TBest_Sale"));
    addCommand(n8, "N41", QStringLiteral("สินค้าถึงจุดต้องสั่งซื้อ"), plain("TPoint"));
    QMenu *stock2 = addMenu(rep, "Stock2", QStringLiteral("วิเคราะห์สินค้า ( สำหรับสินค้าที่ตัด Stock )"));
    addCommand(stock2, "N56", QStringLiteral("วิเคราะห์ราคาทุน - ราคาขาย "), plain("TRproduct_Budget"));
    addCommand(stock2, "N74", QStringLiteral("ประวัติการซื้อ - ขาย โดยชื่อลูกค้า"), plain("Trep_history_na"));
    addCommand(stock2, "N75", QStringLiteral("ประวัติการซื้อ - ขาย โดยชื่อสินค้า"), plain("Trep_product"));
    rep->addSeparator();
    QMenu *n3 = addMenu(rep, "N3", QStringLiteral("พนักงาน"));
    // Opens TrepSale through openPreview as a separate window instead of an MDI child.
    addCommand(n3, "N20", QStringLiteral("ทะเบียนพนักงาน"), [this] { openPreview(QStringLiteral("TrepSale")); });
    addCommand(n3, "N23", QStringLiteral("ผลงานพนักงาน"), plain("TfSaleR"));
    rep->addSeparator();
    addCommand(rep, "N5", QStringLiteral("รายรับ - รายจ่าย"), plain("Tprofit"));

    QMenu *help = addMenu(nullptr, "mabout", QStringLiteral("Help"));
    // Page paths are relative to m_pageFolder.
    addCommand(help, "N19", QStringLiteral("วิธีใช้งาน"), [this] { openPage(QStringLiteral("HB_velmora30.html")); });
    addCommand(help, "LAN1", QStringLiteral("ระบบ LAN"), [this] { openPage(QStringLiteral("HB_Lan.html")); });
    help->addSeparator();
    addCommand(help, "N1", QStringLiteral("ติดต่อฝ่ายบริการ"), plain("TAdvicer"));
    addCommand(help, "N16", QStringLiteral("ผลิตภัณฑ์ อื่น ๆ"), [this] { openPage(QStringLiteral("Product/product.html")); });
    help->addSeparator();
    addCommand(help, "ORVANTA1", QStringLiteral("เกี่ยวกับโปรแกรม"), plain("TAboutMe"));
}

void TMAIN::applyMenuStates(int userLevel)
{
    // Unchanged items keep the state they had. findChildren matches on object name, so a submenu
    // is reached through the menuAction that addMenu named, and every action with that name gets
    // the same state.
    for (const MenuItemState &s : menuStates(userLevel)) {
        if (s.state == ItemState::Unchanged)
            continue;
        for (QAction *a : findChildren<QAction *>(s.item))
            a->setEnabled(s.state == ItemState::On);
    }
}

void TMAIN::openGuarded(Guard guard, const QString &className, int docMode, bool refuseWhenOpen)
{
    // guard picks both the open flag in AppState and the remembered sub-window.
    const bool open = guard == Guard::DocWindow ? m_state.docWindowOpen : m_state.hpWindowOpen;
    // A reference, so the assignment below updates m_docWindow or m_hpWindow itself.
    QPointer<QMdiSubWindow> &instance = guard == Guard::DocWindow ? m_docWindow : m_hpWindow;
    // The AppState flag decides whether the window counts as open. The pointer only serves to
    // bring the window forward and may already be null.
    if (open) {
        if (refuseWhenOpen) {
            Prompt::message(docWindowBusyMessage());
        } else if (instance) {
            instance->showNormal();
            m_mdi->setActiveSubWindow(instance);
        }
        return;
    }
    // An unknown class name does nothing, and docMode is left untouched.
    if (!m_catalog.has(className))
        return;
    // docMode is set before the window is created and put back if creation fails: with docMode 1,
    // a failed open in mode 4 leaves it at 1.
    const int previousMode = m_state.docMode;
    m_state.docMode = docMode;
    if (QMdiSubWindow *sub = openPlain(className))
        instance = sub;
    else
        m_state.docMode = previousMode;
}

void TMAIN::openLogin()
{
    // One login window: the menu brings back the one already open rather
    // than laying a second over it.
    // A window being closed (its frame goes later) no longer counts.
    if (m_loginWindow && m_loginWindow->widget() && m_mdi->subWindowList().contains(m_loginWindow)) {
        if (m_loginWindow->isMinimized())
            m_loginWindow->showNormal();
        m_mdi->setActiveSubWindow(m_loginWindow);
        if (QWidget *w = m_loginWindow->widget())
            w->setFocus();
        return;
    }
    // openPlain returns null when the catalog cannot build Tpasswd, which leaves m_loginWindow
    // empty for the next attempt.
    m_loginWindow = openPlain(QStringLiteral("Tpasswd"));
}

QMdiSubWindow *TMAIN::openPlain(const QString &className)
{
    // The catalog builds the widget with the shared state; null means it could not build one for
    // className.
    QWidget *w = m_catalog.create(className, m_state);
    return w ? addChild(w) : nullptr;
}

QMdiSubWindow *TMAIN::addChild(QWidget *w)
{
    // Both the widget and its frame delete on close, so closing either one frees both.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A window that customises its frame (the About box) keeps its own flags.
    const Qt::WindowFlags flags = w->windowFlags().testFlag(Qt::CustomizeWindowHint) ? w->windowFlags() : Qt::WindowFlags();
    QMdiSubWindow *sub = m_mdi->addSubWindow(w, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window closed by its own exit button takes its frame along; queued, so
    // a frame already being destroyed is left alone.
    connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    sub->show();
    // Laid out now, so the sizes below are the ones on screen.
    for (QWidget *x : {static_cast<QWidget *>(sub), w})
        if (x->layout())
            x->layout()->activate();
    // Centred windows shrink to their size hint and move to the viewport's middle: a 480x400 frame
    // in a 1200x800 viewport gets its corner at (360, 200). Fixed-size windows, with equal minimum
    // and maximum, are never enlarged.
    if (opensCentred(w->objectName())) {
        sub->adjustSize();
        sub->move(m_mdi->viewport()->rect().center() - QPoint(sub->width() / 2, sub->height() / 2));
    } else if (w->minimumSize() != w->maximumSize()
               && (cramped(w) || exceeds(sub->size(), m_mdi->viewport()->size()))) {
        // A window with more to show than it opened with takes the whole
        // free area rather than scroll bars and cut captions.
        sub->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
    }
    return sub;
}

void TMAIN::openPreview(const QString &className)
{
    // A report opened this way is its preview: a window beside the main
    // window, not one of its children, freed when closed.
    if (QWidget *w = m_catalog.create(className, m_state)) {
        // Qt::Dialog makes it a separate top-level window while the main window still owns it.
        w->setParent(this, Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}

void TMAIN::openPage(const QString &relativePath)
{
    // relativePath may include a subfolder, as in Product/product.html.
    const QString path = QDir(m_pageFolder).filePath(relativePath);
    if (!QFileInfo::exists(path)) {
        Prompt::message(Messages::fileMissing(path), Prompt::Kind::Error);
        return;
    }
    // A desktop without a program for the page still gets to read it.
    m_shellOpen(path, [this, path] { addChild(new PageViewer(path)); });
}

void TMAIN::exitProgram()
{
    // close runs closeEvent, and a refusal there leaves the program running.
    if (!close())
        return;
    // quit ends the event loop even if another top-level window, such as a preview, is still open.
    QCoreApplication::quit();
}

void TMAIN::closeEvent(QCloseEvent *event)
{
    // Each window with an entry not yet saved asks first; one kept open keeps
    // the program running.
    m_mdi->closeAllSubWindows();
    // Closed frames can still be listed here, so only visible ones count as kept open.
    const QList<QMdiSubWindow *> open = m_mdi->subWindowList();
    if (std::any_of(open.cbegin(), open.cend(), [](const QMdiSubWindow *w) { return w->isVisible(); })) {
        event->ignore();
        return;
    }
    // The closing backup runs only once the close is going ahead and every child window is closed.
    if (m_autoBackup) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const AutoBackup::Report r = m_autoBackup->atClose(QDateTime::currentDateTime());
        QApplication::restoreOverrideCursor();
        if (r.failed())
            Prompt::message(AutoBackup::failedMessage(r.error), Prompt::Kind::Error);
    }
    // m_reminded limits the reminder to once per run, even if closeEvent runs again.
    if (!m_reminded) {
        m_reminded = true;
        Prompt::message(backupReminder());
    }
    event->accept();
}

} // namespace App
