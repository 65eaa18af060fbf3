#include "reports/trepsale.h"

#include "data/connection.h"
#include "printing/messages.h"
#include "printing/reportwindow.h"
#include "reports/messages.h"
#include "reports/performanceform.h"
#include "reports/reportstore.h"
#include "text/prompt.h"

#include <exception>

namespace Reports {

void TrepSale::preview(QWidget *parent)
{
    try {
        QString error;
        auto conn = Data::Connection::open(QStringLiteral("TrepSale"), &error);
        if (!conn) {
            Prompt::warning(Printing::Messages::cannotOpenDatabase(error));
            return;
        }
        const auto people = ReportStore(*conn).salespeople(&error);
        if (!people) {
            Prompt::warning(Messages::queryFailed(error));
            return;
        }
        const Printing::PageProducer pages = salespersonListPages(*people);
        Printing::ReportWindow::showPages(pages, QStringLiteral("รายงานทะเบียนพนักงาน"), parent);
    } catch (const std::exception &e) {
        Prompt::warning(QString::fromUtf8(e.what()));
    }
}

} // namespace Reports
