#pragma once

#include "hire_purchase/financecontroller.h"

#include <QHash>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace HirePurchase {

// The widget standing for each box of the controller.
using BoxWidgets = QHash<Box, QWidget *>;

namespace Form {

// The width of a text field, the limit of the box that edits it.
int fieldWidth(const char *table, const char *field);

QLineEdit *lineBox(QWidget *parent, const char *name, int maxLength);
// A read-only amount, right-aligned.
QLineEdit *amountBox(QWidget *parent, const char *name);
// Enter on the focused button presses it.
QPushButton *button(const QString &text, QWidget *parent, const char *name);
QLabel *caption(const QString &text, QWidget *parent);
// A caption right-aligned in the first column and its box beside it.
void addRow(QGridLayout *grid, int row, int column, const QString &text, QWidget *box, int span = 1);
// A read-only grid that fills its space and sizes its columns to content.
QTableView *listView(QWidget *parent, const char *name);
// The program folder's decoration picture, or nothing when it is absent.
QLabel *picture(QWidget *parent, const QString &file, int height);

} // namespace Form
} // namespace HirePurchase
