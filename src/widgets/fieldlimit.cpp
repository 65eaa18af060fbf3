/*
 * Sets a line edit's maximum length, or an editable combo box's own line edit's, to a field's
 * positive text width; otherwise nothing changes and it returns 0.
 */
#include "widgets/fieldlimit.h"

#include "data/schema.h"

#include <QComboBox>
#include <QLineEdit>

namespace Widgets {

int limitToField(QWidget *box, const QString &table, const QString &field)
{
    const int width = Data::textWidth(table, field);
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

} // namespace Widgets
