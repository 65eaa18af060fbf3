/*
 * Ranks the products sold or bought, as fixed at construction, and previews the ranking directly.
 * report asks the product store for the ranking by quantity or by value under a busy job and stops
 * when done rejects the status. Otherwise it keeps the result, then previews it as a list.
 */
#include "reports/tbest.h"

#include "reports/productreportstore.h"
#include "reports/messages.h"
#include "widgets/busyjob.h"

namespace Reports {

TBest::TBest(RankingKind kind, const QString &objectName, QWidget *parent)
    : ChoiceReportWindow(rankingCaption(kind), objectName, QStringLiteral("  จัดเรียงลำดับโดย  "),
                         {QStringLiteral("จำนวนสินค้า"), QStringLiteral("มูลค่าสินค้า")}, QStringLiteral("รายงาน"),
                         QStringLiteral("เลิก"), parent),
      m_kind(kind)
{
}

void TBest::report()
{
    guarded([&] {
        const auto s = store<ProductReportStore>();
        if (!s)
            return;
        QString error;
        std::optional<RankingResult> result;
        {
            Widgets::BusyJob busy(this, Messages::working());
            // Choice 1 is value; any other is quantity.
            result = s->ranking(m_kind, chosen() == 1 ? RankingBy::Value : RankingBy::Quantity, &error);
        }
        if (!done(result ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_result = std::move(*result);
        preview(listPages(rankingPrintout(m_kind), rankingTable(m_result)), rankingTitle(m_kind));
    });
}

} // namespace Reports
