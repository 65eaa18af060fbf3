#pragma once

#include "hire_purchase/formparts.h"

#include <QGroupBox>

namespace HirePurchase {

// The goods block: the product chosen through "ค้น", its details, price,
// quantity and unit.
class GoodsPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit GoodsPanel(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;

private:
    BoxWidgets m_boxes;
};

} // namespace HirePurchase
