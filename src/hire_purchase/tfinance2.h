#pragma once

#include "hire_purchase/paymentcontroller.h"
#include "hire_purchase/paymentpanels.h"
#include "hire_purchase/hpprint.h"
#include "hire_purchase/hpwindow.h"

#include <functional>
#include <memory>

class QStackedWidget;
class QTableView;

namespace HirePurchase {

class ContractSearchPage;
class PaymentScheduleModel;

// The installment-payment window of the code the main window set. It shows
// what its controller holds and forwards the user's events to it.
class Tfinance2 : public HpWindow
{
    Q_OBJECT
public:
    using PrintHook = std::function<void(App::AppState &, QWidget *, PaymentForm, const ReceiptValues &)>;

    explicit Tfinance2(App::AppState &state, QWidget *parent = nullptr);
    ~Tfinance2() override;

    // Replaces the receipt and reminder preview (tests).
    void setPrintHook(PrintHook hook) { m_printHook = std::move(hook); }
    // Writes the e-Tax files of a receipt number; set, it shows the e-Tax button.
    using EtaxHook = std::function<void(const QString &receiptNo, QWidget *parent)>;
    void setEtaxHook(EtaxHook hook);
    PaymentController *controller() { return m_controller.get(); }
    QWidget *boxWidget(PayBox box) const { return m_boxes.value(box); }
    QTableView *grid() const { return m_grid; }
    PaymentToolbar *toolbar() const { return m_toolbar; }
    PaymentSummaryPanel *summaryPanel() const { return m_summary; }
    QSize sizeHint() const override;

protected:
    bool activate() override;
    bool mayClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void wire();
    void refresh();
    void fitColumns();
    void focusBox(PayBox box);
    void print(PaymentForm form);
    void issueEtax();

    std::unique_ptr<PaymentRepository> m_repo;
    std::unique_ptr<PaymentController> m_controller;
    PrintHook m_printHook;
    EtaxHook m_etaxHook;
    PayState m_shownState = PayState::Browsing;

    PaymentToolbar *m_toolbar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_main = nullptr;
    PaymentContractPanel *m_contract = nullptr;
    QTableView *m_grid = nullptr;
    PaymentScheduleModel *m_model = nullptr;
    PaymentSummaryPanel *m_summary = nullptr;
    PaymentEntryPanel *m_entry = nullptr;
    ContractSearchPage *m_search = nullptr;
    PayBoxWidgets m_boxes;
};

} // namespace HirePurchase
