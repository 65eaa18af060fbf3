#include "widgets/taxidbox.h"

#include "text/prompt.h"
#include "text/taxid.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Widgets {

void warnOnWrongTaxId(QLineEdit *box, std::function<bool()> editing)
{
    // Showing the message takes the focus away, which finishes editing once
    // more; the remembered text keeps that from warning twice.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, editing = std::move(editing)] {
        const QString text = box->text();
        if (!editing() || box->property("warnedTaxId").toString() == text)
            return;
        box->setProperty("warnedTaxId", text);
        if (const auto warning = Text::TaxIdWarning(text)) {
            Prompt::warning(*warning);
            // Whatever took the focus (Enter, Tab, the message), the next keys
            // belong to the number just warned about.
            box->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->hasFocus())
            box->setProperty("warnedTaxId", QVariant());
    });
}

void acceptBranchDigits(QLineEdit *box)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
}

} // namespace Widgets
