/*
 * Builds one tool bar button: an icon view, a caption and a transparent button laid over both,
 * which receives every touch. Touch down flips and fades in the icon, a completed tap goes
 * straight to the screen's action, and an outside release schedules the flip back; the icon's tag
 * alone records which picture shows.
 */
#include "kit/ORVAToolBarItem.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal iconSide = 25;
constexpr qreal captionHeight = 21;
constexpr qreal iconDrop = 5;
constexpr qreal liftOnTouch = 3;
constexpr double flipBackSeconds = 1.0;

} // namespace

ORVAToolBarItem::ORVAToolBarItem(const QRectF& frame, const QString& title, ui::Control::Action touchSelectAction,
                                 QObject* touchSelectDelegate)
    : View(frame), touchOutAction_(std::move(touchSelectAction)), touchOutDelegate_(touchSelectDelegate)
{
    auto* icon = new ui::ImageView;
    // The icon picture is still empty here; setImageItemIcon fills it later, and the normal tag
    // marks the normal picture as showing.
    icon->setImage(imageItemIcon_);
    icon->setTag(normalIconTag);
    icon->setBackgroundColor(Qt::transparent);
    imageViewLogo_ = icon;
    addSubview(icon);

    auto* caption = new ui::Label;
    caption->setText(title);
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setFont(ui::FontRegistry::systemFont(12));
    caption->setTextColor(Qt::white);
    caption->setBackgroundColor(Qt::transparent);
    labelBottomTitle_ = caption;
    addSubview(caption);

    auto* button = new ui::Button(QRectF(), ui::Button::Type::Custom);
    button->addTarget(this, [this](ui::Control* sender) { event_didTouchDown(sender); }, ui::Control::TouchDown);
    button->addTarget(touchOutDelegate_, touchOutAction_, ui::Control::TouchUpInside);
    button->addTarget(this, [this](ui::Control* sender) { event_didTouchOutSide(sender); },
                      ui::Control::TouchUpOutside);
    buttonClickable_ = button;
    addSubview(button);

    resizeFrame(frame);
    setBackgroundColor(Qt::transparent);
}

void ORVAToolBarItem::resizeFrame(const QRectF& rect)
{
    setFrame(rect);
    const qreal width = rect.width();
    const qreal height = rect.height();
    // For a 64 x 49 item the icon sits at (19.5, 6.5): centred in the 28 points above the caption,
    // then dropped 5; the caption fills y 28 to 49.
    if (imageViewLogo_)
        imageViewLogo_->setFrame(QRectF((width - iconSide) / 2, (height - captionHeight - iconSide) / 2 + iconDrop,
                                        iconSide, iconSide));
    if (labelBottomTitle_)
        labelBottomTitle_->setFrame(QRectF(0, height - captionHeight, width, captionHeight));
    if (buttonClickable_)
        buttonClickable_->setFrame(QRectF(0, 0, width, height));
}

void ORVAToolBarItem::setImageItemIcon(const ui::Image& image)
{
    imageItemIcon_ = image;
    if (imageViewLogo_)
        imageViewLogo_->setImage(image);
}

void ORVAToolBarItem::flip()
{
    if (!imageViewLogo_)
        return;
    // Any tag other than normalIconTag counts as the selected state, so the next call shows the
    // normal picture; two calls in a row restore the start.
    const bool showsNormal = imageViewLogo_->tag() == normalIconTag;
    imageViewLogo_->setImage(showsNormal ? imageItemIcon_Select_ : imageItemIcon_);
    imageViewLogo_->setTag(showsNormal ? selectedIconTag : normalIconTag);
}

void ORVAToolBarItem::flipLater()
{
    // Held weakly so an item destroyed during the one-second wait is not touched.
    const QPointer<ORVAToolBarItem> self(this);
    ns::Scheduler::performAfterDelay(flipBackSeconds, [self] {
        if (self)
            self->flip();
    });
}

void ORVAToolBarItem::event_didTouchDown(ui::Control*)
{
    flip();
    if (!imageViewLogo_)
        return;
    // Stored for rect_begin() and rect_end(); the icon itself is not moved here.
    rect_begin_ = imageViewLogo_->frame();
    rect_end_ = rect_begin_.translated(0, -liftOnTouch);
    imageViewLogo_->setAlpha(0.1);
    // The icon fades from 0.1 back to full over one second; the lambda checks the icon still
    // exists when the animation runs.
    ui::View::animate(flipBackSeconds, [icon = imageViewLogo_] {
        if (icon)
            icon->setAlpha(1);
    });
}

void ORVAToolBarItem::event_didTouchOutSide(ui::Control*)
{
    flipLater();
}

void ORVAToolBarItem::event_didTouchUpSide(ui::Control*)
{
    flipLater();
}
