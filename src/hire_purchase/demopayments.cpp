/*
 * Records demo payments through two payment controllers, one for mode code 6 and one for 7, so
 * that each payment goes through the controller's own editing and save steps. It first plans
 * payments for every contract each controller lists, then sorts the plan by payment date and
 * replays it one receipt at a time, setting each box and saving, and cancels some of the receipts.
 * DemoPrompt answers the controllers' prompts for the whole run and keeps the last message for the
 * error text. The first failure ends the run with the counts reached so far and an error.
 */
#include "hire_purchase/contractdemo.h"

#include "hire_purchase/paymentcontroller.h"
#include "hire_purchase/paymentrepository.h"

#include "text/money.h"
#include "text/prompt.h"
#include "text/thaitext.h"

#include <QRandomGenerator>

#include <algorithm>

namespace HirePurchase {
namespace {

// Answers Yes to the cancel question and the default to the first-number
// box; keeps the last message to explain a failure.
class DemoPrompt final : public Prompt::Handler
{
public:
    // Installing itself on construction and restoring the previous handler on destruction limits
    // it to the scope of fillDemoPayments.
    DemoPrompt() : m_previous(&Prompt::handler()) { Prompt::setHandler(this); }
    ~DemoPrompt() override { Prompt::setHandler(m_previous); }
    void message(const QString &text, Prompt::Kind) override { last = text; }
    bool question(const QString &) override { return true; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString last;

private:
    Prompt::Handler *m_previous;
};

struct Planned
{
    // Sorting on this key orders receipts by payment date, then contract, then row; the row is
    // zero-padded to four digits so that, for example, row 10 sorts after row 9.
    QString key;  // yyyymmdd of the payment, then contract and row
    int code = 6;
    QString contract;
    int row = 0;
    QString payDate;
    double fine = 0;
    double amount = 0;
    int method = 1;
    int status = 1;
    QString detail;
    bool cancel = false;
};

const QStringList kBanks{"กรุงเทพ", "กสิกรไทย", "ไทยพาณิชย์", "กรุงไทย"};

} // namespace

DemoPaymentsResult fillDemoPayments(const QSqlDatabase &db, Data::Engine engine, quint32 seed)
{
    DemoPaymentsResult result;
    DemoPrompt prompt;
    PaymentRepository repo(db, engine);
    // Both controllers share one repository; index 0 serves code 6 and index 1 serves code 7, as
    // the lookup in the replay loop expects.
    PaymentController windows[2] = {PaymentController(6, repo), PaymentController(7, repo)};
    QList<Planned> plan;
    QRandomGenerator r(seed);
    const QDate today = QDate::currentDate();
    for (PaymentController &w : windows) {
        if (!w.activate(QString())) {
            result.error = repo.lastError();
            return result;
        }
        for (const QString &number : w.contracts()) {
            QList<PaymentRow> rows;
            if (!repo.rows(number, &rows)) {
                result.error = repo.lastError();
                return result;
            }
            // paidUpTo falls in 0..rows.size(), and installment rows at an index above it are not
            // planned; with 5 rows and paidUpTo 2, only indexes 0 to 2 are candidates.
            const int paidUpTo = int(r.bounded(int(rows.size()) + 1));
            for (int i = 0; i < rows.size(); ++i) {
                const PaymentRow &row = rows.at(i);
                const bool down = row.number == 0;
                // A down-payment row (number 0) is skipped when nothing is due on it, and
                // otherwise one time in ten.
                if (down ? (row.due <= 0 || r.bounded(10) == 0) : i > paidUpTo)
                    continue;
                const QDate due = Text::DateFromText(row.dueDate);
                Planned p;
                p.code = w.code();
                p.contract = number;
                p.row = i;
                p.amount = row.due;
                QDate paid = due;
                // Down payments always take kind 0 and are paid on their due date. For
                // installments, 17 to 19 (three in twenty) are late by 3 to 27 days with a fine of
                // 50, 100, 150 or 200; 16 pays half the due amount, rounded; 0 to 15 pay 0 to 4
                // days early.
                const int kind = down ? 0 : int(r.bounded(20));
                if (kind >= 17) {
                    paid = due.addDays(3 + r.bounded(25));
                    p.status = int(PayStatus::Late);
                    p.fine = double(50 * (1 + r.bounded(4)));
                } else if (kind == 16) {
                    p.status = int(PayStatus::Incomplete);
                    p.amount = std::round(row.due / 2);
                } else if (!down) {
                    paid = due.addDays(-int(r.bounded(5)));
                }
                // No payment is recorded with a date after today.
                if (paid > today)
                    continue;
                // One time in ten the payment is by cheque and one in ten by card, each with a
                // detail line; otherwise the method stays 1 and the detail stays empty.
                if (const int m = int(r.bounded(10)); m == 0) {
                    p.method = int(PayMethod::Cheque);
                    p.detail = QStringLiteral("เช็ค ธ.%1 เลขที่ %2").arg(kBanks.at(int(r.bounded(kBanks.size())))).arg(r.bounded(10000000), 7, 10, QLatin1Char('0'));
                } else if (m == 1) {
                    p.method = int(PayMethod::Card);
                    p.detail = QStringLiteral("บัตร xxxx-%1").arg(r.bounded(10000), 4, 10, QLatin1Char('0'));
                }
                p.payDate = Text::ThaiDate(paid);
                // One installment receipt in forty is cancelled after it is saved; down payments
                // never are.
                p.cancel = !down && r.bounded(40) == 0;
                p.key = Text::DateKey(paid) + number + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
                plan.append(p);
            }
        }
    }
    std::sort(plan.begin(), plan.end(), [](const Planned &a, const Planned &b) { return a.key < b.key; });
    for (const Planned &p : plan) {
        PaymentController &w = windows[p.code == 7 ? 1 : 0];
        // The contract is switched only when the controller is not already showing it.
        if (w.contractNo() != p.contract && !w.showContract(p.contract)) {
            result.error = QStringLiteral("demo payment: contract %1 not shown").arg(p.contract);
            return result;
        }
        // The order matters: the row and the day are set before recording starts, and every box is
        // filled before save.
        w.setCurrentRow(p.row);
        w.setToday(p.payDate);
        w.startRecording();
        w.edit(PayBox::Fine, Text::FormatDouble(p.fine, u"0.00"));
        w.edit(PayBox::Amount, Text::FormatDouble(p.amount, u"0.00"));
        w.edit(PayBox::PayDate, p.payDate);
        w.choose(PayBox::Method, p.method);
        w.edit(PayBox::Detail, p.detail);
        w.choose(PayBox::Status, p.status);
        w.save();
        // A save counts as done only when the controller is back to browsing and the current row
        // reads as paid; otherwise the last prompt message explains the failure.
        if (w.state() != PayState::Browsing || !w.row() || !w.row()->paid) {
            result.error = QStringLiteral("demo payment %1/%2: %3").arg(p.contract).arg(p.row).arg(prompt.last);
            return result;
        }
        ++result.payments;
        // The comparisons add 1 when true and 0 when false.
        result.late += p.status == int(PayStatus::Late);
        result.incomplete += p.status == int(PayStatus::Incomplete);
        if (p.cancel) {
            if (!w.cancelReceipt()) {
                result.error = QStringLiteral("demo cancel %1/%2: %3").arg(p.contract).arg(p.row).arg(prompt.last);
                return result;
            }
            ++result.cancelled;
        }
    }
    result.ok = true;
    return result;
}

} // namespace HirePurchase
