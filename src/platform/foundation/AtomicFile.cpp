#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/Log.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>

namespace ns {

namespace {

// Nothing there yet, or a regular file that is not a link: the rename then replaces
// the item itself, never what a link points at.
bool isClaimable(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

bool holdsExactly(const QSaveFile& file, qint64 size)
{
    struct stat info {};
    return ::fstat(file.handle(), &info) == 0 && info.st_size == size;
}

bool fail(QSaveFile& file, const QString& why)
{
    file.cancelWriting();
    NSLOG(QStringLiteral("cannot write %1: %2").arg(file.fileName(), why));
    return false;
}

} // namespace

bool AtomicFile::write(const QString& path, const QByteArray& bytes, Access access)
{
    QSaveFile file(path);
    if (!isClaimable(path))
        return fail(file, QStringLiteral("it is not a regular file"));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file, file.errorString());
    // Restrict the temporary file before anything is written into it.
    if (access == Access::OwnerOnly && ::fchmod(file.handle(), 0600) != 0)
        return fail(file, QStringLiteral("its access cannot be restricted"));
    if (file.write(bytes) != bytes.size() || !file.flush() || !holdsExactly(file, bytes.size()))
        return fail(file, file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("not every byte was written"));
    if (!isClaimable(path))
        return fail(file, QStringLiteral("it became something other than a regular file"));
    if (!file.commit()) {
        NSLOG(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace ns
