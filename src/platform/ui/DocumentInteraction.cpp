/*
 * Offers a local file to the desktop's applications through a choice sheet. When a delegate names
 * a presenter, the file is also previewed inside a navigation controller. Menu and preview are
 * each remembered in a member. The delegate hears when the menu goes, when sending begins and
 * ends, and when a preview ends. Choice actions capture a QPointer to this object, so they do
 * nothing once it is destroyed.
 */
#include "platform/ui/DocumentInteraction.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/DocumentPreviewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutgoingCopy.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace ui {

DocumentInteraction::DocumentInteraction(const QUrl& url, QObject* parent) : QObject(parent), url_(url) {}

QString DocumentInteraction::path() const
{
    return ns::PathString::fromFileURL(url_);
}

QString DocumentInteraction::name() const
{
    return ns::PathString::displayName(ns::PathString::lastPathComponent(path()));
}

QList<DesktopApplication> DocumentInteraction::applications() const
{
    // Only an existing regular local file is offered; a remote address or a folder yields no
    // applications and so no menu.
    if (!url_.isLocalFile() || !ns::RegularFile::isRegular(path()))
        return {};
    return Desktop::current().applicationsForFile(path());
}

bool DocumentInteraction::canPreview() const
{
    return url_.isLocalFile() && WebView::canShowMIMEType(ns::UniformType::preferredMimeTypeForFileName(path()));
}

bool DocumentInteraction::presentOpenInMenuFromRect(const QRectF&, View* view, bool animated)
{
    const QList<DesktopApplication> offered = applications();
    Window* window = view ? view->window() : Window::keyWindow();
    ViewController* presenter = window ? window->topPresentedViewController() : nullptr;
    // One menu at a time: while menu_ is set, another request returns false before anything is
    // made.
    if (offered.isEmpty() || !presenter || menu_)
        return false;
    auto* menu = new ChoiceSheet(name());
    const QPointer<DocumentInteraction> self(this);
    // Each choice and the cancel action call this first, so menu_ is cleared and the delegate is
    // told before the choice's own work.
    auto dismissed = [self] {
        if (!self)
            return;
        self->menu_ = nullptr;
        if (self->delegate_)
            self->delegate_->documentInteractionDidDismissOpenInMenu(*self);
    };
    for (const DesktopApplication& application : offered) {
        menu->addChoice(QStringLiteral("Open with %1").arg(application.name), [self, dismissed, application] {
            dismissed();
            if (self)
                self->sendToApplication(application);
        });
    }
    // Preview is offered only when the delegate would present it, the same check
    // presentPreviewAnimated() makes.
    if (canPreview() && delegate_ && delegate_->documentInteractionViewControllerForPreview(*this)) {
        menu->addChoice(QStringLiteral("Preview"), [self, dismissed] {
            dismissed();
            if (self)
                self->presentPreviewAnimated(true);
        });
    }
    menu->setCancelAction(dismissed);
    menu_ = menu;
    presenter->presentViewController(menu, animated);
    return true;
}

void DocumentInteraction::dismissMenuAnimated(bool animated)
{
    if (menu_)
        menu_->dismissViewControllerAnimated(animated);
}

void DocumentInteraction::sendToApplication(const DesktopApplication& application)
{
    if (delegate_)
        delegate_->documentInteractionWillBeginSendingToApplication(*this, application.id);
    // The application gets a copy from OutgoingCopy, not the file itself. When no copy is made,
    // nothing is opened, but the delegate still hears that sending ended.
    const QString copy = OutgoingCopy::make(path());
    if (!copy.isEmpty())
        Desktop::current().openFileWithApplication(application.id, copy);
    if (delegate_)
        delegate_->documentInteractionDidEndSendingToApplication(*this, application.id);
}

bool DocumentInteraction::presentPreviewAnimated(bool animated)
{
    ViewController* presenter = delegate_ ? delegate_->documentInteractionViewControllerForPreview(*this) : nullptr;
    // A presenter already showing a controller refuses a second preview.
    if (!presenter || presenter->presentedViewController() || !canPreview())
        return false;
    const QPointer<DocumentInteraction> self(this);
    auto* preview = new DocumentPreviewController(url_, [self] {
        if (self && self->delegate_)
            self->delegate_->documentInteractionDidEndPreview(*self);
    });
    auto* navigation = new NavigationController(preview);
    preview_ = navigation;
    presenter->presentViewController(navigation, animated);
    return true;
}

void DocumentInteraction::dismissPreviewAnimated(bool animated)
{
    if (preview_)
        preview_->dismissViewControllerAnimated(animated);
}

} // namespace ui
