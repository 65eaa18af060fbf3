#pragma once

#include "reports/productreport.h"
#include "reports/registerreportwindow.h"

namespace Reports {

class RadioChoice;

// Best sellers or most bought products over all dates, by quantity or by
// value, straight into the printed report.
class TBest : public RegisterReportWindow
{
    Q_OBJECT
public:
    RadioChoice *orderChoice() const { return m_by; }
    const RankingResult &result() const { return m_result; }

public Q_SLOTS:
    void report();

protected:
    void firstShown() override;

protected:
    TBest(RankingKind kind, const QString &objectName, QWidget *parent);

private:
    RankingKind m_kind;
    RadioChoice *m_by = nullptr;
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
