/*
 * Caps a line edit, or a combo box's edit line, at the column's schema text width, returning that
 * width or 0 when nothing was capped.
 */
#include "data/fieldlimit.h"

#include "data/schema.h"

#include <QComboBox>
#include <QLineEdit>

namespace Data {

int limitToField(QWidget *box, const QString &table, const QString &field)
{
    const int width = textWidth(table, field);
    if (width <= 0)
        return 0;
    QLineEdit *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        edit = combo->lineEdit();
    if (!edit)
        return 0;
    edit->setMaxLength(width);
    return width;
}

} // namespace Data
