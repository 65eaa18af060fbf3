/*
 * Builds the settings window for the business record, the system options and the backup folder, on
 * three tabs, and moves one BusinessSettings record between a settings store and those widgets.
 * Every line box and option group is registered under its field name in m_boxes or m_choices, so
 * showRecord, gatherRecord, setMode and showProblem reach them by that name. The data is opened on
 * the first show, or on the first edit or series check. showRecord fills the widgets from
 * m_record; saveRecord gathers them, has SettingsRules check them and stores the result, and only
 * then replaces m_record. The window switches between Browse and Edit, and an event filter on the
 * boxes turns Enter into focus moves along m_enterNext or into checks.
 */
#include "registers/trefpos.h"

#include "widgets/fieldlimit.h"
#include "widgets/taxidbox.h"
#include "data/backuprotation.h"
#include "data/schema.h"
#include "data/settingsmessages.h"
#include "data/settingsrules.h"
#include "text/closequestion.h"
#include "text/prompt.h"
#include "text/taxid.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Registers {

using namespace Data;
using namespace Widgets;
namespace {

// Turns a Latin-1 field name into the QString used both as object name and as the key into m_boxes
// and m_choices.
QString f(const char *name) { return QString::fromLatin1(name); }

// Field name of a series' prefix box, e.g. series 6 gives "PREFIX6"; it is also the key under
// which addBox registered that box.
QString prefixField(int series) { return QStringLiteral("PREFIX%1").arg(series); }

// Two decimals, as the offsets and the rate ceiling are shown, e.g. 12.5 gives "12.50".
QString offsetText(double mm) { return QString::number(mm, 'f', 2); }

// The option groups: field, caption, option captions, value of the first.
struct ChoiceDef
{
    const char *field;
    QString caption;
    QStringList options;
    // Button id of the first option; the options after it take the next ids in turn.
    int firstValue;
};

} // namespace

TRef_Pos::TRef_Pos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRef_Pos"));
    setWindowTitle(QStringLiteral(" ข้อมูลอ้างอิง ระบบ / สถานประกอบการ"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(buildBusinessTab(), QStringLiteral("สถานประกอบการ"));
    m_tabs->addTab(buildSystemTab(), QStringLiteral("ระบบ"));
    m_tabs->addTab(buildBackupTab(), QStringLiteral("สำรองข้อมูล"));

    m_edit = new QPushButton(QStringLiteral("แ&ก้ไข"), this);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("RefreshButton"));
    m_cancel = new QPushButton(QStringLiteral("&ยกเลิก"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_save = new QPushButton(QStringLiteral("บัน&ทึก"), this);
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_close = new QPushButton(QStringLiteral("เ&ลิก"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_edit, m_refresh, m_cancel, m_save, m_close}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_tabs, 1);
    lay->addLayout(buttons);

    // Refresh, cancel and save check the mode themselves, so a click in the wrong mode does
    // nothing.
    connect(m_edit, &QPushButton::clicked, this, &TRef_Pos::editRecord);
    connect(m_refresh, &QPushButton::clicked, this, &TRef_Pos::refreshRecord);
    connect(m_cancel, &QPushButton::clicked, this, &TRef_Pos::cancelEdit);
    connect(m_save, &QPushButton::clicked, this, &TRef_Pos::saveRecord);
    connect(m_close, &QPushButton::clicked, this, &TRef_Pos::closeWindow);

    m_tabs->setCurrentIndex(0);
    // Browse before any data is open: setMode keeps the edit button disabled while m_opened is
    // false, and the data waits for showEvent.
    setMode(Mode::Browse);
}

// Creates a line box named after its field and hands the box to limitToField with the Orvansys
// table and that field. It registers the box in m_boxes under the same name. The installed filter
// is what gives the box its Enter handling in eventFilter, and setMode's read-only switch reaches
// the box through m_boxes.
QLineEdit *TRef_Pos::addBox(QWidget *parent, const char *field)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(f(field));
    limitToField(e, f(Table::Orvansys), f(field));
    e->installEventFilter(this);
    m_boxes.insert(f(field), e);
    return e;
}

// Creates one radio button per caption in an exclusive QButtonGroup, with ids counting up from
// firstValue. The id is the value kept in the record, e.g. COM_PORT with firstValue 1 gets buttons
// COM_PORT_1 and COM_PORT_2 with ids 1 and 2. The buttons are not laid out here; the caller adds
// them to its own layout.
QButtonGroup *TRef_Pos::addChoice(QWidget *parent, const char *field, const QStringList &captions, int firstValue)
{
    auto *group = new QButtonGroup(parent);
    group->setObjectName(f(field));
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], parent);
        r->setObjectName(QStringLiteral("%1_%2").arg(f(field)).arg(firstValue + i));
        group->addButton(r, firstValue + i);
    }
    m_choices.insert(f(field), group);
    return group;
}

// Lays out the business details on a four-column grid: captions in column 0 and boxes in column 1.
// On shared rows a second caption goes in column 2 and its box in column 3.
QWidget *TRef_Pos::buildBusinessTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Adds one captioned box on its own row. A null caption adds no label, and the default span of
    // 3 stretches the box over columns 1 to 3.
    const auto line = [&](const QString &caption, const char *field, int span = 3) {
        if (!caption.isNull())
            grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(addBox(page, field), row, 1, 1, span);
        ++row;
    };
    line(QStringLiteral("ชื่อสถานประกอบการ"), Field::OF_NAME);
    // The branch shares the tax ID's row: the window must still fit 1024x600.
    grid->addWidget(new QLabel(QStringLiteral("เลขประจำตัวผู้เสียภาษี"), page), row, 0);
    grid->addWidget(addBox(page, Field::OF_TAXID), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("สาขาที่"), page), row, 2, Qt::AlignRight);
    QLineEdit *branch = addBox(page, Field::OF_BRANCH);
    branch->setPlaceholderText(QStringLiteral("00000"));
    acceptBranchDigits(branch);
    // Wide enough for six zeros plus 16 pixels of margin, so a five-digit branch fits.
    branch->setFixedWidth(branch->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    m_branchText = new QLabel(page);
    m_branchText->setObjectName(QStringLiteral("BranchText"));
    auto *branchRow = new QHBoxLayout;
    branchRow->addWidget(branch);
    branchRow->addWidget(m_branchText, 1);
    grid->addLayout(branchRow, row, 3);
    // Shows the branch wording for a valid, non-blank branch and the head-office hint otherwise.
    // textChanged also fires when showRecord sets the text, so the label follows each loaded
    // record.
    const auto showBranch = [this](const QString &t) {
        const QString b = t.trimmed();
        m_branchText->setText(!b.isEmpty() && Text::IsValidBranch(b) ? Text::BranchText(b)
                                                                     : QStringLiteral("( 00000 = สำนักงานใหญ่ )"));
    };
    // Fills the label before any record is loaded.
    showBranch(QString());
    connect(branch, &QLineEdit::textChanged, this, showBranch);
    ++row;
    // The tax ID check is given a predicate that is true only in Edit mode.
    warnOnWrongTaxId(m_boxes.value(f(Field::OF_TAXID)), [this] { return m_mode == Mode::Edit; });
    line(QStringLiteral("ที่อยู่"), Field::OF_ADD1);
    // A null caption, so the second address line gets no label of its own.
    line(QString(), Field::OF_ADD2);
    // The logo sits beside the province and postcode: a row of its own
    // would push the window past a 1024x600 screen.
    m_logoBox = new QLabel(page);
    m_logoBox->setObjectName(f(Field::OF_LOGO));
    m_logoBox->setFrameShape(QFrame::Box);
    m_logoBox->setAlignment(Qt::AlignCenter);
    m_logoBox->setToolTip(QStringLiteral("คลิกเพื่อวางรูปโลโก้จากคลิปบอร์ด (เมื่อกด แก้ไข)"));
    m_logoBox->installEventFilter(this);
    m_logoBox->setFixedWidth(200);
    m_logoBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    grid->addWidget(new QLabel(QStringLiteral("โลโก้"), page), row, 2, Qt::AlignRight | Qt::AlignTop);
    // The logo spans two rows in column 3, the province row and the postcode row added next, which
    // is why those two lines use span 1.
    grid->addWidget(m_logoBox, row, 3, 2, 1, Qt::AlignLeft);
    line(QStringLiteral("จังหวัด"), Field::OF_ADD4, 1);
    line(QStringLiteral("รหัสไปรษณีย์"), Field::OF_ZIP, 1);
    grid->addWidget(new QLabel(QStringLiteral("โทร."), page), row, 0);
    grid->addWidget(addBox(page, Field::OF_TEL), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("แฟกซ์"), page), row, 2, Qt::AlignRight);
    grid->addWidget(addBox(page, Field::OF_FAX), row, 3);
    ++row;
    line(QStringLiteral("อีเมล์"), Field::OF_EMAIL);
    line(QStringLiteral(" เลขที่บัญชีธนาคาร"), Field::APP_AC);
    grid->addWidget(new QLabel(QStringLiteral("พร้อมเพย์"), page), row, 0);
    grid->addWidget(addBox(page, Field::PROMPTPAY), row, 1);
    // The hint spans columns 2 and 3 beside the PromptPay box.
    grid->addWidget(new QLabel(QStringLiteral("เบอร์มือถือ หรือเลขประจำตัวผู้เสียภาษี (เว้นว่างถ้าไม่ใช้)"), page), row, 2, 1, 2);
    ++row;
    m_boxes.value(f(Field::PROMPTPAY))->setToolTip(
        QStringLiteral("พิมพ์ QR พร้อมเพย์พร้อมยอดเงินบนใบวางบิล ใบกำกับภาษีขายเชื่อ และเอกสารเงินผ่อน เว้นว่างถ้าไม่ใช้"));

    // Stretch on the row below the last keeps the rows packed at the top, and columns 1 and 3
    // share the spare width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Enter order for this tab. OF_NAME appears again at the end, so Enter in PROMPTPAY wraps to
    // the first box. Each entry is linked to the next, giving 12 links for the 13 entries.
    const char *order[] = {Field::OF_NAME, Field::OF_TAXID, Field::OF_BRANCH, Field::OF_ADD1, Field::OF_ADD2, Field::OF_ADD4,
                           Field::OF_ZIP, Field::OF_TEL, Field::OF_FAX, Field::OF_EMAIL, Field::APP_AC,
                           Field::PROMPTPAY, Field::OF_NAME};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        m_enterNext.insert(m_boxes.value(f(order[i])), m_boxes.value(f(order[i + 1])));
    return page;
}

// A tab of its own: the other two have no height to spare.
QWidget *TRef_Pos::buildBackupTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("โฟลเดอร์สำรองข้อมูลอัตโนมัติ"), page), 0, 0);
    QLineEdit *folder = addBox(page, Field::BACKUP_DIR);
    // A blank box stands for the default folder, shown greyed in it.
    folder->setPlaceholderText(Data::BackupRotation::defaultFolder());
    grid->addWidget(folder, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("จำนวนชุดที่เก็บไว้"), page), 1, 0);
    QLineEdit *keep = addBox(page, Field::BACKUP_KEEP);
    // Three digits at most for the number of kept sets; saveRecord hands the text to
    // SettingsRules::checkForSave as typed.
    keep->setMaxLength(3);
    keep->setFixedWidth(80);
    grid->addWidget(keep, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("สำรองเมื่อเข้าใช้งานครั้งแรกของวัน และเมื่อปิดโปรแกรมหลังแก้ไขข้อมูล\n"
                                              "เก็บไว้ตามจำนวนชุด ชุดที่เก่ากว่าจะถูกลบหลังสำรองชุดใหม่สำเร็จแล้วเท่านั้น"),
                               page),
                    2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    // Enter alternates between the two boxes of this tab.
    m_enterNext.insert(folder, keep);
    m_enterNext.insert(keep, folder);
    return page;
}

// Lays out option groups in a left column. On the right go more option groups, the prefix boxes
// with their sample labels, and the boxes for print offsets and rate ceiling.
QWidget *TRef_Pos::buildSystemTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    // Wraps one option group in a captioned box, with the buttons stacked or in a row. The
    // static_cast gives both branches of the conditional the common QBoxLayout type.
    const auto groupBox = [&](const ChoiceDef &c, bool vertical) {
        auto *box = new QGroupBox(c.caption, page);
        box->setObjectName(f(c.field) + QStringLiteral("_Group"));
        QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(box)) : new QHBoxLayout(box);
        QButtonGroup *g = addChoice(box, c.field, c.options, c.firstValue);
        for (QAbstractButton *b : g->buttons())
            l->addWidget(b);
        l->addStretch();
        return box;
    };
    auto *left = new QVBoxLayout;
    left->addWidget(groupBox({Field::LINE1, QStringLiteral("  การพิมพ์ ใบสำคัญซื้อ / ใบสำคัญขาย  "),
                              {QStringLiteral("ฟอร์ม"), QStringLiteral("กระดาษเปล่า")}, 0}, false));
    left->addWidget(groupBox({Field::LINE5, QStringLiteral("   รูปแบบใบสำคัญ (สด-เครดิต)"), SettingsRules::layoutCaptions(), 0}, true));
    left->addWidget(groupBox({Field::LINE4, QStringLiteral("  โลโก้  "),
                              {QStringLiteral("ไม่มีโลโก้"), QStringLiteral("มีโลโก้")}, 0}, false));
    left->addStretch();

    auto *right = new QVBoxLayout;
    auto *row1 = new QHBoxLayout;
    row1->addWidget(groupBox({Field::VIEW1, QStringLiteral("ใบสำคัญ"),
                              {QStringLiteral("ดูก่อนพิมพ์"), QStringLiteral("พิมพ์เลย")}, 0}, false));
    // The only group whose ids start at 1, so the stored value is the port number itself.
    row1->addWidget(groupBox({Field::COM_PORT, QStringLiteral("  ลิ้นชักเก็บเงิน ต่อที่ COM PORT "),
                              {QStringLiteral("1"), QStringLiteral("2")}, 1}, false));
    right->addLayout(row1);
    // Side by side, so the tab keeps its height.
    auto *row2 = new QHBoxLayout;
    row2->addWidget(groupBox({Field::PRINT_DAY, QStringLiteral("  พิมพ์วันที่ครบกำหนดชำระในใบสำคัญขาย  (สด-เครดิต)  "),
                              {QStringLiteral("ไม่พิมพ์"), QStringLiteral("พิมพ์")}, 0}, false));
    row2->addWidget(groupBox({Field::TAX_COPY, QStringLiteral("  ใบกำกับภาษี (กระดาษเปล่า)  "),
                              {QStringLiteral("ต้นฉบับ"), QStringLiteral("ต้นฉบับ + สำเนา")}, 0}, false));
    right->addLayout(row2);

    auto *prefixes = new QGroupBox(QStringLiteral("[ หมวดนำหน้าใบสำคัญ  ]"), page);
    prefixes->setObjectName(QStringLiteral("PrefixGroup"));
    auto *pg = new QGridLayout(prefixes);
    // Series 5 has no box. Each entry places its caption, prefix box and sample in three grid
    // columns starting at col * 3, e.g. series 7 at row 2, col 1 fills grid columns 3 to 5.
    const struct { int series; const char *caption; int row; int col; } rows[] = {
        {1, "ขาย (เหมาจ่าย)", 0, 0},        {2, "ขาย (ใบกำกับภาษี)", 0, 1},
        {3, "ซื้อ (เหมาจ่าย)", 1, 0},       {4, "ซื้อ (ใบกำกับภาษี)", 1, 1},
        {6, "ขายผ่อน (เหมาจ่าย)", 2, 0},    {7, "ขายผ่อน (ใบกำกับภาษี)", 2, 1},
        {8, "ขายผ่อน (เหมาจ่าย)", 3, 0},    {9, "ขายผ่อน (ใบกำกับภาษี)", 3, 1},
    };
    for (const auto &r : rows) {
        // The QByteArray holds the Latin-1 name for the length of the addBox call, which copies it
        // into a QString.
        const QByteArray field = prefixField(r.series).toLatin1();
        QLineEdit *box = addBox(prefixes, field.constData());
        box->setFixedWidth(60);
        auto *sample = new QLabel(SettingsRules::initialSample(r.series), prefixes);
        sample->setObjectName(QStringLiteral("SAMPLE%1").arg(r.series));
        sample->setMinimumWidth(90);
        // Sample labels are kept by series number; checkSeries later rewrites the one for series
        // 1.
        m_samples[r.series] = sample;
        pg->addWidget(new QLabel(QString::fromUtf8(r.caption), prefixes), r.row, r.col * 3);
        pg->addWidget(box, r.row, r.col * 3 + 1);
        pg->addWidget(sample, r.row, r.col * 3 + 2);
    }
    right->addWidget(prefixes);

    auto *offsets = new QGridLayout;
    offsets->addWidget(new QLabel(QStringLiteral("ตั้งระยะพิมพ์กั้นบน  ( 0.00-50.00 )"), page), 0, 0);
    QLineEdit *top = addBox(page, Field::PRN_TOP);
    // The typed offset is not parsed here; gatherRecord passes the raw text to
    // SettingsRules::checkForSave.
    top->setMaxLength(6);
    top->setFixedWidth(80);
    offsets->addWidget(top, 0, 1);
    offsets->addWidget(new QLabel(QStringLiteral("ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )"), page), 1, 0);
    QLineEdit *leftBox = addBox(page, Field::PRN_LEFT);
    leftBox->setMaxLength(6);
    leftBox->setFixedWidth(80);
    offsets->addWidget(leftBox, 1, 1);
    offsets->addWidget(new QLabel(QStringLiteral("เพดานอัตราดอกเบี้ยที่แท้จริง เงินผ่อน (% ต่อปี)"), page), 2, 0);
    QLineEdit *ceiling = addBox(page, Field::EIR_MAX);
    ceiling->setMaxLength(6);
    ceiling->setFixedWidth(80);
    ceiling->setToolTip(QStringLiteral("0.00 หรือเว้นว่าง คือไม่กำหนด"));
    offsets->addWidget(ceiling, 2, 1);
    offsets->setColumnStretch(2, 1);
    right->addLayout(offsets);

    right->addStretch();
    // Enter moves from the top box to the left box and back. From the ceiling box it returns to
    // the top box, and no link leads into the ceiling box.
    m_enterNext.insert(top, leftBox);
    m_enterNext.insert(leftBox, top);
    m_enterNext.insert(ceiling, top);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Opens the connection and the store once; later calls return true at once. On failure the edit
// button is disabled and m_opened stays false, so the next show, edit or series check tries again.
bool TRef_Pos::openData()
{
    if (m_opened)
        return true;
    QString error;
    m_connection = Connection::open(QStringLiteral("TRef_Pos"), &error);
    if (!m_connection) {
        Prompt::message(SettingsMessages::loadFailed() + QStringLiteral("\n") + error, Prompt::Kind::Error);
        m_edit->setEnabled(false);
        return false;
    }
    // m_store is created only here, so loadRecord, saveRecord and checkSeries can reach it only
    // after a successful open.
    m_store.emplace(m_connection->db());
    m_opened = true;
    // Applied again now that m_opened is true, so the edit button becomes enabled.
    setMode(Mode::Browse);
    // The result is the load's: a failed load returns false even though the store stays open.
    return loadRecord();
}

// Replaces m_record with the stored settings and shows them. On failure it reports the error and
// leaves m_record and the boxes as they were.
bool TRef_Pos::loadRecord()
{
    QString error;
    std::optional<BusinessSettings> s = m_store->load(&error);
    if (!s) {
        Prompt::message(SettingsMessages::loadFailed() + QStringLiteral("\n") + error, Prompt::Kind::Error);
        return false;
    }
    m_record = *s;
    showRecord();
    return true;
}

void TRef_Pos::closeEvent(QCloseEvent *event)
{
    // Outside Browse, Prompt::entryMayClose is given callbacks to save, to cancel and to test
    // whether editing is still going on. When it returns false the close is ignored.
    if (m_mode != Mode::Browse
        && !Prompt::entryMayClose([this] { saveRecord(); }, [this] { cancelEdit(); }, [this] { return m_mode != Mode::Browse; })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TRef_Pos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show until an open succeeds, starting each such show on the business tab.
    if (!m_opened) {
        m_tabs->setCurrentIndex(0);
        openData();
    }
}

// Copies m_record into every box and option group, the logo included, so it also serves to undo
// edits.
void TRef_Pos::showRecord()
{
    const BusinessSettings &s = m_record;
    const QList<std::pair<const char *, QString>> texts = {
        {Field::OF_NAME, s.name},   {Field::OF_TAXID, s.taxId}, {Field::OF_BRANCH, s.branch},
        {Field::OF_ADD1, s.address1},
        {Field::OF_ADD2, s.address2}, {Field::OF_ADD4, s.province}, {Field::OF_ZIP, s.zip},
        {Field::OF_TEL, s.tel},     {Field::OF_FAX, s.fax},     {Field::OF_EMAIL, s.email},
        {Field::APP_AC, s.bankAccount}, {Field::PROMPTPAY, s.promptPay},
        {Field::PRN_TOP, offsetText(s.prnTop)}, {Field::PRN_LEFT, offsetText(s.prnLeft)},
        {Field::EIR_MAX, s.rateCeiling > 0 ? offsetText(s.rateCeiling) : QString()},
        {Field::BACKUP_DIR, s.backupFolder}, {Field::BACKUP_KEEP, QString::number(s.backupKeep)},
    };
    for (const auto &[field, value] : texts)
        m_boxes.value(f(field))->setText(value);
    // Only the series that SettingsRules::checkedPrefixSeries lists are filled; gatherRecord reads
    // back the same list.
    for (int series : SettingsRules::checkedPrefixSeries())
        m_boxes.value(prefixField(series))->setText(s.prefixOf(series));

    const QList<std::pair<const char *, QString>> choices = {
        {Field::LINE1, s.line1}, {Field::LINE5, s.line5}, {Field::LINE4, s.line4},
        {Field::VIEW1, s.view1}, {Field::COM_PORT, s.comPort}, {Field::PRINT_DAY, s.printDay},
        // A record from before the choice existed prints the original alone.
        {Field::TAX_COPY, s.taxCopy.isEmpty() ? QStringLiteral("0") : s.taxCopy},
    };
    for (const auto &[field, value] : choices) {
        QButtonGroup *g = m_choices.value(f(field));
        bool ok = false;
        const int id = value.toInt(&ok);
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted while
        // the buttons are set. This lets a value that matches no id or does not parse leave the
        // whole group unchecked, e.g. "3" on a two-button group.
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            b->setChecked(ok && g->id(b) == id);
        g->setExclusive(true);
    }
    // m_logo is the working copy that pasteLogo replaces and gatherRecord saves.
    m_logo = s.logo;
    showLogo();
}

// Draws m_logo scaled to the box's content area, at most 196 by 196 pixels and keeping its aspect.
// Empty or undecodable bytes clear the picture.
void TRef_Pos::showLogo()
{
    QPixmap pm;
    if (!m_logo.isEmpty() && pm.loadFromData(m_logo))
        m_logoBox->setPixmap(pm.scaled(m_logoBox->contentsRect().size().boundedTo(QSize(196, 196)), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    else
        m_logoBox->setPixmap(QPixmap());
}

// Builds the record to save from the widgets. The offsets and the rate ceiling are not parsed
// here: their raw texts go out through the three pointers, which must not be null, for
// SettingsRules::checkForSave to parse. The backup count is read by saveRecord itself.
BusinessSettings TRef_Pos::gatherRecord(QString *prnTopText, QString *prnLeftText, QString *ceilingText) const
{
    // Starts from the stored record so the fields the window does not show
    // are written back unchanged.
    BusinessSettings s = m_record;
    const auto text = [this](const char *field) { return m_boxes.value(f(field))->text(); };
    s.name = text(Field::OF_NAME);
    s.taxId = text(Field::OF_TAXID);
    // Only the branch is trimmed here, matching how showBranch reads it.
    s.branch = text(Field::OF_BRANCH).trimmed();
    s.address1 = text(Field::OF_ADD1);
    s.address2 = text(Field::OF_ADD2);
    s.province = text(Field::OF_ADD4);
    s.zip = text(Field::OF_ZIP);
    s.tel = text(Field::OF_TEL);
    s.fax = text(Field::OF_FAX);
    s.email = text(Field::OF_EMAIL);
    s.bankAccount = text(Field::APP_AC);
    s.promptPay = text(Field::PROMPTPAY);
    for (int series : SettingsRules::checkedPrefixSeries())
        s.prefixOf(series) = m_boxes.value(prefixField(series))->text();
    // checkedId is -1 when no button is checked. The stored value is then kept, so a group that
    // showRecord left blank saves its old text.
    const auto choice = [this](const char *field, QString *out) {
        const int id = m_choices.value(f(field))->checkedId();
        if (id >= 0)
            *out = QString::number(id);
    };
    choice(Field::LINE1, &s.line1);
    choice(Field::LINE5, &s.line5);
    choice(Field::LINE4, &s.line4);
    choice(Field::VIEW1, &s.view1);
    choice(Field::COM_PORT, &s.comPort);
    choice(Field::PRINT_DAY, &s.printDay);
    choice(Field::TAX_COPY, &s.taxCopy);
    // The saved logo is the working copy, either pasted or as loaded.
    s.logo = m_logo;
    *prnTopText = text(Field::PRN_TOP);
    *prnLeftText = text(Field::PRN_LEFT);
    *ceilingText = text(Field::EIR_MAX);
    s.backupFolder = text(Field::BACKUP_DIR);
    return s;
}

// Edit enables cancel and save and unlocks the boxes and options. Any other mode enables the edit
// button only once the data is open. Boxes become read-only rather than disabled, so they still
// take focus and pass Enter on.
void TRef_Pos::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = mode == Mode::Edit;
    m_edit->setEnabled(!editing && m_opened);
    // While editing, the window is left only after a save or a cancel; a close from the window
    // frame still goes through closeEvent.
    m_close->setEnabled(!editing);
    // Re-reading while editing would throw away what was typed.
    m_refresh->setEnabled(!editing);
    m_cancel->setEnabled(editing);
    m_save->setEnabled(editing);
    for (QLineEdit *e : std::as_const(m_boxes))
        e->setReadOnly(!editing);
    for (QButtonGroup *g : std::as_const(m_choices))
        for (QAbstractButton *b : g->buttons())
            b->setEnabled(editing);
}

// Opens the data first if needed and stops if that fails. It then focuses the name box when the
// business tab is current, and otherwise the series-1 prefix box.
void TRef_Pos::editRecord()
{
    if (!m_opened && !openData())
        return;
    setMode(Mode::Edit);
    if (m_tabs->currentIndex() == 0)
        m_boxes.value(f(Field::OF_NAME))->setFocus();
    else
        m_boxes.value(prefixField(1))->setFocus();
}

void TRef_Pos::refreshRecord()
{
    // Does not open the data itself; before a successful open it does nothing.
    if (m_mode == Mode::Edit || !m_opened)
        return;
    loadRecord();
}

// Shows m_record again, which typing never changes, and returns to Browse. A pasted logo is
// dropped as well, since showRecord reloads m_logo.
void TRef_Pos::cancelEdit()
{
    if (m_mode != Mode::Edit)
        return;
    showRecord();
    setMode(Mode::Browse);
}

// Gathers the widgets, lets SettingsRules::checkForSave validate them and produce the record to
// store, then writes that record. A problem or a failed write returns with the window still in
// Edit and m_record untouched, so cancel still restores the last saved values.
void TRef_Pos::saveRecord()
{
    if (m_mode != Mode::Edit)
        return;
    try {
        SettingsRules::SaveInput in;
        in.settings = gatherRecord(&in.prnTopText, &in.prnLeftText, &in.rateCeilingText);
        in.backupKeepText = m_boxes.value(f(Field::BACKUP_KEEP))->text();
        BusinessSettings checked;
        if (const auto problem = SettingsRules::checkForSave(in, &checked)) {
            showProblem(*problem);
            return;
        }
        QString error;
        if (!m_store->save(checked, &error)) {
            Prompt::message(SettingsMessages::saveFailed() + QStringLiteral("\n") + error, Prompt::Kind::Error);
            return;
        }
        // m_record changes only after the store has accepted the record; showRecord then shows the
        // checked values in their display form, such as two-decimal offsets.
        m_record = checked;
        showRecord();
        setMode(Mode::Browse);
        Q_EMIT settingsSaved();
        Prompt::message(SettingsMessages::savedTakesEffect());
    } catch (const std::exception &e) {
        Prompt::message(QString::fromLocal8Bit(e.what()), Prompt::Kind::Error);
    }
}

// Warns first. When the problem names a registered box, it switches to the tab holding that box,
// focuses it and selects its text for retyping. A field with no box gets only the warning.
void TRef_Pos::showProblem(const SettingsRules::SaveProblem &problem)
{
    Prompt::warning(problem.message);
    if (QLineEdit *box = m_boxes.value(problem.field)) {
        for (int i = 0; i < m_tabs->count(); ++i)
            if (m_tabs->widget(i)->isAncestorOf(box))
                m_tabs->setCurrentIndex(i);
        box->setFocus();
        box->selectAll();
    }
}

void TRef_Pos::closeWindow()
{
    // Inside an MDI subwindow, the subwindow itself is closed so its frame goes too; a
    // free-standing window closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Only in Edit: takes the clipboard image, encodes it as PNG in memory and makes it the working
// logo. It reaches the store only through saveRecord, and cancelEdit throws it away.
void TRef_Pos::pasteLogo()
{
    if (m_mode != Mode::Edit)
        return;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        Prompt::message(SettingsMessages::noPictureOnClipboard());
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        Prompt::message(SettingsMessages::noPictureOnClipboard());
        return;
    }
    m_logo = png;
    showLogo();
}

// Opens the data if needed, asks the store about the series-1 prefix as typed, and shows the
// returned sample beside that box. It runs in any mode and saves nothing.
void TRef_Pos::checkSeries()
{
    if (!m_opened && !openData())
        return;
    QString error;
    const auto r = m_store->checkSeries(m_boxes.value(prefixField(1))->text(), &error);
    if (!r) {
        Prompt::message(SettingsMessages::seriesCheckFailed() + QStringLiteral("\n") + error, Prompt::Kind::Error);
        return;
    }
    m_samples[1]->setText(r->sample);
}

bool TRef_Pos::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the logo box is consumed in any mode; pasteLogo itself ignores it outside Edit.
    if (watched == m_logoBox && event->type() == QEvent::MouseButtonPress) {
        pasteLogo();
        return true;
    }
    // The box takes the height of the rows beside it; the picture follows.
    if (watched == m_logoBox && event->type() == QEvent::Resize)
        showLogo();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in these three boxes checks the sale series (PREFIX1's).
            for (int series : {1, 6, 8}) {
                if (watched == m_boxes.value(prefixField(series))) {
                    // Consumed, so Enter in these boxes never moves focus on.
                    checkSeries();
                    return true;
                }
            }
            // The PromptPay ID is checked as soon as it is typed.
            if (watched == m_boxes.value(f(Field::PROMPTPAY)) && m_mode == Mode::Edit) {
                if (const auto problem = SettingsRules::promptPayProblem(m_boxes.value(f(Field::PROMPTPAY))->text())) {
                    // showProblem leaves focus in the box with its text selected, so Enter does
                    // not move past a wrong ID.
                    showProblem(*problem);
                    return true;
                }
            }
            // Other boxes move focus to their m_enterNext target; a box without one lets Enter
            // through to the base handler.
            if (QWidget *next = m_enterNext.value(watched)) {
                next->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Registers
