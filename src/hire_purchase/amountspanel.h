#pragma once

#include "hire_purchase/formparts.h"

#include <QGroupBox>

namespace HirePurchase {

// Discount, down payment and interest, each with its %/บาท choice.
class AmountsPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit AmountsPanel(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;

private:
    BoxWidgets m_boxes;
};

} // namespace HirePurchase
