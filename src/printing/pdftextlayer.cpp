/*
 * Mends, through qpdf, the text layer of a PDF that Qt wrote. On each page, every font's ToUnicode
 * CMap has its private-use and control targets rewritten, once per stream object. The CMap's
 * original entries become a glyph map for that font. A token filter then holds each BT..ET text
 * object and looks up its two-byte glyph codes in the map of the font chosen by the last Tf. When
 * every code is known, it wraps the object in a span whose ActualText is thaiTextOfGlyphs of that
 * text. The document is rewritten in memory and, for a file, saved back in one commit.
 */
#include "printing/pdftextlayer.h"

#include "printing/messages.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

// qpdf 11 without its PointerHolder compatibility.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <string>

namespace Printing {

namespace {

// The private-use forms of the TLWG fonts (the common Thai PUA layout),
// from U+F700: descender-less tho than, upper vowels and marks shifted left,
// tone marks lowered, descender-less yo ying, further shifted and lowered
// forms, below vowels lowered.
constexpr char16_t kPrivateUseThai[] = {
    0x0E10,                                  // F700
    0x0E34, 0x0E35, 0x0E36, 0x0E37,          // F701..F704
    0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C,  // F705..F709
    0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C,  // F70A..F70E
    0x0E0D,                                  // F70F
    0x0E31, 0x0E4D, 0x0E47,                  // F710..F712
    0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C,  // F713..F717
    0x0E38, 0x0E39, 0x0E3A,                  // F718..F71A
};
constexpr char16_t kFirstPrivateUse = 0xF700;
constexpr char16_t kLastPrivateUse = kFirstPrivateUse + std::size(kPrivateUseThai) - 1;

char16_t readerCharacter(char16_t c)
{
    // A private-use code c reads entry c - 0xF700, so F700 reads entry 0 and F71A, the last of the
    // table's 27 entries, reads entry 26; other codes outside the control range pass unchanged.
    if (c >= kFirstPrivateUse && c <= kLastPrivateUse)
        return kPrivateUseThai[c - kFirstPrivateUse];
    // Qt names a glyph by the lowest code that reaches it, so the space
    // glyph comes out as a tab or a line break.
    if (c >= 0x09 && c <= 0x0D)
        return u' ';
    return c;
}

using GlyphMap = QHash<quint32, QString>;

// Decodes a UTF-16BE target two bytes per unit: "0041" gives "A" and "00410042" gives "AB". An odd
// last byte is dropped.
QString utf16Hex(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QString out;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out.append(QChar(char16_t((quint8(bytes.at(i)) << 8) | quint8(bytes.at(i + 1)))));
    return out;
}

// The glyph-to-text entries of a ToUnicode CMap (bfchar and bfrange).
GlyphMap parseToUnicode(const QString &cmap)
{
    GlyphMap map;
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // In bfchar the hex tokens alternate glyph code and target, so "<0003> <0041>" maps glyph 3 to
    // "A"; an unpaired trailing code is ignored.
    for (auto m = chars.globalMatch(cmap); m.hasNext();) {
        QStringList hex;
        for (auto t = token.globalMatch(m.next().captured(1)); t.hasNext();)
            hex << t.next().captured(1);
        for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
            map.insert(hex.at(i).toUInt(nullptr, 16), utf16Hex(hex.at(i + 1)));
    }
    // Range entries keep whole tokens, brackets included, so an array target can be told from a
    // single one; mid(1, size - 2) strips the angle brackets.
    for (auto m = ranges.globalMatch(cmap); m.hasNext();) {
        QStringList parts;
        for (auto t = token.globalMatch(m.next().captured(1)); t.hasNext();)
            parts << t.next().captured(0);
        for (qsizetype i = 0; i + 2 < parts.size();) {
            const quint32 lo = parts.at(i).mid(1, parts.at(i).size() - 2).toUInt(nullptr, 16);
            const quint32 hi = parts.at(i + 1).mid(1, parts.at(i + 1).size() - 2).toUInt(nullptr, 16);
            i += 2;
            // Array form: "<0003> <0004> [<0041> <0042>]" maps glyph 3 to "A" and glyph 4 to "B",
            // one target per glyph from lo until the closing bracket.
            if (parts.at(i) == QLatin1String("[")) {
                ++i;
                for (quint32 g = lo; i < parts.size() && parts.at(i) != QLatin1String("]"); ++i, ++g)
                    map.insert(g, utf16Hex(parts.at(i).mid(1, parts.at(i).size() - 2)));
                ++i;
            } else {
                // Single form: "<0003> <0005> <0041>" maps 3, 4 and 5 to "A", "B" and "C", the
                // last UTF-16 unit rising by one per glyph; an empty target maps nothing.
                QString first = utf16Hex(parts.at(i).mid(1, parts.at(i).size() - 2));
                ++i;
                for (quint32 g = lo; g <= hi && !first.isEmpty(); ++g) {
                    map.insert(g, first);
                    first.back() = QChar(char16_t(first.back().unicode() + 1));
                }
            }
        }
    }
    return map;
}

// The CMap with its private-use and control targets named as readers expect.
QString repairedToUnicode(const QString &cmap)
{
    // Only tokens that readerCharacter changes are rewritten, as uppercase four-digit hex; the
    // text between them is copied as is, so a map with nothing to mend comes back identical.
    static const QRegularExpression target(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    QString out;
    qsizetype at = 0;
    for (auto m = target.globalMatch(cmap); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        const char16_t c = char16_t(t.captured(1).toUInt(nullptr, 16));
        const char16_t r = readerCharacter(c);
        if (r == c)
            continue;
        out += cmap.mid(at, t.capturedStart() - at);
        out += QStringLiteral("<%1>").arg(uint(r), 4, 16, QLatin1Char('0')).toUpper();
        at = t.capturedEnd();
    }
    return out + cmap.mid(at);
}

// The text goes out as UTF-16BE hex after a FEFF byte-order mark: "AB" gives "/Span <</ActualText
// <FEFF00410042>>> BDC".
QByteArray actualTextSpan(const QString &text)
{
    QByteArray hex = "FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return "/Span <</ActualText <" + hex + ">>> BDC\n";
}

// Wraps every text object (BT..ET) whose glyphs all have text in a marked
// span that carries that text.
class ActualTextFilter final : public QPDFObjectHandle::TokenFilter
{
public:
    explicit ActualTextFilter(QHash<QString, GlyphMap> fonts) : m_fonts(std::move(fonts)) {}

    // Tokens outside a text object pass through but are still tracked, because a Tf set there
    // stays in force inside. BT resets the state and is held rather than written, since the span
    // must precede it. Every token up to ET is held, because the decision to wrap depends on
    // strings that come later.
    void handleToken(QPDFTokenizer::Token const &token) override
    {
        if (!m_inText) {
            if (token.isWord("BT")) {
                m_inText = true;
                m_known = true;
                m_glyphText.clear();
                m_held.clear();
                m_held.push_back(token);
                return;
            }
            track(token);
            writeToken(token);
            return;
        }
        m_held.push_back(token);
        track(token);
        if (token.getType() == QPDFTokenizer::tt_string)
            addGlyphs(token.getValue());
        if (token.isWord("ET"))
            flush();
    }

    void handleEOF() override
    {
        // An unclosed text object goes out as it came.
        m_known = false;
        // m_known false keeps flush from wrapping; with no object open nothing is held, so nothing
        // is written.
        flush();
    }

private:
    void track(QPDFTokenizer::Token const &token)
    {
        // The last name seen is taken as the operand of the next Tf, as in "/F1 12 Tf". A font
        // without a map leaves m_font null, which marks any later string's object unknown.
        if (token.getType() == QPDFTokenizer::tt_name)
            m_lastName = QString::fromStdString(token.getValue());
        else if (token.isWord("Tf"))
            m_font = m_fonts.contains(m_lastName) ? &m_fonts[m_lastName] : nullptr;
    }

    void addGlyphs(const std::string &codes)
    {
        if (!m_font) {
            m_known = false;
            return;
        }
        // Codes are big-endian byte pairs: 0x00 0x05 is glyph 5. One glyph without text marks the
        // whole object unknown and stops collecting.
        for (size_t i = 0; i + 1 < codes.size(); i += 2) {
            const quint32 glyph = (quint32(quint8(codes[i])) << 8) | quint8(codes[i + 1]);
            const auto it = m_font->constFind(glyph);
            if (it == m_font->cend()) {
                m_known = false;
                return;
            }
            m_glyphText += *it;
        }
    }

    void flush()
    {
        // An object is wrapped only when every glyph had text and that text is not empty;
        // otherwise its held tokens go out unchanged, in their order.
        const QString text = thaiTextOfGlyphs(m_glyphText);
        const bool wrap = m_known && !text.isEmpty();
        if (wrap)
            write(actualTextSpan(text).toStdString());
        for (const QPDFTokenizer::Token &t : m_held)
            writeToken(t);
        if (wrap)
            write("\nEMC\n");
        m_held.clear();
        m_inText = false;
    }

    QHash<QString, GlyphMap> m_fonts;
    const GlyphMap *m_font = nullptr;
    QString m_lastName;
    bool m_inText = false;
    bool m_known = true;
    QString m_glyphText;
    std::vector<QPDFTokenizer::Token> m_held;
};

// Filters are decoded, and each byte becomes one character, so the ASCII CMap syntax reads as
// text.
QString streamText(QPDFObjectHandle stream)
{
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return QString::fromLatin1(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
}

} // namespace

QString thaiTextOfGlyphs(const QString &glyphText)
{
    // Private-use and control characters are mapped first, so the joining patterns below see plain
    // Thai characters.
    QString s = glyphText;
    for (QChar &c : s)
        c = QChar(readerCharacter(c.unicode()));
    // Shaping splits sara am and puts its nikhahit before the tone mark.
    static const QRegularExpression nikhahitFirst(QStringLiteral("\u0E4D([\u0E48-\u0E4B]?)\u0E32"));
    static const QRegularExpression toneFirst(QStringLiteral("([\u0E48-\u0E4B])\u0E4D\u0E32"));
    // Both shaped orders are joined: nikhahit, an optional tone mark and sara aa become the tone
    // mark and sara am, as does tone mark, nikhahit, sara aa. NFC then reorders marks but leaves
    // sara am whole, since its decomposition is only a compatibility one.
    s.replace(nikhahitFirst, QStringLiteral("\\1\u0E33"));
    s.replace(toneFirst, QStringLiteral("\\1\u0E33"));
    // The font may draw a tone mark ahead of the below vowel it sits over;
    // canonical order puts the vowel first, as it is typed.
    return s.normalized(QString::NormalizationForm_C);
}

// Any qpdf error, such as input that is not a PDF, yields an empty array and puts the message in
// error; a written PDF is never empty.
QByteArray repairedPdfTextLayer(const QByteArray &pdf, QString *error)
{
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("printout", pdf.constData(), size_t(pdf.size()));
        // ToUnicode streams already rewritten, keyed by object and generation, so a stream shared
        // across fonts or pages is rewritten once. Reading it again on a later page gives mapped
        // targets, which readerCharacter leaves as they are.
        QSet<QString> repaired;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(doc).getAllPages()) {
            QHash<QString, GlyphMap> fonts;
            QPDFObjectHandle resources = page.getAttribute("/Resources", false);
            QPDFObjectHandle fontDict = resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle();
            if (fontDict.isDictionary()) {
                for (const std::string &name : fontDict.getKeys()) {
                    QPDFObjectHandle toUnicode = fontDict.getKey(name).getKey("/ToUnicode");
                    // A font without a ToUnicode stream gets no map, so text set in it is never
                    // wrapped.
                    if (!toUnicode.isStream())
                        continue;
                    const QString cmap = streamText(toUnicode);
                    const QString key = QString::fromStdString(toUnicode.getObjGen().unparse());
                    if (!repaired.contains(key)) {
                        repaired.insert(key);
                        const QString fixed = repairedToUnicode(cmap);
                        if (fixed != cmap)
                            toUnicode.replaceStreamData(fixed.toStdString(), QPDFObjectHandle::newNull(),
                                                        QPDFObjectHandle::newNull());
                    }
                    // The map comes from the text read before rewriting; thaiTextOfGlyphs maps its
                    // private-use targets when the span is built.
                    fonts.insert(QString::fromStdString(name), parseToUnicode(cmap));
                }
            }
            // One filter per page, holding that page's own fonts; qpdf applies it as the writer
            // emits the content.
            page.addContentTokenFilter(std::make_shared<ActualTextFilter>(std::move(fonts)));
        }
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return {};
    }
}

// The file is read whole and closed before it is replaced. QSaveFile swaps in the new bytes only
// on commit, so a failure at any step leaves the original untouched. When the in-memory repair
// fails, error keeps qpdf's message.
bool repairPdfTextLayer(const QString &path, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Messages::pdfCannotWrite(path);
        return false;
    }
    const QByteArray repaired = repairedPdfTextLayer(in.readAll(), error);
    in.close();
    if (repaired.isEmpty())
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(repaired) != repaired.size() || !out.commit()) {
        if (error)
            *error = Messages::pdfCannotWrite(path);
        return false;
    }
    return true;
}

} // namespace Printing
