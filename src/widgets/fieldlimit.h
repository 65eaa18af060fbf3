#pragma once

#include <QString>

class QWidget;

namespace Widgets {

// Gives a box bound to a text field the field's width as its maximum length,
// so the user meets the limit while typing instead of a cut at Save. Works on
// a QLineEdit and on an editable QComboBox; returns the width set, 0 when the
// field is not a text field of the table (the box is left as it was).
int limitToField(QWidget *box, const QString &table, const QString &field);

} // namespace Widgets
