/*
 * Declares the history window shared by the party and product histories, the two subclasses that
 * fix its key and object name, and accessors that expose its controller and child widgets. The
 * constructor is protected, so only the subclasses create it. The public slots are the user's
 * actions; run, retitle and kindWord are private helpers used by them.
 */
#pragma once

#include "reports/tradehistorycontroller.h"
#include "reports/registerreportwindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Printing {
class TotalsPanel;
}

namespace Reports {

class RadioChoice;
class RegisterPickPanel;

// The purchase and sale history window, by party or by product: bought or
// sold, everybody or one, the order, the name box with its list panel, the
// lines with their totals and the printout.
class HistoryWindow : public RegisterReportWindow
{
    Q_OBJECT
public:
    // The accessors hand out the window's child widgets and a read-only view of its controller, so
    // callers can drive or inspect the window without its private members.
    const TradeHistoryController &controller() const { return m_c; }
    RadioChoice *kindChoice() const { return m_kind; }
    RadioChoice *scopeChoice() const { return m_scope; }
    RadioChoice *orderChoice() const { return m_order; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *reportButton() const { return m_report; }
    RegisterPickPanel *pickPanel() const { return m_panel; }
    Printing::TotalsPanel *totals() const { return m_totals; }

public Q_SLOTS:
    void process();
    void changeKind(int kind);
    void changeScope(int scope);
    void changeOrder(int order);
    void nameEntered();
    void openList();
    void printReport();

protected:
    // The key chooses a party or a product history; objectName is set on the window as given.
    HistoryWindow(TradeHistoryController::Key key, const QString &objectName, QWidget *parent);
    void firstShown() override;

private:
    // Not a slot: it is connected by member-function pointer to RegisterPickPanel::entryTaken.
    void entryTaken(int entry);
    void run(const QString &captionAfter);
    void retitle();
    QString kindWord() const;

    // Holds the kind, scope, order, chosen entry and last result that every slot reads and
    // changes.
    TradeHistoryController m_c;
    // False until firstShown; changeKind runs a read only when this is true.
    bool m_active = false;
    RadioChoice *m_kind = nullptr;
    RadioChoice *m_scope = nullptr;
    RadioChoice *m_order = nullptr;
    QGroupBox *m_nameGroup = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_report = nullptr;
    RegisterPickPanel *m_panel = nullptr;
    Printing::TotalsPanel *m_totals = nullptr;
};

// History by supplier or customer.
class Trep_history_na : public HistoryWindow
{
    Q_OBJECT
public:
    explicit Trep_history_na(QWidget *parent = nullptr)
        : HistoryWindow(TradeHistoryController::Key::Party, QStringLiteral("Trep_history_na"), parent)
    {
    }
};

// History by product.
class Trep_product : public HistoryWindow
{
    Q_OBJECT
public:
    explicit Trep_product(QWidget *parent = nullptr)
        : HistoryWindow(TradeHistoryController::Key::Product, QStringLiteral("Trep_product"), parent)
    {
    }
};

} // namespace Reports
