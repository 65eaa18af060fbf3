/*
 * Gives the demo's billing notes a spread of payment states by driving BillingController the way
 * the billing windows do. It goes through each side, each month from firstYear to one year past
 * the last document year, and each document kind. For each combination it lists the notes and
 * selects each row. It skips notes with no open document, rolls a state from the seeded generator,
 * and saves it with typed payment texts. QuietPrompt catches the window's messages, so the first
 * failed list, select or save stops everything and leaves its last message in result.error with ok
 * false.
 */
#include "billing/billingdemo.h"

#include "billing/billingcontroller.h"
#include "billing/billingstore.h"
#include "text/prompt.h"
#include "text/thaitext.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Billing {

namespace {

// Keeps the window's messages ("nothing found" for a quiet month) off the
// terminal; the last one explains a failed save.
class QuietPrompt final : public Prompt::Handler
{
public:
    // Installs itself as the prompt handler for as long as it lives, and the destructor puts the
    // earlier handler back. This holds on every return from fillDemoStates.
    QuietPrompt() : m_previous(&Prompt::handler()) { Prompt::setHandler(this); }
    ~QuietPrompt() override { Prompt::setHandler(m_previous); }
    void message(const QString &text, Prompt::Kind) override { last = text; }
    // Declines every question and cancels every input, so no dialog can wait for a user during the
    // run.
    bool question(const QString &) override { return false; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString last;

private:
    Prompt::Handler *m_previous;
};

// Cheque payments draw their bank and branch names from these two lists.
const QStringList kBanks{"กรุงเทพ", "กสิกรไทย", "ไทยพาณิชย์", "กรุงไทย", "กรุงศรีอยุธยา", "ทหารไทยธนชาต"};
const QStringList kBranches{"สีลม", "ลาดพร้าว", "บางนา", "รังสิต", "นิมมานเหมินท์", "ถนนมิตรภาพ", "หาดใหญ่"};

// The amount as a user would type it into a payment box, with two decimals and no thousands
// separators.
QString money(Text::Money m) { return m.format(u"##########0.00"); }

} // namespace

DemoStatesResult fillDemoStates(const QSqlDatabase &db, Data::Engine engine, int firstYear, int years,
                                quint32 seed)
{
    DemoStatesResult result;
    QuietPrompt quiet;
    // With the same seed the same notes get the same states and payment details.
    QRandomGenerator r(seed);
    BillingStore store(db, engine);
    // Credit terms run up to six months past the last document.
    const int lastDocumentMonth = (firstYear + years - 1) * 12 + 11;
    for (const Side side : {Side::Sales, Side::Purchases}) {
        for (int y = firstYear; y <= firstYear + years; ++y) {
            for (int m = 1; m <= 12; ++m) {
                // The number of months from this month to the last document month. December of the
                // last year gives 0, and March of the extra year gives -3.
                const int age = lastDocumentMonth - (y * 12 + m - 1);
                // Collected some days after the month fell due.
                const QDate paidOn = QDate(y - 543, m, 1).addMonths(1).addDays(int(r.bounded(3, 25)));
                for (const DocKind kind : {DocKind::Delivery, DocKind::TaxInvoice}) {
                    // Each side, month and kind gets a fresh module and controller, with paidOn
                    // passed as the controller's day.
                    BillingModule module(side);
                    BillingController c(module, store, paidOn);
                    c.setKind(kind);
                    if (side == Side::Sales) {
                        // Sales are listed from the month's start and only in state 0, so notes
                        // settled earlier are not listed again.
                        c.setFromDate(Text::MonthStart(m, y));
                        c.setStatus(0);
                    } else {
                        c.setMonth(m);
                        c.setYear(y);
                    }
                    if (!c.process()) {
                        result.error = quiet.last;
                        return result;
                    }
                    // The row count is read again on each pass.
                    for (int row = 0; row < c.notes().rows.size(); ++row) {
                        if (!c.selectRow(row)) {
                            result.error = quiet.last;
                            return result;
                        }
                        const Note &note = *c.note();
                        // A note whose documents are all already in a non-zero state is skipped
                        // and is not counted.
                        const bool open = std::any_of(note.documents.cbegin(), note.documents.cend(),
                                                      [](const NoteDocument &d) { return d.status == 0; });
                        if (!open)
                            continue;
                        // dice runs from 0 to 99. For notes two or more months old this gives 88%
                        // collected, 8% waiting and 4% untouched. Newer notes get 35% waiting, 10%
                        // collected and 55% untouched.
                        const int dice = int(r.bounded(100));
                        int status = 0;
                        if (age >= 2)
                            status = dice < 88 ? 1 : dice < 96 ? 2 : 0;
                        else
                            status = dice < 35 ? 2 : dice < 45 ? 1 : 0;
                        // A received bill that holds a purchase paid in cash is paid as a whole.
                        const bool paidPart = std::any_of(note.documents.cbegin(), note.documents.cend(),
                                                          [](const NoteDocument &d) { return d.status == 1; });
                        // Any document already in state 1 forces the whole note to 1, whatever the
                        // dice said.
                        if (paidPart)
                            status = 1;
                        if (status == 0) {
                            ++result.untouched;
                            continue;
                        }
                        PaymentTexts typed;
                        if (status == 1) {
                            // Collected notes are paid 60% in cash and 40% by cheque. A waiting
                            // note saves with all payment boxes blank.
                            if (r.bounded(10) < 6) {
                                typed.cash = money(note.total);
                            } else {
                                typed.cheque = money(note.total);
                                typed.bank = kBanks.at(int(r.bounded(kBanks.size())));
                                typed.branch = kBranches.at(int(r.bounded(kBranches.size())));
                                // The cheque number is 0 to 9999999, padded with zeros to seven
                                // digits.
                                typed.chequeNo = QStringLiteral("%1").arg(r.bounded(10000000), 7, 10, QLatin1Char('0'));
                                typed.chequeDate = Text::ThaiDate(paidOn);
                            }
                        }
                        // The same steps as the window: switch to editing, pick the state, then
                        // save the typed boxes.
                        c.edit();
                        c.chooseStatus(status);
                        if (!c.save(typed).saved) {
                            result.error = quiet.last;
                            return result;
                        }
                        // Only saved notes are counted, under collected for state 1 or waiting for
                        // state 2.
                        ++(status == 1 ? result.collected : result.waiting);
                    }
                }
            }
        }
    }
    result.ok = true;
    return result;
}

} // namespace Billing
