/*
 * Draws and measures a label's text. Every setter stores its value and calls update() to ask for a
 * repaint. draw() takes one of two paths. A single line is drawn vertically centred, using
 * displayedText(), which elides as the line break mode says and caches the result in elided_.
 * Several lines are wrapped and fitted into a band that textRect() centres vertically.
 * sizeThatFits() measures with the same font and the same line limit.
 */
#include "platform/ui/Label.h"

#include "platform/ui/FontRegistry.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

// Only the three truncating modes elide; the wrapping and clipping modes leave the text uncut.
Qt::TextElideMode elideModeFor(Label::LineBreakMode mode)
{
    switch (mode) {
    case Label::LineBreakMode::TruncatingHead:
        return Qt::ElideLeft;
    case Label::LineBreakMode::TruncatingMiddle:
        return Qt::ElideMiddle;
    case Label::LineBreakMode::TruncatingTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

} // namespace

Label::Label(const QRectF& frame) : View(frame), font_(FontRegistry::systemFont(17))
{
    // With interaction off, taps on the label go through to the views beneath it.
    setUserInteractionEnabled(false);
}

// A screen sets the same text again on every keystroke: a repaint then draws everything
// that lies under the label again.
void Label::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void Label::setFont(const QFont& font)
{
    font_ = font;
    update();
}

void Label::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means as many lines as the text needs.
    numberOfLines_ = qMax(0, lines);
    update();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    lineBreakMode_ = mode;
    update();
}

int Label::qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QSizeF Label::sizeThatFits(const QSizeF& size) const
{
    const QFontMetricsF metrics(font_);
    // A single line reports the whole text's advance; the given size does not limit it.
    if (numberOfLines_ == 1)
        return QSizeF(std::ceil(metrics.horizontalAdvance(text_)), std::ceil(metrics.height()));
    // A width of zero or less counts as unbounded, with 1e6 as the limit.
    const qreal width = size.width() > 0 ? size.width() : 1e6;
    QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text_);
    if (numberOfLines_ > 1)
        needed.setHeight(qMin(needed.height(), numberOfLines_ * metrics.lineSpacing()));
    return QSizeF(std::ceil(needed.width()), std::ceil(needed.height()));
}

QString Label::displayedText() const
{
    const Qt::TextElideMode mode = elideModeFor(lineBreakMode_);
    if (mode == Qt::ElideNone)
        return text_;
    const qreal width = frame().width();
    // Measures again only when the width, mode, text or font differ from the last call. elided_ is
    // mutable so that this const method can refresh it.
    if (elided_.width != width || elided_.mode != mode || elided_.text != text_ || elided_.font != font_)
        elided_ = {text_, font_, width, mode, QFontMetricsF(font_).elidedText(text_, mode, width)};
    return elided_.shown;
}

QRectF Label::textRect(const QRectF& rect, int lines) const
{
    const QFontMetricsF metrics(font_);
    // Caps the height at the shown lines and centres that band in rect. A 100-high rect holding 2
    // lines of spacing 20 gets a band 40 high, starting 30 down.
    const qreal height = qMin(rect.height(), lines * metrics.lineSpacing());
    return QRectF(rect.left(), rect.top() + (rect.height() - height) / 2, rect.width(), height);
}

void Label::draw(QPainter& painter, const QRectF& rect)
{
    if (text_.isEmpty())
        return;
    painter.setFont(font_);
    painter.setPen(textColor_);
    const int horizontal = qtAlignment(alignment_);
    if (numberOfLines_ == 1) {
        painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, displayedText());
        return;
    }
    const QFontMetricsF metrics(font_);
    const int wrap = lineBreakMode_ == LineBreakMode::CharWrapping ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    const QRectF needed = metrics.boundingRect(rect, wrap, text_);
    // The number of lines the wrapped text needs at this rect's width.
    const int lines = int(std::ceil(needed.height() / metrics.lineSpacing()));
    const int shown = numberOfLines_ == 0 ? lines : qMin(lines, numberOfLines_);
    // Top-aligned inside the centred band, so the first line starts at the band's top.
    painter.drawText(textRect(rect, shown), horizontal | Qt::AlignTop | wrap, text_);
}

} // namespace ui
