/*
 * Makes navigation-bar back buttons from an arrow icon and a centred white title, remembers the
 * latest one weakly, and lays a button into a bar rectangle with both parts centred vertically.
 */
#include "kit/V_BackButton.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

QPointer<V_BackButton>& lastSharedButton()
{
    // A QPointer, so it empties by itself once that button is destroyed.
    static QPointer<V_BackButton> button;
    return button;
}

void centreVertically(ui::View* view, qreal height)
{
    if (!view)
        return;
    QRectF frame = view->frame();
    // For a 44-point bar the 20-point icon lands at y 12 and the 30-point title at y 7.
    frame.moveTop((height - frame.height()) / 2);
    view->setFrame(frame);
}

} // namespace

V_BackButton::V_BackButton(const QRectF& frame) : Control(frame) {}

V_BackButton* V_BackButton::sharedBackButton()
{
    // Starts 10 points left of its parent's origin and is highlighted from the start.
    auto* button = new V_BackButton(QRectF(-10, 0, 65, 30));
    button->setHighlighted(true);

    auto* icon = new ui::ImageView(QRectF(0, 5, 10, 20));
    icon->setImage(ui::Image::named(QStringLiteral("ios7_back_icon")));
    button->backIcon_ = icon;

    auto* title = new ui::Label(QRectF(0, 0, 55, 30));
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(Qt::white);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setFont(ui::FontRegistry::systemFont(16));
    button->backTitle_ = title;

    button->addSubview(icon);
    button->addSubview(title);
    lastSharedButton() = button;
    return button;
}

V_BackButton* V_BackButton::addTarget(QObject* target, Action action, int controlEvents, const QString& title)
{
    if (backTitle_)
        backTitle_->setText(title);
    Control::addTarget(target, std::move(action), controlEvents);
    return this;
}

void V_BackButton::signAsS2P(const QRectF& rect)
{
    setFrame(QRectF(15, 10, 75, 30));
    setFrame(QRectF(15, rect.y(), 75, rect.height()));
    centreVertically(backIcon_, rect.height());
    centreVertically(backTitle_, rect.height());
}
