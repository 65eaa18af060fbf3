/*
 * Checks a shown window offscreen by first letting its layouts settle, then walking the widget
 * tree from the window down. Each visible label and button is measured against its room, each
 * table or tree header's columns are measured against their hints and the visible width, and each
 * widget's visible children are compared pairwise for overlap. Findings are plain lines gathered
 * into one list passed down the recursion, and problems prefixes each with the window's name,
 * state and size. problemsAtSizes repeats this after resizing to each preset screen size, then
 * restores the opened size.
 */
#include "common/layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

namespace LayoutCheck {
namespace {

// Example: "Save && &Close" becomes "Save \x01 Close" after the swap, loses the lone '&', and
// comes back as "Save & Close".
QString plainText(QString text)
{
    // "&&" shows one ampersand; a single one only marks the shortcut.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Gives "ClassName#objectName \"text\"": the label or button text has its shortcut marks removed,
// white space collapsed and is cut to 40 characters, and the parts with no value are left out.
QString describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        d += QLatin1Char('#') + w->objectName();
    if (!text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(plainText(text).simplified().left(40));
    return d;
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A zero-sized widget counts as hidden, so collapsed widgets are neither measured nor taken as
// overlap partners.
bool shown(const QWidget *w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// Widgets whose children a style or Qt places on purpose over each other.
bool childrenMayOverlap(const QWidget *parent)
{
    // The parent's own parent is tested too, so the children of a widget that sits directly inside
    // an MDI area are also skipped.
    return qobject_cast<const QMdiArea *>(parent) || qobject_cast<const QMdiArea *>(parent->parentWidget());
}

// Only direct children are compared, by their geometry in the parent's coordinates, and each pair
// is reported once because j starts past i. Widgets that touch only at an edge meet in an empty
// rectangle and pass, and windows such as dialogs are left out.
void checkOverlaps(const QWidget *parent, QStringList *out)
{
    if (childrenMayOverlap(parent))
        return;
    QList<const QWidget *> kids;
    for (const QObject *o : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (w && !w->isWindow() && shown(w))
            kids.append(w);
    }
    for (int i = 0; i < kids.size(); ++i) {
        for (int j = i + 1; j < kids.size(); ++j) {
            const QRect both = kids[i]->geometry() & kids[j]->geometry();
            if (both.width() > 0 && both.height() > 0)
                out->append(QStringLiteral("%1 [%2] overlaps %3 [%4]")
                                .arg(describe(kids[i]), rect(kids[i]->geometry()), describe(kids[j]),
                                     rect(kids[j]->geometry())));
        }
    }
}

void checkLabel(const QLabel *l, QStringList *out)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    // Width room is the contents width less a margin on each side and the indent, where a negative
    // indent counts as zero. Example: contents 200 wide, margin 3, indent -1 gives 194.
    const QSize room = l->contentsRect().size() - QSize(2 * l->margin() + qMax(l->indent(), 0), 2 * l->margin());
    QSize need;
    // A wrapped label can always fit its width, so only the height it needs at its current width
    // is checked.
    if (l->wordWrap()) {
        need = QSize(0, l->heightForWidth(l->width()));
    } else if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        const QFontMetrics fm(l->font());
        need = QSize(fm.horizontalAdvance(plainText(l->text())), fm.height());
        // The needed width is the widest line, and the height is one font line per line of text:
        // "a\nb" needs two lines.
        for (const QString &line : plainText(l->text()).split(QLatin1Char('\n')))
            need.setWidth(qMax(need.width(), fm.horizontalAdvance(line)));
        need.setHeight(fm.height() * int(l->text().count(QLatin1Char('\n')) + 1));
    }
    // Width is compared with the room left inside the margins, height with the label's whole
    // height.
    if (need.width() > room.width() || need.height() > l->height())
        out->append(QStringLiteral("%1 cut: needs %2x%3, has %4x%5")
                        .arg(describe(l))
                        .arg(need.width())
                        .arg(need.height())
                        .arg(room.width())
                        .arg(l->height()));
}

// Check boxes, radio buttons and tool buttons report a size hint that includes their indicator or
// icon. For push buttons the need is built up: text 60, icon 16 plus a 4-pixel gap, button margin
// 6 and two frames of 2 gives 90.
void checkButton(const QAbstractButton *b, QStringList *out)
{
    if (b->text().isEmpty())
        return;
    int need = 0;
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)
        || qobject_cast<const QToolButton *>(b)) {
        need = b->sizeHint().width();
    } else {
        // A push button's own hint has a minimum width beyond its text.
        const QStyle *s = b->style();
        need = b->fontMetrics().horizontalAdvance(plainText(b->text()))
            + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
            + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    }
    // A button lower than one line of its font is reported too, whatever its width.
    if (b->width() < need || b->height() < b->fontMetrics().height())
        out->append(QStringLiteral("%1 cut: needs %2 wide, has %3x%4")
                        .arg(describe(b))
                        .arg(need)
                        .arg(b->width())
                        .arg(b->height()));
}

// Each visible section of a shown header with a model is checked in two ways. A section narrower
// than its size hint is reported as cut. Otherwise one running past the viewport's right edge is
// reported: position 300 with size 120 in a 400-wide viewport ends at 420 of 400.
void checkHeader(const QAbstractItemView *view, const QHeaderView *h, QStringList *out)
{
    if (!h || !shown(h) || !h->model())
        return;
    const int room = h->viewport()->width();
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        const QString caption = h->model()->headerData(i, h->orientation()).toString();
        const QString what = QStringLiteral("%1 column %2 \"%3\"").arg(describe(view)).arg(i).arg(caption);
        const int size = h->sectionSize(i), hint = h->sectionSizeHint(i);
        if (size < hint)
            out->append(QStringLiteral("%1 cut: needs %2, has %3").arg(what).arg(hint).arg(size));
        else if (h->sectionViewportPosition(i) + size > room)
            out->append(QStringLiteral("%1 cut: ends at %2 of %3 in sight")
                            .arg(what)
                            .arg(h->sectionViewportPosition(i) + size)
                            .arg(room));
    }
}

// A hidden widget's whole subtree is skipped, and separate windows are not descended into. One
// widget can be both measured and have its children checked for overlap.
void checkTree(const QWidget *w, QStringList *out)
{
    if (!shown(w))
        return;
    if (auto *l = qobject_cast<const QLabel *>(w))
        checkLabel(l, out);
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        checkButton(b, out);
    if (auto *t = qobject_cast<const QTableView *>(w))
        checkHeader(t, t->horizontalHeader(), out);
    else if (auto *t = qobject_cast<const QTreeView *>(w))
        checkHeader(t, t->header(), out);
    checkOverlaps(w, out);
    for (const QObject *o : w->children())
        if (auto *c = qobject_cast<const QWidget *>(o); c && !c->isWindow())
            checkTree(c, out);
}

void settle(QWidget *window)
{
    // Layouts apply on posted events; two rounds let nested ones finish.
    for (int i = 0; i < 3; ++i) {
        // Posted layout requests are delivered before activate, so each round works on sizes the
        // previous one set.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (window->layout())
            window->layout()->activate();
    }
}

} // namespace

// Lines come out as "name [state] WxH: problem", using the object name or, when that is empty, the
// class name.
QStringList problems(QWidget *window, const QString &state)
{
    settle(window);
    QStringList found;
    checkTree(window, &found);
    const QString where = QStringLiteral("%1 [%2] %3x%4: ")
                              .arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                                   : window->objectName(),
                                   state)
                              .arg(window->width())
                              .arg(window->height());
    for (QString &p : found)
        p.prepend(where);
    return found;
}

// The opened size is checked first. A screen size equal to it is not checked again, and the window
// is resized back and settled before returning.
QStringList problemsAtSizes(QWidget *window, const QString &state)
{
    settle(window);
    const QSize opened = window->size();
    QStringList found = problems(window, state);
    // Equal minimum and maximum sizes mean the window cannot be resized, so only its opened size
    // is checked.
    if (window->minimumSize() == window->maximumSize())
        return found;
    for (const QSize &screen : {kLargeScreen, kSmallScreen}) {
        if (opened == screen)
            continue;
        window->resize(screen);
        settle(window);
        // A resize is not allowed below the window's minimum size, so a window still larger than
        // the screen size tells that its layout needs more room than that screen gives.
        if (window->width() > screen.width() || window->height() > screen.height())
            found.append(QStringLiteral("%1 [%2]: needs at least %3x%4, more than %5x%6")
                             .arg(window->objectName(), state)
                             .arg(window->minimumSizeHint().width())
                             .arg(window->minimumSizeHint().height())
                             .arg(screen.width())
                             .arg(screen.height()));
        found += problems(window, state);
    }
    window->resize(opened);
    settle(window);
    return found;
}

} // namespace LayoutCheck
