/*
 * Checks AppSettings: values looked up by key from the bundle, changes made with setValue that
 * hold until set to undefined, and overlayAt, which reads a JSON object from a path and writes a
 * refusal text when it will not read it. Each overlay case makes something at a path in a fresh
 * folder, says whether it must be read, and names the words the refusal must contain.
 */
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
    // appServicesHost is set in the bundle; an unknown key gives an empty string.
    EXPECT_FALSE(AppSettings::stringForKey(QStringLiteral("appServicesHost")).isEmpty());
    EXPECT_TRUE(AppSettings::stringForKey(QStringLiteral("No such setting")).isEmpty());
}

TEST(AppSettings, AChangeHoldsUntilDropped)
{
    const QString key = QStringLiteral("appServicesHost");
    const QString bundled = AppSettings::stringForKey(key);
    AppSettings::setValue(key, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(AppSettings::stringForKey(key), QStringLiteral("127.0.0.1"));
    // An undefined value drops the change and brings back the bundled value.
    AppSettings::setValue(key, QJsonValue(QJsonValue::Undefined));
    EXPECT_EQ(AppSettings::stringForKey(key), bundled);
}

// What $QUILMET_SETTINGS may name: only a small regular file is read, also through a
// link (the file is the user's, outside the home); nothing else may hang the start or
// grow it, and the check that failed is told.
struct OverlayCase {
    const char* what;
    // Builds the thing under the given folder and returns the path handed to overlayAt.
    QString (*make)(const QString& folder);
    bool read;
    const char* told;  // in the refusal, when not read
};

// A failed write is reported, but the path is still returned so that the case runs on.
QString writtenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString linkTo(const QString& target, const QString& link)
{
    if (!QFile::link(target, link))
        ADD_FAILURE() << "cannot link " << link.toStdString();
    return link;
}

QString fifoAt(const QString& path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

const OverlayCase overlayCases[] = {
    {"a small file", [](const QString& folder) { return writtenFile(folder + QStringLiteral("/s.json"), R"({"k": "v"})"); }, true, ""},
    {"a link to a small file", [](const QString& folder) {
         return linkTo(writtenFile(folder + QStringLiteral("/t.json"), R"({"k": "v"})"), folder + QStringLiteral("/l.json"));
     }, true, ""},
    {"a FIFO", [](const QString& folder) { return fifoAt(folder + QStringLiteral("/fifo.json")); }, false, "a FIFO"},
    {"a link to a FIFO", [](const QString& folder) {
         return linkTo(fifoAt(folder + QStringLiteral("/fifo2.json")), folder + QStringLiteral("/lf.json"));
     }, false, "a FIFO"},
    {"a dangling link", [](const QString& folder) {
         // The link points at a name that is never created.
         return linkTo(folder + QStringLiteral("/nothing.json"), folder + QStringLiteral("/ld.json"));
     }, false, "cannot be opened"},
    {"an endless device", [](const QString&) { return QStringLiteral("/dev/zero"); }, false, "a device"},
    {"a folder", [](const QString& folder) { return folder; }, false, "a folder"},
    {"a file over 1 MiB", [](const QString& folder) {
         QByteArray bytes = R"({"k": ")";
         // The value alone is maximumOverlaySize bytes, and the 9 bytes of JSON around it push the
         // file past the limit.
         bytes += QByteArray(AppSettings::maximumOverlaySize, 'v') + "\"}";
         return writtenFile(folder + QStringLiteral("/big.json"), bytes);
     }, false, "more than 1048576 bytes"},
};

TEST(AppSettings, TheOverlayIsReadOnlyFromASmallRegularFile)
{
    QTemporaryDir folder(ns::Container::home() + QStringLiteral("/settingsXXXXXX"));
    for (const OverlayCase& overlay : overlayCases) {
        SCOPED_TRACE(overlay.what);
        QString refusal;
        const QJsonObject read = AppSettings::overlayAt(overlay.make(folder.path()), &refusal);
        // A case counts as read when the key k comes back as "v".
        EXPECT_EQ(read.value(QStringLiteral("k")).toString() == QStringLiteral("v"), overlay.read);
        // The told text of a read case is empty, which every refusal contains, so for those cases
        // the next check demands an empty refusal.
        EXPECT_TRUE(refusal.contains(QLatin1String(overlay.told))) << refusal.toStdString();
        EXPECT_EQ(refusal.isEmpty(), overlay.read) << refusal.toStdString();
    }
}

} // namespace
