#pragma once

#include "platform/foundation/Range.h"
#include "platform/ui/AttributedString.h"

#include <QColor>
#include <QList>

// The colours a highlighting lays over a text, unit by unit, before they go onto the
// attributed string at once: a later colour over a unit replaces the earlier one, as
// colouring the string range by range would, at the cost of a fill. Units left
// unpainted keep their colour in the string.
class HighlightingCanvas {
public:
    explicit HighlightingCanvas(qsizetype length);

    // Cut to the text.
    void paint(ns::Range range, const QColor& color);
    void paintOnto(ui::AttributedString& text) const;

private:
    quint32 paletteIndexOf(const QColor& color);

    QList<quint32> painted_;  // 0: unpainted, else 1 + the colour's place in the palette
    QList<QColor> palette_;
};
