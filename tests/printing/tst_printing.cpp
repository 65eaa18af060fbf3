/*
 * Drives the printing layer end to end through QTest: paper sizes, clamped printer offsets and
 * margins, and the banded report engine that flows header, detail, group, summary and footer bands
 * onto pages and label columns. It also covers Thai word wrapping, barcode and PromptPay encoding,
 * PDF output, and the mapping of shaped Thai glyphs back to text. Most report tests build a
 * ReportLayout, feed bands into a BandedReport whose pages land in a PageCollector, call finish,
 * then measure the collected text boxes in millimetres. The barcode, PromptPay and PDF tests
 * render images or write files and check them with external command-line tools, so those tools and
 * the expected fonts must be installed.
 */
#include "common/externaltool.h"
#include "printing/bandedreport.h"
#include "printing/barcode.h"
#include "printing/fonts.h"
#include "printing/messages.h"
#include "printing/page.h"
#include "printing/pdfsink.h"
#include "printing/pdftextlayer.h"
#include "printing/promptpayblock.h"
#include "printing/renderer.h"
#include "printing/textlayout.h"
#include "text/messages.h"
#include "text/promptpay.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

using namespace Printing;

namespace {

// Tolerance in millimetres for positions that come out of sums of fractional band heights.
constexpr double eps = 1e-6;

// The single text box starts at the band's origin and is as tall as the band, so the box's bottom
// marks where the band ends on the page.
Band textBand(double height, const QString &text, double width = 100)
{
    Band b(height);
    b.addText(QRectF(0, 0, width, height), text);
    return b;
}

// Letter paper is 279.4 mm tall, so 10 mm margins leave 259.4 mm of content. With the default 20
// mm header and 10 mm footer, the detail flow has 229.4 mm per page, the figure most tests below
// derive their page counts from.
ReportLayout plainLayout(double headerHeight = 20, double footerHeight = 10)
{
    ReportLayout layout;
    layout.setup.paper = Paper::letter();
    layout.setup.margins = Margins{10, 10, 10, 10};
    // The height is captured by value so the lambda stays valid after this function returns and
    // the layout is copied.
    layout.pageHeader = [headerHeight](const BandContext &) { return textBand(headerHeight, QStringLiteral("หัวรายงาน")); };
    layout.pageFooter = [footerHeight](const BandContext &c) {
        // The page number comes from each page's context, so every footer is distinct and the
        // tests use it to find a given page's footer.
        return textBand(footerHeight, QStringLiteral("หน้า %1").arg(c.pageNumber));
    };
    return layout;
}

// Detail rows of a given height, each printing "row N".
QList<Page> runRows(const ReportLayout &layout, const QList<double> &heights)
{
    PageCollector sink;
    BandedReport report(layout, sink);
    for (int i = 0; i < heights.size(); ++i)
        report.addDetail(textBand(heights.at(i), QStringLiteral("row %1").arg(i + 1)));
    // finish runs before the pages are copied out; emptyReportHasOnePage shows that a page can
    // appear as late as finish.
    report.finish();
    return sink.pages;
}

// Which page holds a text, 0 when none.
int pageOf(const QList<Page> &pages, const QString &text)
{
    // Page numbers start at 1, which leaves 0 free to mean "not found"; the first page holding the
    // text wins.
    for (const Page &p : pages) {
        if (p.hasText(text))
            return p.number;
    }
    return 0;
}

// pdftotext puts line breaks between the texts of a page.
QString withoutSpace(QString s)
{
    // Every whitespace character is removed, not just line breaks, so a Thai phrase can be
    // compared whole even when the PDF text layer splits it.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Returns the cumulative end offset of each word in the joined string; for the words "ab" and "c"
// the result is 2 and 3. A wrap break is allowed only at one of these offsets.
QList<qsizetype> wordEnds(const QStringList &words)
{
    QList<qsizetype> ends;
    qsizetype at = 0;
    for (const QString &w : words) {
        at += w.size();
        ends.append(at);
    }
    return ends;
}

} // namespace

// Each private slot is one QTest case; a slot with a _data partner runs once per row that the
// partner adds with QTest::newRow, and reads that row's columns with QFETCH.
class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paperSizes_data();
    void paperSizes();
    void offsetsAreClamped_data();
    void offsetsAreClamped();
    void marginsNeverNegative_data();
    void marginsNeverNegative();
    void offsetsMoveEverything_data();
    void offsetsMoveEverything();
    void bandsRepeatOnEveryPage_data();
    void bandsRepeatOnEveryPage();
    void groupFooterFollowsItsGroup();
    void repeatedGroupHeader();
    void groupHeaderKeepsWithFirstRow_data();
    void groupHeaderKeepsWithFirstRow();
    void rowTallerThanSpaceLeftMovesOn_data();
    void rowTallerThanSpaceLeftMovesOn();
    void lineNumbersRunOn();
    void labelColumns_data();
    void labelColumns();
    void summaryAndOutsideTotals();
    void emptyReportHasOnePage();
    void fontsAreTlwg_data();
    void fontsAreTlwg();
    void thaiWrapsAtWordBoundaries_data();
    void thaiWrapsAtWordBoundaries();
    void longWordBreaksBetweenClusters();
    void barcodeProblems_data();
    void barcodeProblems();
    void barcodeEncodes_data();
    void barcodeEncodes();
    void refusedBarcodeIsNotPlaced();
    void barcodeDecodesBack_data();
    void barcodeDecodesBack();
    void promptPayDecodesBack_data();
    void promptPayDecodesBack();
    void promptPayNotPrinted_data();
    void promptPayNotPrinted();
    void pdfPerPaper_data();
    void pdfPerPaper();
    void glyphTextForReaders_data();
    void glyphTextForReaders();
    void pdfUnwritable();
};

void TestPrinting::paperSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSizeF>("mm");
    QTest::addColumn<QSizeF>("points");

    QTest::newRow("letter") << int(Paper::Kind::Letter) << QSizeF(215.9, 279.4) << QSizeF(612, 792);
    QTest::newRow("a4") << int(Paper::Kind::A4) << QSizeF(210, 297) << QSizeF(595, 842);
    QTest::newRow("short form stays 8.5 x 5.5 portrait") << int(Paper::Kind::ShortForm)
                                                         << QSizeF(215.9, 139.7) << QSizeF(612, 396);
}

// Checks the size three ways: the Paper's own millimetres exactly, the QPageSize in millimetres
// within 0.2 mm, and the QPageSize in whole points.
void TestPrinting::paperSizes()
{
    QFETCH(int, kind);
    QFETCH(QSizeF, mm);
    QFETCH(QSizeF, points);
    const Paper paper = kind == int(Paper::Kind::Letter) ? Paper::letter()
                      : kind == int(Paper::Kind::A4)     ? Paper::a4()
                                                         : Paper::shortForm();
    QCOMPARE(paper.sizeMm(), mm);
    const QSizeF fromPageSize = paper.pageSize().size(QPageSize::Millimeter);
    QVERIFY(qAbs(fromPageSize.width() - mm.width()) < 0.2);
    QVERIFY(qAbs(fromPageSize.height() - mm.height()) < 0.2);
    // QPageSize::sizePoints returns whole points, so A4 is expected here as 595 by 842, while
    // pdfPerPaper reads 595.276 by 841.89 from the PDF.
    QCOMPARE(QSizeF(paper.pageSize().sizePoints()), points);
    // Qt's Statement size is 5.5 by 8.5 inches, the same sheet stood on end; the short form, which
    // is wider than it is tall, must not resolve to that id.
    QVERIFY(paper.pageSize().id() != QPageSize::Statement);
}

// Rows cover both clamp ranges: top offsets are held to 0..50 mm and left offsets to 0..30 mm, and
// the limits themselves are kept as given.
void TestPrinting::offsetsAreClamped_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("expectedTop");
    QTest::addColumn<double>("expectedLeft");

    QTest::newRow("inside the ranges") << 5.0 << 3.0 << 5.0 << 3.0;
    QTest::newRow("negative becomes zero") << -4.0 << -1.0 << 0.0 << 0.0;
    QTest::newRow("top above 50 mm") << 80.0 << 10.0 << 50.0 << 10.0;
    QTest::newRow("left above 30 mm") << 10.0 << 31.5 << 10.0 << 30.0;
    QTest::newRow("the limits themselves") << 50.0 << 30.0 << 50.0 << 30.0;
}

void TestPrinting::offsetsAreClamped()
{
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(double, expectedTop);
    QFETCH(double, expectedLeft);
    // A top of 80 becomes 50 and a left of 31.5 becomes 30, while -4 and -1 both become 0.
    const PageOffsets o = PageOffsets::clamped(top, left);
    QCOMPARE(o.top, expectedTop);
    QCOMPARE(o.left, expectedLeft);

    // A setup given raw values clamps them too.
    PageSetup setup;
    // Raw, unclamped values are assigned straight to the setup, so contentRect must clamp them
    // itself. With the default margins, the content's top-left corner lands exactly on the clamped
    // offsets: x from left and y from top.
    setup.offsets = PageOffsets{top, left};
    QCOMPARE(setup.contentRect().topLeft(), QPointF(expectedLeft, expectedTop));
}

// The printer's top offset moves the content down by taking space from the bottom margin. The
// content height therefore stays the same until the bottom margin runs out.
void TestPrinting::marginsNeverNegative_data()
{
    QTest::addColumn<double>("prnTop");
    QTest::addColumn<double>("designBottom");
    QTest::addColumn<double>("expectedTop");
    QTest::addColumn<double>("expectedBottom");

    // With a design bottom of 12.5 and an offset of 5, the bottom becomes 12.5 - 5 = 7.5. An
    // offset of 20 would give -7.5, which is floored at 0, while the top still takes the full 20.
    QTest::newRow("offset 5 leaves 7.5 at the bottom") << 5.0 << 12.5 << 5.0 << 7.5;
    QTest::newRow("offset 0 keeps the design bottom") << 0.0 << 12.5 << 0.0 << 12.5;
    QTest::newRow("offset beyond the bottom margin gives zero") << 20.0 << 12.5 << 20.0 << 0.0;
    QTest::newRow("negative design margin gives zero") << 0.0 << -3.0 << 0.0 << 0.0;
}

void TestPrinting::marginsNeverNegative()
{
    QFETCH(double, prnTop);
    QFETCH(double, designBottom);
    QFETCH(double, expectedTop);
    QFETCH(double, expectedBottom);
    PageSetup setup;
    setup.paper = Paper::letter();
    // The first margin is the top and the fourth is the bottom. The top of -2 is floored to 0
    // before the offset is added, so the effective top equals the offset alone.
    setup.margins = Margins{-2, 0, 0, designBottom};
    setup.offsets = PageOffsets{prnTop, 0};
    const Margins m = setup.effectiveMargins();
    QCOMPARE(m.top, expectedTop);
    QCOMPARE(m.bottom, expectedBottom);
    QCOMPARE(m.left, 0.0);
    QVERIFY(m.right >= 0);
    // Letter is 279.4 mm tall, so with an effective bottom of 7.5 the content must end at 271.9
    // mm.
    QVERIFY(qAbs(setup.contentRect().bottom() - (279.4 - expectedBottom)) < eps);
}

// In the second row, 70 and 45 exceed the ranges, so the expected shift is the clamped 30 right
// and 50 down.
void TestPrinting::offsetsMoveEverything_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QPointF>("shift");

    QTest::newRow("5 down 3 right") << 5.0 << 3.0 << QPointF(3, 5);
    QTest::newRow("clamped to 50 down 30 right") << 70.0 << 45.0 << QPointF(30, 50);
}

void TestPrinting::offsetsMoveEverything()
{
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QPointF, shift);

    ReportLayout layout = plainLayout();
    // The fourth (bottom) margin of 60 exceeds the largest clamped top offset of 50, so the offset
    // never uses it all up. The flow height, and with it the page count and item order, therefore
    // stay identical between the two runs.
    layout.setup.margins = Margins{5, 5, 40, 60};
    layout.columnHeader = [](const BandContext &) {
        Band b(8);
        b.addFrame(QRectF(0, 0, 150, 8));
        b.addHorizontalLine(0, 150, 8, 0.3, LineStyle::Dotted);
        return b;
    };
    // Ten rows of 6 mm plus a column header with a frame and a dotted line give text, frame and
    // line items, so items of several kinds are checked for the shift.
    const QList<double> heights(10, 6.0);
    const QList<Page> plain = runRows(layout, heights);
    layout.setup.offsets = PageOffsets{top, left};
    const QList<Page> moved = runRows(layout, heights);

    // Items are paired index by index, which assumes the same input yields items in the same order
    // on both runs; only the first page is compared.
    QCOMPARE(moved.size(), plain.size());
    const Page &a = plain.first();
    const Page &b = moved.first();
    QCOMPARE(b.items.size(), a.items.size());
    for (int i = 0; i < a.items.size(); ++i) {
        const QRectF ra = boundsOf(a.items.at(i));
        const QRectF rb = boundsOf(b.items.at(i));
        // boundsOf gives an item's rectangle whatever its kind. Each corner must move by exactly
        // the shift: x by the left offset and y by the top offset.
        QCOMPARE(rb.topLeft(), ra.topLeft() + shift);
    }
}

// With the 20 mm header, 8 mm column header and 10 mm footer, 10 mm rows fit 22 to a page, so 120
// rows need 6 pages. 7.5 mm rows fit 29 to a page, so 77 rows need 3 pages, the last one partly
// filled.
void TestPrinting::bandsRepeatOnEveryPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("rowHeight");

    QTest::newRow("one page") << 5 << 10.0;
    QTest::newRow("many pages") << 120 << 10.0;
    QTest::newRow("rows of uneven pages") << 77 << 7.5;
}

void TestPrinting::bandsRepeatOnEveryPage()
{
    QFETCH(int, rows);
    QFETCH(double, rowHeight);
    ReportLayout layout = plainLayout(20, 10);
    layout.columnHeader = [](const BandContext &) { return textBand(8, QStringLiteral("รายการ")); };
    const QList<Page> pages = runRows(layout, QList<double>(rows, rowHeight));

    // Content is 259.4 mm: header 20, column header 8, footer 10 leave 221.4.
    const int perPage = int(221.4 / rowHeight);
    // This is ceiling division of rows by rows per page: (120 + 21) / 22 = 6 and (77 + 28) / 29 =
    // 3. The count holds only if rows are packed greedily and pages break for no other reason.
    QCOMPARE(pages.size(), (rows + perPage - 1) / perPage);
    for (const Page &p : pages) {
        QCOMPARE(p.textsWith(QStringLiteral("หัวรายงาน")).size(), 1);
        QCOMPARE(p.textsWith(QStringLiteral("รายการ")).size(), 1);
        const TextItem *footer = p.findText(QStringLiteral("หน้า %1").arg(p.number));
        QVERIFY(footer);
        // The footer is pinned to the bottom of the content area on every page rather than placed
        // straight under the last detail, and the header starts at the content top.
        QVERIFY(qAbs(footer->box.bottom() - p.content().bottom()) < eps);
        QCOMPARE(p.findText(QStringLiteral("หัวรายงาน"))->box.top(), p.content().top());
        // No detail reaches into the footer.
        for (const TextItem *t : p.texts()) {
            if (t->text.startsWith(QLatin1String("row ")))
                QVERIFY(t->box.bottom() <= footer->box.top() + eps);
        }
    }
    // Every row must be printed exactly once across all pages, with none lost or duplicated at a
    // page break.
    int seen = 0;
    for (const Page &p : pages) {
        for (const TextItem *t : p.texts())
            seen += t->text.startsWith(QLatin1String("row ")) ? 1 : 0;
    }
    QCOMPARE(seen, rows);
}

// Groups consecutive rows by document and adds their amounts into a sum shared by the detail and
// footer callbacks. Group A totals 1 + 2 + 3 = 6 and group B totals 10 + 20 = 30, and the footer
// texts must show these totals.
void TestPrinting::groupFooterFollowsItsGroup()
{
    struct Row
    {
        QString doc;
        double amount;
    };
    const QList<Row> rows{{"A", 1}, {"A", 2}, {"A", 3}, {"B", 10}, {"B", 20}};
    double sum = 0;
    RowBands<Row> bands;
    bands.groupKey = [](const Row &r) { return r.doc; };
    bands.groupHeader = [](const BandContext &c, const Row &) { return textBand(6, QStringLiteral("เอกสาร ") + c.groupKey); };
    // Returning a band means the row is printed. lineInGroup restarts at 1 in each group, giving
    // A-1 to A-3, then B-1 and B-2.
    bands.detail = [&sum](const BandContext &c, const Row &r) -> std::optional<Band> {
        sum += r.amount;
        return textBand(5, QStringLiteral("%1-%2").arg(c.groupKey).arg(c.lineInGroup));
    };
    // The footer gets the group's last row for its label and must reset the sum afterwards;
    // otherwise B's total would also include A's 6.
    bands.groupFooter = [&sum](const BandContext &c, const Row &last) {
        Band b = textBand(7, QStringLiteral("รวม %1 %2").arg(last.doc).arg(sum));
        sum = 0;
        return b;
    };
    PageCollector sink;
    BandedReport report(plainLayout(), sink);
    // The expected order shows that layoutRows calls the group header when the key changes, the
    // detail for each row, and the footer once a group ends.
    layoutRows(report, rows, bands);
    report.finish();

    QCOMPARE(sink.pages.size(), 1);
    const Page &p = sink.pages.first();
    // Strictly increasing tops prove the bands follow this order down the single page.
    const QStringList order{QStringLiteral("เอกสาร A"), "A-1", "A-2", "A-3", QStringLiteral("รวม A 6"),
                            QStringLiteral("เอกสาร B"), "B-1", "B-2", QStringLiteral("รวม B 30")};
    double y = -1;
    for (const QString &text : order) {
        const TextItem *t = p.findText(text);
        QVERIFY2(t, qPrintable(text));
        QVERIFY2(t->box.top() > y, qPrintable(text));
        y = t->box.top();
    }
    // The footer starts exactly where the last detail ends, and the next group header exactly
    // where that footer ends, so no gap is inserted between bands.
    QCOMPARE(p.findText(QStringLiteral("รวม A 6"))->box.top(), p.findText("A-3")->box.bottom());
    QCOMPARE(p.findText(QStringLiteral("เอกสาร B"))->box.top(), p.findText(QStringLiteral("รวม A 6"))->box.bottom());
}

// Sixty group rows of 10 mm span several pages, followed by sixty rows outside the group. With
// repeatGroupHeader set, the group header must appear once on each page that carries group rows
// and never on a page holding only later rows.
void TestPrinting::repeatedGroupHeader()
{
    ReportLayout layout = plainLayout();
    layout.repeatGroupHeader = true;
    PageCollector sink;
    BandedReport report(layout, sink);
    report.beginGroup(QStringLiteral("A"), [](const BandContext &) { return textBand(6, QStringLiteral("กลุ่ม A")); });
    for (int i = 0; i < 60; ++i)
        report.addDetail(textBand(10, QStringLiteral("row %1").arg(i + 1)));
    report.endGroup();
    for (int i = 0; i < 60; ++i)
        report.addDetail(textBand(10, QStringLiteral("after %1").arg(i + 1)));
    report.finish();

    // 120 rows of 10 mm, at about 22 a page, give at least 5 pages, so the check covers pages
    // inside, across and after the group.
    QVERIFY(sink.pages.size() >= 5);
    for (const Page &p : sink.pages) {
        const bool groupRows = p.findTextContaining(QStringLiteral("row ")) != nullptr;
        // A page that holds both the group's last rows and the first later rows still counts as a
        // group page and keeps one header.
        QCOMPARE(p.textsWith(QStringLiteral("กลุ่ม A")).size(), groupRows ? 1 : 0);
    }
}

// Each row places some earlier rows, then a group header and its first row, on a flow of 229.4 mm
// per page.
void TestPrinting::groupHeaderKeepsWithFirstRow_data()
{
    QTest::addColumn<QList<double>>("before");  // rows ahead of the group
    QTest::addColumn<double>("header");
    QTest::addColumn<double>("first");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("headerPage");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("headers");          // times the header is printed
    QTest::addColumn<int>("pages");

    // 229.4 mm of flow a page.
    QTest::newRow("header fits with its row") << QList<double>{200} << 10.0 << 19.4 << false << 1 << 1 << 1 << 2;
    // 200 + 10 + 19.4 = 229.4 fills page 1 exactly, so the header and first row stay there and
    // only the second row moves on. With 19.5 the pair needs 229.5 mm, so the header follows its
    // row to page 2 rather than sitting alone at the bottom. When repeating is on, the moved
    // header is still printed only once.
    QTest::newRow("header at page bottom moves") << QList<double>{200} << 10.0 << 19.5 << false << 2 << 2 << 1 << 2;
    QTest::newRow("moved header is not repeated") << QList<double>{200} << 10.0 << 19.5 << true << 2 << 2 << 1 << 2;
    // A 30 mm header and a 210 mm first row need 240 mm, more than a whole page's 229.4, so moving
    // the header would not help. It stays where it is and the first row goes to page 2, whether
    // the header follows 100 mm of rows or starts page 1.
    QTest::newRow("oversize group stays put") << QList<double>{100} << 30.0 << 210.0 << false << 1 << 2 << 1 << 2;
    QTest::newRow("oversize group at page top") << QList<double>{} << 30.0 << 210.0 << false << 1 << 2 << 1 << 2;
}

// The expected pages require the header's placement to be decided together with the first detail
// that follows beginGroup, not when beginGroup is called.
void TestPrinting::groupHeaderKeepsWithFirstRow()
{
    QFETCH(QList<double>, before);
    QFETCH(double, header);
    QFETCH(double, first);
    QFETCH(bool, repeat);
    QFETCH(int, headerPage);
    QFETCH(int, firstPage);
    QFETCH(int, headers);
    QFETCH(int, pages);
    ReportLayout layout = plainLayout(20, 10);
    layout.repeatGroupHeader = repeat;
    PageCollector sink;
    BandedReport report(layout, sink);
    for (int i = 0; i < before.size(); ++i)
        report.addDetail(textBand(before.at(i), QStringLiteral("row %1").arg(i + 1)));
    report.beginGroup(QStringLiteral("G"), [header](const BandContext &) { return textBand(header, QStringLiteral("กลุ่ม G")); });
    report.addDetail(textBand(first, QStringLiteral("first")));
    report.addDetail(textBand(5, QStringLiteral("second")));
    report.endGroup();
    report.finish();

    QCOMPARE(sink.pages.size(), pages);
    QCOMPARE(pageOf(sink.pages, QStringLiteral("กลุ่ม G")), headerPage);
    QCOMPARE(pageOf(sink.pages, QStringLiteral("first")), firstPage);
    int printed = 0;
    for (const Page &p : sink.pages)
        printed += int(p.textsWith(QStringLiteral("กลุ่ม G")).size());
    QCOMPARE(printed, headers);
    // headerPage is 1-based, hence the - 1 when indexing.
    const Page &hp = sink.pages.at(headerPage - 1);
    const TextItem *h = hp.findText(QStringLiteral("กลุ่ม G"));
    // When the header and the first row share a page, the row must start right at the header's
    // bottom.
    if (headerPage == firstPage)
        QCOMPARE(hp.findText(QStringLiteral("first"))->box.top(), h->box.bottom());
    // A header that moved starts its page's flow.
    if (headerPage > 1)
        QCOMPARE(h->box.top(), hp.content().top() + 20);
}

// Each row lists the detail heights and the page on which each detail must land.
void TestPrinting::rowTallerThanSpaceLeftMovesOn_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<int>>("pages");

    // 259.4 content - 20 header - 10 footer = 229.4 mm for the flow.
    QTest::newRow("last row just fits") << QList<double>{100, 100, 29.4} << QList<int>{1, 1, 1};
    // 100 + 100 + 29.4 = 229.4 fits exactly, but 29.5 does not. After a 200 mm row, a 40 mm row
    // moves to page 2 and the 5 mm row follows it there rather than filling page 1's remaining
    // 29.4 mm. A 300 mm row, taller than any page, moves to page 2 and is printed there anyway,
    // pushing the next row to page 3.
    QTest::newRow("row a little too tall moves") << QList<double>{100, 100, 29.5} << QList<int>{1, 1, 2};
    QTest::newRow("small rows after a moved row follow it") << QList<double>{200, 40, 5} << QList<int>{1, 2, 2};
    QTest::newRow("row taller than a whole page is still printed") << QList<double>{10, 300, 10} << QList<int>{1, 2, 3};
}

// Besides the page checks, each row that opens a page must sit right under the 20 mm page header.
void TestPrinting::rowTallerThanSpaceLeftMovesOn()
{
    QFETCH(QList<double>, heights);
    QFETCH(QList<int>, pages);
    const ReportLayout layout = plainLayout(20, 10);
    const QList<Page> out = runRows(layout, heights);
    for (int i = 0; i < heights.size(); ++i) {
        const QString text = QStringLiteral("row %1").arg(i + 1);
        QCOMPARE(pageOf(out, text), pages.at(i));
        // A row opens its page when it is the first row, or when its page differs from the
        // previous row's page.
        const bool firstOnPage = i == 0 || pages.at(i - 1) != pages.at(i);
        if (firstOnPage) {
            const Page &p = out.at(pages.at(i) - 1);
            QCOMPARE(p.findText(text)->box.top(), p.content().top() + 20);
        }
    }
}

// Rows whose callback returns no band are skipped without taking a line number, so the numbers the
// rows print run on without gaps.
void TestPrinting::lineNumbersRunOn()
{
    PageCollector sink;
    ReportLayout layout = plainLayout();
    // A page's footer knows the last row printed on it, not the row that
    // moved on to the next page.
    layout.pageFooter = [](const BandContext &c) { return textBand(10, QStringLiteral("ถึงรายการ %1").arg(c.lineNumber)); };
    BandedReport report(layout, sink);
    int leftOut = 0;
    for (int i = 1; i <= 100; ++i) {
        // addDetail with a callback reports whether a band was printed. Every seventh item returns
        // nullopt, so 14 of the 100 (7 through 98) are left out and 86 numbered rows remain.
        const bool printed = report.addDetail([i](const BandContext &c) -> std::optional<Band> {
            if (i % 7 == 0)
                return std::nullopt;
            return textBand(9, QStringLiteral("%1. item %2 p%3").arg(c.lineNumber).arg(i).arg(c.pageNumber));
        });
        leftOut += printed ? 0 : 1;
    }
    report.finish();
    // lineNumber counts only printed rows, so it ends at 86, not 100.
    QCOMPARE(leftOut, 14);
    QCOMPARE(report.lineNumber(), 86);
    QVERIFY(sink.pages.size() >= 3);

    // expected is the next line number due. It carries across pages, so each page must continue
    // where the previous one stopped.
    int expected = 1;
    for (const Page &p : sink.pages) {
        QList<const TextItem *> rows;
        for (const TextItem *t : p.texts()) {
            if (t->text.contains(QLatin1String(". item ")))
                rows.append(t);
        }
        for (const TextItem *t : rows) {
            QVERIFY2(t->text.startsWith(QStringLiteral("%1. ").arg(expected)), qPrintable(t->text));
            // No skipped item may appear; the trailing space in the pattern keeps 7 from matching
            // printed items such as 71.
            QVERIFY(!t->text.contains(QRegularExpression(QStringLiteral("item (7|14|21|28|35|42|49|56|63|70|77|84|91|98) "))));
            ++expected;
        }
        // expected - 1 is the number of the page's last printed row, and the footer must show
        // exactly that.
        QVERIFY(p.hasText(QStringLiteral("ถึงรายการ %1").arg(expected - 1)));
    }
    // 86 rows numbered 1 to 86 leave expected at 87.
    QCOMPARE(expected, 87);
}

// Each row gives the fill order and the expected (column, row) cell of labels 1 to 5.
void TestPrinting::labelColumns_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<QList<QPoint>>("cells"); // (column, row) of labels 1..5

    QTest::newRow("two across fill left then right")
        << int(ColumnFill::AcrossFirst) << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    QTest::newRow("two columns fill downwards")
        << int(ColumnFill::DownFirst) << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
}

// A4 is 210 mm wide, so 10 mm margins leave 190 mm and two columns with a 10 mm gap are (190 - 10)
// / 2 = 90 mm each; column 1 starts at 10 + 100 = 110. With no page header or footer there are 297
// - 20 = 277 mm down, room for three 80 mm labels (240 mm) but not four.
void TestPrinting::labelColumns()
{
    QFETCH(int, fill);
    QFETCH(QList<QPoint>, cells);
    ReportLayout layout;
    layout.setup.paper = Paper::a4();
    layout.setup.margins = Margins{10, 10, 10, 10};
    layout.columns = 2;
    layout.columnGap = 10;
    layout.fill = ColumnFill(fill);
    // Three labels of 80 mm fit down a column of 277 mm.
    PageCollector sink;
    BandedReport report(layout, sink);
    // columnWidth is available right after construction, derived from the layout alone.
    QCOMPARE(report.columnWidth(), 90.0);
    for (int i = 1; i <= 5; ++i)
        report.addDetail(textBand(80, QStringLiteral("label %1").arg(i), 90));
    // addBand places a band across the full content width instead of in a column.
    report.addBand(textBand(10, QStringLiteral("ท้าย")));
    report.finish();

    QCOMPARE(sink.pages.size(), 1);
    const Page &p = sink.pages.first();
    for (int i = 1; i <= 5; ++i) {
        const TextItem *t = p.findText(QStringLiteral("label %1").arg(i));
        QVERIFY(t);
        const QPoint cell = cells.at(i - 1);
        // Cell (c, r) sits at x = 10 + 100c and y = 10 + 80r. Across-first puts label 5 at (0, 2);
        // down-first puts labels 4 and 5 in column 1.
        QCOMPARE(t->box.topLeft(), QPointF(10 + cell.x() * 100, 10 + cell.y() * 80));
    }
    // A full-width band comes under the tallest column.
    QCOMPARE(p.findText(QStringLiteral("ท้าย"))->box.topLeft(), QPointF(10, 250));
}

// Shows that a value set from outside the rows reaches every page's footer, and that the print
// time given to the report reaches every header.
void TestPrinting::summaryAndOutsideTotals()
{
    ReportLayout layout = plainLayout();
    layout.pageFooter = [](const BandContext &c) {
        return textBand(10, QStringLiteral("รวมเงินทั้งสิ้น %1").arg(c.value(QStringLiteral("total")).toString()));
    };
    layout.pageHeader = [](const BandContext &c) {
        return textBand(10, c.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    };
    const QDateTime printedAt(QDate(2024, 3, 9), QTime(14, 5));
    PageCollector sink;
    // Passing printedAt in fixes the time the header prints, so the expected header text can be
    // compared exactly.
    BandedReport report(layout, sink, printedAt);
    // The value is set before any row, so even page 1's footer sees it.
    report.setValue(QStringLiteral("total"), QStringLiteral("1,250.50"));
    for (int i = 0; i < 50; ++i)
        report.addDetail(textBand(10, QStringLiteral("row %1").arg(i + 1)));
    report.addSummary([](const BandContext &c) { return textBand(10, QStringLiteral("สรุป %1 รายการ").arg(c.lineNumber)); });
    report.finish();

    // The 10 mm header and 10 mm footer leave 239.4 mm, which holds 23 rows of 10 mm. The pages
    // carry rows 1-23, 24-46 and 47-50, and the summary fits after the last four rows on page 3.
    QCOMPARE(sink.pages.size(), 3);
    for (const Page &p : sink.pages) {
        QVERIFY(p.hasText(QStringLiteral("รวมเงินทั้งสิ้น 1,250.50")));
        QVERIFY(p.hasText(QStringLiteral("09/03/2024 14:05")));
    }
    // The summary's context holds the last line number, 50.
    QCOMPARE(pageOf(sink.pages, QStringLiteral("สรุป 50 รายการ")), 3);
    QCOMPARE(report.pagesDone(), 3);
}

// With no rows, finish must still emit one page with its header and footer, and a second finish
// must add nothing.
void TestPrinting::emptyReportHasOnePage()
{
    PageCollector sink;
    BandedReport report(plainLayout(), sink);
    report.finish();
    report.finish();
    QCOMPARE(sink.pages.size(), 1);
    QVERIFY(sink.pages.first().hasText(QStringLiteral("หน้า 1")));
}

// Each role's default family comes from bodyFamily and headingFamily.
void TestPrinting::fontsAreTlwg_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("family");

    QTest::newRow("body") << int(FontRole::Body) << bodyFamily();
    QTest::newRow("heading") << int(FontRole::Heading) << headingFamily();
}

void TestPrinting::fontsAreTlwg()
{
    QFETCH(int, role);
    QFETCH(QString, family);
    Font f;
    f.role = FontRole(role);
    // QFontInfo reports the family the font database actually resolved, so the check fails if the
    // family is missing and Qt substitutes another.
    QCOMPARE(QFontInfo(toQFont(f)).family(), family);
    // An explicit family overrides the one chosen by the role.
    f.family = QStringLiteral("Norasi");
    QCOMPARE(QFontInfo(toQFont(f)).family(), QStringLiteral("Norasi"));
}

// Words are joined with no separator, as Thai is written, so the word list itself marks where
// breaks are allowed. In the mixed row, spaces are words of their own.
void TestPrinting::thaiWrapsAtWordBoundaries_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<double>("width");

    const QStringList sentence{QStringLiteral("ผู้ใหญ่"), QStringLiteral("ที่"), QStringLiteral("บ้าน"),
                               QStringLiteral("นั้น"), QStringLiteral("ชำระ"), QStringLiteral("หนี้"),
                               QStringLiteral("ค่า"), QStringLiteral("น้ำ"), QStringLiteral("ประปา"),
                               QStringLiteral("เรียบร้อย"), QStringLiteral("แล้ว")};
    QTest::newRow("narrow column") << sentence << 20.0;
    QTest::newRow("wider column") << sentence << 45.0;
    QTest::newRow("thai with latin and spaces")
        << QStringList{QStringLiteral("สินค้า"), QStringLiteral(" "), QStringLiteral("Model"), QStringLiteral(" "),
                       QStringLiteral("X-200"), QStringLiteral(" "), QStringLiteral("รับ"), QStringLiteral("ประกัน"), QStringLiteral("หนึ่ง"),
                       QStringLiteral("ปี")}
        << 25.0;
}

// Wraps the text and checks four things: each line fits the width, each break but the last falls
// at a word end, nothing but spaces is lost, and the height function agrees with the line count.
void TestPrinting::thaiWrapsAtWordBoundaries()
{
    QFETCH(QStringList, words);
    QFETCH(double, width);
    // The joined text has no spaces between Thai words, so the wrapper has to find the word
    // boundaries by itself.
    const QString text = words.join(QString());
    const Font font = Font::body(12);
    const QStringList lines = wrapText(text, font, width);
    QVERIFY(lines.size() > 1);

    const QList<qsizetype> ends = wordEnds(words);
    // at tracks the end of the previous line in the text; indexOf from there finds the next line
    // even when dropped trailing spaces leave a gap.
    qsizetype at = 0;
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        QVERIFY2(textWidthMm(line, font) <= width + eps, qPrintable(line));
        // Only trailing spaces are dropped at a break.
        at = text.indexOf(line, at);
        QVERIFY(at >= 0);
        at += line.size();
        if (i + 1 < lines.size())
            QVERIFY2(ends.contains(at), qPrintable(QStringLiteral("break inside a word after: ") + line));
        joined += line;
    }
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    joined.remove(QLatin1Char(' '));
    QCOMPARE(joined, compact);
    // The height must equal the number of lines times one line height; for example, 4 lines at a 6
    // mm line height would give 24 mm.
    QCOMPARE(wrappedHeightMm(text, font, width), lines.size() * lineHeightMm(font));
}

// Breaks a run too long for 15 mm lines. The lines must rejoin to the exact input, so no character
// is dropped or added, and no line may begin with a non-spacing mark.
void TestPrinting::longWordBreaksBetweenClusters()
{
    const QString word = QStringLiteral("ที่นั้นหนี้น้ำผู้ใหญ่").repeated(4);
    const Font font = Font::body(12);
    const QStringList lines = wrapText(word, font, 15);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.join(QString()), word);
    for (const QString &line : lines) {
        QVERIFY(textWidthMm(line, font) <= 15 + eps);
        // A line never starts with a combining mark torn from its consonant.
        QVERIFY(line.at(0).category() != QChar::Mark_NonSpacing);
    }
    // An explicit newline forces a break even though the whole text fits in 200 mm, and the
    // newline itself is kept in neither line.
    QCOMPARE(wrapText(QStringLiteral("บรรทัดแรก\nบรรทัดสอง"), font, 200),
             (QStringList{QStringLiteral("บรรทัดแรก"), QStringLiteral("บรรทัดสอง")}));
}

// Each row pairs input data with the message barcodeProblem must return, or an empty string when
// the data is acceptable.
void TestPrinting::barcodeProblems_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("problem");

    const int c39 = int(Symbology::Code39);
    const int ean = int(Symbology::Ean13);
    QTest::newRow("code 39 letters and digits") << c39 << "ABC-123" << QString();
    QTest::newRow("code 39 lower case is upper-cased") << c39 << "ab12" << QString();
    QTest::newRow("code 39 all its symbols") << c39 << "A B.$/+%-9" << QString();
    QTest::newRow("code 39 refuses thai") << c39 << QStringLiteral("สินค้า01") << Messages::code39BadCharacters();
    QTest::newRow("code 39 refuses a star") << c39 << "A*B" << Messages::code39BadCharacters();
    // Whitespace-only data counts as empty, although a space inside the data is a valid Code 39
    // symbol.
    QTest::newRow("code 39 refuses nothing") << c39 << "  " << Messages::barcodeEmpty();
    // 81 letters exceed the Code 39 length limit even though each character is valid.
    QTest::newRow("code 39 too long") << c39 << QString(81, QLatin1Char('A')) << Messages::code39TooLong();
    QTest::newRow("ean 13 right check digit") << ean << "4006381333931" << QString();
    // Only the last digit differs from the accepted code above; the message is built with 1, which
    // is the accepted code's last digit.
    QTest::newRow("ean 13 wrong check digit") << ean << "4006381333932" << Messages::ean13WrongCheckDigit(1);
    // Too few digits and a letter among them both give the same message.
    QTest::newRow("ean 13 twelve digits") << ean << "400638133393" << Messages::ean13NotThirteenDigits();
    QTest::newRow("ean 13 with a letter") << ean << "400638133393A" << Messages::ean13NotThirteenDigits();
    QTest::newRow("ean 13 empty") << ean << "" << Messages::barcodeEmpty();
}

// barcodeProblem and encodeBarcode must agree: a problem makes the result not ok and becomes its
// error, and no problem leaves the error empty.
void TestPrinting::barcodeProblems()
{
    QFETCH(int, symbology);
    QFETCH(QString, data);
    QFETCH(QString, problem);
    const auto found = barcodeProblem(Symbology(symbology), data);
    QCOMPARE(found.value_or(QString()), problem);
    const BarcodeResult r = encodeBarcode(Symbology(symbology), data, true);
    QCOMPARE(r.ok(), problem.isEmpty());
    QCOMPARE(r.error, problem);
}

void TestPrinting::barcodeEncodes_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<QString>("humanText");

    // Mod 43: A10 B11 C12 -36 1 2 3 sum 75, 75 mod 43 = 32 = W.
    QTest::newRow("code 39 adds start, stop and check") << int(Symbology::Code39) << "abc-123" << true << "*ABC-123W*";
    // The human text keeps the start and stop stars and the check character even when no text is
    // printed under the bars.
    QTest::newRow("code 39 without text") << int(Symbology::Code39) << "ABC-123" << false << "*ABC-123W*";
    QTest::newRow("ean 13 with digits") << int(Symbology::Ean13) << "4006381333931" << true << "4006381333931";
}

// Data is compared upper-cased because lower-case Code 39 input is stored upper-cased; EAN digits
// are unchanged by toUpper.
void TestPrinting::barcodeEncodes()
{
    QFETCH(int, symbology);
    QFETCH(QString, data);
    QFETCH(bool, withText);
    QFETCH(QString, humanText);
    const BarcodeResult r = encodeBarcode(Symbology(symbology), data, withText);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.symbol->humanText, humanText);
    QCOMPARE(r.symbol->data, data.toUpper());
    QVERIFY(r.symbol->bars.size() > 20);
    // Labels are present only when text under the bars is asked for.
    QCOMPARE(r.symbol->labels.isEmpty(), !withText);
    QVERIFY(r.symbol->size.width() > 0 && r.symbol->size.height() > 0);
}

// addBarcode returns an error message when the data is refused and nothing when it succeeds, so a
// refused code leaves the page without a barcode item.
void TestPrinting::refusedBarcodeIsNotPlaced()
{
    Page page;
    const auto error = page.addBarcode(QRectF(10, 10, 50, 15), Symbology::Code39, QStringLiteral("รหัส"), false);
    QCOMPARE(error.value_or(QString()), Messages::code39BadCharacters());
    QCOMPARE(page.count<BarcodeItem>(), 0);
    // The negation checks for success, meaning no error was returned.
    QVERIFY(!page.addBarcode(QRectF(10, 10, 50, 15), Symbology::Code39, QStringLiteral("P001"), false));
    QCOMPARE(page.count<BarcodeItem>(), 1);
    QCOMPARE(page.all<BarcodeItem>().first()->data(), QStringLiteral("P001"));
}

void TestPrinting::barcodeDecodesBack_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<QString>("decoded");

    // Label sizes of the barcode sheets; the reader gives Code 39's check character back.
    QTest::newRow("code 39 label") << int(Symbology::Code39) << "P0012-A" << QSizeF(58.7, 13.8) << false
                                   << "CODE-39:P0012-AV";
    // The reader appends Code 39's mod 43 check character. For P0012-A the sum is 25 + 0 + 0 + 1 +
    // 2 + 36 + 10 = 74, and 74 mod 43 = 31 = V. For 8850999 the digits sum to 48, and 48 mod 43 =
    // 5.
    QTest::newRow("code 39 with text") << int(Symbology::Code39) << "8850999" << QSizeF(58.7, 13.8) << true
                                       << "CODE-39:88509995";
    QTest::newRow("ean 13 label") << int(Symbology::Ean13) << "8851234567898" << QSizeF(29.9, 15.1) << true
                                  << "EAN-13:8851234567898";
    QTest::newRow("ean 13 without digits") << int(Symbology::Ean13) << "4006381333931" << QSizeF(29.9, 15.1) << false
                                           << "EAN-13:4006381333931";
}

// Places the barcode on a short-form page, renders it at 300 dpi to a PNG in a temporary
// directory, and decodes it with zbarimg, whose quiet output is the symbology name, a colon and
// the data. This checks that the bars survive rendering.
void TestPrinting::barcodeDecodesBack()
{
    QFETCH(int, symbology);
    QFETCH(QString, data);
    QFETCH(QSizeF, size);
    QFETCH(bool, withText);
    QFETCH(QString, decoded);

    // The empty braces give default margins and offsets.
    Page page(PageSetup{Paper::shortForm(), {}, {}});
    QVERIFY(!page.addBarcode(QRectF(QPointF(20, 20), size), Symbology(symbology), data, withText));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("barcode.png"));
    QVERIFY(renderPageImage(page, 300).save(png));
    // runTool runs the named external program with these arguments and returns its output;
    // trimming removes the trailing newline.
    const QString out = runTool("zbarimg", {QStringLiteral("-q"), png}).trimmed();
    QCOMPARE(out, decoded);
}

// Rows vary the kind of id, the printed side of the code in mm, the render resolution and the
// amount. The amount line is expected with grouped thousands and two decimals.
void TestPrinting::promptPayDecodesBack_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("amountLine");

    QTest::newRow("mobile, billing-note size") << "0812345678" << "1250.5" << 26.0 << 300 << "1,250.50 บาท";
    QTest::newRow("tax id, half-page size") << "0105536000313" << "5392.8" << 20.0 << 300 << "5,392.80 บาท";
    QTest::newRow("large amount at screen resolution") << "0812345678" << "1234567.89" << 26.0 << 100
                                                       << "1,234,567.89 บาท";
}

void TestPrinting::promptPayDecodesBack()
{
    QFETCH(QString, id);
    QFETCH(QString, amount);
    QFETCH(double, side);
    QFETCH(int, dpi);
    QFETCH(QString, amountLine);

    // The amount is parsed as money, and every row here is expected to yield a block.
    const std::optional<PromptPayBlock> block = promptPayBlock(id, *Text::Money::parse(amount));
    QVERIFY(block);
    // The block must carry the same payload that the text-level PromptPay builder makes for this
    // id and amount.
    QCOMPARE(block->payload, Text::PromptPay::payload(id, Text::Money::parse(amount)).value());
    // "1250.5" must be shown as "1,250.50" followed by the currency word.
    QCOMPARE(block->amount, amountLine);
    Page page(PageSetup{Paper::letter(), {}, {}});
    PromptPaySize size;
    size.side = side;
    // placePromptPay returns whether it placed the block, with the QR code's top-left at (30, 40)
    // and its side taken from size.
    QVERIFY(placePromptPay(page, *block, QPointF(30, 40), size));
    QCOMPARE(page.count<BarcodeItem>(), 1);
    const BarcodeItem *qr = page.all<BarcodeItem>().first();
    QCOMPARE(qr->box.size(), QSizeF(side, side));
    // The amount and the caption stand under the code, inside the block.
    const TextItem *line = page.findText(amountLine);
    const TextItem *caption = page.findText(Text::Messages::PromptPayScan);
    QVERIFY(line && caption);
    QVERIFY(line->box.top() >= qr->box.bottom());
    QVERIFY(caption->box.top() >= line->box.bottom());
    // size.height() covers the whole block, code plus text lines, so the caption must end within
    // 40 + that height.
    QVERIFY(caption->box.bottom() <= 40 + size.height() + eps);

    // The rendered page must decode to exactly one QR code whose content is the payload, even at
    // 100 dpi for the largest amount.
    QCOMPARE(decodeSymbols(renderPageImage(page, dpi)), QStringList{QStringLiteral("QR-Code:") + block->payload});
}

// Each row is an id and amount for which no block may be made.
void TestPrinting::promptPayNotPrinted_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("amount");

    QTest::newRow("no promptpay id") << "" << "100";
    QTest::newRow("unusable id") << "0212345678" << "100";
    QTest::newRow("nothing due") << "0812345678" << "0";
    // Less than half a satang must be treated like nothing due.
    QTest::newRow("less than half a satang due") << "0812345678" << "0.0049";
}

// Every amount here parses, so a missing block comes from the id or the amount's value, not from a
// parse failure.
void TestPrinting::promptPayNotPrinted()
{
    QFETCH(QString, id);
    QFETCH(QString, amount);
    QCOMPARE(promptPayBlock(id, *Text::Money::parse(amount)), std::nullopt);
}

// A4's exact size, 595.276 by 841.89 points, is what the PDF reports.
void TestPrinting::pdfPerPaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSizeF>("points");

    QTest::newRow("letter") << int(Paper::Kind::Letter) << QSizeF(612, 792);
    QTest::newRow("a4") << int(Paper::Kind::A4) << QSizeF(595.276, 841.89);
    QTest::newRow("short form") << int(Paper::Kind::ShortForm) << QSizeF(612, 396);
}

// Writes a one-page report with heading and body fonts, a frame and a dotted line to a PDF. It
// then checks the page size, page count, extractable text and font names with pdfinfo, pdftotext
// and pdffonts.
void TestPrinting::pdfPerPaper()
{
    QFETCH(int, kind);
    QFETCH(QSizeF, points);
    const Paper paper = kind == int(Paper::Kind::Letter) ? Paper::letter()
                      : kind == int(Paper::Kind::A4)     ? Paper::a4()
                                                         : Paper::shortForm();
    const QString heading = QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี");
    const QString body = QStringLiteral("ผู้ใหญ่ที่นั้นชำระหนี้ค่าน้ำแล้ว");
    const QString words = QStringLiteral("<หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์>");

    ReportLayout layout;
    // Offsets are left at their defaults.
    layout.setup = PageSetup{paper, Margins{10, 10, 10, 10}, PageOffsets{}};
    // The bands capture the strings by reference; they are called while the report runs, before
    // these locals go out of scope.
    layout.pageHeader = [&](const BandContext &c) {
        Band b(20);
        b.addText(QRectF(0, 0, 150, 10), heading, Font::heading(16));
        b.addFrame(QRectF(0, 11, c.contentWidth, 8));
        return b;
    };
    layout.pageFooter = [&](const BandContext &c) {
        Band b(12);
        b.addHorizontalLine(0, c.contentWidth, 0, 0.2, LineStyle::Dotted);
        b.addText(QRectF(0, 2, 150, 8), words, Font::body(11));
        return b;
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // The report writes into PdfSink just as it writes into a PageCollector; the sink writes the
    // pages it receives to the given path.
    PdfSink sink(pdf, QStringLiteral("smoke"));
    BandedReport report(layout, sink);
    report.addDetail(textBand(10, body));
    report.finish();
    QString error;
    // sink.finish returns false and sets error when the file cannot be written, so the message is
    // shown if the check fails.
    QVERIFY2(sink.finish(&error), qPrintable(error));
    QCOMPARE(sink.pageCount(), 1);

    const QString info = runTool("pdfinfo", {pdf});
    // pdfinfo prints "Page size: W x H pts"; both values must match the expected size within half
    // a point.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(m.hasMatch(), qPrintable(info));
    QVERIFY(qAbs(m.captured(1).toDouble() - points.width()) < 0.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - points.height()) < 0.5);
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    // The text layer gives back what is printed, tone marks and sara am included.
    const QString text = withoutSpace(runTool("pdftotext", {pdf, QStringLiteral("-")}));
    // pdftotext with "-" writes to standard output. The whitespace has been removed, so the
    // layer's line breaks cannot split these strings.
    QVERIFY2(text.contains(heading), qPrintable(text));
    QVERIFY2(text.contains(body), qPrintable(text));
    QVERIFY2(text.contains(words), qPrintable(text));
    // pdffonts lists the fonts in the file, which must include both the heading and body families.
    const QString fonts = runTool("pdffonts", {pdf});
    QVERIFY2(fonts.contains(headingFamily()) && fonts.contains(bodyFamily()), qPrintable(fonts));
}

// Each row gives the characters that the shaped glyphs are named by, and the logical Thai text a
// reader should get back from them.
void TestPrinting::glyphTextForReaders_data()
{
    QTest::addColumn<QString>("glyphs"); // the characters the shaped glyphs name
    QTest::addColumn<QString>("text");
    QTest::newRow("lowered mai tho") << QString::fromUtf16(u"\u0E23\uF70B\u0E32\u0E19") << QStringLiteral("ร้าน");
    QTest::newRow("mai ek shifted left and lowered") << QString::fromUtf16(u"\u0E1B\uF713") << QStringLiteral("ป่");
    // Nikhahit followed by sara aa is recombined into sara am, with the tone mark placed before it
    // in logical order.
    QTest::newRow("sara am split, nikhahit before the tone mark")
        << QString::fromUtf16(u"\u0E19\u0E4D\u0E49\u0E32") << QStringLiteral("น้ำ");
    QTest::newRow("sara am split without a tone mark") << QString::fromUtf16(u"\u0E01\u0E4D\u0E32\u0E44\u0E23")
                                                       << QStringLiteral("กำไร");
    QTest::newRow("tho than and yo ying without their tails")
        << QString::fromUtf16(u"\uF700\u0E38 \uF70F\u0E39") << QStringLiteral("ฐุ ญู");
    // A tab naming the space glyph becomes an ordinary space.
    QTest::newRow("the space glyph named by a tab") << QString::fromUtf16(u"\u0E01\u0009\u0E02")
                                                    << QStringLiteral("ก ข");
    // The tone mark, shaped ahead of sara uu, is moved after it.
    QTest::newRow("tone mark shaped ahead of sara uu") << QString::fromUtf16(u"\u0E1C\u0E49\u0E39")
                                                      << QStringLiteral("ผู้");
    // Text with nothing to fix comes back unchanged.
    QTest::newRow("sara aa alone stays") << QStringLiteral("มา") << QStringLiteral("มา");
}

// QTEST compares thaiTextOfGlyphs with the current row's "text" column.
void TestPrinting::glyphTextForReaders()
{
    QFETCH(QString, glyphs);
    QTEST(thaiTextOfGlyphs(glyphs), "text");
}

// Covers PdfSink's failure paths. A path in a missing directory makes finish return false with the
// cannot-write message naming that path; a sink that received no pages fails with the no-pages
// message.
void TestPrinting::pdfUnwritable()
{
    PdfSink sink(QStringLiteral("/nonexistent-dir/x.pdf"));
    Page page;
    page.addText(QRectF(10, 10, 50, 10), QStringLiteral("ทดสอบ"));
    sink.addPage(std::move(page));
    QString error;
    QVERIFY(!sink.finish(&error));
    QCOMPARE(error, Messages::pdfCannotWrite(QStringLiteral("/nonexistent-dir/x.pdf")));

    // The same error string is reused, and finish sets it to the new message.
    PdfSink none(QStringLiteral("/tmp/never-written.pdf"));
    QVERIFY(!none.finish(&error));
    QCOMPARE(error, Messages::noPages());
}

// QTEST_MAIN supplies main for the test class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
