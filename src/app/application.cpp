/*
 * Sets up the program-wide application object in the constructor, before any window exists: its
 * name and version, a fixed interface font, the focus-marking style and Qt's Thai translation.
 * Every event then passes through notify, which turns an escaping exception into an error prompt
 * instead of letting it end the program.
 */
#include "app/application.h"

#include "app/focusmarkstyle.h"
#include "text/prompt.h"

#include <QFont>
#include <QTranslator>

#include <exception>

namespace App {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Orvanta Velmora 3.0"));
    setOrganizationName(QStringLiteral("velmora"));
    setApplicationVersion(QStringLiteral("3.0"));
    setFont(uiFont());
    // QApplication takes ownership of the style object, so it is never deleted here.
    setStyle(new FocusMarkStyle);
    installQtThai(this);
}

bool Application::installQtThai(QCoreApplication *app)
{
    auto *t = new QTranslator(app);
    if (!t->load(QStringLiteral(":/translations/qt_th.qm"))) {
        // The translator is parented to app, but one that failed to load is deleted at once rather
        // than kept unused until the application ends.
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

QFont Application::uiFont()
{
    QFont f(QStringLiteral("Loma"));
    f.setPointSizeF(10);
    return f;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Prompt::message(QStringLiteral("เกิดข้อผิดพลาด: %1").arg(QString::fromUtf8(e.what())), Prompt::Kind::Error);
    } catch (...) {
        Prompt::message(QStringLiteral("เกิดข้อผิดพลาดที่ไม่ทราบสาเหตุ"), Prompt::Kind::Error);
    }
    // Reached only after an exception was caught, so the event counts as not handled.
    return false;
}

} // namespace App
