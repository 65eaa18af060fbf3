/*
 * Writes a ReportTable as CSV: UTF-8 with a byte-order mark, comma-separated, CRLF line ends, then
 * a caption row, the data rows and an optional totals row, in exported column order. csvField
 * quotes and guards each cell. Rows collect in a buffer that flush writes out whenever it reaches
 * 64 KiB and once more at the end.
 */
#include "data/csvwriter.h"

#include "data/messages.h"

#include <QIODevice>

namespace Data {

namespace {

// Rows are appended in memory and written in chunks of at least this size rather than with one
// write per row.
constexpr qsizetype flushAt = 64 * 1024;

bool flush(QIODevice &out, QByteArray &buffer, QString *error)
{
    if (buffer.isEmpty())
        return true;
    // A short write counts as a failure, and the buffer is left as it was.
    if (out.write(buffer) != buffer.size()) {
        if (error)
            *error = Messages::exportWriteFailed(out.errorString());
        return false;
    }
    buffer.clear();
    return true;
}

} // namespace

QString csvField(const QString &text, bool isText)
{
    QString t = text;
    // A cell beginning with these runs as a formula in spreadsheet programs;
    // names typed by users must stay names.
    if (isText && !t.isEmpty()) {
        // As text, "-5 units" becomes "'-5 units"; a negative number in a number column stays as
        // it is because isText is false.
        const QChar c = t.front();
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
            || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
            t.prepend(QLatin1Char('\''));
    }
    // Only commas force quoting, not semicolons, since the separator here is always a comma. Each
    // quote inside the cell is doubled before the cell is wrapped in quotes.
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))
        || t.contains(QLatin1Char('\r'))) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

bool writeCsv(QIODevice &out, const ReportTable &table, QString *error)
{
    const QList<int> exported = table.exportedColumns();

    // The byte-order mark lets spreadsheet programs read the file as UTF-8.
    QByteArray buffer("\xEF\xBB\xBF");
    const auto line = [&](const QStringList &fields) {
        buffer += fields.join(QLatin1Char(',')).toUtf8();
        buffer += "\r\n";
    };
    const auto fieldsOf = [&](const QList<CellValue> &cells) {
        QStringList fields;
        for (int c : std::as_const(exported)) {
            const ReportColumn &col = table.columns.at(c);
            // A row shorter than the column list gives empty cells for the rest.
            const CellValue v = c < cells.size() ? cells.at(c) : CellValue();
            // Only string values in text columns get the formula guard, so numbers and dates keep
            // a leading minus.
            const bool isText = std::holds_alternative<QString>(v) && col.kind == CellKind::Text;
            fields << csvField(cellText(v, col, CellUse::Export), isText);
        }
        return fields;
    };

    QStringList heading;
    for (int c : std::as_const(exported))
        heading << csvField(table.columns.at(c).caption, true);
    line(heading);
    for (int r = 0; r < table.rowCount; ++r) {
        line(fieldsOf(table.rowCells(r)));
        // Checked after each row, so the buffer can pass flushAt by up to one row.
        if (buffer.size() >= flushAt && !flush(out, buffer, error))
            return false;
    }
    if (!table.totals.isEmpty()) {
        QStringList fields = fieldsOf(table.totals);
        // The first exported column's cell is replaced by the totals word.
        if (!fields.isEmpty())
            fields[0] = totalsWord();
        line(fields);
    }
    // Writes what is left; a table with no rows still writes the byte-order mark and the captions.
    return flush(out, buffer, error);
}

} // namespace Data
