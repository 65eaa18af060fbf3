/*
 * Builds and runs the billing window that both the sales and the purchases windows share. On the
 * first show it opens a database connection named after the object, makes a store and a controller
 * over it, lays out the choices, note lists, payment panel and buttons, and redraws them each time
 * the controller reports a change. The print buttons turn the controller's note, collection or
 * list into form content and pass a page producer to a preview function that can be replaced. On
 * teardown the child widgets go first, then the controller, then the store.
 */
#include "billing/billingwindow.h"

#include "billing/billingchoices.h"
#include "billing/billingforms.h"
#include "billing/messages.h"
#include "billing/notelists.h"
#include "billing/billingnotepaymentpanel.h"
#include "data/connection.h"
#include "printing/printpreview.h"
#include "text/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace Billing {

// Nothing opens here. The connection, store and controller wait for activate(), so a window that
// is made but never shown touches no database.
BillingWindow::BillingWindow(BillingModule &module, QWidget *parent) : QWidget(parent), m_module(module)
{
    // The default preview opens the print preview modally. setPreview can replace it, so forms can
    // be caught without a dialog.
    m_preview = [](const Printing::PageSource &source, const QString &title, QWidget *parent) {
        Printing::previewPages(source, title, parent);
    };
}

BillingWindow::~BillingWindow()
{
    // The boxes go first: a focused box reports its last edit to the controller
    // as it loses the focus.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // The controller was built on a reference to *m_store, so it is reset before the store. The
    // store in turn was made from the connection's database, and m_connection is only destroyed
    // after both.
    m_controller.reset();
    m_store.reset();
}

void BillingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first show triggers activation. Later shows find the flag cleared and do nothing.
    if (m_activationPending)
        activate();
}

bool BillingWindow::activate()
{
    // After the first call this only reports the outcome. A failed open leaves the flag cleared
    // and no controller, so later calls return false without retrying.
    if (!m_activationPending)
        return m_controller != nullptr;
    // The flag is cleared before the open so that a failure is not retried and a show event that
    // arrives during the warning cannot re-enter.
    m_activationPending = false;
    QString error;
    auto conn = Data::Connection::open(objectName(), &error);
    if (!conn) {
        Prompt::warning(error);
        return false;
    }
    m_connection = std::make_unique<Data::Connection>(std::move(*conn));
    m_store = std::make_unique<BillingStore>(m_connection->db(), m_connection->engine());
    // The controller gets today's date once, at activation. A window left open past midnight keeps
    // the old day.
    m_controller = std::make_unique<BillingController>(m_module, *m_store, QDate::currentDate());
    // The widgets are built after the controller because each takes *m_controller, and the side
    // decides which buttons exist.
    build();
    connect(m_controller.get(), &BillingController::changed, this, &BillingWindow::refresh);
    connect(m_controller.get(), &BillingController::processingChanged, this, &BillingWindow::showProcessing);
    m_controller->activate();
    // This explicit refresh fills the widgets even if the controller's activate emits no change.
    refresh();
    return true;
}

void BillingWindow::build()
{
    auto *l = new QVBoxLayout(this);
    m_choices = new BillingChoices(*m_controller, this);
    m_lists = new NoteLists(*m_controller, this);
    m_payment = new BillingNotePaymentPanel(*m_controller, this);
    l->addWidget(m_choices);
    l->addWidget(m_lists, 1);
    l->addWidget(m_payment);

    auto *buttons = new QHBoxLayout;
    const bool sales = m_controller->side() == Side::Sales;
    // Only the sales side gets the receipt and note buttons. On purchases m_receipt and m_note
    // stay null, and refresh and the print slots allow for that.
    if (sales) {
        m_receipt = new QPushButton(Tx::Receipt, this);
        m_note = new QPushButton(Tx::BillingNote, this);
        m_receipt->setObjectName(QStringLiteral("receipt"));
        m_note->setObjectName(QStringLiteral("billingNote"));
        buttons->addWidget(m_receipt);
        buttons->addWidget(m_note);
        connect(m_receipt, &QPushButton::clicked, this, &BillingWindow::printReceipt);
        connect(m_note, &QPushButton::clicked, this, &BillingWindow::printNote);
    }
    m_report = new QPushButton(sales ? Tx::Report : Tx::ReceivedReport, this);
    m_report->setObjectName(QStringLiteral("report"));
    buttons->addWidget(m_report);
    buttons->addStretch(1);
    m_quit = new QPushButton(Tx::Quit, this);
    m_quit->setObjectName(QStringLiteral("quit"));
    buttons->addWidget(m_quit);
    l->addLayout(buttons);
    connect(m_report, &QPushButton::clicked, this, &BillingWindow::printReport);
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
    // findChildren searches recursively, so the Enter filter also reaches the buttons inside the
    // choices, lists and payment panels, not just the ones made here.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->installEventFilter(this);
    // The frame was sized before there was anything to show.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->resize(frame->sizeHint());
    else
        resize(sizeHint());
}

QSize BillingWindow::sizeHint() const
{
    // The design size is a floor. For example, a layout hint of 900x700 becomes 1040x700.
    const QSize design(1040, 640);
    return layout() ? layout()->sizeHint().expandedTo(design) : design;
}

bool BillingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter presses the focused button, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (button->isEnabled())
                button->click();
            // Enter is consumed even on a disabled button, so it never reaches the parent as a
            // default-button press.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BillingWindow::refresh()
{
    // Signals can arrive before build or after a failed activation. Without the controller there
    // are no widgets to refresh.
    if (!m_controller)
        return;
    setWindowTitle(m_controller->caption());
    m_choices->refresh();
    m_lists->refresh();
    m_payment->refresh();
    const BillingButtons b = m_controller->buttons();
    // m_note exists exactly when m_receipt does, since both are made in the same sales branch.
    if (m_receipt) {
        m_receipt->setEnabled(b.receipt);
        m_note->setEnabled(b.note);
    }
    m_report->setEnabled(b.report);
    m_quit->setEnabled(b.quit);
}

void BillingWindow::showProcessing(bool on)
{
    if (on) {
        setWindowTitle(m_controller->processingCaption());
        // Override cursors stack, so every call with on=true must be matched by one with on=false.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Let the caption paint before the query holds the thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        QApplication::restoreOverrideCursor();
        setWindowTitle(m_controller->caption());
    }
}

void BillingWindow::closeEvent(QCloseEvent *event)
{
    PaymentField focus = PaymentField::None;
    // The controller checks what is typed in the payment panel. If it refuses, it names the field
    // to focus and the close is ignored. A window without a controller closes freely.
    if (m_controller && !m_controller->mayClose(m_payment->typed(), &focus)) {
        m_payment->focusField(focus);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void BillingWindow::preview(const std::shared_ptr<Printing::PageSource> &source, const QString &title)
{
    try {
        // Any std::exception from the preview function becomes a warning instead of escaping the
        // slot. what() is read as UTF-8.
        m_preview(*source, title, this);
    } catch (const std::exception &e) {
        Prompt::warning(Tx::PrintFailed.arg(QString::fromUtf8(e.what())));
    }
}

void BillingWindow::printNote()
{
    // These slots are public and can be called directly, so they repeat the button check that the
    // disabled button would otherwise enforce.
    if (!m_controller || !m_controller->buttons().note)
        return;
    const auto settings = m_controller->settings();
    if (!settings)
        return;
    const NoteFormContent c =
        billingNoteContent(*m_controller->note(), *settings, m_controller->todayText());
    // The content is captured by value, so the producer keeps its own copy however the controller
    // changes while the preview is open.
    preview(std::make_shared<Printing::PageProducer>([c](Printing::PageSink &sink) { layoutNote(c, sink); }),
            Tx::NoteTitle + QLatin1Char(' ') + c.number);
}

void BillingWindow::printReceipt()
{
    if (!m_controller || !m_controller->buttons().receipt)
        return;
    const auto settings = m_controller->settings();
    if (!settings)
        return;
    const NoteFormContent c = receiptContent(*m_controller->note(), *settings, m_controller->shownCollection(),
                                             m_controller->todayText());
    preview(std::make_shared<Printing::PageProducer>([c](Printing::PageSink &sink) { layoutNote(c, sink); }),
            Tx::ReceiptTitle + QLatin1Char(' ') + c.number);
}

void BillingWindow::printReport()
{
    if (!m_controller || !m_controller->buttons().report)
        return;
    // The report covers the whole current list under the module's filter, not just the selected
    // note.
    const ReportContent c = reportContent(m_controller->notes(), m_controller->module().filter);
    preview(std::make_shared<Printing::PageProducer>([c](Printing::PageSink &sink) { layoutReport(c, sink); }),
            c.title);
}

} // namespace Billing
