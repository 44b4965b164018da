#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace ui {

// The app asks for fonts by the names of a mobile platform ("Helvetica-Bold",
// "ArialHebrew", "TimesNewRomanPS-ItalicMT"...). This registry maps each known name to
// an installed family (Liberation Sans, Serif and Mono, DejaVu, WenQuanYi Micro Hei for
// CJK) with its weight and slant. Sizes are in pixels, since one point is one pixel.
class FontRegistry {
public:
    // The font of that name, or nothing when no font has that name (as the platform
    // answers nil); the caller then keeps its default font.
    static std::optional<QFont> fontWithName(const QString& name, qreal size);
    static QFont systemFont(qreal size);
    static QFont boldSystemFont(qreal size);

    // The installed family that stands for the name, or an empty string.
    static QString familyForName(const QString& name);

private:
    static QFont make(const QString& family, qreal size, bool bold, bool italic);
};

} // namespace ui
