/*
 * Builds Qt's own, non-native file dialogs, whose icons and type texts come from a single shared
 * provider that looks only at each file's extension. create() sets up a dialog for saving or
 * opening and returns it unshown; the caller owns it and must delete it. ask() runs that dialog
 * modally, takes the first selected path or an empty string, and deletes the dialog before
 * returning.
 */
#include "widgets/filedialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace Widgets::FileDialog {

namespace {

class NameOnlyIconProvider final : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        // The themed icon named by the MIME type matched from the extension; when the theme has no
        // such icon, it falls back to the generic file icon.
        const QIcon themed = QIcon::fromTheme(mimeOf(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(QFileIconProvider::File) : themed;
    }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        return mimeOf(info).comment();
    }

private:
    QMimeType mimeOf(const QFileInfo &info) const
    {
        return m_mime.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_mime;
};

} // namespace

const QAbstractFileIconProvider &iconProvider()
{
    // Built on the first call and shared by every dialog. It lives until the program ends, so no
    // dialog has to keep or free it.
    static const NameOnlyIconProvider provider;
    return provider;
}

QFileDialog *create(QWidget *parent, Purpose purpose, const QString &caption, const QString &proposed,
                    const QString &filter)
{
    auto *d = new QFileDialog(parent, caption, proposed, filter);
    // The platform's own dialog would bring its own type detection back.
    d->setOption(QFileDialog::DontUseNativeDialog);
    // setIconProvider takes a non-const pointer, so the constness is cast away here.
    d->setIconProvider(const_cast<QAbstractFileIconProvider *>(&iconProvider()));
    if (purpose == Purpose::Save) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        // A proposed folder only sets the starting directory through the constructor. A proposed
        // file name is also preselected, so the name box starts filled in.
        if (!proposed.isEmpty() && !QFileInfo(proposed).isDir())
            d->selectFile(proposed);
    } else {
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
    }
    return d;
}

QString ask(QWidget *parent, Purpose purpose, const QString &caption, const QString &proposed, const QString &filter)
{
    QFileDialog *d = create(parent, purpose, caption, proposed, filter);
    QString chosen;
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        chosen = d->selectedFiles().constFirst();
    delete d;
    return chosen;
}

} // namespace Widgets::FileDialog
