#pragma once

#include <QWidget>

class QTextBrowser;

namespace App {

// A help page shown inside the program, for desktops that cannot open it.
class PageViewer : public QWidget
{
    Q_OBJECT
public:
    explicit PageViewer(const QString &path, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }
    // A page is read at a page's width, whatever the window area does.
    QSize sizeHint() const override { return QSize(760, 560); }

private:
    QTextBrowser *m_browser = nullptr;
};

} // namespace App
