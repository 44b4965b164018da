/*
 * Keeps a copy of the text and lays it out only while drawing, so a label that is never drawn
 * never builds a layout; a new text or a new width forces a fresh layout.
 */
#include "viewer/TXTLabel.h"

#include "viewer/AttributedTextDocument.h"

TXTLabel::TXTLabel(const QRectF& frame) : ui::View(frame)
{
    setBackgroundColor(Qt::transparent);
}

TXTLabel::~TXTLabel() = default;

void TXTLabel::setAttributedText(const std::optional<ui::AttributedString>& text)
{
    attributedText_ = text;
    layout_.reset();
    setNeedsDisplay();
}

void TXTLabel::draw(QPainter& painter, const QRectF& rect)
{
    if (!attributedText_)
        return;
    // A change of width rewraps the words, so the old layout no longer fits and is replaced.
    if (!layout_ || layoutWidth_ != rect.width()) {
        layout_ = std::make_unique<AttributedTextDocument>(*attributedText_, rect.width());
        layoutWidth_ = rect.width();
    }
    layout_->drawWithin(painter, rect.size());
}
