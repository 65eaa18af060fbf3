/*
 * Shows and edits five price-level thresholds, read and written through ScaleStore on a connection
 * opened the first time the window is shown. The window is either browsing or editing, and
 * setEditing switches between them by enabling Edit, Exit and Refresh or Save and Cancel. Typing
 * in a box or pressing Edit starts editing; Save, Cancel or the question on close ends it. A
 * successful save notifies the app state that the price-level register changed and reloads the
 * boxes from the store. Enter in a box moves the focus to the next box, wrapping from the fifth
 * back to the first.
 */
#include "registers/tfscale.h"

#include "data/appstate.h"
#include "registers/messages.h"
#include "registers/pricelevels.h"
#include "registers/rules.h"
#include "registers/scalestore.h"
#include "text/closequestion.h"
#include "text/prompt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Registers {

Tfscale::Tfscale(App::AppState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("Tfscale"));
    setWindowTitle(Messages::priceLevelCaption());
    auto *layout = new QVBoxLayout(this);
    m_help = new QPlainTextEdit(this);
    m_help->setReadOnly(true);
    m_help->setPlainText(QStringList{QStringLiteral("ราคาขายกำหนดได้ 5 ระดับ เช่น "),
                                     QStringLiteral("       ระดับที่ 1 = 1 หน่วย  "),
                                     QStringLiteral("       ระดับที่ 2 = 6 หน่วย"),
                                     QStringLiteral("       ระดับที่ 3 = 12 หน่วย"),
                                     QStringLiteral("       ระดับที่ 4 = 24 หน่วย"),
                                     QStringLiteral("       ระดับที่ 5 = 48 หน่วย"),
                                     QString(),
                                     QStringLiteral("จำนวนนี้จะไปกำหนดในข้อมูลอ้างอิง - สินค้า ในส่วนของ"),
                                     QStringLiteral("จำนวนสินค้าต่อราคาขาย")}
                             .join(QLatin1Char('\n')));
    m_help->setFixedHeight(150);
    layout->addWidget(m_help);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ระดับที่"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("จำนวนหน่วย"), this), 0, 1);
    // The heading takes grid row 0, so level i+1 is placed in grid row i+1, with its number in
    // column 0 and its box in column 1.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), this), i + 1, 0, Qt::AlignHCenter);
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QStringLiteral("SCALE%1").arg(i + 1));
        // The window watches each box's keys so that Enter moves to the next box (see
        // eventFilter).
        m_boxes[i]->installEventFilter(this);
        grid->addWidget(m_boxes[i], i + 1, 1);
        // Typing starts editing by itself.
        connect(m_boxes[i], &QLineEdit::textEdited, this, [this] {
            // textEdited fires only for user edits, not for setText, so load() filling the boxes
            // never starts editing.
            if (!m_editing)
                setEditing(true);
        });
    }
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        // Without auto-default, Enter in a box does not press one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_edit = button(QStringLiteral("แ&ก้ไข "));
    m_save = button(QStringLiteral("บัน&ทึก"));
    m_cancel = button(QStringLiteral("&ยกเลิก"));
    m_refresh = button(QStringLiteral("Refresh"));
    m_exit = button(QStringLiteral("เลิก"));
    layout->addLayout(buttons);
    connect(m_edit, &QPushButton::clicked, this, &Tfscale::editLevels);
    connect(m_save, &QPushButton::clicked, this, &Tfscale::saveLevels);
    connect(m_cancel, &QPushButton::clicked, this, &Tfscale::cancelEditing);
    connect(m_refresh, &QPushButton::clicked, this, &Tfscale::refreshLevels);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    // The window starts browsing: Edit, Refresh and Exit are enabled, and Save and Cancel are
    // disabled.
    setEditing(false);
}

void Tfscale::closeEvent(QCloseEvent *event)
{
    // This applies only while editing. Prompt::entryMayClose gets save, cancel and a check of
    // m_editing; when it returns false the close is ignored and the window stays open.
    if (m_editing
        && !Prompt::entryMayClose([this] { saveLevels(); }, [this] { cancelEditing(); }, [this] { return m_editing; })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tfscale::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_opened limits the connection open and the first load to the first show; later shows keep
    // the connection and the boxes as they were.
    if (m_opened)
        return;
    m_opened = true;
    QString error;
    m_connection = Data::Connection::open(QStringLiteral("scale"), &error);
    // On failure the flag is already set, so later shows do not retry. m_connection stays empty,
    // and load and saveLevels then return at once.
    if (!m_connection) {
        Prompt::warning(Messages::cannotOpen(error));
        return;
    }
    load();
    m_help->setFocus(Qt::OtherFocusReason);
}

void Tfscale::load()
{
    if (!m_connection)
        return;
    QString error;
    const std::optional<PriceThresholds> t = ScaleStore(m_connection->db()).read(&error);
    if (!t) {
        Prompt::warning(Messages::databaseError(error));
        return;
    }
    m_filling = true;
    for (int i = 0; i < 5; ++i)
        m_boxes[i]->setText(t->scale[i] ? plainNumber(*t->scale[i]) : QString());
    m_filling = false;
}

void Tfscale::setEditing(bool editing)
{
    m_editing = editing;
    m_edit->setEnabled(!editing);
    m_exit->setEnabled(!editing);
    m_refresh->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void Tfscale::editLevels()
{
    setEditing(true);
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
    m_boxes[0]->selectAll();
}

void Tfscale::saveLevels()
{
    if (!m_editing || !m_connection)
        return;
    // Every box must hold a number. The first empty or unparseable box stops the save with a
    // warning and gets the focus, and nothing is written. For example, boxes 1, 6, empty, 24, 48
    // stop at box 3.
    std::array<double, 5> values{};
    for (int i = 0; i < 5; ++i) {
        std::optional<double> v;
        if (m_boxes[i]->text().trimmed().isEmpty()) {
            Prompt::warning(Messages::priceLevelsIncomplete());
            m_boxes[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!parseNumberText(m_boxes[i]->text(), &v)) {
            Prompt::warning(Messages::notANumber(QStringLiteral("จำนวนหน่วย")));
            m_boxes[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *v;
    }
    QString error;
    // Editing ends, the app state is told and the boxes reload only after a successful write. On a
    // write error the window stays in editing with the typed values.
    if (!ScaleStore(m_connection->db()).write(values, &error)) {
        Prompt::warning(Messages::databaseError(error));
        return;
    }
    setEditing(false);
    m_state.notifyRegisterChanged(App::RegisterKind::PriceLevels);
    load();
    m_help->setFocus(Qt::OtherFocusReason);
}

void Tfscale::cancelEditing()
{
    setEditing(false);
    // Reloading replaces the typed values with what the store holds.
    load();
    m_help->setFocus(Qt::OtherFocusReason);
}

void Tfscale::refreshLevels()
{
    // A refresh is ignored while editing, so it never overwrites values being typed.
    if (!m_editing)
        load();
}

bool Tfscale::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in box i focuses box (i+1) mod 5 and selects its text; for example box 5 (index 4)
        // wraps to box 1. Returning true consumes the key. Other keys and objects go to QWidget's
        // handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 5; ++i) {
                if (watched == m_boxes[i]) {
                    m_boxes[(i + 1) % 5]->setFocus(Qt::OtherFocusReason);
                    m_boxes[(i + 1) % 5]->selectAll();
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Registers
