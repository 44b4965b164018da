/*
 * Works out how much of a view's top the status bar covers, from the view's bounds converted into
 * window coordinates.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

QMarginsF SafeArea::insetsOf(const View* view)
{
    Window* window = view ? view->window() : nullptr;
    if (!window || window->isStatusBarHidden())
        return {};
    const QRectF inWindow = view->convertRectToView(view->bounds(), nullptr);
    // The bar's height minus the view's top in the window, clamped between 0 and the view's
    // height: a view starting below the bar gets 0, one wholly under it is covered entirely.
    const qreal covered = qBound<qreal>(0, StatusBar::height - inWindow.top(), inWindow.height());
    return QMarginsF(0, covered, 0, 0);
}

} // namespace ui
