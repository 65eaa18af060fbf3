#pragma once

#include "hire_purchase/financecontroller.h"

#include <QWidget>

class QPushButton;

namespace HirePurchase {

// The window's buttons and record navigator.
class FinanceToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceToolbar(QWidget *parent = nullptr);
    void refresh(const FinanceButtons &b);
    // Nothing to act on: only the exit button works.
    void allOff();

    QPushButton *search = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *dontSave = nullptr;
    QPushButton *save = nullptr;
    QPushButton *saleContract = nullptr;
    QPushButton *hireContract = nullptr;
    QPushButton *schedule = nullptr;
    QPushButton *first = nullptr;
    QPushButton *prior = nullptr;
    QPushButton *next = nullptr;
    QPushButton *last = nullptr;
    QPushButton *reload = nullptr;
    QPushButton *exit = nullptr;
};

} // namespace HirePurchase
