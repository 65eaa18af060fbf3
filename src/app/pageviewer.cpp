/*
 * Shows a local HTML page in a read-only browser with a close button below it. The window takes
 * the page's own title, or the file name when the page has none.
 */
#include "app/pageviewer.h"

#include "app/appmessages.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace App {

PageViewer::PageViewer(const QString &path, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageViewer"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("page"));
    // Links to other local pages open here; web addresses go to the desktop.
    m_browser->setOpenExternalLinks(true);
    // An absolute file URL, so relative links in the page resolve against the page's own folder.
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Following a link gives the window the new page's title.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(m_browser->documentTitle()); });
    setWindowTitle(m_browser->documentTitle().isEmpty() ? QFileInfo(path).fileName() : m_browser->documentTitle());

    auto *close = new QPushButton(Messages::pageWindowClose(), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the browser all extra height, while the button row keeps its own height with
    // the button pushed to the right.
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
}

} // namespace App
