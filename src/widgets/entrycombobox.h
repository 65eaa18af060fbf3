#pragma once

#include <QComboBox>

// A list box for forms filled in with the Enter key. Enter on the closed box,
// or an entry picked from the open list, is a confirmation; arrow keys only
// change the choice and the wheel does nothing, so a stray key or scroll never
// moves the focus on or starts the next step.
class EntryComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EntryComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    // Queued, so the key that picked the entry is spent before anyone moves
    // the focus.
    void confirmed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_popupShown = false;
};
