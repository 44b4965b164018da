#include "editor/OrvaTextEditView.h"

#include "platform/ui/DeviceProfile.h"

namespace {

constexpr qreal statusBarHeight = 20;
constexpr qreal navigationBarHeight = 44;
constexpr qreal phoneLandscapeBarHeight = 32;
constexpr qreal toolBarHeight = 49;
constexpr qreal tabletColumnsWidth = 384;  // the menu column and the file list
constexpr qreal phoneLandscapeTop = 52;
constexpr qreal barsTop = 64;

} // namespace

OrvaTextEditView::OrvaTextEditView(const QRectF& frame) : TextView(frame) {}

bool OrvaTextEditView::isLandscape(qint64 interfaceOrientation)
{
    return interfaceOrientation == qint64(ui::DeviceProfile::Orientation::LandscapeRight)
        || interfaceOrientation == qint64(ui::DeviceProfile::Orientation::LandscapeLeft);
}

QRectF OrvaTextEditView::rectForViewFrame(qint64 interfaceOrientation) const
{
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    const QRectF screen = device.bounds();
    const bool landscape = isLandscape(interfaceOrientation);
    qreal width = screen.width();
    qreal height = screen.height();
    qreal top = navigationBarHeight;
    if (!device.isPhone()) {
        if (landscape && !isFullScreenForiPad_)
            width -= tabletColumnsWidth;
        height -= statusBarHeight;
    } else if (landscape) {
        top = phoneLandscapeBarHeight;
    }
    if (!isFullScreen_) {
        if (hasToolBar_)
            height -= toolBarHeight;
        if (device.isPhone())
            top += statusBarHeight;
    }
    qreal y = top;
    // A phone's screen starts under the status bar; a tablet's pane starts below it, so
    // there the paper starts right under the navigation bar.
    if (!isFullScreen_ && device.isPhone())
        y = landscape ? phoneLandscapeTop : barsTop;
    return QRectF(0, y, width, height - top);
}

void OrvaTextEditView::configureViewContents(qint64 interfaceOrientation)
{
    setFrame(rectForViewFrame(interfaceOrientation));
}

void OrvaTextEditView::configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar,
                                                 bool isFullScreen, qint64 interfaceOrientation)
{
    hasStatusBar_ = hasStatusBar;
    hasNavigationBar_ = hasNavigationBar;
    hasToolBar_ = hasToolBar;
    isFullScreen_ = isFullScreen;
    interfaceOrientationCurrent_ = interfaceOrientation;
}
