/*
 * Builds a group box of radio buttons whose QButtonGroup ids are their item indexes, reports
 * clicks as chosen(index) and turns Enter on any button into entered().
 */
#include "reports/radiochoice.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>

namespace Reports {

RadioChoice::RadioChoice(const QString &title, const QStringList &items, Qt::Orientation orientation, QWidget *parent)
    : QGroupBox(title, parent)
{
    m_group = new QButtonGroup(this);
    auto *box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("choice%1").arg(i));
        // Because the id is the item's index, current(), setCurrent() and chosen() all speak in
        // item positions.
        m_group->addButton(b, i);
        b->installEventFilter(this);
        box->addWidget(b);
    }
    if (orientation == Qt::Horizontal)
        box->addStretch(1);
    // QButtonGroup is exclusive by default, so checking the first item keeps one chosen from the
    // start; an empty list leaves current() at -1.
    if (!items.isEmpty())
        m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &RadioChoice::chosen);
}

int RadioChoice::current() const
{
    return m_group->checkedId();
}

void RadioChoice::setCurrent(int index)
{
    // The group's signals are blocked while the button is checked; an index with no button changes
    // nothing.
    const QSignalBlocker block(m_group);
    if (QAbstractButton *b = m_group->button(index))
        b->setChecked(true);
}

void RadioChoice::choose(int index)
{
    setCurrent(index);
    Q_EMIT chosen(index);
}

void RadioChoice::focusCurrent()
{
    if (QAbstractButton *b = m_group->checkedButton())
        b->setFocus();
}

bool RadioChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The key is consumed here and reported as entered(); every other event goes on to the
        // normal filtering.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT entered();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace Reports
