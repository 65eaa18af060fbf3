/*
 * Runs a print request from start to end. It opens its own connection, calls prepareForm, turns a
 * message into a warning, and hands a page producer to the preview or printer function in
 * PrintOutputs. Pages are laid out only when that consumer pulls them, and a form with a copy
 * yields the original's pages and then the copy's. printRequested is the outer entry point: it
 * reads the request from the application state and turns any std::exception into a warning.
 */
#include "printing/forms/printpipeline.h"

#include "data/appstate.h"
#include "data/connection.h"
#include "printing/forms/formlayout.h"
#include "printing/forms/formtexts.h"
#include "printing/printerout.h"
#include "printing/printpreview.h"
#include "text/prompt.h"

#include <exception>

namespace Forms {

PrintOutputs defaultOutputs()
{
    PrintOutputs o;
    // previewPages takes its arguments in a different order from the PrintOutputs signature, so
    // the lambda reorders them.
    o.preview = [](const Printing::PageSource &source, const QString &title, const QString &fileName,
                   QWidget *parent) { Printing::previewPages(source, title, parent, fileName); };
    o.print = [](const Printing::PageSource &source, const QString &name, QString *error) {
        return Printing::printToDefaultPrinter(source, name, error);
    };
    return o;
}

PrintOutcome runPrintRequest(const PrintRequest &request, QWidget *parent, const PrintOutputs &outputs)
{
    // A blank number returns before any connection is opened.
    if (request.docNo.trimmed().isEmpty())
        return PrintOutcome::Nothing;
    QString error;
    auto connection = Data::Connection::open(QStringLiteral("forms-print"), &error);
    if (!connection) {
        Prompt::warning(Tx::LoadFailed.arg(error));
        return PrintOutcome::Refused;
    }
    const Preparation prepared = prepareForm(connection->db(), request);
    // An empty Preparation with no message means there is nothing to do, so no warning is shown. A
    // message always means the request was refused.
    if (!prepared.form) {
        if (prepared.message.isEmpty())
            return PrintOutcome::Nothing;
        Prompt::warning(prepared.message);
        return PrintOutcome::Refused;
    }
    const PreparedForm &form = *prepared.form;
    // A tax invoice printed with its copy: the original's pages, then the copy's.
    const QList<FormContent> contents = form.withCopy ? originalAndCopy(form.content) : QList<FormContent>{form.content};
    // The lambda captures the content list by value, so the producer owns what it lays out.
    // layoutForm runs once per content, in list order.
    const Printing::PageProducer source([contents](Printing::PageSink &sink) {
        for (const FormContent &content : contents)
            layoutForm(content, sink);
    });
    // The preview call returns no status, so a preview always counts as Previewed. Only the print
    // path can fail.
    if (form.choice.output == Output::Preview) {
        outputs.preview(source, form.documentName, form.fileName, parent);
        return PrintOutcome::Previewed;
    }
    if (!outputs.print(source, form.documentName, &error)) {
        Prompt::warning(Tx::PrintFailed.arg(error));
        return PrintOutcome::Refused;
    }
    return PrintOutcome::Printed;
}

void printRequested(App::AppState &state, QWidget *parent)
{
    try {
        // The outcome is discarded here; every user-facing result has already been shown as a
        // warning.
        runPrintRequest(PrintRequest{state.currentDocNo, state.docPrintMode, state.docKind}, parent);
    } catch (const std::exception &e) {
        Prompt::warning(Tx::PrintFailed.arg(QString::fromUtf8(e.what())));
    }
}

} // namespace Forms
