#pragma once

#include <QColor>
#include <QString>

// One named text colour of the panel's colour column.
class ColorPick {
public:
    static ColorPick shareColorPick(const QColor& color, const QString& name);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    QString colorName() const { return colorName_; }
    void setColorName(const QString& name) { colorName_ = name; }

    // Entries are the same colour when their names are.
    bool isEqualToColorPick(const ColorPick& other) const { return colorName_ == other.colorName_; }

private:
    QColor color_;
    QString colorName_;
};
