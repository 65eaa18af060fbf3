/*
 * Builds a report window from a single RadioChoice and a report button. Enter on the choice moves
 * focus to the button, and because the button is an auto-default, Enter there clicks it. The click
 * calls the subclass's report, which reads the selected index through chosen.
 */
#include "reports/choicereportwindow.h"

#include "reports/radiochoice.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

ChoiceReportWindow::ChoiceReportWindow(const QString &caption, const QString &objectName, const QString &choiceTitle,
                                       const QStringList &items, const QString &reportCaption,
                                       const QString &closeCaption, QWidget *parent)
    : RegisterReportWindow(caption, parent)
{
    setObjectName(objectName);
    m_choice = new RadioChoice(choiceTitle, items, Qt::Vertical, this);
    m_choice->setObjectName(QStringLiteral("orderChoice"));
    choicesArea()->addWidget(m_choice);
    QPushButton *button = addButton(reportCaption, QStringLiteral("reportButton"));
    button->setAutoDefault(true);  // Enter on it prints
    addCloseButton()->setText(closeCaption);
    buttonRow()->addStretch(1);
    hideGrid();
    // This only moves focus; printing still needs a second Enter, or a click, on the button.
    connect(m_choice, &RadioChoice::entered, button, [button] { button->setFocus(); });
    connect(button, &QPushButton::clicked, this, &ChoiceReportWindow::report);
    setPreferredSize(QSize(420, 200));
}

// On first showing, focus goes to the current radio button so the arrow keys and Enter work at
// once.
void ChoiceReportWindow::firstShown()
{
    m_choice->focusCurrent();
}

int ChoiceReportWindow::chosen() const
{
    // The index of the selected item within the items passed to the constructor.
    return m_choice->current();
}

} // namespace Reports
