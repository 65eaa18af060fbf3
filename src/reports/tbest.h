#pragma once

#include "reports/choicereportwindow.h"
#include "reports/productreport.h"

namespace Reports {

// Best sellers or most bought products over all dates, by quantity or by
// value, straight into the printed report.
class TBest : public ChoiceReportWindow
{
    Q_OBJECT
public:
    const RankingResult &result() const { return m_result; }

public Q_SLOTS:
    void report() override;

protected:
    TBest(RankingKind kind, const QString &objectName, QWidget *parent);

private:
    RankingKind m_kind;
    RankingResult m_result;
};

class TBest_Sale : public TBest
{
    Q_OBJECT
public:
    explicit TBest_Sale(QWidget *parent = nullptr) : TBest(RankingKind::Sold, QStringLiteral("TBest_Sale"), parent) {}
};

class TBest_Buy : public TBest
{
    Q_OBJECT
public:
    explicit TBest_Buy(QWidget *parent = nullptr) : TBest(RankingKind::Bought, QStringLiteral("TBest_Buy"), parent) {}
};

} // namespace Reports
