#pragma once

#include "hire_purchase/contract.h"
#include "hire_purchase/contractrepository.h"
#include "hire_purchase/effectiverate.h"
#include "hire_purchase/contractterms.h"

#include "documents/records.h"

#include <QObject>

#include <array>
#include <optional>

namespace HirePurchase {

// Every box and button of the window that takes the focus or shows a value.
enum class Box {
    None,
    Number, Date, TaxRate, Reference, Salesperson,
    CustomerCode, CustomerName, Address1, Address2, Province, Zip, Tel, Fax, Card, Birth,
    ProductCode, ProductName, SearchButton, Detail1, Detail2, Warranty, Price, Quantity, Unit,
    DiscountChoice, DiscountRate, DiscountAmount,
    DownChoice, DownRate, DownAmount,
    InterestChoice, InterestRate, InterestAmount,
    Period, Count, FirstDue, Installment, ProcessButton,
    AddButton, SaveButton,
    Last_
};
constexpr int BoxCount = int(Box::Last_);

enum class State { Browsing, Entering };
enum class Page { Entry, ContractSearch, CustomerSearch, ProductSearch };
enum class TermsView { Terms, Detail };
enum class Item { Discount, Down, Interest };

struct FinanceButtons
{
    bool add = false;
    bool search = false;
    bool close = false;
    bool deleteVisible = false;
    bool deleteEnabled = false;
    bool dontSave = false;
    bool save = false;
    bool print = false;        // the two contract forms and the schedule
    bool navigator = false;
    bool process = false;
    bool reEdit = false;
    bool viewDetail = false;
    bool productSearch = false;

    bool operator==(const FinanceButtons &) const = default;
};

// The hire-purchase sale window without widgets: states, the boxes' texts,
// the Enter order, the terms while entering, Process, saving, deleting and
// browsing. The window shows what this holds and forwards the user's events;
// tests drive it directly. Methods that move the cursor return the box to
// focus (Box::None: the focus stays where the window has it).
class FinanceController : public QObject
{
    Q_OBJECT
public:
    FinanceController(int mode, int userLevel, ContractRepository &repository, QObject *parent = nullptr);

    // A login or Logout elsewhere changes who may delete.
    void setUserLevel(int level);
    // Reads the prefix and the salespeople and shows the last contract.
    bool activate();

    int mode() const { return m_mode; }
    QString head() const { return m_head; }
    ContractRepository &repository() { return m_repo; }
    State state() const { return m_state; }
    Page page() const { return m_page; }
    TermsView termsView() const { return m_termsView; }
    FinanceButtons buttons() const;
    bool isEditable(Box box) const;

    QString text(Box box) const { return m_text[int(box)]; }
    const QList<Documents::SalespersonRecord> &salespeople() const { return m_salespeople; }
    QString salespersonCode() const { return m_saleNo; }
    Choices choices() const { return m_choices; }
    AmountChoice choice(Item item) const;
    int periodIndex() const { return m_period; }
    const TermInputs &inputs() const { return m_in; }
    // The detail page: the terms worked out last, shown once filled.
    const Terms &terms() const { return m_terms; }
    bool detailFilled() const { return m_detailFilled; }
    // The effective annual rate of the terms worked out last, on the due
    // dates of the contract shown or being entered.
    EffectiveRate effectiveRate() const;
    // The ceiling of the settings record, percent a year (0: none).
    bool processed() const;
    bool hasContract() const { return m_contract.has_value(); }
    QString currentNumber() const;
    const std::optional<Contract> &shownContract() const { return m_contract; }
    // "จำนวนเงิน" instead of "ผ่อนงวดละ" (and the cash picture) for n ≤ 0.
    bool noInstallments() const;
    // The product chosen while entering, and its noted stock balance.
    const std::optional<Documents::ProductRecord> &product() const { return m_product; }
    QString stockBalanceText() const;
    bool productCodeLocked() const { return m_productLocked; }

    // Browsing.
    bool moveFirst();
    bool movePrior();
    bool moveNext();
    bool moveLast();
    bool refresh();
    bool showContract(const QString &number);
    // Exact number under the head; a message when there is none.
    bool findContract(const QString &number);
    Box viewDetail();
    // Before a contract form: the shown contract's terms from its stored
    // rows, and it becomes the current contract. False without one.
    bool preparePrint();
    Box backToTerms();
    Box reEdit();

    // Pages.
    void openContractSearch();
    Box openProductSearch();
    Box backToEntry(Box focus);

    // Entering.
    Box add();
    Box dontSave();
    Box process();
    Box save();
    bool deleteContract();

    // Boxes. edit() takes the text as typed; enter() is Enter in a box;
    // leave() the box losing the focus (checks and amounts as the Part of
    // each box says); choose() a %/บาท choice or the period list, moveOn when
    // picked or confirmed with Enter rather than stepped through.
    void edit(Box box, const QString &text);
    Box enter(Box box);
    Box leave(Box box);
    Box choose(Box box, int index, bool moveOn);
    void setSalesperson(const QString &code);

    // The customer search page's "ใช้ข้อมูลนี้".
    Box useCustomer(const QString &code);
    // The product search page: Enter with a value, or "กลับรายการหลัก".
    Box chooseProduct(const QString &key, bool byName, bool backButton);
    // The registers changed elsewhere.
    bool reloadSalespeople();
    // The business settings were saved elsewhere: prefix and rate ceiling
    // are read again now, or once the contract being entered is saved or
    // dropped, so that it keeps the head it began with.
    void settingsChanged();

Q_SIGNALS:
    void changed();
    // The contract shown, saved or printed: the payment window opens on it.
    void currentContractChanged(const QString &number);

private:
    struct Snapshot
    {
        TermInputs in;
        Choices choices;
        int period = 0;
        QString firstDue;
        QString count;
        QString productCode;
        double headerRate = 0;
        bool operator==(const Snapshot &) const = default;
    };

    bool applySettings();
    bool show(const std::optional<QString> &number);
    void fillFromContract(const Contract &c, const std::optional<Documents::PartyRecord> &customer);
    void setCustomer(const Documents::PartyRecord &p);
    void clearEntry();
    Snapshot snapshot() const;
    Box typedBox(Item item) const;
    // A typed number box: parsed into its value and shown formatted. False
    // (after the number message) when it does not read as a number.
    bool commit(Box box);
    Box commitAll();
    void showAmounts();
    void recompute();
    Box enterCustomerCode();
    Box quantityChecked();
    bool dateLeft();
    bool firstDueBeforeContract() const;
    bool askFirstNumber(std::optional<QString> *number);
    Box refuse(const QString &message, Box focus);

    int m_mode;
    int m_userLevel;
    ContractRepository &m_repo;
    QString m_prefix;
    QString m_head;
    double m_rateCeiling = 0;
    bool m_settingsStale = false;
    QList<Documents::SalespersonRecord> m_salespeople;

    State m_state = State::Browsing;
    Page m_page = Page::Entry;
    TermsView m_termsView = TermsView::Terms;
    std::array<QString, BoxCount> m_text;
    std::array<bool, BoxCount> m_dirty{};
    std::optional<Contract> m_contract;  // the contract shown while browsing

    QString m_saleNo;
    Documents::PartyRecord m_customer;
    std::optional<Documents::ProductRecord> m_product;
    double m_onHand = 0;
    bool m_productLocked = false;
    TermInputs m_in;
    double m_headerRate = 0;
    Choices m_choices;
    int m_period = DefaultPeriodIndex;
    Terms m_terms;
    bool m_detailFilled = false;
    std::optional<ProcessedTerms> m_processedTerms;
    Snapshot m_processedAt;
};

} // namespace HirePurchase
