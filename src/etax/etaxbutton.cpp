/*
 * Runs the e-Tax export of one document number from a window. It picks a folder, opens a database
 * connection of its own and exports. If the exporter asks for a reason, it asks the user and
 * exports once more with that reason. Results and failures are shown through the prompt functions,
 * and exceptions become a refusal instead of leaving the function.
 */
#include "etax/etaxbutton.h"

#include "etax/etaxmessages.h"

#include "data/connection.h"
#include "text/prompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <exception>

namespace Etax {

namespace {

FolderChooser &chooser()
{
    // A function-local static, so the chooser set by setFolderChooser lasts for the whole program
    // and starts out empty.
    static FolderChooser c;
    return c;
}

QString chooseFolder(QWidget *parent)
{
    // An installed chooser wins; otherwise the folder dialog opens at the home folder.
    if (chooser())
        return chooser()(parent, Messages::chooseFolder());
    return QFileDialog::getExistingDirectory(parent, Messages::chooseFolder(), QDir::homePath());
}

} // namespace

void setFolderChooser(FolderChooser c)
{
    chooser() = std::move(c);
}

Outcome issueFromWindow(const QString &number, QWidget *parent)
{
    Outcome o;
    o.number = number.trimmed();
    try {
        if (o.number.isEmpty()) {
            Prompt::warning(Messages::noDocument());
            return o;
        }
        const QString folder = chooseFolder(parent);
        // An empty folder means the user cancelled: the outcome returns with nothing written and
        // no message shown.
        if (folder.isEmpty())
            return o;
        QString error;
        auto connection = Data::Connection::open(QStringLiteral("etax"), &error);
        if (!connection) {
            o.refusal = Messages::loadFailed(error);
            Prompt::warning(Messages::refused(o.number, o.refusal));
            return o;
        }
        const Exporter exporter(connection->db(), connection->engine());
        ExportOptions options;
        options.folder = folder;
        o = exporter.exportNumber(o.number, options);
        // The second export reuses the same options plus the reason. A cancelled or blank reason
        // returns the first outcome without a message.
        if (o.needsReason) {
            const std::optional<QString> reason =
                Prompt::input(Messages::reasonCaption(), Messages::reasonLabel(o.number));
            if (!reason || reason->trimmed().isEmpty())
                return o;
            options.reason = *reason;
            o = exporter.exportNumber(o.number, options);
        }
        if (o.written)
            Prompt::message(Messages::written(QFileInfo(o.pdfPath).fileName(), QFileInfo(o.xmlPath).fileName(),
                                              QDir::toNativeSeparators(folder)));
        else
            Prompt::warning(Messages::refused(o.number, o.refusal));
    } catch (const std::exception &e) {
        // Cleared here because o may already hold an export result when the exception is thrown.
        o.written = false;
        o.refusal = QString::fromUtf8(e.what());
        Prompt::warning(Messages::refused(o.number, o.refusal));
    }
    return o;
}

} // namespace Etax
