/*
 * Shows the income and expense of a period: a period panel, three vertically stacked figures and a
 * process button, with no grid. The ProfitController holds the dates. The window pushes the box
 * text into it before a run, and copies its dates back into the boxes after the start box is
 * clicked or picked. processPeriod opens a ReportStore on first use, runs the controller under a
 * busy box and fills the three figures only on success.
 */
#include "reports/tprofit.h"

#include "widgets/datepicker.h"
#include "reports/messages.h"
#include "reports/reportstore.h"
#include "reports/reportwindowsupport.h"
#include "text/prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace Reports {

Tprofit::Tprofit(QWidget *parent) : Printing::ReportWindow(QStringLiteral("รายรับ - รายจ่าย"), parent)
{
    setObjectName(QStringLiteral("Tprofit"));
    m_period = new Widgets::PeriodPanel(QStringLiteral("ตั้งแต่วันที่"), QStringLiteral("ถึงวันที่"), this);
    choicesArea()->addWidget(m_period);
    // The boxes take their first dates from the controller, not from the panel.
    showPeriod();

    m_figures = new Printing::TotalsPanel(Qt::Vertical, this);
    m_figures->addFigure(QStringLiteral("รายการขายสินค้า"), QStringLiteral("incomeFigure"));
    m_figures->addFigure(QStringLiteral("รายการซื้อสินค้า"), QStringLiteral("expenseFigure"));
    m_figures->addFigure(QStringLiteral("รายรับ - รายจ่าย"), QStringLiteral("differenceFigure"));
    choicesArea()->addWidget(m_figures);

    QPushButton *process = addButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"));
    addCloseButton();
    buttonRow()->addStretch(1);
    hideGrid();

    connect(process, &QPushButton::clicked, this, &Tprofit::processPeriod);
    // A click in the start box first stores the typed start date, then lets the controller react,
    // and writes both dates back to the boxes.
    connect(m_period->from(), &Widgets::DatePicker::boxClicked, this, [this] {
        m_controller.setFrom(m_period->from()->text());
        m_controller.startBoxClicked();
        showPeriod();
    });
    connect(m_period->from(), &Widgets::DatePicker::picked, this, [this] {
        m_controller.startPicked(m_period->from()->text());
        showPeriod();
    });
    adjustSize();
}

Tprofit::~Tprofit() = default;

void Tprofit::showPeriod()
{
    m_period->from()->box()->setText(m_controller.from());
    m_period->to()->box()->setText(m_controller.to());
}

void Tprofit::processPeriod()
{
    try {
        m_controller.setFrom(m_period->from()->text());
        m_controller.setTo(m_period->to()->text());
        if (!m_store) {
            const Data::Connection *c = connection();
            // Without a connection the click does nothing and shows no message.
            if (!c)
                return;
            m_store = std::make_unique<ReportStore>(*c);
        }
        RunStatus status;
        {
            Widgets::BusyJob job(this, Messages::working());
            status = m_controller.process(*m_store, job.progress());
        }
        // Any status that does not name the To field is tied to the start box.
        reportRunStatus(status, status.field == RunStatus::Field::To ? m_period->to() : m_period->from());
        if (status.done()) {
            m_figures->setFigure(0, m_controller.incomeFigure());
            m_figures->setFigure(1, m_controller.expenseFigure());
            m_figures->setFigure(2, m_controller.differenceFigure());
        }
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace Reports
