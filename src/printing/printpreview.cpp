/*
 * Implements the preview dialog. The constructor lays the source out once into a page list capped
 * by keepPages. The current page is drawn into a label inside a scroll area at 96 dpi times the
 * zoom. Paging, zoom and fit slots change the index, zoom or fit mode, then call refresh, which
 * redraws the page and sets the buttons; a resize of the scroll area also refreshes while a fit is
 * on. Printing and saving lay the source out again, every page, into the printer or a PdfSink.
 */
#include "printing/printpreview.h"

#include "widgets/filedialog.h"
#include "printing/messages.h"
#include "printing/pdfsink.h"
#include "printing/printerout.h"
#include "printing/renderer.h"
#include "text/prompt.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace Printing {

namespace {

// A page is rendered at this times the zoom, so at zoom 1 it shows at paper size on a 96 dpi
// screen; every zoom stays between the two limits below.
constexpr double screenDpi = 96;
constexpr double minZoom = 0.25;
constexpr double maxZoom = 4.0;

// Keeps pages up to a limit and stops the layout at the first one beyond it.
class KeepingSink final : public PageSink
{
public:
    // With limit 1000, pages 1 to 1000 are kept and the 1001st throws and marks the report
    // shortened; a limit of zero or less keeps every page.
    KeepingSink(PageCollector &pages, int limit, bool &shortened) : m_pages(pages), m_limit(limit), m_shortened(shortened) {}
    void addPage(Page &&page) override
    {
        if (m_limit > 0 && m_pages.pages.size() >= m_limit) {
            m_shortened = true;
            throw LayoutCancelled();
        }
        m_pages.addPage(std::move(page));
    }

private:
    PageCollector &m_pages;
    int m_limit;
    bool &m_shortened;
};

// Without auto-default, a focused button does not become the default button that takes Enter.
QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(const PageSource &source, const Options &options, QWidget *parent)
    : QDialog(parent), m_source(source), m_options(options)
{
    setWindowTitle(options.title.isEmpty() ? Messages::previewTitle() : options.title);
    setModal(true);
    resize(900, 760);

    auto *printButton = makeButton(this, Messages::previewPrint(), "printButton");
    auto *pdfButton = makeButton(this, Messages::previewSavePdf(), "pdfButton");
    auto *zoomInButton = makeButton(this, Messages::previewZoomIn(), "zoomInButton");
    auto *zoomOutButton = makeButton(this, Messages::previewZoomOut(), "zoomOutButton");
    auto *fitWidthButton = makeButton(this, Messages::previewFitWidth(), "fitWidthButton");
    auto *fitButton = makeButton(this, Messages::previewFitPage(), "fitButton");
    m_first = makeButton(this, Messages::previewFirst(), "firstButton");
    m_previous = makeButton(this, Messages::previewPrevious(), "previousButton");
    m_next = makeButton(this, Messages::previewNext(), "nextButton");
    m_last = makeButton(this, Messages::previewLast(), "lastButton");
    auto *closeButton = makeButton(this, Messages::previewClose(), "closeButton");
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));

    // Two rows, so that the bar fits a 1024-pixel screen: what to do with
    // the report, then how to page through it.
    auto *bar = new QVBoxLayout;
    auto *actions = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{printButton, pdfButton, zoomInButton, zoomOutButton,
                                                       fitWidthButton, fitButton})
        actions->addWidget(w);
    actions->addStretch(1);
    actions->addWidget(closeButton);
    auto *paging = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last})
        paging->addWidget(w);
    paging->addStretch(1);
    bar->addLayout(actions);
    bar->addLayout(paging);

    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The fit follows the room the page has, known only once laid out.
    m_scroll->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(printButton, &QPushButton::clicked, this, &PrintPreviewDialog::printDocument);
    connect(pdfButton, &QPushButton::clicked, this, &PrintPreviewDialog::saveAsPdf);
    connect(zoomInButton, &QPushButton::clicked, this, &PrintPreviewDialog::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &PrintPreviewDialog::zoomOut);
    connect(fitWidthButton, &QPushButton::clicked, this, &PrintPreviewDialog::fitWidth);
    connect(fitButton, &QPushButton::clicked, this, &PrintPreviewDialog::fitPage);
    connect(m_first, &QPushButton::clicked, this, &PrintPreviewDialog::firstPage);
    connect(m_previous, &QPushButton::clicked, this, &PrintPreviewDialog::previousPage);
    connect(m_next, &QPushButton::clicked, this, &PrintPreviewDialog::nextPage);
    connect(m_last, &QPushButton::clicked, this, &PrintPreviewDialog::lastPage);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_choosePdfPath = [this](const QString &proposed) {
        return Widgets::FileDialog::ask(this, Widgets::FileDialog::Purpose::Save, Messages::previewSavePdfCaption(), proposed,
                                     Messages::previewPdfFilter());
    };

    // LayoutCancelled from KeepingSink ends the layout quietly; any other error is shown, and the
    // pages collected before either one are kept.
    try {
        KeepingSink keeping(m_pages, m_options.keepPages, m_shortened);
        m_source.producePages(keeping);
    } catch (const LayoutCancelled &) {
        // The pages laid out so far are shown.
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
    printButton->setEnabled(pageCount() > 0);
    pdfButton->setEnabled(pageCount() > 0);
    if (m_shortened) {
        auto *notice = new QLabel(Messages::previewShortened(pageCount()), this);
        notice->setObjectName(QStringLiteral("shortenedNotice"));
        // Index 1 places the notice between the button bar and the page view.
        layout->insertWidget(1, notice);
    }
    refresh();
}

// Numbers are 1-based: with 5 pages, page(5) is the last, and page(0) or page(6) gives null.
const Page *PrintPreviewDialog::page(int number) const
{
    if (number < 1 || number > pageCount())
        return nullptr;
    return &m_pages.pages.at(number - 1);
}

// Numbers are clamped, so previousPage on page 1 asks for 0 and stays on 1; with 5 pages,
// showPage(9) shows page 5.
void PrintPreviewDialog::showPage(int number)
{
    if (pageCount() == 0)
        return;
    m_current = std::clamp(number, 1, pageCount()) - 1;
    refresh();
}

// Leaves fit mode, starting from the zoom the fit gives for the current room: a fitted 1.0 becomes
// 1.25, then 1.5625, up to 4.
void PrintPreviewDialog::zoomIn()
{
    m_zoom = std::min(maxZoom, (m_fit != Fit::None ? fitZoom() : m_zoom) * 1.25);
    m_fit = Fit::None;
    refresh();
}

void PrintPreviewDialog::zoomOut()
{
    m_zoom = std::max(minZoom, (m_fit != Fit::None ? fitZoom() : m_zoom) / 1.25);
    m_fit = Fit::None;
    refresh();
}

void PrintPreviewDialog::fitWidth()
{
    m_fit = Fit::Width;
    refresh();
}

void PrintPreviewDialog::fitPage()
{
    m_fit = Fit::Page;
    refresh();
}

// The zoom is the room divided by the page's pixel size at zoom 1, mm / 25.4 * 96. A 210 x 297 mm
// page is 793.7 x 1122.5 pixels; with 884 x 684 of room, fit page gives min(1.114, 0.609) = 0.609.
// Fit width with a 16-pixel scroll bar uses 868 and gives 1.094. With no page the result is 1.0.
double PrintPreviewDialog::fitZoom() const
{
    const Page *p = page(currentPage());
    if (!p)
        return 1.0;
    const QSizeF mm = p->paper().sizeMm();
    // Measured without scroll bars, so showing one does not change the fit.
    QSize room = m_scroll->maximumViewportSize() - QSize(16, 16);
    const double zy = room.height() / (mm.height() / 25.4 * screenDpi);
    if (m_fit == Fit::Width) {
        // A page as wide as the window is taller than it: leave the scroll bar room.
        room.rwidth() -= m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    }
    const double zx = room.width() / (mm.width() / 25.4 * screenDpi);
    return std::clamp(m_fit == Fit::Width ? zx : std::min(zx, zy), minZoom, maxZoom);
}

// At a manual zoom a resize changes nothing, since the page keeps its pixel size; the event always
// goes on to QDialog.
bool PrintPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize && m_fit != Fit::None)
        refresh();
    return QDialog::eventFilter(watched, event);
}

// The label reads 0 of 0 when there are no pages, and the view is cleared. Otherwise the page is
// rendered anew each time, at 120 dpi for a zoom of 1.25.
void PrintPreviewDialog::refresh()
{
    const int count = pageCount();
    m_pageLabel->setText(Messages::previewPageOf(count == 0 ? 0 : currentPage(), count));
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < count);
    m_last->setEnabled(m_current + 1 < count);
    const Page *p = page(currentPage());
    if (!p) {
        m_view->setPixmap(QPixmap());
        return;
    }
    if (m_fit != Fit::None)
        m_zoom = fitZoom();
    const QImage image = renderPageImage(*p, screenDpi * m_zoom);
    m_view->setPixmap(QPixmap::fromImage(image));
}

// The printer gets the whole source, not just the kept pages, so a shortened preview still prints
// everything. Cancelling the print dialog does nothing, and LayoutCancelled is not reported as an
// error.
void PrintPreviewDialog::printDocument()
{
    try {
        QString error;
        bool ok = false;
        if (m_options.askForPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(windowTitle());
            QPrintDialog dialog(&printer, this);
            dialog.setMinMax(1, std::max(1, pageCount()));
            if (dialog.exec() != QDialog::Accepted)
                return;
            ok = printPages(printer, m_source, &error);
        } else {
            ok = printToDefaultPrinter(m_source, windowTitle(), &error);
        }
        if (!ok)
            Prompt::warning(error);
    } catch (const LayoutCancelled &) {
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

QString PrintPreviewDialog::proposedPdfPath() const
{
    // A blank fileName falls back to the title, and each forbidden character becomes a dash:
    // "A/B:C" proposes "A-B-C.pdf".
    QString name = (m_options.fileName.trimmed().isEmpty() ? windowTitle() : m_options.fileName).trimmed();
    // Characters no file system of the desktops takes.
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    name.replace(forbidden, QStringLiteral("-"));
    // A desktop without a documents folder gets the home folder, not the
    // folder the program happened to be started from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// An empty answer, or no chooser, writes nothing. The suffix check ignores case: "report" becomes
// "report.pdf", while "report.PDF" is kept as is.
void PrintPreviewDialog::saveAsPdf()
{
    try {
        QString path = m_choosePdfPath ? m_choosePdfPath(proposedPdfPath()) : QString();
        if (path.isEmpty())
            return;
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        QString error;
        if (!writePdf(m_source, path, windowTitle(), &error)) {
            Prompt::warning(error);
            return;
        }
        Prompt::message(Messages::pdfSaved(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    } catch (const LayoutCancelled &) {
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

// OwnedSource is the first base, so the source exists before the dialog's constructor lays it out
// and is destroyed only after the dialog part. WA_DeleteOnClose means the window must be created
// with new.
StandalonePreview::StandalonePreview(std::unique_ptr<PageSource> source, const Options &options, QWidget *parent)
    : Detail::OwnedSource{std::move(source)}, PrintPreviewDialog(*Detail::OwnedSource::source, options, parent)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

// The dialog lives on the stack and exec blocks until it closes, so the source only has to outlive
// this call.
void previewPages(const PageSource &source, const QString &title, QWidget *parent, const QString &fileName)
{
    PrintPreviewDialog::Options options;
    options.title = title;
    options.fileName = fileName;
    PrintPreviewDialog dialog(source, options, parent);
    dialog.exec();
}

} // namespace Printing
