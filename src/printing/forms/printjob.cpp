/*
 * Turns a print request into either a prepared form or a message. It trims the document number,
 * loads the settings, chooses a form, loads the document, builds its content and checks its
 * amounts. A blank number or no matching form gives an empty Preparation, which callers treat as
 * "do nothing". Only data faults produce a message.
 */
#include "printing/forms/printjob.h"

#include "data/settingsstore.h"
#include "printing/forms/formsstore.h"
#include "printing/forms/formtexts.h"

namespace Forms {

Preparation prepareForm(const QSqlDatabase &db, const PrintRequest &request)
{
    Preparation out;
    const QString docNo = request.docNo.trimmed();
    // Only a document the window shows is printed; a new one has none yet.
    if (docNo.isEmpty())
        return out;

    QString error;
    const auto settings = Data::SettingsStore(db).load(&error);
    if (!settings) {
        out.message = Tx::LoadFailed.arg(error);
        return out;
    }
    // chooseForm returning nothing means there is no layout for this mode and kind. The result is
    // silent, not an error.
    const auto choice = chooseForm(request.printMode, request.kind, settings->line5, settings->view1);
    if (!choice)
        return out;

    const auto data = FormsStore(db).load(docNo, tablesForPrintMode(request.printMode), &error);
    if (!data) {
        // FormsStore leaves the error empty only when the header row was missing, so that case
        // reads as "document not found". Any other case reports the query error.
        out.message = error.isEmpty() ? Tx::DocumentNotFound.arg(docNo) : Tx::LoadFailed.arg(error);
        return out;
    }
    FormContent content = buildContent(choice->form, *data, request.printMode, request.kind);
    if (!content.amountsValid) {
        out.message = Tx::AmountOutOfRange;
        return out;
    }
    // The name is the title, or the form's class name if the title is empty, then a space and the
    // number. For example, title "T" and number "INV01 " give "T INV01 ". The file name trims that
    // number to "INV01".
    QString name = content.title.isEmpty() ? formClassName(choice->form) : content.title;
    name += QLatin1Char(' ') + content.number;
    const QString fileName = content.number.trimmed();
    // The setting must be exactly the text "1"; any other value, such as "true" or " 1", prints no
    // copy.
    const bool withCopy = settings->taxCopy == QLatin1String("1")
        && isFullTaxInvoice(content, request.printMode, request.kind);
    out.form = PreparedForm{*choice, std::move(content), name, fileName, withCopy};
    return out;
}

} // namespace Forms
