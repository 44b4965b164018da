#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace ui {

// The look that every navigation bar takes unless the bar is given its own background
// picture or bar tint: background colour, title colour and title font.
class NavigationBarAppearance {
public:
    // An opaque, light background and black bold titles.
    static NavigationBarAppearance opaqueBackground();

    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color) { backgroundColor_ = color; }
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor& color) { titleColor_ = color; }
    QFont titleFont() const;
    void setTitleFont(const QFont& font) { titleFont_ = font; }

    // The appearance of every bar, those that exist included.
    static const NavigationBarAppearance& global();
    static void setGlobal(const NavigationBarAppearance& appearance);

private:
    QColor backgroundColor_ = QColor(247, 247, 247);
    QColor titleColor_ = Qt::black;
    std::optional<QFont> titleFont_;
};

} // namespace ui
