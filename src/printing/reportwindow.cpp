/*
 * Provides the shared frame of report windows and a captioned totals panel. ReportWindow stacks a
 * choices area, a button row, a read-only single-row grid fed by a ReportTableModel, and a lower
 * area for totals. Subclasses fill these areas through protected helpers and push results in with
 * showTable. The Excel button is created hidden and is placed into the button row only on the
 * first showEvent, after the subclass's buttons exist; it stays enabled only while the model has
 * rows. Previews go through one process-wide, replaceable page shower, wrapped so that each layout
 * runs as a cancellable busy job.
 */
#include "printing/reportwindow.h"

#include "printing/excelexport.h"
#include "printing/messages.h"
#include "printing/printpreview.h"
#include "printing/reporttablemodel.h"

#include "text/prompt.h"

#include <QApplication>
#include <QGridLayout>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Printing {

namespace {

ReportWindow::PageShower &pageShower()
{
    // A function-local static, so the default shower exists on first use and setPageShower
    // replaces it for every window at once.
    static ReportWindow::PageShower shower = [](const PageSource &source, const QString &title, QWidget *parent) {
        previewPages(source, title, parent);
    };
    return shower;
}

// Counts the pages as they arrive and stops the layout when told to.
class CountingSink final : public PageSink
{
public:
    CountingSink(PageSink &inner, Data::Progress progress) : m_inner(inner), m_progress(std::move(progress)) {}
    void addPage(Page &&page) override
    {
        // The page is handed on before progress is asked, so a cancel keeps the page just laid
        // out; throwing LayoutCancelled is what stops the layout.
        m_inner.addPage(std::move(page));
        if (!m_progress(++m_pages))
            throw LayoutCancelled();
    }

private:
    PageSink &m_inner;
    Data::Progress m_progress;
    int m_pages = 0;
};

// Every layout of the source (for showing, printing, saving) runs as a busy job.
class BusyLayout final : public PageSource
{
public:
    BusyLayout(const PageSource &inner, QWidget *owner) : m_inner(inner), m_owner(owner) {}
    void producePages(PageSink &sink) const override
    {
        // The busy job lives only for this one producePages call, so each layout of the source
        // gets its own progress box.
        Widgets::BusyJob job(m_owner, Messages::layingOut(), Messages::pagesUnit());
        CountingSink counting(sink, job.progress());
        m_inner.producePages(counting);
    }

private:
    const PageSource &m_inner;
    QWidget *m_owner;
};

} // namespace

void ReportWindow::setPageShower(PageShower shower)
{
    pageShower() = std::move(shower);
}

void ReportWindow::showPages(const PageSource &source, const QString &title, QWidget *parent)
{
    pageShower()(source, title, parent);
}

void ReportWindow::preview(const PageSource &source, const QString &title)
{
    // busy holds source by reference and lives until showPages returns.
    const BusyLayout busy(source, this);
    showPages(busy, title, this);
}

ReportWindow::ReportWindow(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    m_choices = new QVBoxLayout;
    outer->addLayout(m_choices);
    m_buttons = new QHBoxLayout;
    outer->addLayout(m_buttons);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // The model is parented to the grid and is deleted with it.
    m_model = new ReportTableModel(m_grid);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    // Row height is the font's line height plus 8 pixels of room.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setHighlightSections(false);
    outer->addWidget(m_grid, 1);
    m_lower = new QVBoxLayout;
    outer->addLayout(m_lower);

    // Every report window has it; it joins the button row when the window
    // first shows, after the window's own buttons are in place.
    m_excel = new QPushButton(ExcelExport::caption(), this);
    m_excel->setObjectName(QStringLiteral("excelButton"));
    m_excel->setAutoDefault(false);
    m_excel->setEnabled(false);
    m_excel->hide();
    connect(m_excel, &QPushButton::clicked, this, &ReportWindow::exportExcel);
    // The three signals cover setTable and clearRows (both resets) and any row changes, keeping
    // the button enabled exactly while rows exist.
    const auto follow = [this] { m_excel->setEnabled(m_model->rowCount() > 0); };
    connect(m_model, &QAbstractItemModel::modelReset, this, follow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, follow);
}

void ReportWindow::placeExcelButton()
{
    // Before the close button, else after the window's last button.
    int at = m_buttons->count();
    int lastButton = -1;
    // Example: buttons Run, Print, Close (named closeButton) give 2, before Close; Run followed by
    // a stretch gives 1, after Run; an empty row gives 0.
    for (int i = 0; i < m_buttons->count(); ++i) {
        QWidget *w = m_buttons->itemAt(i)->widget();
        if (qobject_cast<QPushButton *>(w))
            lastButton = i;
        if (w && w->objectName() == QLatin1String("closeButton")) {
            at = i;
            break;
        }
        at = lastButton + 1;
    }
    m_buttons->insertWidget(at, m_excel);
    m_excel->show();
}

Data::ReportTable ReportWindow::exportTable() const
{
    return m_model->table();
}

void ReportWindow::exportExcel()
{
    try {
        // An empty grid exports nothing, even when the slot is invoked directly.
        if (m_model->rowCount() == 0)
            return;
        ExcelExport::run(this, exportTable(), windowTitle());
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

QPushButton *ReportWindow::addButton(const QString &caption, const QString &objectName)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

QPushButton *ReportWindow::addCloseButton(const QString &objectName)
{
    // The & marks the keyboard mnemonic in the caption.
    QPushButton *b = addButton(QStringLiteral("เ&ลิก"), objectName);
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    return b;
}

void ReportWindow::addTotals(QWidget *totals)
{
    m_lower->addWidget(totals);
}

void ReportWindow::hideGrid()
{
    m_grid->hide();
}

void ReportWindow::showTable(const Data::ReportTable &table)
{
    // A model with no grid columns means no table has been shown yet, so the first table always
    // sizes its columns, even when it has no rows.
    const bool first = m_model->columnCount() == 0;
    m_model->setTable(table);
    // Later tables resize only when they carry rows, so clearing or an empty result keeps the
    // widths the user set.
    if (first || table.rowCount > 0) {
        // Widths follow the headings and the first screenful of rows only:
        // measuring every row of a long report would take longer than the query.
        m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        m_grid->resizeColumnsToContents();
        // Stretch is reapplied after each resize; an unset or unknown caption gives -1 and leaves
        // every column Interactive.
        const int stretch = m_model->gridColumn(m_stretchColumn);
        if (stretch >= 0)
            m_grid->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
    }
    if (first) {
        // Wide enough to show every column's heading without scrolling.
        const QHeaderView *h = m_grid->horizontalHeader();
        // The minimum width sums the row header, both frame edges, a vertical scroll bar and every
        // column's size hint.
        int width = m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth()
            + m_grid->verticalScrollBar()->sizeHint().width();
        for (int i = 0; i < h->count(); ++i)
            width += h->sectionSizeHint(i);
        m_grid->setMinimumWidth(width);
    }
}

void ReportWindow::clearTable()
{
    m_model->clearRows();
}

QSize ReportWindow::sizeHint() const
{
    // A preferred size only enlarges the natural size, never shrinks below it; the default invalid
    // QSize leaves the natural size.
    return m_preferred.isValid() ? m_preferred.expandedTo(QWidget::sizeHint()) : QWidget::sizeHint();
}

const Data::Connection *ReportWindow::connection()
{
    // Cached once opened; a failed open is not cached, so the next call tries again and warns
    // again.
    if (m_connection)
        return &*m_connection;
    QString error;
    // Opened under the concrete subclass's class name.
    m_connection = Data::Connection::open(metaObject()->className(), &error);
    if (!m_connection) {
        Prompt::warning(Messages::cannotOpenDatabase(error));
        return nullptr;
    }
    return &*m_connection;
}

void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_shown makes button placement, the frame move and firstShown run on the first show only,
    // not after each hide and show.
    if (m_shown)
        return;
    m_shown = true;
    placeExcelButton();
    // Only a window inside an MDI sub-window is moved, and it is the frame that takes the
    // position.
    if (m_placement)
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->move(*m_placement);
    firstShown();
}

TotalsPanel::TotalsPanel(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    // A row uses a margin-free box; a column uses a grid whose third column stretches, keeping
    // captions and figures packed to the left.
    if (orientation == Qt::Horizontal) {
        m_box = new QHBoxLayout(this);
        m_box->setContentsMargins(0, 0, 0, 0);
    } else {
        m_grid = new QGridLayout(this);
        m_grid->setColumnStretch(2, 1);
    }
}

int TotalsPanel::addFigure(const QString &caption, const QString &objectName)
{
    auto *c = new QLabel(caption, this);
    auto *f = new QLabel(this);
    f->setObjectName(objectName);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a nine-digit amount with two decimals, plus 12 pixels.
    f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 12);
    f->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->setBuddy(f);
    // In a row an empty caption is hidden rather than added; in the grid the caption label is
    // placed even when empty, so rows stay aligned.
    if (m_box) {
        if (!caption.isEmpty())
            m_box->addWidget(c);
        else
            c->hide();
        m_box->addWidget(f);
        m_box->addSpacing(10);
    } else {
        const int row = m_grid->rowCount();
        m_grid->addWidget(c, row, 0);
        m_grid->addWidget(f, row, 1);
    }
    m_figures.append(f);
    // Indices count up from 0 in adding order, whichever layout is used.
    return int(m_figures.size()) - 1;
}

void TotalsPanel::addWidget(QWidget *widget)
{
    if (m_box)
        m_box->addWidget(widget);
    else
        m_grid->addWidget(widget, m_grid->rowCount(), 0, 1, 2);
}

void TotalsPanel::addStretch()
{
    // Only a row layout has room to stretch; in the grid this does nothing.
    if (m_box)
        m_box->addStretch(1);
}

void TotalsPanel::setFigure(int index, const QString &text)
{
    // value() yields null for an out-of-range index, so a bad index is ignored.
    if (QLabel *f = m_figures.value(index))
        f->setText(text);
}

QString TotalsPanel::figure(int index) const
{
    const QLabel *f = m_figures.value(index);
    // An out-of-range index reads as an empty string.
    return f ? f->text() : QString();
}

} // namespace Printing
