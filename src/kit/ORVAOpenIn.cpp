#include "kit/ORVAOpenIn.h"

#include "platform/foundation/AppSettings.h"
#include "platform/ui/DocumentInteraction.h"
#include "platform/ui/ViewController.h"

#include <QJsonArray>

namespace {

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
    if (interaction_)
        interaction_->dismissMenuAnimated(true);
}

void ORVAOpenIn::SetmyParentViewController(ui::ViewController* parent, ui::DocumentInteractionDelegate* delegate)
{
    parent_ = parent;
    delegate_ = delegate;
}

bool ORVAOpenIn::SelectAppToOpenFile(const QUrl& url)
{
    if (!interaction_)
        interaction_ = new ui::DocumentInteraction(url, this);
    else
        interaction_->setUrl(url);
    if (delegate_)
        interaction_->setDelegate(delegate_);
    return interaction_->presentOpenInMenuFromRect(viewRect_, parent_ ? parent_->view() : nullptr, true);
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
    for (const QString& key : cloudStorageKeys()) {
        if (scheme == QStringLiteral("db-") + key)
            return CloudStorageCallback;
    }
    return makersHandOverSchemes().contains(scheme) ? MakersHandOver : Other;
}
