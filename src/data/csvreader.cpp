#include "data/csvreader.h"

#include "data/messages.h"

#include <QFile>
#include <QStringDecoder>

namespace Data {

namespace {

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark settles it), else
// code page 874, in which every byte is a character.
QString decode(const QByteArray &bytes, QString *encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        *encoding = QStringLiteral("UTF-8");
        return text;
    }
    QStringDecoder thai("windows-874");
    *encoding = QStringLiteral("windows-874");
    return thai.isValid() ? thai(bytes) : QString::fromLatin1(bytes);
}

// The separator of the first line, counted outside quotes: a semicolon only
// when the line holds more of them than commas.
QChar separatorOf(const QString &text)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

CsvTable parseCsv(const QByteArray &bytes)
{
    CsvTable t;
    const QString text = decode(bytes, &t.encoding);
    t.separator = separatorOf(text);

    CsvRow row;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the field had quotes, so it counts even if empty
    int line = 1;
    row.line = 1;
    const auto endField = [&] {
        row.fields << field;
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        const bool blank = row.fields.size() == 1 && row.fields.first().isEmpty();
        if (!blank)
            t.rows << row;
        row = CsvRow{};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                // A line break inside a field is kept as one LF.
                if (c == QLatin1Char('\r')) {
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                        continue;
                    field += QLatin1Char('\n');
                    continue;
                }
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == t.separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
            row.line = ++line;
        } else {
            field += c;
        }
    }
    if (quoted)
        t.error = Messages::csvUnclosedQuote(row.line);
    if (!field.isEmpty() || !row.fields.isEmpty() || wasQuoted)
        endRow();
    return t;
}

CsvTable readCsvFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        CsvTable t;
        t.error = Messages::cannotRead(path, f.errorString());
        return t;
    }
    return parseCsv(f.readAll());
}

} // namespace Data
