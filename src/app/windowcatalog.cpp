/*
 * Fills the catalog with one factory per window class name. Each factory is a lambda that builds a
 * new widget, most passing the AppState they are given, and some set hooks or connect signals
 * before returning it. create looks the name up in the hash and runs its factory, giving nullptr
 * for an unknown name, and classNames returns the keys sorted. The constructor makes two billing
 * data modules once, and every TP_Bill and TR_Bill the catalog builds is given the same ones by
 * reference.
 */
#include "app/windowcatalog.h"

#include "data/appstate.h"
#include "app/tadvicer.h"
#include "app/taboutme.h"
#include "billing/tp_bill.h"
#include "billing/tr_bill.h"
#include "documents/tmobile.h"
#include "documents/tpoke.h"
#include "etax/etaxbutton.h"
#include "hire_purchase/tfinance.h"
#include "hire_purchase/tfinance2.h"
#include "hire_purchase/thistory.h"
#include "hire_purchase/tr_wait.h"
#include "printing/forms/printpipeline.h"
#include "registers/tfscale.h"
#include "registers/tref_cust.h"
#include "registers/tref_part.h"
#include "registers/tref_sale.h"
#include "registers/tref_supply.h"
#include "reports/historywindow.h"
#include "reports/tbest.h"
#include "reports/tbtax.h"
#include "reports/tcustlbl.h"
#include "reports/tfind_product_code.h"
#include "reports/tpoint.h"
#include "reports/tproduct.h"
#include "reports/tquery_cust.h"
#include "reports/trpro.h"
#include "reports/trproduct_budget.h"
#include "reports/tfsaler.h"
#include "reports/tprofit.h"
#include "reports/trbuy_sale.h"
#include "reports/trepsale.h"
#include "reports/tstax.h"
#include "app/tpasswd.h"
#include "registers/trefpos.h"
#include "tools/tdata_tools.h"

namespace App {

namespace {

// A free function with a fixed number-and-parent signature, whose address is handed to Tmobile and
// Tfinance2 as their etax hook.
void issueEtax(const QString &number, QWidget *parent)
{
    Etax::issueFromWindow(number, parent);
}

} // namespace

// The billing modules are owned here and live as long as the catalog. The TP_Bill and TR_Bill
// factories reach them through the captured this at call time, so every call gets the same two
// objects.
WindowCatalog::WindowCatalog()
    : m_datBill(std::make_unique<Billing::TDATBILL>()), m_datRBill(std::make_unique<Billing::TDATrBill>())
{
    // add inserts into a QHash, so registering a name a second time keeps only the later factory.
    add(QStringLiteral("TAboutMe"), [](AppState &) { return new TAboutMe; });
    add(QStringLiteral("TAdvicer"), [](AppState &) { return new TAdvicer; });
    // The hooks are set before the widget is returned, so they are in place before the caller can
    // show it.
    add(QStringLiteral("Tmobile"), [](AppState &s) {
        auto *w = new Tmobile(s);
        w->setPrintHook(&Forms::printRequested);
        w->setEtaxHook(&issueEtax);
        return w;
    });
    add(QStringLiteral("Tfinance"), [](AppState &s) { return new HirePurchase::Tfinance(s); });
    add(QStringLiteral("Tfinance2"), [](AppState &s) {
        auto *w = new HirePurchase::Tfinance2(s);
        w->setEtaxHook(&issueEtax);
        return w;
    });
    add(QStringLiteral("Thistory_na"), [](AppState &) { return new HirePurchase::Thistory_na; });
    add(QStringLiteral("Thistory_inv_no"), [](AppState &) { return new HirePurchase::Thistory_inv_no; });
    add(QStringLiteral("Tr_Wait"), [](AppState &) { return new HirePurchase::Tr_Wait; });
    add(QStringLiteral("TPoke"), [](AppState &s) { return new TPoke(s); });
    add(QStringLiteral("TRef_Cust"), [](AppState &s) { return new Registers::TRef_Cust(s); });
    add(QStringLiteral("TRef_Supply"), [](AppState &s) { return new Registers::TRef_Supply(s); });
    add(QStringLiteral("TRef_Sale"), [](AppState &s) { return new Registers::TRef_Sale(s); });
    add(QStringLiteral("TRef_Part"), [](AppState &s) { return new Registers::TRef_Part(s); });
    add(QStringLiteral("Tfscale"), [](AppState &s) { return new Registers::Tfscale(s); });
    add(QStringLiteral("Tpasswd"), [](AppState &s) { return new Tpasswd(s); });
    // The connection uses the state as receiver, so Qt drops it when either the window or the
    // state is destroyed.
    add(QStringLiteral("TRef_Pos"), [](AppState &s) {
        auto *w = new Registers::TRef_Pos;
        QObject::connect(w, &Registers::TRef_Pos::settingsSaved, &s, &AppState::notifySettingsChanged);
        return w;
    });
    // These capture this rather than the state; the catalog cannot be copied, so a captured
    // pointer never refers to a different catalog's modules.
    add(QStringLiteral("TP_Bill"), [this](AppState &) { return new Billing::TP_Bill(*m_datBill); });
    add(QStringLiteral("TR_Bill"), [this](AppState &) { return new Billing::TR_Bill(*m_datRBill); });
    add(QStringLiteral("Tdata_tools"), [](AppState &s) { return new Tools::Tdata_tools(s); });
    add(QStringLiteral("Trbuy_sale"), [](AppState &s) { return new Reports::Trbuy_sale(s); });
    add(QStringLiteral("TsTax"), [](AppState &) { return new Reports::TsTax; });
    add(QStringLiteral("TbTax"), [](AppState &) { return new Reports::TbTax; });
    add(QStringLiteral("TfSaleR"), [](AppState &) { return new Reports::TfSaleR; });
    add(QStringLiteral("Tprofit"), [](AppState &) { return new Reports::Tprofit; });
    add(QStringLiteral("TCustLBL"), [](AppState &) { return new Reports::TCustLBL; });
    add(QStringLiteral("TQuery_Cust"), [](AppState &) { return new Reports::TQuery_Cust; });
    add(QStringLiteral("TrPro"), [](AppState &) { return new Reports::TrPro; });
    add(QStringLiteral("TBest_Buy"), [](AppState &) { return new Reports::TBest_Buy; });
    add(QStringLiteral("TBest_Sale"), [](AppState &) { return new Reports::TBest_Sale; });
    add(QStringLiteral("TPoint"), [](AppState &) { return new Reports::TPoint; });
    add(QStringLiteral("TProduct"), [](AppState &) { return new Reports::TProduct; });
    add(QStringLiteral("Tfind_product_code"), [](AppState &) { return new Reports::Tfind_product_code; });
    add(QStringLiteral("TRproduct_Budget"), [](AppState &) { return new Reports::TRproduct_Budget; });
    add(QStringLiteral("Trep_history_na"), [](AppState &) { return new Reports::Trep_history_na; });
    add(QStringLiteral("Trep_product"), [](AppState &) { return new Reports::Trep_product; });
    // Its preview is the whole window.
    add(QStringLiteral("TrepSale"), [](AppState &) { return Reports::TrepSale::create(); });
}

// Defaulted here, where the billing module types are complete, because unique_ptr needs the full
// type to delete them and the header only forward-declares them.
WindowCatalog::~WindowCatalog() = default;

// QHash keys come out in no set order, so they are sorted. The comparison is case-sensitive by
// code point, so TRef_Cust, with R at 82, sorts before Tfinance, with f at 102.
QStringList WindowCatalog::classNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

// constFind makes one lookup. Each call runs the factory again, so a name yields a fresh widget
// every time.
QWidget *WindowCatalog::create(const QString &className, AppState &state) const
{
    const auto it = m_factories.constFind(className);
    return it == m_factories.constEnd() ? nullptr : (*it)(state);
}

} // namespace App
