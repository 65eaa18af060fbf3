#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace Reports {

// A titled group of radio buttons, one of which is always chosen; arrow keys
// move between them and Enter moves on as in the other boxes.
class RadioChoice : public QGroupBox
{
    Q_OBJECT
public:
    RadioChoice(const QString &title, const QStringList &items, Qt::Orientation orientation = Qt::Horizontal,
                QWidget *parent = nullptr);

    int current() const;
    // Chooses an item without telling anybody.
    void setCurrent(int index);
    // Puts the focus on the chosen item.
    void focusCurrent();

Q_SIGNALS:
    void chosen(int index);  // by the user, or by choose()
    void entered();          // Enter on an item: on to the next box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void choose(int index);

private:
    QButtonGroup *m_group = nullptr;
};

} // namespace Reports
