/*
 * Sizes a web content view from the bars around it and the device, loads its file, and turns taps
 * and load events into calls on a weakly held delegate. The bar flags in bars_ are read by
 * rectForViewFrame and rewritten by the tap handlers, so a tap's change shows only once the screen
 * asks for a new frame through configureViewContents. A spinner is made at each load start and
 * stopped when the load ends or fails in a reported way.
 */
#include "kit/ORVAWebView.h"

#include "kit/ORVAWebViewDelegate.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/ViewController.h"

using Geometry = ui::ScreenGeometry;

bool ORVAWebView::isLandscape(qint64 interfaceOrientation)
{
    return Geometry::isLandscape(interfaceOrientation);
}

// The frame comes before the flags are set: as for no tool bar and no full screen.
ORVAWebView::ORVAWebView(const QUrl& fileURL, ORVAWebViewDelegate* target, qint64 interfaceOrientation)
{
    setFrame(rectForViewFrame(interfaceOrientation));
    urlOfContents_ = fileURL;
    delegate_.set(target);
    setUserInteractionEnabled(true);
    setHidden(false);
    setNavigationDelegate(this);
    // Wires a tap on the content to this view's own handler; webViewDidTap runs whatever action is
    // stored.
    initUITapGestureRecognizer([this] { didTapORVAWebViewContents(); });
    bars_.hasToolBar = true;
    bars_.hasNavigationBar = true;
    bars_.hasStatusBar = true;
    bars_.isFullScreen = false;
}

void ORVAWebView::configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar,
                                            bool isFullScreen, qint64 interfaceOrientation)
{
    bars_.configure(hasStatusBar, hasNavigationBar, hasToolBar, isFullScreen, interfaceOrientation);
}

void ORVAWebView::configureViewContents(qint64 interfaceOrientation)
{
    setViewFrame(rectForViewFrame(interfaceOrientation));
}

void ORVAWebView::setViewFrame(const QRectF& rect)
{
    const QRectF target = rectInSuperview(rect);
    ui::View::animate(frameAnimationSeconds, [this, target] { setFrame(target); });
}

QRectF ORVAWebView::rectInSuperview(const QRectF& rect) const
{
    ui::View* holder = superview();
    ui::View* owner = holder;
    // Climbs from the superview to the first view that has a view controller; with no superview or
    // no navigation controller the rectangle is returned unchanged.
    while (owner && !owner->viewController())
        owner = owner->superview();
    ui::NavigationController* navigation = owner ? owner->viewController()->navigationController() : nullptr;
    if (!navigation)
        return rect;
    return holder->convertRectFromView(rect, navigation->view());
}

QRectF ORVAWebView::rectForViewFrame(qint64 interfaceOrientation)
{
    bars_.interfaceOrientationCurrent = interfaceOrientation;
    const QRectF screen = ui::DeviceProfile::current().bounds();
    const qreal screenWidth = screen.width();
    const qreal screenHeight = screen.height();
    const bool landscape = isLandscape(interfaceOrientation);
    // Only screens exactly 812 or 896 points tall get a top inset of one status bar height; every
    // other height gets none.
    const qreal topInset = screenHeight == 812 || screenHeight == 896 ? Geometry::statusBarHeight : 0;
    qreal width = screenWidth;
    qreal reserved = 0;
    qreal statusHeight = 0;
    if (Geometry::isPhone()) {
        reserved = topInset + (landscape ? Geometry::phoneLandscapeBarHeight : Geometry::navigationBarHeight);
        statusHeight = topInset;
    } else {
        if (landscape && !isFullScreenForiPad_)
            width = screenWidth - Geometry::tabletColumnsWidth;
        reserved = Geometry::navigationBarHeight;
        statusHeight = Geometry::statusBarHeight;
    }
    qreal height = screenHeight - statusHeight;
    // Full screen keeps the whole height below the inset and ignores both the tool bar and the
    // reserved bar heights.
    if (bars_.isFullScreen)
        return QRectF(0, topInset, width, height);
    if (bars_.hasToolBar)
        height -= Geometry::toolBarHeight;
    if (Geometry::isPhone())
        reserved += Geometry::statusBarHeight;
    // For an 812-point phone in portrait with the tool bar, height ends as 812 minus two insets,
    // the tool bar, the navigation bar and a status bar, with the top at the inset plus 64; a
    // tablet's top is the navigation bar height.
    const qreal top = !Geometry::isPhone() ? Geometry::navigationBarHeight : landscape ? 52 : topInset + 64;
    return QRectF(0, top, width, height - reserved);
}

void ORVAWebView::loadFile()
{
    if (urlOfContents_.isValid() && !urlOfContents_.isEmpty())
        loadRequest(urlOfContents_);
}

void ORVAWebView::initUITapGestureRecognizer(std::function<void()> action)
{
    tapAction_ = std::move(action);
}

void ORVAWebView::didTapORVAWebViewContents()
{
    ORVAWebViewDelegate* delegate = delegate_.get();
    if (!delegate || !delegate->implementsDidTapORVAWebViewContents())
        return;
    // On a tablet the tap counts only while the delegate reports full screen; on a phone it always
    // counts.
    if (!Geometry::isPhone() && !delegate->isFullScreen())
        return;
    bars_.isFullScreen = !bars_.isFullScreen;
    // The other three flags follow the new full-screen flag, so any mix of flags set before
    // becomes all bars shown or all hidden.
    bars_.hasNavigationBar = !bars_.isFullScreen;
    bars_.hasToolBar = !bars_.isFullScreen;
    bars_.hasStatusBar = !bars_.isFullScreen;
    delegate->didTapORVAWebViewContents();
}

void ORVAWebView::webViewTouchBegan(ui::WebView&)
{
    ORVAWebViewDelegate* delegate = delegate_.get();
    if (!delegate || !delegate->implementsDidTapORVAWebViewContentsWithView())
        return;
    // Only the full-screen flag turns here; the other bar flags keep their values.
    bars_.isFullScreen = !bars_.isFullScreen;
    delegate->didTapORVAWebViewContents(*this);
}

void ORVAWebView::webViewDidTap(ui::WebView&)
{
    if (tapAction_)
        tapAction_();
}

void ORVAWebView::webViewDidStartLoad(ui::WebView&)
{
    // A load started while the previous spinner still exists replaces it rather than stacking a
    // second one.
    delete activitor_;
    activitor_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Medium);
    activitor_->setCenter(center());
    activitor_->setHidesWhenStopped(true);
    activitor_->startAnimating();
    addSubview(activitor_);
}

void ORVAWebView::webViewDidFinishLoad(ui::WebView&)
{
    stopActivitor();
}

// A type that cannot be shown is refused when its response comes, and a file that
// breaks while it arrives fails the load: both are told. A failure before anything
// arrived (no such file, not a local file) is not, and the spinner keeps turning.
void ORVAWebView::webViewDidFailLoad(ui::WebView&, const ui::WebView::LoadError& error)
{
    switch (error.code) {
    case ui::WebView::LoadError::Code::CannotShowType:
    case ui::WebView::LoadError::Code::Unreadable:
        reportFailure();
        stopActivitor();
        break;
    case ui::WebView::LoadError::Code::TooComplex:
        // didRefuseContents falls back to didFailLoadWithError unless the delegate overrides it.
        if (ORVAWebViewDelegate* delegate = delegate_.get())
            delegate->didRefuseContents();
        stopActivitor();
        break;
    case ui::WebView::LoadError::Code::FileNotFound:
    case ui::WebView::LoadError::Code::NotLocal:
        break;
    }
}

void ORVAWebView::reportFailure()
{
    if (ORVAWebViewDelegate* delegate = delegate_.get())
        delegate->didFailLoadWithError();
}

void ORVAWebView::stopActivitor()
{
    // Stopping also hides the spinner, since it was set to hide when stopped; it stays a subview
    // until the next load replaces it.
    if (activitor_)
        activitor_->stopAnimating();
}
