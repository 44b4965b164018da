/*
 * Keeps a match's rectangle both as a QRectF and as four floats, and tests its top against one
 * screenful below a scrolling view's content offset.
 */
#include "editor/SearchResultRect.h"

#include "app/AppDelegateBiz.h"
#include "platform/ui/View.h"

namespace {

constexpr float phoneScreenful = 568;
constexpr float tabletScreenful = 768;

} // namespace

SearchResultRect::SearchResultRect(const QRectF& rect)
    : resultRect_(rect), x_(float(rect.x())), y_(float(rect.y())), width_(float(rect.width())),
      heigth_(float(rect.height()))
{
}

bool SearchResultRect::inVisiableRect(const ui::View& scrollView) const
{
    const float offset = float(scrollView.bounds().top());
    const float screenful = AppDelegateBiz::isRunningOniPhone() ? phoneScreenful : tabletScreenful;
    // Both bounds are strict: a top exactly at the offset counts as outside.
    return y_ > offset && y_ < offset + screenful;
}
