/*
 * Builds the window's row of buttons and switches them from a FinanceButtons state. The
 * constructor creates each button through Form::button in screen order, with gaps between the
 * editing, printing and navigation groups and a stretch that pushes exit to the far end. refresh()
 * maps each flag onto its buttons, and allOff() applies a default-built state and then turns exit
 * back on.
 */
#include "hire_purchase/financetoolbar.h"

#include "hire_purchase/formparts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace HirePurchase {

FinanceToolbar::FinanceToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("toolbar"));
    // Buttons as wide as their captions, not the style's 80-pixel minimum,
    // so the whole row fits a small screen.
    setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; }"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const QString &text, const char *name) {
        QPushButton *b = Form::button(text, this, name);
        h->addWidget(b);
        return b;
    };
    search = button(QStringLiteral("ค้นหา"), "search");
    search->setToolTip(QStringLiteral("ค้นหา"));
    // The ampersand makes the next character the button's keyboard mnemonic.
    add = button(QStringLiteral("เ&พิ่ม"), "add");
    remove = button(QStringLiteral("ล&บ"), "delete");
    dontSave = button(QStringLiteral("ไ&ม่บันทึก"), "dontSave");
    save = button(QStringLiteral("&บันทึก"), "save");
    h->addSpacing(8);
    saleContract = button(QStringLiteral("สัญญา (1)"), "saleContract");
    hireContract = button(QStringLiteral("สัญญา (2)"), "hireContract");
    schedule = button(QStringLiteral("ตารางการผ่อน"), "schedule");
    h->addSpacing(8);
    first = button(QStringLiteral("|◀"), "first");
    prior = button(QStringLiteral("◀"), "prior");
    next = button(QStringLiteral("▶"), "next");
    last = button(QStringLiteral("▶|"), "last");
    reload = button(QStringLiteral("↻"), "refresh");
    h->addStretch();
    exit = button(QStringLiteral("เ&ลิก"), "exit");
}

void FinanceToolbar::refresh(const FinanceButtons &b)
{
    search->setEnabled(b.search);
    add->setEnabled(b.add);
    // Delete is hidden, not just disabled, when its visible flag is off.
    remove->setVisible(b.deleteVisible);
    remove->setEnabled(b.deleteEnabled);
    dontSave->setEnabled(b.dontSave);
    save->setEnabled(b.save);
    // The three print buttons share one flag and the five navigator buttons share another.
    for (QPushButton *p : {saleContract, hireContract, schedule})
        p->setEnabled(b.print);
    for (QPushButton *n : {first, prior, next, last, reload})
        n->setEnabled(b.navigator);
    exit->setEnabled(b.close);
}

void FinanceToolbar::allOff()
{
    refresh(FinanceButtons{});
    // Exit is re-enabled after refresh, whatever the default close flag holds.
    exit->setEnabled(true);
}

} // namespace HirePurchase
