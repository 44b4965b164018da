/*
 * Runs a layer's explicit animations and works out what the layer shows. addAnimation() appends a
 * Running entry to animations_ and starts an ns::Animator. On its first tick the entry is marked
 * begun and records what the entries before it show; every tick then stores its progress along the
 * curve. transformBelow() and positionBelow() apply the begun entries in order over the model
 * values, so a later entry overrides an earlier one, and draw() uses the result of all entries.
 * Every change emits changed().
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/Animator.h"

#include <QPainter>

namespace ui {

// Held by shared_ptr so that the animator's callbacks can keep weak_ptrs and notice when the entry
// is gone.
struct Layer::Running {
    QString key;
    LayerAnimation animation;
    std::shared_ptr<ns::Animator> animator;
    bool begun = false;
    qreal progress = 0;  // along the timing curve
    LayerTransform fromTransform;
    QPointF fromPosition;
};

Layer::Layer(const Image& contents, QObject* parent) : QObject(parent), contents_(contents), size_(contents.size()) {}

Layer::~Layer()
{
    // With signals blocked, the removal below emits nothing to receivers while the layer is being
    // destroyed.
    blockSignals(true);
    removeAllAnimations();
}

void Layer::setSize(const QSizeF& size)
{
    size_ = size;
    emit changed();
}

void Layer::setPosition(const QPointF& position)
{
    position_ = position;
    emit changed();
}

void Layer::setAnchorPoint(const QPointF& anchorPoint)
{
    anchorPoint_ = anchorPoint;
    emit changed();
}

void Layer::setTransform(const LayerTransform& transform)
{
    transform_ = transform;
    emit changed();
}

void Layer::setOpacity(qreal opacity)
{
    opacity_ = opacity;
    emit changed();
}

void Layer::addAnimation(const LayerAnimation& animation, const QString& key)
{
    // An ended animation that is kept has no running animator to remove it.
    QList<std::shared_ptr<Running>> replaced;
    for (const std::shared_ptr<Running>& running : std::as_const(animations_)) {
        if (running->key == key)
            replaced.append(running);
    }
    // The list is updated before any animator is stopped; replaced keeps each entry alive until
    // its animator has been stopped.
    animations_.removeIf([&key](const std::shared_ptr<Running>& running) { return running->key == key; });
    for (const std::shared_ptr<Running>& running : std::as_const(replaced))
        running->animator->stop();
    auto running = std::make_shared<Running>();
    running->key = key;
    running->animation = animation;
    animations_.append(running);
    // A weak pointer, so once the entry has left animations_ and is released, both callbacks do
    // nothing.
    const std::weak_ptr<Running> weak = running;
    const TimingCurve curve(animation.curve);
    running->animator = ns::Animator::start(
        animation.delay, animation.duration,
        [this, weak, curve](double time) {
            const std::shared_ptr<Running> each = weak.lock();
            if (!each)
                return;
            // Begins on the first tick, which comes after the delay, so the start values are what
            // shows then. indexOf limits the snapshot to the entries before this one.
            if (!each->begun)
                begin(*each, animations_.indexOf(each));
            each->progress = curve.valueAt(time);
            emit changed();
        },
        [this, weak](bool finished) {
            const std::shared_ptr<Running> each = weak.lock();
            // A stop before the end always removes the entry. A natural end removes it unless
            // keptAfterEnd, in which case it stays at its last progress.
            if (each && (!finished || !each->animation.keptAfterEnd))
                finish(each.get());
        });
}

// It sets out from what the layer shows at that moment.
void Layer::begin(Running& running, qsizetype index)
{
    running.begun = true;
    running.fromTransform = transformBelow(index);
    running.fromPosition = positionBelow(index);
}

void Layer::finish(const Running* running)
{
    // Matches by address, so finishing an entry already gone changes nothing except emitting
    // changed().
    animations_.removeIf([running](const std::shared_ptr<Running>& each) { return each.get() == running; });
    emit changed();
}

void Layer::removeAllAnimations()
{
    // Copied and cleared first, so any callback run during stop() sees an empty list.
    const QList<std::shared_ptr<Running>> all = animations_;
    animations_.clear();
    for (const std::shared_ptr<Running>& running : all)
        running->animator->stop();
    emit changed();
}

QStringList Layer::animationKeys() const
{
    QStringList keys;
    for (const std::shared_ptr<Running>& running : animations_)
        keys.append(running->key);
    return keys;
}

LayerTransform Layer::transformBelow(qsizetype index) const
{
    LayerTransform shown = transform_;
    // Each begun entry that has a transform replaces the value so far with its own blend from its
    // snapshot. Entries not yet begun, or moving only the position, leave it as it is.
    for (qsizetype i = 0; i < index; ++i) {
        const Running& running = *animations_.at(i);
        if (running.begun && running.animation.transform)
            shown = LayerTransform::interpolated(running.fromTransform, *running.animation.transform, running.progress);
    }
    return shown;
}

QPointF Layer::positionBelow(qsizetype index) const
{
    QPointF shown = position_;
    for (qsizetype i = 0; i < index; ++i) {
        const Running& running = *animations_.at(i);
        if (running.begun && running.animation.position)
            shown = running.fromPosition * (1 - running.progress) + *running.animation.position * running.progress;
    }
    return shown;
}

LayerTransform Layer::presentationTransform() const
{
    return transformBelow(animations_.size());
}

QPointF Layer::presentationPosition() const
{
    return positionBelow(animations_.size());
}

void Layer::draw(QPainter& painter) const
{
    painter.save();
    painter.setOpacity(painter.opacity() * opacity_);
    // Translates to the position first, so the transform then turns and scales about that point.
    // The contents are offset by the anchor: anchor (0.5,0.5) on a 40 by 20 picture draws from
    // (-20,-10), centring it on the position.
    painter.translate(presentationPosition());
    painter.setTransform(presentationTransform().toTransform(), true);
    const QPointF origin(-anchorPoint_.x() * size_.width(), -anchorPoint_.y() * size_.height());
    contents_.draw(painter, QRectF(origin, size_));
    painter.restore();
}

} // namespace ui
