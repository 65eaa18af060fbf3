#pragma once

#include "reports/registerreportwindow.h"

#include <QStringList>

class QPushButton;

namespace Reports {

class RadioChoice;

// A report window that is only a choice of order and a button that prints:
// Enter on the choice moves to the button, Enter on the button prints.
class ChoiceReportWindow : public RegisterReportWindow
{
    Q_OBJECT
public:
    RadioChoice *orderChoice() const { return m_choice; }

public Q_SLOTS:
    virtual void report() = 0;

protected:
    ChoiceReportWindow(const QString &caption, const QString &objectName, const QString &choiceTitle,
                       const QStringList &items, const QString &reportCaption, const QString &closeCaption,
                       QWidget *parent);
    void firstShown() override;
    int chosen() const;

private:
    RadioChoice *m_choice = nullptr;
};

} // namespace Reports
