#pragma once

#include "platform/ui/ChoiceSheet.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

namespace ui {

class View;

// A sheet shown in a panel beside a rectangle of a view, the panel's arrow pointing at
// the rectangle's middle: below it where there is room, else above. The panel has the
// content size's width and the height of the sheet's rows, at most the content size's.
// The popover does not own its content once presented; its presenter does.
class PopoverController : public QObject {
    Q_OBJECT
public:
    static constexpr qreal arrowLength = 13;
    static constexpr qreal screenMargin = 10;

    explicit PopoverController(ChoiceSheet* content, QObject* parent = nullptr);

    ChoiceSheet* contentViewController() const { return content_; }
    QSizeF popoverContentSize() const { return contentSize_; }
    void setPopoverContentSize(const QSizeF& size) { contentSize_ = size; }

    // Presents from the top controller of the view's window; false when there is none.
    bool presentPopoverFromRect(const QRectF& rect, View* view, bool animated);
    void dismissPopoverAnimated(bool animated);
    bool isPopoverVisible() const;
    // Where the arrow points, in window coordinates.
    QPointF arrowPoint() const { return arrowPoint_; }

private:
    QRectF frameFor(const QPointF& point) const;

    QPointer<ChoiceSheet> content_;
    QSizeF contentSize_{320, 320};
    QPointF arrowPoint_;
};

} // namespace ui
