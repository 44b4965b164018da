#pragma once

#include "platform/foundation/Range.h"

#include <QColor>
#include <QList>

// The colours a highlighting lays over a text, unit by unit, before they are read off
// at once as runs: a later colour over a unit replaces the earlier one, as colouring the
// text range by range would, at the cost of a fill. Units left unpainted give no run.
class HighlightingCanvas {
public:
    struct Run {
        ns::Range range;
        QColor color;

        friend bool operator==(const Run&, const Run&) = default;
    };

    explicit HighlightingCanvas(qsizetype length);

    // Cut to the text.
    void paint(ns::Range range, const QColor& color);
    // The painted units as runs of one colour, in order and apart.
    QList<Run> runs() const;

private:
    quint32 paletteIndexOf(const QColor& color);

    QList<quint32> painted_;  // 0: unpainted, else 1 + the colour's place in the palette
    QList<QColor> palette_;
};
