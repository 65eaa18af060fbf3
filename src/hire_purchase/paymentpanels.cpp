/*
 * Builds the payment window's panels and copies the controller's state into them. Each panel
 * creates its widgets once in its constructor. Its refresh then reads PaymentController, or the
 * toolbar's PaymentButtons and contract type, and sets text, enabled and visible state. No panel
 * writes back to the controller. The entry panel also hands its editable widgets to a PayBox-keyed
 * map through addBoxes, so the window can move between boxes in Enter order.
 */
#include "hire_purchase/paymentpanels.h"

#include "hire_purchase/formparts.h"
#include "hire_purchase/messages.h"

#include "widgets/entrycombobox.h"
#include "text/money.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace HirePurchase {
namespace {

// Every amount in these panels goes through this one pattern, so the contract amount, the summary
// totals and the row's due amount all format alike.
QString money(double v) { return Text::FormatDouble(v, u"###,###,##0.00"); }

// A box that only displays: same width and name as an input line box, but read-only so the user
// cannot type into values the controller owns.
QLineEdit *shownBox(QWidget *parent, const char *name, int width)
{
    QLineEdit *e = Form::lineBox(parent, name, width);
    e->setReadOnly(true);
    return e;
}

// Read-only counterpart of Form::amountBox, used for amounts the controller computes.
QLineEdit *shownAmount(QWidget *parent, const char *name)
{
    QLineEdit *e = Form::amountBox(parent, name);
    e->setReadOnly(true);
    return e;
}

// Refreshes run on every change, including while the user types into a box that reads back the
// same text. QLineEdit::setText moves the cursor to the end, so skipping identical text keeps the
// cursor and selection where the user left them.
void setText(QLineEdit *e, const QString &text)
{
    if (e->text() != text)
        e->setText(text);
}

} // namespace

// Buttons go left to right in three groups, search, navigator and print, with fixed gaps, then a
// stretch that pushes exit to the far right. The lambda creates each button through Form::button
// and adds it to the row in one step.
PaymentToolbar::PaymentToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentToolbar"));
    setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; }"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const QString &text, const char *name) {
        QPushButton *b = Form::button(text, this, name);
        h->addWidget(b);
        return b;
    };
    search = button(QStringLiteral("ค้น"), "search");
    h->addSpacing(8);
    first = button(QStringLiteral("|◀"), "first");
    prior = button(QStringLiteral("◀"), "prior");
    next = button(QStringLiteral("▶"), "next");
    last = button(QStringLiteral("▶|"), "last");
    reload = button(QStringLiteral("↻"), "refresh");
    h->addSpacing(8);
    printReceipt = button(Messages::receiptTaxButton(), "printReceipt");
    // Room for the longer caption whichever contract is shown.
    printReceipt->setMinimumWidth(printReceipt->sizeHint().width());
    printReceipt->setText(Messages::receiptButton());
    printReminder = button(QStringLiteral("พิมพ์ใบเตือนชำระหนี้"), "printReminder");
    // Hidden from the start. refresh only enables or disables it, so making it visible is left to
    // the window that owns the toolbar.
    etax = button(QStringLiteral("e-Tax"), "etax");
    etax->hide();
    h->addStretch();
    exit = button(QStringLiteral("เ&ลิก"), "exit");
}

// The five navigator buttons share one flag. The receipt caption is swapped on every refresh, so
// the width fixed in the constructor must stay wide enough for either caption. The record, cancel
// and save buttons are not here; the summary and entry panels handle them.
void PaymentToolbar::refresh(const PaymentButtons &b, int contractType)
{
    search->setEnabled(b.search);
    for (QPushButton *n : {first, prior, next, last, reload})
        n->setEnabled(b.navigator);
    printReceipt->setEnabled(b.printReceipt);
    printReceipt->setText(contractType == 7 ? Messages::receiptTaxButton() : Messages::receiptButton());
    printReminder->setEnabled(b.printReminder);
    // Only a VAT contract's receipt is a tax invoice.
    etax->setEnabled(b.printReceipt && contractType == 7);
    exit->setEnabled(b.close);
}

// Contract header laid out on a grid of three rows. The receipt number box is a normal input box,
// unlike the others, because refresh makes it editable while a payment is being recorded.
PaymentContractPanel::PaymentContractPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contractPanel"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    m_number = shownBox(this, "contractNo", Form::fieldWidth("Invoice", "INV_NO"));
    m_customer = shownBox(this, "customerName", Form::fieldWidth("Invoice", "CUST_NAME"));
    m_product = shownBox(this, "productName", 0);
    m_amount = shownAmount(this, "contractAmount");
    m_count = shownBox(this, "installmentCount", 4);
    m_count->setAlignment(Qt::AlignRight);
    m_receiptNo = Form::lineBox(this, "receiptNo", Form::fieldWidth("finance2", "TAX_NO"));
    Form::addRow(g, 0, 0, QStringLiteral("เลขที่สัญญา"), m_number);
    Form::addRow(g, 0, 2, QStringLiteral("ชื่อลูกค้า"), m_customer, 6);
    Form::addRow(g, 1, 0, QStringLiteral("ชื่อสินค้า"), m_product, 8);
    Form::addRow(g, 2, 0, QStringLiteral("จำนวนเงิน"), m_amount);
    g->addWidget(Form::caption(QStringLiteral("บาท"), this), 2, 2);
    auto *count = new QHBoxLayout;
    count->addWidget(m_count);
    count->addWidget(Form::caption(QStringLiteral("งวด"), this));
    g->addWidget(Form::caption(QStringLiteral("จำนวนงวด"), this), 2, 3, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(count, 2, 4);
    Form::addRow(g, 2, 5, QStringLiteral("เลขใบเสร็จ"), m_receiptNo);
    // Column 8 takes all spare width, so the boxes before it keep their set widths when the window
    // grows.
    g->setColumnStretch(8, 1);
}

// With no contract, every box is emptied rather than left showing the previous contract. The
// product line joins the name and attrib2 with a space and trims the result, so an empty attrib2
// leaves no trailing space.
void PaymentContractPanel::refresh(const PaymentController &c)
{
    const std::optional<Contract> &k = c.contract();
    setText(m_number, c.contractNo());
    setText(m_customer, k ? k->header.custName : QString());
    setText(m_product, k ? QString(k->item.productName + QLatin1Char(' ') + k->item.attrib2).trimmed() : QString());
    setText(m_amount, k ? money(c.amount()) : QString());
    setText(m_count, k ? QString::number(k->item.count) : QString());
    const bool recording = c.state() == PayState::Recording;
    // While recording, this shows the number being typed into the entry. Otherwise it shows the
    // highlighted row's stored number, or nothing when no row is highlighted.
    setText(m_receiptNo, recording ? c.entry().receiptNo : (c.row() ? c.row()->receiptNo : QString()));
    m_receiptNo->setReadOnly(!recording);
}

// Legends on the left, a two-by-two block of totals, a stretch, then the two row buttons on the
// right.
PaymentSummaryPanel::PaymentSummaryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("summaryPanel"));
    // One strip under the grid, so the grid has the window's width.
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto *legends = new QVBoxLayout;
    legends->addWidget(Form::caption(Messages::paymentLegend(), this));
    legends->addWidget(Form::caption(Messages::downPaymentLegend(), this));
    h->addLayout(legends);
    auto *g = new QGridLayout;
    m_paidCount = shownBox(this, "paidCount", 4);
    m_paidAmount = shownAmount(this, "paidAmount");
    m_dueCount = shownBox(this, "dueCount", 4);
    m_dueAmount = shownAmount(this, "dueAmount");
    for (QLineEdit *e : {m_paidCount, m_dueCount})
        e->setAlignment(Qt::AlignRight);
    const struct {
        const char *caption;
        QLineEdit *box;
        const char *unit;
    } cells[] = {{"ชำระแล้ว", m_paidCount, "งวด"},
                 {"เป็นเงิน", m_paidAmount, "บาท"},
                 {"ต้องชำระอีก", m_dueCount, "งวด"},
                 {"เป็นเงิน", m_dueAmount, "บาท"}};
    int k = 0;
    for (const auto &cell : cells) {
        // Cells fill row by row, two per row and three columns apart. k = 0 goes to (0,0), k = 1
        // to (0,3), k = 2 to (1,0) and k = 3 to (1,3). The unit caption sits at column + 2, after
        // the caption and box that addRow places.
        const int row = k / 2, column = (k % 2) * 3;
        // The captions are stored as UTF-8 byte strings in the table, so they are converted here.
        Form::addRow(g, row, column, QString::fromUtf8(cell.caption), cell.box);
        g->addWidget(Form::caption(QString::fromUtf8(cell.unit), this), row, column + 2);
        ++k;
    }
    h->addLayout(g);
    h->addStretch();
    auto *buttons = new QVBoxLayout;
    record = Form::button(QStringLiteral("ค่างวด / ค่าปรับ"), this, "record");
    cancelReceipt = Form::button(QStringLiteral("ยกเลิกใบเสร็จ"), this, "cancelReceipt");
    buttons->addWidget(record);
    buttons->addWidget(cancelReceipt);
    h->addLayout(buttons);
}

// The totals are recomputed from the controller's rows on each refresh, not cached in the panel.
void PaymentSummaryPanel::refresh(const PaymentController &c)
{
    const PaymentSummary s = c.summary();
    setText(m_paidCount, QString::number(s.paidCount));
    setText(m_paidAmount, money(s.paidAmount));
    setText(m_dueCount, QString::number(s.dueCount));
    setText(m_dueAmount, money(s.dueAmount));
    const PaymentButtons b = c.buttons();
    record->setEnabled(b.record);
    cancelReceipt->setEnabled(b.cancelReceipt);
}

PaymentEntryPanel::PaymentEntryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QGroupBox(this);
    outer->addWidget(frame);
    auto *g = new QGridLayout(frame);
    m_number = shownBox(frame, "rowNumber", 4);
    m_dueDate = shownBox(frame, "rowDueDate", 10);
    m_due = shownAmount(frame, "rowDue");
    m_fine = Form::amountBox(frame, "fine");
    m_amount = Form::amountBox(frame, "amountPaid");
    m_payDate = Form::lineBox(frame, "payDate", Form::fieldWidth("finance2", "PAY_DATE"));
    m_method = new EntryComboBox(frame);
    m_method->setObjectName(QStringLiteral("method"));
    // The item order must match the payment method codes, because refresh selects index method -
    // 1. Code 1 is the first item.
    m_method->addItems({QStringLiteral("1. เงินสด"), QStringLiteral("2. เช็คธนาคาร"), QStringLiteral("3. บัตรเครดิต")});
    m_detail = Form::lineBox(frame, "detail", Form::fieldWidth("finance2", "FIN_DETAIL"));
    m_status = new EntryComboBox(frame);
    m_status->setObjectName(QStringLiteral("status"));
    // Same rule as the method list: status code n is item n - 1.
    m_status->addItems({QStringLiteral("1. ปกติ"), QStringLiteral("2. ไม่ครบ"), QStringLiteral("3. ล่าช้า")});
    Form::addRow(g, 0, 0, QStringLiteral("งวดที่"), m_number);
    Form::addRow(g, 0, 2, QStringLiteral("กำหนดชำระวันที่"), m_dueDate);
    Form::addRow(g, 0, 4, QStringLiteral("เงินค่างวด"), m_due);
    Form::addRow(g, 1, 0, QStringLiteral("เงินค่าปรับ"), m_fine);
    Form::addRow(g, 1, 2, QStringLiteral("เงินค่างวด"), m_amount);
    Form::addRow(g, 1, 4, QStringLiteral("วันที่ชำระ"), m_payDate);
    Form::addRow(g, 2, 0, QStringLiteral("ชำระโดย"), m_method);
    Form::addRow(g, 2, 2, QStringLiteral("ระบุ"), m_detail, 4);
    Form::addRow(g, 3, 0, QStringLiteral("สถานะการชำระ"), m_status);
    // What the cashier takes, fine with its VAT included, as it is typed.
    m_toCollect = shownAmount(frame, "toCollect");
    QFont strong = m_toCollect->font();
    strong.setBold(true);
    m_toCollect->setFont(strong);
    Form::addRow(g, 3, 2, Messages::toCollectCaption(), m_toCollect);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    save = Form::button(QStringLiteral("บันทึก"), frame, "savePayment");
    dontSave = Form::button(QStringLiteral("ไม่บันทึก"), frame, "dontSavePayment");
    buttons->addWidget(save);
    buttons->addWidget(dontSave);
    g->addLayout(buttons, 3, 4, 1, 3);
    g->setColumnStretch(6, 1);
}

// Only the boxes the user can act on while recording, plus the save button, are handed over. The
// read-only row boxes are left out. The receipt number box belongs to PaymentContractPanel and
// reaches the map through its receiptNo().
void PaymentEntryPanel::addBoxes(PayBoxWidgets &boxes) const
{
    boxes.insert(PayBox::Fine, m_fine);
    boxes.insert(PayBox::Amount, m_amount);
    boxes.insert(PayBox::PayDate, m_payDate);
    boxes.insert(PayBox::Method, m_method);
    boxes.insert(PayBox::Detail, m_detail);
    boxes.insert(PayBox::Status, m_status);
    boxes.insert(PayBox::SaveButton, save);
}

// When not recording, the panel is hidden and its boxes keep their last text, which is overwritten
// on the next recording.
void PaymentEntryPanel::refresh(const PaymentController &c)
{
    const bool recording = c.state() == PayState::Recording;
    setVisible(recording);
    if (!recording)
        return;
    // With no highlighted row, the three row boxes keep whatever they last showed.
    if (const PaymentRow *r = c.row()) {
        setText(m_number, QString::number(r->number));
        setText(m_dueDate, r->dueDate);
        setText(m_due, money(r->due));
    }
    const PaymentEntry &e = c.entry();
    setText(m_fine, e.fine);
    setText(m_amount, e.amount);
    setText(m_payDate, e.payDate);
    setText(m_detail, e.detail);
    setText(m_toCollect, c.toCollectText());
    // The blockers stop the combos from emitting their change signals while the index is set from
    // the entry. Without them, the programmatic change would look like a user's pick to whatever
    // is connected to those signals.
    const QSignalBlocker b1(m_method), b2(m_status);
    m_method->setCurrentIndex(e.method - 1);
    m_status->setCurrentIndex(e.status - 1);
}

} // namespace HirePurchase
