#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Offscreen checks of a laid-out window as a user would see it: visible
// sibling widgets that overlap, and visible labels, buttons, check boxes,
// radio buttons and grid column headers whose text does not fit the room it
// has. Each problem is one line naming the window, the state and the widgets.
namespace LayoutCheck {

inline const QSize kSmallScreen(1024, 600);
inline const QSize kLargeScreen(1366, 768);

// The window as it stands now (shown, laid out).
QStringList problems(QWidget *window, const QString &state);

// The window at the size it opened at, then at 1366x768 and at 1024x600 (a
// window fixed in size is checked once); the window is given back its size
// afterwards.
QStringList problemsAtSizes(QWidget *window, const QString &state);

} // namespace LayoutCheck

// In a test: fails naming every problem of the window in this state.
#define VELMORA_CHECK_LAYOUT(window, state)                                          \
    do {                                                                             \
        const QStringList p_ = LayoutCheck::problemsAtSizes((window), (state));      \
        QVERIFY2(p_.isEmpty(), qPrintable(QLatin1Char('\n') + p_.join(QLatin1Char('\n')))); \
    } while (false)
