#include "kit/ORVAWebView.h"

#include "kit/ORVAWebViewDelegate.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr qreal statusBarHeight = 20;
constexpr qreal navigationBarHeight = 44;
constexpr qreal phoneLandscapeBarHeight = 32;

bool isPhone()
{
    return ui::DeviceProfile::current().isPhone();
}

} // namespace

bool ORVAWebView::isLandscape(qint64 interfaceOrientation)
{
    return interfaceOrientation == qint64(ui::DeviceProfile::Orientation::LandscapeLeft)
        || interfaceOrientation == qint64(ui::DeviceProfile::Orientation::LandscapeRight);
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
    initUITapGestureRecognizer([this] { didTapORVAWebViewContents(); });
    hasToolBar_ = true;
    hasNavigationBar_ = true;
    hasStatusBar_ = true;
    isFullScreen_ = false;
}

void ORVAWebView::configureViewHasStatusBar(bool hasStatusBar, bool hasNavigationBar, bool hasToolBar,
                                            bool isFullScreen, qint64 interfaceOrientation)
{
    hasStatusBar_ = hasStatusBar;
    hasNavigationBar_ = hasNavigationBar;
    hasToolBar_ = hasToolBar;
    isFullScreen_ = isFullScreen;
    interfaceOrientationCurrent_ = interfaceOrientation;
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
    while (owner && !owner->viewController())
        owner = owner->superview();
    ui::NavigationController* navigation = owner ? owner->viewController()->navigationController() : nullptr;
    if (!navigation)
        return rect;
    return holder->convertRectFromView(rect, navigation->view());
}

QRectF ORVAWebView::rectForViewFrame(qint64 interfaceOrientation)
{
    interfaceOrientationCurrent_ = interfaceOrientation;
    const QRectF screen = ui::DeviceProfile::current().bounds();
    const qreal screenWidth = screen.width();
    const qreal screenHeight = screen.height();
    const bool landscape = isLandscape(interfaceOrientation);
    const qreal topInset = screenHeight == 812 || screenHeight == 896 ? statusBarHeight : 0;
    qreal width = screenWidth;
    qreal reserved = 0;
    qreal statusHeight = 0;
    if (isPhone()) {
        reserved = topInset + (landscape ? phoneLandscapeBarHeight : navigationBarHeight);
        statusHeight = topInset;
    } else {
        if (landscape && !isFullScreenForiPad_)
            width = screenWidth - tabletColumnsWidth;
        reserved = navigationBarHeight;
        statusHeight = statusBarHeight;
    }
    qreal height = screenHeight - statusHeight;
    if (isFullScreen_)
        return QRectF(0, topInset, width, height);
    if (hasToolBar_)
        height -= toolBarHeight;
    if (isPhone())
        reserved += statusBarHeight;
    const qreal top = !isPhone() ? navigationBarHeight : landscape ? 52 : topInset + 64;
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
    if (!isPhone() && !delegate->isFullScreen())
        return;
    isFullScreen_ = !isFullScreen_;
    hasNavigationBar_ = !isFullScreen_;
    hasToolBar_ = !isFullScreen_;
    hasStatusBar_ = !isFullScreen_;
    delegate->didTapORVAWebViewContents();
}

void ORVAWebView::webViewTouchBegan(ui::WebView&)
{
    ORVAWebViewDelegate* delegate = delegate_.get();
    if (!delegate || !delegate->implementsDidTapORVAWebViewContentsWithView())
        return;
    isFullScreen_ = !isFullScreen_;
    delegate->didTapORVAWebViewContents(*this);
}

void ORVAWebView::webViewDidTap(ui::WebView&)
{
    if (tapAction_)
        tapAction_();
}

void ORVAWebView::webViewDidStartLoad(ui::WebView&)
{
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
    if (activitor_)
        activitor_->stopAnimating();
}
