/*
 * Imports one kind of register (products, customers or suppliers) from a CSV file. openFile reads
 * the file, previews its first data rows and proposes a column for each field, from the headings
 * and from the headings saved for that kind. checkRows tests every data row against the register
 * and builds a plan, and importRows writes that plan after a confirmation. Any change of a column
 * choice or of the existing-codes option clears m_checked and disables import, so only a plan
 * checked against the current choices can be written. Refused rows can be saved beside the source
 * file as CSV.
 */
#include "registers/timport.h"

#include "data/connection.h"
#include "registers/messages.h"
#include "registers/registerstore.h"
#include "text/prompt.h"
#include "widgets/filedialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace Registers {

namespace {

// At most ten data rows are previewed, under the heading row.
constexpr int kPreviewRows = 10;
// Rows of column choices per column of the grid: three columns keep the
// window within a 1024x600 screen.
constexpr int kMappingRows = 6;

// Open and save both use the same CSV and text filter; only the dialog purpose differs.
QString chooseWithDialog(QWidget *parent, bool save, const QString &caption, const QString &suggested)
{
    using namespace Widgets::FileDialog;
    const QString filter = QStringLiteral("CSV (*.csv *.txt);;* (*)");
    return save ? ask(parent, Purpose::Save, caption, suggested, filter)
                : ask(parent, Purpose::Open, caption, suggested, filter);
}

// The chooser lives in a function-local static, so setFileChooser replaces it for every dialog and
// all later calls see the change.
TImport::FileChooser &chooser()
{
    static TImport::FileChooser c = chooseWithDialog;
    return c;
}

// Each kind gets its own settings group, so each register remembers its own column choices.
QString settingsGroup(Import::Kind kind)
{
    return QStringLiteral("import/") + Import::kindName(kind);
}

// Zero rows gives the caption without a count; otherwise the count follows in brackets, so 3 rows
// give the caption followed by (3).
QString refusedTabText(int rows)
{
    return rows > 0 ? QStringLiteral("รายการที่ไม่ผ่าน (%1)").arg(rows) : QStringLiteral("รายการที่ไม่ผ่าน");
}

QString caption(Import::Kind kind)
{
    switch (kind) {
    case Import::Kind::Products: return QStringLiteral("นำเข้าทะเบียนสินค้าจากแฟ้ม CSV");
    case Import::Kind::Customers: return QStringLiteral("นำเข้าทะเบียนลูกค้าจากแฟ้ม CSV");
    case Import::Kind::Suppliers: return QStringLiteral("นำเข้าทะเบียนผู้ขายจากแฟ้ม CSV");
    }
    // This is reached only for a value outside the three cases and gives an empty caption.
    return {};
}

} // namespace

void TImport::setFileChooser(FileChooser c)
{
    // An empty chooser restores the file dialog, so passing an empty function resets any
    // replacement.
    chooser() = c ? std::move(c) : FileChooser(chooseWithDialog);
}

TImport::TImport(Import::Kind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("TImport"));
    setWindowTitle(caption(kind));
    auto *layout = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    auto *choose = new QPushButton(QStringLiteral("เลือกแฟ้ม ..."), this);
    choose->setObjectName(QStringLiteral("chooseButton"));
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("fileLabel"));
    fileRow->addWidget(choose);
    fileRow->addWidget(m_file, 1);
    layout->addLayout(fileRow);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The file's first rows, and after a check the rows refused, share one
    // place: the window has no height for both at 1024x600.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setMinimumHeight(150);
    m_pages->addTab(m_preview, QStringLiteral("ตัวอย่างข้อมูล"));
    layout->addWidget(m_pages, 1);

    auto *mapping = new QGroupBox(QStringLiteral("คอลัมน์ในแฟ้ม ที่ใช้เป็นข้อมูลแต่ละช่อง"), this);
    auto *grid = new QGridLayout(mapping);
    const QList<Import::Column> columns = Import::columnsOf(kind);
    // Field boxes fill the grid column by column, kMappingRows to a column, each as a label and
    // box pair. For example i = 7 lands in row 7 % 6 = 1, grid columns 2 and 3.
    for (int i = 0; i < int(columns.size()); ++i) {
        auto *box = new QComboBox(mapping);
        box->setObjectName(columns[i].field);
        // Each box is keyed by its field name, which both chosenMapping and the saved settings
        // use.
        m_boxes.insert(columns[i].field, box);
        const int row = i % kMappingRows, col = (i / kMappingRows) * 2;
        grid->addWidget(new QLabel(columns[i].caption, mapping), row, col);
        grid->addWidget(box, row, col + 1);
        // A changed column invalidates the last check, so import waits for a new one. openFile
        // blocks this signal while it refills the boxes.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            m_checked = false;
            m_import->setEnabled(false);
        });
    }
    layout->addWidget(mapping);

    auto *existing = new QHBoxLayout;
    existing->addWidget(new QLabel(QStringLiteral("รหัสที่มีอยู่แล้วในทะเบียน :"), this));
    m_skip = new QRadioButton(QStringLiteral("ข้าม ไม่แก้ไข"), this);
    m_skip->setObjectName(QStringLiteral("skipExisting"));
    m_update = new QRadioButton(QStringLiteral("แก้ไขตามแฟ้ม"), this);
    m_update->setObjectName(QStringLiteral("updateExisting"));
    m_skip->setChecked(true);
    existing->addWidget(m_skip);
    existing->addWidget(m_update);
    existing->addStretch(1);
    // The counts of the check share the row: the window has no height to spare.
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    existing->addWidget(m_summary);
    layout->addLayout(existing);
    // Switching either way between the two exclusive buttons toggles m_update, so this one
    // connection catches both directions.
    connect(m_update, &QRadioButton::toggled, this, [this] {
        m_checked = false;
        m_import->setEnabled(false);
    });

    // Two columns: the file line of a row and the reason given for it.
    m_refused = new QTableWidget(0, 2, this);
    m_refused->setObjectName(QStringLiteral("refused"));
    m_refused->setHorizontalHeaderLabels({Messages::importLineHeading(), Messages::importReasonHeading()});
    m_refused->horizontalHeader()->setStretchLastSection(true);
    m_refused->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_refused->verticalHeader()->hide();   // the line column numbers them
    m_pages->addTab(m_refused, refusedTabText(0));

    auto *buttons = new QHBoxLayout;
    m_check = new QPushButton(QStringLiteral("ตรวจสอบ"), this);
    m_check->setObjectName(QStringLiteral("checkButton"));
    m_import = new QPushButton(QStringLiteral("บัน&ทึก"), this);
    m_import->setObjectName(QStringLiteral("importButton"));
    m_saveRefused = new QPushButton(QStringLiteral("บันทึกรายการที่ไม่ผ่านเป็น CSV"), this);
    m_saveRefused->setObjectName(QStringLiteral("saveRefusedButton"));
    auto *close = new QPushButton(QStringLiteral("เ&ลิก"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(m_check);
    buttons->addWidget(m_import);
    buttons->addWidget(m_saveRefused);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Check waits for a file to be read; import and saving refused rows wait for a check.
    m_check->setEnabled(false);
    m_import->setEnabled(false);
    m_saveRefused->setEnabled(false);

    connect(choose, &QPushButton::clicked, this, &TImport::chooseFile);
    connect(m_check, &QPushButton::clicked, this, &TImport::checkRows);
    connect(m_import, &QPushButton::clicked, this, &TImport::importRows);
    connect(m_saveRefused, &QPushButton::clicked, this, &TImport::saveRefused);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

void TImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on a register near the top of a small screen, the title bar
    // would go above it.
    if (const QScreen *s = screen()) {
        const QRect room = s->availableGeometry();
        // frame is the height of the title bar and border, the frame height minus the client
        // height, taken as at least 30 pixels.
        const int frame = qMax(30, frameGeometry().height() - height());
        QPoint at = pos();
        // Keeps the whole window on the available area. qMax keeps the upper bound no lower than
        // room.top() when the window is taller than the room, so qBound always gets a valid range.
        // For example, with a top of 0, a bottom of 599, a height of 560 and a frame of 30, y is
        // held to 0..9.
        at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() - height() - frame)));
        // The same clamp applies across: x runs from room.left() to the right edge minus the full
        // frame width.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - frameGeometry().width())));
        move(at);
    }
}

void TImport::chooseFile()
{
    // From the folder of the last file, else the user's own folder.
    const QString path = chooser()(this, false, caption(m_kind),
                                   m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath());
    if (!path.isEmpty())
        openFile(path);
}

bool TImport::openFile(const QString &path)
{
    // The check and plan are reset before anything else, so a failed open leaves no stale plan or
    // summary on screen.
    m_table = Data::readCsvFile(path);
    m_checked = false;
    m_plan = {};
    showPlan();
    // A read error or a file with no rows is refused, and the table is emptied so that checkRows
    // does nothing. A file holding only a heading row passes here and previews no rows.
    if (!m_table.error.isEmpty() || m_table.rows.isEmpty()) {
        Prompt::warning(m_table.error.isEmpty() ? Messages::importEmptyFile() : m_table.error);
        m_table = {};
        m_check->setEnabled(false);
        return false;
    }
    m_path = path;
    m_file->setText(QStringLiteral("%1  (%2)").arg(path, m_table.encoding));
    // The first CSV row is always taken as the headings; data rows start at index 1.
    const QStringList headings = m_table.rows.first().fields;
    m_pages->setCurrentWidget(m_preview);
    m_preview->clear();
    m_preview->setColumnCount(int(headings.size()));
    m_preview->setHorizontalHeaderLabels(headings);
    // For example, 25 file rows give 24 data rows and 10 preview rows, while a lone heading row
    // gives 0.
    const int rows = int(qMin<qsizetype>(kPreviewRows, m_table.rows.size() - 1));
    m_preview->setRowCount(rows);
    // Rows numbered by their line in the file, as the refused rows are.
    QStringList lines;
    for (int r = 0; r < rows; ++r)
        lines << QString::number(m_table.rows.at(r + 1).line);
    m_preview->setVerticalHeaderLabels(lines);
    for (int r = 0; r < rows; ++r) {
        const QStringList &fields = m_table.rows.at(r + 1).fields;
        // Fields past the heading count are not shown, and short rows leave their last cells
        // empty.
        for (int c = 0; c < int(fields.size()) && c < int(headings.size()); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(fields.at(c)));
    }

    // What the headings say, then what this register used last time.
    Import::Mapping mapping = Import::matchHeadings(m_kind, headings);
    QSettings settings;
    settings.beginGroup(settingsGroup(m_kind));
    // A saved heading overrides the matched column only if that heading text still occurs in this
    // file and the field still has a box. indexOf takes the first column with that text, so
    // duplicate headings resolve to the leftmost one.
    for (const QString &field : settings.childKeys()) {
        const qsizetype at = headings.indexOf(settings.value(field).toString());
        if (at >= 0 && m_boxes.contains(field))
            mapping.insert(field, int(at));
    }
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        QComboBox *box = it.value();
        // Signals are blocked so that refilling does not fire the handler that clears the check.
        box->blockSignals(true);
        box->clear();
        // Item 0 carries the data -1, meaning the field is unused, and item c+1 carries column c,
        // so column c is selected at index c+1. Empty headings are shown by their column number
        // counted from 1.
        box->addItem(QStringLiteral("( ไม่ใช้ )"), -1);
        for (int c = 0; c < int(headings.size()); ++c)
            box->addItem(headings.at(c).isEmpty() ? QStringLiteral("คอลัมน์ %1").arg(c + 1) : headings.at(c), c);
        box->setCurrentIndex(mapping.contains(it.key()) ? mapping.value(it.key()) + 1 : 0);
        box->blockSignals(false);
    }
    m_check->setEnabled(true);
    return true;
}

Import::Mapping TImport::chosenMapping() const
{
    Import::Mapping m;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        // A box left on its first item gives -1 and is left out of the mapping.
        const int column = it.value()->currentData().toInt();
        if (column >= 0)
            m.insert(it.key(), column);
    }
    return m;
}

void TImport::rememberMapping() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup(m_kind));
    // Removing the empty key inside the group clears every key of this kind first, so fields no
    // longer mapped are forgotten.
    settings.remove(QString());
    const QStringList headings = m_table.rows.first().fields;
    const Import::Mapping m = chosenMapping();
    for (auto it = m.begin(); it != m.end(); ++it)
        settings.setValue(it.key(), headings.value(it.value()));
}

void TImport::checkRows()
{
    // There is nothing to check until a file has been read.
    if (m_table.rows.isEmpty())
        return;
    try {
        const Import::Mapping mapping = chosenMapping();
        // A mapping problem stops the check with its message before any database access.
        if (const auto problem = Import::mappingProblem(m_kind, mapping)) {
            Prompt::warning(*problem);
            return;
        }
        QString error;
        // The check uses its own connection named for import; if it fails to open, the plan and
        // the buttons stay as they were.
        auto c = Data::Connection::open(QStringLiteral("import"), &error);
        if (!c) {
            Prompt::warning(Messages::cannotOpen(error));
            return;
        }
        const RegisterStore store(c->db(), Import::tableOf(m_kind));
        // Only data rows, from index 1 on, are checked. The chosen option sends existing codes to
        // an update or a skip, and the lookup finds them in the register's table.
        m_plan = Import::check(m_kind, m_table.rows.mid(1), mapping,
                               m_update->isChecked() ? Import::Existing::Update : Import::Existing::Skip,
                               Import::storeLookup(store, m_kind));
        m_checked = true;
        // The column choice is saved only after a check that produced a plan.
        rememberMapping();
        showPlan();
    } catch (const std::exception &e) {
        // Any std::exception from the check is shown as a warning, and the earlier plan and flag
        // stay as they were.
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void TImport::showPlan()
{
    // The refused table is always emptied first, so a call with no check clears whatever a
    // previous check showed.
    m_refused->setRowCount(0);
    m_pages->setTabText(m_pages->indexOf(m_refused), refusedTabText(0));
    if (!m_checked) {
        m_summary->clear();
        m_import->setEnabled(false);
        m_saveRefused->setEnabled(false);
        return;
    }
    m_summary->setText(Messages::importSummary(int(m_plan.inserts.size()), int(m_plan.updates.size()),
                                               int(m_plan.skippedLines.size()), int(m_plan.refused.size())));
    // Refused rows come first, then the notices under a fixed prefix. The tab count covers both,
    // so 2 refused rows and 1 notice show 3.
    for (const Import::Refused &r : m_plan.refused) {
        const int row = m_refused->rowCount();
        m_refused->insertRow(row);
        m_refused->setItem(row, 0, new QTableWidgetItem(QString::number(r.line)));
        m_refused->setItem(row, 1, new QTableWidgetItem(r.reason));
    }
    for (const Import::Notice &n : m_plan.notices) {
        const int row = m_refused->rowCount();
        m_refused->insertRow(row);
        m_refused->setItem(row, 0, new QTableWidgetItem(QString::number(n.line)));
        m_refused->setItem(row, 1, new QTableWidgetItem(QStringLiteral("(บันทึกได้) ") + n.text));
    }
    m_pages->setTabText(m_pages->indexOf(m_refused), refusedTabText(m_refused->rowCount()));
    // The tab is brought forward only when it has rows to show.
    if (m_refused->rowCount() > 0)
        m_pages->setCurrentWidget(m_refused);
    // Import needs at least one accepted row. Saving needs refused rows; notices alone do not
    // enable it.
    m_import->setEnabled(m_plan.accepted() > 0);
    m_saveRefused->setEnabled(!m_plan.refused.isEmpty());
}

void TImport::importRows()
{
    if (!m_checked)
        return;
    // The same accepted count drives the warning, the number in the question and the done message.
    if (m_plan.accepted() == 0) {
        Prompt::warning(Messages::importNothing());
        return;
    }
    if (!Prompt::question(Messages::importQuestion(m_plan.accepted())))
        return;
    try {
        QString error;
        auto c = Data::Connection::open(QStringLiteral("import"), &error);
        // A failed open and a failed write both report the error text that call filled in.
        if (!c || !Import::write(*c, m_kind, m_plan, &error)) {
            Prompt::message(error, Prompt::Kind::Error);
            return;
        }
        Prompt::message(Messages::importDone(m_plan.accepted()));
        // m_checked is cleared before accept, so a further importRows call returns at once.
        m_checked = false;
        m_import->setEnabled(false);
        accept();
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

void TImport::saveRefused()
{
    if (m_plan.refused.isEmpty())
        return;
    // Beside the file read, named after it, to be corrected and read again.
    const QFileInfo read(m_path);
    // The suggested name is the read file's complete base name with a suffix and .csv, in the same
    // folder; for example /data/parts.v2.csv gives parts.v2 followed by the suffix.
    const QString path = chooser()(this, true, m_saveRefused->text(),
                                   read.dir().filePath(read.completeBaseName() + QStringLiteral("-ไม่ผ่าน.csv")));
    if (path.isEmpty())
        return;
    QFile f(path);
    QString error;
    // Truncate replaces any earlier file, and the refused rows are written under the file's own
    // heading row. An error text from writeRefused is shown as it is; otherwise the file's error
    // string is shown.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !Import::writeRefused(f, m_table.rows.first().fields, m_plan.refused, &error))
        Prompt::warning(error.isEmpty() ? Messages::databaseError(f.errorString()) : error);
}

} // namespace Registers
