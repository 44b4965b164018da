#pragma once

#include "editor/GlyphAdvanceCache.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The lines of one paragraph wrapped at a width as Qt's layout wraps it with
// WrapAtWordBoundaryOrAnywhere, worked out from the glyphs' advances, their kerning and
// the line-break opportunities, without shaping the paragraph: a segment (up to the next
// opportunity) joins the line when the line's width with it and the spaces before it,
// and the ink of its last glyph, stays within the width; the spaces after a line's last
// segment stay on it. It answers nothing where it cannot be sure: a character without
// an advance, a word wider than a line (Qt then breaks anywhere), a wide run of spaces,
// or a width within a hair of the limit. Not shared between threads.
class WrappedLineCount {
public:
    WrappedLineCount(const QFont& font, qreal width);

    std::optional<quint64> linesOf(QStringView paragraph);

private:
    // The spaces Qt's layout sets aside at a line's end (not the no-break ones).
    static bool isSpace(char16_t unit) { return unit == u' ' || unit == 0x3000; }
    bool hasNoInnerBreaks(QStringView word);
    // Where the word may break inside, as offsets into it.
    const std::vector<quint16>& breaksInside(QStringView word);
    // The kerned advance of each unit into advances_; false when one has none.
    bool measure(QStringView paragraph);

    GlyphAdvanceCache glyphs_;
    qint32 width_;
    std::vector<qint32> advances_;
    const std::vector<quint16> noBreaks_;
    std::vector<quint16> longWordBreaks_;
    QHash<QString, std::vector<quint16>> breaksOfWords_;
};
