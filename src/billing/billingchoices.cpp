/*
 * Builds the top row of a billing window and turns the user's edits into calls on a
 * BillingController, which holds the real choices. The sales side shows two date pickers; the
 * other side shows a month combo and an editable year combo. Both sides get a type radio group,
 * sales also a vertical state filter, and a process button. Input goes out through the setters to
 * the controller, and refresh brings the controller's choices back into the widgets. Which widget
 * pointers are set depends on the side, so the code tests them for null.
 */
#include "billing/billingchoices.h"

#include "billing/messages.h"
#include "widgets/datepicker.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Billing {

namespace {

// The first entry of the year list; the list then runs to the larger of 2555 and the choice year
// plus one.
constexpr int FirstListedYear = 2539;

// Each button's id is its caption index and its object name the prefix plus that index, e.g. kind0
// and kind1. This lets setKind's DocKind(id) and refresh's button(int(f.kind)) refer to the same
// button.
QGroupBox *radioGroup(QWidget *parent, const QString &title, const QStringList &captions, QButtonGroup *group,
                      const QString &namePrefix, Qt::Orientation orientation = Qt::Horizontal)
{
    auto *box = new QGroupBox(title, parent);
    QBoxLayout *l = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                                                  : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions.at(i), box);
        r->setObjectName(namePrefix + QString::number(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    return box;
}

} // namespace

BillingChoices::BillingChoices(BillingController &controller, QWidget *parent) : QWidget(parent), m_c(controller)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *period = new QGroupBox(this);
    auto *pl = new QHBoxLayout(period);
    if (m_c.side() == Side::Sales) {
        // The boxes with the calendar the report windows have.
        auto *fromPicker = new Widgets::DatePicker(period);
        auto *toPicker = new Widgets::DatePicker(period);
        fromPicker->setObjectName(QStringLiteral("fromPicker"));
        toPicker->setObjectName(QStringLiteral("toPicker"));
        m_from = fromPicker->box();
        m_to = toPicker->box();
        m_from->setObjectName(QStringLiteral("fromDate"));
        m_to->setObjectName(QStringLiteral("toDate"));
        pl->addWidget(new QLabel(Tx::FromDate, period));
        pl->addWidget(fromPicker);
        pl->addWidget(new QLabel(Tx::ToDate, period));
        pl->addWidget(toPicker);
        // A date chosen in a calendar counts as typed and entered.
        connect(fromPicker, &Widgets::DatePicker::picked, this, &BillingChoices::fromDateEntered);
        connect(toPicker, &Widgets::DatePicker::picked, this, &BillingChoices::toDateEntered);
        connect(m_from, &QLineEdit::editingFinished, this, &BillingChoices::fromDateEntered);
        connect(m_to, &QLineEdit::editingFinished, this, &BillingChoices::toDateEntered);
        // Return in the from box moves to the to box, and Return there moves to the process
        // button, so both dates can be typed and processed from the keyboard.
        connect(m_from, &QLineEdit::returnPressed, m_to, qOverload<>(&QWidget::setFocus));
        connect(m_to, &QLineEdit::returnPressed, this, [this] { m_process->setFocus(); });
    } else {
        m_month = new QComboBox(period);
        m_month->setObjectName(QStringLiteral("month"));
        // Index i holds month i+1, zero-padded: index 0 shows 01. monthChosen and refresh convert
        // between index and month on that basis.
        for (int m = 1; m <= 12; ++m)
            m_month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        // With a choice year of 2567 the loop below lists 2539 through 2568; with 2550 it still
        // runs to 2555.
        m_year = new QComboBox(period);
        m_year->setObjectName(QStringLiteral("year"));
        m_year->setEditable(true);
        // A typed year not in the list leaves the list unchanged; yearEntered reads the typed text
        // directly.
        m_year->setInsertPolicy(QComboBox::NoInsert);
        // The list reaches the year after the current one; any year may be typed.
        for (int y = FirstListedYear; y <= qMax(2555, m_c.choices().year + 1); ++y)
            m_year->addItem(QString::number(y));
        m_year->setMinimumContentsLength(5);
        pl->addWidget(new QLabel(Tx::DueMonth, period));
        pl->addWidget(m_month);
        pl->addWidget(new QLabel(Tx::Year, period));
        pl->addWidget(m_year);
        connect(m_month, &QComboBox::currentIndexChanged, this, &BillingChoices::monthChosen);
        // Both picking an item and pressing Return in the typed text reach yearEntered; text that
        // is only typed waits for one of these or for the process button.
        connect(m_year, &QComboBox::activated, this, &BillingChoices::yearEntered);
        connect(m_year->lineEdit(), &QLineEdit::returnPressed, this, &BillingChoices::yearEntered);
    }
    row->addWidget(period);

    m_kind = new QButtonGroup(this);
    row->addWidget(radioGroup(this, Tx::Kind, {Tx::Delivery, Tx::TaxInvoice}, m_kind, QStringLiteral("kind")));
    // idClicked comes only from user clicks, not from setChecked, so refresh checking a button
    // does not call back into the controller.
    connect(m_kind, &QButtonGroup::idClicked, this, [this](int id) { m_c.setKind(DocKind(id)); });
    if (m_c.side() == Side::Sales) {
        m_status = new QButtonGroup(this);
        // One under another: with the calendars the row would not fit a small screen.
        row->addWidget(radioGroup(this, Tx::StatusFilter, Tx::statusTexts(true), m_status, QStringLiteral("filter"),
                                  Qt::Vertical));
        connect(m_status, &QButtonGroup::idClicked, this, [this](int id) { m_c.setStatus(id); });
    }
    m_process = new QPushButton(Tx::Process, this);
    m_process->setObjectName(QStringLiteral("process"));
    row->addWidget(m_process);
    row->addStretch(1);
    connect(m_process, &QPushButton::clicked, this, [this] {
        // On the month-and-year side the combos are read first, because a typed year with no
        // Return has not reached the controller yet.
        if (m_year) {
            monthChosen();
            yearEntered();
        }
        if (!m_c.process() && m_c.refusedField())
            focusField(*m_c.refusedField());
    });
}

void BillingChoices::fromDateEntered()
{
    m_c.setFromDate(m_from->text());
}

void BillingChoices::toDateEntered()
{
    m_c.setToDate(m_to->text());
}

void BillingChoices::monthChosen()
{
    m_c.setMonth(m_month->currentIndex() + 1);
}

void BillingChoices::yearEntered()
{
    bool ok = false;
    // Text that is not a whole number, such as an empty box or 25a6, passes 0 to the controller.
    const int y = m_year->currentText().trimmed().toInt(&ok);
    m_c.setYear(ok ? y : 0);
}

void BillingChoices::refresh()
{
    const NoteFilter &f = m_c.choices();
    const BillingButtons b = m_c.buttons();
    if (m_from) {
        // Only a changed text moves the cursor away from where the user types.
        if (m_from->text() != f.fromDate)
            m_from->setText(f.fromDate);
        if (m_to->text() != f.toDate)
            m_to->setText(f.toDate);
    } else {
        // The blockers keep setCurrentIndex and setCurrentText from firing their signals back into
        // monthChosen and the controller.
        const QSignalBlocker bm(m_month), by(m_year);
        m_month->setCurrentIndex(f.month - 1);
        // The text is left alone when it already shows the year or the year is 0 or less, so a
        // typed year that came through as 0 stays on screen to be corrected.
        if (m_year->currentText().trimmed() != QString::number(f.year) && f.year > 0)
            m_year->setCurrentText(QString::number(f.year));
    }
    m_kind->button(int(f.kind))->setChecked(true);
    if (m_status) {
        if (f.status)
            m_status->button(*f.status)->setChecked(true);
        else if (m_status->checkedButton()) {
            m_status->setExclusive(false);
            m_status->checkedButton()->setChecked(false);
            m_status->setExclusive(true);
        }
    }
    // Disabling this widget disables all its children, the process button included.
    setEnabled(b.choices);
}

void BillingChoices::focusField(FilterField field)
{
    // Any field other than the first three falls to the year box. Boxes that belong to the other
    // side are null, so for example Month on the sales side focuses nothing.
    QWidget *w = field == FilterField::FromDate ? static_cast<QWidget *>(m_from)
        : field == FilterField::ToDate          ? static_cast<QWidget *>(m_to)
        : field == FilterField::Month           ? static_cast<QWidget *>(m_month)
                                                : static_cast<QWidget *>(m_year);
    if (w)
        w->setFocus();
}

} // namespace Billing
