/*
 * Builds the box's translucent black backing and its three labels once, in the constructor.
 * configureView then sizes and centres the box, frames the backing and the two count labels, and
 * rounds the corners. configureNewView clears the view's own background, so only the backing's
 * colour shows.
 */
#include "editor/CharlesStatisticsView.h"

#include "platform/ui/FontRegistry.h"

namespace {

constexpr qreal labelFontSize = 14;
constexpr qreal backAlpha = 0.7;
constexpr qreal margin = 10;
constexpr qreal rowHeight = 34;

} // namespace

// Made once here, not on every drawing, so that a redraw never adds labels.
CharlesStatisticsView::CharlesStatisticsView(const QRectF& frame) : ui::View(frame)
{
    backView_ = new ui::View;
    backView_->setBackgroundColor(Qt::black);
    backView_->setAlpha(backAlpha);
    // The backing is added first, ahead of the labels.
    addSubview(backView_);
    lineNumberLabel_ = makeLabel();
    charlesNumberLabel_ = makeLabel();
    paragraghNumberLabel_ = makeLabel();
    paragraghNumberLabel_->setTextAlignment(ui::TextAlignment::Center);
    // The members are QPointers, so data() gives the raw labels for the list.
    for (ui::Label* label : {lineNumberLabel_.data(), charlesNumberLabel_.data(), paragraghNumberLabel_.data()})
        addSubview(label);
}

ui::Label* CharlesStatisticsView::makeLabel()
{
    auto* label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::black);
    label->setFont(ui::FontRegistry::systemFont(labelFontSize));
    return label;
}

void CharlesStatisticsView::configureView(const QRectF& rect)
{
    const qreal superWidth = superview() ? superview()->bounds().width() : rect.width();
    // Centres the box across its superview: a superview 375 wide and a rect 300 wide give x 37.5;
    // without a superview, x is 0.
    setFrame(QRectF((superWidth - rect.width()) / 2, rect.y(), rect.width(), rect.height()));
    backView_->setFrame(bounds());
    // A rect 300 wide gives labels 140 wide and 34 tall, placed 10 down from the top.
    const qreal half = (rect.width() - 2 * margin) / 2;
    lineNumberLabel_->setFrame(QRectF(margin, margin, half, rowHeight));
    charlesNumberLabel_->setFrame(QRectF(half, margin, half, rowHeight));
    setCornerRadius(boxCornerRadius);
}

void CharlesStatisticsView::configureNewView()
{
    setBackgroundColor(Qt::transparent);
}
