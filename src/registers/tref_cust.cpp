/*
 * The customer register window is built on PartyRegister over the customer table and adds CSV
 * import, an envelope print button and a search panel over CUST_NO, CUST_NAME, CUST_CARD and
 * CUST_TEL. Enter or the close button runs searchNow, which moves the register to the first match
 * and redraws the panel's list in code order. Clicking a listed row moves the register to that
 * customer. printEnvelope reads the shown customer again, together with the business name and
 * address, and shows one envelope page.
 */
#include "registers/tref_cust.h"

#include "data/businesssettings.h"
#include "printing/pagesink.h"
#include "registers/envelope.h"
#include "registers/messages.h"
#include "registers/registerimport.h"
#include "text/prompt.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Registers {
namespace {

// Indexed by the panel's choice, from 0 for the code up to 3 for CUST_TEL; searchCaptions pairs
// with this array by the same index.
const QString searchFields[] = {QStringLiteral("CUST_NO"), QStringLiteral("CUST_NAME"), QStringLiteral("CUST_CARD"),
                                QStringLiteral("CUST_TEL")};
const QString searchCaptions[] = {QStringLiteral("รหัสที่ต้องการค้นหา"), QStringLiteral("ชื่อที่ต้องการค้นหา"),
                                  QStringLiteral("เลขบัตรประชาชนที่ต้องการค้นหา"),
                                  QStringLiteral("เลขโทรศัพท์ที่ต้องการค้นหา")};

} // namespace

TRef_Cust::TRef_Cust(App::AppState &state, QWidget *parent)
    : PartyRegister(state, App::RegisterKind::Customer, QStringLiteral("ref_cust"), customerTable(), Messages::customerCaption(),
                    QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), parent)
{
    setObjectName(QStringLiteral("TRef_Cust"));
    enableImport(int(Import::Kind::Customers));
    auto *envelope = new QPushButton(QStringLiteral("ซอง จม."), this);
    envelope->setObjectName(QStringLiteral("envelopeButton"));
    envelope->setToolTip(QStringLiteral("พิมพ์ซอง"));
    // The button goes just before the last widget of the button row, so whatever sits last stays
    // last.
    buttonRow()->insertWidget(buttonRow()->count() - 1, envelope);
    addBrowseButton(envelope);
    connect(envelope, &QPushButton::clicked, this, &TRef_Cust::printEnvelope);

    auto *panel = new SearchPanel(QStringLiteral("  ค้นหาโดย  "),
                                  {QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("เลขบัตรประชาชน"),
                                   QStringLiteral("เลขโทรศัพท์")},
                                  {searchFields[0], searchFields[1], searchFields[2], searchFields[3]},
                                  {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"),
                                   QStringLiteral("เลขบัตรประชาชน"), QStringLiteral("เลขโทรศัพท์")},
                                  QStringLiteral("กลับ"), this);
    setSearchPanel(panel);
    connect(panel, &SearchPanel::choiceChanged, this, &TRef_Cust::chooseSearch);
    connect(panel, &SearchPanel::enterPressed, this, &TRef_Cust::searchNow);
    // A clicked row moves the register by its key. For choices 0 to 2 the box then takes that
    // customer's value of the chosen field; choice 3 leaves the box as typed.
    connect(panel, &SearchPanel::rowClicked, this, [this, panel](int row) {
        if (!moveTo(store()->byCode(panel->keyOfRow(row))))
            return;
        if (panel->choice() < 3)
            panel->box()->setText(currentRecord()->text(searchFields[panel->choice()]));
    });
    // Closing runs the search on the box's text before hiding, so the register ends on the match.
    connect(panel->closeButton(), &QPushButton::clicked, this, [this, panel] {
        searchNow();
        panel->hide();
    });
}

void TRef_Cust::startSearch()
{
    SearchPanel *panel = searchPanel();
    if (!store())
        return;
    panel->show();
    panel->setChoice(1);
    // The panel opens on choice 1 with an empty box, and chooseSearch(1) sets its caption and
    // focus.
    chooseSearch(1);
    panel->box()->clear();
    showGrid();
}

void TRef_Cust::chooseSearch(int choice)
{
    SearchPanel *panel = searchPanel();
    // qBound keeps any choice within the four captions.
    panel->caption()->setText(searchCaptions[qBound(0, choice, 3)]);
    panel->box()->setFocus(Qt::OtherFocusReason);
}

void TRef_Cust::showGrid()
{
    searchPanel()->showList(store(), RegisterStore::Order::Code, currentRecord());
}

void TRef_Cust::searchNow()
{
    SearchPanel *panel = searchPanel();
    if (!store())
        return;
    const QString text = panel->box()->text();
    // Choice 0 matches the whole code ignoring case. Choices 1 to 3 take the first row whose field
    // starts with the text, and qBound maps anything above 3 to 3. The list is redrawn only when
    // the register moved.
    const int choice = panel->choice();
    // No match leaves the register where it was.
    const Fetched f = choice == 0 ? store()->byCodeIgnoringCase(text)
                                  : store()->firstWithPrefix(searchFields[qBound(1, choice, 3)], text);
    if (moveTo(f))
        showGrid();
    // The focus ends on the close button whether or not a match was found.
    panel->closeButton()->setFocus(Qt::OtherFocusReason);
}

void TRef_Cust::printEnvelope()
{
    const std::optional<Record> shown = currentRecord();
    if (!shown || !connection())
        return;
    // Read again: another user may have changed the address meanwhile.
    const Fetched customer = store()->byCode(shown->text(QStringLiteral("CUST_NO")));
    // A database error gives a warning; a customer no longer present returns without one.
    if (customer.failed() || !customer.record) {
        if (customer.failed())
            Prompt::warning(Messages::databaseError(customer.error));
        return;
    }
    QSqlQuery q(connection()->db());
    // Only the first row of Orvansys is read. With no row, the business fields stay as
    // Data::BusinessSettings constructs them.
    if (!q.exec(QStringLiteral("SELECT OF_NAME, OF_ADD1, OF_ADD2, OF_ADD4, OF_ZIP FROM Orvansys LIMIT 1"))) {
        Prompt::warning(Messages::databaseError(q.lastError().text()));
        return;
    }
    Data::BusinessSettings business;
    if (q.next()) {
        business.name = q.value(0).toString();
        business.address1 = q.value(1).toString();
        business.address2 = q.value(2).toString();
        business.province = q.value(3).toString();
        business.zip = q.value(4).toString();
    }
    // One page holds the envelope built from the business details and the customer just read.
    const Printing::PageList pages({envelopePage(envelopeContent(business, *customer.record))});
    showPages(pages, QStringLiteral("พิมพ์ซอง"), this);
}

} // namespace Registers
