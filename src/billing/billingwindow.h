#pragma once

#include "billing/billingcontroller.h"
#include "printing/pagesink.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace Data {
class Connection;
}

namespace Billing {

class BillingChoices;
class NoteLists;
class BillingNotePaymentPanel;

// The billing-note and received-bills windows: choices on top, the notes and
// the current note's documents, the payment panel and the print buttons. It
// shows what its controller holds and forwards the user's events to it.
class BillingWindow : public QWidget
{
    Q_OBJECT
public:
    using Preview = std::function<void(const Printing::PageSource &, const QString &title, QWidget *parent)>;

    ~BillingWindow() override;

    // Opens the connection on the first activation; false when it failed.
    bool activate();
    BillingController *controller() { return m_controller.get(); }
    // Where the forms go; the modal print preview by default.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    void printNote();
    void printReceipt();
    void printReport();

    QSize sizeHint() const override;

protected:
    BillingWindow(BillingModule &module, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void refresh();
    void showProcessing(bool on);
    void preview(const std::shared_ptr<Printing::PageSource> &source, const QString &title);

    BillingModule &m_module;
    std::unique_ptr<Data::Connection> m_connection;
    std::unique_ptr<BillingStore> m_store;
    std::unique_ptr<BillingController> m_controller;
    Preview m_preview;
    bool m_activationPending = true;

    BillingChoices *m_choices = nullptr;
    NoteLists *m_lists = nullptr;
    BillingNotePaymentPanel *m_payment = nullptr;
    QPushButton *m_receipt = nullptr;
    QPushButton *m_note = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_quit = nullptr;
};

} // namespace Billing
