#pragma once

#include <QMutex>
#include <QString>

#include <map>
#include <memory>

namespace ns {

// The one instance of T over a file, made on first use. A process whose home changes (the
// tests give each case a home of its own) gets the instance of the new home's file; the
// earlier ones stay alive for whoever still holds them.
template <typename T>
T& sharedPerPath(const QString& filePath)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<T>> instances;
    QMutexLocker lock(&mutex);
    std::unique_ptr<T>& instance = instances[filePath];
    if (!instance)
        instance = std::make_unique<T>(filePath);
    return *instance;
}

} // namespace ns
