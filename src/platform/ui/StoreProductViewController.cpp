/*
 * Builds a one-page navigation stack whose page shows an item id, a store address made from a
 * settings pattern, and a button that opens that address. A load fills these in and reports its
 * result on a later scheduler turn, and Done forwards to the delegate, which is left to dismiss
 * the controller.
 */
#include "platform/ui/StoreProductViewController.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StoreProductViewControllerDelegate.h"

#include <QPointer>

namespace ui {

namespace {

constexpr qreal margin = 20;
// The labels and the button stack downward from y 84, each 20 points in from both sides of the
// page.
constexpr qreal top = 84;

Label* addLabel(View* host, qreal y, qreal height, const QFont& font)
{
    // The label spans the host's width minus both margins; its line count is set to 0.
    auto* label = new Label(QRectF(margin, y, host->bounds().width() - 2 * margin, height));
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    host->addSubview(label);
    return label;
}

} // namespace

StoreProductViewController::StoreProductViewController(QObject* parent) : NavigationController(nullptr, parent)
{
    auto* page = new ViewController;
    page->setTitle(QStringLiteral("Store"));
    // The page is pushed without animation, so the stack already holds it when the constructor
    // returns.
    pushViewController(page, false);
    buildPage(page);
    doneItem_ = new BarButtonItem(QStringLiteral("Done"), this, [this](BarButtonItem*) {
        // Done does nothing while no delegate is set.
        if (delegate_)
            delegate_->productViewControllerDidFinish(*this);
    });
    page->navigationItem()->setRightBarButtonItem(doneItem_);
}

void StoreProductViewController::buildPage(ViewController* page)
{
    View* host = page->view();
    // The page is sized to the whole device screen, and every label and button width is derived
    // from this width.
    host->setFrame(QRectF(QPointF(0, 0), DeviceProfile::current().bounds().size()));
    host->setBackgroundColor(Qt::white);
    identifierLabel_ = addLabel(host, top, 30, FontRegistry::boldSystemFont(18));
    addressLabel_ = addLabel(host, top + 40, 60, FontRegistry::systemFont(14));
    openButton_ = new Button(QRectF(margin, top + 120, host->bounds().width() - 2 * margin, 44), Button::Type::System);
    openButton_->setTitle(QStringLiteral("Open in Browser"));
    // Stays disabled until a load yields an address.
    openButton_->setEnabled(false);
    openButton_->addTarget(this, [this](Control*) { openPage(); }, Control::TouchUpInside);
    host->addSubview(openButton_);
}

void StoreProductViewController::loadProductWithParameters(const QString& itemIdentifier, LoadCompletion completion)
{
    itemIdentifier_ = itemIdentifier;
    const QString pattern = ns::AppSettings::stringForKey(QString::fromLatin1(itemPageSettingKey));
    // The address is empty when the setting is missing or the id is empty; with the pattern
    // "item/%@" and the id "42" it is "item/42".
    pageAddress_ = pattern.isEmpty() || itemIdentifier.isEmpty() ? QString() : ns::StringFormat::with(pattern, itemIdentifier);
    identifierLabel_->setText(QStringLiteral("Item %1").arg(itemIdentifier));
    addressLabel_->setText(pageAddress_.isEmpty() ? QStringLiteral("This item has no page in the store.") : pageAddress_);
    openButton_->setEnabled(!pageAddress_.isEmpty());
    if (!completion)
        return;
    // Computed now, so the completion reports this load even if another load replaces the address
    // before it runs.
    const bool loaded = !pageAddress_.isEmpty();
    QPointer<StoreProductViewController> self(this);
    // A delay of 0 keeps the completion from running inside this call; the QPointer drops it if
    // the controller is destroyed first.
    ns::Scheduler::performAfterDelay(0, [self, completion, loaded] {
        if (self)
            completion(loaded, loaded ? QString() : QStringLiteral("no store page for the item"));
    });
}

void StoreProductViewController::openPage()
{
    // Opens whatever address the last load set; the button is disabled while that address is
    // empty.
    AddressLauncher::open(pageAddress_);
}

} // namespace ui
