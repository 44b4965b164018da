/*
 * Mounts a 64 KiB tmpfs with mode 0700 over a test's folder, or records why it could not, detaches
 * it on destruction, and can fill it with one appending file.
 */
#include "support/FullFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullFileSystem::FullFileSystem(const QString& mountPoint) : mountPoint_(mountPoint)
{
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a small file system needs root");
        return;
    }
    mounted_ = ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    if (!mounted_)
        why_ = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH unmounts even while files there are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}

void FullFileSystem::fill() const
{
    const int fd = ::open(QFile::encodeName(mountPoint_ + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    // Writes whole 4 KiB blocks until one fails, then tries half that size, down to one byte. When
    // a one-byte write fails the size reaches zero and the loop ends, leaving no free byte.
    // Partial writes keep the size.
    for (qsizetype size = block.size(); size > 0;) {
        if (::write(fd, block.constData(), size_t(size)) <= 0)
            size /= 2;
    }
    ::close(fd);
}
