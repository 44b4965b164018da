#include "viewer/TXTLabel.h"

#include "viewer/AttributedTextDocument.h"

TXTLabel::TXTLabel(const QRectF& frame) : ui::View(frame)
{
    setBackgroundColor(Qt::transparent);
}

void TXTLabel::setAttributedText(const std::optional<ui::AttributedString>& text)
{
    attributedText_ = text;
    setNeedsDisplay();
}

void TXTLabel::draw(QPainter& painter, const QRectF& rect)
{
    if (!attributedText_)
        return;
    AttributedTextDocument(*attributedText_, rect.width()).drawWithin(painter, rect.size());
}
