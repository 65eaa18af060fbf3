/*
 * Builds the About window as a fixed-size sub-window: a title, a read-only text area filled from a
 * text file, an owner line and a drawn close button. The constructor loads the text last, so a
 * missing file is reported as soon as the window is created and the text area stays empty.
 */
#include "app/taboutme.h"
#include "data/programfiles.h"

#include "app/appmessages.h"
#include "text/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace App {

QString TAboutMe::defaultTextFile()
{
    // Data::programFile resolves the name against the program's files folder.
    return Data::programFile(QStringLiteral("velmoralc30.txt"));
}

TAboutMe::TAboutMe(const QString &textFile, QWidget *parent)
    : QWidget(parent), m_textFile(textFile.isEmpty() ? defaultTextFile() : textFile)
{
    setObjectName(QStringLiteral("TAboutMe"));
    setWindowTitle(QStringLiteral("เกี่ยวกับโปรแกรม"));
    // Fixed border, no title-bar buttons.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 360);

    auto *title = new QLabel(QStringLiteral("<b>Orvanta Velmora 3.0</b><br>โปรแกรมขาย เงินสด - เงินผ่อน"), this);
    title->setAlignment(Qt::AlignCenter);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setReadOnly(true);

    auto *owner = new QLabel(QStringLiteral("ลิขสิทธิ์ของผู้พัฒนา Orvanta  ·  www.orvanta.example"), this);
    owner->setAlignment(Qt::AlignCenter);

    // The close icon is drawn at run time as a red cross on a transparent 32x32 pixmap, so no
    // image file is needed.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xb0, 0x20, 0x20), 4));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
    }
    auto *closer = new QToolButton(this);
    closer->setObjectName(QStringLiteral("Image2"));
    closer->setIcon(QIcon(pm));
    closer->setIconSize(pm.size());
    closer->setAutoRaise(true);
    closer->setToolTip(QStringLiteral("เลิก... ครับ"));
    connect(closer, &QToolButton::clicked, this, &QWidget::close);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addWidget(m_text, 1);
    lay->addWidget(owner);
    lay->addWidget(closer, 0, Qt::AlignHCenter);

    loadText();
}

QString TAboutMe::text() const { return m_text->toPlainText(); }

void TAboutMe::loadText()
{
    QFile f(m_textFile);
    // Text mode turns CRLF line ends into LF, and the contents are decoded as UTF-8.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Prompt::message(Messages::fileMissing(m_textFile), Prompt::Kind::Error);
        return;
    }
    m_text->setPlainText(QString::fromUtf8(f.readAll()));
}

} // namespace App
