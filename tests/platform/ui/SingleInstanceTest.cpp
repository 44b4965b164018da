#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

using ui::SingleInstance;

class SingleInstanceTest : public ::testing::Test {
protected:
    const QString home = ns::Container::home();
    SingleInstance running{home};
    std::optional<QStringList> received;

    void SetUp() override
    {
        ASSERT_TRUE(running.listen([this](const QStringList& files) { received = files; }));
    }

    bool waitForFiles()
    {
        return ns::MainThread::waitUntil([this] { return received.has_value(); });
    }
};

TEST_F(SingleInstanceTest, SecondInstanceHandsItsFilesToTheRunningOne)
{
    const SingleInstance second(home);
    EXPECT_TRUE(second.handOver({QStringLiteral("notes.txt"), QStringLiteral("/tmp/a b\nc.txt")}));
    ASSERT_TRUE(waitForFiles());
    EXPECT_EQ(*received, (QStringList{QDir::current().absoluteFilePath(QStringLiteral("notes.txt")),
                                      QStringLiteral("/tmp/a b\nc.txt")}));
}

TEST_F(SingleInstanceTest, SecondInstanceWithoutFilesAsksTheRunningOneToComeForward)
{
    EXPECT_TRUE(SingleInstance(home).handOver({}));
    ASSERT_TRUE(waitForFiles());
    EXPECT_TRUE(received->isEmpty());
}

TEST_F(SingleInstanceTest, AnotherHomeHasNoRunningInstance)
{
    EXPECT_FALSE(SingleInstance(home + QStringLiteral("/elsewhere")).handOver({QStringLiteral("x")}));
}

TEST(SingleInstanceName, IsNamedAfterTheHomeOutsideItAndOnlyForTheUser)
{
    const QString home = ns::Container::home();
    const QString name = SingleInstance::serverName(home);
    EXPECT_EQ(name, SingleInstance::serverName(home + QStringLiteral("/")));
    EXPECT_NE(name, SingleInstance::serverName(home + QStringLiteral("-other")));
    EXPECT_FALSE(name.startsWith(ns::Container::temporaryPath()));
    EXPECT_FALSE(name.startsWith(home));
    SingleInstance instance(home + QStringLiteral("-private"));
    ASSERT_TRUE(instance.listen({}));
    const QFileInfo socket(SingleInstance::serverName(home + QStringLiteral("-private")));
    ASSERT_TRUE(socket.exists());
    EXPECT_FALSE(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

TEST(SingleInstanceName, StaleSocketLeftByACrashIsReplaced)
{
    const QString home = ns::Container::home() + QStringLiteral("-crashed");
    QFile stale(SingleInstance::serverName(home));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance instance(home);
    EXPECT_FALSE(instance.handOver({}));
    EXPECT_TRUE(instance.listen({}));
    EXPECT_TRUE(instance.isListening());
}

} // namespace
