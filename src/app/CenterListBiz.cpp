/*
 * Places the file list: its current controller, the frame of its table and the frame of its tool
 * bar, both shown and hidden. Phones read the controller from the file list's navigation stack.
 * Tablets read it from StaticObjects. The tool bar's frames take the key window's safe-area insets
 * into account.
 */
#include "app/CenterListBiz.h"

#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/Window.h"

using Geometry = ui::ScreenGeometry;

namespace {

// The tablet's list column ends a little above the screen's foot.
constexpr qreal tabletBottomMargin = 26;

// Zero margins when there is no key window or it has no root controller, so the frames are then
// computed without insets.
QMarginsF rootViewInsets()
{
    ui::Window* window = ui::Window::keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    return root ? ui::SafeArea::insetsOf(root->view()) : QMarginsF();
}

} // namespace

ui::ViewController* CenterListBiz::getCurrentCenterListView()
{
    // On a phone the stored controller is never read. The top of the file list's stack is the
    // answer.
    if (isRunningOniPhone())
        return AppHooks::fileList().shareListViewController()->topViewController();
    return StaticObjects::shareCurrentStaticObjects()->currentCenterListViewController();
}

void CenterListBiz::setCurrentCenterListView(ui::ViewController* controller)
{
    // A null controller leaves the stored one in place instead of clearing it.
    if (controller)
        StaticObjects::shareCurrentStaticObjects()->setCurrentCenterListViewController(controller);
}

void CenterListBiz::showContentsView(ui::ViewController* controller)
{
    MainViewBiz::showContentsView(controller);
}

QRectF CenterListBiz::newFrameForCenterContentsView()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // The tool bar's height comes off the table only while StaticObjects records that the list
    // shows one.
    const bool hasToolBar = StaticObjects::shareCurrentStaticObjects()->isHasToolBar();
    const qreal toolBar = hasToolBar ? Geometry::toolBarHeight : 0;
    return QRectF(0, 0, screen.width(), screen.height() - Geometry::navigationBarHeight - toolBar);
}

QRectF CenterListBiz::newFrameForCenterToolBar()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    const QMarginsF insets = rootViewInsets();
    // The bar's top is the screen's height less both vertical insets, the navigation bar and the
    // bar's own height. The tablet instead uses the fixed 26-point margin and the list column's
    // width.
    if (isRunningOniPhone())
        return QRectF(0, screen.height() - insets.top() - Geometry::navigationBarHeight - Geometry::toolBarHeight
                      - insets.bottom(),
                      screen.width(), Geometry::toolBarHeight);
    return QRectF(0, screen.height() - tabletBottomMargin - Geometry::navigationBarHeight - Geometry::toolBarHeight
                  - insets.bottom(),
                  Geometry::tabletListColumnWidth, Geometry::toolBarHeight);
}

QRectF CenterListBiz::newFrameForCenterToolBar_hide()
{
    // Moving the bar down by the bottom inset plus its own height puts its top at or below the
    // screen's foot, so sliding between the two frames hides the bar or shows it.
    return newFrameForCenterToolBar().translated(0, rootViewInsets().bottom() + Geometry::toolBarHeight);
}
