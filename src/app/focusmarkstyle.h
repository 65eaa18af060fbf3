#pragma once

#include <QColor>
#include <QProxyStyle>

namespace App {

// The platform's look, with a plain frame around the list box that has the
// focus: the styles mark it so faintly that Enter-driven forms lose the user.
class FocusMarkStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    static QColor markColour() { return QColor(0x1f, 0x6f, 0xd8); }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

} // namespace App
