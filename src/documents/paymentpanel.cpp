/*
 * A hidden payment box shows the controller's printed total, takes the money handed over, works
 * out the change and kicks the cash drawer. open fills and shows it; Enter in the money box runs
 * workOutChange, which on a good number moves focus to the drawer button; openDrawer then hands
 * focus to Close, which only hides the panel.
 */
#include "documents/paymentpanel.h"

#include "data/connection.h"
#include "documents/cashdrawer.h"
#include "documents/documentcontroller.h"
#include "documents/messages.h"
#include "documents/paymentfigures.h"
#include "text/prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Documents {

PaymentPanel::PaymentPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("paymentPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QFrame#paymentPanel { background: #fdf3e1; }"));
    auto *g = new QGridLayout(this);
    auto amount = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(120);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("มูลค่าสินค้า"), this), 0, 0);
    m_goods = amount("goods");
    g->addWidget(m_goods, 0, 1);
    m_moneyLabel = new QLabel(QStringLiteral("รับเงินมา"), this);
    m_moneyLabel->setObjectName(QStringLiteral("moneyCaption"));
    g->addWidget(m_moneyLabel, 1, 0);
    m_money = new QLineEdit(this);
    m_money->setObjectName(QStringLiteral("money"));
    m_money->setMaxLength(16);
    g->addWidget(m_money, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("เงินทอน"), this), 2, 0);
    m_change = amount("change");
    g->addWidget(m_change, 2, 1);
    m_close = new QPushButton(QStringLiteral("ปิด"), this);
    m_close->setObjectName(QStringLiteral("closePayment"));
    m_drawer = new QPushButton(QStringLiteral("ลิ้นชักเก็บเงิน"), this);
    m_drawer->setObjectName(QStringLiteral("drawer"));
    // Enter in the money box moves to the drawer button, Enter there opens it.
    m_close->setAutoDefault(true);
    m_drawer->setAutoDefault(true);
    g->addWidget(m_close, 3, 0);
    g->addWidget(m_drawer, 3, 1);
    g->setRowStretch(4, 1);
    hide();
    connect(m_money, &QLineEdit::returnPressed, this, &PaymentPanel::workOutChange);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_drawer, &QPushButton::clicked, this, &PaymentPanel::openDrawer);
}

void PaymentPanel::open(bool fromButton)
{
    if (!m_controller)
        return;
    const ModeInfo &mode = m_controller->mode();
    // A call from the button is ignored unless the mode lets it act and the controller's payment
    // button is on; other callers always open it.
    if (fromButton && (!mode.paymentButtonActs || !m_controller->buttons().payment))
        return;
    // Only the button path sets the caption, so other openings keep whatever caption was shown
    // last.
    if (fromButton)
        m_moneyLabel->setText(mode.moneyCaption);
    m_goods->setText(formatPanelAmount(m_controller->printed().total));
    m_change->setText(QStringLiteral("0"));
    m_money->setText(QStringLiteral("0"));
    show();
    m_money->setFocus();
    // Selecting the 0 lets the first keystroke replace it.
    m_money->selectAll();
}

void PaymentPanel::workOutChange()
{
    if (!m_controller)
        return;
    const std::optional<qint64> change = changeDue(m_money->text(), m_controller->printed().total);
    // A box that is not a number leaves the old change shown and does not move focus to the drawer
    // button.
    if (!change) {
        Prompt::message(Messages::badNumber());
        return;
    }
    // Money short of the total gives a negative change, shown as it is.
    m_change->setText(formatPanelAmount(*change));
    m_drawer->setFocus();
}

void PaymentPanel::openDrawer()
{
    if (!m_controller)
        return;
    const int port = drawerPort(m_controller->settings().comPort);
    const QString device = Data::serialDevice(port);
    const QString name = QStringLiteral("COM%1 (%2)").arg(port).arg(device);
    QString error;
    bool opened = false;
    // kickOnce reports through opened whether the port was opened, which chooses between the
    // open-failure and write-failure texts.
    if (!CashDrawer::kickOnce(device, &error, &opened))
        Prompt::warning(opened ? Messages::drawerWriteFailed(name, error) : Messages::drawerOpenFailed(name, error));
    // Focus moves to Close whether or not the drawer opened.
    m_close->setFocus();
}

} // namespace Documents
