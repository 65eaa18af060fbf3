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

private:
    QTextBrowser *m_browser = nullptr;
};

} // namespace App
