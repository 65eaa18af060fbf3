/*
 * Builds a form for a new party's code, name, card number, birth date, group, credit term, address
 * and contact details, and hands them to the bound DocumentController as one PartyRecord. The
 * constructor lays out eleven length-limited line edits and a credit-term combo, and chains Enter
 * from box to box so the user can type straight through to the save button. bind() has to come
 * before open(), which shows the controller's last party code, empties the form and focuses the
 * code box. save() emits saved only when the controller accepts the record; the cancel button
 * emits cancelled directly.
 */
#include "documents/quickaddpage.h"

#include "widgets/entrycombobox.h"
#include "data/schema.h"
#include "widgets/taxidbox.h"
#include "documents/documentcontroller.h"
#include "registers/termlists.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Documents {

namespace {

// The boxes in Enter order; the credit term comes between the fifth and sixth.
const char *const kFields[11] = {Data::Field::CUST_NO, Data::Field::CUST_NAME, Data::Field::CUST_CARD,
                                 Data::Field::CUST_BIRTH, Data::Field::CUST_GROUP, Data::Field::CUST_ADD1,
                                 Data::Field::CUST_ADD2, Data::Field::CUST_ADD4, Data::Field::CUST_ZIP,
                                 Data::Field::CUST_TEL, Data::Field::CUST_FAX};

} // namespace

// Row 0 holds the title and the last-code readout, and each field takes one row after it. Because
// the term row follows index 4, the boxes fill rows 1–5 and 7–12, and the buttons land on row 13.
QuickAddPage::QuickAddPage(const ModeInfo &mode, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickAddPage"));
    auto *g = new QGridLayout(this);
    auto *title = new QLabel(mode.quickAddTitle, this);
    title->setObjectName(QStringLiteral("quickTitle"));
    // The title is drawn bold and three points larger than the label's default font.
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    title->setFont(f);
    g->addWidget(title, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("รหัสสุดท้าย"), this), 0, 2, Qt::AlignRight);
    m_lastCode = new QLabel(this);
    m_lastCode->setObjectName(QStringLiteral("lastCode"));
    g->addWidget(m_lastCode, 0, 3);
    // Captions are index-aligned with kFields. Entry 6 is blank because the second address line
    // sits under the first without a caption of its own.
    const QStringList captions{mode.quickAddCodeLabel, mode.quickAddNameLabel, QStringLiteral("เลขบัตรประชาชน"),
                               QStringLiteral("วันเกิด"), QStringLiteral("เกรด"), QStringLiteral("       ที่อยู่"),
                               QString(), QStringLiteral("   จังหวัด"), QStringLiteral("รหัสไปรษณีย์"),
                               QStringLiteral("       โทร."), QStringLiteral("โทร. / Fax")};
    const QString table = mode.partyTable;
    int row = 1;
    for (int i = 0; i < 11; ++i) {
        g->addWidget(new QLabel(captions[i], this), row, 0, Qt::AlignRight);
        m_boxes[i] = new QLineEdit(this);
        // Each box's limit is the party table's text width for the matching field, so anything
        // typed fits the column.
        m_boxes[i]->setMaxLength(Data::textWidth(table, QString::fromLatin1(kFields[i])));
        g->addWidget(m_boxes[i], row, 1, 1, 3);
        ++row;
        // After the fifth box the term row is inserted. Its first entry is empty, so a party can
        // be stored without a term.
        if (i == 4) {
            g->addWidget(new QLabel(QStringLiteral("การชำระเงิน"), this), row, 0, Qt::AlignRight);
            m_term = new EntryComboBox(this);
            m_term->setObjectName(QStringLiteral("quickTerm"));
            m_term->addItem(QString());
            m_term->addItems(Registers::creditTerms());
            g->addWidget(m_term, row, 1);
            ++row;
        }
    }
    m_boxes[0]->setObjectName(QStringLiteral("quickCode"));
    m_boxes[1]->setObjectName(QStringLiteral("quickName"));
    auto *save = new QPushButton(QStringLiteral("กลับ / บันทึกเข้าระบบ"), this);
    save->setObjectName(QStringLiteral("quickSave"));
    auto *cancel = new QPushButton(QStringLiteral("กลับ/ไม่บันทึก"), this);
    cancel->setObjectName(QStringLiteral("quickCancel"));
    // Enter on the focused button presses it; the Enter order ends on "save".
    save->setAutoDefault(true);
    cancel->setAutoDefault(true);
    g->addWidget(save, row, 1);
    g->addWidget(cancel, row, 2);
    // The empty stretch row below the buttons pushes the form to the top, and columns 1 and 3 take
    // any spare width.
    g->setRowStretch(row + 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // Boxes 0–9 pass focus on Enter to the next box, except box 4, which hands it to the term
    // combo. The combo's confirmed signal resumes at box 5, and the last box moves to save, so the
    // Enter order matches the layout.
    for (int i = 0; i < 10; ++i) {
        QWidget *next = i == 4 ? static_cast<QWidget *>(m_term) : m_boxes[i + 1];
        connect(m_boxes[i], &QLineEdit::returnPressed, next, qOverload<>(&QWidget::setFocus));
    }
    connect(m_term, &EntryComboBox::confirmed, m_boxes[5], qOverload<>(&QWidget::setFocus));
    connect(m_boxes[10], &QLineEdit::returnPressed, save, qOverload<>(&QWidget::setFocus));
    // The card box gets a tax-id check; the lambda passed with it reports whether this page is
    // currently visible.
    Widgets::warnOnWrongTaxId(m_boxes[2], [this] { return isVisible(); });
    connect(save, &QPushButton::clicked, this, &QuickAddPage::save);
    connect(cancel, &QPushButton::clicked, this, &QuickAddPage::cancelled);
}

// Without a bound controller the form is left as it is. Otherwise every box and the term are
// reset, so each opening starts empty.
void QuickAddPage::open()
{
    if (!m_controller)
        return;
    m_lastCode->setText(m_controller->lastPartyCode());
    for (QLineEdit *e : m_boxes)
        e->clear();
    m_term->setCurrentIndex(0);
    m_boxes[0]->setFocus();
}

void QuickAddPage::save()
{
    if (!m_controller)
        return;
    // Box indices follow kFields: 5 and 6 are the address lines, 7 the province, 8 the zip, 9 the
    // phone and 10 the fax. The term comes from the combo text, which is empty at index 0.
    PartyRecord p;
    p.code = m_boxes[0]->text();
    p.name = m_boxes[1]->text();
    p.card = m_boxes[2]->text();
    p.birth = m_boxes[3]->text();
    p.group = m_boxes[4]->text();
    p.credit = m_term->currentText();
    p.address1 = m_boxes[5]->text();
    p.address2 = m_boxes[6]->text();
    p.province = m_boxes[7]->text();
    p.zip = m_boxes[8]->text();
    p.tel = m_boxes[9]->text();
    p.fax = m_boxes[10]->text();
    // The code emitted is trimmed, so spaces typed around it do not reach the party-code box that
    // receives it.
    if (m_controller->quickAdd(p))  // refused: the page stays open with what was typed
        Q_EMIT saved(p.code.trimmed());
}

} // namespace Documents
