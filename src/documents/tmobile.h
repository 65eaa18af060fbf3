#pragma once

#include "data/appstate.h"
#include "documents/documentcontroller.h"

#include <QWidget>

#include <functional>
#include <memory>

class EntryComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace Data {
class Connection;
}
namespace Documents {
class DocumentSearchPage;
class LinePanel;
class PartySearchPage;
class PaymentPanel;
class QuickAddPage;
}

// The document window: sales, purchases, purchase orders and quotations in
// the mode the main window set. It shows what its controller holds and
// forwards the user's events to it; the panels and pages are widgets of
// their own.
class Tmobile : public QWidget
{
    Q_OBJECT
public:
    explicit Tmobile(App::AppState &state, QWidget *parent = nullptr);
    ~Tmobile() override;

    // Runs the print request the window has just set (the print forms).
    void setPrintHook(std::function<void(App::AppState &, QWidget *)> hook) { m_printHook = std::move(hook); }
    // Writes the e-Tax files of a document number; set, a VAT sale shows the e-Tax button.
    void setEtaxHook(std::function<void(const QString &number, QWidget *)> hook);
    // nullptr while the window has no connection.
    Documents::DocumentController *controller() { return m_controller.get(); }
    bool activateWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildToolbar();
    QWidget *buildMainPage();
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildTotalsBar(QWidget *parent);
    void applyMode();
    void refresh();
    void showPage(QWidget *page);
    void loadSalespeople();
    void registerChanged(App::RegisterKind kind);
    void closeWindow();
    // Asks before an entry not yet saved goes with the window; false keeps it open.
    bool mayClose();

    void addDocument();
    void editDocument();
    void saveDocument();
    void dontSaveDocument();
    void partyCodeEntered();
    void salespersonConfirmed();
    void partyUsed(bool ok);
    void quickAddSaved(const QString &code);
    void backToPartyCode();
    void newLine();
    void editLine();
    void deleteLine();
    void cellEdited(int row, int column);
    void printDocument(int button);
    void issueEtax();

    App::AppState &m_state;
    std::unique_ptr<Data::Connection> m_connection;
    std::unique_ptr<Documents::DocumentRepository> m_repo;
    std::unique_ptr<Documents::DocumentController> m_controller;
    std::function<void(App::AppState &, QWidget *)> m_printHook;
    std::function<void(const QString &, QWidget *)> m_etaxHook;
    const Documents::ModeInfo &m_mode;
    bool m_activationPending = true;
    bool m_refreshing = false;

    QWidget *m_toolbar = nullptr;
    QPushButton *m_add = nullptr, *m_edit = nullptr, *m_delete = nullptr, *m_save = nullptr, *m_dontSave = nullptr;
    QPushButton *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr, *m_refreshButton = nullptr;
    QPushButton *m_search = nullptr, *m_exit = nullptr, *m_payButton = nullptr;
    QPushButton *m_print[3] = {nullptr, nullptr, nullptr};
    QPushButton *m_etax = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_mainPage = nullptr;
    Documents::DocumentSearchPage *m_searchPage = nullptr;
    Documents::PartySearchPage *m_partyPage = nullptr;
    Documents::QuickAddPage *m_quickPage = nullptr;

    QLabel *m_picture = nullptr;
    QLabel *m_headerState = nullptr, *m_lineState = nullptr;
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_due = nullptr, *m_reference = nullptr, *m_billDiscount = nullptr;
    EntryComboBox *m_term = nullptr, *m_salesperson = nullptr;
    QLabel *m_billDiscountLabel = nullptr;
    QLineEdit *m_partyCode = nullptr, *m_partyName = nullptr, *m_address1 = nullptr, *m_address2 = nullptr;
    QLineEdit *m_province = nullptr, *m_zip = nullptr, *m_tel = nullptr, *m_fax = nullptr;
    QFrame *m_lineButtons = nullptr;
    QPushButton *m_lineAdd = nullptr, *m_lineDelete = nullptr, *m_lineEdit = nullptr;
    QStackedWidget *m_middle = nullptr;
    QTableWidget *m_grid = nullptr;
    QWidget *m_panelArea = nullptr;
    Documents::LinePanel *m_panel = nullptr;
    Documents::PaymentPanel *m_payment = nullptr;
    QLabel *m_discountAmount = nullptr, *m_netAmount = nullptr, *m_taxAmount = nullptr, *m_sumAmount = nullptr;
    QWidget *m_netGroup = nullptr, *m_taxGroup = nullptr;
    QToolButton *m_sumWord = nullptr;
};
