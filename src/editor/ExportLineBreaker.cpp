#include "editor/ExportLineBreaker.h"

#include "editor/CharacterBoundary.h"

// Shaping and kerning make the real width differ a little: the guess is near the cut.
qsizetype ExportLineBreaker::guessedLength(const QString& line, qsizetype position, qreal width) const
{
    qreal advance = 0;
    for (qsizetype index = position; index < line.size(); ++index) {
        advance += metrics_.horizontalAdvance(line.at(index));
        if (advance >= width)
            return index - position + 1;
    }
    return line.size() - position;
}

qreal ExportLineBreaker::widthOf(const QString& line, qsizetype position, qsizetype length) const
{
    return metrics_.horizontalAdvance(line.mid(position, length));
}

qsizetype ExportLineBreaker::toCharacterEnd(const QString& line, qsizetype position, qsizetype length)
{
    const qsizetype end = position + length;
    if (end >= line.size() || CharacterBoundary::atOrBefore(line, end) == end)
        return length;
    return CharacterBoundary::after(line, end) - position;
}

// Prefix widths grow with their length. From the guess, steps that double move up until
// a prefix is wider than the width (or the rest ends), or down until one is narrower;
// halving then finds the shortest prefix that reaches the width between the two.
qsizetype ExportLineBreaker::pieceLength(const QString& line, qsizetype position, qreal width) const
{
    const qsizetype rest = line.size() - position;
    qsizetype narrower = 0;  // a length known to stay below the width
    qsizetype reaching = qMax<qsizetype>(1, guessedLength(line, position, width));
    qreal measured = widthOf(line, position, reaching);
    if (measured > width) {
        for (qsizetype step = 1; reaching - step > 0; step *= 2) {
            const qsizetype probe = reaching - step;
            if (widthOf(line, position, probe) < width) {
                narrower = probe;
                break;
            }
            reaching = probe;
        }
    } else {
        for (qsizetype step = 1; measured <= width; step *= 2) {
            if (reaching == rest)
                return rest;
            if (measured < width)
                narrower = reaching;
            reaching = qMin(rest, reaching + step);
            measured = widthOf(line, position, reaching);
        }
    }
    while (reaching - narrower > 1) {
        const qsizetype middle = narrower + (reaching - narrower) / 2;
        if (widthOf(line, position, middle) >= width)
            reaching = middle;
        else
            narrower = middle;
    }
    return toCharacterEnd(line, position, reaching);
}
