/*
 * Implements a date field that writes dates with Text::ThaiDate and reads them back with
 * Text::DateFromText, plus a pop-up frame holding a QCalendarWidget with its own heading and arrow
 * buttons. An event filter on the box and on the pop-up opens the calendar on F4 or Alt+Down,
 * reports clicks in the box and reports every hiding of the pop-up as calendarClosed. PeriodPanel
 * places two pickers side by side, each with a buddy label.
 */
#include "widgets/datepicker.h"

#include "text/thaitext.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace Widgets {

DatePicker::DatePicker(QWidget *parent) : QWidget(parent)
{
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("dateBox"));
    // Ten characters fit dd/mm/yyyy; the width is measured on a sample one digit longer, plus 16
    // pixels.
    m_box->setMaxLength(10);
    m_box->setMinimumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    m_box->installEventFilter(this);
    m_drop = new QToolButton(this);
    m_drop->setObjectName(QStringLiteral("dropButton"));
    m_drop->setArrowType(Qt::DownArrow);
    // NoFocus keeps the focus in the text box when the arrow button is clicked.
    m_drop->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_box, 1);
    row->addWidget(m_drop);
    // Focus given to the picker itself goes on to the text box.
    setFocusProxy(m_box);

    // A Qt::Popup frame hides itself on a click outside it, and that hiding also reaches the
    // filter as calendarClosed.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("calendarPopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popup->installEventFilter(this);
    auto *prev = new QToolButton(m_popup);
    prev->setArrowType(Qt::LeftArrow);
    auto *next = new QToolButton(m_popup);
    next->setArrowType(Qt::RightArrow);
    m_heading = new QLabel(m_popup);
    m_heading->setAlignment(Qt::AlignCenter);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
    // The calendar's own navigation bar is hidden; the arrow buttons and the heading label replace
    // it.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *head = new QHBoxLayout;
    head->addWidget(prev);
    head->addWidget(m_heading, 1);
    head->addWidget(next);
    auto *pop = new QVBoxLayout(m_popup);
    pop->setContentsMargins(4, 4, 4, 4);
    pop->addLayout(head);
    pop->addWidget(m_calendar);

    connect(m_drop, &QToolButton::clicked, this, &DatePicker::openCalendar);
    connect(prev, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DatePicker::showMonth);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePicker::chooseFromCalendar);
    // activated covers Return, Enter and double-click, clicked covers a single click, and both
    // choose the date.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DatePicker::chooseFromCalendar);
}

QDate DatePicker::date() const
{
    return Text::DateFromText(m_box->text());
}

void DatePicker::setDate(const QDate &date)
{
    m_box->setText(Text::ThaiDate(date));
}

QString DatePicker::text() const
{
    return m_box->text();
}

bool DatePicker::calendarOpen() const
{
    return m_popup->isVisible();
}

void DatePicker::showMonth(int year, int month)
{
    // The Gregorian year is turned into the Buddhist era by adding 543, so 2000 shows as 2543.
    m_heading->setText(Text::ThaiMonthName(month) + QLatin1Char(' ') + QString::number(year + 543));
}

void DatePicker::openCalendar()
{
    // An empty or unreadable box opens the calendar on today.
    const QDate d = date().isValid() ? date() : QDate::currentDate();
    m_calendar->setSelectedDate(d);
    m_calendar->setCurrentPage(d.year(), d.month());
    showMonth(d.year(), d.month());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect room = s->availableGeometry();
        // Moves the pop-up left if needed so its right edge stays inside the screen's available
        // area.
        at.setX(std::min(at.x(), room.right() - m_popup->width()));
        // With no room below, the pop-up opens above the field instead, its bottom at the field's
        // top edge.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus();
}

void DatePicker::chooseFromCalendar(const QDate &date)
{
    setDate(date);
    // Hiding first means calendarClosed is emitted before picked.
    if (m_popup->isVisible())
        m_popup->hide(); // the hide event reports the closing
    Q_EMIT picked(date);
    // Focus goes back to the box only if no handler of picked reopened the calendar.
    if (!m_popup->isVisible())
        m_box->setFocus();
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && event->type() == QEvent::Hide) {
        Q_EMIT calendarClosed();
        // false lets the hide go on normally.
        return false;
    }
    if (watched == m_box) {
        if (event->type() == QEvent::MouseButtonPress)
            Q_EMIT boxClicked();
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
                openCalendar();
                // true consumes the key so the line edit does not also handle it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

PeriodPanel::PeriodPanel(const QString &fromCaption, const QString &toCaption, QWidget *parent) : QWidget(parent)
{
    m_fromLabel = new QLabel(fromCaption, this);
    m_from = new DatePicker(this);
    m_from->setObjectName(QStringLiteral("fromDate"));
    auto *toLabel = new QLabel(toCaption, this);
    m_to = new DatePicker(this);
    m_to->setObjectName(QStringLiteral("toDate"));
    m_fromLabel->setBuddy(m_from);
    toLabel->setBuddy(m_to);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_fromLabel);
    row->addWidget(m_from);
    row->addSpacing(12);
    row->addWidget(toLabel);
    row->addWidget(m_to);
    row->addStretch(1);
}

} // namespace Widgets
