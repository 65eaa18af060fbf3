#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Documents {

class DocumentController;

// The payment panel: the grand total, the money handed over, the change and
// the cash-drawer button.
class PaymentPanel : public QFrame
{
    Q_OBJECT
public:
    explicit PaymentPanel(QWidget *parent = nullptr);

    void bind(DocumentController *controller) { m_controller = controller; }
    // From the "รวม" button the caption follows the mode; from the totals bar
    // it stays as it was.
    void open(bool fromButton);

private:
    void workOutChange();
    void openDrawer();

    DocumentController *m_controller = nullptr;
    QLabel *m_goods = nullptr, *m_moneyLabel = nullptr, *m_change = nullptr;
    QLineEdit *m_money = nullptr;
    QPushButton *m_close = nullptr, *m_drawer = nullptr;
};

} // namespace Documents
