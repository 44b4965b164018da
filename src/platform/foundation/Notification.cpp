/*
 * Holds a notification's name, the object it is about and its payload, each handed back exactly as
 * given; the object is never dereferenced here.
 */
#include "platform/foundation/Notification.h"

namespace ns {

Notification::Notification(const QString& name, QObject* object, const QVariantMap& userInfo)
    : name_(name)
    , object_(object)
    , userInfo_(userInfo)
{
}

QString Notification::name() const
{
    return name_;
}

QObject* Notification::object() const
{
    return object_;
}

QVariantMap Notification::userInfo() const
{
    return userInfo_;
}

} // namespace ns
