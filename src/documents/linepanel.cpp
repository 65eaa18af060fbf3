/*
 * Shows the controller's LineEntry in widgets and feeds it back. gather copies the boxes into the
 * entry before each controller call, and refresh copies the entry back out, with m_refreshing
 * raised so its own changes are not taken as entry. Enter walks code, details, quantity, price,
 * discount and Accept. The code box runs lookupProduct, the quantity box runs quantityConfirmed,
 * and Accept runs acceptLine, which either closes the panel or focuses the box at fault. The
 * product list is the repository's product model, ordered by code or by name as the radio buttons
 * say; bind supplies the controller and repository the slots call.
 */
#include "documents/linepanel.h"

#include "data/schema.h"
#include "documents/documentcontroller.h"
#include "documents/documentrepository.h"
#include "documents/listposition.h"
#include "registers/termlists.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Documents {

namespace {

// A maxLength of 0 leaves Qt's own limit, as for the read-only on-hand box.
QLineEdit *lineBox(QWidget *parent, const char *name, int maxLength, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// The field's width in the product table, so a box takes no more than the column holds.
int productWidth(const char *field)
{
    return Data::textWidth(QString::fromLatin1(Data::Table::Product), QString::fromLatin1(field));
}

} // namespace

LinePanel::LinePanel(const ModeInfo &mode, QWidget *parent) : QFrame(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("linePanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The #linePanel selector tints only this frame, not the child widgets inside it.
    setStyleSheet(QStringLiteral("QFrame#linePanel { background: #eef3fb; }"));
    // Boxes on the left, the product list beside them: the panel stays short
    // enough for the window's middle on a small screen.
    auto *outer = new QHBoxLayout(this);
    auto *g = new QGridLayout;
    // The boxes take three parts of the width and the product list (below) takes two.
    outer->addLayout(g, 3);
    g->addWidget(new QLabel(QStringLiteral("ค้นหาโดย"), this), 0, 0);
    m_byCode = new QRadioButton(QStringLiteral("รหัสสินค้า"), this);
    m_byCode->setObjectName(QStringLiteral("byCode"));
    m_byName = new QRadioButton(QStringLiteral("ชื่อสินค้า"), this);
    m_byName->setObjectName(QStringLiteral("byName"));
    m_byCode->setChecked(true);
    auto *choice = new QHBoxLayout;
    choice->addWidget(m_byCode);
    choice->addWidget(m_byName);
    choice->addStretch();
    g->addLayout(choice, 0, 1, 1, 3);

    m_codeBoxLabel = new QLabel(QStringLiteral("รหัสสินค้า "), this);
    g->addWidget(m_codeBoxLabel, 1, 0);
    // Starts at the code's width; loadProductList switches it to the name's width when searching
    // by name.
    m_lineCode = lineBox(this, "lineCode", productWidth(Data::Field::PRO_NO));
    g->addWidget(m_lineCode, 1, 1);
    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("indicator"));
    g->addWidget(m_indicator, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("( กด Enter  'ว่าง' เพื่อใส่สินค้าที่ไม่ต้องการตัด Stock )"), this), 2, 1, 1, 3);

    m_attribLabel = new QLabel(QStringLiteral("หมายเลข / SN : "), this);
    m_attrib = lineBox(this, "attrib", 20);
    m_attrib2Label = new QLabel(QStringLiteral("รายละเอียด 2"), this);
    m_attrib2 = lineBox(this, "attrib2", 20);
    g->addWidget(m_attribLabel, 3, 0);
    g->addWidget(m_attrib, 3, 1);
    g->addWidget(m_attrib2Label, 3, 2);
    g->addWidget(m_attrib2, 3, 3);

    g->addWidget(new QLabel(QStringLiteral("ชื่อสินค้า/บริการ"), this), 4, 0);
    m_freeName = lineBox(this, "freeName", productWidth(Data::Field::PRO_NAME));
    g->addWidget(m_freeName, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral(" ( ตรงนี้จะไม่ปรับ Stock )"), this), 4, 3);

    m_onHandLabel = new QLabel(QStringLiteral("คงเหลือ"), this);
    m_onHand = lineBox(this, "onHand", 0, true);
    m_warrantyLabel = new QLabel(QStringLiteral("รับประกัน"), this);
    m_warranty = new QComboBox(this);
    m_warranty->setObjectName(QStringLiteral("warranty"));
    m_warranty->setEditable(true);
    // Typed terms are used as they stand and never added to the list of warranty terms.
    m_warranty->setInsertPolicy(QComboBox::NoInsert);
    m_warranty->addItems(Registers::warrantyTerms());
    if (QLineEdit *e = m_warranty->lineEdit())
        e->setMaxLength(productWidth(Data::Field::WARN_TERM));
    g->addWidget(m_onHandLabel, 5, 0);
    g->addWidget(m_onHand, 5, 1);
    g->addWidget(m_warrantyLabel, 5, 2);
    g->addWidget(m_warranty, 5, 3);

    // Captions come from the mode; refresh sets them again each time.
    m_qtyLabel = new QLabel(mode.quantityCaption, this);
    m_qtyLabel->setObjectName(QStringLiteral("quantityCaption"));
    m_quantity = lineBox(this, "quantity", 16);
    m_unitLabel = new QLabel(QStringLiteral("หน่วยนับ"), this);
    m_unitLabel->setObjectName(QStringLiteral("unit"));
    g->addWidget(m_qtyLabel, 6, 0);
    g->addWidget(m_quantity, 6, 1);
    g->addWidget(m_unitLabel, 6, 2, 1, 2);

    m_priceLabel = new QLabel(mode.priceCaption, this);
    m_priceLabel->setObjectName(QStringLiteral("priceCaption"));
    m_price = lineBox(this, "price", 16);
    g->addWidget(m_priceLabel, 7, 0);
    g->addWidget(m_price, 7, 1);
    g->addWidget(new QLabel(QStringLiteral("ลด %"), this), 7, 2);
    m_discount = lineBox(this, "discount", 8);
    g->addWidget(m_discount, 7, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);

    m_cancel = new QPushButton(QStringLiteral("ยกเลิก"), this);
    m_cancel->setObjectName(QStringLiteral("cancelLine"));
    m_accept = new QPushButton(QStringLiteral("ตกลง"), this);
    m_accept->setObjectName(QStringLiteral("accept"));
    // Enter on a focused button presses it: the panel's Enter order ends on "ตกลง".
    m_cancel->setAutoDefault(true);
    m_accept->setAutoDefault(true);
    // The buttons stand under the product list, not in a row of their own:
    // the panel is then no taller than its boxes, and on a 768-line screen a
    // quotation's taller header still leaves it room without scrolling.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_accept);
    // The empty row below the boxes takes any spare height, so the boxes stay together at the top.
    g->setRowStretch(8, 1);
    g->setVerticalSpacing(4);
    outer->setContentsMargins(6, 4, 6, 4);

    m_productList = new QTableView(this);
    m_productList->setObjectName(QStringLiteral("productList"));
    m_productModel = new QSqlQueryModel(this);
    m_productList->setModel(m_productModel);
    m_productList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_productList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_productList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_productList->verticalHeader()->hide();
    m_productList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_productList->horizontalHeader()->setStretchLastSection(true);
    m_productList->setMinimumWidth(260);
    auto *right = new QVBoxLayout;
    right->addWidget(m_productList, 1);
    right->addLayout(buttons);
    outer->addLayout(right, 2);

    // The two radio buttons are exclusive, so checking either one toggles m_byCode and this one
    // connection covers both orders.
    connect(m_byCode, &QRadioButton::toggled, this, &LinePanel::searchOrderChanged);
    connect(m_lineCode, &QLineEdit::returnPressed, this, &LinePanel::codeEntered);
    // Only real typing moves the list; setText in refresh does not emit textEdited.
    connect(m_lineCode, &QLineEdit::textEdited, this, &LinePanel::productTyped);
    connect(m_productList, &QTableView::clicked, this, &LinePanel::productPicked);
    connect(m_productList, &QTableView::activated, this, &LinePanel::productPicked);
    connect(m_freeName, &QLineEdit::returnPressed, this, &LinePanel::freeNameEntered);
    connect(m_attrib, &QLineEdit::returnPressed, this, [this] { m_attrib2->setFocus(); });
    connect(m_attrib2, &QLineEdit::returnPressed, this, [this] { m_quantity->setFocus(); });
    connect(m_quantity, &QLineEdit::returnPressed, this, &LinePanel::quantityEntered);
    connect(m_price, &QLineEdit::returnPressed, this, [this] { m_discount->setFocus(); });
    // Once the user edits the price, priceTyped stops the price levels from replacing it, but only
    // while a line is open.
    connect(m_price, &QLineEdit::textEdited, this, [this] {
        if (m_controller && m_controller->panelOpen())
            m_controller->lineEntry().priceTyped = true;
    });
    connect(m_discount, &QLineEdit::returnPressed, this, [this] { m_accept->setFocus(); });
    connect(m_accept, &QPushButton::clicked, this, &LinePanel::accept);
    connect(m_cancel, &QPushButton::clicked, this, &LinePanel::cancel);
    // Every box gets the select-all and entry hooks of eventFilter.
    for (QLineEdit *e : {m_lineCode, m_attrib, m_attrib2, m_freeName, m_quantity, m_price, m_discount})
        e->installEventFilter(this);
}

void LinePanel::bind(DocumentController *controller, DocumentRepository *repository)
{
    m_controller = controller;
    m_repo = repository;
    // loadProductList returns early without a repository, so the list is first filled here.
    loadProductList();
}

bool LinePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A box reached by Enter or Tab is selected whole, so what is typed
    // replaces the proposed value instead of being added to it.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
    // The entry hooks below run only while a line is open and not while refresh is writing the
    // boxes.
    if (!m_controller || m_refreshing || !m_controller->panelOpen())
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Coming back from a message box or another window is no new entry.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            // Entering the code box or a free-text name box tells the controller entry restarts
            // there; for other lines the name box is read-only.
            if (watched == m_lineCode) {
                gather();
                m_controller->codeBoxEntered();
            } else if (watched == m_freeName && m_controller->lineEntry().kind == LineEntry::Kind::FreeText) {
                gather();
                m_controller->nameBoxEntered();
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_quantity) {
        gather();
        m_controller->quantityConfirmed();
    }
    return QFrame::eventFilter(watched, event);
}

void LinePanel::refresh()
{
    if (!m_controller)
        return;
    m_refreshing = true;
    const LineEntry &e = m_controller->lineEntry();
    const bool free = e.kind == LineEntry::Kind::FreeText;
    m_lineCode->setText(e.codeText);
    // A free-text line keeps the name the user typed; any other line shows the looked-up name,
    // read-only and greyed.
    m_freeName->setText(free ? m_freeName->text() : e.nameText);
    m_freeName->setReadOnly(!free);
    m_freeName->setStyleSheet(free ? QString() : QStringLiteral("background: #ddd;"));
    m_onHand->setText(e.onHandText);
    for (QWidget *w : {static_cast<QWidget *>(m_onHand), static_cast<QWidget *>(m_onHandLabel),
                       static_cast<QWidget *>(m_warranty), static_cast<QWidget *>(m_warrantyLabel)})
        w->setVisible(e.stockBoxesShown);
    // The list is also disabled while the code box is read-only, as on an edited line.
    m_productList->setEnabled(e.listEnabled && !m_lineCode->isReadOnly());
    // The placeholder caption shows only before any look-up has set a unit.
    m_unitLabel->setText(e.unitLabel.isEmpty() && e.kind == LineEntry::Kind::None ? QStringLiteral("หน่วยนับ") : e.unitLabel);
    // Writing only a changed quantity leaves the box's cursor and selection alone.
    if (m_quantity->text() != e.quantityText)
        m_quantity->setText(e.quantityText);
    m_price->setText(e.priceText);
    m_discount->setText(e.discountText);
    m_attrib->setText(e.attrib);
    m_attrib2->setText(e.attrib2);
    m_warranty->setCurrentText(e.warranty);
    for (QWidget *w : {static_cast<QWidget *>(m_attrib), static_cast<QWidget *>(m_attrib2),
                       static_cast<QWidget *>(m_attribLabel), static_cast<QWidget *>(m_attrib2Label)})
        w->setVisible(e.detailsShown);
    const char *colour = e.indicator == LineEntry::Indicator::Blue ? "#1e5bd8"
        : e.indicator == LineEntry::Indicator::Green ? "#1d9a3a"
        : e.indicator == LineEntry::Indicator::Red ? "#d81e1e" : "#bbb";
    m_indicator->setText(QStringLiteral("<span style='background:%1'>&nbsp;&nbsp;&nbsp;&nbsp;</span>%2")
                             .arg(QLatin1String(colour), e.indicatorText().toHtmlEscaped()));
    m_qtyLabel->setText(m_mode.quantityCaption);
    m_priceLabel->setText(m_mode.priceCaption);
    m_refreshing = false;
}

void LinePanel::openedForNewLine()
{
    // If name order was checked, this toggles m_byCode, and searchOrderChanged reloads the list in
    // code order.
    m_byCode->setChecked(true);
    m_freeName->clear();
    m_lineCode->setReadOnly(false);
    m_productList->setEnabled(true);
    m_productList->show();
    m_lineCode->setFocus();
}

void LinePanel::openedForEditLine()
{
    // An edited line keeps its product: the code is fixed, the list is hidden and entry starts at
    // the quantity.
    m_lineCode->setReadOnly(true);
    m_productList->hide();
    m_quantity->setFocus();
}

void LinePanel::reloadProducts()
{
    // Remembers the current row's code or name, as the list is ordered, and returns to the nearest
    // product at or after it after the reload, since rows may have moved or gone.
    const QModelIndex at = m_productList->currentIndex();
    const bool byName = m_byName->isChecked();
    const QString key = at.isValid() ? m_productModel->index(at.row(), byName ? 1 : 0).data().toString() : QString();
    loadProductList();
    if (!key.isEmpty())
        moveProductList(byName, key, QAbstractItemView::EnsureVisible);
}

void LinePanel::setProductsByName(bool byName)
{
    // The blocker stops searchOrderChanged from reloading and taking focus; the list is reloaded
    // once below instead.
    const QSignalBlocker block(m_byCode);
    (byName ? m_byName : m_byCode)->setChecked(true);
    loadProductList();
}

void LinePanel::gather()
{
    LineEntry &e = m_controller->lineEntry();
    e.searchByName = m_byName->isChecked();
    e.codeText = m_lineCode->text();
    // The name is copied only for free text; a product line keeps the name its look-up set.
    if (e.kind == LineEntry::Kind::FreeText)
        e.nameText = m_freeName->text();
    e.attrib = m_attrib->text();
    e.attrib2 = m_attrib2->text();
    e.warranty = m_warranty->currentText();
    e.quantityText = m_quantity->text();
    e.priceText = m_price->text();
    e.discountText = m_discount->text();
    // The row the user sees selected; the list always has one while it has rows.
    const QModelIndex at = m_productList->currentIndex();
    // The cursor fields give a free-text line the tax rate of the row selected.
    e.cursorCode = at.isValid() ? m_productModel->index(at.row(), 0).data().toString() : QString();
    e.cursorName = at.isValid() ? m_productModel->index(at.row(), 1).data().toString() : QString();
}

void LinePanel::codeEntered()
{
    gather();
    LineEntry &e = m_controller->lineEntry();
    // Searching by name, Enter looks up the name of the row the list stands on, not the partial
    // text. Example: "scr" typed with the list on "Screw M4" looks up "Screw M4". An empty box is
    // left as it is.
    if (e.searchByName) {
        const QModelIndex i = m_productList->currentIndex();
        if (i.isValid() && !e.codeText.isEmpty())
            e.codeText = m_productModel->index(i.row(), 1).data().toString();
    }
    // A refused look-up leaves focus and boxes as they are.
    if (!m_controller->lookupProduct())
        return;
    if (m_controller->lineEntry().kind == LineEntry::Kind::FreeText) {
        m_freeName->clear();
        m_freeName->setFocus();
    } else {
        showProductInList();
        // Details come next when they are shown; otherwise the quantity does.
        m_attrib->isVisible() ? m_attrib->setFocus() : m_quantity->setFocus();
    }
}

void LinePanel::productPicked()
{
    const QModelIndex i = m_productList->currentIndex();
    // Clicks in the list are ignored on an edited line, whose code is fixed.
    if (!m_controller || !i.isValid() || m_lineCode->isReadOnly())
        return;
    m_lineCode->setText(m_productModel->index(i.row(), m_byName->isChecked() ? 1 : 0).data().toString());
    gather();
    // On a sale, a picked product proposes a quantity of 1, and refresh shows it.
    if (m_controller->lookupProduct() && m_mode.isSale()) {
        m_controller->lineEntry().quantityText = QStringLiteral("1");
        refresh();
    }
}

void LinePanel::showProductInList()
{
    // The list stands on the product looked up, as a later free-text line expects.
    const LineEntry &e = m_controller->lineEntry();
    // With no product, as on a free-text line, the list stays on the row whose tax rate that line
    // takes.
    if (!e.product)
        return;
    const bool byName = m_byName->isChecked();
    moveProductList(byName, byName ? e.product->name : e.product->code, QAbstractItemView::EnsureVisible);
}

void LinePanel::moveProductList(bool byName, const QString &text, QAbstractItemView::ScrollHint hint)
{
    // The nearest product at or after the text; rows are fetched only up to it.
    int row = 0;
    // On a failed read the list stays where it is; otherwise positionList fetches rows only up to
    // the one found.
    if (m_repo->productRowOf(byName, text, &row))
        positionList(*m_productList, *m_productModel, row, hint);
}

void LinePanel::searchOrderChanged()
{
    loadProductList();
    m_lineCode->setFocus();
}

void LinePanel::loadProductList()
{
    if (!m_repo)
        return;
    const bool byName = m_byName->isChecked();
    // The label and width follow the order, so by name the box takes a name's width.
    m_codeBoxLabel->setText(byName ? QStringLiteral("ชื่อสินค้า ") : QStringLiteral("รหัสสินค้า "));
    m_lineCode->setMaxLength(productWidth(byName ? Data::Field::PRO_NAME : Data::Field::PRO_NO));
    m_repo->fillProductModel(*m_productModel, byName);
    m_productModel->setHeaderData(0, Qt::Horizontal, QStringLiteral("รหัสสินค้า"));
    m_productModel->setHeaderData(1, Qt::Horizontal, QStringLiteral("ชื่อสินค้า"));
    // Only the code column is sized; the name column stretches to the last section.
    m_productList->resizeColumnToContents(0);
    // A free-text line takes the tax rate of the row shown selected: there is
    // always one, the first until the user moves.
    if (m_productModel->rowCount() > 0)
        m_productList->setCurrentIndex(m_productModel->index(0, 0));
}

void LinePanel::productTyped(const QString &text)
{
    // By code, typing does not move the list; by name, each keystroke puts the nearest product at
    // the top.
    if (m_byName->isChecked())
        moveProductList(true, text, QAbstractItemView::PositionAtTop);
}

void LinePanel::freeNameEntered()
{
    gather();
    // The controller takes the typed name before the quantity is entered.
    m_controller->confirmFreeName();
    m_quantity->setFocus();
}

void LinePanel::quantityEntered()
{
    gather();
    // Confirming here lets the controller propose a price before focus moves to the price box.
    m_controller->quantityConfirmed();
    m_price->setFocus();
}

void LinePanel::accept()
{
    if (!m_controller)
        return;
    gather();
    // An accepted line closes the panel through closed.
    if (m_controller->acceptLine()) {
        Q_EMIT closed();
        return;
    }
    // Refused: the panel keeps what was typed; the box at fault takes the focus.
    switch (m_controller->lineRefusedAt()) {
    case LineField::Quantity: m_quantity->setFocus(); m_quantity->selectAll(); break;
    case LineField::Price: m_price->setFocus(); m_price->selectAll(); break;
    case LineField::Discount: m_discount->setFocus(); m_discount->selectAll(); break;
    case LineField::Code: m_lineCode->setFocus(); break;
    case LineField::None: break;
    }
}

void LinePanel::cancel()
{
    if (!m_controller)
        return;
    // The controller drops the line, and the panel closes with nothing written.
    m_controller->cancelLine();
    Q_EMIT closed();
}

} // namespace Documents
