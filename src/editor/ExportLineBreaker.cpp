#include "editor/ExportLineBreaker.h"

#include "editor/CharacterBoundary.h"

namespace {

// Most lines are shorter: they are measured once, whole.
constexpr qsizetype firstProbe = 32;

} // namespace

qreal ExportLineBreaker::widthOf(const QString& line, qsizetype position, qsizetype length,
                                 const QFontMetricsF& metrics)
{
    return metrics.horizontalAdvance(line.mid(position, length));
}

qsizetype ExportLineBreaker::toCharacterEnd(const QString& line, qsizetype position, qsizetype length)
{
    const qsizetype end = position + length;
    if (end >= line.size() || CharacterBoundary::atOrBefore(line, end) == end)
        return length;
    return CharacterBoundary::after(line, end) - position;
}

// Prefix widths grow with their length: probes double until one is wider than the width
// (or the rest ends first), then the shortest prefix reaching it is found by halving.
qsizetype ExportLineBreaker::pieceLength(const QString& line, qsizetype position, const QFontMetricsF& metrics,
                                         qreal width)
{
    const qsizetype rest = line.size() - position;
    qsizetype narrower = 0;  // a length known to stay below the width
    qsizetype probe = qMin(rest, firstProbe);
    for (;;) {
        const qreal probed = widthOf(line, position, probe, metrics);
        if (probed > width)
            break;
        if (probe == rest)
            return rest;
        if (probed < width)
            narrower = probe;
        probe = qMin(rest, probe * 2);
    }
    qsizetype reaching = probe;
    while (reaching - narrower > 1) {
        const qsizetype middle = narrower + (reaching - narrower) / 2;
        if (widthOf(line, position, middle, metrics) >= width)
            reaching = middle;
        else
            narrower = middle;
    }
    return toCharacterEnd(line, position, reaching);
}
