/*
 * Measures, once per font, how wide single UTF-16 units are and how much each pair met kerns, in
 * 64ths of a pixel. The first query for a unit fills its slot in a table of all 65536 units
 * through measure, which asks the font metrics only for units that keepsItsWidth accepts; later
 * queries read the slot. A pair's kerning is the width of the two as one string less their single
 * advances. It is kept in a hash keyed by the packed pair and reported as ligature when the pair
 * does not shape to two glyphs.
 */
#include "editor/GlyphAdvanceCache.h"

#include <QChar>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

bool inRange(char16_t unit, char16_t first, char16_t last)
{
    return unit >= first && unit <= last;
}

bool isAlphabetLetterOrDigit(char16_t unit)
{
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9'))
        return true;
    if (unit >= 0xC0 && unit < 0x250)
        return unit != 0xD7 && unit != 0xF7;
    return ((unit >= 0x386 && unit < 0x482) || (unit >= 0x48A && unit < 0x530)) && QChar(unit).isLetter();
}

} // namespace

GlyphAdvanceCache::GlyphAdvanceCache(const QFont& font)
    : font_(font), metrics_(font), units_(std::size_t(std::numeric_limits<char16_t>::max()) + 1),
      recentPairs_(std::size_t(1) << recentPairBits)
{
}

qint32 GlyphAdvanceCache::toFixed(qreal pixels)
{
    // Rounds to the nearest 64th, halves away from zero: 10.3 px is 659.2, stored as 659.
    return qint32(std::lround(pixels * 64));
}

bool GlyphAdvanceCache::keepsItsWidth(char16_t unit)
{
    // The exclusions are tested first because several lie below 0x0530, which the second test
    // accepts wholesale: 0x0301 returns false here.
    if (unit < 0x20 || inRange(unit, 0x7F, 0x9F) || unit == 0xAD || inRange(unit, 0x0300, 0x036F)
        || inRange(unit, 0x0483, 0x0489) || inRange(unit, 0x302A, 0x302F) || inRange(unit, 0x3099, 0x309A))
        return false;
    return unit < 0x0530 || inRange(unit, 0x3000, 0x30FF) || inRange(unit, 0x4E00, 0x9FFF) || inRange(unit, 0xFF01, 0xFF60);
}

const GlyphAdvanceCache::Measured& GlyphAdvanceCache::measure(char16_t unit)
{
    Measured& entry = units_[unit];
    // Set before the width test so a unit with no advance is not measured again; its other fields
    // keep their zero defaults.
    entry.known = true;
    if (!keepsItsWidth(unit)) {
        entry.advance = noAdvance;
        return entry;
    }
    const QChar c(unit);
    entry.advance = toFixed(metrics_.horizontalAdvance(c));
    // Only a negative right bearing reaches past the advance: a bearing of -1.5 px gives an
    // overhang of 96, and any positive bearing gives 0.
    entry.overhang = qMax(0, -toFixed(metrics_.rightBearing(c)));
    const QChar::Script script = c.script();
    // Qt orders Script_Unknown and Script_Inherited before Script_Common, so all three map to 0.
    entry.runScript = script <= QChar::Script_Common ? 0 : int(script);
    entry.holdsTogether = isAlphabetLetterOrDigit(unit);
    return entry;
}

// The pair alone shapes as one run, as it does inside a run of the text. A pair that
// changes the sum of its advances may have become one glyph.
qint32 GlyphAdvanceCache::measureKerning(char16_t first, char16_t second)
{
    // The first unit takes the high half: 'A' then 'V' pack to 0x00410056.
    const quint32 pair = quint32(first) << 16 | second;
    const auto known = pairs_.constFind(pair);
    if (known != pairs_.cend())
        return *known;
    const QChar units[] = {QChar(first), QChar(second)};
    const QString text(units, 2);
    qint32 kerning = toFixed(metrics_.horizontalAdvance(text)) - advanceOf(first) - advanceOf(second);
    // The layout is dearer than the metrics, so it runs only for a pair whose width changed; a
    // pair shaped to one glyph counts 1 and is stored as ligature.
    if (kerning != 0 && glyphCountOf(text) != 2)
        kerning = ligature;
    // Kept so that a pair evicted from kerningOf's small slot table is not measured again.
    pairs_.insert(pair, kerning);
    return kerning;
}

qsizetype GlyphAdvanceCache::glyphCountOf(const QString& text) const
{
    QTextLayout layout(text, font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes().size();
    return glyphs;
}
