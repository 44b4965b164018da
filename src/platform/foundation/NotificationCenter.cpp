/*
 * Keeps a list of shared registrations under a mutex and delivers each posted notification to the
 * matching ones on the posting thread. A post first prunes gone registrations and copies the
 * matching ones under the lock, then calls them without it, so a callback may add or remove
 * observers without deadlocking. Removal drops a registration from the list and also flags it, and
 * delivery tests that flag before each call. Registrations made with a QObject observer also end
 * once a QPointer to it turns null.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <atomic>

namespace ns {

// Shared so that a delivery's copy outlives its removal from the list; `removed` is atomic because
// remove sets it under the lock while a posting thread reads it without the lock.
struct NotificationCenter::Registration {
    const void* observer = nullptr;
    QString name;
    const QObject* object = nullptr;
    Callback callback;
    bool watchesLifetime = false;
    QPointer<const QObject> alive;
    std::atomic<bool> removed{false};

    // A registration made with a plain pointer never watches a lifetime, so only removal ends it.
    bool isGone() const { return removed || (watchesLifetime && alive.isNull()); }

    bool matches(const Notification& notification) const
    {
        // A null name matches every name, but an empty non-null name matches only an empty one; a
        // null object matches any object. For example, name "A" with a null object matches ("A",
        // any object) and nothing named "B".
        return (name.isNull() || name == notification.name()) && (!object || object == notification.object());
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const QString& name, const QObject* object,
                                     Callback callback)
{
    add(observer, name, object, std::move(callback), nullptr);
}

void NotificationCenter::addObserver(const QObject* observer, const QString& name, const QObject* object,
                                     Callback callback)
{
    // The observer is also the lifetime watched, so its destruction ends the registration with no
    // removeObserver call.
    add(observer, name, object, std::move(callback), observer);
}

void NotificationCenter::removeObserver(const void* observer)
{
    remove(observer, nullptr);
}

void NotificationCenter::removeObserver(const QObject* observer)
{
    remove(observer, nullptr);
}

void NotificationCenter::removeObserver(const void* observer, const QString& name)
{
    remove(observer, &name);
}

void NotificationCenter::removeObserver(const QObject* observer, const QString& name)
{
    remove(observer, &name);
}

void NotificationCenter::postNotificationName(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    postNotification(Notification(name, object, userInfo));
}

void NotificationCenter::postNotification(const Notification& notification)
{
    // Iterates over the copy from observersOf, so a callback that adds an observer does not see it
    // until the next post.
    for (const std::shared_ptr<Registration>& registration : observersOf(notification)) {
        if (!registration->isGone())
            registration->callback(notification);
    }
}

void NotificationCenter::add(const void* observer, const QString& name, const QObject* object, Callback callback,
                             const QObject* lifetime)
{
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = name;
    registration->object = object;
    registration->callback = std::move(callback);
    registration->watchesLifetime = lifetime != nullptr;
    registration->alive = lifetime;
    QMutexLocker lock(&mutex_);
    registrations_.append(std::move(registration));
}

// A removed registration is flagged as well as dropped, so that a delivery already
// under way skips it.
void NotificationCenter::remove(const void* observer, const QString* name)
{
    QMutexLocker lock(&mutex_);
    registrations_.removeIf([&](const std::shared_ptr<Registration>& registration) {
        const bool hit = registration->observer == observer && (!name || registration->name == *name);
        if (hit)
            registration->removed = true;
        return hit;
    });
}

// The matching registrations, taken under the lock so that callbacks run without it.
QList<std::shared_ptr<NotificationCenter::Registration>> NotificationCenter::observersOf(const Notification& notification)
{
    QMutexLocker lock(&mutex_);
    // Apart from remove, this is the only place the list shrinks, so registrations of destroyed
    // QObjects stay listed until the next post.
    registrations_.removeIf([](const std::shared_ptr<Registration>& registration) { return registration->isGone(); });
    QList<std::shared_ptr<Registration>> matching;
    for (const std::shared_ptr<Registration>& registration : registrations_) {
        if (registration->matches(notification))
            matching.append(registration);
    }
    return matching;
}

} // namespace ns
