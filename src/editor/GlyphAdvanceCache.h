#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <limits>
#include <vector>

// The advances of single characters in a font and the kerning of the pairs met, measured
// once each, in 64ths of a pixel as Qt's layout adds them, for the characters whose
// glyphs keep their width beside their neighbours but for kerning: printable Latin,
// Greek and Cyrillic letters and signs, CJK ideographs, kana and full-width forms.
// Controls (a tab's advance is a tab stop's), the soft hyphen, combining marks, Hangul
// (its fallback font differs from the single character's) and the scripts that shape
// their letters together have none. Not shared between threads.
class GlyphAdvanceCache {
public:
    static constexpr qint32 noAdvance = -1;
    // Kerning of a pair that Qt joins into one glyph (or splits), whose width depends on
    // more than the pair.
    static constexpr qint32 ligature = std::numeric_limits<qint32>::min();

    explicit GlyphAdvanceCache(const QFont& font);

    struct Measured {
        qint32 advance = 0;   // in 64ths of a pixel; noAdvance for a character that has none
        qint32 overhang = 0;  // how far the glyph's ink reaches past its advance, zero or more
        // The script that starts a new run of shaping, or 0 for the characters (common
        // and inherited) that go on with the run they follow.
        int runScript = 0;
        // A letter or digit of the alphabets: line breaks never open between two of them.
        bool holdsTogether = false;
        bool known = false;
    };

    const Measured& measured(char16_t unit)
    {
        const Measured& entry = units_[unit];
        return entry.known ? entry : measure(unit);
    }
    qint32 advanceOf(char16_t unit) { return measured(unit).advance; }

    // What Qt's shaping adds to the first advance of the pair when both lie in one run,
    // or ligature.
    qint32 kerningOf(char16_t first, char16_t second)
    {
        const quint32 pair = quint32(first) << 16 | second;
        PairSlot& slot = recentPairs_[(pair * 2654435761u) >> (32 - recentPairBits)];
        if (slot.pair != pair) {
            slot.pair = pair;
            slot.kerning = measureKerning(first, second);
        }
        return slot.kerning;
    }

    static qint32 toFixed(qreal pixels);

private:
    struct PairSlot {
        quint32 pair = 0xFFFFFFFF;
        qint32 kerning = 0;
    };
    static constexpr int recentPairBits = 11;  // small enough to stay in the nearest cache

    static bool keepsItsWidth(char16_t unit);
    const Measured& measure(char16_t unit);
    qint32 measureKerning(char16_t first, char16_t second);
    qsizetype glyphCountOf(const QString& text) const;

    QFont font_;
    QFontMetricsF metrics_;
    std::vector<Measured> units_;
    // A direct-mapped cache in front of the table of every pair measured.
    std::vector<PairSlot> recentPairs_;
    QHash<quint32, qint32> pairs_;
};
