/*
 * Small factories for the finance forms: text boxes sized from database field widths,
 * right-aligned amount boxes, buttons, captioned grid rows, read-only list grids and an optional
 * picture. Each widget gets the given parent and object name, so it can be found later by that
 * name.
 */
#include "hire_purchase/formparts.h"
#include "data/programfiles.h"

#include "data/schema.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

namespace HirePurchase::Form {

int fieldWidth(const char *table, const char *field)
{
    return Data::textWidth(QString::fromLatin1(table), QString::fromLatin1(field));
}

QLineEdit *lineBox(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A limit of zero or less leaves QLineEdit's own maximum length.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    // A short field shows its whole text; long ones get the room the layout gives.
    if (maxLength > 0 && maxLength <= 25)
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(qMin(maxLength, 13), QLatin1Char('0'))) + 14);
    return e;
}

QLineEdit *amountBox(QWidget *parent, const char *name)
{
    // Wide enough for 999,999,999.99 in full.
    QLineEdit *e = lineBox(parent, name, 18);
    e->setAlignment(Qt::AlignRight);
    // Replaces the minimum lineBox gave, which the 18-character limit would have capped at
    // thirteen zeros.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 14);
    return e;
}

QPushButton *button(const QString &text, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default on, pressing Enter while the button has focus presses it.
    b->setAutoDefault(true);
    return b;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

void addRow(QGridLayout *grid, int row, int column, const QString &text, QWidget *box, int span)
{
    auto *l = new QLabel(text, grid->parentWidget());
    // The buddy lets the caption's mnemonic move focus to the box.
    l->setBuddy(box);
    grid->addWidget(l, row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(box, row, column + 1, 1, span);
}

QTableView *listView(QWidget *parent, const char *name)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    v->horizontalHeader()->setStretchLastSection(true);
    v->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return v;
}

QLabel *picture(QWidget *parent, const QString &file, int height)
{
    auto *l = new QLabel(parent);
    const QString path = Data::programFile(file);
    // A missing file hides the label, so the layout leaves no empty space for it.
    if (QFile::exists(path))
        l->setPixmap(QPixmap(path).scaledToHeight(height, Qt::SmoothTransformation));
    else
        l->hide();
    return l;
}

} // namespace HirePurchase::Form
