#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <optional>
#include <vector>

// The advances of single characters in a font, measured once each, for the characters
// whose glyphs keep their width beside their neighbours but for kerning: printable
// Latin, Greek and Cyrillic letters and signs, CJK ideographs, kana, Hangul syllables
// and full-width forms. Controls (a tab's advance is a tab stop's), combining marks and
// the scripts that shape their letters together have none.
class GlyphAdvanceCache {
public:
    explicit GlyphAdvanceCache(const QFont& font);

    // The sum of the text's advances, or nullopt when a character has none.
    std::optional<qreal> widthOf(QStringView text);
    // What kerning may add to a line beyond the sum.
    qreal slack() const { return slack_; }

private:
    static bool keepsItsWidth(char16_t unit);
    float advanceOf(char16_t unit);

    QFontMetricsF metrics_;
    qreal slack_;
    std::vector<float> advances_;  // NaN: not measured yet; negative: none
};
