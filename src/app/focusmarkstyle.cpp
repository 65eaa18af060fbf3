/*
 * Draws every complex control the platform's way, then draws a two-pixel frame in markColour over
 * a combo box that is both enabled and focused.
 */
#include "app/focusmarkstyle.h"

#include <QPainter>
#include <QStyleOptionComplex>

namespace App {

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ComboBox || !option->state.testFlag(State_HasFocus) || !option->state.testFlag(State_Enabled))
        return;
    // save and restore keep this pen, brush and hint from reaching whatever the base style draws
    // next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(markColour(), 2));
    // Inset by one pixel so the two-pixel pen, which is centred on the rectangle's edges, stays
    // inside the control's rect.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace App
