/*
 * Places a choice sheet in a popover frame beside an anchor rectangle and presents it through the
 * top controller of the view's window. frameFor works in screen coordinates from the device
 * profile: it centres the panel on the point horizontally, within the margins, and puts it below
 * the point or, when there is no room, above. presentPopoverFromRect first computes the frame
 * below the rectangle to choose the arrow point, then computes the frame again from that point.
 */
#include "platform/ui/PopoverController.h"

#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

PopoverController::PopoverController(ChoiceSheet* content, QObject* parent) : QObject(parent), content_(content) {}

QRectF PopoverController::frameFor(const QPointF& point) const
{
    const QRectF screen = DeviceProfile::current().bounds();
    const qreal width = contentSize_.width();
    // The content size's height, but no more than the sheet's rows need.
    const qreal height = content_ ? std::min(contentSize_.height(), content_->popoverRowsHeight()) : contentSize_.height();
    // When the panel is wider than the screen allows, the upper bound is raised to the margin, so
    // the panel starts at the margin.
    const qreal left = std::clamp(point.x() - width / 2, screenMargin, std::max(screenMargin, screen.width() - width - screenMargin));
    const bool roomBelow = point.y() + arrowLength + height <= screen.height() - screenMargin;
    // Above the point, the top never goes under the margin, so a tall panel may cover the point.
    const qreal top = roomBelow ? point.y() + arrowLength : std::max(screenMargin, point.y() - arrowLength - height);
    return QRectF(left, top, width, height);
}

bool PopoverController::presentPopoverFromRect(const QRectF& rect, View* view, bool animated)
{
    Window* window = view ? view->window() : nullptr;
    ViewController* presenter = window ? window->topPresentedViewController() : nullptr;
    // Fails when the view is in no window, the sheet is gone, or it is already shown.
    if (!presenter || !content_ || isPopoverVisible())
        return false;
    // A null target view converts into window coordinates.
    const QRectF anchor = view->convertRectToView(rect, nullptr);
    const QRectF below = frameFor(QPointF(anchor.center().x(), anchor.bottom()));
    // Shown below the rectangle the arrow points at its bottom, shown above at its top.
    arrowPoint_ = QPointF(anchor.center().x(), below.top() > anchor.bottom() ? anchor.bottom() : anchor.top());
    content_->setPopoverFrame(frameFor(arrowPoint_));
    content_->setPopoverArrowPoint(arrowPoint_);
    presenter->presentViewController(content_, animated);
    return true;
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    if (isPopoverVisible())
        content_->dismissViewControllerAnimated(animated);
}

bool PopoverController::isPopoverVisible() const
{
    // Visible means the sheet has a presenting controller; a deleted sheet leaves content_ null,
    // which answers false.
    return content_ && content_->presentingViewController();
}

} // namespace ui
