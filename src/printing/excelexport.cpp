/*
 * Exports a report table as an .xlsx workbook. It proposes a cleaned file name in the home
 * directory, asks for the path through a replaceable asker, writes through QSaveFile and tells the
 * user whether it worked.
 */
#include "printing/excelexport.h"

#include "widgets/filedialog.h"
#include "data/xlsxwriter.h"
#include "printing/messages.h"
#include "text/prompt.h"

#include <QDir>
#include <QSaveFile>

namespace Printing {

namespace {

ExcelExport::FileAsker &fileAsker()
{
    // The default asker is a function-local static, created on first use; setFileAsker replaces it
    // for every later run.
    static ExcelExport::FileAsker asker = [](QWidget *parent, const QString &proposed) {
        return Widgets::FileDialog::ask(parent, Widgets::FileDialog::Purpose::Save, Messages::excelSaveCaption(), proposed,
                                     Messages::excelFilter());
    };
    return asker;
}

// Characters that no file system takes in a name.
QString fileNameOf(const QString &name)
{
    QString n = name.trimmed();
    // Example: "A/B: C" becomes "A-B- C", and a name that is blank after trimming becomes
    // "report".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        n.replace(c, QLatin1Char('-'));
    return n.isEmpty() ? QStringLiteral("report") : n;
}

} // namespace

void ExcelExport::setFileAsker(FileAsker asker)
{
    fileAsker() = std::move(asker);
}

QString ExcelExport::caption()
{
    return QStringLiteral("ส่งออก Excel");
}

bool ExcelExport::run(QWidget *parent, const Data::ReportTable &table, const QString &name)
{
    const QString proposed = QDir::home().filePath(fileNameOf(name) + QStringLiteral(".xlsx"));
    QString path = fileAsker()(parent, proposed);
    if (path.isEmpty())
        return false;
    // The extension is added when the chosen path lacks it; the match ignores case.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    // Written beside and moved into place, so a failure leaves no broken file.
    QSaveFile out(path);
    QString error;
    if (!out.open(QIODevice::WriteOnly)) {
        Prompt::warning(Messages::excelFailed(path, out.errorString()));
        return false;
    }
    if (!Data::writeXlsx(out, table, &error)) {
        // Cancelling discards the partly written data, so any existing file at the path is left as
        // it was.
        out.cancelWriting();
        Prompt::warning(Messages::excelFailed(path, error));
        return false;
    }
    if (!out.commit()) {
        Prompt::warning(Messages::excelFailed(path, out.errorString()));
        return false;
    }
    Prompt::message(Messages::excelWritten(path, table.rowCount));
    return true;
}

} // namespace Printing
