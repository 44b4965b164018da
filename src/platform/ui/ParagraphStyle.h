#pragma once

#include "platform/ui/TextAlignment.h"

#include <QList>
#include <QtGlobal>

namespace ui {

// How the lines of a paragraph are laid: alignment, where lines break, tabs, spacing
// and indents, and the bounds of the line height (0: none), in points.
struct ParagraphStyle {
    enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };

    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    qreal defaultTabInterval = 0;
    QList<qreal> leftTabStops;
    qreal paragraphSpacing = 0;
    qreal paragraphSpacingBefore = 0;
    qreal lineSpacing = 0;
    qreal firstLineHeadIndent = 0;
    qreal headIndent = 0;
    qreal minimumLineHeight = 0;
    qreal maximumLineHeight = 0;

    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

} // namespace ui
