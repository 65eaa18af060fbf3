#pragma once

#include "hire_purchase/contractrepository.h"
#include "hire_purchase/financecontroller.h"

#include <QHash>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QWidget;

namespace HirePurchase {

// The widget standing for each box of the controller.
using BoxWidgets = QHash<Box, QWidget *>;

namespace Form {

using HirePurchase::fieldWidth;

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
// Selects a row of a lazily fetched list, fetching up to it, and shows it.
void positionList(QTableView *view, QSqlQueryModel *model, int row, bool atTop);
// The program folder's decoration picture, or nothing when it is absent.
QLabel *picture(QWidget *parent, const QString &file, int height);

} // namespace Form
} // namespace HirePurchase
