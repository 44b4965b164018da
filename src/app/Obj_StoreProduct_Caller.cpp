/*
 * Opens a store item's page inside the app when the address carries an item identifier, and
 * otherwise hands the address to the system launcher. One shared instance holds the page
 * controller in a guarded pointer, reuses it across calls and acts as its delegate. It lets the
 * page go only when the dismissal started by the finish callback completes. While a page is shown,
 * it is also recorded in the shared UI state.
 */
#include "app/Obj_StoreProduct_Caller.h"

#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/StoreProductViewController.h"
#include "platform/ui/ViewController.h"

namespace {

const QString kIdentifierStart = QStringLiteral("/id");
const QString kIdentifierEnd = QStringLiteral("?mt=8");

} // namespace

Obj_StoreProduct_Caller* Obj_StoreProduct_Caller::sharedInstance()
{
    // The instance is made on the first call, and the private constructor keeps it the only one.
    static Obj_StoreProduct_Caller instance;
    return &instance;
}

std::optional<QString> Obj_StoreProduct_Caller::storeItemIdentifier(const QString& address)
{
    const qsizetype start = address.indexOf(kIdentifierStart);
    if (start < 0)
        return std::nullopt;
    const qsizetype idStart = start + kIdentifierStart.size();
    const qsizetype end = address.indexOf(kIdentifierEnd, idStart);
    // For example, "x/id123456?mt=8" gives "123456". No "?mt=8" after "/id", or fewer than six
    // characters between the markers, gives nothing.
    if (end < 0 || end - idStart < minimumIdentifierLength)
        return std::nullopt;
    return address.mid(idStart, end - idStart);
}

void Obj_StoreProduct_Caller::showStoreProduct(const QString& address, ui::ViewController* baseVC)
{
    const std::optional<QString> identifier = storeItemIdentifier(address);
    // Falls back to the launcher when there is no presenter, no identifier, or the platform check
    // fails.
    if (!baseVC || !identifier || !AppDelegateBiz::isVersionIOS6()) {
        ui::AddressLauncher::open(address);
        return;
    }
    // The page is made once and reused while it lives; once it is destroyed the guarded pointer
    // reads null, and the next call makes a new one.
    if (!storeProductViewController_) {
        storeProductViewController_ = new ui::StoreProductViewController;
        storeProductViewController_->setDelegate(this);
    }
    // A load failure is only logged; the page is presented whatever the outcome.
    storeProductViewController_->loadProductWithParameters(*identifier, [](bool loaded, const QString& error) {
        if (!loaded)
            NSLOG(QStringLiteral("store product not loaded: ") + error);
    });
    StaticObjects::shareCurrentStaticObjects()->setViewControllerStore(storeProductViewController_);
    baseVC->presentViewController(storeProductViewController_, true);
}

void Obj_StoreProduct_Caller::productViewControllerDidFinish(ui::StoreProductViewController& controller)
{
    QPointer<ui::StoreProductViewController> finished(&controller);
    // The finished page is watched through its own guarded pointer, since it may be gone when the
    // dismissal completes. The held pointer is cleared only if it still names this page, so a
    // newer page stays.
    controller.dismissViewControllerAnimated(true, [this, finished] {
        if (finished == storeProductViewController_)
            storeProductViewController_ = nullptr;
        if (finished)
            finished->deleteLater();
    });
}

ui::ActivityIndicatorView* Obj_StoreProduct_Caller::addActivityIndicatorViewOnVC(ui::ViewController* controller)
{
    if (!controller)
        return nullptr;
    auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    indicator->setHidesWhenStopped(true);
    ui::View* host = controller->view();
    // The spinner is centred on the bounds, which are in the view's own coordinates.
    indicator->setCenter(host->bounds().center());
    host->addSubview(indicator);
    indicator->startAnimating();
    return indicator;
}
