/*
 * Shows the open-in menu for one file through a single interaction controller that the object
 * makes on first use and then reuses with each new URL. It also sorts incoming URL text into kinds
 * by its scheme, using the maker's lists read from the app settings. A delegate passed in, or
 * taken from the parent, counts only when the controller is first made. The delegate set with the
 * parent is applied on every call of the one-argument form.
 */
#include "kit/ORVAOpenIn.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/ViewController.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Each element's text. A value that is not an array gives an empty list, and an element that is
// not a string gives an empty string.
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

ORVAOpenIn::ORVAOpenIn(QObject* parent) : QObject(parent) {}

ORVAOpenIn::~ORVAOpenIn()
{
    // The controller is a child of this object and is deleted after this body runs, so a menu
    // still shown is dismissed first.
    if (interaction_)
        interaction_->dismissMenuAnimated(true);
}

void ORVAOpenIn::SetmyParentViewController(ui::ViewController* parent, ui::DocumentInteractionDelegate* delegate)
{
    parent_ = parent;
    delegate_ = delegate;
}

void ORVAOpenIn::SetmyParentViewController(ui::ViewController* parent)
{
    parent_ = parent;
}

ui::DocumentInteraction* ORVAOpenIn::interactionFor(const QUrl& url, ui::DocumentInteractionDelegate* delegate)
{
    // A later call only points the existing controller at the new URL; the delegate argument is
    // then ignored.
    if (interaction_) {
        interaction_->setUrl(url);
        return interaction_;
    }
    interaction_ = new ui::DocumentInteraction(url, this);
    if (delegate)
        interaction_->setDelegate(delegate);
    return interaction_;
}

bool ORVAOpenIn::presentMenu()
{
    // Needs interaction_ to be set, which interactionFor makes sure of; with no parent the menu
    // gets no view.
    return interaction_->presentOpenInMenuFromRect(viewRect_, parent_ ? parent_->view() : nullptr, true);
}

bool ORVAOpenIn::SelectAppToOpenFile(const QUrl& url)
{
    // The parent serves as delegate only if it implements the delegate interface; otherwise
    // dynamic_cast gives null and the new controller has none.
    interactionFor(url, dynamic_cast<ui::DocumentInteractionDelegate*>(parent_.data()));
    // Applied after, so the delegate set with the parent wins over the parent on every call, even
    // for a reused controller.
    if (delegate_)
        interaction_->setDelegate(delegate_);
    return presentMenu();
}

bool ORVAOpenIn::SelectAppToOpenFile(const QUrl& url, ui::DocumentInteractionDelegate* delegate)
{
    interactionFor(url, delegate);
    return presentMenu();
}

QString ORVAOpenIn::getAppID()
{
    const QJsonObject addresses = ns::AppSettings::valueForKey(QStringLiteral("makersAppStoreAddresses")).toObject();
    const QString address = addresses.value(ns::Bundle::bundleIdentifier()).toString();
    if (address.isEmpty())
        return QStringLiteral("Please set app type?");
    NSLOG(address);
    // For an address ending in "/id123456?mt=8" the id is the text between "/id" and "?mt=8", here
    // "123456"; without either mark the result is empty.
    const QLatin1String idMark("/id");
    const qsizetype start = address.indexOf(idMark);
    if (start < 0)
        return QString();
    const qsizetype idStart = start + idMark.size();
    const qsizetype end = address.indexOf(QLatin1String("?mt=8"), idStart);
    return end < 0 ? QString() : address.mid(idStart, end - idStart);
}

QStringList ORVAOpenIn::makersHandOverSchemes()
{
    return texts(ns::AppSettings::valueForKey(QStringLiteral("makersHandOverSchemes")));
}

QStringList ORVAOpenIn::cloudStorageKeys()
{
    return texts(ns::AppSettings::valueForKey(QStringLiteral("cloudStorageAppKeys")));
}

int ORVAOpenIn::assertOpenInType(const QString& absoluteString)
{
    const qsizetype end = absoluteString.indexOf(QLatin1String("://"));
    if (end < 0)
        return Other;
    const QString scheme = absoluteString.left(end);
    if (scheme == QLatin1String("file"))
        return File;
    // A cloud-storage callback scheme is "db-" followed by one of the keys.
    for (const QString& key : cloudStorageKeys()) {
        if (scheme == QStringLiteral("db-") + key)
            return CloudStorageCallback;
    }
    return makersHandOverSchemes().contains(scheme) ? MakersHandOver : Other;
}
