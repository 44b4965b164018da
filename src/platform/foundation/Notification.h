#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace ns {

// One notification: its name, the object it is about (nil when none) and its payload.
// The object is an identity for the observers' filters; it is not owned.
class Notification {
public:
    Notification(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

    QString name() const;
    QObject* object() const;
    QVariantMap userInfo() const;

private:
    QString name_;
    QObject* object_;
    QVariantMap userInfo_;
};

} // namespace ns
