/*
 * Keeps per-state titles, title colours, pictures and background pictures in hashes keyed by the
 * Control state bits, and looks each one up through forState's fallback chain. Every setter and
 * each state change calls refresh, which pushes the current title, colour and picture into the
 * label and image view, lays them out and repaints.
 */
#include "platform/ui/Button.h"

#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {

// The default tint; only a system button's titles fall back to it, while a custom button's fall
// back to white.
const QColor systemTint(0, 122, 255);

} // namespace

Button::Button(const QRectF& frame, Type type)
    : Control(frame), type_(type), tintColor_(systemTint), titleLabel_(new Label), imageView_(new ImageView)
{
    titleLabel_->setFont(FontRegistry::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    refresh();
}

template <typename T>
T Button::forState(const QHash<int, T>& values, int state, const T& fallback)
{
    // Disabled and highlighted win over selected; then the normal state's value.
    for (const int candidate : {state, state & ~Selected, state & ~Highlighted, int(Normal)}) {
        const auto found = values.constFind(candidate);
        if (found != values.constEnd())
            return *found;
    }
    return fallback;
}

void Button::setTitle(const QString& title, int state)
{
    titles_.insert(state, title);
    refresh();
}

QString Button::titleForState(int state) const
{
    return forState(titles_, state, QString());
}

void Button::setTitleColor(const QColor& color, int state)
{
    titleColors_.insert(state, color);
    refresh();
}

QColor Button::titleColorForState(int state) const
{
    const QColor fallback = type_ == Type::System ? tintColor_ : QColor(Qt::white);
    return forState(titleColors_, state, fallback);
}

void Button::setImage(const Image& image, int state)
{
    images_.insert(state, image);
    refresh();
}

Image Button::imageForState(int state) const
{
    return forState(images_, state, Image());
}

void Button::setBackgroundImage(const Image& image, int state)
{
    backgroundImages_.insert(state, image);
    refresh();
}

Image Button::backgroundImageForState(int state) const
{
    return forState(backgroundImages_, state, Image());
}

void Button::setTintColor(const QColor& color)
{
    tintColor_ = color;
    refresh();
}

void Button::stateChanged()
{
    refresh();
}

void Button::refresh()
{
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(titleColorForState(state()));
    // A pressed system button dims only its title, to 20% opacity.
    titleLabel_->setAlpha(type_ == Type::System && isHighlighted() ? 0.2 : 1);
    imageView_->setImage(currentImage());
    layoutSubviews();
    update();
}

QSizeF Button::sizeThatFits(const QSizeF&) const
{
    const QSizeF image = currentImage().size();
    // An empty title adds no width or height.
    const QSizeF title = currentTitle().isEmpty() ? QSizeF() : titleLabel_->sizeThatFits(QSizeF());
    return QSizeF(image.width() + title.width(), qMax(image.height(), title.height()));
}

void Button::layoutSubviews()
{
    const QRectF area = bounds();
    QSizeF image = currentImage().size();
    // The picture shrinks to fit the bounds but never grows: 40x20 in 30x30 bounds becomes 30x15.
    image.scale(image.boundedTo(area.size()), Qt::KeepAspectRatio);
    const qreal titleWidth = currentTitle().isEmpty()
        ? 0
        : qMin(titleLabel_->sizeThatFits(QSizeF()).width(), qMax<qreal>(0, area.width() - image.width()));
    // The picture and title are centred together horizontally; the picture is centred vertically
    // and the title spans the full height.
    const qreal left = area.left() + (area.width() - image.width() - titleWidth) / 2;
    imageView_->setFrame(QRectF(left, area.top() + (area.height() - image.height()) / 2, image.width(), image.height()));
    titleLabel_->setFrame(QRectF(left + image.width(), area.top(), titleWidth, area.height()));
}

void Button::draw(QPainter& painter, const QRectF& rect)
{
    backgroundImageForState(state()).draw(painter, rect);
}

} // namespace ui
