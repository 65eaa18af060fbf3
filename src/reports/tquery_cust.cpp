/*
 * Runs the customer search window. It reads every customer document header into m_rows, shows them
 * in the grid and moves the current row to the first match for the typed text. The radio choice
 * picks whether the text is matched as a prefix of the customer name or of the ID card number. The
 * headers are read again when the window is first shown, and each time its MDI frame becomes
 * active unless the previous read ended within a second. reread keeps the current document across
 * the reload.
 */
#include "reports/tquery_cust.h"

#include "reports/listmessages.h"
#include "reports/messages.h"
#include "reports/radiochoice.h"
#include "reports/customerreportstore.h"
#include "text/prompt.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Reports {

TQuery_Cust::TQuery_Cust(QWidget *parent)
    : RegisterReportWindow(QStringLiteral(" ค้นหา.. ลูกค้า และรายละเอียดการซื้อ"), parent)
{
    setObjectName(QStringLiteral("TQuery_Cust"));
    auto *row = new QHBoxLayout;
    m_mode = new RadioChoice(QStringLiteral("ค้นหาโดย"), {QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลขบัตรประชาชน")},
                             Qt::Horizontal, this);
    m_mode->setObjectName(QStringLiteral("modeChoice"));
    row->addWidget(m_mode);
    m_label = new QLabel(QStringLiteral("ค้นหาชื่อลูกค้า"), this);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    m_label->setBuddy(m_box);
    row->addWidget(m_label);
    row->addWidget(m_box, 1);
    choicesArea()->addLayout(row);
    QPushButton *find = addButton(QStringLiteral("ค้นหา"), QStringLiteral("searchButton"));
    addCloseButton(QStringLiteral("closeButton"))->setText(QStringLiteral("เลิก"));
    buttonRow()->addStretch(1);
    connect(find, &QPushButton::clicked, this, &TQuery_Cust::search);
    connect(m_box, &QLineEdit::returnPressed, this, &TQuery_Cust::search);
    connect(m_mode, &RadioChoice::chosen, this, &TQuery_Cust::changeMode);
    setStretchColumn(QStringLiteral("ชื่อลูกค้า"));
    setPreferredSize(QSize(900, 560));
}

void TQuery_Cust::firstShown()
{
    // Starts in mode 0, search by name.
    m_mode->setCurrent(0);
    // Documents saved in other windows meanwhile show when the user comes back.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // Not the activation that follows the end of its own read
                    // (the progress box or a message took the focus away).
                    const bool activated = !(before & Qt::WindowActive) && (now & Qt::WindowActive);
                    // For example, an activation 400 ms after a read ended does not read again,
                    // one after 1,500 ms does, and so does any activation before a first read has
                    // ended.
                    if (activated && (!m_readEnded.isValid() || m_readEnded.elapsed() > 1000))
                        reread();
                });
    reread();
    m_box->setFocus();
}

void TQuery_Cust::reread()
{
    // A read already running is not started again.
    if (m_reading)
        return;
    m_reading = true;
    guarded([&] {
        const auto s = store<CustomerReportStore>();
        if (!s)
            return;
        // The current row's document number is kept so the same document can be found after the
        // reload; an out-of-range row gives an empty number and no move.
        const int at = grid()->currentIndex().row();
        const QString current = at >= 0 && at < m_rows.size() ? m_rows.at(at).invNo : QString();
        QString error;
        std::optional<QList<CustomerDocument>> rows;
        {
            // Every document header: a read that grows with the years.
            Widgets::BusyJob job(this, Messages::working());
            rows = s->customerDocuments(std::nullopt, &error, job.progress());
        }
        if (!done(rows ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_rows = std::move(*rows);
        showTable(customerDocumentTable(m_rows));
        // The row the user stood on stays current.
        for (int i = 0; !current.isEmpty() && i < m_rows.size(); ++i)
            if (m_rows.at(i).invNo == current) {
                moveTo(i);
                break;
            }
    });
    // The flag is cleared and the timer started once guarded returns, whatever happened inside it.
    m_reading = false;
    m_readEnded.start();
}

void TQuery_Cust::moveTo(int row)
{
    // A negative row, as returned when nothing matches, leaves the current row where it is.
    if (row < 0)
        return;
    grid()->setCurrentIndex(grid()->model()->index(row, 0));
    grid()->scrollTo(grid()->currentIndex(), QAbstractItemView::PositionAtTop);
}

void TQuery_Cust::search()
{
    const QString text = m_box->text();
    // Mode 0 matches the name prefix and any other mode the card-number prefix; both search m_rows
    // in memory, not the database.
    const int row = m_mode->current() == 0 ? findCustomerNamePrefix(m_rows, text) : findCustomerCardPrefix(m_rows, text);
    // An empty box with no match moves nowhere and shows no message.
    if (row < 0 && !text.isEmpty())
        Prompt::message(Messages::nothingFound());
    moveTo(row);
}

void TQuery_Cust::changeMode(int mode)
{
    m_label->setText(mode == 0 ? QStringLiteral("ค้นหาชื่อลูกค้า") : QStringLiteral("ค้นหาเลขบัตรประชาชน"));
    m_box->setFocus();
    // When the mode changes with text already in the box, the grid moves to the row
    // findCustomerCodeFrom gives for that text.
    if (!m_box->text().isEmpty())
        moveTo(findCustomerCodeFrom(m_rows, m_box->text()));
}

} // namespace Reports
