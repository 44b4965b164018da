/*
 * Builds a pick from a colour and its name, set field by field.
 */
#include "editor/ColorPick.h"

ColorPick ColorPick::shareColorPick(const QColor& color, const QString& name)
{
    ColorPick pick;
    pick.color_ = color;
    pick.colorName_ = name;
    return pick;
}
