#pragma once

// What the report window tests share: the main window that opens a report
// window through its menu, the pages a window shows, and finding its parts.

#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "data/appstate.h"
#include "printing/pagesink.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// The main window of a user of level 1, shown, to open report windows
// through its menu; closes what it opened.
class ReportMenu
{
public:
    ReportMenu() : m_main(m_state, m_catalog)
    {
        m_main.resize(1200, 800);
        m_main.show();
        m_state.setUserLevel(1);
    }
    ~ReportMenu() { m_main.mdiArea()->closeAllSubWindows(); }
    ReportMenu(const ReportMenu &) = delete;
    ReportMenu &operator=(const ReportMenu &) = delete;

    // Triggers the menu item of that object name; false when it is missing
    // or disabled.
    bool open(const QString &item)
    {
        QAction *a = m_main.findChild<QAction *>(item);
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    QList<QMdiSubWindow *> subWindows() const { return m_main.mdiArea()->subWindowList(); }
    App::TMAIN &main() { return m_main; }

private:
    App::AppState m_state;
    App::WindowCatalog m_catalog;
    App::TMAIN m_main;
};

// Pages a report window showed, with their title.
struct Shown
{
    QString title;
    QList<Printing::Page> pages;
    bool hasText(const QString &text) const
    {
        for (const Printing::Page &p : pages)
            if (!p.textsWith(text).isEmpty())
                return true;
        return false;
    }
};

inline QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The text of a figure label, "<none>" when the window has no such label.
inline QString figure(QWidget *w, const char *name)
{
    const QLabel *l = w->findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}
