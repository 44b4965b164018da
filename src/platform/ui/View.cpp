/*
 * Views are QWidgets that keep a model frame, bounds origin, alpha and rotation, each with a
 * separate presentation value. A setter stores the model value and offers ViewAnimation a closure
 * that moves the presentation value from where it is now to the target. If no animation takes the
 * closure, the value is applied at once. Widget geometry is the presentation frame, shifted by the
 * superview's presentation bounds origin and rounded to pixels. Coordinate conversion and hit
 * testing use the model values instead. The hierarchy is the Qt parent chain, with siblings
 * stacked in children() order, and one first responder is shared by all views. Painting fades by
 * inherited opacity or an opacity effect, and is skipped where a registered opaque view covers the
 * area.
 */
#include "platform/ui/View.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QBackingStore>
#include <QGraphicsOpacityEffect>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QChildEvent>
#include <QPainterPath>

#include <algorithm>

#include <cmath>

namespace ui {

namespace {

// The single first responder of all views. It is a QPointer, so it also reads null after its view
// is destroyed.
QPointer<View>& storedFirstResponder()
{
    static QPointer<View> responder;
    return responder;
}

// The views that say they are opaque; few, so a paint looks at each.
QList<QPointer<View>>& opaqueViews()
{
    static QList<QPointer<View>> views;
    return views;
}

// Below this alpha a view takes no touches, and Qt treats it as transparent to the mouse.
constexpr qreal minimumTouchAlpha = 0.01;

qreal interpolate(qreal from, qreal to, double progress)
{
    // Progress 0 gives from and 1 gives to. For example, from 10 to 30 at 0.25 gives 15.
    return from + (to - from) * progress;
}

QPointF interpolate(const QPointF& from, const QPointF& to, double progress)
{
    return QPointF(interpolate(from.x(), to.x(), progress), interpolate(from.y(), to.y(), progress));
}

QRectF interpolate(const QRectF& from, const QRectF& to, double progress)
{
    return QRectF(interpolate(from.topLeft(), to.topLeft(), progress),
                  QSizeF(interpolate(from.width(), to.width(), progress), interpolate(from.height(), to.height(), progress)));
}

// Rounds the edges, not the size, so that neighbours stay flush.
QRect pixelRect(const QRectF& rect)
{
    // For example, left 0.4 and right 10.6 give x 0 and width 11, and a neighbour starting at 10.6
    // also starts at 11.
    const int left = int(std::lround(rect.left()));
    const int top = int(std::lround(rect.top()));
    const int right = int(std::lround(rect.right()));
    const int bottom = int(std::lround(rect.bottom()));
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}

// One axis of the autoresizing rule: the change of the superview's length is shared by
// the flexible parts (margins and length) in proportion to their present sizes.
void resizeAxis(qreal& origin, qreal& length, qreal oldTotal, qreal newTotal, bool flexibleStart,
                bool flexibleLength, bool flexibleEnd)
{
    // For example, take old total 100, new total 150, origin 20, length 60, so end is 20. With
    // flexible start and end, the parts are 20, 0 and 20 with sum 40, so each side gets 25: origin
    // 45, length 60.
    const qreal delta = newTotal - oldTotal;
    if (delta == 0 || !(flexibleStart || flexibleLength || flexibleEnd))
        return;
    // The end margin is measured against the old total.
    const qreal end = oldTotal - origin - length;
    const qreal parts[3] = {flexibleStart ? origin : 0, flexibleLength ? length : 0, flexibleEnd ? end : 0};
    const bool flexible[3] = {flexibleStart, flexibleLength, flexibleEnd};
    qreal sum = parts[0] + parts[1] + parts[2];
    const int flexibleCount = int(flexibleStart) + int(flexibleLength) + int(flexibleEnd);
    qreal share[3];
    for (int i = 0; i < 3; ++i)
        share[i] = !flexible[i] ? 0 : sum > 0 ? delta * parts[i] / sum : delta / flexibleCount;
    origin += share[0];
    // The end's share is not stored, because the end follows from the origin, the length and the
    // new total.
    length = qMax<qreal>(0, length + share[1]);
}

} // namespace

View::View(const QRectF& frame) : QWidget(nullptr)
{
    // The view paints its own background in paintEvent, so Qt clears nothing behind it.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    frame_ = frame;
    presentationFrame_ = frame;
    // The presentation frame starts equal to the model frame, so no animation is needed to show
    // it.
    applyGeometry();
}

View::~View()
{
    // Unregistering the destroyed view so that no list keeps pointing at it.
    if (opaque_)
        opaqueViews().removeAll(this);
    ViewAnimation::forget(this);
    if (storedFirstResponder() == this)
        storedFirstResponder() = nullptr;
}

void View::setFrame(const QRectF& frame)
{
    // The old size is read before the frame changes, so frameSizeChanged can tell whether the size
    // changed.
    const QSizeF oldSize = frame_.size();
    const QRectF from = presentationFrame_;
    frame_ = frame;
    // The model frame is updated at once. An animation, if one takes the closure, moves the
    // presentation frame from where it stands now, even mid-flight.
    if (!ViewAnimation::capture(this, ViewAnimation::Property::Frame,
                                [this, from, frame](double t) { setPresentationFrame(interpolate(from, frame, t)); }))
        setPresentationFrame(frame);
    // Subviews get their new frames through setFrame, so they are captured or applied in the same
    // way.
    frameSizeChanged(oldSize);
}

void View::setBounds(const QRectF& bounds)
{
    // The centre is taken before anything changes, so a new size keeps it fixed. For example,
    // frame (0, 0, 100, 50) with bounds size 60×40 becomes frame (20, 5, 60, 40).
    const QPointF centre = center();
    const QPointF from = presentationBoundsOrigin_;
    const QPointF origin = bounds.topLeft();
    boundsOrigin_ = origin;
    if (!ViewAnimation::capture(this, ViewAnimation::Property::BoundsOrigin, [this, from, origin](double t) {
            setPresentationBoundsOrigin(interpolate(from, origin, t));
        }))
        setPresentationBoundsOrigin(origin);
    if (bounds.size() != frame_.size()) {
        QRectF frame(QPointF(), bounds.size());
        frame.moveCenter(centre);
        setFrame(frame);
    }
}

void View::setCenter(const QPointF& center)
{
    QRectF frame = frame_;
    frame.moveCenter(center);
    setFrame(frame);
}

void View::frameSizeChanged(const QSizeF& oldSize)
{
    // A move alone leaves the subviews and the layout as they are.
    if (oldSize == frame_.size())
        return;
    resizeSubviews(oldSize);
    layoutSubviews();
}

void View::resizeSubviews(const QSizeF& oldSize)
{
    for (View* subview : subviews()) {
        // Subviews with no mask keep their frames.
        const int mask = subview->autoresizingMask_;
        if (mask == AutoresizingNone)
            continue;
        QRectF frame = subview->frame_;
        qreal x = frame.x(), width = frame.width(), y = frame.y(), height = frame.height();
        resizeAxis(x, width, oldSize.width(), frame_.width(), mask & FlexibleLeftMargin, mask & FlexibleWidth,
                   mask & FlexibleRightMargin);
        resizeAxis(y, height, oldSize.height(), frame_.height(), mask & FlexibleTopMargin, mask & FlexibleHeight,
                   mask & FlexibleBottomMargin);
        subview->setFrame(QRectF(x, y, width, height));
    }
}

void View::setPresentationFrame(const QRectF& frame)
{
    presentationFrame_ = frame;
    applyGeometry();
    presentationChanged();
}

void View::setPresentationBoundsOrigin(const QPointF& origin)
{
    presentationBoundsOrigin_ = origin;
    // The bounds origin shifts only where the subviews' widgets sit, not this view's own widget.
    for (View* subview : subviews())
        subview->applyGeometry();
    presentationChanged();
}

void View::applyGeometry()
{
    // A top-level widget is left where the window system put it.
    if (isWindow() && !parentWidget())
        return;
    const View* parent = superview();
    const QPointF offset = parent ? parent->presentationBoundsOrigin_ : QPointF();
    // For example, frame (10, 10, 50, 50) under a superview whose bounds origin is (0, 30) gives
    // widget geometry (10, -20, 50, 50).
    setGeometry(pixelRect(presentationFrame_.translated(-offset)));
}

QPointF View::originInWindow() const
{
    const View* parent = superview();
    // A Window is the origin of its own coordinates. Any other root view counts its frame origin.
    if (!parent)
        return qobject_cast<const Window*>(this) ? QPointF() : frame_.topLeft();
    // Model values are used, so conversions give the final layout even while an animation runs.
    return parent->originInWindow() + frame_.topLeft() - parent->boundsOrigin_;
}

QPointF View::convertPointToView(const QPointF& point, const View* view) const
{
    // The point leaves this view's bounds for window coordinates and then enters the other view's
    // bounds. A null view means the window itself.
    const QPointF inWindow = originInWindow() + point - boundsOrigin_;
    return view ? inWindow - view->originInWindow() + view->boundsOrigin_ : inWindow;
}

QPointF View::convertPointFromView(const QPointF& point, const View* view) const
{
    const QPointF inWindow = view ? view->convertPointToView(point, nullptr) : point;
    return inWindow - originInWindow() + boundsOrigin_;
}

QRectF View::convertRectToView(const QRectF& rect, const View* view) const
{
    // Only the origin is converted: size is kept, and rotation plays no part in any conversion.
    return QRectF(convertPointToView(rect.topLeft(), view), rect.size());
}

QRectF View::convertRectFromView(const QRectF& rect, const View* view) const
{
    return QRectF(convertPointFromView(rect.topLeft(), view), rect.size());
}

ViewController* View::viewController() const
{
    return viewController_;
}

View* View::superview() const
{
    return qobject_cast<View*>(parentWidget());
}

QList<View*> View::subviews() const
{
    QList<View*> views;
    for (QObject* child : children()) {
        // Children flagged as windows belong to no subview list.
        if (auto* view = qobject_cast<View*>(child); view && !view->isWindow())
            views.append(view);
    }
    return views;
}

Window* View::window() const
{
    const QWidget* top = this;
    while (top->parentWidget())
        top = top->parentWidget();
    // This is null when the topmost widget is not a Window.
    return qobject_cast<Window*>(const_cast<QWidget*>(top));
}

void View::attach(View* view)
{
    // The old window is read before reparenting so the change can be detected afterwards.
    Window* oldWindow = view->window();
    if (view->parentWidget() != this)
        view->setParent(this);
    view->applyGeometry();
    // Reparenting a widget hides it in Qt, so the view's own hidden flag is applied again here.
    view->applyVisibility();
    view->didMoveToSuperview();
    view->notifyWindowChange(oldWindow);
}

bool View::canAdopt(const View* view) const
{
    // A view can adopt neither itself nor one of its ancestors, since that would make a cycle.
    return view && view != this && !isDescendantOfView(view);
}

void View::addSubview(View* view)
{
    if (!canAdopt(view))
        return;
    attach(view);
    // Adding a view that is already a subview moves it to the front.
    view->raise();
    subviewOrderChanged();
}

void View::placeAt(View* view, const QList<View*>& others, qsizetype index)
{
    attach(view);
    // An index outside the list puts the view in front. Otherwise the view takes that index by
    // stacking under the view there. For example, [A, B, C] at index 1 becomes [A, V, B, C].
    if (index < 0 || index >= others.size())
        view->raise();
    else
        view->stackUnder(others.at(index));
    subviewOrderChanged();
}

void View::insertSubviewAt(View* view, int index)
{
    if (!canAdopt(view))
        return;
    QList<View*> others = subviews();
    others.removeOne(view);
    placeAt(view, others, index);
}

void View::insertSubviewAbove(View* view, View* sibling)
{
    if (!canAdopt(view) || view == sibling)
        return;
    QList<View*> others = subviews();
    others.removeOne(view);
    const qsizetype index = others.indexOf(sibling);
    // If the sibling is last, index + 1 equals the size and the view goes to the front. A missing
    // sibling also sends the view to the front.
    placeAt(view, others, index < 0 ? -1 : index + 1);
}

void View::insertSubviewBelow(View* view, View* sibling)
{
    if (!canAdopt(view) || view == sibling)
        return;
    QList<View*> others = subviews();
    others.removeOne(view);
    // A missing sibling gives -1, which puts the view in front.
    placeAt(view, others, others.indexOf(sibling));
}

void View::bringSubviewToFront(View* view)
{
    if (view && view->superview() == this) {
        view->raise();
        subviewOrderChanged();
    }
}

void View::sendSubviewToBack(View* view)
{
    if (view && view->superview() == this)
        view->lower();
}

void View::removeFromSuperview()
{
    if (!superview())
        return;
    Window* oldWindow = window();
    // The first responder is resigned before the view leaves its window.
    if (isFirstResponder())
        resignFirstResponder();
    setParent(nullptr);
    didMoveToSuperview();
    notifyWindowChange(oldWindow);
}

void View::notifyWindowChange(Window* oldWindow)
{
    // One comparison covers the whole subtree, because every subview changed windows along with
    // this view.
    if (window() == oldWindow)
        return;
    // Layout runs before didMoveToWindow, and each view is notified before its subviews.
    layoutSubviews();
    didMoveToWindow();
    for (View* subview : subviews())
        subview->notifyWindowChange(oldWindow);
}

bool View::isDescendantOfView(const View* view) const
{
    // A view counts as a descendant of itself.
    for (const View* ancestor = this; ancestor; ancestor = ancestor->superview()) {
        if (ancestor == view)
            return true;
    }
    return false;
}

View* View::viewWithTag(qint64 tag)
{
    // The search is depth-first, this view first, then each subview from back to front.
    if (tag_ == tag)
        return this;
    for (View* subview : subviews()) {
        if (View* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

bool View::takesTouches() const
{
    return !hidden_ && alpha_ >= minimumTouchAlpha && userInteractionEnabled_;
}

View* View::hitTest(const QPointF& point)
{
    // The point is in this view's bounds coordinates. Parts of subviews outside this view's bounds
    // are never hit.
    if (!takesTouches() || !pointInside(point))
        return nullptr;
    const QList<View*> views = subviews();
    // The frontmost subview is tried first, so it wins where siblings overlap.
    for (auto it = views.crbegin(); it != views.crend(); ++it) {
        View* subview = *it;
        const QPointF inSubview = point - subview->frame_.topLeft() + subview->boundsOrigin_;
        if (View* hit = subview->hitTest(inSubview))
            return hit;
    }
    return this;
}

bool View::pointInside(const QPointF& point) const
{
    const QRectF area = bounds();
    // Right and bottom edges are excluded. For example, with width 100, x = 100 is outside.
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top()
        && point.y() < area.bottom();
}

void View::setUserInteractionEnabled(bool enabled)
{
    userInteractionEnabled_ = enabled;
    applyMouseTransparency();
}

void View::applyMouseTransparency()
{
    // Qt's own search for the widget under the mouse skips such a widget and its children.
    setAttribute(Qt::WA_TransparentForMouseEvents, !userInteractionEnabled_ || alpha_ < minimumTouchAlpha);
}

void View::setHidden(bool hidden)
{
    // A hidden view cannot keep the keyboard.
    if (hidden && isFirstResponder())
        resignFirstResponder();
    hidden_ = hidden;
    applyVisibility();
}

void View::applyVisibility()
{
    // A view without a superview is never shown on its own, as a window of its own.
    if (parentWidget())
        QWidget::setVisible(!hidden_);
}

void View::setAlpha(qreal alpha)
{
    const qreal from = presentationAlpha_;
    // Alpha is clamped to between 0 and 1.
    const qreal to = qBound<qreal>(0, alpha, 1);
    alpha_ = to;
    // Touches follow the target alpha at once, not the animated one.
    applyMouseTransparency();
    if (!ViewAnimation::capture(this, ViewAnimation::Property::Alpha,
                                [this, from, to](double t) { setPresentationAlpha(interpolate(from, to, t)); }))
        setPresentationAlpha(to);
}

void View::setPresentationAlpha(qreal alpha)
{
    const bool changed = alpha != presentationAlpha_;
    presentationAlpha_ = alpha;
    chooseFade();
    // With an effect in use, setOpacity in chooseFade repaints instead.
    if (changed && !opacityEffect_)
        update();
    presentationChanged();
}

// A subtree of views alone fades by each view drawing at its inherited opacity, which
// costs nothing beyond the repaint; Qt's opacity effect draws the whole subtree into a
// picture of its own on every frame, and is kept for subtrees that need it.
void View::chooseFade()
{
    // A widget that is not a View paints itself without the inherited opacity, so only the effect
    // can fade it.
    const bool asOnePicture = presentationAlpha_ < 1 && holdsForeignWidget();
    if (!asOnePicture && opacityEffect_) {
        setGraphicsEffect(nullptr);  // deletes the effect and repaints
        opacityEffect_ = nullptr;
    }
    if (asOnePicture) {
        if (!opacityEffect_) {
            opacityEffect_ = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(opacityEffect_);
        }
        opacityEffect_->setOpacity(presentationAlpha_);
    }
}

bool View::holdsForeignWidget() const
{
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) { return !qobject_cast<View*>(widget); });
}

qreal View::inheritedOpacity() const
{
    qreal opacity = 1;
    // For example, parent 0.5 and child 0.4 paint the child at 0.2. If the parent uses an effect,
    // the child paints at 0.4 and the effect adds the parent's 0.5.
    for (const QWidget* widget = this; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        const auto* view = qobject_cast<const View*>(widget);
        if (view && !view->opacityEffect_)
            opacity *= view->presentationAlpha_;
    }
    return opacity;
}

// A widget that joins the subtree of a translucent view may need that view to fade as
// one picture from now on.
void View::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // The added widget may be a foreign widget, so every translucent ancestor chooses its fade
    // again.
    if (event->added() && event->child()->isWidgetType())
        subtreeChanged();
}

void View::subtreeChanged()
{
    for (QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<View*>(widget); view && view->presentationAlpha_ < 1)
            view->chooseFade();
    }
}

void View::setRotation(qreal radians)
{
    const qreal from = presentationRotation_;
    // Only painting is rotated; the geometry and the conversions ignore rotation.
    rotation_ = radians;
    if (!ViewAnimation::capture(this, ViewAnimation::Property::Rotation,
                                [this, from, radians](double t) { setPresentationRotation(interpolate(from, radians, t)); }))
        setPresentationRotation(radians);
}

void View::setPresentationRotation(qreal radians)
{
    presentationRotation_ = radians;
    update();
    presentationChanged();
}

void View::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

void View::setCornerRadius(qreal radius)
{
    cornerRadius_ = radius;
    update();
}

void View::setBorderWidth(qreal width)
{
    borderWidth_ = width;
    update();
}

void View::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void View::setOpaque(bool opaque)
{
    if (opaque == opaque_)
        return;
    opaque_ = opaque;
    // The view is removed first, so the list never holds it twice.
    opaqueViews().removeAll(this);
    if (opaque_)
        opaqueViews().append(this);
}

// Shown square, upright and at full opacity all the way up, so that nothing beneath shows through.
bool View::coversFully() const
{
    if (!opaque_ || !isVisible() || presentationRotation_ != 0 || cornerRadius_ > 0 || !fillsItsRectangle())
        return false;
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        const auto* view = qobject_cast<const View*>(widget);
        if (widget->graphicsEffect() || (view && view->presentationAlpha_ < 1))
            return false;
    }
    return true;
}

// The part of the window the view shows in: its rectangle as its superviews clip it.
QRect View::coveredWindowRect() const
{
    // The rectangle is clipped by each ancestor up to the window.
    QRect shown = rect().translated(mapTo(QWidget::window(), QPoint()));
    for (const QWidget* widget = parentWidget(); widget && !widget->isWindow(); widget = widget->parentWidget())
        shown &= widget->rect().translated(widget->mapTo(QWidget::window(), QPoint()));
    return shown;
}

// Qt draws a widget before its children, and siblings in the order of the children list.
bool View::drawnAfter(const View* view) const
{
    const QWidget* branch = this;
    // At each ancestor, this checks whether the other view lies under it. The first ancestor
    // shared by both decides by the order of the two branches. An ancestor of this view is always
    // drawn before it.
    for (const QWidget* ancestor = parentWidget(); ancestor; branch = ancestor, ancestor = ancestor->parentWidget()) {
        if (ancestor == view)
            return true;
        const QWidget* otherBranch = view;
        while (otherBranch && otherBranch->parentWidget() != ancestor)
            otherBranch = otherBranch->parentWidget();
        if (otherBranch) {
            const QObjectList& order = ancestor->children();
            return order.indexOf(branch) > order.indexOf(otherBranch);
        }
    }
    return false;
}

bool View::isHiddenByOpaqueViews(const QRegion& region) const
{
    // The region starts in this widget's coordinates; the covers' rectangles are in window
    // coordinates.
    const QRegion inWindow = region.translated(mapTo(QWidget::window(), QPoint()));
    for (const QPointer<View>& cover : std::as_const(opaqueViews())) {
        if (cover && cover != this && cover->QWidget::window() == QWidget::window() && cover->coversFully()
            && cover->coveredWindowRect().contains(inWindow.boundingRect()) && cover->drawnAfter(this))
            return true;
    }
    return false;
}

QSizeF View::sizeThatFits(const QSizeF&) const
{
    // By default the current size fits.
    return frame_.size();
}

void View::sizeToFit()
{
    setFrame(QRectF(frame_.topLeft(), sizeThatFits(frame_.size())));
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    if (isFirstResponder())
        return true;
    View* previous = storedFirstResponder();
    // If the current responder refuses to resign, this view does not take over.
    if (previous && !previous->resignFirstResponder())
        return false;
    storedFirstResponder() = this;
    return true;
}

bool View::resignFirstResponder()
{
    if (isFirstResponder())
        storedFirstResponder() = nullptr;
    // Resigning always succeeds, whether or not this view was the responder.
    return true;
}

bool View::isFirstResponder() const
{
    return storedFirstResponder() == this;
}

View* View::firstResponder()
{
    return storedFirstResponder();
}

bool View::endEditing()
{
    View* responder = storedFirstResponder();
    // When no responder lies inside this subtree, there is nothing to end.
    if (!responder || !responder->isDescendantOfView(this))
        return true;
    return responder->resignFirstResponder();
}

void View::animate(double duration, ViewAnimation::Animations animations, ViewAnimation::Completion completion)
{
    // This forwards with no delay and no options.
    ViewAnimation::animate(duration, 0, {}, std::move(animations), std::move(completion));
}

void View::animate(double duration, double delay, ViewAnimation::Options options,
                   ViewAnimation::Animations animations, ViewAnimation::Completion completion)
{
    ViewAnimation::animate(duration, delay, options, std::move(animations), std::move(completion));
}

void View::removeAllAnimations()
{
    ViewAnimation::removeAll(this);
}

void View::draw(QPainter&, const QRectF&) {}

namespace {

// A square-cornered background is a rectangle: Qt fills one on whole pixels without
// tracing a path, and with the same edges where it ends within a pixel.
void fillBackground(QPainter& painter, const QRectF& area, const QColor& color, qreal cornerRadius)
{
    if (cornerRadius <= 0) {
        painter.fillRect(area, color);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(area, cornerRadius, cornerRadius);
    painter.fillPath(path, color);
}

} // namespace

void View::paintEvent(QPaintEvent* event)
{
    const qreal opacity = inheritedOpacity();
    // A view whose inherited opacity is 0 draws nothing.
    if (opacity <= 0)
        return;
    QPainter painter(this);
    // Only on the window's own surface: a grab of this view wants all of it.
    QBackingStore* surface = QWidget::window()->backingStore();
    // Paints to any other device, such as a grab, always draw in full.
    if (!opaqueViews().isEmpty() && surface && painter.paintEngine()->paintDevice() == surface->paintDevice()
        && isHiddenByOpaqueViews(event->region()))
        return;
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    // The area uses the presentation size in local coordinates, so it stays in step with the
    // widget during a frame animation.
    const QRectF area(QPointF(0, 0), presentationFrame_.size());
    if (presentationRotation_ != 0) {
        // Rotation is about the centre of the area.
        painter.translate(area.center());
        painter.rotate(qRadiansToDegrees(presentationRotation_));
        painter.translate(-area.center());
    }
    if (backgroundColor_.isValid() && backgroundColor_.alpha() > 0)
        fillBackground(painter, area, backgroundColor_, cornerRadius_);
    draw(painter, area);
    if (borderWidth_ > 0) {
        // The stroke is inset by half its width so it lies inside the area. For example, a width
        // of 2 gives an inset of 1 and covers 0 to 2.
        const qreal inset = borderWidth_ / 2;
        painter.setPen(QPen(borderColor_, borderWidth_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), cornerRadius_, cornerRadius_);
    }
}

} // namespace ui
