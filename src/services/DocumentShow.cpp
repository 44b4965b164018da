/*
 * Shows a bundled HTML file in a page web view, or for the FAQ a remote page with a spinner. For
 * each navigation it decides whether the page loads it, hands it to the desktop, or refuses it.
 * Local files load only from inside the compiled-in resources. Web and mail links and the maker's
 * hand-over schemes leave the app only on a user's click, and only when the desktop can open them.
 * A failed load stops the spinner and shows an alert.
 */
#include "services/DocumentShow.h"

#include "app/AppDelegateBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/StaticObjects.h"
#include "kit/ORVAOpenIn.h"
#include "kit/V_NavBarItem.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <QDir>

namespace {

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Schemes are case-insensitive; the maker's are written in mixed case.
bool handsOverScheme(const QString& scheme)
{
    if (isWebScheme(scheme) || scheme == QLatin1String("mailto"))
        return true;
    // The maker's schemes are matched without regard to case; web and mail are compared exactly,
    // as the caller passes them lower-cased.
    return ORVAOpenIn::makersHandOverSchemes().contains(scheme, Qt::CaseInsensitive);
}

// The page's links reach us parsed, their schemes lower-cased; the desktop's records
// name the maker's schemes as they are written.
QString handOverAddress(const QUrl& url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString scheme = url.scheme();
    for (const QString& written : ORVAOpenIn::makersHandOverSchemes()) {
        // Example: a link parsed with scheme "abc" whose record is written "AbC" is handed over as
        // "AbC" followed by the rest of the address, colon included.
        if (written.compare(scheme, Qt::CaseInsensitive) == 0)
            return written + address.mid(scheme.size());
    }
    return address;
}

// The bundle is compiled in: its files are the paths below ":/".
bool isInsideResources(const QUrl& url)
{
    // Dot segments are resolved before the test, so only a cleaned path beginning with ":/" counts
    // as inside.
    return QDir::cleanPath(url.toLocalFile()).startsWith(QLatin1String(":/"));
}

} // namespace

DocumentShow::DocumentShow(QObject* parent) : ContentsViewController(parent) {}

void DocumentShow::loadView()
{
    // The base view is loaded first, so view() has bounds for the web view to fill.
    ContentsViewController::loadView();
    webView_ = new ui::PageWebView(view()->bounds());
    webView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    view()->addSubview(webView_);
}

void DocumentShow::viewDidLoad()
{
    ContentsViewController::viewDidLoad();
    // Phones navigate back through the stack; other devices get a close item that dismisses the
    // contents view.
    if (AppDelegateBiz::isRunningOniPhone())
        addBackItem();
    else
        addCloseItem();
    showWebView();
    changeWebViewFrame();
}

void DocumentShow::addCloseItem()
{
    V_NavBarItem* close = V_NavBarItem::sharedNavBarItem()->addTarget(
        this, [this](ui::Control*) { event_RightItem(); }, ui::Control::TouchUpInside,
        ns::localized("Close"));
    close->signAsRightButton();
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(close, this));
}

void DocumentShow::addBackItem()
{
    navigationItem()->setBackBarButtonItem(new ui::BarButtonItem(QString(), this, [this](ui::BarButtonItem*) { back(); }, this));
}

void DocumentShow::showWebView()
{
    // The resource path is worked out even in FAQ mode, though only the bundled-file branch loads
    // it.
    filePath_ = ns::Bundle::resourcePath(fileName_);
    webView_->setDelegate(this);
    webView_->setScalesPageToFit(true);
    if (!isFAQ_) {
        // A bundled file loads without a spinner; activitor_ stays null, so the load callbacks
        // skip it.
        webView_->loadRequest(QUrl::fromLocalFile(filePath_));
        return;
    }
    activitor_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    activitor_->setHidesWhenStopped(true);
    activitor_->setCenter(webView_->bounds().center());
    activitor_->setAutoresizingMask(ui::View::FlexibleLeftMargin | ui::View::FlexibleRightMargin
                                   | ui::View::FlexibleTopMargin | ui::View::FlexibleBottomMargin);
    webView_->addSubview(activitor_);
    // The FAQ loads its remote address, which actionForRequest always lets load in the page.
    webView_->loadRequest(QUrl(htmlURL_));
}

void DocumentShow::changeWebViewFrame()
{
    webView_->setFrame(view()->bounds());
}

void DocumentShow::back()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void DocumentShow::event_RightItem()
{
    ContentsViewBiz::dismissContentsView();
}

void DocumentShow::viewWillAppear(bool animated)
{
    ContentsViewController::viewWillAppear(animated);
    AppDelegateBiz::setTitleForNav(this);
    // The shared state is told this page has no toolbar and is not the phone's file-contents view.
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setIsHasToolBar4CurrentView(false);
    state->setIsShowingFileContentsOniPhone(false);
}

int DocumentShow::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

DocumentShow::LinkAction DocumentShow::actionForRequest(const QUrl& url, ui::PageWebView::NavigationType type) const
{
    // The scheme is lower-cased here, and every comparison below relies on that.
    const QString scheme = url.scheme().toLower();
    // A file link is either inside the resources and loaded, or refused; it is never handed over.
    if (scheme == QLatin1String("file"))
        return isInsideResources(url) ? LinkAction::LoadInPage : LinkAction::Refuse;
    // The page's own address, and any scheme that is not handed over, loads in place.
    if (url == QUrl(htmlURL_) || !handsOverScheme(scheme))
        return LinkAction::LoadInPage;
    // Only the user's tap leaves the app; a redirect of the page stays in it.
    if (type != ui::PageWebView::NavigationType::LinkClicked)
        return isWebScheme(scheme) ? LinkAction::LoadInPage : LinkAction::Refuse;
    // Example: a clicked mailto link is handed over when the desktop can open it, and otherwise
    // loads in the page.
    return ui::Desktop::current().canOpenURL(handOverAddress(url)) ? LinkAction::HandOver : LinkAction::LoadInPage;
}

bool DocumentShow::webViewShouldStartLoadWithRequest(ui::PageWebView&, const QUrl& url,
                                                     ui::PageWebView::NavigationType type)
{
    // Every request is logged before it is decided, including ones later refused.
    NSLOG(ns::StringFormat::with(QStringLiteral("%@,%@"), url.scheme(), url.toString()));
    switch (actionForRequest(url, type)) {
    case LinkAction::LoadInPage:
        return true;
    case LinkAction::HandOver:
        // The desktop gets the address with the scheme as written in the records; returning false
        // keeps the page where it is.
        ui::AddressLauncher::open(handOverAddress(url));
        return false;
    case LinkAction::Refuse:
        break;
    }
    return false;
}

void DocumentShow::webViewDidStartLoad(ui::PageWebView&)
{
    // Only FAQ mode has a spinner, so bundled files start no animation.
    if (activitor_)
        activitor_->startAnimating();
}

void DocumentShow::webViewDidFinishLoad(ui::PageWebView&)
{
    stopActivitor();
}

void DocumentShow::webViewDidFailLoadWithError(ui::PageWebView&, const QString& error)
{
    stopActivitor();
    NSLOG(QStringLiteral("the page did not load: ") + error);
    // Any failed load shows this alert after the spinner stops, whether the page was the FAQ or a
    // bundled file.
    auto* alert = new ui::AlertView(QString(), ns::localized("GetFAQHtmlFailed"), nullptr, ns::localized("OK"));
    alert->show();
}

void DocumentShow::stopActivitor()
{
    if (activitor_)
        activitor_->stopAnimating();
}
