#pragma once

#include "hire_purchase/formparts.h"

#include <QGroupBox>

namespace HirePurchase {

// The customer block: the code, the only box typed into, and what the
// register holds for it.
class CustomerPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit CustomerPanel(QWidget *parent = nullptr);
    void addBoxes(BoxWidgets &boxes) const;

private:
    BoxWidgets m_boxes;
};

} // namespace HirePurchase
