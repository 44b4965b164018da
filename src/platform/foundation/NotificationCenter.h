#pragma once

#include "platform/foundation/Notification.h"

#include <QList>
#include <QMutex>

#include <functional>
#include <memory>

namespace ns {

// Delivers notifications by name to the observers registered for them. Delivery is
// synchronous on the posting thread, in order of registration. An observer may add or
// remove observers, itself included, while a notification is delivered: one removed
// meanwhile gets no more, one added meanwhile waits for the next post. Registration is
// thread-safe; a callback runs on whichever thread posts.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // The observer is the identity that removeObserver takes. A null name observes
    // every name; a nil object observes notifications about any object, else only
    // those about that object. An observer that is a QObject is also forgotten once
    // it is destroyed; its removal must then be asked with the same QObject pointer.
    void addObserver(const void* observer, const QString& name, const QObject* object, Callback callback);
    void addObserver(const QObject* observer, const QString& name, const QObject* object, Callback callback);

    void removeObserver(const void* observer);
    void removeObserver(const QObject* observer);
    void removeObserver(const void* observer, const QString& name);
    void removeObserver(const QObject* observer, const QString& name);

    void postNotificationName(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});
    void postNotification(const Notification& notification);

private:
    struct Registration;

    // `lifetime`, when given, is the QObject whose destruction ends the registration.
    void add(const void* observer, const QString& name, const QObject* object, Callback callback,
             const QObject* lifetime);
    void remove(const void* observer, const QString* name);
    QList<std::shared_ptr<Registration>> observersOf(const Notification& notification);

    QMutex mutex_;
    QList<std::shared_ptr<Registration>> registrations_;
};

} // namespace ns
