/*
 * The product register window is built on RegisterWindow over the product table. It lays out the
 * product fields, five sale-price boxes under captions showing the price-level thresholds, a
 * stock-on-hand line with the unit, two barcode label buttons and a two-way incremental search
 * panel. opened() creates the stock store and reads the thresholds for the captions, and
 * shownChanged refreshes the unit and the stock for the record shown. In the search panel each
 * text change seeks in code or name order and redraws the list. Enter or the close button only
 * hides it.
 */
#include "registers/tref_part.h"

#include "printing/pagesink.h"
#include "registers/messages.h"
#include "registers/registerimport.h"
#include "registers/scalestore.h"
#include "registers/termlists.h"
#include "text/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Registers {

TRef_Part::TRef_Part(App::AppState &state, QWidget *parent)
    : RegisterWindow(state, App::RegisterKind::Product, QStringLiteral("ref_part"), productTable(), Messages::productCaption(), parent)
{
    setObjectName(QStringLiteral("TRef_Part"));
    enableImport(int(Import::Kind::Products));
    // order collects the editors in the sequence Enter moves through and goes to setEnterOrder
    // after the last box.
    QList<QWidget *> order;
    QLineEdit *code = addLineBox(QStringLiteral("PRO_NO"), QStringLiteral("รหัสสินค้า"), QStringLiteral("( ไม่เกิน 13 หลัก )"));
    // The code is capped at 13 characters, the length the EAN-13 print requires.
    code->setMaxLength(13);
    placeSearchButton(QStringLiteral("PRO_NO"));
    order << code;
    order << addLineBox(QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อสินค้า"));
    order << addLineBox(QStringLiteral("ATTRIB"), QStringLiteral("SN : / IMEI"));
    QLineEdit *unit = addLineBox(QStringLiteral("PRO_UNIT"), QStringLiteral("หน่วยนับ"));
    order << unit;
    order << addLineBox(QStringLiteral("PRO_GROUP"), QStringLiteral("กลุ่มสินค้า"));
    QLineEdit *tax = addLineBox(QStringLiteral("TAX_RATE"), QStringLiteral("อัตราภาษี"));
    tax->setMaxLength(5);
    order << tax;
    order << addLineBox(QStringLiteral("CUT_STOCK"), QStringLiteral("ตัด Stock"), QStringLiteral("0 = ไม่ตัด  1 =  ตัด"));
    order << addLineBox(QStringLiteral("PRO_BPRICE"), QStringLiteral("ราคาซื้อ"));

    // Five price boxes side by side, each under its threshold caption.
    auto *prices = new QWidget(formArea());
    auto *pg = new QGridLayout(prices);
    pg->setContentsMargins(0, 0, 0, 0);
    const QString priceFields[] = {QStringLiteral("PRO_SPRICE"), QStringLiteral("PRO_SP2"), QStringLiteral("PRO_SP3"),
                                   QStringLiteral("PRO_SP4"), QStringLiteral("PRO_SP5")};
    for (int i = 0; i < 5; ++i) {
        // Each caption keeps this starting text until opened() reads the thresholds.
        m_thresholds[i] = new QLabel(QStringLiteral("x  1"), prices);
        m_thresholds[i]->setObjectName(QStringLiteral("threshold%1").arg(i + 1));
        QLineEdit *box = makeLineBox(priceFields[i], prices);
        pg->addWidget(m_thresholds[i], 0, i);
        pg->addWidget(box, 1, i);
        order << box;
    }
    // Kept so that enterIn can recognise the first price box and move on to the second.
    m_levelOne = qobject_cast<QLineEdit *>(editor(QStringLiteral("PRO_SPRICE")));
    m_levelTwo = qobject_cast<QLineEdit *>(editor(QStringLiteral("PRO_SP2")));
    addExtraRow(new QLabel(QStringLiteral("ราคาขาย"), formArea()), prices);

    order << addLineBox(QStringLiteral("PRO_RORDER"), QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"));
    QComboBox *warranty = addListBox(QStringLiteral("WARN_TERM"), QStringLiteral("เวลารับประกัน"), warrantyTerms(), false);
    order << warranty;
    setEnterOrder(order);
    // Choosing a warranty, the last box in the order, sends the focus back to the code.
    connect(warranty, &QComboBox::activated, this, [this] { focusField(QStringLiteral("PRO_NO")); });

    auto *stockTitle = new QLabel(QStringLiteral("จำนวนคงเหลือ"), this);
    m_onHand = new QLabel(QStringLiteral("0"), this);
    m_onHand->setObjectName(QStringLiteral("onHand"));
    QFont big = m_onHand->font();
    // The stock figure is bold at twice the base point size plus 4; for example 9 pt becomes 22
    // pt.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    m_onHand->setFont(big);
    m_unit = new QLabel(this);
    // One line for the stock and one for the labels, so an open search panel
    // keeps most of the height.
    auto *stockRow = new QHBoxLayout;
    stockRow->addWidget(stockTitle);
    stockRow->addWidget(m_onHand);
    stockRow->addWidget(m_unit);
    stockRow->addStretch(1);
    sideArea()->addLayout(stockRow);
    // The unit beside the stock follows the unit box whenever its text changes, typed or filled.
    connect(unit, &QLineEdit::textChanged, m_unit, &QLabel::setText);

    auto *code39 = new QPushButton(QStringLiteral("พิมพ์บาร์โค๊ด"), this);
    code39->setObjectName(QStringLiteral("code39Button"));
    code39->setAutoDefault(false);
    auto *ean13 = new QPushButton(QStringLiteral("พิมพ์บาร์โค๊ด Ean 13"), this);
    ean13->setObjectName(QStringLiteral("ean13Button"));
    ean13->setAutoDefault(false);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(code39);
    labelRow->addWidget(ean13);
    labelRow->addStretch(1);
    sideArea()->addLayout(labelRow);
    connect(code39, &QPushButton::clicked, this, &TRef_Part::printCode39Labels);
    connect(ean13, &QPushButton::clicked, this, &TRef_Part::printEan13Labels);

    auto *panel = new SearchPanel(QStringLiteral("ค้นหาโดย"), {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")},
                                  {QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME")},
                                  {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, QStringLiteral("ตกลง"), this);
    panel->caption()->setText(QStringLiteral("พิมพ์รายการที่ค้นหา"));
    setSearchPanel(panel);
    // Keeps the stock and label rows at the top while the panel is hidden;
    // an open panel takes all the height.
    sideArea()->addStretch(0);
    connect(panel, &SearchPanel::choiceChanged, this, [this, panel] {
        // Switching between code and name redraws the list in the new order.
        searchMoved();
        panel->box()->setFocus(Qt::OtherFocusReason);
    });
    connect(panel->box(), &QLineEdit::textChanged, this, [this, panel](const QString &text) {
        // Each change seeks the text in the current order. While the panel is hidden, changes are
        // ignored.
        if (store() && panel->isVisible() && moveTo(store()->seek(searchOrder(), text)))
            searchMoved();
    });
    connect(panel, &SearchPanel::rowClicked, this, [this, panel](int row) {
        const Fetched f = store()->byCode(panel->keyOfRow(row));
        if (!f.record)
            return;
        // Copying the text moves the register through the incremental search.
        panel->box()->setText(f.record->text(searchOrder() == RegisterStore::Order::Code ? QStringLiteral("PRO_NO")
                                                                                        : QStringLiteral("PRO_NAME")));
        // The explicit moveTo puts the register on the clicked record whatever the seek found.
        moveTo(f);
        searchMoved();
    });
    // Enter and the close button only hide the panel; the register stays on the record the search
    // reached.
    auto finish = [panel] { panel->hide(); };
    connect(panel, &SearchPanel::enterPressed, this, finish);
    connect(panel->closeButton(), &QPushButton::clicked, this, finish);
}

RegisterStore::Order TRef_Part::searchOrder() const
{
    // Choice 1 orders by name; 0 and any other value order by code.
    return searchPanel()->choice() == 1 ? RegisterStore::Order::Name : RegisterStore::Order::Code;
}

void TRef_Part::searchMoved()
{
    searchPanel()->showList(store(), searchOrder(), currentRecord());
}

void TRef_Part::startSearch()
{
    if (!store())
        return;
    SearchPanel *panel = searchPanel();
    panel->setChoice(0);
    // The box is cleared with signals blocked, so the empty text does not trigger a seek.
    panel->box()->blockSignals(true);
    panel->box()->clear();
    panel->box()->blockSignals(false);
    panel->show();
    searchMoved();
    panel->box()->setFocus(Qt::OtherFocusReason);
}

void TRef_Part::opened()
{
    // The stock store is created before the threshold read, so stock still shows if that read
    // fails.
    m_stock = std::make_unique<StockStore>(connection()->db());
    QString error;
    const std::optional<PriceThresholds> t = ScaleStore(connection()->db()).read(&error);
    if (!t) {
        Prompt::warning(Messages::databaseError(error));
        return;
    }
    for (int i = 0; i < 5; ++i)
        m_thresholds[i]->setText(thresholdCaption(t->scale[i]));
}

void TRef_Part::shownChanged()
{
    m_unit->setText(fieldText(QStringLiteral("PRO_UNIT")));
    // Without a stock store, before opened() has run, only the unit is refreshed.
    if (!m_stock)
        return;
    QString error;
    const std::optional<double> q = m_stock->onHand(fieldText(QStringLiteral("PRO_NO")), &error);
    // A failed lookup blanks the stock figure; its error text is not shown.
    m_onHand->setText(q ? plainNumber(*q) : QString());
}

QString TRef_Part::onHandText() const
{
    return m_onHand->text();
}

QString TRef_Part::thresholdCaptionText(int level) const
{
    // level counts from 1 and must be 1 to 5.
    return m_thresholds[level - 1]->text();
}

bool TRef_Part::enterIn(QWidget *box)
{
    // Returns true when this box handled Enter, and false for any other box so the caller handles
    // it.
    if (box != m_levelOne)
        return false;
    // Only when inserting with a non-empty first price: the price is parsed and written in plain
    // form to levels 2 to 5, so a first price of 120 sets all four to 120. A bad number warns and
    // keeps the focus in the first box. Otherwise the focus simply moves to level two.
    if (mode() == Mode::Inserting && !m_levelOne->text().trimmed().isEmpty()) {
        std::optional<double> price;
        if (!parseNumberText(m_levelOne->text(), &price)) {
            Prompt::warning(Messages::notANumber(QStringLiteral("ราคาขาย")));
            return true;
        }
        const QString text = plainNumber(*price);
        for (const char *f : {"PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5"})
            qobject_cast<QLineEdit *>(editor(QString::fromLatin1(f)))->setText(text);
    }
    m_levelTwo->setFocus(Qt::OtherFocusReason);
    m_levelTwo->selectAll();
    return true;
}

Printing::LabelSheet TRef_Part::labelSheet(Printing::LabelKind kind) const
{
    return Printing::labelSheet(kind, fieldText(QStringLiteral("PRO_NO")), fieldText(QStringLiteral("PRO_NAME")));
}

void TRef_Part::printLabels(Printing::LabelKind kind)
{
    Printing::LabelSheet sheet = labelSheet(kind);
    // When labelSheet cannot build the sheet, it returns no page along with an error text.
    if (!sheet.page) {
        Prompt::warning(sheet.error);
        return;
    }
    const Printing::PageList pages({std::move(*sheet.page)});
    showPages(pages, Printing::sheetCaption(kind), this);
}

void TRef_Part::printCode39Labels()
{
    printLabels(Printing::LabelKind::Code39);
}

void TRef_Part::printEan13Labels()
{
    // EAN-13 labels need a code of exactly 13 characters. Code 39 has no such check here, and both
    // report any labelSheet error.
    if (fieldText(QStringLiteral("PRO_NO")).size() != 13) {
        Prompt::warning(Messages::ean13Only13());
        return;
    }
    printLabels(Printing::LabelKind::Ean13);
}

} // namespace Registers
