/*
 * Checks SingleInstance. One instance per home folder takes a lock in the home's Library and
 * listens on a local socket. Later starts hand their file list to it and get back its refusals.
 * The fixture's instance listens in SetUp with a handler that records the files and returns the
 * test's refusals. handOverFromAnotherStart plays a later start on a worker thread while this
 * thread keeps processing events, so the listening instance can answer. Further groups check what
 * may stand where the lock goes, the socket's name and folder, and HandOverMessage, which splits
 * file lists into messages under a byte bound and caps answers.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/HandOverConnection.h"
#include "platform/ui/HandOverMessage.h"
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

using ui::HandOverMessage;
using ui::SingleInstance;
using Claim = SingleInstance::Claim;
using Outcome = SingleInstance::HandOver::Outcome;

// The second instance waits for the running one's answer, so it hands over from a thread
// of its own while the running one's events go on here.
SingleInstance::HandOver handOverFromAnotherStart(const QString& home, const QStringList& files)
{
    // home and files are copied into the task, and the second SingleInstance is built on the
    // worker thread.
    auto answer = std::async(std::launch::async, [home, files] { return SingleInstance(home).handOver(files); });
    // wait_for(0) only polls, while waitUntil keeps this thread's events running for up to 60000
    // ms. Calling get() before the result is ready would block the loop the running instance
    // answers from.
    ns::MainThread::waitUntil([&answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                              60000);
    return answer.get();
}

// A folder as the app leaves a home: with its Library/, where the lock is taken.
QString madeHome(const QString& path)
{
    // EXPECT rather than ASSERT because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/Library"))) << path.toStdString();
    return path;
}

// A private folder of the test's own, standing for another runtime folder.
QString privateFolder(const QTemporaryDir& place, const QString& name)
{
    const QString folder = place.filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    // Mode 0700 leaves the folder to its owner alone.
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    return folder;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    const QString home = ns::Container::home();
    SingleInstance running{home};
    std::optional<QStringList> received;
    QStringList allReceived;
    QStringList refusals;

    void SetUp() override
    {
        // Each batch replaces received and is appended to allReceived; the handler answers with
        // whatever refusals holds at the time of the call.
        ASSERT_TRUE(running.listen([this](const QStringList& files) {
            received = files;
            allReceived += files;
            return refusals;
        }));
    }
};

TEST_F(SingleInstanceTest, SecondInstanceHandsItsFilesToTheRunningOne)
{
    // A path built from bytes that are not valid UTF-8, to show such a name survives the trip
    // unchanged.
    const QString notUtf8 = ns::PathString::fromFileSystemPath(QByteArray("/tmp/caf\xe9 \xff.txt"));
    const SingleInstance::HandOver answer =
        handOverFromAnotherStart(home, {QStringLiteral("notes.txt"), QStringLiteral("/tmp/a b\nc.txt"), notUtf8});
    ASSERT_EQ(answer.outcome, Outcome::Answered);
    EXPECT_TRUE(answer.refusals.isEmpty()) << "nothing was refused";
    ASSERT_TRUE(received.has_value());
    // The relative name arrives made absolute against the current folder, and the newline inside a
    // name is kept.
    EXPECT_EQ(*received, (QStringList{QDir::current().absoluteFilePath(QStringLiteral("notes.txt")),
                                      QStringLiteral("/tmp/a b\nc.txt"), notUtf8}));
}

TEST_F(SingleInstanceTest, SecondInstanceWithoutFilesAsksTheRunningOneToComeForward)
{
    // An empty list still reaches the handler, as an empty list.
    EXPECT_EQ(handOverFromAnotherStart(home, {}).outcome, Outcome::Answered);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->isEmpty());
}

TEST_F(SingleInstanceTest, TheRunningInstancesRefusalsGoBackToTheSecondStart)
{
    refusals = {QStringLiteral("cannot open \"/a folder\": it is a folder, not a file"), QStringLiteral("two\nlines")};
    const SingleInstance::HandOver answer = handOverFromAnotherStart(home, {QStringLiteral("/a folder")});
    ASSERT_EQ(answer.outcome, Outcome::Answered);
    // A newline inside a refusal comes back as a space, e.g. "two\nlines" becomes "two lines".
    EXPECT_EQ(answer.refusals, (QStringList{refusals.first(), QStringLiteral("two lines")}));
}

TEST_F(SingleInstanceTest, ASecondInstanceOfTheHomeNeitherListensNorTakesTheSocket)
{
    SingleInstance second(home);
    // The home's lock is held, so the second instance can neither claim nor listen, and the
    // running instance keeps its socket.
    EXPECT_EQ(second.claim(), Claim::HeldByAnother) << "the running instance holds the home's lock";
    EXPECT_FALSE(second.listen([](const QStringList&) { return QStringList(); }));
    EXPECT_TRUE(running.isListening());
    EXPECT_EQ(handOverFromAnotherStart(home, {QStringLiteral("/x.txt")}).outcome, Outcome::Answered)
        << "its socket is still there";
    EXPECT_EQ(received, QStringList{QStringLiteral("/x.txt")});
}

// Another runtime folder (a desktop start beside a terminal one) or a link to the home
// leads to the same folder, so to the same lock and the same running instance.
TEST_F(SingleInstanceTest, EveryStartThatReachesTheHomeFolderMeetsTheRunningInstance)
{
    // The paths built here are all inside the home.
    QTemporaryDir place(home + QStringLiteral("/tmp/startsXXXXXX"));
    const QString link = place.filePath(QStringLiteral("link to the home"));
    ASSERT_TRUE(QFile::link(home, link));
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // A different private runtime folder must not lead a start to a different socket.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privateFolder(place, QStringLiteral("other runtime"))));
    // The home itself, a link to it, and a path through "..": each reaches the same folder.
    for (const QString& reached : {home, link, home + QStringLiteral("/Documents/..")}) {
        SCOPED_TRACE(reached.toStdString());
        SingleInstance another(reached);
        EXPECT_EQ(another.claim(), Claim::HeldByAnother);
        EXPECT_FALSE(another.listen({}));
        // Cleared so each pass checks its own delivery.
        received.reset();
        EXPECT_EQ(handOverFromAnotherStart(reached, {QStringLiteral("/y.txt")}).outcome, Outcome::Answered);
        EXPECT_EQ(received, QStringList{QStringLiteral("/y.txt")});
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST_F(SingleInstanceTest, AHandOverOfManyFilesGoesInMessagesUnderTheBound)
{
    QStringList files;
    // 1500 long paths, too many for one message.
    for (int i = 0; i < 1500; ++i)
        files.append(QStringLiteral("/tmp/a folder with a long name/and one below it/file number %1.txt").arg(i));
    // One refusal for each message, so the number of refusals returned counts the messages that
    // were answered.
    refusals = {QStringLiteral("one refusal a message")};
    const SingleInstance::HandOver answer = handOverFromAnotherStart(home, files);
    ASSERT_EQ(answer.outcome, Outcome::Answered);
    // allReceived is the concatenation of every batch, so equality proves each file arrived once
    // and in order.
    EXPECT_EQ(allReceived, files) << "every file, once, in order";
    EXPECT_GT(answer.refusals.size(), 1) << "each message was answered";
    EXPECT_EQ(answer.refusals.count(refusals.first()), answer.refusals.size());
}

TEST_F(SingleInstanceTest, AMessageLongerThanTheBoundIsDroppedUnread)
{
    QLocalSocket flood;
    // A raw socket writes more than maximumMessageSize bytes with no terminator; the running
    // instance must disconnect without calling the handler.
    flood.connectToServer(SingleInstance::serverName(home));
    ASSERT_TRUE(flood.waitForConnected(5000));
    flood.write(QByteArray(SingleInstance::maximumMessageSize + 4096, 'a'));
    EXPECT_TRUE(ns::MainThread::waitUntil([&flood] {
        // Waiting on the write keeps pushing data out while polling for the disconnect.
        flood.waitForBytesWritten(10);
        return flood.state() == QLocalSocket::UnconnectedState;
    })) << "the running instance hangs up";
    EXPECT_FALSE(received.has_value());
}

TEST_F(SingleInstanceTest, AMessageLongerThanTheBoundIsAnsweredWithWhatBecameOfIt)
{
    const QByteArray socket = ns::PathString::fileSystemPath(SingleInstance::serverName(home));
    // A complete message, ended by a blank line, whose second line alone is maximumMessageSize
    // bytes, so the whole message exceeds the bound.
    const QByteArray message = "file:///x\n" + QByteArray(SingleInstance::maximumMessageSize, 'a') + "\n\n";
    // The references stay valid because the future is waited on below, within this scope.
    auto sent = std::async(std::launch::async, [&socket, &message] { return ui::HandOverConnection::send(socket, message); });
    ns::MainThread::waitUntil([&sent] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000);
    const ui::HandOverConnection::Result answer = sent.get();
    ASSERT_EQ(answer.outcome, ui::HandOverConnection::Outcome::Answered);
    const QStringList told = HandOverMessage::decodeAnswer(answer.answer);
    ASSERT_EQ(told.size(), 1);
    // The answer is a single line saying the message was dropped.
    EXPECT_TRUE(told.first().contains(QStringLiteral("dropped"))) << told.first().toStdString();
    EXPECT_FALSE(received.has_value()) << "nothing of it was opened";
}

TEST_F(SingleInstanceTest, AnotherHomeHasNoRunningInstance)
{
    // A home with no listening instance gives NotReached.
    EXPECT_EQ(SingleInstance(madeHome(home + QStringLiteral("/elsewhere"))).handOver({QStringLiteral("x")}).outcome,
              Outcome::NotReached);
}

// A copy of a home holds the original's socket path: its files never go to the original.
TEST_F(SingleInstanceTest, ACopiedHomeDoesNotHandOverToTheOriginal)
{
    const QString copy = madeHome(home + QStringLiteral("/tmp/copy"));
    // The copied address file points at the original's socket, yet the copy must still not reach
    // it.
    ASSERT_TRUE(QFile::copy(SingleInstance::addressPath(home), SingleInstance::addressPath(copy)));
    EXPECT_EQ(SingleInstance(copy).handOver({QStringLiteral("/z.txt")}).outcome, Outcome::NotReached);
    EXPECT_FALSE(received.has_value());
}

// What may stand where the home's lock file goes: every start is refused at once, told why.
struct UnfitLock {
    // what labels the trace, told is text the error must contain, and make builds the unfit thing
    // at the lock's path.
    const char* what;
    const char* told;
    void (*make)(const QString& lock);
};

const UnfitLock unfitLocks[] = {
    {"a folder", "a folder", [](const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); }},
    {"a link to a file", "a symbolic link", [](const QString& lock) {
         QFile target(lock + QStringLiteral(".target"));
         ASSERT_TRUE(target.open(QIODevice::WriteOnly));
         ASSERT_TRUE(QFile::link(target.fileName(), lock));
     }},
    {"a dangling link", "a symbolic link", [](const QString& lock) { ASSERT_TRUE(QFile::link(lock + QStringLiteral(".gone"), lock)); }},
    {"a FIFO", "a FIFO", [](const QString& lock) { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); }},
};

TEST(SingleInstanceLock, ALockFileThatCanBeNoneIsRefusedAtOnceWithItsCause)
{
    for (const UnfitLock& unfit : unfitLocks) {
        SCOPED_TRACE(unfit.what);
        QTemporaryDir place(ns::Container::home() + QStringLiteral("/tmp/lockXXXXXX"));
        const QString home = madeHome(place.filePath(QStringLiteral("home")));
        // The unfit thing is made before the instance is built, so the first claim meets it.
        unfit.make(SingleInstance::lockPath(home));
        SingleInstance instance(home);
        EXPECT_EQ(instance.claim(), Claim::Refused);
        EXPECT_TRUE(instance.error().contains(QLatin1String(unfit.told))) << instance.error().toStdString();
        // The error names the lock's path as well as the cause.
        EXPECT_TRUE(instance.error().contains(SingleInstance::lockPath(home))) << instance.error().toStdString();
        EXPECT_FALSE(instance.listen({}));
    }
}

TEST(SingleInstanceLock, IsTakenInTheHomeAndLeftWhenTheInstanceEnds)
{
    const QString home = madeHome(ns::Container::home() + QStringLiteral("/tmp/ending"));
    {
        // The inner scope ends the first instance before next claims.
        SingleInstance first(home);
        ASSERT_TRUE(first.listen({}));
        // The lock is a regular file while it is held.
        EXPECT_TRUE(QFileInfo(SingleInstance::lockPath(home)).isFile());
        EXPECT_EQ(SingleInstance(home).claim(), Claim::HeldByAnother);
    }
    // Ending the instance removes the address file.
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::addressPath(home))) << "no path to a socket that has gone";
    SingleInstance next(home);
    EXPECT_EQ(next.claim(), Claim::Taken);
}

TEST(SingleInstanceName, IsNamedAfterTheHomeOutsideItAndOnlyForTheUser)
{
    const QString home = ns::Container::home();
    const QString name = SingleInstance::serverName(home);
    // A trailing slash gives the same name, and another home gives another name.
    EXPECT_EQ(name, SingleInstance::serverName(home + QStringLiteral("/")));
    EXPECT_NE(name, SingleInstance::serverName(madeHome(home + QStringLiteral("-other"))));
    EXPECT_FALSE(name.startsWith(ns::Container::temporaryPath()));
    EXPECT_FALSE(name.startsWith(home));
    SingleInstance instance(madeHome(home + QStringLiteral("-private")));
    ASSERT_TRUE(instance.listen({}));
    const QFileInfo socket(SingleInstance::serverName(home + QStringLiteral("-private")));
    ASSERT_TRUE(socket.exists());
    // The socket must give no read or write permission to group or others.
    EXPECT_FALSE(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

TEST(SingleInstanceName, StaleSocketLeftByACrashIsReplaced)
{
    const QString home = madeHome(ns::Container::home() + QStringLiteral("-crashed"));
    // A plain file at the socket's name stands for one left behind, and the address file points to
    // it, path then newline.
    QFile stale(SingleInstance::serverName(home));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile address(SingleInstance::addressPath(home));
    ASSERT_TRUE(address.open(QIODevice::WriteOnly));
    address.write(QFile::encodeName(stale.fileName()) + '\n');
    address.close();
    SingleInstance instance(home);
    // Nothing answers at the stale name, so the hand-over is NotReached, and listen then replaces
    // the stale entry.
    EXPECT_EQ(instance.handOver({}).outcome, Outcome::NotReached);
    EXPECT_TRUE(instance.listen({}));
    EXPECT_TRUE(instance.isListening());
}

// A home whose name is not UTF-8 is its own, by its bytes.
TEST(SingleInstanceName, AHomeWhoseNameIsNotUtf8HasItsOwnLockAndSocket)
{
    const QByteArray base = QFile::encodeName(ns::Container::temporaryPath()) + "/h";
    // Two homes whose names differ in one byte that is not valid UTF-8, made with raw mkdir so the
    // bytes are kept.
    for (const QByteArray& home : {base + "\xE9", base + "\xE8"}) {
        ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
        ASSERT_EQ(::mkdir((home + "/Library").constData(), 0700), 0);
    }
    const QString latin = ns::PathString::fromFileSystemPath(base + "\xE9");
    const QString other = ns::PathString::fromFileSystemPath(base + "\xE8");
    {
        SingleInstance first(latin);
        ASSERT_TRUE(first.listen({}));
        // The other name is a separate home, so its lock is free even while the first is held.
        EXPECT_EQ(SingleInstance(other).claim(), Claim::Taken) << "a name that shows alike is another home";
        EXPECT_EQ(SingleInstance(latin).claim(), Claim::HeldByAnother);
        struct stat lock {};
        // The lock file lies under the exact raw bytes of the home's name.
        EXPECT_EQ(::lstat((base + "\xE9/Library/instance.lock").constData(), &lock), 0);
        EXPECT_NE(::lstat((base + "\xEF\xBF\xBD").constData(), &lock), 0) << "no look-alike folder";
    }
    // The folders were made by hand, so they are removed by their raw byte names.
    const ns::DirectoryHandle temporary = ns::DirectoryHandle::open(ns::Container::temporaryPath());
    EXPECT_TRUE(temporary.removeEntry("h\xE9") && temporary.removeEntry("h\xE8"));
}

// Without a runtime folder the sockets go to a temporary folder, here one of the test's own.
class SocketFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no runtime folder the sockets go under TMPDIR, here the test's own temporary
        // folder.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    }
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        // The runtime folder is restored only if it held a value before.
        if (!savedRuntime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // The per-user folder expected under TMPDIR, named with the numeric user id.
    QString folder() const { return temporary.filePath(QStringLiteral("quilmet-%1").arg(::getuid())); }

    // Read when the fixture is built, before SetUp unsets the variable.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir temporary{ns::Container::temporaryPath() + QStringLiteral("/socketsXXXXXX")};
    const QString home = ns::Container::home();
};


TEST_F(SocketFolderTest, IsMadeForTheUserAloneInTheTemporaryFolder)
{
    SingleInstance running(home);
    ASSERT_TRUE(running.isUsable()) << running.error().toStdString();
    // A real folder, not a link, with mode 0700, holding the socket.
    EXPECT_TRUE(QFileInfo(folder()).isDir() && !QFileInfo(folder()).isSymLink());
    EXPECT_EQ(permissionsOf(folder()), mode_t(0700));
    EXPECT_EQ(QFileInfo(SingleInstance::serverName(home)).absolutePath(), folder());
    std::optional<QStringList> received;
    ASSERT_TRUE(running.listen([&received](const QStringList& files) {
        received = files;
        return QStringList();
    }));
    EXPECT_EQ(handOverFromAnotherStart(home, {QStringLiteral("/a.txt")}).outcome, Outcome::Answered);
    EXPECT_EQ(received, QStringList{QStringLiteral("/a.txt")});
}

// What may wait at <tmp>/quilmet-<uid> instead of the user's own private folder.
struct UnsafeFolder {
    const char* what;
    void (*make)(const QString& folder, const QString& elsewhere);
};

// Four things that may wait where the per-user folder goes; each must make the instance unusable.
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
        // Each case gets a fresh TMPDIR so no earlier case's folder is found.
        QTemporaryDir temporaryOfItsOwn{temporary.filePath(QStringLiteral("caseXXXXXX"))};
        qputenv("TMPDIR", QFile::encodeName(temporaryOfItsOwn.path()));
        const QString folder = temporaryOfItsOwn.filePath(QStringLiteral("quilmet-%1").arg(::getuid()));
        QTemporaryDir elsewhere{temporary.filePath(QStringLiteral("elsewhereXXXXXX"))};
        unsafe.make(folder, elsewhere.path());
        SingleInstance instance(home);
        EXPECT_FALSE(instance.isUsable());
        EXPECT_TRUE(instance.error().contains(folder)) << instance.error().toStdString();
        EXPECT_FALSE(instance.listen({}));
        EXPECT_EQ(instance.handOver({QStringLiteral("/a.txt")}).outcome, Outcome::NotReached);
        // Even through the link, no socket may be created in the linked-to folder.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "no socket appears through the link";
    }
}

TEST_F(SocketFolderTest, FilesAreNeverHandedToAnotherUsersSocket)
{
    const QString name = SingleInstance::serverName(home);
    ASSERT_FALSE(name.isEmpty());
    // A server listens at the real socket name and is then given to another user id, with the
    // address file pointing at it.
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(name));
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), ::getuid() + 1, ::getgid()), 0);
    QFile address(SingleInstance::addressPath(home));
    ASSERT_TRUE(address.open(QIODevice::WriteOnly));
    address.write(QFile::encodeName(name) + '\n');
    address.close();
    EXPECT_EQ(SingleInstance(home).handOver({QStringLiteral("/secret.txt")}).outcome, Outcome::NotReached);
    // Lets any incoming connection register before checking that none came.
    QCoreApplication::processEvents();
    EXPECT_FALSE(stranger.hasPendingConnections());
}

// ---- The messages ----

TEST(HandOverMessage, ManyFilesGoInMessagesUnderTheBoundThatGiveThemAllBack)
{
    QStringList files;
    // 3000 names with a non-ASCII letter and 0 to 39 extra characters, plus one name that is not
    // UTF-8.
    for (int i = 0; i < 3000; ++i)
        files.append(QStringLiteral("/a/caf\u00E9 %1 ").arg(i) + QString(i % 40, QLatin1Char('x')));
    files.append(ns::PathString::fromFileSystemPath("/not/utf8 \xff"));
    const HandOverMessage::Messages messages = HandOverMessage::encode(files);
    EXPECT_GT(messages.messages.size(), 1);
    EXPECT_TRUE(messages.refusals.isEmpty());
    QStringList decoded;
    qsizetype counted = 0;
    // Each message keeps within both bounds, is complete on its own and decodes to exactly its
    // count of names; together they give back the input in order.
    for (const HandOverMessage::Message& message : messages.messages) {
        EXPECT_LE(message.bytes.size(), HandOverMessage::bound);
        EXPECT_LE(message.files, HandOverMessage::filesBound);
        EXPECT_TRUE(HandOverMessage::isComplete(message.bytes));
        const QStringList part = HandOverMessage::decode(message.bytes);
        EXPECT_EQ(part.size(), message.files);
        decoded += part;
        counted += message.files;
    }
    EXPECT_EQ(decoded, files);
    EXPECT_EQ(counted, files.size());
}

TEST(HandOverMessage, LongNamesFillAMessageUpToTheBoundInBytes)
{
    // 40 names of 4001 characters each; at 16 a message they fill 16 + 16 + 8 = 40 across three
    // messages.
    const QStringList files(40, QStringLiteral("/") + QString(4000, QLatin1Char('n')));
    const HandOverMessage::Messages messages = HandOverMessage::encode(files);
    ASSERT_EQ(messages.messages.size(), 3) << "16 names of 4 KB a message";
    EXPECT_EQ(messages.messages.first().files, 16);
    EXPECT_EQ(messages.messages.last().files, 8);
}

TEST(HandOverMessage, NoFilesIsOneMessageAndANameOverTheBoundIsRefusedAlone)
{
    const HandOverMessage::Messages none = HandOverMessage::encode({});
    ASSERT_EQ(none.messages.size(), 1);
    // An empty list is still one message: a lone newline.
    EXPECT_EQ(none.messages.first().bytes, QByteArray("\n"));
    // One character over the bound, so this name cannot fit in any message and is refused, while
    // "/a.txt" is still sent.
    const QString huge = QStringLiteral("/") + QString(HandOverMessage::bound, QLatin1Char('n'));
    const HandOverMessage::Messages some = HandOverMessage::encode({QStringLiteral("/a.txt"), huge});
    ASSERT_EQ(some.messages.size(), 1);
    EXPECT_EQ(HandOverMessage::decode(some.messages.first().bytes), QStringList{QStringLiteral("/a.txt")});
    ASSERT_EQ(some.refusals.size(), 1);
    EXPECT_TRUE(some.refusals.first().contains(QStringLiteral("too long")));
}

TEST(HandOverMessage, AnAnswerOfManyRefusalsStaysUnderTheBoundAndCountsTheRest)
{
    QStringList refusals;
    // 2000 refusals, far more than one bounded answer can hold.
    for (int i = 0; i < 2000; ++i)
        refusals.append(QStringLiteral("cannot open \"/a/long/path/of/a/file/that/is/missing/number %1.txt\": no such file").arg(i));
    const QByteArray answer = HandOverMessage::encodeAnswer(refusals);
    EXPECT_LE(answer.size(), HandOverMessage::bound);
    EXPECT_TRUE(HandOverMessage::isComplete(answer));
    const QStringList told = HandOverMessage::decodeAnswer(answer);
    ASSERT_GT(told.size(), 2);
    EXPECT_EQ(told.first(), refusals.first());
    // The last line counts those left out: e.g. with 31 lines told, 30 are refusals and it reads
    // "and 1970 more files were refused".
    EXPECT_EQ(told.last(), QStringLiteral("and %1 more files were refused").arg(refusals.size() - (told.size() - 1)));
}

} // namespace
