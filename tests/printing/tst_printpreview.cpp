/*
 * Exercises PrintPreviewDialog, the preview window built either from a fixed PageList or from a
 * PageProducer callback that pushes pages into a PageSink. The tests find buttons and labels by
 * object name and check captions, page navigation, zoom and fit modes (measured by the rendered
 * pixmap's width), PDF saving through a replaceable path chooser, and direct output through
 * printPages. ScriptedPrompt collects the messages the dialog would show so they can be compared.
 * The producer-based tests count how often the producer runs, which shows that the preview and the
 * PDF export each lay the pages out anew.
 */
#include "printing/messages.h"
#include "printing/pdfsink.h"
#include "printing/printerout.h"
#include "printing/printpreview.h"

#include "common/scriptedprompt.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Printing;

namespace {

// Builds count pages numbered from 1, each with 10-unit margins on every side, a heading carrying
// the page number and one frame, so every page has drawable content; makePages(3) gives pages
// numbered 1, 2 and 3.
QList<Page> makePages(int count, const Paper &paper = Paper::letter())
{
    QList<Page> pages;
    for (int i = 1; i <= count; ++i) {
        Page p(PageSetup{paper, Margins{10, 10, 10, 10}, {}}, i);
        p.addText(QRectF(10, 10, 150, 10), QStringLiteral("หน้าที่ %1 ผู้ใหญ่ที่นั้น").arg(i), Font::heading(14));
        p.addFrame(QRectF(10, 25, 190, 40));
        pages.append(p);
    }
    return pages;
}

// Returns null when no push button has that object name, so callers that dereference the result
// depend on the name existing in the dialog.
QPushButton *button(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data();
    void captions();
    void pagesThrough();
    void zoom();
    void opensFittedToWidth_data();
    void opensFittedToWidth();
    void savesPdf();
    void pdfProposal_data();
    void pdfProposal();
    void producerRunsAgainForPdf();
    void printsToPdfPrinter();
    void emptySource();
    void stoppedLayoutKeepsItsPages();
    void longReportShowsItsFirstPages();
};

// Each row pairs a button's object name with its expected caption; rows that use Messages
// functions follow whatever text those functions return.
void TestPrintPreview::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    QTest::newRow("print") << "printButton" << QStringLiteral("พิมพ์");
    QTest::newRow("save pdf") << "pdfButton" << QStringLiteral("บันทึกเป็น PDF");
    QTest::newRow("close") << "closeButton" << QStringLiteral("ปิด");
    QTest::newRow("zoom in") << "zoomInButton" << Messages::previewZoomIn();
    QTest::newRow("zoom out") << "zoomOutButton" << Messages::previewZoomOut();
    QTest::newRow("fit") << "fitButton" << Messages::previewFitPage();
    QTest::newRow("fit width") << "fitWidthButton" << QStringLiteral("พอดีความกว้าง");
    QTest::newRow("next") << "nextButton" << Messages::previewNext();
}

void TestPrintPreview::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const PageList source(makePages(2));
    // Empty options give the defaults, under which the title is expected to be
    // Messages::previewTitle() and the dialog modal.
    PrintPreviewDialog dialog(source, {});
    QPushButton *b = button(dialog, qPrintable(name));
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(dialog.windowTitle(), Messages::previewTitle());
    QVERIFY(dialog.isModal());
}

void TestPrintPreview::pagesThrough()
{
    const PageList source(makePages(3));
    // The title given in the options replaces the default window title.
    PrintPreviewDialog dialog(source, {QStringLiteral("ใบส่งของ"), true});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ใบส่งของ"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("pageLabel"));
    QCOMPARE(dialog.pageCount(), 3);
    QCOMPARE(label->text(), Messages::previewPageOf(1, 3));
    // On page 1 previous is disabled; next moves to 2, last jumps to 3, where next is disabled in
    // turn.
    QVERIFY(!button(dialog, "previousButton")->isEnabled());
    button(dialog, "nextButton")->click();
    QCOMPARE(dialog.currentPage(), 2);
    button(dialog, "lastButton")->click();
    QCOMPARE(dialog.currentPage(), 3);
    QVERIFY(!button(dialog, "nextButton")->isEnabled());
    QCOMPARE(label->text(), Messages::previewPageOf(3, 3));
    // A page number beyond the last is expected to leave the current page at 3 rather than move.
    dialog.showPage(99);
    QCOMPARE(dialog.currentPage(), 3);
    button(dialog, "firstButton")->click();
    QCOMPARE(dialog.currentPage(), 1);
}

void TestPrintPreview::zoom()
{
    const PageList source(makePages(1));
    PrintPreviewDialog dialog(source, {});
    // The dialog must be shown and exposed before measuring, because the pixmap size depends on
    // the viewport size, which is known only after layout.
    dialog.resize(800, 700);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    dialog.fitPage();
    auto *view = dialog.findChild<QLabel *>(QStringLiteral("pageView"));
    const int fitWidth = view->pixmap().width();
    QVERIFY(fitWidth > 100);
    // One zoom in and two zoom outs must end below the fit width; on failure the message prints
    // the current width, the fit width and the zoom factor.
    button(dialog, "zoomInButton")->click();
    QVERIFY(view->pixmap().width() > fitWidth);
    button(dialog, "zoomOutButton")->click();
    button(dialog, "zoomOutButton")->click();
    QVERIFY2(view->pixmap().width() < fitWidth, qPrintable(QStringLiteral("%1 %2 %3").arg(view->pixmap().width()).arg(fitWidth).arg(dialog.zoom())));
    // Fitting again must give exactly the first fit width, so fit is worked out from the viewport,
    // not stepped back from the zoom level.
    button(dialog, "fitButton")->click();
    QCOMPARE(view->pixmap().width(), fitWidth);
}

void TestPrintPreview::opensFittedToWidth_data()
{
    QTest::addColumn<QSize>("size");
    // An invalid QSize leaves the dialog at its own size; the second row forces a fixed 1024 by
    // 600 window.
    QTest::newRow("default size") << QSize();
    QTest::newRow("1024x600") << QSize(1024, 600);
}

void TestPrintPreview::opensFittedToWidth()
{
    QFETCH(QSize, size);
    const PageList source(makePages(2, Paper::letter()));
    PrintPreviewDialog dialog(source, {});
    if (size.isValid())
        dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // With no user action the dialog is expected to open in Fit::Width mode.
    QCOMPARE(dialog.fit(), PrintPreviewDialog::Fit::Width);
    auto *view = dialog.findChild<QLabel *>(QStringLiteral("pageView"));
    auto *scroll = dialog.findChild<QScrollArea *>();
    // With a 900-pixel viewport, room * 8 / 10 is 720, so the pixmap must be between 721 and 900
    // pixels wide.
    const int room = scroll->viewport()->width();
    // The page fills the width (less a margin and the scroll bar), not a corner.
    QVERIFY2(view->pixmap().width() > room * 8 / 10 && view->pixmap().width() <= room,
             qPrintable(QStringLiteral("%1 of %2").arg(view->pixmap().width()).arg(room)));
    button(dialog, "fitButton")->click();
    // After fitButton the whole page height must fit inside the viewport.
    QVERIFY(view->pixmap().height() <= scroll->viewport()->height());
    button(dialog, "fitWidthButton")->click();
    QCOMPARE(dialog.fit(), PrintPreviewDialog::Fit::Width);
}

void TestPrintPreview::savesPdf()
{
    // ScriptedPrompt records the messages instead of showing them, so prompt.messages can be
    // compared.
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const PageList source(makePages(2, Paper::shortForm()));
    PrintPreviewDialog dialog(source, {});
    // The chooser returns a path with no extension; the dialog is expected to add ".pdf" and write
    // out.pdf.
    dialog.setPdfPathChooser([&](const QString &) { return dir.filePath(QStringLiteral("out")); });
    button(dialog, "pdfButton")->click();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
    // The user is told where the file went.
    QCOMPARE(prompt.messages, QStringList{Messages::pdfSaved(QDir::toNativeSeparators(dir.filePath(QStringLiteral("out.pdf"))))});

    prompt.clear();
    // A path in a directory that does not exist must yield pdfCannotWrite with the path exactly as
    // given.
    dialog.setPdfPathChooser([](const QString &) { return QStringLiteral("/nonexistent-dir/x.pdf"); });
    dialog.saveAsPdf();
    QCOMPARE(prompt.messages, QStringList{Messages::pdfCannotWrite(QStringLiteral("/nonexistent-dir/x.pdf"))});

    prompt.clear();
    // An empty path acts as a cancel: nothing is written and no message appears.
    dialog.setPdfPathChooser([](const QString &) { return QString(); });
    dialog.saveAsPdf();
    QVERIFY(prompt.messages.isEmpty());
}

void TestPrintPreview::pdfProposal_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("proposed");
    // The first row proposes the fileName option; the second, with an empty fileName, falls back
    // to the title with its leading blank dropped; the third turns slash and colon into hyphens.
    QTest::newRow("document number") << QStringLiteral("ใบกำกับภาษี IV01-2-000015") << "IV01-2-000015" << "IV01-2-000015.pdf";
    QTest::newRow("no number: the title") << QStringLiteral(" พิมพ์ Barcode") << "" << QStringLiteral("พิมพ์ Barcode.pdf");
    QTest::newRow("slashes made safe") << "x" << "AB/12:3" << "AB-12-3.pdf";
}

void TestPrintPreview::pdfProposal()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QFETCH(QString, proposed);
    const PageList source(makePages(1));
    PrintPreviewDialog::Options options;
    options.title = title;
    options.fileName = fileName;
    PrintPreviewDialog dialog(source, options);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool hasDocuments = !documents.isEmpty() && QFileInfo(documents).isDir();
    // The proposal goes in the writable Documents location when that exists as a directory,
    // otherwise in the home directory.
    QCOMPARE(dialog.proposedPdfPath(), QDir(hasDocuments ? documents : QDir::homePath()).filePath(proposed));
    QString asked;
    // The chooser records the path it is offered and returns empty to cancel, so nothing is
    // written but the offered path can be checked against proposedPdfPath.
    dialog.setPdfPathChooser([&](const QString &p) {
        asked = p;
        return QString();
    });
    dialog.saveAsPdf();
    QCOMPARE(asked, dialog.proposedPdfPath());
}

void TestPrintPreview::producerRunsAgainForPdf()
{
    ScriptedPrompt prompt;
    int runs = 0;
    // Each run of the producer increments runs and pushes four pages into the sink.
    const PageProducer source([&runs](PageSink &sink) {
        ++runs;
        for (Page &p : makePages(4))
            sink.addPage(std::move(p));
    });
    QTemporaryDir dir;
    PrintPreviewDialog dialog(source, {});
    // Building the dialog runs the producer once, for the preview.
    QCOMPARE(runs, 1);
    QCOMPARE(dialog.pageCount(), 4);
    dialog.setPdfPathChooser([&](const QString &) { return dir.filePath(QStringLiteral("again.pdf")); });
    dialog.saveAsPdf();
    // Saving runs the producer a second time instead of reusing the preview's pages; the 1000-byte
    // floor checks that page content was written.
    QCOMPARE(runs, 2);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("again.pdf"))).size() > 1000);
}

void TestPrintPreview::printsToPdfPrinter()
{
    QTemporaryDir dir;
    // A QPrinter set to PDF output writes a file, so printPages can be run without a physical
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    const PageList source(makePages(2, Paper::a4()));
    QString error;
    QVERIFY2(printPages(printer, source, &error), qPrintable(error));
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 1000);

    const PageList none;
    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
    // With no pages printPages returns false and reports Messages::noPages() through error.
    QVERIFY(!printPages(other, none, &error));
    QCOMPARE(error, Messages::noPages());
}

void TestPrintPreview::emptySource()
{
    const PageList none;
    PrintPreviewDialog dialog(none, {});
    QCOMPARE(dialog.pageCount(), 0);
    // With zero pages printing and PDF saving are disabled and the label reads page 0 of 0.
    QVERIFY(!button(dialog, "printButton")->isEnabled());
    QVERIFY(!button(dialog, "pdfButton")->isEnabled());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("pageLabel"))->text(), Messages::previewPageOf(0, 0));
}

void TestPrintPreview::stoppedLayoutKeepsItsPages()
{
    ScriptedPrompt prompt;
    const PageProducer stopped([](PageSink &sink) {
        for (Page &p : makePages(2))
            sink.addPage(std::move(p));
        // Throwing LayoutCancelled after two pages stops the layout; the dialog is expected to
        // keep those two pages, show no message and still allow printing.
        throw LayoutCancelled();
    });
    PrintPreviewDialog dialog(stopped, {});
    QCOMPARE(dialog.pageCount(), 2);
    QVERIFY(prompt.messages.isEmpty());
    QVERIFY(button(dialog, "printButton")->isEnabled());
}

void TestPrintPreview::longReportShowsItsFirstPages()
{
    ScriptedPrompt prompt;
    int produced = 0;
    const PageProducer five([&produced](PageSink &sink) {
        for (Page &p : makePages(5)) {
            sink.addPage(std::move(p));
            ++produced;
        }
    });
    PrintPreviewDialog::Options options;
    // keepPages caps the preview at 3 pages even though the producer could make 5.
    options.keepPages = 3;
    PrintPreviewDialog dialog(five, options);
    // The dialog holds 3 pages, marks itself shortened and shows the shortened notice with that
    // count.
    QCOMPARE(dialog.pageCount(), 3);
    QVERIFY(dialog.shortened());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("shortenedNotice"))->text(), Messages::previewShortened(3));
    QCOMPARE(produced, 3); // the layout stopped at the first page beyond

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.pdf"));
    dialog.setPdfPathChooser([&](const QString &) { return path; });
    dialog.saveAsPdf();
    // The PDF export reruns the producer with no cap: 3 pages counted during the preview plus all
    // 5 now gives 8.
    QCOMPARE(produced, 8);
    QVERIFY(QFileInfo(path).size() > 0);
}

// QTEST_MAIN creates a QApplication, which these widget tests need.
QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
