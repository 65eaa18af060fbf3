/*
 * Splits QComboBox's activated signal into picked and stepped by raising m_byKeys only while the
 * base key and wheel handlers run, and turns Enter on a closed list into enterPressed.
 */
#include "hire_purchase/choicebox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace HirePurchase {

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
    // A closed box stepped with the arrow keys also reports "activated".
    connect(this, &QComboBox::activated, this, [this](int index) {
        // An activation raised inside keyPressEvent or wheelEvent counts as a step; any other,
        // such as a click in the open list, counts as a pick.
        if (m_byKeys)
            Q_EMIT stepped(index);
        else
            Q_EMIT picked(index);
    });
}

void ChoiceBox::keyPressEvent(QKeyEvent *event)
{
    // Enter on a closed list is consumed here and never reaches the base handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view()->isVisible()) {
        event->accept();
        Q_EMIT enterPressed();
        return;
    }
    m_byKeys = true;
    QComboBox::keyPressEvent(event);
    m_byKeys = false;
}

void ChoiceBox::wheelEvent(QWheelEvent *event)
{
    m_byKeys = true;
    QComboBox::wheelEvent(event);
    m_byKeys = false;
}

} // namespace HirePurchase
