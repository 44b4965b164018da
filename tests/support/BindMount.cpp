/*
 * Binds a folder onto a mount point for the object's lifetime with an MS_BIND mount, records a
 * reason when that cannot happen, and detaches the mount on destruction only if it was made.
 */
#include "support/BindMount.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

BindMount::BindMount(const QString& folder, const QString& mountPoint) : mountPoint_(mountPoint)
{
    // Checking the effective user first gives a plain reason instead of a permission errno.
    if (::geteuid() != 0) {
        why_ = QStringLiteral("a bind mount needs root");
        return;
    }
    mounted_ = ::mount(QFile::encodeName(folder).constData(), QFile::encodeName(mountPoint).constData(), nullptr,
                       MS_BIND, nullptr)
        == 0;
    if (!mounted_)
        why_ = QStringLiteral("cannot bind-mount a folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

BindMount::~BindMount()
{
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}
