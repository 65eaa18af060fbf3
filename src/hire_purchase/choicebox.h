#pragma once

#include <QComboBox>

namespace HirePurchase {

// A drop-down list that tells apart how its choice changed: picked in the
// open list, stepped through with the keys on the closed box (which must not
// move the cursor on), or confirmed with Enter.
class ChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void enterPressed();
    void picked(int index);
    void stepped(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_byKeys = false;
};

} // namespace HirePurchase
