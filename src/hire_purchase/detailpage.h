#pragma once

#include "hire_purchase/financecontroller.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace HirePurchase {

// The terms as worked out last, read-only.
class DetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit DetailPage(QWidget *parent = nullptr);
    void refresh(const FinanceController &c);
    QPushButton *back() const { return m_back; }
    // The value shown against a caption, for tests.
    QString valueOf(const QString &caption) const;

private:
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
    QList<QLabel *> m_rateValues;  // flat, effective
    QPushButton *m_back = nullptr;
};

} // namespace HirePurchase
