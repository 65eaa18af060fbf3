/*
 * Lays out the printed hire-purchase forms (sale contract, hire contract, payment schedule,
 * receipt slip and payment reminder) as bands placed on pages that are handed to a PageSink. Most
 * forms are one full-height Band written from the top down through Pen, which keeps the current y,
 * writes captions followed by values, and wraps or shrinks text that would not fit. Fixed parts
 * such as signatures, frames and the QR are placed at absolute millimetre positions. The schedule
 * instead goes through a BandedReport, which repeats a header and footer on each page around one
 * band per line. The setup functions give the paper and margins each layout uses.
 */
#include "hire_purchase/hpforms.h"
#include "hire_purchase/messages.h"

#include "printing/bandedreport.h"
#include "printing/promptpayblock.h"
#include "printing/tablebands.h"
#include "printing/textlayout.h"

namespace HirePurchase {

namespace {

using Printing::Band;
using Printing::BandContext;
using Printing::Font;
using Printing::LineStyle;

// Contract margins in millimetres; ContractTop serves as both the top and the bottom margin.
constexpr double ContractTop = 9.906;
constexpr double ContractLeft = 5.588;
constexpr double ContractRight = 5.08;

// How far right of the run's first x a wrapped continuation line of Pen::run starts.
constexpr double WrapIndent = 10;

// A fixed run of dots for blank fill-in lines; dotsFor trims it to a width and the contracts join
// copies of it.
const QString Dots = QStringLiteral("...............................................................");

// Writes a form from the top down: captions with their values after them,
// each line moving the pen down by one row. A text wider than its place is
// set smaller (down to three quarters) before it would be cut.
class Pen
{
public:
    // The pen starts at y = 0 of the band; width is the right edge every text box is clipped to,
    // and row is the height of each line.
    Pen(Band &band, double width, const Font &font, double row) : m_band(band), m_width(width), m_font(font), m_row(row) {}

    double y() const { return m_y; }
    void skip(double mm) { m_y += mm; }
    void newLine() { m_y += m_row; }
    // One text at x (to the right edge, or `width` wide), on the current line.
    void at(double x, const QString &text, double width = 0, const Font *font = nullptr,
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        if (text.isEmpty())
            return;
        // A width of zero means the text runs to the pen's right edge: with x at 40 and a 190 mm
        // pen, the box is 150 mm wide.
        const double w = width > 0 ? width : m_width - x;
        const Font &f = font ? *font : m_font;
        // Every text box is one row high at the current y, so at() never moves the pen; only
        // newLine, skip and rule do.
        m_band.addText(QRectF(x, m_y, w, m_row), text, Printing::fittedFont(text, f, w), align);
    }
    // Caption, then the value right after it, then texts after that; a
    // text that no longer fits on the line goes on the next one, indented.
    double run(double x, const QStringList &texts, const QList<bool> &bold = {})
    {
        // start keeps the run's left edge, so a text wraps only when something is already on the
        // line, and the continuation is indented from the run's edge.
        const double start = x;
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i).isEmpty())
                continue;
            // QList::value gives false past the end, so the bold list may be shorter than texts
            // and any missing entry is plain.
            const Font f = bold.value(i) ? Font{m_font.role, m_font.family, m_font.pointSize, true} : m_font;
            // The 1.5 mm added to each measured width is the gap between one text and the next.
            const double w = Printing::textWidthMm(texts.at(i), f) + 1.5;
            // Example: in a 190 mm pen with start 0, x at 150 and w 50, 200 > 190, so the text
            // moves to the next line at x = 10. A first text that is too wide stays on its line
            // and is narrowed below.
            if (x + w > m_width && x > start) {
                newLine();
                x = start + WrapIndent;
            }
            // The box is capped at the space left on the line, so an overlong text is shrunk or
            // cut by at() rather than drawn past the edge.
            at(x, texts.at(i), qMin(w, m_width - x), &f);
            x += w;
        }
        // Returns the x after the last text so callers can align a value beside the caption; y
        // stays on the last line, and callers call newLine themselves.
        return x;
    }
    // For full-width fixed sentences: each one starts at the left edge and takes exactly one row.
    void line(const QString &text) { at(0, text); newLine(); }
    // Draws the rule 0.5 mm below the current y and advances 1.5 mm, which is less than a full
    // row.
    void rule(double width = 0.3) { m_band.addHorizontalLine(0, m_width, m_y + 0.5, width); m_y += 1.5; }

private:
    Band &m_band;
    double m_width;
    Font m_font;
    double m_row;
    double m_y = 0;
};

// Margins go through nonNegative() before they are stored, so the setup gets no negative margins
// from a slip's configured values.
Printing::PageSetup setupOf(Printing::Paper paper, const Printing::Margins &margins)
{
    Printing::PageSetup s;
    s.paper = paper;
    s.margins = margins.nonNegative();
    return s;
}

// Places one band in the content area of a new page and moves the page into the sink; each
// single-page form calls this once, after all its drawing.
void emitPage(const Printing::PageSetup &setup, const Band &band, Printing::PageSink &sink)
{
    Printing::Page page(setup);
    page.placeInContent(band);
    sink.addPage(std::move(page));
}

// Writes the name in nameFont, then the address, then the phone and the tax ID only when they are
// present (the tax ID also only when taxId is set), each on its own row. The pen ends one row
// below the last line written.
void companyLines(Pen &pen, const CompanyBlock &c, double x, const Font &nameFont, bool taxId)
{
    pen.at(x, c.name, 0, &nameFont);
    pen.newLine();
    pen.at(x, c.address);
    pen.newLine();
    if (!c.phone.isEmpty()) {
        pen.at(x, c.phone);
        pen.newLine();
    }
    if (taxId && !c.taxId.isEmpty()) {
        pen.at(x, c.taxId);
        pen.newLine();
    }
}

// Draws a 95 mm dotted signature line with its caption and, 7 mm lower, the dotted brackets for
// the printed name; callers space the pairs 17 mm apart.
void signatureLine(Band &b, double x, double y, const QString &caption, const Font &font)
{
    b.addText(QRectF(x, y, 95, 6), QStringLiteral("ลงชื่อ ....................................... ") + caption, font);
    b.addText(QRectF(x + 8, y + 7, 80, 6), QStringLiteral("( ........................................... )"), font);
}

// Both rates on one line, captions plain and values bold.
void rateLine(Pen &pen, double x, const RateLines &r)
{
    // The bold list marks only the two rate values; the four spaces before the effective-rate
    // caption set it apart when both rates fit on one line.
    pen.run(x, {Messages::formFlatRate(), r.flatRate, Messages::formWholeContract(),
                QStringLiteral("    ") + Messages::formEffectiveRate(), r.effectiveRate, Messages::formPerYear()},
            {false, true, false, false, true, false});
    pen.newLine();
}

// As many dots as fill `width` at `font`.
QString dotsFor(double width, const Font &font)
{
    // Drops one dot at a time from the end until the dots fit; at least one dot always remains,
    // even for a width too narrow for it.
    QString dots = Dots;
    while (dots.size() > 1 && Printing::textWidthMm(dots, font) > width)
        dots.chop(1);
    return dots;
}

// The PromptPay block on the short slips: small enough to sit beside the
// text, large enough to scan.
const Printing::PromptPaySize SlipQr{20, 7, 34};

} // namespace

Printing::PageSetup saleContractSetup()
{
    // Letter paper with the contract margins; layoutSaleContract takes its content width and
    // height from this.
    return setupOf(Printing::Paper::letter(), {ContractLeft, ContractTop, ContractRight, ContractTop});
}

Printing::PageSetup hireContractSetup()
{
    // A4 paper with the same contract margins as the sale contract.
    return setupOf(Printing::Paper::a4(), {ContractLeft, ContractTop, ContractRight, ContractTop});
}

Printing::PageSetup scheduleSetup()
{
    // Letter paper with 10 mm on every side for the payment schedule.
    return setupOf(Printing::Paper::letter(), {10, 10, 10, 10});
}

Printing::PageSetup slipSetup(const Printing::Margins &margins)
{
    // Short-form slip paper with margins taken from the content; both the receipt and the reminder
    // use it.
    return setupOf(Printing::Paper::shortForm(), margins);
}

namespace {

// The sale contract above its signatures, `row` apart; where the text ends.
double saleContractText(const SaleContractContent &c, Band &b, double width, const Font &body, double row)
{
    // Draws only into the band it is given and keeps no other state, so layoutSaleContract can run
    // it once on a probe band to measure and again on the real band.
    Pen pen(b, width, body, row);
    b.addText(QRectF(0, 0, width, 10), QStringLiteral("สัญญาซื้อขาย"), Font::heading(18), Qt::AlignCenter);
    // The contract's own number and date at the right of the title, as the
    // hire-purchase contract carries them.
    Pen head(b, width, body, 5);
    // head has its own y, so the number and date lines do not move the body pen; width - 52 leaves
    // the last 52 mm for them beside the title.
    head.run(width - 52, {QStringLiteral("เลขที่"), c.number}, {false, true});
    head.newLine();
    head.run(width - 52, {QStringLiteral("วันที่"), c.date}, {false, true});
    // The body starts 12 mm down, below the 10 mm title band.
    pen.skip(12);
    const double indent = 12;
    pen.run(indent, {QStringLiteral("สัญญาฉบับนี้ทำขึ้นที่"), c.company.name}, {false, true});
    pen.newLine();
    pen.run(0, {QStringLiteral("ระหว่าง"), c.company.name}, {false, true});
    pen.newLine();
    // x is where the address column begins, right after the caption; the later address and
    // customer lines align to it.
    const double x = pen.run(0, {QStringLiteral("ที่อยู่")});
    pen.at(x, c.company.address);
    pen.newLine();
    if (!c.company.phone.isEmpty()) {
        pen.at(x, c.company.phone);
        pen.newLine();
    }
    pen.run(0, {QStringLiteral("ซึ่งต่อไปในสัญญานี้จะเรียกว่า \"ผู้ขาย\" ฝ่ายหนึ่ง กับ"), c.customerName}, {false, true});
    pen.newLine();
    // The customer's first address line and its caption share one row; the caption is at 0 and
    // line1 at x, so the order of these two calls does not matter.
    pen.at(x, c.customer.line1);
    pen.run(0, {QStringLiteral("ที่อยู่")});
    pen.newLine();
    pen.at(x, c.customer.line2);
    pen.newLine();
    pen.line(QStringLiteral("ซึ่งต่อไปในสัญญานี้จะเรียกว่า \"ผู้ซื้อ\"  อีกฝ่ายหนึ่ง      "
                            "คู่สัญญาทั้งสองฝ่ายตกลงทำสัญญานี้ ดังมีรายละเอียดดังต่อไปนี้"));
    pen.skip(1);
    pen.line(QStringLiteral("ข้อที่ 1.  คู่สัญญาทั้งสองฝ่ายตกลงให้ถือเอาเอกสารที่แนบท้ายสัญญานี้เป็นส่วนหนึ่งแห่งสัญญานี้ด้วย"));
    pen.at(indent, QStringLiteral("1.1 แบบฟอร์มใบเสนอราคาของผู้ขาย ลงวันที่ .............................  จำนวน .............. ฉบับ"));
    pen.newLine();
    pen.at(indent, QStringLiteral("1.2 แบบฟอร์มใบสั่งซื้อของผู้ซื้อ ลงวันที่ .............................  จำนวน .............. ฉบับ"));
    pen.newLine();
    pen.at(indent, QStringLiteral("1.3 ตารางการชำระเงิน"));
    pen.newLine();
    pen.run(0, {QStringLiteral("ข้อที่ 2.  ผู้ขายตกลงขายสินค้าและผู้ซื้อตกลงซื้อสินค้าของผู้ขาย คือ"), c.productName},
            {false, true});
    pen.newLine();
    pen.run(indent, {QStringLiteral("จำนวน"), c.quantity, QStringLiteral("รวมเป็นเงิน"), c.price.amount,
                     QStringLiteral("บาท"), c.price.words},
            {false, true, false, true, false, false});
    pen.newLine();
    pen.line(QStringLiteral("โดยผู้ซื้อจะมารับสินค้าที่ซื้อขายดังกล่าว ในข้อนี้ด้วยตนเอง หรือผู้ขายจะส่งของให้ผู้ซื้อ ณ "
                            ".............................................................................."));
    // A long dotted fill line made of two full Dots plus 40 more dots; at() shrinks it if it is
    // wider than the content width.
    pen.line(Dots + Dots + Dots.left(40));
    pen.line(QStringLiteral("ภายในกำหนด ............... วัน (................................................................. )  นับแต่วันทำสัญญานี้ "));
    pen.run(0, {QStringLiteral("ข้อที่ 3. ในวันทำสัญญานี้ ผู้ซื้อได้ชำระค่ามัดจำ/เงินดาวน์ เป็นเงิน "), c.down.amount,
                QStringLiteral("บาท"), c.down.words},
            {false, true, false, false});
    pen.newLine();
    pen.line(QStringLiteral("  ให้แก่ผู้ขายไว้เป็นเงินสด/เป็นเช็คธนาคาร"));
    pen.line(QStringLiteral("เช็คเลขที่ ................................  ลงวันที่ .........................  จำนวนเงิน "
                            "........................ บาท  (...............................................................................)"));
    pen.run(0, {QStringLiteral("สำหรับราคาสินค้าส่วนที่เหลืออีกเป็นจำนวนเงิน"), c.remaining.amount, QStringLiteral("บาท"),
                c.remaining.words},
            {false, true, false, false});
    pen.newLine();
    // The VAT amount and the VAT-inclusive total are printed only for VAT contracts, which makes
    // those contracts two rows longer.
    if (c.vat) {
        pen.run(indent, {QStringLiteral("ภาษีมูลค่าเพิ่ม ") + c.vatRate + QStringLiteral(" %"), c.vatAmount.amount,
                         QStringLiteral("บาท"), c.vatAmount.words},
                {false, true, false, false});
        pen.newLine();
        pen.run(indent, {QStringLiteral("รวมเป็นเงินที่ต้องชำระรวมภาษีมูลค่าเพิ่ม"), c.payable.amount, QStringLiteral("บาท"),
                         c.payable.words},
                {false, true, false, false});
        pen.newLine();
    }
    // c is passed as the RateLines, so the contract content carries its own flat and effective
    // rate strings.
    rateLine(pen, indent, c);
    pen.line(QStringLiteral("ผู้ซื้อตกลงชำระให้แก่ผู้ขายภายใน ") + Dots + Dots.left(50));
    pen.line(QStringLiteral("ข้อที่ 4.  ในกรณีที่ผู้ซื้อผิดนัด ไม่ชำระราคาให้แก่ผู้ขายในกำหนดตามข้อ 3. "
                            "ผู้ซื้อตกลงให้ผู้ขายริบค่ามัดจำที่ผู้ซื้อชำระ "));
    pen.line(QStringLiteral("ให้แก่ผู้ขายได้ทันทีและผู้ซื้อยินยอมจ่ายเป็นเบี้ยปรับให้แก่ผู้ขายเป็นเงิน "
                            "........................ บาท ( ........................................................... )"));
    pen.line(QStringLiteral("พร้อมทั้งผู้ขายมีสิทธิ์บอกเลิกสัญญาได้อีกด้วย"));
    pen.line(QStringLiteral("ข้อที่ 5. หากคู่สัญญาฝ่ายหนึ่งฝ่ายใดผิดสัญญา ให้อีกฝ่ายหนึ่งมีสิทธิ์บอกเลิกสัญญาและมีสิทธิ์เรียกร้องค่าเสียหาย"));
    pen.line(QStringLiteral("จากฝ่ายที่ผิดสัญญาได้ตามความเป็นจริง"));
    pen.at(indent, QStringLiteral("สัญญานี้ทำขึ้นเป็นสองฉบับ มีข้อความถูกต้องตรงกัน คู่สัญญาต่างถือไว้ฝ่ายละฉบับ "
                                  "และทั้งสองฝ่ายได้ศึกษาข้อความในสัญญานี้ดี"));
    pen.newLine();
    pen.line(QStringLiteral("โดยตลอดแล้ว จึงได้ลงลายมือชื่อและประทับตราสำคัญไว้เป็นหลักฐานต่อหน้าพยาน"));
    // Returns the y below the last text row, which the caller compares with the page height.
    return pen.y();
}

} // namespace

void layoutSaleContract(const SaleContractContent &c, Printing::PageSink &sink)
{
    const Printing::PageSetup setup = saleContractSetup();
    const double width = setup.contentRect().width();
    const double height = setup.contentRect().height();
    const Font body = Font::body(11);
    // The signatures take 36 mm under the text. A contract with more lines
    // (VAT, long names) sets its rows closer so they stay on the page.
    constexpr double Signatures = 36;
    constexpr double TextTop = 13;  // the title and the first gap
    double row = 6.6;
    // The probe band is used only to measure where the text ends, and nothing from it is printed.
    Band probe(height);
    const double end = saleContractText(c, probe, width, body, row);
    // Example: with a height of 260 and an end of 240, 240 + 36 > 260, so row becomes 6.6 × (260 −
    // 36 − 13) / (240 − 13) = 6.6 × 211 / 227 ≈ 6.13 mm. Only the rows below TextTop are scaled.
    if (end + Signatures > height)
        row *= (height - Signatures - TextTop) / (end - TextTop);
    Band b(height);
    // Signatures start 6 mm below the text, but never higher than 34 mm above the bottom, so a
    // short contract still signs near the foot of the page.
    const double foot = qMax(saleContractText(c, b, width, body, row) + 6, height - 34);
    signatureLine(b, 4, foot, QStringLiteral("ผู้ขาย"), body);
    // Seller and buyer sign side by side in the two halves, and the two witnesses sign 17 mm
    // lower.
    signatureLine(b, width / 2 + 4, foot, QStringLiteral("ผู้ซื้อ"), body);
    signatureLine(b, 4, foot + 17, QStringLiteral("พยาน"), body);
    signatureLine(b, width / 2 + 4, foot + 17, QStringLiteral("พยาน"), body);
    emitPage(setup, b, sink);
}

void layoutHireContract(const HireContractContent &c, Printing::PageSink &sink)
{
    // Unlike the sale contract, the row height here stays fixed at 5.6 mm, and there is no probe
    // pass.
    const Printing::PageSetup setup = hireContractSetup();
    const double width = setup.contentRect().width();
    const Font body = Font::body(10.5);
    const Font bold = Font::body(10.5, true);
    Band b(setup.contentRect().height());
    // The logo is drawn in the top-left corner, under the area of the centred title, only when one
    // is set.
    if (!c.company.logo.isNull())
        b.addPicture(QRectF(0, 0, 30, 18), c.company.logo);
    b.addText(QRectF(0, 0, width, 10), QStringLiteral("สัญญาซื้อขาย"), Font::heading(18), Qt::AlignCenter);
    Pen pen(b, width, body, 5.6);
    // The number and date column starts 62 mm from the right edge.
    const double right = width - 62;
    pen.skip(2);
    pen.run(right, {QStringLiteral("เลขที่"), c.number}, {false, true});
    pen.newLine();
    pen.run(right, {QStringLiteral("วันที่"), c.date}, {false, true});
    pen.newLine();
    pen.skip(4);
    pen.run(0, {QStringLiteral("ทำที่"), c.company.name}, {false, true});
    pen.newLine();
    pen.at(10, c.company.address);
    pen.newLine();
    pen.run(0, {QStringLiteral("ID.Card"), c.card, QStringLiteral("      ว.ด.ป.เกิด"), c.birth}, {false, true, false, true});
    pen.newLine();
    pen.run(0, {QStringLiteral("สัญญาฉบับนี้ทำขึ้นระหว่าง"), c.customerName}, {false, true});
    pen.newLine();
    const double x = pen.run(0, {QStringLiteral("อยู่บ้านเลขที่")});
    pen.at(x, c.customer.line1);
    pen.newLine();
    pen.run(0, {QStringLiteral("ซึ่งต่อไปในสัญญานี้จะเรียกว่า \"ผู้ซื้อ\"  ")});
    // The second address line sits in the right half of the same row as the buyer caption.
    pen.at(width / 2, c.customer.line2);
    pen.newLine();
    pen.run(0, {QStringLiteral("กับ"), c.company.name}, {false, true});
    pen.newLine();
    pen.run(0, {QStringLiteral("โดย"), c.salesperson, QStringLiteral("กรรมการผู้จัดการ")}, {false, true, false});
    pen.newLine();
    pen.run(0, {QStringLiteral("สำนักงานตั้งอยู่ เลขที่"), c.company.address});
    pen.newLine();
    pen.line(QStringLiteral("ซึ่งต่อไปในสัญญานี้จะเรียกว่า \"ผู้ขาย\"  ") + QStringLiteral("คู่สัญญาทั้งสองฝ่ายตกลงทำสัญญากัน ดังนี้"));
    pen.skip(1);
    pen.run(0, {QStringLiteral("ข้อที่ 1.  ผู้ซื้อตกลงซื้อ และผู้ขายตกลงขาย"), c.goods}, {false, true});
    pen.newLine();
    if (!c.warranty.isEmpty()) {
        pen.run(10, {QStringLiteral("ประกัน "), c.warranty}, {false, true});
        pen.newLine();
    }
    // Each amount is right-aligned in a 30 mm box from 52 to 82 mm, and the words start at 86 mm,
    // so amounts on every row line up on their last digit.
    const double amountX = 52;
    const double wordsX = amountX + 34;
    auto amountLine = [&](const QString &caption, const WordedAmount &a) {
        pen.at(10, caption, amountX - 10);
        pen.at(amountX, a.amount, 30, &bold, Qt::AlignRight | Qt::AlignVCenter);
        pen.at(wordsX, QStringLiteral("บาท  ") + a.words);
        pen.newLine();
    };
    amountLine(QStringLiteral("ราคา"), c.price);
    amountLine(QStringLiteral("เงินมัดจำ/เงินดาวน์"), c.down);
    amountLine(QStringLiteral("ดอกเบี้ย"), c.interest);
    amountLine(QStringLiteral("เป็นเงินที่ต้องผ่อนชำระ "), c.financed);
    if (c.vat) {
        amountLine(QStringLiteral("ภาษีมูลค่าเพิ่ม ") + c.vatRate + QStringLiteral(" %"), c.vatAmount);
        amountLine(QStringLiteral("รวมที่ต้องผ่อนชำระ"), c.payable);
    }
    rateLine(pen, 10, c);
    // termsLead opens the installment-terms line; the count and the installment amount are the
    // bold values.
    pen.run(0, {c.termsLead, c.count, QStringLiteral("งวด งวดละ"), c.installment, QStringLiteral("บาท")},
            {false, true, false, true, false});
    pen.newLine();
    pen.run(10, {QStringLiteral("เริ่มต้นชำระวันที่"), c.firstDue, c.followingDue}, {false, true, false});
    pen.newLine();
    pen.at(10, QStringLiteral("< ปรากฏตามรายการแนบท้ายสัญญานี้ >"));
    pen.newLine();
    pen.run(10, {QStringLiteral("วิธีชำระค่าสินค้า"), QStringLiteral("***โอนเข้าบัญชี"), c.instructions});
    pen.newLine();
    // Fixed clauses, one pen.line each; a sentence too wide for the line is shrunk by fittedFont
    // rather than wrapped.
    for (const char *text : {
             "ข้อที่ 3.  ผู้ขายตกลงส่งมอบสินค้าในวันทำสัญญาฉบับนี้ และผู้ซื้อได้รับสินค้าดังกล่าวไปเป็นที่เรียบร้อยแล้ว ทั้งนี้ในขณะที่รับมอบ ",
             "สินค้าดังกล่าว ที่ผู้ขายส่งมอบเป็นการดีแล้ว ปรากฏว่าถูกต้องตามแบบหรือขนาดที่ได้สั่งไว้ ",
             "ถือว่าสินค้าคังกล่าว มีสภาพสมบูรณ์ทุกประการ",
             "ข้อที่ 4.  ผู้ขายรับรองว่าสินค้าที่ทำการส่งมอบกันนี้ เป็นสินค้าใหม่ที่มีคุณภาพ ตามรายกายการที่ผู้ขายเสนอให้ผู้ซื้อทราบไว้แต่ต้น ",
             "ครบถ้วนทุกประการ",
             "ข้อที่ 5. หากผู้ซื้อผิดนัดชำระเงินค่างวดเกินกำหนดระยะเวลา 15 วัน ผู้ขายมีสิทธิ์เรียกเก็บค่าติดตามเดือนละ 200 บาท โดยไม่ต้องแจ้งให้ทราบล่วงหน้า",
             "โดยไม่ต้องแจ้งให้ทราบล่วงหน้า",
             "ข้อที่ 6. หากผู้ซื้อผิดนัดชำระเงินงวดใดงวดหนึ่งแล้ว ผู้ขายมีสิทธิ์บอกเลิกสัญญาทันทีโดยไม่ต้องแจ้งให้ทราบล่วงหน้า ",
             "ผู้ซื้อต้องชำระเงินส่วนที่เหลือทั้งหมด",
             "ข้อที่ 7. กรณีผู้ซื้อไม่สามารถชำระเงินส่วนที่เหลือทั้งหมดได้ ผู้ซื้อยินยอมให้ผู้ขายริบเงินที่ได้ทำการผ่อนชำระมาแล้วทั้งหมด อีกทั้ง",
             "ผู้ซื้อต้องทำการส่งมอบทรัพย์สินที่ซื้อไปคืนให้แก่ผู้ขาย ในสภาพที่สมบูรณ์เรียบร้อยและใช้งานได้ตามปกติ หากไม่สามารถ",
             "ทำตามข้อตกลงดังกล่าวได้ ผู้ขายมีสิทธิ์ดำเนินการตาม กฏหมายทันที",
             "ข้อที่ 8. บริษัทขอสงวนสิทธิ์ในการรับประกันสินค้า หากผู้ซื้อผิดนัดไม่ชาระค่างวด ให้ถือว่าการประกันสิ้นสุดลงทันที",
             "สัญญานี้ทำขึ้นเป็นสองฉบับ มีข้อความถูกต้องตรงกัน คู่สัญญาทั้งสองฝ่ายได้อ่านและเข้าใจดีแล้ว จึงลงลายมือชื่อไว้ต่อหน้าพยาน",
             "เป็นสำคัญ  และเก็บสัญญาไว้ฝ่ายละฉบับ"})
        pen.line(QString::fromUtf8(text));
    // Signatures sit at least 8 mm below the last clause, and never higher than 26 mm above the
    // bottom of the content area.
    const double foot = qMax(pen.y() + 8, setup.contentRect().height() - 26);
    const double half = width / 2;
    b.addText(QRectF(4, foot, half - 8, 6), QStringLiteral("ลงชื่อผู้ซื้อ ....................................... "), body);
    b.addText(QRectF(4, foot + 7, half - 8, 6), c.signName, body, Qt::AlignCenter);
    b.addText(QRectF(4, foot + 14, half - 8, 6), QStringLiteral("เบอร์โทร ...................................."), body);
    b.addText(QRectF(half, foot, half, 6), QStringLiteral("ลงชื่อผู้ขาย .......................................  กรรมการผู้จัดการ "), body);
    // The salesperson's name is centred under the seller line, in a box that ends 30 mm before the
    // right edge.
    b.addText(QRectF(half, foot + 7, half - 30, 6), c.salesperson, body, Qt::AlignCenter);
    emitPage(setup, b, sink);
}

void layoutSchedule(const ScheduleContent &c, Printing::PageSink &sink)
{
    Printing::ReportLayout layout;
    layout.setup = scheduleSetup();
    const double width = layout.setup.contentRect().width();
    const Font body = Font::body(11);
    const Font bold = Font::body(11, true);
    // The split columns take what the remarks column gave up.
    const double cols[] = {0, 14, 42, 66, 92, 114, 138, 166, width};
    const QStringList heads{QStringLiteral("งวดที่"),       QStringLiteral("จำนวนเงิน"),         QStringLiteral("กำหนดชำระ"),
                            Messages::splitPrincipal(),      Messages::splitInterest(),         Messages::splitVat(),
                            Messages::splitBalance(),        QStringLiteral("หมายเหตุ")};
    // Captures everything by value; the 38 mm band holds the title, the customer, contract and
    // product rows, and then the column heads between two rules.
    layout.pageHeader = [c, width, body, bold, cols, heads](const BandContext &) {
        Band b(38);
        b.addText(QRectF(0, 0, width, 10), QStringLiteral("ตารางการชำระเงิน"), Font::heading(18), Qt::AlignCenter);
        b.addText(QRectF(0, 12, 24, 6), QStringLiteral("ลูกค้า"), body);
        b.addText(QRectF(24, 12, width - 24, 6), c.customerName, bold);
        b.addText(QRectF(0, 18, 24, 6), QStringLiteral("เลขที่สัญญา"), body);
        b.addText(QRectF(24, 18, width - 24, 6), c.contractNo, bold);
        b.addText(QRectF(0, 24, 24, 6), QStringLiteral("ชื่อสินค้า"), body);
        b.addText(QRectF(24, 24, width - 24, 6), c.productName, bold);
        b.addHorizontalLine(0, width, 31, 0.3);
        for (int i = 0; i < heads.size(); ++i) {
            const double w = cols[i + 1] - cols[i];
            // Each head is fitted 1 mm narrower than its column so neighbouring heads do not
            // touch.
            b.addText(QRectF(cols[i], 31.5, w, 6), heads.at(i), Printing::fittedFont(heads.at(i), bold, w - 1),
                      Qt::AlignCenter);
        }
        b.addHorizontalLine(0, width, 37.5, 0.3);
        return b;
    };
    // Every page's footer repeats the note that installment 0 is the down payment.
    layout.pageFooter = [width, body](const BandContext &) {
        Band b(10);
        b.addHorizontalLine(0, width, 1, 0.3);
        b.addText(QRectF(0, 2, width, 6), QStringLiteral("หมายเหตุ        งวดที่ 0 = เงินดาวน์"), body);
        return b;
    };
    Printing::BandedReport report(layout, sink);
    // The remarks dots are sized once, for the remarks column less 3 mm, and the same string is
    // reused on every line.
    const QString dots = dotsFor(cols[8] - cols[7] - 3, body);
    for (const ScheduleLine &l : c.lines) {
        Band b(7);
        // Each amount is right-aligned 2 mm inside its column's right edge; an empty value draws
        // nothing, so that cell stays blank.
        auto amount = [&](int col, const QString &text) {
            if (text.isEmpty())
                return;
            const double w = cols[col + 1] - cols[col] - 2;
            b.addText(QRectF(cols[col], 0.5, w, 6), text, Printing::fittedFont(text, body, w),
                      Qt::AlignRight | Qt::AlignVCenter);
        };
        b.addText(QRectF(cols[0], 0.5, cols[1] - cols[0], 6), l.number, body, Qt::AlignCenter);
        amount(1, l.amount);
        b.addText(QRectF(cols[2], 0.5, cols[3] - cols[2], 6), l.dueDate, body, Qt::AlignCenter);
        amount(3, l.principal);
        amount(4, l.interest);
        amount(5, l.vat);
        amount(6, l.balance);
        b.addText(QRectF(cols[7] + 2, 0.5, cols[8] - cols[7] - 2, 6), dots, body);
        // Each schedule line is a 7 mm detail band; finish must be called after the last detail
        // has been added.
        report.addDetail(b);
    }
    report.finish();
}

void layoutReceipt(const ReceiptContent &c, Printing::PageSink &sink)
{
    const Printing::PageSetup setup = slipSetup(c.margins);
    const double width = setup.contentRect().width();
    const double height = setup.contentRect().height();
    const Font body = Font::body(10);
    const Font bold = Font::body(10, true);
    const Font small = Font::body(9);
    // When fullForm is false, only the values are printed, and captions, rules, frames and
    // signature lines are skipped. Every value keeps the same position in both forms.
    const bool full = c.fullForm;
    Band b(height);
    const double row = 5.2;
    // Title and number at the top right; the company at the left.
    const double right = width - 70;
    // The title is fitted into 68 mm of its 70 mm box.
    b.addText(QRectF(right, 0, 70, 8), c.title, Printing::fittedFont(c.title, Font::heading(15), 68), Qt::AlignCenter);
    // The value always starts at x + captionW, whether or not the caption is drawn, which keeps
    // the values in place in the short form.
    auto field = [&](double x, double y, double captionW, const QString &caption, double valueW, const QString &value,
                     const Font &vf) {
        if (full)
            b.addText(QRectF(x, y, captionW, row), caption, body);
        b.addText(QRectF(x + captionW, y, valueW, row), value, Printing::fittedFont(value, vf, valueW));
    };
    field(right, 9, 24, QStringLiteral("เลขที่ใบสำคัญ"), 46, c.receiptNo, bold);
    field(right, 9 + row, 24, QStringLiteral("วันที่"), 46, c.receiptDate, bold);
    double cx = 0;
    // With a logo, the company text shifts 24 mm right to clear the 22 mm picture.
    if (c.showLogo) {
        b.addPicture(QRectF(0, 0, 22, 16), c.company.logo);
        cx = 24;
    }
    // The company text stops 2 mm before the title column.
    const double cw = right - cx - 2;
    b.addText(QRectF(cx, 0, cw, 6.5), c.company.name, Printing::fittedFont(c.company.name, Font::body(12, true), cw));
    b.addText(QRectF(cx, 6.5, cw, row), c.company.address, Printing::fittedFont(c.company.address, small, cw));
    if (!c.company.phone.isEmpty())
        b.addText(QRectF(cx, 6.5 + row, cw, row), c.company.phone, Printing::fittedFont(c.company.phone, small, cw));
    if (!c.company.taxId.isEmpty())
        b.addText(QRectF(cx, 6.5 + 2 * row, cw, row), c.company.taxId, small);
    // Customer rows start at 24 mm, below the company block and the title column's two fields,
    // which end at 9 + 2 × 5.2 = 19.4 mm.
    double y = 24;
    if (full)
        b.addHorizontalLine(0, width, y - 0.8, 0.3);
    const double half = width / 2;
    field(0, y, 22, QStringLiteral("รายการสินค้า"), half + 20, c.productCode + QStringLiteral("  ") + c.productText, body);
    field(half + 44, y, 18, QStringLiteral("จำนวนเงิน"), width - half - 62, c.goodsValue, body);
    y += row;
    field(0, y, 22, QStringLiteral("เลขที่สัญญา"), 40, c.contractNo, bold);
    field(64, y, 12, QStringLiteral("งวดที่"), 12, c.count, bold);
    field(88, y, 24, QStringLiteral("วันครบกำหนด"), 24, c.dueDate, body);
    field(138, y, 18, QStringLiteral("วันที่ชำระ"), width - 156, c.payDate, body);
    y += row;
    if (c.buyerTaxId.isEmpty()) {
        field(0, y, 22, QStringLiteral("ชื่อลูกค้า"), width - 22, c.customerName, bold);
    } else {
        // A tax invoice names the buyer's tax ID and branch beside the name.
        field(0, y, 22, QStringLiteral("ชื่อลูกค้า"), half - 12, c.customerName, bold);
        b.addText(QRectF(half + 12, y, width - half - 12, row), c.buyerTaxId,
                  Printing::fittedFont(c.buyerTaxId, small, width - half - 12), Qt::AlignRight | Qt::AlignVCenter);
    }
    y += row;
    field(0, y, 22, QStringLiteral("ที่อยู่"), width - 22, c.customer.line1, body);
    y += row;
    field(0, y, 22, QString(), width - 22, c.customer.line2, body);
    // One extra millimetre is left before the payment area.
    y += row + 1;
    if (full)
        b.addHorizontalLine(0, width, y - 0.5, 0.3);
    // The payment box at the left is filled in by hand; the amounts at the right.
    const double boxW = width - 72;
    const double top = y;
    if (full) {
        // The frame is five rows plus 2 mm tall: one row for the payment methods, three labelled
        // detail rows, and one row for the cheque note.
        b.addFrame(QRectF(0, top, boxW, 5 * row + 2), 0.2);
        b.addText(QRectF(2, top + 1, 20, row), QStringLiteral("ชำระโดย"), bold);
        double bx = 22;
        for (const QString &m : {QStringLiteral("เงินสด"), QStringLiteral("บัตรเครดิต"), QStringLiteral("เช็ค/ดราฟท์"),
                                 QStringLiteral("อื่น ๆ")}) {
            // Each method gets a 3 mm tick box and a 22 mm caption, with the methods 24 mm apart
            // starting at 22 mm.
            b.addFrame(QRectF(bx, top + 2, 3, 3), 0.2);
            b.addText(QRectF(bx + 4, top + 1, 22, row), m, small);
            bx += 24;
        }
        const double ly = top + 1 + row;
        b.addText(QRectF(2, ly, 20, row), QStringLiteral("รายละเอียด"), small);
        b.addHorizontalLine(22, boxW - 2, ly + row - 0.8, 0.2, LineStyle::Dotted);
        b.addText(QRectF(2, ly + row, 14, row), QStringLiteral("ธนาคาร"), small);
        b.addHorizontalLine(16, boxW / 2, ly + 2 * row - 0.8, 0.2, LineStyle::Dotted);
        b.addText(QRectF(boxW / 2 + 2, ly + row, 10, row), QStringLiteral("สาขา"), small);
        b.addHorizontalLine(boxW / 2 + 12, boxW - 2, ly + 2 * row - 0.8, 0.2, LineStyle::Dotted);
        b.addText(QRectF(2, ly + 2 * row, 14, row), QStringLiteral("ลงวันที่"), small);
        b.addHorizontalLine(16, boxW / 2, ly + 3 * row - 0.8, 0.2, LineStyle::Dotted);
        b.addText(QRectF(boxW / 2 + 2, ly + 2 * row, 16, row), QStringLiteral("จำนวนเงิน"), small);
        b.addHorizontalLine(boxW / 2 + 18, boxW - 10, ly + 3 * row - 0.8, 0.2, LineStyle::Dotted);
        b.addText(QRectF(boxW - 9, ly + 2 * row, 8, row), QStringLiteral("บาท"), small);
        b.addText(QRectF(2, ly + 3 * row, boxW - 4, row),
                  QStringLiteral("*** การชำระเงินด้วยเช็ค จะสมบูรณ์เมื่อเช็คได้ผ่านบัญชีเรียบร้อยแล้ว"), small);
    }
    // The amounts column starts 4 mm right of the payment box; captions take 22 mm, and values are
    // right-aligned to the edge.
    const double ax = boxW + 4;
    const QList<std::pair<QString, QString>> amounts{{QStringLiteral("เงินดาวน์"), c.down},
                                                     {QStringLiteral("ค่างวด"), c.installment},
                                                     {QStringLiteral("ค่าปรับ"), c.fine},
                                                     {QStringLiteral("ภาษี"), c.vat}};
    // After the loop, ay is four rows below top (top + 20.8 mm), where the total goes.
    double ay = top;
    for (const auto &[caption, value] : amounts) {
        if (full)
            b.addText(QRectF(ax, ay, 22, row), caption, body);
        b.addText(QRectF(ax + 22, ay, width - ax - 22, row), value, body, Qt::AlignRight | Qt::AlignVCenter);
        ay += row;
    }
    if (full) {
        b.addHorizontalLine(ax + 22, width, ay + 0.3, 0.2);
        b.addText(QRectF(ax, ay + 0.5, 22, row), QStringLiteral("ชำระจริง"), bold);
    }
    // The total is printed in both forms; only its caption and the double rule below it belong to
    // the full form.
    b.addText(QRectF(ax + 22, ay + 0.5, width - ax - 22, row), c.total, bold, Qt::AlignRight | Qt::AlignVCenter);
    if (full) {
        b.addHorizontalLine(ax + 22, width, ay + row + 1, 0.2);
        b.addHorizontalLine(ax + 22, width, ay + row + 1.6, 0.2);
    }
    // The words go one row below the total in the short form, and two rows plus 1 mm below it in
    // the full form, to clear the double rule.
    const double wordsY = ay + 0.5 + (full ? 2 * row + 1 : row);
    b.addText(QRectF(0, wordsY, boxW, row), c.totalWords, Printing::fittedFont(c.totalWords, bold, boxW));
    // The next installment under the words, its QR under the amounts; the
    // signatures then keep to the left of the QR.
    double signW = width;
    if (c.promptPay) {
        b.addText(QRectF(0, wordsY + row, boxW, row), c.nextInstallment,
                  Printing::fittedFont(c.nextInstallment, bold, boxW));
        // The QR starts just below the total row and is centred horizontally in the amounts
        // column.
        const double qrY = ay + 0.5 + row + (full ? 2 : 1);
        // Only when placePromptPay returns true do the signatures narrow to boxW, so they stay
        // left of the code.
        if (Printing::placePromptPay(b, *c.promptPay, QPointF(ax + (width - ax - SlipQr.width) / 2, qrY), SlipQr))
            signW = boxW;
    }
    if (full) {
        // Three equal signature slots across signW, each dotted line inset 6 mm from its slot's
        // sides; a 200 mm content width with a QR gives boxW 128 and slots of about 42.7 mm.
        const double sy = ay + 3 * row + 10;
        const double w3 = signW / 3;
        int i = 0;
        for (const QString &s : {QStringLiteral("ผู้อนุมัติ"), QStringLiteral("ผู้รับเงิน"), QStringLiteral("ผู้ชำระเงิน")}) {
            b.addHorizontalLine(i * w3 + 6, (i + 1) * w3 - 6, sy, 0.2, LineStyle::Dotted);
            b.addText(QRectF(i * w3, sy + 0.5, w3, row), s, body, Qt::AlignCenter);
            ++i;
        }
    }
    emitPage(setup, b, sink);
}

void layoutReminder(const ReminderContent &c, Printing::PageSink &sink)
{
    const Printing::PageSetup setup = slipSetup(c.margins);
    const double width = setup.contentRect().width();
    const double height = setup.contentRect().height();
    const Font body = Font::body(11);
    const Font bold = Font::body(11, true);
    // The reminder letter: title and contract number in a 60 mm column at the right, company lines
    // at the left, then the letter text through pen.
    Band b(height);
    Pen pen(b, width, body, 6);
    const double right = width - 60;
    b.addText(QRectF(right, 0, 60, 9), QStringLiteral("ใบเตือนชำระหนี้"), Font::heading(16), Qt::AlignCenter);
    b.addText(QRectF(right, 10, 60, 6), QStringLiteral("เลขที่สัญญา  ") + c.contractNo, bold, Qt::AlignCenter);
    // A separate pen, limited to the left of the title column, so its y measures only the company
    // block.
    Pen company(b, right - 2, Font::body(10), 5.2);
    companyLines(company, c.company, 0, Font::body(12, true), true);
    // The letter starts 2 mm below whichever is lower: the end of the company block or 17 mm,
    // which clears the title and contract-number lines.
    pen.skip(qMax(company.y(), 17.0) + 2);
    pen.at(right, c.dateLine, 60, nullptr, Qt::AlignCenter);
    pen.newLine();
    pen.run(0, {QStringLiteral("เรียน"), c.customerName}, {false, true});
    pen.newLine();
    pen.skip(2);
    pen.run(12, {QStringLiteral("ตามที่ท่านได้สั่งซื้อสินค้า"), c.goods, QStringLiteral("กับทางเรานั้น")}, {false, true, false});
    pen.newLine();
    pen.run(0, {QStringLiteral("ปัจจุบัน ท่านยังมียอดค้างชำระ"), QStringLiteral("ในงวดที่"), c.count,
                QStringLiteral("เป็นจำนวนเงินทั้งสิ้น"), c.amount, QStringLiteral("บาท")},
            {false, false, true, false, true, false});
    pen.newLine();
    pen.run(0, {QStringLiteral("ซึ่งได้ครบกำหนดชำระแล้วตั้งแต่วันที่"), c.dueDate,
                QStringLiteral("จึงขอให้ท่านชำระค่างวดดังกล่าวโดยทันที หรือติดต่อกับเราโดยด่วน")},
            {false, true, false});
    pen.newLine();
    pen.line(QStringLiteral("มิฉะนั้นจะถูกดำเนินการตามกฎหมาย"));
    pen.skip(2);
    pen.run(12, {QStringLiteral("กรณีที่ท่านได้ชำระค่างวดดังกล่าวแล้ว ก่อนที่จะได้รับหนังสือนี้"), QStringLiteral("ทางเรา"),
                 QStringLiteral("ใคร่ขออภัยและขอขอบคุณมา ณ ที่นี้ ")});
    pen.newLine();
    // The closing sits 6 mm below the letter text, but no higher than 16 mm above the bottom of
    // the slip.
    const double foot = qMax(pen.y() + 6, height - 16);
    // The QR at the left under the letter, clear of the closing at the right.
    if (c.promptPay)
        Printing::placePromptPay(b, *c.promptPay, QPointF(12, pen.y() + 4), SlipQr);
    // The closing and the department line are centred in an 80 mm box at the right, 9 mm apart.
    b.addText(QRectF(width - 80, foot, 80, 6), QStringLiteral("ขอแสดงความนับถือ"), body, Qt::AlignCenter);
    b.addText(QRectF(width - 80, foot + 9, 80, 6), QStringLiteral("ฝ่ายเร่งรัดหนี้สิน"), body, Qt::AlignCenter);
    emitPage(setup, b, sink);
}

} // namespace HirePurchase
