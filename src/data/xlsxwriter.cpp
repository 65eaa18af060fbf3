/*
 * Turns a ReportTable into a one-sheet .xlsx through libxlsxwriter. writeXlsx makes a temporary
 * folder, writeFile builds the workbook there, Workbook's close writes it to disk, and writeXlsx
 * then copies the finished bytes to the caller's device. writeFile makes two passes over the
 * table. It first measures column widths from the captions, up to measuredRows rows and the
 * totals, then writes heading, captions, rows and totals in rising row order, as the
 * constant-memory mode requires. Every failure goes through failed, which fills the optional error
 * and returns false.
 */
#include "data/xlsxwriter.h"

#include "data/messages.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace Data {

namespace {

// Rows measured for the column widths: enough to see the usual lengths
// without reading a long report twice.
constexpr int measuredRows = 2000;
// Width caps in characters: a measured width plus its two-column margin is capped at maxWidth, and
// a caption alone counts for at most captionWidth.
constexpr double maxWidth = 60;
constexpr int captionWidth = 16;

// The code points that displayColumns skips; every other UTF-16 unit counts as one column.
bool isMark(char16_t c)
{
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Owns the lxw_workbook. If writeFile returns early, the destructor still closes it, and the
// half-made file stays in the temporary folder without reaching the device.
class Workbook
{
public:
    explicit Workbook(const QByteArray &path)
    {
        lxw_workbook_options options{};
        // Rows go to disk as they are written, so a long report does not build up in memory.
        options.constant_memory = LXW_TRUE;
        // workbook_new_opt gives null when it cannot set up the file, which is why writeFile
        // checks get() before anything else.
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    // Writes the file; the workbook is gone afterwards.
    lxw_error close()
    {
        // Clearing m_book makes the destructor skip a second workbook_close.
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e;
    }

private:
    lxw_workbook *m_book = nullptr;
};

// Always returns false, so a caller can return its result directly; error may be null.
bool failed(QString *error, const QString &why)
{
    if (error)
        *error = Messages::exportWriteFailed(why);
    return false;
}

} // namespace

int displayColumns(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        if (!isMark(c.unicode()))
            ++n;
    return n;
}

namespace {

// exported holds indexes into table.columns: sheet column i shows table column exported[i], and a
// row shorter than that index reads as empty.
bool writeFile(const QString &fileName, const ReportTable &table, QString *error)
{
    const QList<int> exported = table.exportedColumns();

    Workbook book(QFile::encodeName(fileName));
    if (!book.get())
        return failed(error, QStringLiteral("สร้างแฟ้ม %1 ไม่ได้").arg(fileName));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    // Formats: bold heading lines, bordered wrapping captions, two-decimal amounts, and the bold
    // top-bordered amount and text variants for the totals row.
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format *caption = workbook_add_format(book.get());
    format_set_bold(caption);
    format_set_bottom(caption, LXW_BORDER_THIN);
    format_set_text_wrap(caption);
    lxw_format *amount = workbook_add_format(book.get());
    format_set_num_format(amount, "#,##0.00");
    lxw_format *boldAmount = workbook_add_format(book.get());
    format_set_num_format(boldAmount, "#,##0.00");
    format_set_bold(boldAmount);
    format_set_top(boldAmount, LXW_BORDER_THIN);
    lxw_format *boldText = workbook_add_format(book.get());
    format_set_bold(boldText);
    format_set_top(boldText, LXW_BORDER_THIN);

    // Widths first: in constant-memory mode the column settings must come
    // before the rows.
    QList<int> widths(exported.size(), 0);
    const auto measure = [&](const QList<CellValue> &cells, bool totals) {
        for (int i = 0; i < exported.size(); ++i) {
            const int c = exported.at(i);
            const ReportColumn &col = table.columns.at(c);
            // A cell past the end of its row measures as empty, and the totals row's first cell is
            // measured as the word written there, not as its stored value.
            QString t = c < cells.size() ? cellText(cells.at(c), col, CellUse::Grid) : QString();
            if (totals && i == 0)
                t = totalsWord();
            widths[i] = std::max(widths[i], displayColumns(t));
        }
    };
    // Captions wrap, so a long one widens its column only so far.
    for (int i = 0; i < exported.size(); ++i)
        widths[i] = std::min(captionWidth, displayColumns(table.columns.at(exported.at(i)).caption));
    // Example: a column whose caption takes 25 columns starts at 16; if its longest cell takes 10
    // it stays 16 and is set to 18, while a 70-column cell would give 60.
    for (int r = 0; r < std::min(table.rowCount, measuredRows); ++r)
        measure(table.rowCells(r), false);
    if (!table.totals.isEmpty())
        measure(table.totals, true);
    for (int i = 0; i < exported.size(); ++i)
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), std::min(maxWidth, widths[i] + 2.0), nullptr);

    lxw_row_t row = 0;
    // Captures row by reference, so each call writes on whatever row the cursor has reached.
    const auto string = [&](lxw_col_t col, const QString &text, lxw_format *format) {
        return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), format);
    };
    for (const QString &line : table.heading) {
        if (string(0, line, bold) != LXW_NO_ERROR)
            return failed(error, QStringLiteral("worksheet"));
        ++row;
    }
    // One empty row separates the heading lines from the captions.
    if (!table.heading.isEmpty())
        ++row;
    for (int i = 0; i < exported.size(); ++i)
        string(lxw_col_t(i), table.columns.at(exported.at(i)).caption, caption);
    ++row;

    const auto writeRow = [&](const QList<CellValue> &cells, bool totals) {
        for (int i = 0; i < exported.size(); ++i) {
            const int c = exported.at(i);
            const ReportColumn &col = table.columns.at(c);
            const CellValue v = c < cells.size() ? cells.at(c) : CellValue();
            lxw_error e = LXW_NO_ERROR;
            // The totals row's first cell always holds totalsWord, whatever the table has in that
            // position.
            if (totals && i == 0) {
                e = string(lxw_col_t(i), totalsWord(), boldText);
            } else if (std::holds_alternative<Text::Money>(v)) {
                // The amount as the export shows it: two decimals, rounded as on screen.
                const double n = cellText(v, col, CellUse::Export).toDouble();
                e = worksheet_write_number(sheet, row, lxw_col_t(i), n, totals ? boldAmount : amount);
            } else if (std::holds_alternative<double>(v)) {
                e = worksheet_write_number(sheet, row, lxw_col_t(i), std::get<double>(v), totals ? boldText : nullptr);
            } else if (std::holds_alternative<QString>(v) && !std::get<QString>(v).isEmpty()) {
                e = string(lxw_col_t(i), std::get<QString>(v), totals ? boldText : nullptr);
            } else if (totals) {
                e = worksheet_write_blank(sheet, row, lxw_col_t(i), boldText);
            }
            if (e != LXW_NO_ERROR)
                return false;
        }
        ++row;
        return true;
    };
    // Every row is written, not only the measured ones; the message names the failing row
    // one-based.
    for (int r = 0; r < table.rowCount; ++r)
        if (!writeRow(table.rowCells(r), false))
            return failed(error, QStringLiteral("worksheet row %1").arg(r + 1));
    if (!table.totals.isEmpty() && !writeRow(table.totals, true))
        return failed(error, QStringLiteral("worksheet totals"));

    // Only close writes the file, so errors found while writing it arrive here and are described
    // by lxw_strerror.
    const lxw_error e = book.close();
    if (e != LXW_NO_ERROR)
        return failed(error, QString::fromUtf8(lxw_strerror(e)));
    return true;
}

} // namespace

// The device receives nothing until the whole workbook exists, so a failure while building leaves
// it untouched. The temporary folder and its file are removed when dir goes out of scope.
bool writeXlsx(QIODevice &out, const ReportTable &table, QString *error)
{
    // The library writes a named file; the workbook is made in a private
    // folder and then handed to the device whole.
    QTemporaryDir dir;
    if (!dir.isValid())
        return failed(error, dir.errorString());
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    if (!writeFile(path, table, error))
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return failed(error, in.errorString());
    const QByteArray bytes = in.readAll();
    // A short write counts as a failure and carries the device's own message.
    if (out.write(bytes) != bytes.size())
        return failed(error, out.errorString());
    return true;
}

} // namespace Data
