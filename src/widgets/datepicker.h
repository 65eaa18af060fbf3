#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Widgets {

// A date box showing dd/mm/yyyy in the Buddhist era, with a drop-down
// calendar (F4 or Alt+Down, or its button). The calendar's heading names the
// month in Thai and the year in the Buddhist era.
class DatePicker : public QWidget
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    // The date the box shows; invalid when its text is not a real date.
    QDate date() const;
    void setDate(const QDate &date);
    QString text() const;
    QLineEdit *box() const { return m_box; }
    bool calendarOpen() const;

public Q_SLOTS:
    void openCalendar();
    // Chooses a date as a click in the calendar does (the calendar closes).
    void chooseFromCalendar(const QDate &date);

Q_SIGNALS:
    void picked(const QDate &date);  // a date was chosen in the calendar
    void calendarClosed();           // the calendar closed, chosen or not
    void boxClicked();               // a mouse click in the date box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMonth(int year, int month);

    QLineEdit *m_box = nullptr;
    QToolButton *m_drop = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_heading = nullptr;
};

// Two date boxes side by side, each with its caption: a period.
class PeriodPanel : public QWidget
{
    Q_OBJECT
public:
    PeriodPanel(const QString &fromCaption, const QString &toCaption, QWidget *parent = nullptr);

    DatePicker *from() const { return m_from; }
    DatePicker *to() const { return m_to; }
    QLabel *fromLabel() const { return m_fromLabel; }

private:
    QLabel *m_fromLabel = nullptr;
    DatePicker *m_from = nullptr;
    DatePicker *m_to = nullptr;
};

} // namespace Widgets
