#include "platform/foundation/Container.h"
#include "platform/ui/DesktopApplications.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using ui::DesktopApplications;

// A user's and a system's XDG folders inside the temporary home.
class DesktopApplicationsTest : public ::testing::Test {
protected:
    QTemporaryDir root{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("xdg-XXXXXX"))};
    QString userConfig = root.filePath(QStringLiteral("config"));
    QString userData = root.filePath(QStringLiteral("local/share"));
    QString systemData = root.filePath(QStringLiteral("usr/share"));
    DesktopApplications applications{{userConfig}, {userData, systemData}};

    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void install(const QString& dataFolder, const QString& entry)
    {
        write(QDir(dataFolder).filePath(QStringLiteral("applications/") + entry), "[Desktop Entry]\nType=Application\n");
    }
};

TEST_F(DesktopApplicationsTest, UsersChoiceComesBeforeTheSystemsAndMustBeInstalled)
{
    install(systemData, QStringLiteral("org.example.Reader.desktop"));
    install(systemData, QStringLiteral("org.example.Viewer.desktop"));
    write(QDir(systemData).filePath(QStringLiteral("applications/mimeapps.list")),
          "[Default Applications]\napplication/pdf=org.example.Reader.desktop\n");
    EXPECT_EQ(applications.defaultFor(QStringLiteral("application/pdf")), QStringLiteral("org.example.Reader.desktop"));
    write(QDir(userConfig).filePath(QStringLiteral("mimeapps.list")),
          "[Added Associations]\napplication/pdf=org.example.Other.desktop\n"
          "[Default Applications]\napplication/pdf=org.example.Gone.desktop;org.example.Viewer.desktop;\n");
    EXPECT_EQ(applications.defaultFor(QStringLiteral("application/pdf")), QStringLiteral("org.example.Viewer.desktop"))
        << "an entry that is not installed is passed over";
}

TEST_F(DesktopApplicationsTest, AnyApplicationForTheTypeWhenNoneIsTheDefault)
{
    install(userData, QStringLiteral("org.example.Editor.desktop"));
    write(QDir(systemData).filePath(QStringLiteral("applications/mimeinfo.cache")),
          "[MIME Cache]\ntext/plain=org.example.Editor.desktop;\n");
    EXPECT_EQ(applications.defaultFor(QStringLiteral("text/plain")), QStringLiteral("org.example.Editor.desktop"));
    EXPECT_TRUE(applications.defaultFor(QStringLiteral("audio/mpeg")).isEmpty());
    EXPECT_TRUE(applications.defaultFor(QString()).isEmpty());
}

TEST_F(DesktopApplicationsTest, EntriesNamingOtherPlacesAreRefused)
{
    install(systemData, QStringLiteral("viewer.desktop"));
    write(QDir(userConfig).filePath(QStringLiteral("mimeapps.list")),
          "[Default Applications]\nimage/png=../applications/viewer.desktop\n");
    EXPECT_TRUE(applications.defaultFor(QStringLiteral("image/png")).isEmpty());
}

} // namespace
