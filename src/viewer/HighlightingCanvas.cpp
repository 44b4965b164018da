/*
 * Lays colours over a text unit by unit, then reads them back as runs. painted_ holds one number
 * per unit, and paletteIndexOf gives each distinct colour one such number. That keeps a fill cheap
 * and lets runs() compare integers instead of colours.
 */
#include "viewer/HighlightingCanvas.h"

HighlightingCanvas::HighlightingCanvas(qsizetype length) : painted_(length, 0) {}

quint32 HighlightingCanvas::paletteIndexOf(const QColor& color)
{
    const qsizetype known = palette_.indexOf(color);
    // Numbers start at 1 so that 0 stays free for unpainted units. A colour seen before keeps its
    // number, and a new one gets the next: the second distinct colour gets 2.
    if (known >= 0)
        return quint32(known + 1);
    palette_.append(color);
    return quint32(palette_.size());
}

void HighlightingCanvas::paint(ns::Range range, const QColor& color)
{
    // Clamped to the text: with 10 units, location 8 and length 5 paint units 8 and 9 only, and a
    // negative length paints nothing.
    const qsizetype from = qBound<qsizetype>(0, range.location, painted_.size());
    const qsizetype to = qBound<qsizetype>(from, range.location + qMax<qsizetype>(0, range.length), painted_.size());
    // An empty range returns before the colour is added, so an unused colour never enters the
    // palette.
    if (from == to)
        return;
    const quint32 index = paletteIndexOf(color);
    std::fill(painted_.begin() + from, painted_.begin() + to, index);
}

QList<HighlightingCanvas::Run> HighlightingCanvas::runs() const
{
    QList<Run> runs;
    qsizetype position = 0;
    while (position < painted_.size()) {
        const quint32 index = painted_.at(position);
        const qsizetype start = position;
        while (position < painted_.size() && painted_.at(position) == index)
            ++position;
        // Unpainted stretches move position on but give no run; the stored number is one past the
        // colour's palette place.
        if (index != 0)
            runs.append({{start, position - start}, palette_.at(index - 1)});
    }
    return runs;
}
