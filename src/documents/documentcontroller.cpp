/*
 * Runs the document window for one mode: browsing stored documents under the current number head,
 * and adding or editing one in memory until it is saved. m_action (Normal, Add, Edit) and m_panel
 * (the line-entry panel) gate most methods, and buttons() derives the window's enabled state from
 * them. The document being entered lives in m_doc, while party, term and bill discount are held
 * beside it and written into the header only by save. save validates, asks for a first number when
 * needed, files through DocumentRepository and handles a conflicting edit. activate must run
 * first, because it reads the settings and salespeople and sets the number head.
 */
#include "documents/documentcontroller.h"

#include "documents/messages.h"
#include "documents/numbering.h"

#include "registers/pricelevels.h"
#include "registers/termlists.h"
#include "text/numberinput.h"
#include "text/prompt.h"
#include "text/taxid.h"
#include "text/thaitext.h"

#include <QDateTime>

namespace Documents {

// An unknown mode number falls back to mode 1's description; the generator, seeded from the clock,
// makes the temporary numbers that new documents carry.
DocumentController::DocumentController(int mode, int userLevel, DocumentRepository &repository, QObject *parent)
    : QObject(parent), m_mode(modeInfo(mode) ? modeInfo(mode) : modeInfo(1)), m_userLevel(userLevel),
      m_repo(repository), m_random(quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

bool DocumentController::activate()
{
    if (!m_repo.readSettings(&m_settings) || !m_repo.salespeople(&m_salespeople)) {
        readFailed();
        return false;
    }
    QStringList prefixes;
    for (const QString &p : m_settings.prefixes)
        prefixes.append(p);
    // Every navigation query is limited to numbers under this head, so it must be set before
    // moveLast.
    m_head = numberHead(*m_mode, prefixes);
    m_action = Action::Normal;
    return moveLast();
}

bool DocumentController::reloadSalespeople()
{
    if (!m_repo.salespeople(&m_salespeople)) {
        readFailed();
        return false;
    }
    return true;
}

bool DocumentController::reloadPriceLevels()
{
    // Only the levels: the head stays what it was when the window opened.
    WindowSettings fresh;
    if (!m_repo.readSettings(&fresh)) {
        readFailed();
        return false;
    }
    m_settings.scale = fresh.scale;
    return true;
}

// During an add or edit, new settings wait behind m_settingsStale until dontSave or a successful
// save applies them, so the head never changes under a document being entered.
void DocumentController::settingsChanged()
{
    m_settingsStale = true;
    if (m_action == Action::Normal && applySettings())
        moveLast();
}

// On a read failure the old settings and head stay, and the stale flag stays set for the next
// attempt.
bool DocumentController::applySettings()
{
    WindowSettings fresh;
    if (!m_repo.readSettings(&fresh)) {
        Prompt::warning(Messages::readFailed());
        return false;
    }
    m_settingsStale = false;
    m_settings = fresh;
    QStringList prefixes;
    for (const QString &p : m_settings.prefixes)
        prefixes.append(p);
    m_head = numberHead(*m_mode, prefixes);
    return true;
}

ButtonSet DocumentController::buttons() const
{
    ButtonSet b;
    const bool browse = m_action == Action::Normal;
    b.add = browse;
    // Only user levels 1 to 3 see the edit button, and it is enabled only while browsing with at
    // least one document under the head.
    b.editVisible = m_userLevel >= 1 && m_userLevel <= 3;
    b.edit = browse && m_hasDocuments && b.editVisible;
    // While adding or editing, exit needs the panel closed and m_exitEnabled set; add and edit
    // clear that flag, and closing the line panel sets it again.
    b.exit = browse || (m_exitEnabled && !panelOpen());
    b.search = browse;
    b.dontSave = !browse && !panelOpen();
    b.save = !browse && !panelOpen();
    b.navigator = browse;
    b.payment = browse;
    for (int i = 0; i < 3; ++i) {
        b.printShown[i] = m_mode->print[i].shown;
        // Nothing unsaved may be printed.
        b.printEnabled[i] = browse && m_mode->print[i].shown && m_mode->print[i].enabledInBrowse;
    }
    b.lineButtons = !browse;
    b.headerEditable = !browse;
    return b;
}

// An empty number shows a blank document; a read failure warns and keeps what was shown before.
bool DocumentController::show(const std::optional<QString> &number)
{
    std::optional<Document> doc;
    if (number && !m_repo.load(*m_mode, *number, &doc)) {
        readFailed();
        return false;
    }
    m_doc = doc.value_or(Document{});
    m_shown = PartyRecord{};
    const HeaderValues &h = m_doc.header();
    m_shown.code = h.custNo;
    m_shown.name = h.custName;
    std::optional<PartyRecord> party;
    // The party's current record fills the card and other details, but the name stays the one
    // filed on the document. If the party is gone or the read fails, only the code and name from
    // the header are shown.
    if (!h.custNo.isEmpty() && m_repo.findParty(*m_mode, h.custNo, &party) && party) {
        m_shown = *party;
        m_shown.name = h.custName;  // the name as filed
    }
    m_term = h.custCre;
    m_billDiscountText = Registers::plainNumber(h.custDisc);
    // Totals come from the lines as read, with the stored bill discount.
    m_totals = computeTotals(m_doc.lines(), m_mode->regime, h.custDisc);
    Q_EMIT changed();
    return true;
}

bool DocumentController::moveLast()
{
    std::optional<QString> n;
    if (!m_repo.lastNumber(*m_mode, m_head, &n)) {
        readFailed();
        return false;
    }
    // Drives the edit button: false when the head has no documents and a blank document is shown.
    m_hasDocuments = n.has_value();
    return show(n);
}

bool DocumentController::moveFirst()
{
    if (m_action != Action::Normal)
        return false;
    std::optional<QString> n;
    if (!m_repo.firstNumber(*m_mode, m_head, &n)) {
        readFailed();
        return false;
    }
    m_hasDocuments = n.has_value();
    return show(n);
}

bool DocumentController::moveNext()
{
    if (m_action != Action::Normal)
        return false;
    std::optional<QString> n;
    if (!m_repo.nextAfter(*m_mode, m_head, currentNumber(), &n)) {
        readFailed();
        return false;
    }
    // At either end there is no neighbour, so the current document stays and false is returned.
    return n ? show(n) : false;
}

bool DocumentController::movePrior()
{
    if (m_action != Action::Normal)
        return false;
    std::optional<QString> n;
    if (!m_repo.priorBefore(*m_mode, m_head, currentNumber(), &n)) {
        readFailed();
        return false;
    }
    return n ? show(n) : false;
}

// Shows the current document again if it still exists, so changes made elsewhere appear; if it was
// removed, falls back to the last document.
bool DocumentController::refresh()
{
    if (m_action != Action::Normal)
        return false;
    bool any = false;
    if (!m_repo.hasDocuments(*m_mode, m_head, &any))
        return false;
    m_hasDocuments = any;
    std::optional<Document> doc;
    if (!currentNumber().isEmpty() && m_repo.load(*m_mode, currentNumber(), &doc) && doc)
        return show(currentNumber());
    return moveLast();
}

bool DocumentController::showDocument(const QString &number)
{
    // A number under another head is refused, because navigation would then run over a different
    // series.
    if (m_action != Action::Normal || !number.startsWith(m_head))
        return false;
    return show(number);
}

bool DocumentController::findDocument(const QString &text)
{
    if (m_action != Action::Normal)
        return false;
    std::optional<QString> n;
    if (!m_repo.nearestAtOrAfter(*m_mode, m_head, text, &n)) {
        readFailed();
        return false;
    }
    return n ? show(n) : false;
}

bool DocumentController::add()
{
    if (m_action != Action::Normal)
        return false;
    m_action = Action::Add;
    m_exitEnabled = false;
    m_party.reset();
    m_shown = PartyRecord{};
    m_term.clear();
    // The temporary number stands in until the save files the document under a real one.
    m_temporary = Documents::temporaryNumber(m_random);
    HeaderValues h;
    h.invNo = m_temporary;
    h.invType = QString(m_mode->digit);
    h.invDate = Text::TodayText();
    h.custDisc = 0;
    h.taxRate = m_mode->newTaxRate;
    h.fgOk = 0;
    // With no term chosen yet, the due date is whatever DueDate makes of an empty term; entering a
    // party recomputes it.
    h.dueDate = Text::DueDate(h.invDate, m_term);
    m_doc = Document::fresh(h);
    m_billDiscountText = QStringLiteral("0");
    m_totals = Totals{};
    Q_EMIT changed();
    return true;
}

bool DocumentController::edit()
{
    // buttons().edit already requires browsing, a permitted user level and at least one document
    // under the head.
    if (m_action != Action::Normal || !buttons().edit || currentNumber().isEmpty())
        return false;
    m_action = Action::Edit;
    m_exitEnabled = false;
    m_party = m_shown;
    Q_EMIT changed();
    return true;
}

void DocumentController::dontSave()
{
    if (m_action == Action::Normal)
        return;
    // A new document has nothing filed to go back to; an edited one returns to its stored number.
    QString keep = m_doc.isNew() ? QString() : m_doc.originalHeader().invNo;
    m_action = Action::Normal;
    m_panel = PanelState::Closed;
    m_exitEnabled = true;
    m_party.reset();
    // Settings saved while the document was entered apply from now on.
    if (m_settingsStale && applySettings())
        keep.clear();
    // When new settings were applied the head may have changed, so the last document under the
    // current head is shown instead of the kept number.
    if (keep.isEmpty())
        moveLast();
    else {
        bool any = false;
        if (m_repo.hasDocuments(*m_mode, m_head, &any))
            m_hasDocuments = any;
        show(keep);
    }
}

void DocumentController::recomputeDue()
{
    HeaderValues &h = m_doc.header();
    if (Text::IsValidDateText(h.invDate))
        h.dueDate = Text::DueDate(h.invDate, m_term);
}

// An empty code opens the search and "+" the quick-add form; the caller acts on these results. A
// found party becomes both the confirmed and the shown party, and its credit term becomes the
// document's, which resets the due date.
PartyCodeResult DocumentController::enterPartyCode(const QString &text)
{
    if (m_action == Action::Normal)
        return PartyCodeResult::Ignored;
    if (text.isEmpty())
        return PartyCodeResult::OpenSearch;
    if (text == QLatin1String("+"))
        return PartyCodeResult::OpenQuickAdd;
    std::optional<PartyRecord> party;
    if (!m_repo.findParty(*m_mode, text, &party)) {
        readFailed();
        return PartyCodeResult::NotFound;
    }
    if (!party) {
        Prompt::message(Messages::partyNotFound());
        return PartyCodeResult::NotFound;
    }
    m_party = *party;
    m_shown = *party;
    m_term = party->credit;
    recomputeDue();
    Q_EMIT changed();
    return PartyCodeResult::Found;
}

bool DocumentController::useParty(const QString &code)
{
    if (m_action == Action::Normal)
        return false;
    return enterPartyCode(code) == PartyCodeResult::Found;
}

QString DocumentController::lastPartyCode()
{
    QString code;
    m_repo.lastPartyCode(*m_mode, &code);
    return code;
}

// Checks only that the trimmed code has one to five characters, and fills an empty credit term
// with "สด" before inserting; it does not make the new party the document's.
bool DocumentController::quickAdd(PartyRecord party)
{
    party.code = party.code.trimmed();
    if (party.code.isEmpty() || party.code.size() > 5) {
        Prompt::message(Messages::quickAddNoCode());
        return false;
    }
    if (party.credit.trimmed().isEmpty())
        party.credit = QStringLiteral("สด");
    if (!m_repo.insertParty(*m_mode, party)) {
        Prompt::warning(Messages::quickAddFailed());
        return false;
    }
    return true;
}

void DocumentController::setDateText(const QString &text)
{
    if (m_action == Action::Normal)
        return;
    m_doc.header().invDate = text;
}

// Called while typing: the text is stored whatever it is, and the due date follows only a valid
// date. dateLeft also stores the text, but refuses to let the box be left with an invalid date.
bool DocumentController::dateEntered(const QString &text)
{
    setDateText(text);
    if (!Text::IsValidDateText(text))
        return false;
    recomputeDue();
    Q_EMIT changed();
    return true;
}

bool DocumentController::dateLeft(const QString &text)
{
    if (m_action == Action::Normal)
        return true;
    setDateText(text);
    if (!Text::IsValidDateText(text)) {
        Prompt::message(Messages::dateInvalidOnLeave());
        return false;
    }
    recomputeDue();
    Q_EMIT changed();
    return true;
}

void DocumentController::setTerm(const QString &term)
{
    if (m_action == Action::Normal)
        return;
    m_term = term;
    recomputeDue();
    Q_EMIT changed();
}

// The name comes from the salespeople read by activate or reloadSalespeople, clipped to the
// SALE_NAME column; an unknown code leaves it empty.
void DocumentController::setSalesperson(const QString &code)
{
    if (m_action == Action::Normal)
        return;
    HeaderValues &h = m_doc.header();
    h.saleNo = code;
    h.saleName.clear();
    for (const SalespersonRecord &s : m_salespeople)
        if (s.code == code)
            h.saleName = fitField(m_mode->headerTable, QStringLiteral("SALE_NAME"), s.name);
    Q_EMIT changed();
}

void DocumentController::setReference(const QString &text)
{
    if (m_action == Action::Normal)
        return;
    // Clipped to the REF_ORDER column width by fitField.
    m_doc.header().refOrder = fitField(m_mode->headerTable, QStringLiteral("REF_ORDER"), text);
}

bool DocumentController::setBillDiscountText(const QString &text)
{
    if (m_action == Action::Normal)
        return false;
    m_billDiscountText = text;
    return recomputeTotals();
}

// Stores the text without recomputing, so a half-typed number is not rejected; setBillDiscountText
// and save do the recomputing.
void DocumentController::billDiscountTyped(const QString &text)
{
    if (m_action != Action::Normal)
        m_billDiscountText = text;
}

// On unreadable text the message is shown, and totals and custDisc keep their last values.
bool DocumentController::recomputeTotals()
{
    const std::optional<double> c = Text::ReadDouble(m_billDiscountText);
    if (!c) {
        Prompt::message(Messages::billDiscountUnreadable());
        return false;
    }
    m_doc.header().custDisc = *c;
    m_totals = computeTotals(m_doc.lines(), m_mode->regime, *c);
    Q_EMIT changed();
    return true;
}

bool DocumentController::askFirstNumber(std::optional<QString> *number)
{
    const std::optional<QString> answer =
        Prompt::input(Messages::firstNumberTitle(), Messages::firstNumberPrompt(), Messages::firstNumberDefault());
    // firstSequence turns the answer into a number under the head plus any messages to show; the
    // method returns false when no number results.
    const FirstSequence first = firstSequence(m_head, answer);
    for (const QString &m : first.messages)
        Prompt::message(m);
    *number = first.number;
    return first.number.has_value();
}

// Checks run in a fixed order, each failure naming the field to focus: salesperson and date first,
// then term, party, tax rate and date together, then bill discount, lines and tax ID. Only after
// all of them pass are party, term and amounts written into the header and the repository asked to
// file the document.
SaveOutcome DocumentController::save()
{
    if (m_action == Action::Normal || panelOpen())
        return {};
    HeaderValues &h = m_doc.header();
    if (h.saleNo.trimmed().isEmpty()) {
        // A fresh database has nobody to choose: say where to add someone.
        Prompt::message(m_salespeople.isEmpty() ? Messages::noSalespersonRegistered() : Messages::saveNoSalesperson());
        return {false, SaveField::Salesperson};
    }
    if (!Text::IsValidDateText(h.invDate)) {
        Prompt::message(Messages::saveBadDate());
        return {false, SaveField::Date};
    }

    // The party: the one confirmed while entering; the code box while editing.
    std::optional<PartyRecord> party;
    // During an edit the party is read again by the code on screen, so card and birth data are
    // current. If the code is empty or the party no longer exists, party stays empty and the save
    // is refused below.
    if (m_action == Action::Add) {
        party = m_party;
    } else if (!m_shown.code.isEmpty() && !m_repo.findParty(*m_mode, m_shown.code, &party)) {
        Prompt::message(Messages::saveFailed());
        return {};
    }

    QStringList messages;
    SaveField focus = SaveField::None;
    if (m_term.isEmpty()) {
        messages.append(Messages::saveTermEmpty());
        focus = SaveField::Term;
    }
    // An empty term gets both messages, and the focus stays on the term.
    if (!Registers::isCreditTerm(m_term)) {
        messages.append(Messages::saveTermUnknown());
        focus = SaveField::Term;
    }
    if (!party || party->code.trimmed().isEmpty()) {
        messages.append(Messages::saveNoParty());
        if (focus == SaveField::None)
            focus = SaveField::Party;
    }
    // Mode 2 with a zero tax rate adds a message but leaves the focus where the other checks put
    // it.
    if (m_mode->mode == 2 && h.taxRate == 0)
        messages.append(Messages::saveNoTax());
    if (!Text::IsValidDateText(h.invDate)) {
        messages.append(Messages::saveDateDetail());
        if (focus == SaveField::None)
            focus = SaveField::Date;
    }
    if (!messages.isEmpty()) {
        for (const QString &m : messages)
            Prompt::message(m);
        return {false, focus};
    }
    // Amounts and due date from what is on screen now, never left-overs.
    if (!recomputeTotals())
        return {false, SaveField::BillDiscount};
    // A document without lines would only use up a number.
    if (m_doc.lineCount() == 0) {
        Prompt::message(Messages::saveNoLines());
        return {false, SaveField::Lines};
    }
    recomputeDue();
    // A full tax invoice names the party's tax ID; the user may still save
    // one for a party who has none (an abbreviated invoice, a consumer).
    if ((m_mode->mode == 2 || m_mode->mode == 4) && !Text::IsValidTaxId(party->card.trimmed())
        && !Prompt::question(Messages::saveTaxIdMissing(m_mode->mode == 2)))
        return {false, SaveField::Party};

    // party is always set here, because an empty one was refused with the messages above.
    const QString table = m_mode->headerTable;
    h.custNo = fitField(table, QStringLiteral("CUST_NO"), party->code);
    // An edit keeps the name on screen, which is the name as filed unless a party code was entered
    // again.
    h.custName = fitField(table, QStringLiteral("CUST_NAME"), m_action == Action::Add ? party->name : m_shown.name);
    h.custCard = fitField(table, QStringLiteral("CUST_CARD"), party->card);
    h.custBirth = fitField(table, QStringLiteral("CUST_BIRTH"), party->birth);
    const bool cash = m_term == QStringLiteral("สด");
    // A recorded payment survives an edit unless the term itself changed.
    if (m_action == Action::Add || m_term != m_doc.originalHeader().custCre)
        h.fgOk = cash ? 1 : 0;
    h.custCre = m_term;
    h.total = toStored(m_totals.net);
    h.tax = toStored(m_totals.tax);
    h.discount = toStored(m_totals.discount);
    h.sumTotal = toStored(m_totals.sum);
    h.fgBill = 0;
    h.invType = QString(m_mode->digit);
    // A head of full length goes into the billing key; otherwise the document's own number does.
    h.pBill = billingKey(h.dueDate, m_head.size() == headLength ? m_head : h.invNo, h.custNo);

    std::optional<QString> first;
    // Only an add under a head with no documents needs a first number; if that check fails, the
    // message depends on whether the connection is lost.
    if (m_action == Action::Add) {
        bool any = false;
        if (!m_repo.hasDocuments(*m_mode, m_head, &any)) {
            Prompt::message(m_repo.connectionLost() ? Messages::saveUnreachable() : Messages::numberingFailed());
            return {};
        }
        // Answered before the saving transaction starts, never inside it.
        if (!any && !askFirstNumber(&first))
            return {};
    }
    SaveResult r = m_repo.save(*m_mode, m_head, m_doc, first);
    // If the repository still finds no number to start from, the user is asked once and the save
    // is tried once more; a second NeedFirstNumber ends the save.
    if (r.status == SaveStatus::NeedFirstNumber && askFirstNumber(&first))
        r = m_repo.save(*m_mode, m_head, m_doc, first);
    switch (r.status) {
    case SaveStatus::Saved:
        break;
    case SaveStatus::NeedFirstNumber:
        return {};
    case SaveStatus::NumberingFailed:
        Prompt::message(Messages::numberingFailed());
        return {};
    case SaveStatus::NotEnoughStock:
        // The document stays on screen, so that a quantity can be lowered.
        Prompt::message(Messages::saveNotEnoughStock(r.shortfall->code, r.shortfall->name,
                                                     plainQuantity(r.shortfall->available),
                                                     plainQuantity(r.shortfall->wanted)));
        return {false, SaveField::Lines};
    case SaveStatus::Unreachable:
        Prompt::message(Messages::saveUnreachable());
        return {};
    case SaveStatus::Conflict:
        return conflict(r.stored);
    case SaveStatus::Failed:
        Prompt::message(Messages::saveFailed());
        return {};
    }
    // Back to browsing: pending settings are applied before the saved document is shown under its
    // filed number.
    m_action = Action::Normal;
    m_exitEnabled = true;
    m_hasDocuments = true;
    m_party.reset();
    if (m_settingsStale)
        applySettings();
    show(r.number);
    return {true, SaveField::None};
}

void DocumentController::readFailed()
{
    Prompt::warning(m_repo.connectionLost() ? Messages::readUnreachable() : Messages::readFailed());
}

// Called when the stored document changed after it was read. If it was removed, the edit stays
// open with nothing changed. Otherwise the user sees the stored date, party, total and line count
// and chooses: drop the edit and show the stored copy, or have the edits made over again on it
// with reappliedOn.
SaveOutcome DocumentController::conflict(const std::optional<Document> &stored)
{
    const QString number = m_doc.originalHeader().invNo;
    if (!stored) {
        Prompt::message(Messages::editRemovedElsewhere(number));
        return {};
    }
    const HeaderValues &now = stored->header();
    const bool reapply = Prompt::question(Messages::editConflict(
        number, now.invDate, now.custName, Registers::plainNumber(now.sumTotal), stored->lineCount()));
    if (!reapply) {
        m_action = Action::Normal;
        m_exitEnabled = true;
        m_party.reset();
        show(number);
        return {};
    }
    // Still editing: the user checks the result and saves again.
    m_doc = m_doc.reappliedOn(*stored);
    recomputeTotals();
    Prompt::message(Messages::editReapplied());
    Q_EMIT changed();
    return {false, SaveField::Lines};
}

bool DocumentController::beginNewLine()
{
    if (m_action == Action::Normal || panelOpen())
        return false;
    const bool detailsWere = m_entry.detailsShown;
    m_entry = LineEntry{};
    // Mode 9 keeps the detail boxes as they were for the previous line; other modes open them as
    // the mode describes.
    m_entry.detailsShown = m_mode->mode == 9 ? detailsWere : m_mode->detailBoxesOnOpen;
    // Nothing is shown until a product is looked up: a figure under an empty
    // code would read as that product's.
    m_entry.priceText.clear();
    m_panel = PanelState::NewLine;
    // -1 marks a new line, so stockChange leaves no line out.
    m_editIndex = -1;
    Q_EMIT changed();
    return true;
}

// Refills the panel from the registry record of the line's product, not from the line itself. The
// discount restarts at 0, and on sales the quantity is left empty to be typed again.
bool DocumentController::beginEditLine(int index)
{
    if (m_action == Action::Normal || panelOpen() || index < 0 || index >= m_doc.lineCount())
        return false;
    m_entry = LineEntry{};
    m_panel = PanelState::EditLine;
    m_editIndex = index;
    m_entry.codeText = m_doc.line(index).proNo;
    lookupProduct();
    m_entry.discountText = QStringLiteral("0");
    if (m_mode->isSale())
        m_entry.quantityText.clear();
    Q_EMIT changed();
    return true;
}

// Mode 9 only shows the boxes. Mode 5 starts with stock flag "0" and a green indicator, other
// modes with "1" and blue, and the quantity resets to 1.
void DocumentController::codeBoxEntered()
{
    if (!panelOpen())
        return;
    LineEntry &e = m_entry;
    e.stockBoxesShown = true;
    e.listEnabled = true;
    if (m_mode->mode == 9) {
        Q_EMIT changed();
        return;
    }
    const bool order = m_mode->mode == 5;
    e.stockFlag = order ? QStringLiteral("0") : QStringLiteral("1");
    e.indicator = order ? LineEntry::Indicator::Green : LineEntry::Indicator::Blue;
    e.quantityText = QStringLiteral("1");
    Q_EMIT changed();
}

// Outcomes: a typed code that is not found clears the line kind and refuses; an empty code makes a
// free-text line; a found product fills the panel with its stock, details and proposed price.
bool DocumentController::lookupProduct()
{
    if (!panelOpen())
        return false;
    LineEntry &e = m_entry;
    e.detailsShown = true;
    e.stockFlag = QStringLiteral("0");
    e.previousQuantity = 0;
    e.onHand = 0;
    std::optional<ProductRecord> product;
    if (!m_repo.findProduct(e.codeText, e.searchByName, &product)) {
        readFailed();
        return false;
    }
    if (!product) {
        e.listEnabled = false;
        e.stockBoxesShown = false;
        if (!e.codeText.isEmpty()) {
            Prompt::message(Messages::productNotFound());
            e.kind = LineEntry::Kind::None;
            Q_EMIT changed();
            return false;
        }
        // Unit, tax rate and stock field come from the product the list stands
        // on; with no product at all the line is taxed at the document's rate.
        std::optional<ProductRecord> atCursor;
        if (!e.cursorCode.isEmpty() && !m_repo.findProduct(e.cursorCode, false, &atCursor)) {
            readFailed();
            return false;
        }
        // The free-text line takes its unit and tax rate from the product under the list cursor;
        // without one, it gets a blank record with the document's tax rate.
        if (!atCursor) {
            atCursor = ProductRecord{};
            atCursor->taxRate = m_doc.header().taxRate;
        }
        e.product = atCursor;
        e.kind = LineEntry::Kind::FreeText;
        e.detailsShown = false;
        e.nameText.clear();
        e.onHandText.clear();
        e.unitLabel.clear();
        e.indicator = LineEntry::Indicator::Red;
        Q_EMIT changed();
        return true;
    }
    e.kind = LineEntry::Kind::Product;
    e.product = product;
    e.stockFlag = QStringLiteral("1");
    e.listEnabled = true;
    e.stockBoxesShown = true;
    // A line appended during an edit has nothing filed yet.
    if (m_panel == PanelState::EditLine && !m_doc.isNew()) {
        const DocumentLine *stored = nullptr;
        int seen = -1;
        for (const DocumentLine &l : m_doc.allLines())
            if (l.mark != LineMark::Deleted && ++seen == m_editIndex)
                stored = &l;
        // previousQuantity is the filed quantity of the edited line, and 0 for a line added in
        // this session; stockCheckPasses weighs it against onHand.
        e.previousQuantity = stored && stored->mark != LineMark::New ? stored->original.proQty : 0;
    }
    double onHand = 0;
    if (!m_repo.onHand(product->code, &onHand)) {
        readFailed();
        return false;
    }
    // Lines of this document not filed yet take from the same stock.
    e.onHand = onHand + m_doc.stockChange(product->code, m_panel == PanelState::EditLine ? m_editIndex : -1);
    e.indicator = LineEntry::Indicator::Blue;
    // An untracked product shows a note instead of a figure, and its line gets stock flag "0".
    if (product->cutStock != QLatin1String("1")) {
        e.onHandText = Messages::noStockTracking();
        e.stockFlag = QStringLiteral("0");
    } else {
        e.onHandText = plainQuantity(e.onHand);
    }
    e.codeText = product->code;
    e.nameText = product->name;
    // Editing keeps the line's own attributes; a new line takes the product's attribute and an
    // empty second one.
    if (m_panel == PanelState::EditLine) {
        e.attrib = m_doc.line(m_editIndex).attrib;
        e.attrib2 = m_doc.line(m_editIndex).attrib2;
    } else {
        e.attrib = product->attrib;
        e.attrib2.clear();
    }
    e.unitLabel = product->unit;
    e.warranty = product->warrantyTerm;
    // Purchases and mode 5 start from the buy price; other modes start from the first sell price,
    // or 0 if there is none.
    const double price = m_mode->isPurchase() || m_mode->mode == 5 ? product->buyPrice
                                                                    : product->sellPrices[0].value_or(0.0);
    e.priceText = Registers::plainNumber(price);
    e.priceTyped = false;
    // A sale shows the price its line will take: the level of the quantity
    // (one until a quantity is typed).
    if (m_mode->isSale()) {
        const QString levelled = proposedPrice(m_settings.scale, *product, Text::ReadDouble(e.quantityText).value_or(1));
        if (!levelled.isEmpty())
            e.priceText = levelled;
    }
    // Non-sale modes reset the quantity to 1; on sales a typed quantity stays, since the price was
    // levelled by it.
    if (!m_mode->isSale())
        e.quantityText = QStringLiteral("1");
    Q_EMIT changed();
    return true;
}

void DocumentController::nameBoxEntered()
{
    if (m_entry.kind != LineEntry::Kind::FreeText)
        return;
    m_entry.onHandText.clear();
    m_entry.warranty.clear();
    m_entry.priceText.clear();
    Q_EMIT changed();
}

// Sets the free-text line's starting figures: on hand "0", quantity 1, price 1, and no warranty.
void DocumentController::confirmFreeName()
{
    if (m_entry.kind != LineEntry::Kind::FreeText)
        return;
    m_entry.warranty.clear();
    m_entry.onHandText = QStringLiteral("0");
    m_entry.quantityText = QStringLiteral("1");
    m_entry.priceText = QStringLiteral("1");
    Q_EMIT changed();
}

// Re-levels the price for the confirmed quantity only on a sale of a looked-up product whose price
// was not typed by hand; an unreadable quantity leaves the price as it was.
void DocumentController::quantityConfirmed()
{
    if (!m_mode->isSale() || m_entry.kind != LineEntry::Kind::Product || !m_entry.product || m_entry.priceTyped)
        return;
    const std::optional<double> q = Text::ReadDouble(m_entry.quantityText);
    if (!q)
        return;
    m_entry.priceText = proposedPrice(m_settings.scale, *m_entry.product, *q);
    Q_EMIT changed();
}

bool DocumentController::acceptLine()
{
    if (!panelOpen())
        return false;
    LineEntry &e = m_entry;
    // Each refusal keeps the panel open and records the field to focus in m_lineRefusedAt.
    auto refuse = [this](const QString &message, LineField at) {
        Prompt::message(message);
        m_lineRefusedAt = at;
        return false;
    };
    m_lineRefusedAt = LineField::None;
    if (e.kind == LineEntry::Kind::None)
        return refuse(Messages::nothingLookedUp(), LineField::Code);
    // The quantity is read and stock-tested before discount and price, so a stock shortfall is
    // reported even when the price text is unreadable.
    const std::optional<double> q = Text::ReadDouble(e.quantityText);
    if (!q)
        return refuse(Messages::badNumber(), LineField::Quantity);
    const QString cut = e.product ? e.product->cutStock : QString();
    // A free-text line never touches stock, even after the code box set the flag again.
    const QString flag = e.kind == LineEntry::Kind::FreeText ? QStringLiteral("0") : e.stockFlag;
    // The panel stays open with what was typed, so the quantity can be lowered.
    if (!stockCheckPasses(m_mode->mode, flag, cut, e.onHand, e.previousQuantity, *q))
        return refuse(Messages::notEnoughStock(), LineField::Quantity);
    const std::optional<double> d = Text::ReadDouble(e.discountText);
    const std::optional<double> p = Text::ReadDouble(e.priceText);
    if (!d)
        return refuse(Messages::badNumber(), LineField::Discount);
    if (!p)
        return refuse(Messages::badNumber(), LineField::Price);
    LineValues base;
    base.invNo = m_doc.header().invNo;
    // An edited line starts from its own values, so autoId and anything makeLine does not set
    // carry over; a new line starts blank except for the document number.
    if (m_panel == PanelState::EditLine)
        base = m_doc.line(m_editIndex);
    const LineValues line = makeLine(*m_mode, e, *q, *p, *d, Text::TodayText(), base);
    if (m_panel == PanelState::EditLine)
        m_doc.updateLine(m_editIndex, line);
    else
        m_doc.appendLine(line);
    // Once the line is in the document, the panel closes and the totals follow.
    m_panel = PanelState::Closed;
    m_exitEnabled = true;
    recomputeTotals();
    Q_EMIT changed();
    return true;
}

void DocumentController::cancelLine()
{
    if (!panelOpen())
        return;
    m_panel = PanelState::Closed;
    m_exitEnabled = true;
    Q_EMIT changed();
}

bool DocumentController::deleteLine(int index)
{
    if (index < 0 || index >= m_doc.lineCount())
        return false;
    if (!Prompt::question(Messages::deleteLineQuestion()))
        return false;
    if (m_action == Action::Add)
        Prompt::message(Messages::deletePlain());
    if (m_action == Action::Normal || panelOpen())
        return false;
    // A deleted filed line stays hidden for the save to remove, and totals are recomputed from the
    // lines left.
    m_doc.removeLine(index);
    recomputeTotals();
    Q_EMIT changed();
    return true;
}

// Edits one cell of a line in the grid. Columns 0, 1, 2 and 4 are texts clipped to their column
// widths. Columns 3 (quantity), 5 (unit price) and 6 (discount) must read as numbers, and the unit
// price is rounded to four places. Any other column is refused. The line price is then recomputed
// from the three numbers, and the totals follow.
bool DocumentController::setCell(int index, int column, const QString &text)
{
    if (m_action == Action::Normal || index < 0 || index >= m_doc.lineCount())
        return false;
    LineValues l = m_doc.line(index);
    switch (column) {
    case 0: l.proNo = fitField(m_mode->lineTable, QStringLiteral("PRO_NO"), text); break;
    case 1: l.proName = fitField(m_mode->lineTable, QStringLiteral("PRO_NAME"), text); break;
    case 2: l.attrib = fitField(m_mode->lineTable, QStringLiteral("ATTRIB"), text); break;
    case 4: l.proUnit = fitField(m_mode->lineTable, QStringLiteral("PRO_UNIT"), text); break;
    case 3:
    case 5:
    case 6: {
        const std::optional<double> v = Text::ReadDouble(text);
        if (!v) {
            Prompt::message(Messages::badNumber());
            return false;
        }
        (column == 3 ? l.proQty : column == 5 ? l.unitPrice : l.discount) = column == 5 ? roundTo4(*v) : *v;
        break;
    }
    default:
        return false;
    }
    l.price = linePrice(l.proQty, l.unitPrice, l.discount);
    m_doc.updateLine(index, l);
    recomputeTotals();
    return true;
}

// Emitting changed makes the window ask buttons() again, since edit rights depend on the level.
void DocumentController::setUserLevel(int level)
{
    m_userLevel = level;
    Q_EMIT changed();
}

} // namespace Documents
