/*
 * Makes odd file-system entries with POSIX calls on the byte form of each path. Failures are
 * reported through gtest assertions, so a test is marked failed where the entry was made.
 */
#include "support/SpecialFiles.h"

#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/PathString.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace SpecialFiles {

namespace {

QByteArray bytesOf(const QString& path)
{
    return ns::PathString::fileSystemPath(path);
}

} // namespace

void makeFifo(const QString& path)
{
    // ASSERT returns from this function only, so the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_EQ(::mkfifo(bytesOf(path).constData(), 0600), 0) << path.toStdString();
}

bool makeZeroDevice(const QString& path)
{
    // Device 1,5 is the one /dev/zero uses on Linux; without root nothing is tried.
    return ::geteuid() == 0 && ::mknod(bytesOf(path).constData(), S_IFCHR | 0600, ::makedev(1, 5)) == 0;
}

void makeSparseFile(const QString& path, qint64 size)
{
    const int fd = ::open(bytesOf(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    // Extending the file with ftruncate allocates no blocks, so the whole size is a hole.
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

QString writeRawName(const QString& folder, const QByteArray& name, const QByteArray& contents)
{
    const QByteArray path = bytesOf(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // EXPECT rather than ASSERT, so the path is still returned when the file could not be made.
    EXPECT_GE(fd, 0) << path.toStdString();
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
        ::close(fd);
    }
    return ns::PathString::fromFileSystemPath(path);
}

void emptyFolder(const QString& folder)
{
    const ns::DirectoryHandle handle = ns::DirectoryHandle::open(folder);
    // Each name is removed as raw bytes. A failed removal is reported and the rest are still
    // removed.
    for (const QByteArray& name : handle.names())
        EXPECT_TRUE(handle.removeEntry(name)) << name.toStdString();
}

} // namespace SpecialFiles
