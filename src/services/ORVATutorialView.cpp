/*
 * Builds and runs the single tutorial overlay. create() replaces any earlier overlay held in a
 * file-level weak pointer. The static show call adds the overlay to a controller's view, slides it
 * up from below the screen to full screen, and only then loads the video area with a POST to the
 * service. Load callbacks from the web view remove the spinner cover, and the close button stops
 * the load, slides the overlay down and deletes it. Frames come from the current screen class, and
 * unknown classes get empty frames.
 */
#include "services/ORVATutorialView.h"

#include "app/DeviceResolutions.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/PageWebView.h"
#include "services/BundleInfo.h"
#include "services/OrderedJsonObject.h"
#include "services/ServiceAddress.h"

#include <QLocale>

namespace {

// Weak, so it turns null by itself once the overlay is deleted, and sharedOverlay() hands back
// null rather than a deleted view.
QPointer<ORVATutorialView> sharedTutorialView;

quint64 screenClass()
{
    return DeviceResolutions::currentResolution();
}

bool isPhoneClass()
{
    // Classes 1 to 3 count as phones. isKnownScreen() widens this to 1 to 5, so 4 and 5 take the
    // tablet layout and the tablet settings key.
    return screenClass() >= 1 && screenClass() <= 3;
}

QSizeF screenSize()
{
    return ui::DeviceProfile::current().bounds().size();
}

} // namespace

ORVATutorialView::ORVATutorialView(const QRectF& frame) : ui::View(frame)
{
    // The web view starts at the whole frame, and loadTutorialInChina() resizes it after the
    // slide. The cover sits on the web view and the close button on the overlay, so bands added
    // later can go under the button.
    pVweb_container_ = new ui::PageWebView(frame);
    pVweb_container_->setDelegate(this);
    addSubview(pVweb_container_);
    addLoadingCover();
    addCloseButton();
}

bool ORVATutorialView::isKnownScreen()
{
    return screenClass() >= 1 && screenClass() <= 5;
}

QRectF ORVATutorialView::hiddenFrame()
{
    const QSizeF size = screenSize();
    // Parked exactly one screen height down, so the slide changes only y; e.g. a 375×667 screen
    // gives (0, 667, 375, 667).
    return isKnownScreen() ? QRectF(0, size.height(), size.width(), size.height()) : QRectF();
}

QRectF ORVATutorialView::shownFrame()
{
    return isKnownScreen() ? QRectF(QPointF(0, 0), screenSize()) : QRectF();
}

void ORVATutorialView::addLoadingCover()
{
    // The cover is 100 taller than the overlay, and the spinner sits 100 above the cover's centre,
    // which puts it 50 above the overlay's centre.
    pV_loading_ = new ui::View(QRectF(0, 0, frame().width(), frame().height() + 100));
    pV_loading_->setBackgroundColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.7f));
    auto* spinner = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    spinner->setCenter(pV_loading_->bounds().center() - QPointF(0, 100));
    spinner->startAnimating();
    pV_loading_->addSubview(spinner);
    pVweb_container_->addSubview(pV_loading_);
}

void ORVATutorialView::addCloseButton()
{
    pBtn_close_ = new ui::Button();
    pBtn_close_->setImage(ui::Image::named(QStringLiteral("button_close_ORVAOrvaneApps")));
    pBtn_close_->setBackgroundColor(Qt::transparent);
    const qreal width = screenSize().width();
    // On phones the 70-wide button is flush with the right edge, on other known classes it is 4
    // inside it, and on an unknown class no frame is set.
    if (isPhoneClass())
        pBtn_close_->setFrame(QRectF(width - 70, 20, 70, 70));
    else if (isKnownScreen())
        pBtn_close_->setFrame(QRectF(width - 74, 20, 70, 70));
    pBtn_close_->addTarget(this, [this](ui::Control*) { pBtn_closeClicked(); }, ui::Control::TouchUpInside);
    addSubview(pBtn_close_);
}

ORVATutorialView* ORVATutorialView::create()
{
    // Dropping the earlier overlay first keeps at most one overlay alive.
    clear();
    sharedTutorialView = new ORVATutorialView(hiddenFrame());
    return sharedTutorialView;
}

void ORVATutorialView::clear()
{
    if (!sharedTutorialView)
        return;
    sharedTutorialView->removeFromSuperview();
    sharedTutorialView->deleteLater();
    sharedTutorialView = nullptr;
}

ORVATutorialView* ORVATutorialView::sharedOverlay()
{
    return sharedTutorialView;
}

// The region flag is not passed on: the slide always ends in the default load.
void ORVATutorialView::showTutorialViewInViewController(ui::ViewController* controller, bool /*inChina*/)
{
    ORVATutorialView* overlay = create();
    controller->view()->addSubview(overlay);
    overlay->pVC_parent_ = controller;
    // The completion may run after clear() has deleted this overlay, so it checks the weak guard
    // before loading.
    QPointer<ORVATutorialView> guard(overlay);
    ui::ViewAnimation::animate(slideDuration, 0, {}, [overlay] { overlay->setFrame(shownFrame()); },
                               [guard](bool) {
                                   if (guard)
                                       guard->loadTutorialInChina(false);
                               });
}

void ORVATutorialView::closeTutorialViewOnPhone()
{
    if (sharedTutorialView && DeviceResolutions::isRunningOniPhone())
        sharedTutorialView->pBtn_closeClicked();
}

void ORVATutorialView::loadTutorialInChina(bool inChina)
{
    const QSizeF size = screenSize();
    // Makes a centred strip 300 high with white bands above and below; e.g. a 667-high screen
    // gives bands of 183.5 and a strip from 183.5 to 483.5.
    if (inChina && isPhoneClass()) {
        const qreal band = (size.height() - 300) / 2;
        pVweb_container_->setFrame(QRectF(0, band, size.width(), 300));
        addBands();
    } else {
        pVweb_container_->setFrame(shownFrame());
    }
    // The request goes out only when the settings hold a valid, non-empty address for this screen
    // class and region.
    const QUrl address(videoAddress(inChina));
    if (address.isValid() && !address.isEmpty())
        loadTutorial();
}

void ORVATutorialView::addBands()
{
    const QSizeF size = screenSize();
    const qreal band = (size.height() - 300) / 2;
    viewOfTop_ = addBand(QRectF(0, 0, size.width(), band));
    viewOfBottom_ = addBand(QRectF(0, band + 300, size.width(), band));
}

ui::View* ORVATutorialView::addBand(const QRectF& frame)
{
    auto* band = new ui::View(frame);
    band->setBackgroundColor(Qt::white);
    // Placed below the close button, so the bands do not cover it.
    insertSubviewBelow(band, pBtn_close_);
    return band;
}

QString ORVATutorialView::videoAddress(bool inChina)
{
    if (!isKnownScreen())
        return QString();
    const QString device = isPhoneClass() ? QStringLiteral("Phone") : QStringLiteral("Tablet");
    const QString region = inChina ? QStringLiteral("Region") : QString();
    // The key is built from parts, e.g. a phone with the region flag reads
    // "tutorialVideoPhoneRegion".
    return ns::AppSettings::stringForKey(QStringLiteral("tutorialVideo") + device + region);
}

QByteArray ORVATutorialView::tutorialRequestBody()
{
    // interfaceIdiom is "1" only for the pad idiom, otherwise "0".
    const bool tablet = ui::DeviceProfile::current().idiom() == ui::DeviceProfile::Idiom::Pad;
    OrderedJsonObject body;
    body.append(QStringLiteral("interfaceIdiom"), QString::number(tablet ? 1 : 0));
    body.append(QStringLiteral("bundle_id"), BundleInfo::bundleIdentifier());
    body.append(QStringLiteral("version"), BundleInfo::shortVersionString());
    // "de-DE", as the platform names its first preferred language.
    body.append(QStringLiteral("language"), QLocale().name().replace(u'_', u'-'));
    return body.toJson();
}

QNetworkRequest ORVATutorialView::tutorialRequest()
{
    QNetworkRequest request(ServiceAddress::onHost(QStringLiteral("appServicesHost"), QString::fromLatin1(requestPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // No cache is read or written and no cookies go either way, so each load reaches the service;
    // the transfer fails after 60 s without progress.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(timeoutMilliseconds);
    return request;
}

// The video area keeps no cache, so every answer is the service's own.
void ORVATutorialView::loadTutorial()
{
    pVweb_container_->loadPostRequest(tutorialRequest(), tutorialRequestBody());
}

void ORVATutorialView::webViewDidStartLoad(ui::PageWebView&)
{
    NSLOG(QStringLiteral("webViewDidStartLoad"));
}

void ORVATutorialView::webViewDidFinishLoad(ui::PageWebView&)
{
    loadDidEnd("webViewDidFinishLoad");
}

void ORVATutorialView::webViewDidFailLoadWithError(ui::PageWebView&, const QString&)
{
    loadDidEnd("didFailLoadWithError");
}

// Finish and failure both end here, so the cover goes whatever the outcome.
void ORVATutorialView::loadDidEnd(const char* diagnostic)
{
    NSLOG(QString::fromLatin1(diagnostic));
    removeLoadingCover();
}

void ORVATutorialView::removeLoadingCover()
{
    // The close button and the load callbacks may both call this; the second call finds the
    // pointer null and does nothing.
    if (!pV_loading_)
        return;
    pV_loading_->removeFromSuperview();
    pV_loading_->deleteLater();
    pV_loading_ = nullptr;
}

void ORVATutorialView::pBtn_closeClicked()
{
    // The load is stopped and the cover removed before the slide down. The web view is deleted
    // only once the slide has ended.
    pVweb_container_->stopLoading();
    removeLoadingCover();
    QPointer<ORVATutorialView> guard(this);
    ui::ViewAnimation::animate(slideDuration, 0, {}, [this] { setFrame(hiddenFrame()); }, [guard](bool) {
        if (!guard)
            return;
        guard->pVweb_container_->removeFromSuperview();
        guard->pVweb_container_->deleteLater();
        // Clears only when the shared pointer still points here, so an overlay created during the
        // slide stays.
        if (sharedTutorialView == guard)
            clear();
    });
}
