#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/installmentpayment.h"
#include "hire_purchase/paymentrepository.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace HirePurchase {

// The boxes of the payment panel in their Enter order, and the search box.
enum class PayBox { None, ReceiptNo, Fine, Amount, PayDate, Method, Detail, Status, SaveButton, SearchBox };
enum class PayState { Browsing, Recording, Searching };
enum class ReceiptPrint { Nothing, Form, Custom };

struct PaymentButtons
{
    bool search = false;
    bool navigator = false;
    bool close = false;
    bool printReceipt = false;
    bool printReminder = false;
    bool record = false;
    bool cancelReceipt = false;
    bool save = false;
    bool dontSave = false;

    bool operator==(const PaymentButtons &) const = default;
};

// The installment-payment window without widgets: the contracts of one type,
// the shown contract's schedule and summary, recording and cancelling
// receipts, and the search page. Tests drive it directly.
class PaymentController : public QObject
{
    Q_OBJECT
public:
    PaymentController(int code, PaymentRepository &repository, QObject *parent = nullptr);

    // Reads the settings and the contract list and shows `lastContractNo`
    // (the last contract when empty, the first when not of this type).
    bool activate(const QString &lastContractNo);
    // Tests fix the date a payment starts from.
    void setToday(const QString &today) { m_today = today; }

    int code() const { return m_code; }
    PayState state() const { return m_state; }
    PaymentButtons buttons() const;
    const PaymentSettings &settings() const { return m_settings; }

    const QStringList &contracts() const { return m_numbers; }
    const std::optional<Contract> &contract() const { return m_contract; }
    QString contractNo() const;
    int contractTypeShown() const;
    // The contract's amount as its installments print (the header).
    double amount() const;
    QString receiptHeadShown() const;
    const QList<PaymentRow> &rows() const { return m_rows; }
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    const PaymentRow *row() const;
    PaymentSummary summary() const { return summarize(m_rows); }
    std::optional<ReceiptValues> receiptValues() const;

    bool moveFirst();
    bool movePrior();
    bool moveNext();
    bool moveLast();
    // Reads the list and the shown contract again (a window elsewhere saved).
    bool refresh();
    // The business settings were saved elsewhere: receipt prefixes and the
    // receipt form are read again now, or once the payment being recorded is
    // saved or dropped, so that it is numbered under the head it began with.
    void settingsChanged();
    bool showContract(const QString &number);

    // Recording a payment on the current row.
    PayBox startRecording();
    const PaymentEntry &entry() const { return m_entry; }
    // What the cashier takes for the payment as typed: the amount paid and
    // the fine with its VAT, as the receipt prints it; empty while a box
    // does not read as an amount.
    QString toCollectText() const;
    void edit(PayBox box, const QString &text);
    void choose(PayBox box, int value);
    PayBox enter(PayBox box);
    PayBox save();
    void abandon();
    bool cancelReceipt();

    // The search page.
    void openSearch();
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text) { m_search = text; }
    bool findContract();
    void closeSearch();

    // A receipt only for a row paid and receipted, a reminder only for an
    // installment still owed and past due; otherwise a message says why.
    ReceiptPrint printReceipt();
    bool printReminder() const;
    // The day the forms print as today.
    QString today() const;

Q_SIGNALS:
    void changed();

private:
    bool applySettings();
    bool load(int index, int row);
    bool reloadRows();
    PayBox refuse(const QString &message, PayBox box);
    void proposeStatus();

    int m_code;
    PaymentRepository &m_repo;
    PaymentSettings m_settings;
    PayState m_state = PayState::Browsing;
    QStringList m_numbers;
    int m_index = -1;
    std::optional<Contract> m_contract;
    QList<PaymentRow> m_rows;
    int m_row = -1;
    PaymentEntry m_entry;
    // The status follows the typed amount and date until the user picks one.
    bool m_statusChosen = false;
    bool m_settingsStale = false;
    QString m_search;
    QString m_today;
};

} // namespace HirePurchase
