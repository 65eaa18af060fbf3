/*
 * Builds the salesperson register report as a standalone print preview: it opens a connection
 * named after the report, reads the salespeople, turns them into pages and wraps them in a preview
 * widget. Every failure, whether opening the database, the query or a thrown std::exception, ends
 * in a warning and a nullptr, so the caller gets no widget.
 */
#include "reports/trepsale.h"

#include "data/connection.h"
#include "printing/messages.h"
#include "printing/printpreview.h"
#include "reports/messages.h"
#include "reports/performanceform.h"
#include "reports/reportstore.h"
#include "text/prompt.h"

#include <exception>

namespace Reports {

QWidget *TrepSale::create(QWidget *parent)
{
    try {
        QString error;
        auto conn = Data::Connection::open(QStringLiteral("TrepSale"), &error);
        if (!conn) {
            Prompt::warning(Printing::Messages::cannotOpenDatabase(error));
            return nullptr;
        }
        // The store is a temporary used for this one query; an empty result means the query
        // failed, and error then holds the reason.
        const auto people = ReportStore(*conn).salespeople(&error);
        if (!people) {
            Prompt::warning(Messages::queryFailed(error));
            return nullptr;
        }
        Printing::PrintPreviewDialog::Options options;
        options.title = QStringLiteral("รายงานทะเบียนพนักงาน");
        auto *w = new Printing::StandalonePreview(
            std::make_unique<Printing::PageProducer>(salespersonListPages(*people)), options, parent);
        w->setObjectName(QStringLiteral("TrepSale"));
        return w;
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
        return nullptr;
    }
}

} // namespace Reports
