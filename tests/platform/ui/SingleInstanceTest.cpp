#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/SingleInstance.h"

#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ui::SingleInstance;

// The second instance waits for the running one's answer, so it hands over from a thread
// of its own while the running one's events go on here.
std::optional<QStringList> handOverFromAnotherStart(const QString& home, const QStringList& files)
{
    auto answer = std::async(std::launch::async, [home, files] { return SingleInstance(home).handOver(files); });
    ns::MainThread::waitUntil([&answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                              60000);
    return answer.get();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    const QString home = ns::Container::home();
    SingleInstance running{home};
    std::optional<QStringList> received;
    QStringList refusals;

    void SetUp() override
    {
        ASSERT_TRUE(running.listen([this](const QStringList& files) {
            received = files;
            return refusals;
        }));
    }
};

TEST_F(SingleInstanceTest, SecondInstanceHandsItsFilesToTheRunningOne)
{
    const QString notUtf8 = ns::PathString::fromFileSystemPath(QByteArray("/tmp/caf\xe9 \xff.txt"));
    const std::optional<QStringList> answer =
        handOverFromAnotherStart(home, {QStringLiteral("notes.txt"), QStringLiteral("/tmp/a b\nc.txt"), notUtf8});
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->isEmpty()) << "nothing was refused";
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, (QStringList{QDir::current().absoluteFilePath(QStringLiteral("notes.txt")),
                                      QStringLiteral("/tmp/a b\nc.txt"), notUtf8}));
}

TEST_F(SingleInstanceTest, SecondInstanceWithoutFilesAsksTheRunningOneToComeForward)
{
    EXPECT_TRUE(handOverFromAnotherStart(home, {}).has_value());
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->isEmpty());
}

TEST_F(SingleInstanceTest, TheRunningInstancesRefusalsGoBackToTheSecondStart)
{
    refusals = {QStringLiteral("cannot open \"/a folder\": it is a folder, not a file"), QStringLiteral("two\nlines")};
    const std::optional<QStringList> answer = handOverFromAnotherStart(home, {QStringLiteral("/a folder")});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (QStringList{refusals.first(), QStringLiteral("two lines")}));
}

TEST_F(SingleInstanceTest, ASecondInstanceOfTheHomeNeitherListensNorTakesTheSocket)
{
    SingleInstance second(home);
    EXPECT_FALSE(second.claim()) << "the running instance holds the home's lock";
    EXPECT_FALSE(second.listen([](const QStringList&) { return QStringList(); }));
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(handOverFromAnotherStart(home, {QStringLiteral("/x.txt")}).has_value()) << "its socket is still there";
    EXPECT_EQ(received, QStringList{QStringLiteral("/x.txt")});
}

TEST_F(SingleInstanceTest, AMessageLongerThanTheBoundIsDroppedUnread)
{
    QLocalSocket flood;
    flood.connectToServer(SingleInstance::serverName(home));
    ASSERT_TRUE(flood.waitForConnected(5000));
    flood.write(QByteArray(SingleInstance::maximumMessageSize + 4096, 'a'));
    EXPECT_TRUE(ns::MainThread::waitUntil([&flood] {
        flood.waitForBytesWritten(10);
        return flood.state() == QLocalSocket::UnconnectedState;
    })) << "the running instance hangs up";
    EXPECT_FALSE(received.has_value());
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

// Without a runtime folder the sockets go to a temporary folder, here one of the test's own.
class SocketFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    }
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        if (!savedRuntime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    QString folder() const { return temporary.filePath(QStringLiteral("quilmet-%1").arg(::getuid())); }

    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir temporary{ns::Container::temporaryPath() + QStringLiteral("/socketsXXXXXX")};
    const QString home = ns::Container::home();
};


TEST_F(SocketFolderTest, IsMadeForTheUserAloneInTheTemporaryFolder)
{
    SingleInstance running(home);
    ASSERT_TRUE(running.isUsable()) << running.error().toStdString();
    EXPECT_TRUE(QFileInfo(folder()).isDir() && !QFileInfo(folder()).isSymLink());
    EXPECT_EQ(permissionsOf(folder()), mode_t(0700));
    EXPECT_EQ(QFileInfo(SingleInstance::serverName(home)).absolutePath(), folder());
    std::optional<QStringList> received;
    ASSERT_TRUE(running.listen([&received](const QStringList& files) {
        received = files;
        return QStringList();
    }));
    EXPECT_TRUE(handOverFromAnotherStart(home, {QStringLiteral("/a.txt")}).has_value());
    EXPECT_EQ(received, QStringList{QStringLiteral("/a.txt")});
}

// What may wait at <tmp>/quilmet-<uid> instead of the user's own private folder.
struct UnsafeFolder {
    const char* what;
    void (*make)(const QString& folder, const QString& elsewhere);
};

const UnsafeFolder unsafeFolders[] = {
    {"a link to a private folder", [](const QString& folder, const QString& elsewhere) {
         ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
         ASSERT_TRUE(QFile::link(elsewhere, folder));
     }},
    {"a folder open to others", [](const QString& folder, const QString&) {
         ASSERT_TRUE(QDir().mkdir(folder));
         ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
     }},
    {"another user's folder", [](const QString& folder, const QString&) {
         ASSERT_TRUE(QDir().mkdir(folder));
         ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
         ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::getuid() + 1, ::getgid()), 0);
     }},
    {"a file", [](const QString& folder, const QString&) {
         QFile file(folder);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
     }},
};

TEST_F(SocketFolderTest, AFolderThatIsNotTheUsersAloneIsRefusedWithAReason)
{
    for (const UnsafeFolder& unsafe : unsafeFolders) {
        SCOPED_TRACE(unsafe.what);
        QTemporaryDir temporaryOfItsOwn{temporary.filePath(QStringLiteral("caseXXXXXX"))};
        qputenv("TMPDIR", QFile::encodeName(temporaryOfItsOwn.path()));
        const QString folder = temporaryOfItsOwn.filePath(QStringLiteral("quilmet-%1").arg(::getuid()));
        QTemporaryDir elsewhere{temporary.filePath(QStringLiteral("elsewhereXXXXXX"))};
        unsafe.make(folder, elsewhere.path());
        SingleInstance instance(home);
        EXPECT_FALSE(instance.isUsable());
        EXPECT_TRUE(instance.error().contains(folder)) << instance.error().toStdString();
        EXPECT_FALSE(instance.listen({}));
        EXPECT_FALSE(instance.handOver({QStringLiteral("/a.txt")}));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "no socket appears through the link";
    }
}

TEST_F(SocketFolderTest, FilesAreNeverHandedToAnotherUsersSocket)
{
    const QString name = SingleInstance::serverName(home);
    ASSERT_FALSE(name.isEmpty());
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(name));
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), ::getuid() + 1, ::getgid()), 0);
    EXPECT_FALSE(SingleInstance(home).handOver({QStringLiteral("/secret.txt")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(stranger.hasPendingConnections());
}

} // namespace
