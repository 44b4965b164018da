#include "editor/OrvaTextEditView.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScreenGeometry.h"

using Geometry = ui::ScreenGeometry;

namespace {

constexpr qreal phoneLandscapeTop = 52;
constexpr qreal barsTop = 64;

} // namespace

OrvaTextEditView::OrvaTextEditView(const QRectF& frame) : TextView(frame) {}

// The keyboard goes while this view is still whole: the editor hears of it and sets the
// view's frame, which the text view's own destructor would leave it doing on a part.
OrvaTextEditView::~OrvaTextEditView()
{
    if (isFirstResponder())
        ui::Keyboard::hide(this);
}

bool OrvaTextEditView::isLandscape(qint64 interfaceOrientation)
{
    return Geometry::isLandscape(interfaceOrientation);
}

QRectF OrvaTextEditView::rectForViewFrame(qint64 interfaceOrientation) const
{
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    const QRectF screen = device.bounds();
    const bool landscape = isLandscape(interfaceOrientation);
    qreal width = screen.width();
    qreal height = screen.height();
    qreal top = Geometry::navigationBarHeight;
    if (!device.isPhone()) {
        if (landscape && !isFullScreenForiPad_)
            width -= Geometry::tabletColumnsWidth;
        height -= Geometry::statusBarHeight;
    } else if (landscape) {
        top = Geometry::phoneLandscapeBarHeight;
    }
    if (!bars_.isFullScreen) {
        if (bars_.hasToolBar)
            height -= Geometry::toolBarHeight;
        if (device.isPhone())
            top += Geometry::statusBarHeight;
    }
    qreal y = top;
    // A phone's screen starts under the status bar; a tablet's pane starts below it, so
    // there the paper starts right under the navigation bar.
    if (!bars_.isFullScreen && device.isPhone())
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
    bars_.configure(hasStatusBar, hasNavigationBar, hasToolBar, isFullScreen, interfaceOrientation);
}
