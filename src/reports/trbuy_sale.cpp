/*
 * Runs the purchase or sale book window over a period, with a grid, three totals, and detailed and
 * summary previews. The BookController is made only in firstShown, from the book selector in
 * AppState; the caption, table and totals come from it then, and every slot returns early while it
 * is still null. Processing runs on the process button and whenever either date calendar closes.
 * It opens a ReportStore on first use and, on success, redraws the grid and the totals.
 */
#include "reports/trbuy_sale.h"

#include "data/appstate.h"
#include "widgets/datepicker.h"
#include "printing/reporttablemodel.h"
#include "reports/messages.h"
#include "reports/reportstore.h"
#include "reports/reportwindowsupport.h"
#include "text/prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace Reports {

Trbuy_sale::Trbuy_sale(App::AppState &state, QWidget *parent)
    : Printing::ReportWindow(QString(), parent), m_state(state)
{
    setObjectName(QStringLiteral("Trbuy_sale"));
    setPlacement(QPoint(10, 5));
    m_period = new Widgets::PeriodPanel(QStringLiteral("ตั้งแต่วันที่"), QStringLiteral("ถึงวันที่"), this);
    // Both dates start at today, so a first run covers only the current day.
    m_period->from()->setDate(QDate::currentDate());
    m_period->to()->setDate(QDate::currentDate());
    choicesArea()->addWidget(m_period);

    QPushButton *process = addButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"));
    m_report = addButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"));
    m_summary = addButton(QStringLiteral("รายงานสรุป"), QStringLiteral("summaryButton"));
    addCloseButton();
    buttonRow()->addStretch(1);

    m_totals = new Printing::TotalsPanel(Qt::Horizontal, this);
    m_totals->addStretch();
    m_totals->addFigure(QStringLiteral("รวม"), QStringLiteral("totalFigure"));
    m_totals->addFigure(QStringLiteral("ภาษี"), QStringLiteral("taxFigure"));
    m_totals->addFigure(QStringLiteral("รวมสุทธิ"), QStringLiteral("netFigure"));
    // A second close button sits in the totals row; with autoDefault off it does not become the
    // default button when it takes focus.
    auto *close = new QPushButton(QStringLiteral("เ&ลิก"), this);
    close->setObjectName(QStringLiteral("closeButton2"));
    close->setAutoDefault(false);
    m_totals->addWidget(close);
    addTotals(m_totals);

    connect(process, &QPushButton::clicked, this, &Trbuy_sale::processBook);
    connect(m_report, &QPushButton::clicked, this, &Trbuy_sale::previewDetailed);
    connect(m_summary, &QPushButton::clicked, this, &Trbuy_sale::previewSummary);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Closing either calendar runs the book at once, so picking a date needs no further click.
    connect(m_period->from(), &Widgets::DatePicker::calendarClosed, this, &Trbuy_sale::processBook);
    connect(m_period->to(), &Widgets::DatePicker::calendarClosed, this, &Trbuy_sale::processBook);
    setStretchColumn(QStringLiteral("รายการสินค้า"));
    setPreferredSize(QSize(980, 620));
}

Trbuy_sale::~Trbuy_sale() = default;

void Trbuy_sale::firstShown()
{
    // The selector is read when the window is first shown, so the controller takes the selector's
    // value at that moment rather than at construction.
    m_controller = std::make_unique<BookController>(m_state.bookSelector);
    setWindowTitle(m_controller->caption());
    showTable(m_controller->table());
    showResult();
}

void Trbuy_sale::showResult()
{
    const BookResult &r = m_controller->result();
    m_totals->setFigure(0, r.totals.price.format(u"###,###,##0.00"));
    m_totals->setFigure(1, r.totals.tax.format(u"###,###,##0.00"));
    m_totals->setFigure(2, r.totals.net.format(u"###,###,##0.00"));
    // Both report buttons show or hide together, by the controller's answer.
    m_report->setVisible(m_controller->reportButtonsVisible());
    m_summary->setVisible(m_controller->reportButtonsVisible());
}

void Trbuy_sale::processBook()
{
    try {
        // Before firstShown there is no controller, so an early calendar close runs nothing.
        if (!m_controller)
            return;
        const Data::Connection *c = connection();
        if (!c)
            return;
        if (!m_store)
            m_store = std::make_unique<ReportStore>(*c);
        RunStatus status;
        {
            Widgets::BusyJob job(this, Messages::working());
            status = m_controller->process(*m_store, m_period->from()->text(), m_period->to()->text(), job.progress());
        }
        // A failure on any field other than To is tied to the start box.
        reportRunStatus(status, status.field == RunStatus::Field::To ? m_period->to() : m_period->from());
        if (status.done()) {
            showTable(m_controller->table());
            showResult();
        }
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void Trbuy_sale::previewDetailed()
{
    previewBook(BookForm::Detailed);
}

void Trbuy_sale::previewSummary()
{
    previewBook(BookForm::Summary);
}

void Trbuy_sale::previewBook(BookForm form)
{
    try {
        // Previews are refused while the report buttons are hidden, so a direct call cannot print
        // what the window does not offer.
        if (!m_controller || !m_controller->reportButtonsVisible())
            return;
        const Printing::PageProducer pages = m_controller->pages(form);
        preview(pages, m_controller->caption());
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace Reports
