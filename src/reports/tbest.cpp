#include "reports/tbest.h"

#include "reports/radiochoice.h"
#include "reports/registerreportstore.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Reports {

TBest::TBest(RankingKind kind, const QString &objectName, QWidget *parent)
    : RegisterReportWindow(rankingCaption(kind), parent), m_kind(kind)
{
    setObjectName(objectName);
    m_by = new RadioChoice(QStringLiteral("  จัดเรียงลำดับโดย  "),
                           {QStringLiteral("จำนวนสินค้า"), QStringLiteral("มูลค่าสินค้า")}, Qt::Vertical, this);
    m_by->setObjectName(QStringLiteral("orderChoice"));
    choicesArea()->addWidget(m_by);
    QPushButton *report = addButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"));
    addCloseButton()->setText(QStringLiteral("เลิก"));
    buttonRow()->addStretch(1);
    hideGrid();
    report->setAutoDefault(true);  // Enter on it runs the report
    connect(m_by, &RadioChoice::entered, report, [report] { report->setFocus(); });
    connect(report, &QPushButton::clicked, this, &TBest::report);
    setPreferredSize(QSize(400, 200));
}

void TBest::firstShown()
{
    m_by->focusCurrent();
}

void TBest::report()
{
    guarded([&] {
        const RegisterReportStore *s = store();
        if (!s)
            return;
        QString error;
        std::optional<RankingResult> result;
        {
            BusyCursor busy;
            result = s->ranking(m_kind, m_by->current() == 1 ? RankingBy::Value : RankingBy::Quantity, &error);
        }
        if (!done(result ? RunStatus::ok() : RunStatus::fromError(error)))
            return;
        m_result = std::move(*result);
        preview(listPages(rankingPrintout(m_kind), rankingTable(m_result)), rankingTitle(m_kind));
    });
}

} // namespace Reports
