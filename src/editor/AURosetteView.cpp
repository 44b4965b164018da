/*
 * A wheel menu. The constructor builds a centred key picture, then a layer view with one leaf and
 * one icon layer per item, then the wheel button on top. Tapping the wheel toggles on_. Expanding
 * grows each leaf to full size at its fan angle and moves each icon out to iconRadius; folding
 * shrinks them back to the centre. The tap recognizer is enabled only while the menu is open. It
 * finds the item sectors that hold the tap and runs those items, and it refuses touches on the
 * wheel button.
 */
#include "editor/AURosetteView.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QPolygonF>
#include <QtMath>

namespace {

constexpr qreal keySide = 70;

// The durations and delays are single-precision values, as the animations take them.
const double expandDuration = double(0.6f);
const double showDuration = double(0.3f);
const double showDelay = double(0.27f);
const double foldDuration = 0.5;
const double foldDelay = 0.1;
const double hideDuration = 0.3;

// Angle 0 points along +x; for example, radius 63.05 at 0 degrees gives centre + (63.05, 0).
QPointF pointAt(const QPointF& centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(radians), radius * qSin(radians));
}

} // namespace

AURosetteView::AURosetteView(const QList<AURosetteItem>& items)
    : TouchableView(QRectF(0, 0, side, side)), items_(items)
{
    // The recognizer calls tapAction, and this view is its delegate so that touches on the wheel
    // can be refused.
    tapRecognizer_ = new ui::TapGestureRecognizer(this, this, [this](ui::TapGestureRecognizer& recognizer) {
        tapAction(recognizer);
    });
    tapRecognizer_->setDelegate(this);
    // Folded, a tap beside the wheel does nothing.
    tapRecognizer_->setEnabled(false);

    auto* key = new ui::ImageView(ui::Image::named(QStringLiteral("icon_t_k")));
    // With side 150 and keySide 70, the key sits at (40, 40), which centres it.
    key->setFrame(QRectF((side - keySide) / 2, (side - keySide) / 2, keySide, keySide));
    addSubview(key);
    // Added after the key and before the wheel button, so leaves and icons lie between the two.
    layerView_ = new ui::LayerView(bounds());
    addSubview(layerView_);
    setImages();

    wheelButton_ = new ui::Button(QRectF(0, 0, wheelSide, wheelSide));
    wheelButton_->setImage(ui::Image::named(QStringLiteral("rosetta_off")));
    wheelButton_->addTarget(this, [this](ui::Control* sender) { wheelButtonAction(sender); },
                            ui::Control::TouchUpInside);
    addSubview(wheelButton_);
    setBackgroundColor(Qt::transparent);
    // The button is created at the origin; this centres it.
    layoutSubviews();
}

QPointF AURosetteView::centre() const
{
    return bounds().center();
}

void AURosetteView::setImages()
{
    // Clearing first lets setImages run again without doubling layers. All leaves are added before
    // any icon.
    layerView_->removeAllSublayers();
    leafLayers_.clear();
    iconLayers_.clear();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        auto* leaf = new ui::Layer(ui::Image::named(QStringLiteral("rosetta_leaf")));
        // Anchored at its left middle, so scaling and rotation pivot the leaf about the centre it
        // is placed at.
        leaf->setAnchorPoint(QPointF(0, 0.5));
        leaf->setPosition(centre());
        // Folded: leaves at 0.15 scale and icons at 0.01, none rotated, all at the centre.
        leaf->setTransform({foldedLeafScale, 0});
        layerView_->addSublayer(leaf);
        leafLayers_.append(leaf);
    }
    for (const AURosetteItem& item : std::as_const(items_)) {
        auto* icon = new ui::Layer(item.normalImage());
        icon->setPosition(centre());
        icon->setTransform({foldedIconScale, 0});
        icon->setOpacity(iconOpacity);
        layerView_->addSublayer(icon);
        iconLayers_.append(icon);
    }
}

void AURosetteView::layoutSubviews()
{
    if (wheelButton_)
        wheelButton_->setCenter(centre());
}

void AURosetteView::setOn(bool on, bool)
{
    on_ = on;
    // The recognizer follows on_, so sectors take taps only while the menu is open.
    tapRecognizer_->setEnabled(on);
    if (on) {
        expand();
        return;
    }
    fold();
    const QPointer<AURosetteView> self(this);
    // hideRosetteView runs 0.7 s after the fold starts; the QPointer skips it if the view was
    // destroyed meanwhile.
    ns::Scheduler::performAfterDelay(hideDelay, [self] {
        if (self)
            self->hideRosetteView();
    });
}

void AURosetteView::toggleWithAnimation(bool animated)
{
    setOn(!on_, animated);
}

void AURosetteView::wheelButtonAction(ui::Control*)
{
    toggleWithAnimation(true);
}

void AURosetteView::expand()
{
    // Each leaf grows and turns to its angle over 0.6 s. Its icon waits 0.27 s, then moves out
    // over 0.3 s: item 0 goes to 63.05 from the centre at 106 degrees, and item 1 at 159 degrees.
    for (int i = 0; i < items_.size(); ++i) {
        const qreal angle = expandedAngle(i);
        ui::LayerAnimation leaf;
        leaf.transform = ui::LayerTransform{1, qDegreesToRadians(angle)};
        leaf.duration = expandDuration;
        leaf.curve = ui::TimingCurve::Kind::EaseOut;
        leaf.keptAfterEnd = true;
        leafLayers_.at(i)->addAnimation(leaf, QStringLiteral("expand"));

        ui::LayerAnimation icon;
        icon.transform = ui::LayerTransform{1, 0};
        icon.position = pointAt(centre(), iconRadius, angle);
        icon.duration = showDuration;
        icon.delay = showDelay;
        icon.curve = ui::TimingCurve::Kind::EaseOut;
        icon.keptAfterEnd = true;
        iconLayers_.at(i)->addAnimation(icon, QStringLiteral("show"));
    }
}

void AURosetteView::fold()
{
    // Icons return to the centre over 0.3 s at once. Leaves wait 0.1 s and then shrink over 0.5 s,
    // so the icons are in before the leaves finish.
    for (int i = 0; i < items_.size(); ++i) {
        ui::LayerAnimation leaf;
        leaf.transform = ui::LayerTransform{foldedLeafScale, 0};
        leaf.duration = foldDuration;
        leaf.delay = foldDelay;
        leaf.curve = ui::TimingCurve::Kind::EaseIn;
        leaf.keptAfterEnd = true;
        leafLayers_.at(i)->addAnimation(leaf, QStringLiteral("fold"));

        ui::LayerAnimation icon;
        icon.transform = ui::LayerTransform{foldedIconScale, 0};
        icon.position = centre();
        icon.duration = hideDuration;
        icon.curve = ui::TimingCurve::Kind::EaseIn;
        icon.keptAfterEnd = true;
        iconLayers_.at(i)->addAnimation(icon, QStringLiteral("hide"));
    }
}

// Item i's sector spans the step around the angle it fans out at.
bool AURosetteView::sectorContains(int index, const QPointF& point) const
{
    // (i + 2) × 53 equals expandedAngle(i), so the sector reaches half a step either side of the
    // item's angle. Item 0 spans 79.5 to 132.5 degrees, out to radius 105.
    const QPolygonF triangle({centre(), pointAt(centre(), sectorRadius, (index + 1.5) * stepDegrees),
                              pointAt(centre(), sectorRadius, (index + 2.5) * stepDegrees)});
    return triangle.containsPoint(point, Qt::OddEvenFill);
}

void AURosetteView::tapAction(ui::TapGestureRecognizer& recognizer)
{
    const QPointF location = recognizer.locationInView(this);
    // There is no break after a match: every item whose sector holds the point is performed.
    for (int i = 0; i < items_.size(); ++i) {
        if (sectorContains(i, location))
            items_.at(i).perform(recognizer);
    }
}

bool AURosetteView::gestureRecognizerShouldReceiveTouch(ui::TapGestureRecognizer&, const ui::Touch& touch)
{
    // Refuses touches inside the wheel button's frame while the button is in a view, so a wheel
    // tap only toggles the menu.
    return !(wheelButton_ && wheelButton_->superview()
             && wheelButton_->frame().contains(touch.locationInView(this)));
}

// Nothing to hide: the rosette stays where it is once folded.
void AURosetteView::hideRosetteView() {}
