/*
 * Makes optional attributed strings and measures a string word-wrapped in a width, using the lines
 * that fit a height.
 */
#include "viewer/AttributedStringAdditions.h"

#include "viewer/AttributedTextDocument.h"

#include <cmath>

std::optional<ui::AttributedString> AttributedStringAdditions::attributedStringWithString(const QString& string)
{
    if (string.isNull())
        return std::nullopt;
    return ui::AttributedString(string);
}

std::optional<ui::AttributedString>
AttributedStringAdditions::attributedStringWithAttributedString(const ui::AttributedString* string)
{
    if (!string)
        return std::nullopt;
    return *string;
}

// Width is the widest fitting line, capped at the given width. Height is the bottom of the last
// fitting line.
QSizeF AttributedStringAdditions::sizeConstrainedToSize(const ui::AttributedString& string, const QSizeF& size,
                                                        ns::Range* fitRange)
{
    qreal usedWidth = 0;
    qreal usedHeight = 0;
    qsizetype fitted = 0;
    for (const AttributedTextDocument::Line& line :
         AttributedTextDocument(string, size.width()).linesWithin(size.height())) {
        usedWidth = qMax(usedWidth, qMin(line.naturalWidth, size.width()));
        usedHeight = line.bottom;
        fitted = line.end;
    }
    // Example: for "ab\ncd" where only the first line fits, the line ends at 2. The unit at 2 is
    // '\n', so the range is {0, 3}.
    if (fitRange) {
        // A block's separator counts with the line before it.
        const qsizetype withBreak = fitted < string.length() && string.string().at(fitted) == QLatin1Char('\n') ? 1 : 0;
        *fitRange = {0, qMin(string.length(), fitted + withBreak)};
    }
    // Example: a width of 120.3 and a height of 40 give (121, 41). An empty string or a height
    // that fits no line gives (1, 1) and the range {0, 0}.
    return QSizeF(std::floor(usedWidth + 1), std::floor(usedHeight + 1));
}
