#include "editor/GlyphAdvanceCache.h"

#include <QChar>

#include <cmath>
#include <limits>

namespace {

constexpr float noAdvance = -1;

bool inRange(char16_t unit, char16_t first, char16_t last)
{
    return unit >= first && unit <= last;
}

} // namespace

GlyphAdvanceCache::GlyphAdvanceCache(const QFont& font)
    : metrics_(font), slack_(metrics_.maxWidth()),
      advances_(std::size_t(std::numeric_limits<char16_t>::max()) + 1, std::numeric_limits<float>::quiet_NaN())
{
}

bool GlyphAdvanceCache::keepsItsWidth(char16_t unit)
{
    if (unit < 0x20 || inRange(unit, 0x7F, 0x9F) || inRange(unit, 0x0300, 0x036F) || inRange(unit, 0x0483, 0x0489))
        return false;
    return unit < 0x0530 || inRange(unit, 0x3000, 0x30FF) || inRange(unit, 0x4E00, 0x9FFF)
        || inRange(unit, 0xAC00, 0xD7A3) || inRange(unit, 0xFF01, 0xFF60);
}

float GlyphAdvanceCache::advanceOf(char16_t unit)
{
    float& advance = advances_[unit];
    if (std::isnan(advance))
        advance = keepsItsWidth(unit) ? float(metrics_.horizontalAdvance(QChar(unit))) : noAdvance;
    return advance;
}

std::optional<qreal> GlyphAdvanceCache::widthOf(QStringView text)
{
    qreal width = 0;
    for (QChar c : text) {
        const float advance = advanceOf(c.unicode());
        if (advance < 0)
            return std::nullopt;
        width += advance;
    }
    return width;
}
