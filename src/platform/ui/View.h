#pragma once

#include "platform/ui/ViewAnimation.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPainter;

namespace ui {

class ViewController;
class Window;

// A rectangle of the screen with its subviews. The frame is in the superview's
// coordinates, in points (one point is one pixel of the window); the bounds are the
// view's own coordinates, whose origin a scroll view moves. The subviews are ordered
// back to front, and a superview owns its subviews; a view removed from its superview
// belongs to whoever removed it.
//
// A touch goes to the frontmost view under it that takes touches: a hidden view, a view
// whose alpha is below 0.01 or whose user interaction is off takes none, nor do its
// subviews, and the touch goes to what lies beneath; a clear background still takes
// touches. hitTest() is that rule, and mouse clicks in the window follow it. A view that
// does not handle a touch passes it to its superview.
//
// Views are drawn clipped to their bounds. Main thread only.
class View : public QWidget {
    Q_OBJECT
public:
    enum AutoresizingFlag {
        AutoresizingNone = 0,
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
    };

    explicit View(const QRectF& frame = QRectF());
    ~View() override;

    // Geometry. frame, alpha and rotation give the values the view will have; while an
    // animation runs, the presentation values are what the screen shows.
    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return QRectF(boundsOrigin_, frame_.size()); }
    // A new size keeps the centre; a new origin moves the subviews.
    void setBounds(const QRectF& bounds);
    QPointF center() const { return frame_.center(); }
    void setCenter(const QPointF& center);
    QRectF presentationFrame() const { return presentationFrame_; }
    QPointF presentationBoundsOrigin() const { return presentationBoundsOrigin_; }

    // Points and rectangles between this view's bounds and another view's (nullptr: the window's).
    QPointF convertPointToView(const QPointF& point, const View* view) const;
    QPointF convertPointFromView(const QPointF& point, const View* view) const;
    QRectF convertRectToView(const QRectF& rect, const View* view) const;
    QRectF convertRectFromView(const QRectF& rect, const View* view) const;

    int autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(int mask) { autoresizingMask_ = mask; }

    // The hierarchy.
    View* superview() const;
    QList<View*> subviews() const;  // back to front
    Window* window() const;         // the window the view is in, or nullptr
    void addSubview(View* view);    // on top of the others; moves it from its old superview
    void insertSubviewAt(View* view, int index);
    void insertSubviewAbove(View* view, View* sibling);
    void insertSubviewBelow(View* view, View* sibling);
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;  // true for the view itself
    // This view when it has the tag, else the first match depth first, back to front.
    View* viewWithTag(qint64 tag);

    // Touches.
    View* hitTest(const QPointF& point);  // the point in this view's bounds
    bool pointInside(const QPointF& point) const;
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);
    // Whether the view takes touches itself (visible, alpha 0.01 or more, interaction on).
    bool takesTouches() const;

    // Look.
    qint64 tag() const { return tag_; }
    void setTag(qint64 tag) { tag_ = tag; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // Applies to the view and its subviews: each view of the subtree draws itself at the
    // product of the alphas on screen from it up to the window. A subtree that holds a
    // widget of Qt's own (a text field's editor, a web page) is faded as one picture
    // instead, since such a widget draws without asking its views.
    qreal alpha() const { return alpha_; }
    void setAlpha(qreal alpha);
    qreal presentationAlpha() const { return presentationAlpha_; }
    // Turn of the view's own drawing about its centre, in radians (its subviews stay upright).
    qreal rotation() const { return rotation_; }
    void setRotation(qreal radians);
    qreal presentationRotation() const { return presentationRotation_; }
    QColor backgroundColor() const { return backgroundColor_; }  // invalid or alpha 0: clear
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return borderWidth_; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    void setNeedsDisplay() { update(); }
    // Whether the view's drawing fills its rectangle with opaque content (off by default).
    // While an opaque view shows at full opacity, views drawn beneath it in the window
    // skip their drawing where it covers them.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);

    // Layout: layoutSubviews() runs when the size changes, when the view enters a window
    // and on setNeedsLayout(); the autoresizing masks of the subviews apply first.
    void setNeedsLayout() { layoutSubviews(); }
    virtual QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();

    // The responder that takes the keyboard. One view at a time is first responder.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static View* firstResponder();
    // Makes the first responder within this view resign; true when none is left there.
    bool endEditing();

    // Animations (see ViewAnimation): the changes made in the block move over the duration.
    static void animate(double duration, ViewAnimation::Animations animations,
                        ViewAnimation::Completion completion = {});
    static void animate(double duration, double delay, ViewAnimation::Options options,
                        ViewAnimation::Animations animations, ViewAnimation::Completion completion = {});
    // Shows the end of this view's running animations at once (their completions get false).
    void removeAllAnimations();

    // The controller whose root view this is, or nullptr.
    ViewController* viewController() const;

protected:
    // The view's own content, drawn over its background in its bounds.
    virtual void draw(QPainter& painter, const QRectF& rect);
    virtual void layoutSubviews() {}
    virtual void didMoveToWindow() {}
    virtual void didMoveToSuperview() {}
    // The presentation values changed (the screen shows new values).
    virtual void presentationChanged() {}
    // A subview was added or moved to another place in the order.
    virtual void subviewOrderChanged() {}

    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    // The opacity the view draws its own content at: its alpha on screen times that of
    // every superview that does not fade as one picture.
    qreal inheritedOpacity() const;
    // Whether the drawing does fill the rectangle now, for an opaque view.
    virtual bool fillsItsRectangle() const { return true; }

private:
    friend class ViewController;

    void setPresentationFrame(const QRectF& frame);
    void setPresentationBoundsOrigin(const QPointF& origin);
    void setPresentationAlpha(qreal alpha);
    void chooseFade();
    bool holdsForeignWidget() const;
    bool coversFully() const;
    QRect coveredWindowRect() const;
    bool drawnAfter(const View* view) const;
    bool isHiddenByOpaqueViews(const QRegion& region) const;
    void subtreeChanged();
    void setPresentationRotation(qreal radians);
    void applyGeometry();
    void applyVisibility();
    void applyMouseTransparency();
    void resizeSubviews(const QSizeF& oldSize);
    void frameSizeChanged(const QSizeF& oldSize);
    bool canAdopt(const View* view) const;
    void attach(View* view);
    void placeAt(View* view, const QList<View*>& others, qsizetype index);
    void notifyWindowChange(Window* oldWindow);
    QPointF originInWindow() const;

    QRectF frame_;
    QRectF presentationFrame_;
    QPointF boundsOrigin_;
    QPointF presentationBoundsOrigin_;
    qreal alpha_ = 1;
    qreal presentationAlpha_ = 1;
    qreal rotation_ = 0;
    qreal presentationRotation_ = 0;
    qint64 tag_ = 0;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    bool opaque_ = false;
    int autoresizingMask_ = AutoresizingNone;
    QColor backgroundColor_;
    qreal cornerRadius_ = 0;
    qreal borderWidth_ = 0;
    QColor borderColor_ = Qt::black;
    QGraphicsOpacityEffect* opacityEffect_ = nullptr;
    QPointer<ViewController> viewController_;
};

} // namespace ui
