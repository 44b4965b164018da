#include "platform/foundation/AppSettings.h"

#include "platform/foundation/Container.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using ns::AppSettings;

TEST(AppSettings, TheBundleNamesTheAppServicesHost)
{
    EXPECT_FALSE(AppSettings::stringForKey(QStringLiteral("appServicesHost")).isEmpty());
    EXPECT_TRUE(AppSettings::stringForKey(QStringLiteral("No such setting")).isEmpty());
}

TEST(AppSettings, AChangeHoldsUntilDropped)
{
    const QString key = QStringLiteral("appServicesHost");
    const QString bundled = AppSettings::stringForKey(key);
    AppSettings::setValue(key, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(AppSettings::stringForKey(key), QStringLiteral("127.0.0.1"));
    AppSettings::setValue(key, QJsonValue(QJsonValue::Undefined));
    EXPECT_EQ(AppSettings::stringForKey(key), bundled);
}

// What $QUILMET_SETTINGS may name: only a small regular file is read; nothing else may
// hang the start or grow it.
struct OverlayCase {
    const char* what;
    QString (*make)(const QString& folder);
    bool read;
};

QString writtenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

const OverlayCase overlayCases[] = {
    {"a small file", [](const QString& folder) { return writtenFile(folder + QStringLiteral("/s.json"), R"({"k": "v"})"); }, true},
    {"a FIFO", [](const QString& folder) {
         const QString path = folder + QStringLiteral("/fifo.json");
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     }, false},
    {"an endless device", [](const QString&) { return QStringLiteral("/dev/zero"); }, false},
    {"a folder", [](const QString& folder) { return folder; }, false},
    {"a file over 1 MiB", [](const QString& folder) {
         QByteArray bytes = R"({"k": ")";
         bytes += QByteArray(AppSettings::maximumOverlaySize, 'v') + "\"}";
         return writtenFile(folder + QStringLiteral("/big.json"), bytes);
     }, false},
};

TEST(AppSettings, TheOverlayIsReadOnlyFromASmallRegularFile)
{
    QTemporaryDir folder(ns::Container::home() + QStringLiteral("/settingsXXXXXX"));
    for (const OverlayCase& overlay : overlayCases) {
        SCOPED_TRACE(overlay.what);
        const QJsonObject read = AppSettings::overlayAt(overlay.make(folder.path()));
        EXPECT_EQ(read.value(QStringLiteral("k")).toString() == QStringLiteral("v"), overlay.read);
    }
}

} // namespace
