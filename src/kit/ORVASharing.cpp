/*
 * Keeps one lazily made instance that holds the presenting target and weak pointers to the last
 * share sheet, popover and compose sheet. It presents the system share sheet, or a service's
 * compose sheet, from that target. setTarget must come before any share, or isEnableToSharing
 * refuses it with a log line. On a phone the target must be a view controller. On a tablet the
 * sheet goes into a new popover at the top middle of the target view, replacing the previous
 * popover.
 */
#include "kit/ORVASharing.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// Returns a reference to the pointer, so setTarget can create the instance through it; the
// instance is never deleted.
ORVASharing*& ORVASharing::shared()
{
    static ORVASharing* instance = nullptr;
    return instance;
}

void ORVASharing::setTarget(QObject* target)
{
    if (!shared())
        shared() = new ORVASharing;
    // Held weakly: a deleted target leaves null, and the share is then dropped or shown without a
    // view.
    shared()->delegate_ = target;
}

bool ORVASharing::isEnableToSharing()
{
    if (shared())
        return true;
    NSLOG(QStringLiteral("ORVASharing: call setTarget first"));
    return false;
}

void ORVASharing::shareMessage(const QString& message, const QList<ui::Image>& images, const QList<QUrl>& urls)
{
    shareMessage(message, images, urls, QString());
}

void ORVASharing::shareMessage(const QString& message, const QList<ui::Image>& images, const QList<QUrl>& urls,
                               const QString&)
{
    if (!isEnableToSharing())
        return;
    auto* sheet = new ui::ActivitySheet(message, images, urls);
    // The message activity is always excluded from the sheet.
    sheet->setExcludedActivityTypes({ui::ActivitySheet::activityTypeMessage});
    // Every completion posts the notification, whether the user shared or not; the handler's
    // arguments are ignored.
    sheet->setCompletionWithItemsHandler([](const QString&, bool) {
        ns::NotificationCenter::defaultCenter().postNotificationName(didClickShareNotification);
    });
    // Recorded before presenting, so currentSheet names it; if presenting deletes it, the QPointer
    // turns null.
    shared()->sheet_ = sheet;
    if (ui::DeviceProfile::current().isPhone())
        shared()->presentOnPhone(sheet);
    else
        shared()->presentOnTablet(sheet);
}

void ORVASharing::presentOnPhone(ui::ActivitySheet* sheet)
{
    // Without a view-controller target, the sheet is deleted rather than kept.
    if (auto* controller = qobject_cast<ui::ViewController*>(delegate_.data()))
        controller->presentViewController(sheet, true);
    else
        delete sheet;
}

void ORVASharing::presentOnTablet(ui::ActivitySheet* sheet)
{
    auto* view = qobject_cast<ui::View*>(delegate_.data());
    // Deleting the previous popover keeps one popover at a time; with none, the null pointer's
    // delete does nothing.
    delete popover_.data();
    auto* popover = new ui::PopoverController(sheet, this);
    popover->setPopoverContentSize(QSizeF(popoverWidth, popoverHeight));
    popover_ = popover;
    // A zero-size point on the top edge halfway across: for a 1024-wide view it is at x 512. With
    // no view, it is an empty rect at the origin.
    const QRectF anchor = view ? QRectF(view->bounds().width() * 0.5, 0, 0, 0) : QRectF();
    // When presenting fails, the sheet is deleted, while the popover stays as popover_ until the
    // next share.
    if (!popover->presentPopoverFromRect(anchor, view, true))
        delete sheet;
}

ui::ActivitySheet* ORVASharing::currentSheet()
{
    return shared() ? shared()->sheet_.data() : nullptr;
}

ui::PopoverController* ORVASharing::currentPopover()
{
    return shared() ? shared()->popover_.data() : nullptr;
}

void ORVASharing::showOnFacebook()
{
    ui::Desktop& desktop = ui::Desktop::current();
    const QString app = QStringLiteral("fb://profile/") + ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageId"));
    // The social app's link is tried only when the desktop says it can open it; if either step
    // fails, the web page from the settings opens instead.
    if (!desktop.canOpenURL(app) || !desktop.openURL(app))
        ui::AddressLauncher::open(ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageURL")));
}

ui::ComposeViewController* ORVASharing::currentCompose()
{
    return shared() ? shared()->compose_.data() : nullptr;
}

void ORVASharing::shareOnFacebook(const QString& text, const ui::Image& image, const QUrl& url)
{
    compose(ui::ComposeViewController::ServiceType::Facebook, text, image, url);
}

void ORVASharing::shareOnTwitter(const QString& text, const ui::Image& image, const QUrl& url)
{
    compose(ui::ComposeViewController::ServiceType::Twitter, text, image, url);
}

void ORVASharing::compose(ui::ComposeViewController::ServiceType service, const QString& text, const ui::Image& image,
                          const QUrl& url)
{
    if (!isEnableToSharing())
        return;
    // The previous compose sheet is deleted before a new one is made, even when the new service is
    // unavailable.
    delete shared()->compose_.data();
    auto* sheet = new ui::ComposeViewController(service, shared());
    shared()->compose_ = sheet;
    // compose_ already points at the unfilled sheet at this return, so currentCompose returns it.
    if (!ui::ComposeViewController::isAvailableForServiceType(service))
        return;
    sheet->addImage(image);
    sheet->setInitialText(text);
    sheet->addURL(url);
    // The handler keeps a weak pointer, so a sheet deleted by a later compose is not dismissed
    // through a dangling pointer.
    const QPointer<ui::ComposeViewController> shown(sheet);
    sheet->setCompletionHandler([shown](ui::ComposeViewController::Result result) {
        if (shown)
            shown->dismissViewControllerAnimated(true);
        NSLOG(result == ui::ComposeViewController::Result::Done ? QStringLiteral("Posted....")
                                                                : QStringLiteral("Cancelled....."));
    });
    // Presented only by a view-controller target; otherwise the filled sheet stays unshown as
    // compose_.
    if (auto* controller = qobject_cast<ui::ViewController*>(shared()->delegate_.data()))
        controller->presentViewController(sheet, true);
}
