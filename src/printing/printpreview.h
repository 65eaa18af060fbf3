#pragma once

#include "printing/pagesink.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Printing {

// Modal preview over a page source: zoom, page through, print, save as PDF.
// The source is laid out once for showing; printing and saving lay it out
// again straight into the printer or the file. The source must outlive the
// dialog.
class PrintPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        QString title;                 // window caption; a default when empty
        bool askForPrinter = true;     // the print dialog first, or straight to the default printer
        QString fileName;              // proposed for "บันทึกเป็น PDF", as the document number; the title when empty
        // Pages kept for showing; a longer report shows its first pages only
        // (printing and saving still lay out every page), so that memory
        // stays bounded whatever the length.
        int keepPages = 1000;
    };

    enum class Fit { None, Width, Page };

    PrintPreviewDialog(const PageSource &source, const Options &options, QWidget *parent = nullptr);

    int pageCount() const { return m_pages.pages.size(); }
    // True when the report has more pages than were kept for showing.
    bool shortened() const { return m_shortened; }
    int currentPage() const { return m_current + 1; } // 1-based
    double zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    const Page *page(int number) const;

    // The file "บันทึกเป็น PDF" proposes: in the user's documents folder,
    // named after the document.
    QString proposedPdfPath() const;
    // Where "บันทึกเป็น PDF" writes, given the proposal; by default a file
    // dialog asks. An empty answer writes nothing.
    void setPdfPathChooser(std::function<QString(const QString &proposed)> chooser)
    {
        m_choosePdfPath = std::move(chooser);
    }

public Q_SLOTS:
    void showPage(int number);
    void firstPage() { showPage(1); }
    void previousPage() { showPage(currentPage() - 1); }
    void nextPage() { showPage(currentPage() + 1); }
    void lastPage() { showPage(pageCount()); }
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void printDocument();
    void saveAsPdf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    double fitZoom() const;

    const PageSource &m_source;
    Options m_options;
    PageCollector m_pages;
    bool m_shortened = false;
    int m_current = 0;
    double m_zoom = 1.0;
    // A page opens as wide as the window: whole, a form is too small to read.
    Fit m_fit = Fit::Width;
    std::function<QString(const QString &)> m_choosePdfPath;

    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_last = nullptr;
};

namespace Detail {
struct OwnedSource
{
    std::unique_ptr<PageSource> source;
};
} // namespace Detail

// A preview that keeps its own page source and is a window of its own: not
// modal, freed when closed. For reports that open straight into their preview.
class StandalonePreview : private Detail::OwnedSource, public PrintPreviewDialog
{
public:
    StandalonePreview(std::unique_ptr<PageSource> source, const Options &options, QWidget *parent = nullptr);
};

// Shows the preview modally; `fileName` is what Save to PDF proposes.
void previewPages(const PageSource &source, const QString &title, QWidget *parent = nullptr,
                  const QString &fileName = QString());

} // namespace Printing
