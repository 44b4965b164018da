/*
 * Tests RegularFile, which reads or opens a path only when it names a regular file that is not a
 * link, and limits how much it reads. Special items must fail at once without blocking, and
 * descriptors must follow the QFile they were opened into. Size limits must hold, and readUpTo
 * must go by what the descriptor holds over the expected size. Names that are not valid UTF-8 must
 * reach their own files. Each test works in its own temporary folder under the container's
 * temporary path.
 */
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

using ns::RegularFile;

class RegularFileTest : public ::testing::Test {
protected:
    QString pathOf(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }
    // Writes bytes into a new file in the test folder and returns its path; the QFile closes when
    // it leaves scope, so the bytes are on disk before the caller reads them.
    QString write(const char* name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/regularXXXXXX")};
};

struct NotAFile {
    const char* label;
    // Makes the item at the path; false when this machine cannot (the case is skipped).
    std::function<bool(const QString& path, const QString& beside)> make;
};

// Combines the fixture with a parameter, so each NotAFile row gets its own temporary folder.
class NotAFileCases : public RegularFileTest, public ::testing::WithParamInterface<NotAFile> {};

// None of these may be opened the blocking way (a FIFO would never answer, a device
// would never end): each reads as unreadable at once.
TEST_P(NotAFileCases, IsUnreadableAtOnce)
{
    const QString beside = write("target.txt", "the target's text");
    const QString path = pathOf("item.png");
    // make returns false when this machine cannot create the item, and the case is then skipped
    // rather than failed.
    if (!GetParam().make(path, beside))
        GTEST_SKIP() << GetParam().label << " cannot be made here (not root)";
    EXPECT_FALSE(RegularFile::isRegular(path));
    // sizeOf and readAll return optionals, so EXPECT_FALSE checks that no value came back at all,
    // not that it is zero or empty.
    EXPECT_FALSE(RegularFile::sizeOf(path));
    EXPECT_FALSE(RegularFile::readAll(path));
    EXPECT_FALSE(RegularFile::readAll(path, 1024));
    QFile file;
    // A failed open must also leave the QFile closed.
    EXPECT_FALSE(RegularFile::open(file, path));
    EXPECT_FALSE(file.isOpen());
}

// Links are refused even when they point at a regular file, and a path with nothing at it fails
// the same way; each label becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Items, NotAFileCases,
    ::testing::Values(
        NotAFile{"fifo", [](const QString& path, const QString&) { SpecialFiles::makeFifo(path); return true; }},
        NotAFile{"zero_device", [](const QString& path, const QString&) { return SpecialFiles::makeZeroDevice(path); }},
        NotAFile{"link_to_dev_zero",
                 [](const QString& path, const QString&) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        NotAFile{"link_to_a_file", [](const QString& path, const QString& beside) { return QFile::link(beside, path); }},
        NotAFile{"dangling_link",
                 [](const QString& path, const QString& beside) { return QFile::link(beside + QStringLiteral(".gone"), path); }},
        NotAFile{"folder", [](const QString& path, const QString&) { return QDir().mkdir(path); }},
        NotAFile{"nothing", [](const QString&, const QString&) { return true; }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegularFileTest, ARegularFileReadsWholeOrThroughAnOpenFile)
{
    const QString path = write("notes.txt", "line one\nline two");
    EXPECT_TRUE(RegularFile::isRegular(path));
    // line one, a newline and line two make 8 + 1 + 8 = 17 bytes, so a limit of 17 still reads the
    // whole file: the limit is inclusive.
    EXPECT_EQ(RegularFile::sizeOf(path), qint64(17));
    EXPECT_EQ(RegularFile::readAll(path), QByteArray("line one\nline two"));
    EXPECT_EQ(RegularFile::readAll(path, 17), QByteArray("line one\nline two"));
    QFile file;
    ASSERT_TRUE(RegularFile::open(file, path));
    EXPECT_EQ(file.readLine(), QByteArray("line one\n"));
    // An empty file reads as an empty array, which is a value and not a failure.
    EXPECT_EQ(RegularFile::readAll(write("empty.txt", QByteArray())), QByteArray());
}

bool isOpenDescriptor(int fd)
{
    // F_GETFD returns -1 for a number that no longer names an open descriptor.
    return ::fcntl(fd, F_GETFD) != -1;
}

// The descriptor goes with the file, whether it is closed or destroyed; a file opened
// again closes only its new descriptor, never the old number that another file took.
TEST_F(RegularFileTest, AnOpenFilesDescriptorClosesWithTheFile)
{
    const QString first = write("first.txt", "first");
    const QString second = write("second.txt", "second");
    int destroyedWith = -1;
    {
        QFile file;
        ASSERT_TRUE(RegularFile::open(file, first));
        destroyedWith = int(file.handle());
    }
    EXPECT_FALSE(isOpenDescriptor(destroyedWith));

    QFile file;
    ASSERT_TRUE(RegularFile::open(file, first));
    const int closedWith = int(file.handle());
    file.close();
    EXPECT_FALSE(isOpenDescriptor(closedWith));
    QFile other;
    ASSERT_TRUE(RegularFile::open(other, second));
    // file's new descriptor may reuse closedWith; closing file must close only that, leaving
    // other's descriptor open and readable.
    ASSERT_TRUE(RegularFile::open(file, first));
    file.close();
    EXPECT_TRUE(isOpenDescriptor(int(other.handle())));
    EXPECT_EQ(other.readAll(), QByteArray("second"));
}

TEST_F(RegularFileTest, AFileAboveTheLimitIsNotReadAtAll)
{
    const QString small = write("small.bin", QByteArray(18, 'x'));
    // 18 bytes against a limit of 17 is refused outright rather than cut short.
    EXPECT_FALSE(RegularFile::readAll(small, 17));
    const QString huge = pathOf("huge.jpg");
    SpecialFiles::makeSparseFile(huge, qint64(2) << 30);
    // The sparse file is qint64(2) << 30 bytes, 2 GiB, against a 64 MiB limit, so readAll refuses
    // it, yet sizeOf still reports its full size.
    EXPECT_FALSE(RegularFile::readAll(huge, qint64(64) << 20));
    EXPECT_EQ(RegularFile::sizeOf(huge), qint64(2) << 30);
}

// The size a file was seen with is only a hint: a file that grew or shrank since reads as
// it is now, and never more than one byte past the limit.
TEST_F(RegularFileTest, ADescriptorReadsWhatItHoldsWhateverSizeWasExpected)
{
    struct Case {
        qint64 held;
        qint64 expected;
        qint64 limit;
        qint64 read;
    };
    const qint64 none = RegularFile::noLimit;
    // Rows are held, expected, limit, read. With no limit the whole file comes back whatever size
    // was expected. With a limit readUpTo stops at limit + 1 bytes: 300000 held with limit 1000
    // gives 1001, and with a limit of 5, 5 held gives 5 while 6 held gives 6.
    for (const Case& c : {Case{0, 0, none, 0}, Case{300000, 300000, none, 300000}, Case{300000, 10, none, 300000},
                          Case{10, 300000, none, 10}, Case{300000, 300000, 1000, 1001}, Case{300000, 10, 70000, 70001},
                          Case{5, 5, 5, 5}, Case{6, 5, 5, 6}}) {
        QByteArray held(qsizetype(c.held), Qt::Uninitialized);
        for (qsizetype i = 0; i < held.size(); ++i)
            held[i] = char('a' + i % 26);
        // Opened directly so readUpTo gets a raw descriptor; it is closed here after each row.
        const int fd = ::open(QFile::encodeName(write("held.bin", held)).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const std::optional<QByteArray> bytes = RegularFile::readUpTo(fd, c.limit, c.expected);
        ::close(fd);
        ASSERT_TRUE(bytes) << c.held << " " << c.expected;
        EXPECT_EQ(*bytes, held.left(qsizetype(c.read))) << c.held << " expected " << c.expected << " limit " << c.limit;
    }
}

TEST_F(RegularFileTest, ANameThatIsNotUtf8ReadsItsOwnFile)
{
    // writeRawName creates files whose names are exactly the given bytes, so the invalid name and
    // the U+FFFD name are two separate files on disk.
    const QString invalid = SpecialFiles::writeRawName(folder.path(), "bad\xff.txt", "from the invalid name");
    const QString lookalike = SpecialFiles::writeRawName(folder.path(), "bad\xef\xbf\xbd.txt", "from U+FFFD");
    EXPECT_NE(invalid, lookalike);
    EXPECT_EQ(RegularFile::readAll(invalid), QByteArray("from the invalid name"));
    EXPECT_EQ(RegularFile::readAll(lookalike), QByteArray("from U+FFFD"));
    // AtomicFile::write through the invalid name must replace that file only, as the next two
    // reads show.
    ASSERT_TRUE(ns::AtomicFile::write(invalid, "written"));
    EXPECT_EQ(RegularFile::readAll(invalid), QByteArray("written"));
    EXPECT_EQ(RegularFile::readAll(lookalike), QByteArray("from U+FFFD")) << "the look-alike is left alone";
    SpecialFiles::emptyFolder(folder.path());
}

} // namespace
