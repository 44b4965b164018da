/*
 * Writes data into a folder under a free name without replacing any file. publish creates a hidden
 * temporary file in the target folder and lets write or copy fill it. It then hard-links the file
 * under the first name not yet taken and removes the temporary name, so the folder shows the file
 * only once it is complete.
 */
#include "platform/ui/FreeNameFile.h"

#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FreeName.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr int lastCounter = 9999;
constexpr qint64 copyPiece = 1 << 20;

bool copyFile(const QString& sourcePath, QIODevice& target)
{
    QFile file;
    if (!ns::RegularFile::open(file, sourcePath))
        return false;
    // An empty read before the end means a read error, and a short write means the target is
    // failing, so either one ends the copy with false. Pieces of one MiB keep memory use flat for
    // large files.
    while (!file.atEnd()) {
        const QByteArray piece = file.read(copyPiece);
        if (piece.isEmpty() || target.write(piece) != piece.size())
            return false;
    }
    return true;
}

} // namespace

QString FreeNameFile::candidate(const QString& fileName, int n)
{
    return ns::FreeName::parenthesised(fileName, n);
}

QString FreeNameFile::write(const QString& folder, const QString& fileName, const QByteArray& data)
{
    return publish(folder, fileName, [&data](QIODevice& target) { return target.write(data) == data.size(); });
}

QString FreeNameFile::copy(const QString& sourcePath, const QString& folder, const QString& fileName)
{
    return publish(folder, fileName, [&sourcePath](QIODevice& target) { return copyFile(sourcePath, target); });
}

QString FreeNameFile::publish(const QString& folder, const QString& fileName,
                              const std::function<bool(QIODevice& target)>& fill)
{
    // Only the last component of fileName is used, so directory parts in it cannot place the file
    // outside folder.
    const QString name = ns::PathString::lastPathComponent(fileName);
    if (name.isEmpty() || !ns::DirectoryHandle::makePath(folder))
        return QString();
    QByteArray temporaryName
        = ns::PathString::fileSystemPath(ns::PathString::appendingPathComponent(folder, QStringLiteral(".quilmet-XXXXXX")));
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return QString();
    ::fchmod(fd, 0644);
    QFile temporary;
    if (!temporary.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    const bool filled = temporary.isOpen() && fill(temporary) && temporary.flush();
    temporary.close();
    // A hard link fails when the name is taken, so nothing is ever replaced.
    const auto link = [&temporaryName](const QString& target) {
        if (::link(temporaryName.constData(), ns::PathString::fileSystemPath(target).constData()) == 0)
            return ns::FreeName::Claim::Won;
        return errno == EEXIST ? ns::FreeName::Claim::Taken : ns::FreeName::Claim::Failed;
    };
    const QString written = !filled ? QString()
                                    : ns::FreeName::firstWon(
                                          ns::PathString::appendingPathComponent(folder, name), 1, lastCounter,
                                          [&folder, &name](qint64 n) {
                                              return ns::PathString::appendingPathComponent(
                                                  folder, ns::FreeName::parenthesised(name, n));
                                          },
                                          link);
    ::unlink(temporaryName.constData());
    return written;
}

} // namespace ui
