#include "widgets/entrycombobox.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

EntryComboBox::EntryComboBox(QWidget *parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    // The list reports its pick after it has closed; only a pick from the open
    // list counts, never the arrow keys on the closed box.
    connect(this, &QComboBox::activated, this, [this] {
        if (m_popupShown)
            QMetaObject::invokeMethod(this, &EntryComboBox::confirmed, Qt::QueuedConnection);
    });
}

void EntryComboBox::showPopup()
{
    m_popupShown = true;
    QComboBox::showPopup();
}

void EntryComboBox::hidePopup()
{
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] { m_popupShown = false; });
}

void EntryComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        QMetaObject::invokeMethod(this, &EntryComboBox::confirmed, Qt::QueuedConnection);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void EntryComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
